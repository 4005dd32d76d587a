// The paying bank and the supplier's bank in the modality editor, in process:
// the paying bank's exit, the supplier bank proposed for a row, every exit
// rule of the supplier-bank edits, the default bar-code type of a slip page,
// Bradesco's DOC and DDA sub-tabs and the Citibank branch.
#include <gtest/gtest.h>

#include "boleto/U_Banco.h"
#include "core/Error.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using payment::EditBancoFornecedorPorNome;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

constexpr long long kTitulo = 820001;  // supplier 9902

// Prepares the banks and bar-code types, finds the title and opens its modalities, so that a test
// can call the editor's exit and click handlers directly on a row it has just inserted. The tests
// share one pattern: nova() starts a row, a handler runs, m() reads what the handler wrote, and
// linhas().cancel() drops the row before the next case.
class BancosEditorTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        admin("update talda.config_talda set validar_cnpj_cpf = 0");
        // The rows differ on purpose: 104 has no electronic remittance, 399 has a layout of two
        // blanks, and the others have both columns filled. The conflict clause updates instead of
        // skipping, because the tests rely on these exact values even where a bank is already in
        // the table.
        admin(
            "insert into talda_fin.banco (codigo_banco, nome, leiaute_pagfor, "
            "remessa_pagamento_eletronico) values "
            "(1, 'BANCO DO BRASIL', 'CNAB 240', 'r'), (237, 'BRADESCO', 'PAGFOR', 'r'), "
            "(341, 'ITAU', 'CNAB 240', 'r'), (745, 'CITIBANK', 'CNAB 240', 'r'), "
            "(756, 'SICOOB', 'CNAB 240', 'r'), (104, 'CAIXA', 'CNAB 240', null), "
            "(399, 'HSBC', '  ', 'r'), (33, 'SANTANDER', 'CNAB 240', 'r') "
            "on conflict (codigo_banco) do update set nome = excluded.nome, "
            "leiaute_pagfor = excluded.leiaute_pagfor, "
            "remessa_pagamento_eletronico = excluded.remessa_pagamento_eletronico");
        // Two types for bank 341, of which 9801 is marked as the default. The slip page test tells
        // a proposed type (9801) from a chosen one (9802) by them.
        admin(
            "insert into talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
            "codigo_barra_padrao) values (9801, 341, 'ITAU PADRAO', 1), (9802, 341, 'ITAU OUTRO', "
            "0) on conflict do nothing");
        cria();
        // A title still being edited after cria() is cancelled first, so that the search below
        // does not start with a pending edit.
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        pesquisa(true, true, true, 0);
        // A fatal failure in SetUp keeps Google Test from running the test body, so no test goes
        // on with another title's modalities.
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTitulo)}));
        detalhe()->AbreModalidades();
        // The editor must work on the same query that nova() inserts into and m() reads; otherwise
        // the handlers' writes could not be checked on the row.
        editor().MainTable = &linhas();
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    // Leaves the row in insert state, not posted. The caller therefore has to cancel it, or post
    // it as the stored-row test does. No supplier bank is set here; tests that depend on one set
    // or clear it themselves.
    void nova(int banco, const char* codigo) {
        linhas().insert();
        m("VALOR").setAsCurrency(plat::Currency::fromInt(10));
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
    }
    // Runs the exit rule that belongs to the named edit. The name must be one that
    // EditBancoFornecedorPorNome knows, as its result is dereferenced at once.
    void sai(const char* edit) {
        editor().SaidaBancoFornecedor(*EditBancoFornecedorPorNome(QString::fromLatin1(edit)));
    }
    // Gives the object names in page order, so comparing with a one-element list also proves that
    // no other bank's tab is showing.
    QStringList abasVisiveis() {
        QStringList r;
        for (plat::TabSheet* t : editor().PageControl1->pages())
            if (t->tabVisible())
                r << t->objectName();
        return r;
    }
};

// A refused bank must also take away the tab of the bank before it. Each case therefore starts
// from Itaú with its tab showing and only then changes the code, so the empty list at the end is
// the work of the refusal.
TEST_F(BancosEditorTest, APayingBankWithoutElectronicRemittanceIsRefused) {
    const struct {
        const char* nome;
        int banco;
        const char* aba;        // nullptr: refused
        const char* nomeBanco;  // BANCO_MODALIDADE, "" none
    } casos[] = {
        {"no remittance", 104, nullptr, ""},
        {"blank layout", 399, nullptr, "HSBC"},
        {"unknown", 990, nullptr, ""},
        {"Itaú", 341, "TabItau", "ITAU"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(341, "01");
        editor().DBEdit2Exit();
        ASSERT_EQ(abasVisiveis(), QStringList{QStringLiteral("TabItau")});
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(c.banco);
        // An accepted bank leaves its own tab and the layout read from its row. A refused one
        // shows the dialog and ends in SilentAbort, which a caller sees as an exception and not as
        // a return value.
        if (c.aba) {
            editor().DBEdit2Exit();
            EXPECT_EQ(abasVisiveis(), QStringList{QString::fromLatin1(c.aba)});
            EXPECT_EQ(editor().leiaute_pagfor, QStringLiteral("CNAB 240"));
        } else {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Banco não Localizado! Por favor, verifique!"));
            EXPECT_THROW(editor().DBEdit2Exit(), plat::SilentAbort);
            EXPECT_TRUE(abasVisiveis().isEmpty());
        }
        // The name tells the refusals apart: 104, without remittance, is treated like the unknown
        // 990 and leaves no name, while 399 is found and leaves HSBC in the row although its blank
        // layout is refused.
        EXPECT_EQ(m("BANCO_MODALIDADE").asString(), QString::fromLatin1(c.nomeBanco));
        linhas().cancel();
    }
}

TEST_F(BancosEditorTest, TheSupplierBankProposedForARow) {
    // The account with the lower id, 97001 at bank 237, is inactive, and 97002 at bank 745 is
    // active. Getting 745 thus shows that inactive accounts are skipped, not merely that the first
    // id is taken.
    admin(
        "insert into talda_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, "
        "codigo_banco, ativa) select 97001, id_entidade, 237, 0 from talda_mat.fornecedor where "
        "codigo_fornecedor = 9902 union all select 97002, id_entidade, 745, 1 from "
        "talda_mat.fornecedor where codigo_fornecedor = 9902");
    const struct {
        const char* nome;
        const char* fornecedor;  // the supplier's own bank, SQL
        const char* esperado;    // "" none
    } casos[] = {
        {"the supplier's bank", "1", "1"},
        {"the entity's first active account", "null", "745"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The bank is pasted into the statement as SQL text, which lets the same line write the
        // number 1 or null.
        admin(std::string("update talda_mat.fornecedor set codigo_banco = ") + c.fornecedor +
              " where codigo_fornecedor = 9902");
        nova(341, "01");
        // The proposal is made for an empty supplier bank, so the field is cleared before the
        // paying bank's exit runs.
        m("CODIGO_BANCO_FORNECEDOR").clear();
        editor().DBEdit2Exit();
        EXPECT_EQ(m("CODIGO_BANCO_FORNECEDOR").asString(), QString::fromLatin1(c.esperado));
        linhas().cancel();
    }
    // The last case left the supplier without a bank of its own. With the accounts now inactive
    // too, neither source has anything to offer and the field must stay null, not become 0.
    admin("update talda_fin.conta_corrente_entidade set ativa = 0");
    nova(341, "01");
    m("CODIGO_BANCO_FORNECEDOR").clear();
    editor().DBEdit2Exit();
    EXPECT_TRUE(m("CODIGO_BANCO_FORNECEDOR").isNull());
    // A bank typed on a new row is kept.
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(33);
    editor().DBEdit2Exit();
    EXPECT_EQ(m("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("33"));
    // The exit looks up the name of the typed bank as well, so code and name agree in the row: 33
    // gives SANTANDER.
    EXPECT_EQ(m("BANCO_CREDITO").asString(), QStringLiteral("SANTANDER"));
    linhas().cancel();
}

// The opposite of a new row: there a typed 33 is kept, while here the paying bank's exit puts back
// the stored 745 and its name. Changing this rule for one row state must not change it for the
// other.
TEST_F(BancosEditorTest, AnEditedRowGetsBackItsStoredSupplierBank) {
    nova(341, "01");
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(745);
    // Together these calls turn the inserted row into a stored one, so that edit() reopens it with
    // 745 as its stored bank. Without them the row would still be a new one and the other rule
    // would apply.
    linhas().post();
    linhas().applyUpdates();
    linhas().commitUpdates();
    linhas().edit();
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(33);
    editor().DBEdit2Exit();
    EXPECT_EQ(m("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("745"));
    EXPECT_EQ(m("BANCO_CREDITO").asString(), QStringLiteral("CITIBANK"));
    linhas().cancel();
}

// The edits look alike but belong to different rules. For the unknown bank 990, DBEdit19 clears
// the name silently, dbeCodBancoFornBradesco clears it and warns, and edtSofisaBancoFornecedor
// clears it, warns and aborts. They differ on empty input too: dbeCodBancoFornItau clears the
// name, while DBEdit156 leaves it alone.
TEST_F(BancosEditorTest, ExitRulesOfTheSupplierBankEdits) {
    const QString naoEncontrado = QStringLiteral("Banco não encontrado. Verifique!");
    const QString naoLocalizado =
        QStringLiteral("Banco do Fornecedor não Localizado! Por favor, verifique!");
    const struct {
        const char* nome;
        const char* edit;
        const char* banco;  // "" empty
        // X is no bank's name here, so the result shows which path ran: X means untouched, empty
        // means cleared, and a real name means looked up.
        const char* nomeAntes;
        const char* nomeDepois;
        QString mensagem;
        // True where the exit must stop the caller with SilentAbort. A message alone does not
        // imply it: the name-warn case shows its dialog and then returns normally.
        bool para;
    } casos[] = {
        {"name-always, unknown", "DBEdit19", "990", "X", "", {}, false},
        {"name-always, known", "DBEdit19", "341", "X", "ITAU", {}, false},
        {"name-if-set, 0 keeps", "DBEdit6", "0", "X", "X", {}, false},
        {"name-if-set, known", "DBEdit6", "1", "X", "BANCO DO BRASIL", {}, false},
        {"name-or-clear, empty", "dbeCodBancoFornItau", "", "X", "", {}, false},
        {"name-or-clear, known", "dbeCodBancoFornCtb", "745", "X", "CITIBANK", {}, false},
        {"name-warn, unknown", "dbeCodBancoFornBradesco", "990", "X", "", naoEncontrado, false},
        {"strict, empty", "DBEdit156", "", "X", "X", {}, false},
        {"strict, unknown", "edtSofisaBancoFornecedor", "990", "X", "", naoLocalizado, true},
        {"strict, known", "edtBanrisulBancoFornecedor", "756", "X", "SICOOB", {}, false},
        {"DOC edit has no exit", "DBEdit26", "341", "X", "X", {}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(341, "01");
        if (*c.banco)
            m("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(c.banco));
        else
            m("CODIGO_BANCO_FORNECEDOR").clear();
        m("BANCO_CREDITO").setAsString(QString::fromLatin1(c.nomeAntes));
        ScriptedDialogs dialogs;
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.mensagem);
        if (c.para) {
            EXPECT_THROW(sai(c.edit), plat::SilentAbort);
        } else {
            sai(c.edit);
        }
        // Checked after an abort as well: the strict exit has already cleared the name by the time
        // it throws.
        EXPECT_EQ(m("BANCO_CREDITO").asString(), QString::fromLatin1(c.nomeDepois));
        // Nothing may be left pending, which proves that the expected warning really came up.
        EXPECT_FALSE(dialogs.pending());
        linhas().cancel();
    }
}

// The paying bank's look-up offers only banks that take electronic payment
// files; a supplier bank's offers every bank. Both run the edit's exit.
TEST_F(BancosEditorTest, LookUpsWriteTheChosenBankAndRunTheExit) {
    ScriptedModalDriver driver;
    // The handler captures both variables by reference. A step sets escolhe before it opens the
    // look-up and reads oferecidos after it has closed.
    QStringList oferecidos;
    QString escolhe;
    driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& f) {
        // A cast to a reference throws when the form is of another type, so a wrong form cannot
        // pass unnoticed.
        auto& p = dynamic_cast<forms::TF_PesquisaBase&>(f);
        const auto codigo = [&] {
            return p.Query->fieldByName(QStringLiteral("Código")).asString();
        };
        // Emptied on each opening; otherwise the paying bank's list would mix with the supplier
        // bank's. The first pass records what is offered and runs to the end, so the second has to
        // rewind before it looks for the chosen code.
        oferecidos.clear();
        for (p.Query->first(); !p.Query->eof(); p.Query->next())
            oferecidos << codigo();
        for (p.Query->first(); !p.Query->eof() && codigo() != escolhe;)
            p.Query->next();
        p.B_OK->click();
    });
    nova(341, "01");
    escolhe = QStringLiteral("756");
    // Bank 104 has no remittance and must be missing from this list, while the supplier bank's
    // look-up further down has to offer it.
    editor().SpeedButton6Click();
    EXPECT_FALSE(oferecidos.contains(QStringLiteral("104")));
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("341")));
    EXPECT_EQ(m("CODIGO_BANCO_MODALIDADE").asString(), QStringLiteral("756"));
    // The test never calls the exit itself, so the Sicoob tab can only be showing because the
    // look-up ran it after writing 756.
    EXPECT_EQ(abasVisiveis(), QStringList{QStringLiteral("TbSSicoob")});
    escolhe = QStringLiteral("104");
    // The button is found by its object name and its handler is called directly. The pointer is
    // null if the name is missing or belongs to another kind of widget, which the assertion
    // reports before the call.
    auto* botao = dynamic_cast<plat::SpeedButton*>(
        editor().findChild<QWidget*>(QStringLiteral("SpeedButton29")));
    ASSERT_NE(botao, nullptr);
    botao->onClick(*botao);
    EXPECT_TRUE(oferecidos.contains(QStringLiteral("104")));
    EXPECT_EQ(m("CODIGO_BANCO_FORNECEDOR").asString(), QStringLiteral("104"));
    EXPECT_EQ(m("BANCO_CREDITO").asString(), QStringLiteral("CAIXA"));
    // F3 on a slip page's bank edit opens the look-up only while the edit is enabled.
    for (const bool habilitado : {false, true}) {
        SCOPED_TRACE(habilitado);
        plat::DBEdit* edit = editor().edtBancoFornecedor(QStringLiteral("dbtCodBancoFornBB"));
        edit->setEnabled(habilitado);
        // The driver has already counted the two look-ups above, so only the difference tells
        // whether this key press opened one.
        const size_t antes = driver.shown.size();
        // The key is passed by reference: the handler sets it to 0 once it has used it and leaves
        // F3 in place when the edit is disabled.
        int tecla = Qt::Key_F3;
        edit->onKeyDown(*edit, tecla, Qt::NoModifier);
        EXPECT_EQ(driver.shown.size() - antes, habilitado ? 1u : 0u);
        EXPECT_EQ(tecla, habilitado ? 0 : int(Qt::Key_F3));
    }
    linhas().cancel();
}

// The default type replaces the row's type on the first exit with a bank, and a second exit with
// the same bank leaves the type alone. Without that distinction, merely tabbing through the edit
// would undo the clerk's choice.
TEST_F(BancosEditorTest, ASlipPageTakesTheBanksDefaultTypeOnlyWhenTheBankChanges) {
    nova(341, "31");
    // Starting from 0 makes the first exit with 341 count as a change of bank, so 9802 gives way
    // to the default 9801.
    editor().NovoCodBanco = 0;
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(341);
    m("ID_TIPO_CODBAR").setAsInteger(9802);
    // Both the row's field and the edit's text are set, since no typing takes place that would
    // bring them into step.
    editor()
        .edtBancoFornecedor(QStringLiteral("dbtCodBancoFornItau"))
        ->setText(QStringLiteral("341"));
    sai("dbtCodBancoFornItau");
    EXPECT_EQ(m("ID_TIPO_CODBAR").asString(), QStringLiteral("9801"));
    // Reading the text as a Qt property avoids having to know the label's class.
    EXPECT_EQ(editor()
                  .findChild<QWidget*>(QStringLiteral("lblBancoFornItau"))
                  ->property("text")
                  .toString(),
              QStringLiteral("ITAU"));
    m("ID_TIPO_CODBAR").setAsInteger(9802);  // the clerk's choice
    sai("dbtCodBancoFornItau");
    EXPECT_EQ(m("ID_TIPO_CODBAR").asString(), QStringLiteral("9802"));
    // Bradesco "CNAB 240" warns about an unknown bank first.
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(990);
    editor()
        .edtBancoFornecedor(QStringLiteral("dbtCodBancoFornBradesco"))
        ->setText(QStringLiteral("990"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Banco não encontrado. Verifique!"));
    sai("dbtCodBancoFornBradesco");
    linhas().cancel();
}

TEST_F(BancosEditorTest, TheDdaPanelShowsForOtherBanks) {
    // The paying bank is 237, so the same code and an empty one both keep the panel hidden, and
    // only the different bank 341 shows it.
    for (const auto& [banco, visivel] :
         {std::pair{"237", false}, std::pair{"", false}, std::pair{"341", true}}) {
        SCOPED_TRACE(banco);
        nova(237, "30");
        if (*banco)
            m("CODIGO_BANCO_FORNECEDOR").setAsString(QString::fromLatin1(banco));
        else
            m("CODIGO_BANCO_FORNECEDOR").clear();
        sai("DBEdit115");
        // isHidden() reports the widget's own state. isVisible() would be false for every control
        // here, because the editor window itself is not shown.
        EXPECT_EQ(!editor().Panel14->isHidden(), visivel);
        linhas().cancel();
    }
    // Leaving the account type proposes the first document type.
    nova(237, "30");
    // The type is proposed only into an empty field: the first exit writes 01, and the second
    // leaves the 04 that was set in between.
    editor().cxDBRadioGroup10Exit();
    EXPECT_EQ(m("TIPO_DOCUMENTO").asString(), QStringLiteral("01"));
    m("TIPO_DOCUMENTO").setAsString(QStringLiteral("04"));
    editor().cxDBRadioGroup10Exit();
    EXPECT_EQ(m("TIPO_DOCUMENTO").asString(), QStringLiteral("04"));
    linhas().cancel();
}

// CAMPO_LIVRE decides which of two purpose groups is used: D shows the two-item same-holder group,
// C the general one. The exits then fill in defaults without overwriting a purpose that is already
// there.
TEST_F(BancosEditorTest, BradescoDocDefaults) {
    nova(237, "03");
    m("CAMPO_LIVRE").setAsString(QStringLiteral("D"));
    editor().rgTipoDocTedClick();
    EXPECT_TRUE(editor().rgFinalidadeDocTed->isHidden());
    EXPECT_FALSE(editor().rgFinalidadeMesmaTitularidade->isHidden());
    EXPECT_EQ(editor().rgFinalidadeMesmaTitularidade->items().size(), 2);
    // With no purpose in the row the exit writes 1; the 12 set afterwards survives the same exit.
    editor().rgTipoDocTedExit();
    EXPECT_EQ(m("FINALIDADE_DOC").asString(), QStringLiteral("1"));
    m("FINALIDADE_DOC").setAsString(QStringLiteral("12"));
    editor().rgTipoDocTedExit();
    EXPECT_EQ(m("FINALIDADE_DOC").asString(), QStringLiteral("12"));
    m("CAMPO_LIVRE").setAsString(QStringLiteral("C"));
    editor().rgTipoDocTedClick();
    EXPECT_FALSE(editor().rgFinalidadeDocTed->isHidden());
    EXPECT_TRUE(editor().rgFinalidadeMesmaTitularidade->isHidden());
    // Empty, 1 and 2 are all replaced by 01, while 12 is kept, so this exit corrects certain
    // values and does not just fill a blank.
    for (const auto& [antes, depois] :
         {std::pair{"", "01"}, std::pair{"1", "01"}, std::pair{"2", "01"}, std::pair{"12", "12"}}) {
        SCOPED_TRACE(antes);
        if (*antes)
            m("TIPO_CONTA").setAsString(QString::fromLatin1(antes));
        else
            m("TIPO_CONTA").clear();
        editor().rgFinalidadeDocTedExit();
        EXPECT_EQ(m("TIPO_CONTA").asString(), QString::fromLatin1(depois));
    }
    // X is neither of the two letters the groups react to; this exit turns it into C.
    m("CAMPO_LIVRE").setAsString(QStringLiteral("X"));
    editor().edtHoraConsultaSaldoExit();
    EXPECT_EQ(m("CAMPO_LIVRE").asString(), QStringLiteral("C"));
    linhas().cancel();
}

// Sicoob's review keeps one value edit for the current field: leaving it
// writes that field back into the row.
TEST_F(BancosEditorTest, SicoobsReviewValueEditWritesTheCurrentField) {
    // Type 9811 has a layout of one field, so the review grid has exactly one record, and that
    // record is the current one.
    admin(
        "insert into talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
        "codigo_barra_padrao) values (9811, 1, 'BB SICOOB', 0) on conflict do nothing");
    admin(
        "insert into talda_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, "
        "codigo_banco, tipo, ordem, nome_campo, descricao, posicao, tamanho) values "
        "(98111, 9811, 1, 0, 1, 'CAMPO_LIVRE', 'Campo livre', 20, 25) on conflict do nothing");
    nova(756, "30");
    m("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
    m("ID_TIPO_CODBAR").setAsInteger(9811);
    // The grid is built from the row's supplier bank and type, so both must be set before this
    // call.
    editor().MontaGridCamposBoleto();
    plat::MemTable& g = editor().Q_Grid;
    ASSERT_EQ(g.recordCount(), 1);
    // The grid record is deliberately left in edit state: the exit has to take the value from the
    // current record without a post by the test.
    g.edit();
    g.fieldByName(QStringLiteral("VALOR_CAMPO")).setAsString(QStringLiteral("REVISTO"));
    editor().DBEdit184->runExit();
    EXPECT_EQ(m("CAMPO_LIVRE").asString(), QStringLiteral("REVISTO"));
    linhas().cancel();
}

TEST_F(BancosEditorTest, CitibankBranchName) {
    nova(745, "073");
    for (const auto& [codigo, nome] :
         {std::pair{"010", "CURITUBA"}, std::pair{"999", ""}, std::pair{"", ""}}) {
        SCOPED_TRACE(codigo);
        // The label starts with another text, so an empty result shows that an unknown or empty
        // code clears it and does not leave the previous branch's name.
        editor().lblFilialCitiBank->setText(QStringLiteral("antes"));
        if (*codigo)
            m("CODIGO_FILIAL").setAsString(QString::fromLatin1(codigo));
        else
            m("CODIGO_FILIAL").clear();
        editor().dbeFilialCitiBankExit();
        EXPECT_EQ(editor().lblFilialCitiBank->text(), QString::fromLatin1(nome));
    }
    linhas().cancel();
}

TEST_F(BancosEditorTest, FavouredDefaultsAndRegistryButtons) {
    nova(399, "01");
    m("RAZAO_SOCIAL_FAVORECIDO").setAsString(QStringLiteral("FULANO"));
    // Starts as J so that the F can only come from the exit.
    m("TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("J"));
    editor().SaidaFavorecido();
    EXPECT_EQ(m("TIPO_PESSOA_FAVORECIDO").asString(), QStringLiteral("F"));
    // Emptied so that the 20 below is what the exit proposes for a row without a purpose.
    m("FINALIDADE_DOC").clear();
    editor().SaidaFinalidadeHSBC();
    EXPECT_EQ(m("FINALIDADE_DOC").asString(), QStringLiteral("20"));
    linhas().cancel();
    for (const char* nome :
         {"SpeedButton5", "SpeedButton11", "cadBanco", "SpeedButton25", "SpeedButton31",
          "SpeedButton35", "SpeedButton36", "btnCadastraBancoSafra"}) {
        SCOPED_TRACE(nome);
        // A new driver and flag for each button, so that a form opened by one button cannot count
        // for the next.
        ScriptedModalDriver driver;
        bool mostrado = false;
        driver.on(QStringLiteral("F_Banco"), [&](plat::Form& f) {
            mostrado = dynamic_cast<boleto::TF_Banco*>(&f) != nullptr;
        });
        auto* b = dynamic_cast<plat::SpeedButton*>(
            editor().findChild<QWidget*>(QString::fromLatin1(nome)));
        ASSERT_NE(b, nullptr);
        b->onClick(*b);
        EXPECT_TRUE(mostrado);
    }
}

}  // namespace

namespace {

// What the Bradesco PAGFOR and HSBC items do to their tabs' controls, on a
// pick and when the editor is shown on a row that holds the code.
class ControlesEditorTest : public BancosEditorTest {
  protected:
    // Returns a reference to the editor's own record of the tab's controls, so a test can also
    // change their state through it.
    payment::AbaBanco& aba(plat::TabSheet* t) { return editor().abas[t]; }
    template <class T = QWidget>
    T* controle(const char* nome) {
        // Gives null when there is no child of that name and type. The plain QWidget default is
        // enough for asking whether a control is hidden or enabled.
        return editor().findChild<T*>(QString::fromLatin1(nome));
    }
    // A locked edit is also painted with this background; comparing it with isReadOnly() checks
    // that lock and colour change together.
    static bool cinza(QLineEdit* e) {
        return e->palette().color(QPalette::Base) == QColor(240, 240, 240);
    }
};

// The order of the picks matters, because each one starts from what the last one left. Item 3
// locks the agency, 0 frees it, 4 locks agency and account, 5 keeps both locked and shows the
// extra edit, and 2 has to undo all of that.
TEST_F(ControlesEditorTest, HsbcItemsLockAgencyAccountAndShowTheInssCode) {
    nova(399, "");
    editor().MostraTabBanco();
    payment::AbaBanco& a = aba(editor().TabHSBC);
    struct Caso {
        int item;
        bool agencia, conta, inss;
    };
    // Savings: agency read-only, account editable; the next item restores.
    for (const Caso c :
         {Caso{3, false, true, false}, Caso{0, true, true, false}, Caso{4, false, false, false},
          Caso{5, false, false, true}, Caso{2, true, true, false}}) {
        SCOPED_TRACE(c.item);
        editor().EscolheModalidade(editor().DBComboBox2, c.item);
        EXPECT_EQ(!a.agencia->isReadOnly(), c.agencia);
        EXPECT_EQ(!a.digitoAgencia->isReadOnly(), c.agencia);
        EXPECT_EQ(cinza(a.agencia), !c.agencia);
        EXPECT_EQ(!a.conta->isReadOnly(), c.conta);
        EXPECT_EQ(!controle("DBEdit11")->isHidden(), c.inss);
        // Item 5 is the only pick in this list that disables the purpose group, and item 2 after
        // it must enable the group again.
        EXPECT_EQ(controle("rgFinalidadeHSBC")->isEnabled(), c.item != 5);
    }
    linhas().cancel();
}

TEST_F(ControlesEditorTest, PagForItemsSetValueHourAndDocumentType) {
    nova(237, "");
    // Set by hand because the paying bank's exit, which would read it from the bank's row, is not
    // run here.
    editor().leiaute_pagfor = QStringLiteral("PAGFOR");
    editor().MostraTabBanco();
    struct Caso {
        int item;
        bool valor, tipoDocumento, hora;
    };
    // Cheque OP: value read-only; picking the current account again restores.
    for (const Caso c :
         {Caso{1, false, true, true}, Caso{0, true, true, false}, Caso{3, true, false, true},
          Caso{6, false, false, true}, Caso{0, true, true, false}}) {
        SCOPED_TRACE(c.item);
        // Item 3 directly after 0 shows that value and hour are switched separately: the value
        // stays editable while the hour panel appears. The closing 0 must free the value, show the
        // document type and hide the hour again after item 6.
        editor().EscolheModalidade(editor().DBComboBox1, c.item);
        EXPECT_EQ(!editor().DBEdit1->isReadOnly(), c.valor);
        EXPECT_EQ(cinza(editor().DBEdit1), !c.valor);
        EXPECT_EQ(!controle("rgTipoDocumentoBradesco")->isHidden(), c.tipoDocumento);
        EXPECT_EQ(!controle("pnlHoraConsultaSaldoCC")->isHidden(), c.hora);
    }
    // Disabled beforehand, so that finding it enabled proves that item 4 switched it on.
    editor().rgTipoDocTed->setEnabled(false);
    editor().EscolheModalidade(editor().DBComboBox1, 4);  // TED CIP
    EXPECT_TRUE(editor().rgTipoDocTed->isEnabled());
    EXPECT_TRUE(editor().DBEdit1->isReadOnly());
    linhas().cancel();
}

TEST_F(ControlesEditorTest, ShowingAStoredRowRestoresItsControlsWritingNothing) {
    struct Caso {
        int banco;
        const char* codigo;
        const char* descricao;  // what the row holds, not the item's text
    };
    for (const Caso c : {Caso{399, "05", "x"}, Caso{237, "02", "y"}}) {
        SCOPED_TRACE(c.banco);
        nova(c.banco, c.codigo);
        m("DESCRICAO_MODALIDADE").setAsString(QString::fromLatin1(c.descricao));
        m("CODIGO_BANCO_FORNECEDOR").setAsInteger(341);
        m("TIPO_CONTA").setAsString(QStringLiteral("1"));
        editor().leiaute_pagfor = QStringLiteral("PAGFOR");
        // These start opposite to what is expected, agency and account for HSBC and value for
        // Bradesco, so the test fails if the handler below never runs.
        bool agencia = true, conta = false, valor = true;
        ScriptedModalDriver driver;
        // The state is read while the editor is on screen and compared after showModal() has
        // returned.
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](plat::Form&) {
            payment::AbaBanco& a = aba(c.banco == 399 ? editor().TabHSBC : editor().TabBradesco);
            agencia = !a.agencia->isReadOnly();
            conta = !a.conta->isReadOnly();
            valor = !a.valor->isReadOnly();
        });
        editor().showModal();
        if (c.banco == 399) {
            EXPECT_FALSE(agencia);
            EXPECT_TRUE(conta);
            EXPECT_TRUE(valor);
            EXPECT_EQ(m("TIPO_CONTA").asString(), QStringLiteral("1"));  // a pick writes "2"
        } else {
            EXPECT_FALSE(valor);
            // The credit page's supplier-bank edit names the stored bank.
            EXPECT_EQ(m("BANCO_CREDITO").asString(), QStringLiteral("ITAU"));
        }
        // Showing the editor selects the item that fits the stored code, and the code itself must
        // come through unchanged.
        EXPECT_EQ(m("MODALIDADE_PAGAMENTO").asString(), QString::fromLatin1(c.codigo));
        linhas().cancel();
    }
}

TEST_F(ControlesEditorTest, AFavouredPartyKeepsHsbcAgencyLocked) {
    // The title takes a new field value only while it is being edited, so edit mode is entered
    // first; the cancel at the end discards the change.
    if (!titulo().editing())
        titulo().edit();
    titulo().fieldByName(QStringLiteral("CODIGO_FAVORECIDO")).setAsInteger(9901);
    nova(399, "");
    editor().MostraTabBanco();
    payment::AbaBanco& a = aba(editor().TabHSBC);
    // Item 0 frees the agency in the HSBC test above. With a favoured party on the title it has to
    // leave this lock alone, while the value edit remains open.
    a.agencia->setReadOnly(true);
    editor().EscolheModalidade(editor().DBComboBox2, 0);
    EXPECT_TRUE(a.agencia->isReadOnly());
    EXPECT_FALSE(a.valor->isReadOnly());
    linhas().cancel();
    titulo().cancel();
}

// Banrisul's service type lists the bank's rows of the view and writes the
// chosen code into the row's purpose.
TEST_F(ControlesEditorTest, BanrisulServiceTypeLooksUpTheBanksPurposes) {
    nova(41, "01");
    // Set before the tab is shown, so that the combo has a stored code to display: 98 appears as
    // its description.
    m("FINALIDADE_DOC").setAsString(QStringLiteral("98"));
    editor().MostraTabBanco();
    plat::DBLookupCombo* c = editor().ckb_Banrisul_tipo_do_pagamento;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count(), 7);
    EXPECT_EQ(c->currentText(), QStringLiteral("Pagamentos Diversos"));
    // The item is found by its text, so the test does not depend on the order of the list;
    // findText() gives -1 when the text is missing.
    const int fornecedor = c->findText(QStringLiteral("Pagamento Fornecedor"));
    ASSERT_GE(fornecedor, 0);
    // Qt sends activated only when a user picks an item, not when code changes the index, so the
    // test emits it to play the clerk's choice.
    emit c->activated(fornecedor);
    EXPECT_EQ(m("FINALIDADE_DOC").asString(), QStringLiteral("20"));
    linhas().cancel();
}

}  // namespace
