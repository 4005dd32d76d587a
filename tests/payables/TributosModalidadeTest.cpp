// The tax controls of the modality editor driven in process: INSS payment
// codes typed and looked up, the Unibanco GPS lists and the FGTS boxes.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "frame/forms/U_PesquisaGlobal.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Exercises the tax controls by calling their handlers on a row of the title's modality query,
// then reading the row's fields. SetUp finds one title, opens its modalities and hands their query
// to the editor, which must happen before any control is used. A test then opens a row with nova()
// or gravada(), triggers a control and cancels the row, so nothing it typed is posted. Look-up
// windows and messages are answered by scripts.
constexpr long long kTituloTributos = 820001;
const QString kNaoLocalizado = QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");

// Holds the way from a control's name to its handler, and from a field's name to the current
// modality row.
class TributosTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        // The first description is 23 characters plus 280 more, 303 in all, so that it is longer
        // than the 250 the look-up test expects after the cut. The second is short and comes
        // through whole.
        admin(
            "insert into talda_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, "
            "descricao) values (9801, 2100, 'Empresas em Geral CNPJ ' || repeat('x', 280)), "
            "(9802, 2208, 'Empresas em Geral CEI') on conflict do nothing");
        admin(
            "insert into talda_fin.banco (codigo_banco, nome) values (1, 'BANCO DO BRASIL') "
            "on conflict do nothing");
        cria();
        // An edit left open by the creation step is dropped before the search reloads the titles.
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTituloTributos)}));
        detalhe()->AbreModalidades();
        // The editor is used without being opened from the detail form, so the test itself tells
        // it which query to work on.
        editor().MainTable = &linhas();
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    template <class T>
    T* controle(const char* nome) {
        // Finds the control as a plain widget and then casts it. The result is null both when no
        // control has that name and when it is of another type.
        return dynamic_cast<T*>(editor().findChild<QWidget*>(QString::fromLatin1(nome)));
    }
    void nova(int banco, const char* codigo) {
        // The row is inserted but not posted, so the cancel at the end of a test removes it
        // entirely.
        linhas().insert();
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
    }
    // A row stored with a payment code, opened for a change.
    void gravada(const char* codigo, const char* contribuinte) {
        // The contributor goes into the statement without quotes, so it must be valid SQL as it
        // stands, such as 1 or null. The row is written behind the query's back, which is why the
        // modalities are opened again before it is located by identifier 9802. A second stored row
        // with that identifier on the same title would make the locate ambiguous.
        admin(
            "insert into talda_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
            "sequencial_titulo_pagar, valor, modalidade_pagamento, codigo_banco_modalidade, "
            "id_parametro_pagamento_inss, tipo_contribuinte) values "
            "(nextval('talda_fin.sq_titulo_pagar_modalidade'), 820001, 10, '" +
            std::string(codigo) + "', 1, 9802, " + contribuinte + ")");
        detalhe()->AbreModalidades();
        editor().MainTable = &linhas();
        ASSERT_TRUE(linhas().locate("ID_PARAMETRO_PAGAMENTO_INSS", {plat::Value(9802LL)}));
        linhas().edit();
    }
    void sai(const char* edit) {
        auto* e = controle<plat::DBEdit>(edit);
        // A fatal assertion leaves this helper but not the test that called it; the caller goes on
        // to its own checks.
        ASSERT_NE(e, nullptr) << edit;
        // Calls the exit handler directly, since no focus moves in these tests.
        e->onExit(*e);
    }
};

TEST_F(TributosTest, ATypedCodeFillsOrClearsTheStoredIdentifier) {
    struct Caso {
        const char* edit;
        int banco;
        const char* codigo;  // typed
        const char* id;      // expected after the exit
        const char* descricao;
        bool mensagem;
    } casos[] = {
        {"dbtCodigoPagamentoItau", 341, "2208", "9802", "Empresas em Geral CEI", false},
        {"dbtCodigoPagamentoBradesco", 237, "2208", "9802", "Empresas em Geral CEI", false},
        {"Edt_CodigoPagamentoSicoob", 756, "9999", "", "", true},
        {"edtBanrisulTributoCodPagamento", 41, "9999", "", "", true},
        {"edtSofisaTributoCodPagamento", 637, "2208", "9802", "Empresas em Geral CEI", false},
        // Zero leaves the row as it was.
        {"dbtCodigoPagamentoItau", 341, "0", "9801", "antes", false},
        // HSBC says nothing and keeps the identifier.
        {"DBEdit11", 399, "9999", "9801", "", false},
        {"DBEdit11", 399, "2208", "9802", "Empresas em Geral CEI", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.codigo);
        // The row starts with identifier 9801 and the description "antes", so the three outcomes
        // can be told apart: replaced by 9802 for code 2208, emptied for the unknown 9999, or left
        // alone for 0. HSBC mixes them: for 9999 it keeps 9801 but empties the description.
        nova(c.banco, "16");
        m("ID_PARAMETRO_PAGAMENTO_INSS").setAsInteger(9801);
        m("DESCRICAO_PARAMETRO_PAG_INSS").setAsString(QStringLiteral("antes"));
        // The code is put in the field before the exit, standing in for what the user typed. The
        // handler looks up the identifier and description from it.
        m("CODIGO_PARAMETRO_PAG_INSS").setAsString(QString::fromLatin1(c.codigo));
        ScriptedDialogs dialogs;
        if (c.mensagem)
            dialogs.expect(kNaoLocalizado);
        sai(c.edit);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(m("ID_PARAMETRO_PAGAMENTO_INSS").asString(), QString::fromLatin1(c.id));
        EXPECT_EQ(m("DESCRICAO_PARAMETRO_PAG_INSS").asString(), QString::fromUtf8(c.descricao));
        linhas().cancel();
    }
}

// The description is cut as the row's own read cuts it; a code chosen in the
// look-up is written and checked at once.
TEST_F(TributosTest, TheLookUpWritesTheChosenCodeAndCutsTheDescription) {
    nova(341, "16");
    QString sql;
    ScriptedModalDriver driver;
    // Runs while the look-up is open: it picks code 2100 and presses OK. The query's text is
    // copied out because it is checked after the window has closed.
    driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
        auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(f);
        sql = p.Query->sql().text();
        EXPECT_TRUE(p.WordSearch);
        ASSERT_TRUE(p.Query->locate("Código", {plat::Value(2100LL)}));
        EXPECT_EQ(p.Query->fieldByName(QStringLiteral("Descrição")).asString().size(), 250);
        p.B_OK->click();
    });
    testsupport::userClick(controle<plat::SpeedButton>("psqCodigoPagamentoItau"));
    EXPECT_TRUE(sql.contains(QStringLiteral("TALDA_RH.PARAMETRO_PAGAMENTO_INSS")));
    // No exit handler is called here, so the look-up itself must have filled the identifier and
    // the description along with the code.
    EXPECT_EQ(m("CODIGO_PARAMETRO_PAG_INSS").asInteger(), 2100);
    EXPECT_EQ(m("ID_PARAMETRO_PAGAMENTO_INSS").asInteger(), 9801);
    EXPECT_EQ(m("DESCRICAO_PARAMETRO_PAG_INSS").asString().size(), 250);
    EXPECT_TRUE(m("DESCRICAO_PARAMETRO_PAG_INSS").asString().startsWith("Empresas em Geral CNPJ"));
    linhas().cancel();
}

TEST_F(TributosTest, TheGpsRow2100WritesItsCodeAndItsDocumentType) {
    nova(409, "07");
    // The two buttons open the same kind of list, with 76 rows and no word search, and the same
    // row is chosen in both. One choice is stored as the code 2100, the other as the document type
    // 3, so what is written depends on the button.
    for (const char* botao : {"psqCodPagGPSUnb", "psqTipoDocUnb"}) {
        SCOPED_TRACE(botao);
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_PesquisaGlobal"), [](plat::Form& f) {
            auto& p = dynamic_cast<forms::TF_PesquisaGlobal&>(f);
            EXPECT_FALSE(p.WordSearch);
            EXPECT_EQ(p.Query->recordCount(), 76);
            ASSERT_TRUE(p.Query->locate("Código", {plat::Value(2100LL)}));
            p.B_OK->click();
        });
        testsupport::userClick(controle<plat::SpeedButton>(botao));
    }
    EXPECT_EQ(m("CODIGO_RECEITA_TRIBUTO").asString(), QStringLiteral("2100"));
    EXPECT_EQ(m("TIPO_DOCUMENTO").asString(), QStringLiteral("3"));
    linhas().cancel();
}

// Checking FGTS on a new row makes its contributor a CNPJ; a stored row and
// an unchecking keep theirs.
TEST_F(TributosTest, FgtsOnANewRowMakesTheContributorACnpj) {
    struct Caso {
        const char* caixa;
        int banco;
        bool novo;
        int cliques;
        const char* contribuinte;
    } casos[] = {
        {"ckPagFGTSBB", 1, true, 1, "2"},
        {"ckPagFGTSReal", 356, true, 1, "2"},
        {"CkBPgtoFGTSSicoob", 756, true, 1, "2"},
        {"cxDBCheckBox1", 637, true, 1, "2"},
        {"cxDBCheckBox2", 41, true, 1, "2"},
        {"ckPagFGTSBB", 1, true, 2, "1"},  // checked and unchecked again, after a set of 1
        {"ckPagFGTSBB", 1, false, 1, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + (c.novo ? " new" : " stored"));
        if (c.novo) {
            nova(c.banco, "11");
            // Starts unchecked, so the first click checks the box. The contributor starts as 1,
            // which makes a change to 2 visible.
            m("PAGAMENTO_FGTS").setAsInteger(0);
            m("TIPO_CONTRIBUINTE").setAsString(QStringLiteral("1"));
        } else {
            gravada("11", "1");
            m("PAGAMENTO_FGTS").setAsInteger(0);
        }
        auto* caixa = controle<QCheckBox>(c.caixa);
        ASSERT_NE(caixa, nullptr);
        for (int i = 0; i < c.cliques; ++i) {
            // The first click has already turned the contributor into 2. Setting it back to 1
            // before the second click shows that unchecking does not write it again: the row ends
            // with FGTS 0 and contributor 1.
            if (i == 1)
                m("TIPO_CONTRIBUINTE").setAsString(QStringLiteral("1"));
            caixa->click();
        }
        // An odd number of clicks leaves the box checked and an even number unchecked, so one
        // click gives 1 and two give 0.
        EXPECT_EQ(m("PAGAMENTO_FGTS").asInteger(), c.cliques % 2);
        EXPECT_EQ(m("TIPO_CONTRIBUINTE").asString(), QString::fromLatin1(c.contribuinte));
        linhas().cancel();
    }
}

}  // namespace
