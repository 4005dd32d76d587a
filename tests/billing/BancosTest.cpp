// Every bank rule class the engine registers: found by its code, named, and
// answering the remittance and return calls as its bank does.
#include <gtest/gtest.h>

#include "TextoNosTestes.h"

#include "Impressao.h"
#include "billing/boCobranca.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace {

enum class Arquivos { Nenhum, Recusados, CNAB };

struct Banco {
    const char* codigo;
    const char* nome;
    Arquivos arquivos;
};

// 341, 653 and 104 write and read CNAB files, tested on their own.
const Banco kBancos[] = {
    {"001", "Banco do Brasil SA", Arquivos::Recusados},
    {"004", "BANCO DO NORDESTE", Arquivos::Recusados},
    {"021", "BANESTES", Arquivos::Recusados},
    {"033", "Santander", Arquivos::Recusados},
    {"094", "Banco FINAXIS", Arquivos::Nenhum},
    {"104", "Caixa Econ. Federal", Arquivos::CNAB},
    {"212", " Banco Original S/A", Arquivos::Recusados},
    {"224", "BANCO FIBRA", Arquivos::Nenhum},
    {"237", "BRADESCO S.A.", Arquivos::Nenhum},
    {"246", "ABC do Brasil", Arquivos::Recusados},
    {"275", "Banco Real S.A.", Arquivos::Recusados},
    {"329", "QI SCD", Arquivos::Nenhum},
    {"341", "Banco Itaú S.A.", Arquivos::CNAB},
    {"347", "SUDAMERIS", Arquivos::Recusados},
    {"356", "Banco Real ABN AMRO", Arquivos::Recusados},
    {"399", "HSBC", Arquivos::Recusados},
    {"409", "UNIBANCO", Arquivos::Recusados},
    {"422", "Banco Safra", Arquivos::Recusados},
    {"453", "BANCO RURAL", Arquivos::Recusados},
    {"457", "UY3", Arquivos::Nenhum},
    {"479", "Bank Boston", Arquivos::Recusados},
    {"604", "BANCO INDUSTRIAL DO BRASIL", Arquivos::Recusados},
    {"643", "Banco Pine S/A", Arquivos::Recusados},
    {"653", "Banco Indusval S. A. - Voiter", Arquivos::CNAB},
    {"707", "DAYCOVAL", Arquivos::Nenhum},
    {"745", "CITIBANK", Arquivos::Recusados},
    {"748", "SICREDI", Arquivos::Nenhum},
    {"756", "SICOOB", Arquivos::Nenhum},
};

TEST(Bancos, EveryRuleClassIsFoundByItsCodeAndNamed) {
    QStringList esperadas;
    for (const Banco& b : kBancos) {
        const QString codigo = QString::fromLatin1(b.codigo);
        esperadas << u"TboBanco"_s + codigo;
        TboBanco banco;
        banco.SetCodigo(codigo.toInt() < 100 ? QString::number(codigo.toInt()) : codigo);
        EXPECT_EQ(banco.Nome(), QString::fromUtf8(b.nome)) << b.codigo;
        EXPECT_EQ(ClasseDoBanco(codigo), ClasseBanco(u"TboBanco"_s + codigo)) << b.codigo;
    }
    QStringList registradas = ClassesRegistradas();
    registradas.removeIf(
        [](const QString& c) { return c == u"TboBanco997"_s || c == u"TboBanco998"_s; });
    EXPECT_EQ(registradas, esperadas);
    EXPECT_EQ(ClasseDoBanco(u"229"_s), nullptr);
}

TEST(Bancos, RemittanceAndReturnAnswerAsEachBankDoes) {
    for (const Banco& b : kBancos) {
        const TboMetodosBanco* classe = ClasseDoBanco(QString::fromLatin1(b.codigo));
        ASSERT_NE(classe, nullptr);
        TboCobranca* cobranca = nullptr;  // no bank here reads it
        QStringList remessa{u"intocada"_s};
        if (b.arquivos == Arquivos::CNAB)
            continue;
        if (b.arquivos == Arquivos::Nenhum) {
            EXPECT_FALSE(classe->GerarRemessa(cobranca, remessa)) << b.codigo;
            EXPECT_FALSE(classe->LerRetorno(cobranca, remessa)) << b.codigo;
            EXPECT_EQ(remessa, QStringList{u"intocada"_s});
            continue;
        }
        const QString nome = QString::fromUtf8(b.nome);
        try {
            classe->GerarRemessa(cobranca, remessa);
            ADD_FAILURE() << b.codigo;
        } catch (const plat::Error& e) {
            EXPECT_EQ(e.message(),
                      u"Geração de arquivo remessa não está disponível para o banco %1 - %2"_s.arg(
                          QString::fromLatin1(b.codigo), nome));
        }
        try {
            classe->LerRetorno(cobranca, remessa);
            ADD_FAILURE() << b.codigo;
        } catch (const plat::Error& e) {
            EXPECT_EQ(
                e.message(),
                u"Processamento de arquivo retorno não está disponível para o banco %1 - %2"_s.arg(
                    QString::fromLatin1(b.codigo), nome));
        }
    }
}

// Any filled title of any bank gives a 25-digit free field and a 44-digit code
// whose general digit and typed line check out.
TEST(Bancos, EveryBankBuildsAWellFormedBarCode) {
    for (const Banco& b : kBancos) {
        TboTitulo t;
        impressao::DoBanco(t, QString::fromLatin1(b.codigo));
        TboContaBancaria& conta = t.Cedente.ContaBancaria;
        conta.CodigoAgencia = u"1234"_s;
        conta.DigitoAgencia = u"5"_s;
        conta.NumeroConta = u"67890"_s;
        conta.DigitoConta = u"1"_s;
        conta.PostoAgencia = u"02"_s;
        t.Cedente.CodigoCedente = u"4321"_s;
        t.Cedente.DigitoCodigoCedente = u"6"_s;
        t.Cedente.CodigoConvenio = u"123456"_s;
        t.Carteira = u"11"_s;
        t.NossoNumero = u"987654"_s;
        t.DataJuliana = u"1409"_s;
        t.ValorDocumento = *plat::Currency::parse("1234.56");

        const QString livre = impressao::CampoLivre(t);
        EXPECT_EQ(livre.size(), 25) << b.codigo;
        const QString codigo = t.CodigoBarra().Codigo;
        ASSERT_EQ(codigo.size(), 44) << b.codigo;
        EXPECT_EQ(codigo.left(3), QString::fromLatin1(b.codigo));
        EXPECT_EQ(codigo.mid(3, 1), u"9"_s);
        EXPECT_EQ(codigo.mid(5, 14), u"25480000123456"_s);
        EXPECT_EQ(codigo.mid(19), livre);
        const QString semDigito = codigo.left(4) + codigo.mid(5);
        const QString geral = Modulo11(semDigito, 9, false);
        EXPECT_EQ(codigo.mid(4, 1), geral == u"0"_s ? u"1"_s : geral) << b.codigo;
        EXPECT_EQ(t.CodigoBarra().LinhaDigitavel().size(), 54);
        EXPECT_FALSE(t.DigitoNossoNumero().isEmpty());
    }
}

}  // namespace
