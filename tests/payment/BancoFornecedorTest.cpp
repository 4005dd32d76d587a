// The supplier-bank edits as data and what leaving each kind of edit does
// with the bank's name.
#include <gtest/gtest.h>

#include <set>

#include "payment/BancoFornecedor.h"

using payment::DecideSaidaBanco;
using payment::DecisaoSaidaBanco;
using payment::EditsBancoFornecedor;
using payment::PaginaBoleto;
using payment::RegraSaidaBanco;

namespace {

// DecideSaidaBanco receives the looked-up name as an argument, so the rules run here on plain
// values, without a look-up. An unknown bank tells the rules apart: most write the empty name,
// while the strict one clears it, shows a message and stops.
TEST(BancoFornecedor, ExitDecisions) {
    using N = DecisaoSaidaBanco::Nome;
    using R = RegraSaidaBanco;
    // No value at all: the look-up failed, or the code was empty or zero and there was nothing to
    // look up. It must stay distinct from the next constant, because with rule NomeSempre this one
    // keeps the old name and the next one overwrites it.
    const std::optional<QString> falhou;
    // A value holding an empty name: the look-up ran and found no such bank.
    const std::optional<QString> nenhum = QString();
    const std::optional<QString> itau = QStringLiteral("ITAU");
    const struct {
        const char* caso;
        R regra;
        const char* banco;
        std::optional<QString> nome;
        N acao;
        // Compared for every action, so rows that keep or clear the name also require an empty
        // text.
        const char* texto;
        const char* mensagem;  // "" none
        // True when the exit must stop; in this table just the strict rule with an unknown bank
        // does so.
        bool para;
    } casos[] = {
        {"always, known", R::NomeSempre, "341", itau, N::Escreve, "ITAU", "", false},
        {"always, unknown", R::NomeSempre, "990", nenhum, N::Escreve, "", "", false},
        {"always, failed look-up", R::NomeSempre, "341", falhou, N::Mantem, "", "", false},
        {"if set, zero", R::NomeSeDefinido, "0", falhou, N::Mantem, "", "", false},
        {"if set, empty", R::NomeSeDefinido, "", falhou, N::Mantem, "", "", false},
        {"if set, known", R::NomeSeDefinido, "341", itau, N::Escreve, "ITAU", "", false},
        {"or clear, empty", R::NomeOuLimpa, " ", falhou, N::Limpa, "", "", false},
        {"or clear, unknown", R::NomeOuLimpa, "990", nenhum, N::Escreve, "", "", false},
        {"warn, unknown", R::NomeAvisa, "990", nenhum, N::Escreve, "",
         "Banco não encontrado. Verifique!", false},
        {"warn, empty", R::NomeAvisa, "", falhou, N::Limpa, "", "", false},
        {"strict, empty", R::Estrita, "  ", falhou, N::Mantem, "", "", false},
        {"strict, unknown", R::Estrita, "990", nenhum, N::Limpa, "",
         "Banco do Fornecedor não Localizado! Por favor, verifique!", true},
        {"strict, known", R::Estrita, "341", itau, N::Escreve, "ITAU", "", false},
        {"slip, unknown", R::Boleto, "990", nenhum, N::Escreve, "", "", false},
        {"slip warn, unknown", R::BoletoAvisa, "990", nenhum, N::Escreve, "",
         "Banco não encontrado. Verifique!", false},
        {"slip warn, empty", R::BoletoAvisa, "", falhou, N::Escreve, "", "", false},
        {"none", R::Nenhuma, "341", itau, N::Mantem, "", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const DecisaoSaidaBanco d = DecideSaidaBanco(c.regra, QString::fromLatin1(c.banco), c.nome);
        EXPECT_EQ(d.nome, c.acao);
        EXPECT_EQ(d.texto, QString::fromLatin1(c.texto));
        EXPECT_EQ(d.mensagem, QString::fromUtf8(c.mensagem));
        // Focus returns to the edit when there is a message and the exit does not stop. "warn,
        // unknown" expects true; "strict, unknown" has a message too but expects false, because
        // para is set.
        EXPECT_EQ(d.voltaFoco, !d.mensagem.isEmpty() && !c.para);
        EXPECT_EQ(d.para, c.para);
    }
}

// Zero and blank codes are skipped under rules that do name the bank. 990 is still looked up,
// since its being unknown shows up only in the look-up's result.
TEST(BancoFornecedor, OnlyRulesThatNameTheBankLookItUp) {
    EXPECT_FALSE(payment::ConsultaNomeBanco(RegraSaidaBanco::Nenhuma, QStringLiteral("341")));
    EXPECT_FALSE(payment::ConsultaNomeBanco(RegraSaidaBanco::NomeSeDefinido, QStringLiteral("0")));
    EXPECT_FALSE(payment::ConsultaNomeBanco(RegraSaidaBanco::Estrita, QStringLiteral(" ")));
    EXPECT_TRUE(payment::ConsultaNomeBanco(RegraSaidaBanco::NomeAvisa, QStringLiteral("990")));
}

// Each edit once, each slip page's edit with its label, type edit and
// registry button, and the rule each bank's edits follow.
TEST(BancoFornecedor, EveryEditOfEveryTab) {
    // Edits and search buttons share this set, so a name may not repeat within either group or
    // across the two.
    std::set<QString> nomes;
    std::set<PaginaBoleto> paginas;
    for (const auto& e : EditsBancoFornecedor()) {
        SCOPED_TRACE(e.edit);
        EXPECT_TRUE(nomes.insert(QString::fromLatin1(e.edit)).second);
        EXPECT_TRUE(nomes.insert(QString::fromLatin1(e.pesquisa)).second);
        const bool boleto =
            e.regra == RegraSaidaBanco::Boleto || e.regra == RegraSaidaBanco::BoletoAvisa;
        // Holds both ways: a slip rule needs a page, and an edit with any other rule must have
        // none.
        EXPECT_EQ(boleto, e.pagina != PaginaBoleto::Nenhuma);
        if (boleto) {
            EXPECT_TRUE(e.rotulo && e.tipo && e.cadastro);
            EXPECT_TRUE(paginas.insert(e.pagina).second);
        }
    }
    // Each page was inserted at most once, so 13 pages also means 13 slip edits.
    EXPECT_EQ(paginas.size(), 13u);  // every slip page
    const struct {
        const char* edit;
        RegraSaidaBanco regra;
    } casos[] = {
        {"DBEdit19", RegraSaidaBanco::NomeSempre},
        {"DBEdit115", RegraSaidaBanco::NomeSempre},
        {"DBEdit6", RegraSaidaBanco::NomeSeDefinido},
        {"dbeCodBancoFornSantander", RegraSaidaBanco::NomeOuLimpa},
        {"dbeCodBancoFornBradesco", RegraSaidaBanco::NomeAvisa},
        {"dbtCodBancoFornBradesco", RegraSaidaBanco::BoletoAvisa},
        {"DBEdit156", RegraSaidaBanco::Estrita},
        {"edtSafraBancoFornecedor", RegraSaidaBanco::Estrita},
        {"edBanco", RegraSaidaBanco::Boleto},
        {"DBEdit26", RegraSaidaBanco::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        const auto* e = payment::EditBancoFornecedorPorNome(QString::fromLatin1(c.edit));
        // Ends the test on an unknown name, before the pointer is dereferenced below.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->regra, c.regra);
    }
}

}  // namespace
