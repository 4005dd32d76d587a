// Which fields of a stored title may be typed in, by approval, origin,
// company switches and payments.
#include <gtest/gtest.h>

#include "payables/DetalhePagarFixture.h"

using pagartest::DetalhePagarTest;

namespace {

// Opens a title in the editor, notes which controls accept input, and cancels. Tests change the
// title or a company switch by SQL and compare the resulting map.
class EdicaoPagarTest : public DetalhePagarTest {
  protected:
    // Enabled (and, for edits, not read-only) as the editor shows the title.
    std::map<std::string, bool> livres(qint64 chave) {
        std::map<std::string, bool> out;
        altera(chave, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            // A disabled control is closed whatever its type. Line edits and memos can also be
            // enabled yet read-only, which counts as closed too; for other widgets being enabled
            // is enough.
            auto livre = [](QWidget* w) {
                if (!w->isEnabled())
                    return false;
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    return !e->isReadOnly();
                if (auto* m = dynamic_cast<plat::DBMemo*>(w))
                    return !m->isReadOnly();
                return true;
            };
            // The tests look controls up by these names. The map's [] gives false for a name it
            // doesn't hold, so a rename here must be carried into the tests.
            const std::pair<const char*, QWidget*> controles[] = {
                {"valor", d.DBEdit7},        {"vencimento", d.DBDateEdit3},
                {"original", d.DBDateEdit2}, {"numero", d.DBEdit1},
                {"especie", d.DBEdit15},     {"empresa", d.DBEdit20},
                {"moeda", d.DBEdit4},        {"observacao", d.DBMemo1},
                {"pagfor", d.DBMemo2},       {"fornecedor", d.DBEdit2}};
            for (const auto& [nome, w] : controles)
                out[nome] = livre(w);
            // Looking must change nothing, and cancelling also lets the same title be opened again
            // by the next call.
            titulo().cancel();
        });
        return out;
    }
};

TEST_F(EdicaoPagarTest, UnderApprovalAVisaedForecastStaysOpenAndAnApprovedTitleKeepsOnlyItsNumber) {
    admin(
        "update talda.config_talda set aprovacao_pagamento = 1; "
        "update talda_fin.parametros set altera_titulo_pagar = 1; "
        "update talda_fin.titulo_pagar set origem = 'P' where sequencial_titulo_pagar = 820005");
    // Repeats the search so that the editor opens with the origem just stored, not the one loaded
    // earlier.
    pesquisa(true, true, true, 0);
    auto previsao = livres(820005);  // 'V'
    for (const char* c : {"valor", "vencimento", "original", "numero", "especie"})
        EXPECT_TRUE(previsao[c]) << c;
    auto aprovado = livres(820004);  // 'A', origin 'D'
    for (const char* c : {"valor", "vencimento", "original", "especie", "fornecedor"})
        EXPECT_FALSE(aprovado[c]) << c;
    // An approved title keeps its remark open as well as its number.
    for (const char* c : {"numero", "observacao"})
        EXPECT_TRUE(aprovado[c]) << c;
}

// The same title is read before and after the switch, so nothing but the switch can explain the
// difference.
TEST_F(EdicaoPagarTest, UnderReplicationAStoredTitlesCompanyIsNeverEditable) {
    EXPECT_TRUE(livres(820002)["empresa"]);
    admin("update talda.config_talda set utiliza_replicacao_dados = 1");
    EXPECT_FALSE(livres(820002)["empresa"]);
}

TEST_F(EdicaoPagarTest, APayrollTitleLeavesOnlyTheElectronicPaymentRemark) {
    admin("update talda_fin.titulo_pagar set origem = 'L' where sequencial_titulo_pagar = 820002");
    pesquisa(true, true, true, 0);
    auto folha = livres(820002);
    EXPECT_TRUE(folha["pagfor"]);
    // These nine names and "pagfor" make up the whole map, so no control goes unchecked.
    for (const char* c : {"valor", "vencimento", "original", "numero", "especie", "empresa",
                          "moeda", "observacao", "fornecedor"})
        EXPECT_FALSE(folha[c]) << c;
}

// A single payment of 10 is enough to lock the currency, although the title is otherwise unchanged
// between the two readings.
TEST_F(EdicaoPagarTest, ATitleWithPaymentsCannotChangeItsCurrency) {
    EXPECT_TRUE(livres(820002)["moeda"]);
    admin(
        "insert into talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor, "
        "moeda_pagamento) values (820002, localtimestamp(0), 10, 1)");
    EXPECT_FALSE(livres(820002)["moeda"]);
}

TEST_F(EdicaoPagarTest, ATitleOfAnIncomingTaxEntryIsLockedButItsRemarksAndRowsMayChange) {
    admin(
        "update talda_fin.titulo_pagar set sequencial_tributacao_entrada = 1 "
        "where sequencial_titulo_pagar = 820002");
    pesquisa(true, true, true, 0);
    // The map is const here, so it is read with at(), which throws for an unknown name.
    const auto campos = livres(820002);
    for (const char* c : {"valor", "vencimento", "numero", "especie", "fornecedor"})
        EXPECT_FALSE(campos.at(c)) << c;
    for (const char* c : {"observacao", "pagfor"})
        EXPECT_TRUE(campos.at(c)) << c;
    // livres() has already cancelled its own edit, so the title is opened a second time to look at
    // the row buttons.
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        // Existing cost and modality rows may still be changed, and a
        // modality row deleted; nothing new is added.
        EXPECT_TRUE(d.b_modifica->isEnabled());
        EXPECT_TRUE(d.SpeedButton2->isEnabled());
        EXPECT_TRUE(d.SpeedButton3->isEnabled());
        EXPECT_FALSE(d.b_adiciona->isEnabled());
        EXPECT_FALSE(d.b_exclui->isEnabled());
        EXPECT_FALSE(d.b_parcela->isEnabled());
        titulo().cancel();
    });
}

}  // namespace
