// Finding a bank's rules by code and the texts of every refusal.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "BancoDeTeste.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

QString Mensagem(const std::function<void()>& AOperacao) {
    try {
        AOperacao();
    } catch (const plat::Error& e) {
        return e.message();
    }
    return u"(nada)"_s;
}

TboTitulo* TituloDoBanco(TboTitulo& t, const QString& ACodigo) {
    bancodeteste::Preencher(t, u"1751234567840810536789000"_s);
    t.Cedente.ContaBancaria.Banco.SetCodigo(ACodigo);
    return &t;
}

TEST(Registro, ABankWithoutRulesIsRefusedNamingItsCode) {
    for (const auto& [escrito, nomeado] :
         {std::pair{u"7"_s, u"007"_s}, std::pair{QString(), u"000"_s}}) {
        TboTitulo t;
        TituloDoBanco(t, escrito);
        const QString texto = u"Os boletos para o banco %1 não estão disponíveis"_s.arg(nomeado);
        EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }), texto);
        EXPECT_EQ(Mensagem([&] { t.DigitoNossoNumero(); }), texto);
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), texto);
        // Nor a due date nor an amount the bar code could carry: still the bank's refusal.
        t.DataVencimento = QDateTime();
        t.ValorDocumento = plat::Currency::fromInt(-1);
        EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), texto);
    }
}

TEST(Registro, BankNameComesFromTheRuleClass) {
    TboBanco banco;
    banco.SetCodigo(u"998"_s);
    EXPECT_EQ(banco.Nome(), u"Banco de Teste"_s);
    banco.SetCodigo(u"999"_s);
    EXPECT_EQ(Mensagem([&] { banco.Nome(); }), u"O banco 999 não está disponível"_s);
    banco.SetCodigo(QString());
    EXPECT_EQ(Mensagem([&] { banco.Nome(); }), u"O banco 000 não está disponível"_s);
    banco.SetCodigo(bancodeteste::kCodigoSemMetodos);
    EXPECT_EQ(Mensagem([&] { banco.Nome(); }), u"O nome do banco 997 não está disponível"_s);
}

TEST(Registro, AClassWithoutTheMethodIsRefusedWithTheMethodsText) {
    TboTitulo t;
    TituloDoBanco(t, bancodeteste::kCodigoSemMetodos);
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }),
              u"O cálculo do dígito do nosso número para o banco 997 não está disponível"_s);
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }),
              u"A geração de código de barras para títulos do banco 997 não está disponível"_s);
}

TEST(Registro, Bank229IsBilledAs237AndRefused) {
    // No rules serve an account of bank 229; the refusal names the bank that
    // would carry its bar code.
    TboTitulo t;
    TituloDoBanco(t, u"229"_s);
    const QString texto = u"Os boletos para o banco 237 não estão disponíveis"_s;
    EXPECT_EQ(ClasseDoBanco(u"229"_s), nullptr);
    EXPECT_EQ(Mensagem([&] { t.CalcularDigitoNossoNumero(); }), texto);
    EXPECT_EQ(Mensagem([&] { t.CodigoBarra(); }), texto);
}

TEST(Registro, RulesAreFoundByClassNameAndRegisteredOnce) {
    ASSERT_NE(ClasseBanco(u"TboBanco998"_s), nullptr);
    EXPECT_EQ(ClasseDoBanco(u"0998"_s), ClasseBanco(u"TboBanco998"_s));
    EXPECT_EQ(ClasseBanco(u"TboBanco999"_s), nullptr);
    const QStringList antes = ClassesRegistradas();
    RegistrarClasseBanco(u"TboBanco998"_s, *ClasseBanco(u"TboBanco998"_s));
    EXPECT_EQ(ClassesRegistradas(), antes);
    EXPECT_TRUE(antes.contains(u"TboBanco997"_s));
}

TEST(Registro, RuleErrorsReachTheCallerUnchanged) {
    TboTitulo t;
    TituloDoBanco(t, u"998"_s);
    t.NossoNumero = u"12x"_s;
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), plat::ConvertError);
    t.NossoNumero = u"0019"_s;
    EXPECT_EQ(t.DigitoNossoNumero(), Modulo11(u"0019"_s, 9, false));
}

TEST(Registro, LayoutsCallFormatarBoletoThroughTheClass) {
    TboTitulo t;
    TituloDoBanco(t, u"998"_s);
    t.NossoNumero = u"001"_s;
    QString agencia = u"mantida"_s, nosso, carteira, especie, uso;
    const TboMetodosBanco* classe = ClasseDoBanco(t.Cedente.ContaBancaria.Banco.Codigo());
    ASSERT_NE(classe, nullptr);
    classe->FormatarBoleto(t, agencia, nosso, carteira, especie, uso);
    EXPECT_EQ(agencia, u"mantida"_s);
    EXPECT_EQ(nosso, u"001-9"_s);
}

TEST(Registro, RefusalTextsOfBanksWithoutRemittanceFiles) {
    EXPECT_EQ(
        Mensagem([] { RecusarRemessa(u"275"_s, u"Banco Real S.A."_s); }),
        u"Geração de arquivo remessa não está disponível para o banco 275 - Banco Real S.A."_s);
    EXPECT_EQ(
        Mensagem([] { RecusarRetorno(u"347"_s, u"SUDAMERIS"_s); }),
        u"Processamento de arquivo retorno não está disponível para o banco 347 - SUDAMERIS"_s);
}

}  // namespace
