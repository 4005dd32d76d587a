#pragma once

// What the banks' CNAB writers and readers share: amounts in cents, dates,
// the checks that keep a remittance from carrying a value its field cannot
// hold, the fields of a return record, and the two files themselves.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "billing/boCobranca.h"
#include "core/Currency.h"

namespace billing {

// ---------------------------------------------------------------------------
// Writing

// The amount in whole cents, a half cent going to the even cent.
int64_t CentavosPar(plat::Currency AValor);

// The amount as ADigitos digits of cents. The field has no sign and would keep
// only its last digits, so a negative or wider amount is refused naming the
// title and the property (ACampo) instead of being written.
QString CampoCentavos(const TboTitulo& ATitulo, plat::Currency AValor, int ADigitos,
                      const QString& ACampo);

// NossoNumero zero-filled to ATamanho. One with more significant digits is
// refused: cut, it would name another title than the boleto's bar code.
QString CampoNossoNumero(const TboTitulo& ATitulo, int ATamanho);

// ddmmyy and ddmmyyyy; an unset date is the run time's day zero, 30/12/1899.
QString DataDDMMAA(const QDateTime& AData);
QString DataDDMMAAAA(const QDateTime& AData);
// Whether a model date is unset (the run time's zero).
bool DataVazia(const QDateTime& AData);

// A text field left-aligned and blank-filled, and a run of blanks.
QString Esquerda(const QString& AValor, int ATamanho);
QString Brancos(int ATamanho);

// "Ocorrência inválida em remessa - Nosso número: … / Seu número: …".
[[noreturn]] void RecusarOcorrencia(const TboTitulo& ATitulo);

// ---------------------------------------------------------------------------
// Reading

// One line of a return file. Positions count from 1; characters past the end
// of the line read as blanks. A field that must be a number or a date and is
// not stops the reading with plat::ConvertError naming the line (ALinha, from
// 1) and the field.
class TRegistroRetorno {
  public:
    TRegistroRetorno(QString ATexto, int ALinha) : FTexto(std::move(ATexto)), FLinha(ALinha) {}

    QString Texto(int APosicao, int ATamanho) const;
    QChar Caractere(int APosicao) const;
    // Digits, blanks around them allowed; with AVazioZero a blank field is 0.
    int Inteiro(int APosicao, int ATamanho, const char* ACampo, bool AVazioZero = false) const;
    // Cents; a blank field is zero.
    plat::Currency Centavos(int APosicao, int ATamanho, const char* ACampo) const;
    // A field of zeros or blanks is no date (a confirmation has no credit date).
    // Two-digit years above 69 are 19yy, the others 20yy.
    QDateTime DataDDMMAA(int APosicao, const char* ACampo) const;
    QDateTime DataDDMMAAAA(int APosicao, const char* ACampo) const;

  private:
    QStringView Campo(int APosicao, int ATamanho) const;
    QDateTime Data(int APosicao, int ATamanho, const char* ACampo) const;
    [[noreturn]] void Recusar(int APosicao, int ATamanho, const char* ACampo,
                              const char* AOQueDeveriaSer) const;

    QString FTexto;
    int FLinha;
};

// The titles a reader has read, handed to the component only once the whole
// file has been read, so that a failed reading leaves Titulos empty.
using TTitulosLidos = std::vector<std::unique_ptr<TboTitulo>>;
void EntregarTitulos(TboCobranca& ACobranca, TTitulosLidos& ATitulos);

// ---------------------------------------------------------------------------
// Files

// A return file's lines. A byte-order mark (UTF-8, UTF-16) chooses the
// encoding, otherwise Windows-1252; CR, LF and CR LF each end a line.
QStringList LerArquivoTexto(const QString& ANomeArquivo);
// A remittance file: Windows-1252 without byte-order mark, CR LF after every
// line. Written beside the target and renamed over it only when complete, so
// a failure leaves any earlier file of that name as it was.
void GravarArquivoTexto(const QString& ANomeArquivo, const QStringList& ALinhas);

}  // namespace billing
