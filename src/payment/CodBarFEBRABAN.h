#pragma once

#include <QDate>
#include <QString>
#include <array>

#include "core/Currency.h"

namespace payment {

// A utility or tax bar code of the FEBRABAN collection layout, decoded: the
// code, its four blocks of the 48-digit line (11 digits and the block's check
// digit), the due date it carries (null when none or dropped) and its amount.
struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1;
    QString linhaDigitavelBloco2;
    QString linhaDigitavelBloco3;
    QString linhaDigitavelBloco4;
    QDate DataVencimento;
    plat::Currency Valor;

    QString linhaDigitavel() const {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 +
               linhaDigitavelBloco4;
    }
};

// 10 when the third character is "6" or "7", else 11.
int ModuloCodBar(const QString& codigo);

// The due date a code carries (at 24-31 when its second digit is "6", else at
// 20-27, as yyyymmdd); null when it is not a date or falls before the
// title's emission.
QDate VencimentoCodBar(const QString& codigo, const QDate& emissao);

// Exactly 44 characters carrying a due date not before the emission.
bool ValidaVencimentoCodBar(const QString& codigo, const QDate& emissao);

// Fills the record from a code; returns the refusal, empty when it passes.
// Bank slips (any first character but "8") are refused here: read as a
// utility code they would give a wrong amount.
QString DecodificaCodBarFEBRABAN(const QString& codigo, const QDate& emissao,
                                 TCodBarFEBRABAN& registro);

// The check of one typed block of the line (0-based index) among the four.
enum class ResultadoBloco {
    Ignora,   // empty block
    Tamanho,  // not 12 characters
    Bloco1,   // block 1 not complete yet
    Digito,   // its check digit disagrees
    Valido,
};
ResultadoBloco ChecaBlocoLinha(const std::array<QString, 4>& blocos, int indice);
QString MensagemBloco(ResultadoBloco resultado);

// The 44-digit code of four complete blocks (their check digits dropped);
// empty until the four together hold 48 characters.
QString CodigoDosBlocos(const std::array<QString, 4>& blocos);

}  // namespace payment
