#pragma once

// Reaching a bank's rules as the engine's callers do: through the registry,
// by the account's bank code.

#include <QString>
#include <functional>
#include <ostream>

#include "billing/boCobranca.h"

namespace impressao {

// The five texts FormatarBoleto lays out. Each starts as "~" so that a text the
// bank leaves alone is seen as such.
struct Impresso {
    QString AgenciaCodigoCedente = QStringLiteral("~");
    QString NossoNumero = QStringLiteral("~");
    QString Carteira = QStringLiteral("~");
    QString Especie = QStringLiteral("~");
    QString UsoBanco = QStringLiteral("~");

    friend bool operator==(const Impresso&, const Impresso&) = default;
};

void PrintTo(const Impresso& AImpresso, std::ostream* AFluxo);

// A worked example: a title of the bank as DoBanco fills it, adjusted, and the
// digit, free field and printed texts it must give.
struct Exemplo {
    QString banco;
    std::function<void(billing::TboTitulo&)> ajustar;
    QString digito;
    QString campoLivre;
    Impresso impresso;
};

void Conferir(const Exemplo& AExemplo);

const billing::TboMetodosBanco& Classe(const billing::TboTitulo& ATitulo);
Impresso Imprimir(const billing::TboTitulo& ATitulo);
QString CampoLivre(const billing::TboTitulo& ATitulo);
// A title of that bank due 2029-05-20 for 1,00: agency 1234-5, account
// 67890-1, payee code 123456-7, wallet 18, nosso número 123, bank use " uso ".
void DoBanco(billing::TboTitulo& ATitulo, const QString& ACodigo);

}  // namespace impressao
