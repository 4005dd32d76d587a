#include "Impressao.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/DateTime.h"

using namespace billing;

namespace impressao {

const TboMetodosBanco& Classe(const TboTitulo& ATitulo) {
    const TboMetodosBanco* classe = ClasseDoBanco(ATitulo.Cedente.ContaBancaria.Banco.Codigo());
    if (!classe)
        throw std::runtime_error("no rule class for the title's bank");
    return *classe;
}

void PrintTo(const Impresso& i, std::ostream* AFluxo) {
    *AFluxo << '{' << i.AgenciaCodigoCedente.toStdString() << " | " << i.NossoNumero.toStdString()
            << " | " << i.Carteira.toStdString() << " | " << i.Especie.toStdString() << " | "
            << i.UsoBanco.toStdString() << '}';
}

Impresso Imprimir(const TboTitulo& ATitulo) {
    Impresso i;
    Classe(ATitulo).FormatarBoleto(ATitulo, i.AgenciaCodigoCedente, i.NossoNumero, i.Carteira,
                                   i.Especie, i.UsoBanco);
    return i;
}

QString CampoLivre(const TboTitulo& ATitulo) {
    return Classe(ATitulo).GetCampoLivreCodigoBarra(ATitulo);
}

void DoBanco(TboTitulo& ATitulo, const QString& ACodigo) {
    TboContaBancaria& conta = ATitulo.Cedente.ContaBancaria;
    conta.Banco.SetCodigo(ACodigo);
    conta.CodigoAgencia = QStringLiteral("1234");
    conta.DigitoAgencia = QStringLiteral("5");
    conta.NumeroConta = QStringLiteral("67890");
    conta.DigitoConta = QStringLiteral("1");
    conta.UsoBanco = QStringLiteral(" uso ");
    ATitulo.Cedente.CodigoCedente = QStringLiteral("123456");
    ATitulo.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    ATitulo.Carteira = QStringLiteral("18");
    ATitulo.NossoNumero = QStringLiteral("123");
    ATitulo.DataVencimento = plat::makeDateTime(QDate(2029, 5, 20));
    ATitulo.ValorDocumento = plat::Currency::fromInt(1);
}

void Conferir(const Exemplo& AExemplo) {
    TboTitulo t;
    DoBanco(t, AExemplo.banco);
    AExemplo.ajustar(t);
    const std::string banco = AExemplo.banco.toStdString();
    EXPECT_EQ(t.DigitoNossoNumero(), AExemplo.digito) << banco;
    EXPECT_EQ(CampoLivre(t), AExemplo.campoLivre) << banco;
    EXPECT_EQ(Imprimir(t), AExemplo.impresso) << banco;
}

}  // namespace impressao
