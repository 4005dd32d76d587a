// The "Modalidade Pagamento" tab of a payable title and its modality editor,
// both driven in process over the payables demo.
#include <gtest/gtest.h>

#include "boleto/U_Banco.h"
#include "core/Error.h"
#include "db/Database.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

constexpr long long kTitulo = 820001;  // 1.250,00, open, supplier 9902

class EditorTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        // Switches off the check of company and personal tax numbers before the forms are built.
        admin("update talda.config_talda set validar_cnpj_cpf = 0");
        // Banks that already exist keep their row. The new ones get no layout.
        admin(
            "insert into talda_fin.banco (codigo_banco, nome) values (41, 'BANRISUL'), (237, "
            "'BRADESCO'), "
            "(341, 'ITAU'), (745, 'CITIBANK') on conflict do nothing");
        cria();
        abre();
    }
    // Loads the title and its rows again; tests call it after changing the title in the database,
    // since the open list does not follow such changes. When a test calls it, a failed ASSERT
    // leaves this method and the test body runs on, while a failure during SetUp keeps the body
    // from running.
    void abre() {
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTitulo)}));
        detalhe()->AbreModalidades();
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    plat::Field& t(const char* nome) { return titulo().fieldByName(QString::fromLatin1(nome)); }
    // Reads the title's stored value through the admin connection, which sees what is committed
    // and not what the form still holds. The expression goes into the SQL as it is, and the key
    // written there must stay equal to kTitulo.
    std::string valorBanco(const std::string& expr) {
        return admin("select " + expr +
                     " from talda_fin.titulo_pagar where sequencial_titulo_pagar = 820001");
    }
    // Counts committed rows: one that is merely posted, or written in an open transaction, does
    // not show here.
    int quantasLinhas() {
        return std::stoi(
            admin("select count(*) from talda_fin.titulo_pagar_modalidade where "
                  "sequencial_titulo_pagar = 820001"));
    }
    // Writes a row straight into the table, past the editor's defaults and checks. Both arguments
    // are SQL text. An open query does not see the row until AbreModalidades() runs again.
    void linhaGravada(const char* valor, const char* banco = "341") {
        admin(
            "insert into talda_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, "
            "sequencial_titulo_pagar, valor, modalidade_pagamento, codigo_banco_modalidade) values "
            "(nextval('talda_fin.sq_titulo_pagar_modalidade'), 820001, " +
            std::string(valor) + ", '01', " + banco + ")");
    }
    // Names of the bank tabs that can be seen, in page order. An empty list joins to an empty
    // text, which is how a bank without a tab is expected.
    QStringList abasVisiveis() {
        QStringList out;
        for (plat::TabSheet* a : editor().PageControl1->pages())
            if (a->tabVisible())
                out << a->objectName();
        return out;
    }
};

// Bank 237 has two tabs, and the layout is compared with its capitals: "CNAB 240" shows
// TabBradescoCNAB240, while "cnab 240" falls back to TabBradesco as an empty layout does.
TEST_F(EditorTest, EachPayingBankShowsExactlyItsTab) {
    struct Caso {
        const char* banco;
        const char* leiaute;
        const char* aba;
    };
    const Caso casos[] = {
        {"1", "", "TabBrasil"},
        {"33", "", "TabSantander"},
        {"41", "", "tabBanrisul"},
        {"237", "CNAB 240", "TabBradescoCNAB240"},
        {"237", "cnab 240", "TabBradesco"},
        {"237", "", "TabBradesco"},
        {"341", "", "TabItau"},
        {"356", "", "TabReal"},
        {"399", "", "TabHSBC"},
        {"409", "", "TabUnibanco"},
        {"422", "", "tabSafra"},
        {"637", "", "tabSofisa"},
        {"745", "", "TabCitibank"},
        {"756", "", "TbSSicoob"},
        {"104", "", ""},
    };
    // One unposted row serves all the cases; its bank is overwritten each time, so a tab left
    // visible by the previous bank would show up as an extra name.
    linhas().insert();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.banco) + " " + c.leiaute);
        m("CODIGO_BANCO_MODALIDADE").setAsString(QString::fromLatin1(c.banco));
        editor().leiaute_pagfor = QString::fromLatin1(c.leiaute);
        editor().MostraTabBanco();
        EXPECT_EQ(abasVisiveis().join(QLatin1Char(',')), QString::fromLatin1(c.aba));
    }
    linhas().cancel();
}

// The value offered is what the stored rows leave of the title's updated value: with an updated
// value of 1250.00 and a stored row of 200, it would be 1050.00.
TEST_F(EditorTest, ANewRowTakesItsDefaults) {
    admin("update talda_mat.fornecedor set tipo_conta = 2 where codigo_fornecedor = 9902");
    linhaGravada("200");
    // Opens the rows again so that the 200 just stored is among those subtracted.
    detalhe()->AbreModalidades();
    linhas().insert();
    EXPECT_EQ(m("MODALIDADE_PAGAMENTO").asString(), "01");
    EXPECT_EQ(m("DESCRICAO_MODALIDADE").asString(), QStringLiteral("Crédito Conta Corrente"));
    EXPECT_EQ(m("CODIGO_INDICE").asInteger(), 1);
    EXPECT_EQ(m("VALOR").asCurrency(),
              t("VALOR_ATUALIZADO").asCurrency() - plat::Currency::fromInt(200));
    EXPECT_EQ(m("TIPO_CONTA").asString(), "2");
    // The key is there as soon as the row is inserted, before any post.
    EXPECT_GT(m("ID_TITULO_PAGAR_MODALIDADE").asInteger(), 0);
    linhas().cancel();
    // Nothing is opened again after this change, so the second insert shows that the account type
    // is read from the supplier for each new row.
    admin("update talda_mat.fornecedor set tipo_conta = 1 where codigo_fornecedor = 9902");
    linhas().insert();
    EXPECT_EQ(m("TIPO_CONTA").asString(), "1");
    linhas().cancel();
}

TEST_F(EditorTest, TheRowsMayNotPayMoreThanTheTitle) {
    admin("update talda_fin.titulo_pagar set valor = 120 where sequencial_titulo_pagar = 820001");
    linhaGravada("100");
    abre();
    ASSERT_EQ(t("VALOR_LIQUIDO").asCurrency(), plat::Currency::fromInt(120));
    // Raising the one row from 100 to 120 must pass. The check has to leave out the row's own old
    // value, for 100 + 120 would exceed the title's 120.
    linhas().edit();
    m("VALOR").setAsCurrency(plat::Currency::fromInt(120));
    linhas().post();
    // Posting keeps the change in the query's cache; applyUpdates() writes it to the database and
    // commitUpdates() then clears the cache.
    linhas().applyUpdates();
    linhas().commitUpdates();
    EXPECT_EQ(admin("select valor from talda_fin.titulo_pagar_modalidade where "
                    "sequencial_titulo_pagar = 820001"),
              "120.00");
    linhas().insert();
    // One cent is enough: 120.00 + 0.01 is more than the title's 120.00.
    m("VALOR").setAsCurrency(*plat::Currency::parse("0.01"));
    m("CODIGO_BANCO_MODALIDADE").setAsInteger(341);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"));
        EXPECT_THROW(linhas().post(), plat::SilentAbort);
    }
    // The refusal stops the post and leaves the row open, so the clerk can correct it.
    EXPECT_EQ(linhas().state(), plat::DataSet::State::Insert);
    linhas().cancel();
    EXPECT_EQ(quantasLinhas(), 1);
}

TEST_F(EditorTest, ThePortfolioValueIsWhatTheRowsLeave) {
    // No rows, no settlement: the whole net value, stored at once.
    EXPECT_EQ(valorBanco("valor_carteira"), "1250.00");
    EXPECT_TRUE(detalhe()->SpeedButton1->isEnabled());
    // A settlement without a row larger than the title leaves nothing.
    admin(
        "insert into talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor) "
        "values "
        "(820001, localtimestamp(0), 1300)");
    // The rows are opened again so that the portfolio value is worked out anew. Here 1250 - 1300
    // would give -50, and 0.00 is stored in its place.
    titulo().cancel();
    detalhe()->AbreModalidades();
    EXPECT_EQ(valorBanco("valor_carteira"), "0.00");
    admin("delete from talda_fin.pagamento_titulo where sequencial_titulo_pagar = 820001");
    // Rows covering the net value leave no room for another.
    linhaGravada("1250");
    // With a row of 1250 against a net value of 1250 nothing is left over, and the button is
    // disabled.
    titulo().cancel();
    detalhe()->AbreModalidades();
    EXPECT_FALSE(detalhe()->SpeedButton1->isEnabled());
}

TEST_F(EditorTest, CadastrarBancosOpensTheRegistryAndItsBanksAreFoundAtOnce) {
    ScriptedModalDriver driver;
    bool mostrado = false;
    // The bank is inserted while the registry window is open, as a clerk would do, so the editor
    // was built before bank 998 existed.
    driver.on(QStringLiteral("F_Banco"), [&](plat::Form& f) {
        mostrado = dynamic_cast<boleto::TF_Banco*>(&f) != nullptr;
        admin(
            "insert into talda_fin.banco (codigo_banco, nome, leiaute_pagfor, "
            "remessa_pagamento_eletronico) values (998, 'BANCO NOVO', 'CNAB 240', 'r')");
    });
    editor().SpeedButton7Click();
    EXPECT_TRUE(mostrado);
    linhas().insert();
    m("CODIGO_BANCO_MODALIDADE").setAsInteger(998);
    // Leaving the bank's edit looks up its name. Finding "BANCO NOVO" shows that the editor's
    // banks were read again once the registry closed.
    editor().DBEdit2Exit();
    EXPECT_EQ(m("BANCO_MODALIDADE").asString(), "BANCO NOVO");
    linhas().cancel();
}

TEST_F(EditorTest, BanrisulPixRules) {
    struct Caso {
        const char* compensacao;
        const char* codigo;
        const char* tipo;
        const char* chave;
        const char* recusa;  // nullptr: saved
    };
    // Codes 41 and 4 are refused because they are not PIX. Code 45 then needs a key type, and type
    // "02" needs a key, where three blanks count as none. Type "05" is saved without one.
    const Caso casos[] = {
        {"009", "41", "", "", "Somente é permitido PIX"},
        {"009", "4", "", "", "Somente é permitido PIX"},
        {"018", "45", "", "", "obrigatório o campo \"Tipo PIX\""},
        {"009", "45", "02", "   ", "obrigatório o campo \"CHAVE PIX\""},
        {"009", "45", "05", "", nullptr},
    };
    editor().MainTable = &linhas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + "/" + c.tipo);
        linhas().insert();
        m("VALOR").setAsCurrency(plat::Currency::fromInt(10));
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(41);
        m("CODIGO_COMPENSACAO").setAsString(QString::fromLatin1(c.compensacao));
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(c.codigo));
        m("TIPO_CHAVE").setAsString(QString::fromLatin1(c.tipo));
        m("CHAVE_PIX").setAsString(QString::fromLatin1(c.chave));
        // Rows are compared with the count before each case, not with a fixed number, so a row
        // saved by one case does not disturb the next.
        const int antes = quantasLinhas();
        ScriptedDialogs dialogs;
        if (c.recusa) {
            dialogs.expect(QString::fromUtf8(c.recusa), plat::mrOk,
                           QStringLiteral(".:: Opção Não Disponível ::."));
            EXPECT_THROW(editor().Grava(), plat::SilentAbort);
            // A refused save keeps the row in edit and writes nothing; the test then cancels it
            // itself.
            EXPECT_TRUE(linhas().editing());
            EXPECT_EQ(quantasLinhas(), antes);
            linhas().cancel();
        } else {
            editor().Grava();
            EXPECT_EQ(quantasLinhas(), antes + 1);
        }
    }
}

// With utiliza_devolucao set, the transaction belongs to the caller: the save must write the row
// but neither commit nor roll back. The test plays the caller's part by opening the transaction
// first and undoing it at the end.
TEST_F(EditorTest, AGoodsReturnSaveStaysInsideTheReturnsTransaction) {
    l->utiliza_devolucao = 1;
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    db.startTransaction();
    linhas().insert();
    m("VALOR").setAsCurrency(plat::Currency::fromInt(10));
    m("CODIGO_BANCO_MODALIDADE").setAsInteger(341);
    m("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("01"));
    editor().B_GravaClick();
    EXPECT_TRUE(db.inTransaction());
    // Browse state shows that the row was really posted, so the count of 0 below means "not
    // committed" and not "not saved".
    EXPECT_EQ(linhas().state(), plat::DataSet::State::Browse);
    EXPECT_EQ(quantasLinhas(), 0);  // another connection sees nothing yet
    db.rollback();
    EXPECT_EQ(quantasLinhas(), 0);
    // Puts the flag back, so that saves made through this list afterwards handle their own
    // transaction again.
    l->utiliza_devolucao = 0;
}

TEST_F(EditorTest, ShowingARowPreparesItsSupplierAndPixData) {
    admin(
        "update talda_mat.fornecedor set codigo_banco = 237, codigo_agencia = '1234' where "
        "codigo_fornecedor = "
        "9902");
    struct Caso {
        bool inserindo;
        const char* banco;  // supplier bank seen inside the window
    };
    // A new row is given the supplier's bank and keeps its key type. An edited row gets no
    // supplier bank, and its key type "01" is cleared when the window shows.
    for (const Caso c : {Caso{true, "237"}, Caso{false, ""}}) {
        SCOPED_TRACE(c.inserindo);
        if (c.inserindo) {
            linhas().insert();
        } else {
            linhaGravada("10");
            // The stored row has to be loaded before edit() can work on it; otherwise there would
            // be no row to change.
            detalhe()->AbreModalidades();
            linhas().edit();
        }
        m("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("47"));
        m("TIPO_CHAVE").setAsString(QStringLiteral("01"));
        QString banco, chave;
        ScriptedModalDriver driver;
        // The fields are read while the window is open, because they show what the editor prepared
        // on being shown, and the row is cancelled afterwards.
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](plat::Form&) {
            banco = m("CODIGO_BANCO_FORNECEDOR").asString();
            chave = m("TIPO_CHAVE").asString();
        });
        editor().showModal();
        EXPECT_EQ(banco, QString::fromLatin1(c.banco));
        EXPECT_EQ(chave, c.inserindo ? QStringLiteral("01") : QString());
        linhas().cancel();
    }
}

TEST_F(EditorTest, AFavouredPartyLocksTheSupplierBankData) {
    ScriptedModalDriver driver;
    // Each flag starts as the opposite of what is expected, so the test also fails if the window
    // never shows.
    bool atualiza = true, travado = false, pesquisa = true;
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f);
        atualiza = e.B_AtualizaCadForn->isEnabled();
        travado = e.dbeCodBancoForn->isReadOnly();
        pesquisa = e.psqBancoBB1->isEnabled();
    });
    // The favoured party is a field of the title, not of the row, so the title has to be in edit
    // before it can be set.
    if (!titulo().editing())
        titulo().edit();
    t("CODIGO_FAVORECIDO").setAsInteger(9901);
    linhas().insert();
    editor().showModal();
    linhas().cancel();
    EXPECT_FALSE(atualiza);
    EXPECT_TRUE(travado);
    EXPECT_FALSE(pesquisa);
    // Drops the favoured party set on the title, which was never posted.
    titulo().cancel();
}

}  // namespace

namespace {

TEST_F(EditorTest, PickingAnItemStoresItsTextAndCode) {
    struct Caso {
        const char* banco;
        // A pointer to a member, so the table can name a list of the editor without holding the
        // editor itself.
        plat::DBComboBox* TF_Titulo_Pagar_Detalhe_Modalidade::*lista;
        int item;
        const char* codigo;
        QString descricao;
    };
    // The item is a position counted from 0 and the code does not follow from it: item 1 gives
    // "04" and item 31 gives "25". The tab at the end of the Bradesco texts is part of the item
    // and is expected in the database as well.
    const Caso casos[] = {
        {"237", &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradesco, 1, "04",
         QStringLiteral("Cartão Salário\t")},
        {"237", &TF_Titulo_Pagar_Detalhe_Modalidade::DBCBFormaLancamentoBradesco, 31, "25",
         QStringLiteral("Tributo - IPVA\t")},
        {"745", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoCtb, 4, "083",
         QStringLiteral("TED (novo)")},
        {"341", &TF_Titulo_Pagar_Detalhe_Modalidade::dbFormaLancamentoItau, 2, "03",
         QStringLiteral("DOC \"C\"")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        linhas().insert();
        m("CODIGO_BANCO_MODALIDADE").setAsString(QString::fromLatin1(c.banco));
        m("VALOR").setAsCurrency(plat::Currency::fromInt(1));
        // Picks the item as a clerk would, which sets both the code and its description on the
        // row.
        editor().EscolheModalidade(editor().*c.lista, c.item);
        EXPECT_EQ(m("MODALIDADE_PAGAMENTO").asString(), c.codigo);
        linhas().post();
        linhas().applyUpdates();
        linhas().commitUpdates();
        // The rows of earlier cases stay in the table, and the description is found by its code,
        // so no two cases may share a code.
        EXPECT_EQ(QString::fromStdString(
                      admin("select descricao_modalidade from talda_fin.titulo_pagar_modalidade "
                            "where modalidade_pagamento = '" +
                            std::string(c.codigo) + "'")),
                  c.descricao);
    }
}

// The row is stored for bank 237 with modality '01' by the helper and then changed to '03', the
// code whose page is expected. The pages checked are those inside the Bradesco tab, not the tabs
// of the banks.
TEST_F(EditorTest, AStoredPagForCodeShowsItsPageAlone) {
    linhaGravada("10", "237");
    // Has no condition, so it changes every row in the table; here that is meant for the one just
    // stored.
    admin("update talda_fin.titulo_pagar_modalidade set modalidade_pagamento = '03'");
    detalhe()->AbreModalidades();
    linhas().edit();
    QStringList paginas;
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [&](plat::Form&) {
        for (plat::TabSheet* p : editor().abas[editor().TabBradesco].paginas->pages())
            if (p->tabVisible())
                paginas << p->objectName();
    });
    editor().showModal();
    linhas().cancel();
    EXPECT_EQ(paginas.join(QLatin1Char(',')), QStringLiteral("TabSheet_doc"));
}

// Itaú's slip names the paying company as payer and the favoured party as
// drawer, on an edited row too, and keeps what the row already names.
TEST_F(EditorTest, ItauPayerIsTheCompanyAndTheDrawerTheFavoured) {
    // Ties the title to the company with the lowest code, the same one whose name is read below as
    // the expected payer.
    admin(
        "update talda_fin.titulo_pagar set codigo_empresa_local = (select min(codigo_empresa) "
        "from talda_fis.empresa) where sequencial_titulo_pagar = 820001");
    // The list still holds the title as it was before the update, so it is searched again.
    abre();
    const QString empresa = QString::fromStdString(
        admin("select razao_social from talda_fis.empresa order by codigo_empresa limit 1"));
    ASSERT_FALSE(empresa.isEmpty());
    linhaGravada("10");
    // An empty payer must be filled with the company's name, while "JA PAGA" must stay as it is.
    for (const char* pagador : {"", "JA PAGA"}) {
        SCOPED_TRACE(pagador);
        detalhe()->AbreModalidades();
        linhas().edit();
        m("RAZAO_SOCIAL_FAVORECIDO").setAsString(QStringLiteral("FAVORECIDO DO TESTE"));
        m("TIPO_PESSOA_FAVORECIDO").setAsString(QStringLiteral("F"));
        m("CNPJ_CPF_FAVORECIDO").setAsString(QStringLiteral("52998224725"));
        m("RAZAO_SOCIAL_PAGADOR").setAsString(QString::fromLatin1(pagador));
        ScriptedModalDriver driver;
        // Does nothing inside the window: the fields under test are filled by the editor being
        // shown.
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"), [](plat::Form&) {});
        editor().showModal();
        EXPECT_EQ(m("RAZAO_SOCIAL_SACADOR").asString(), QStringLiteral("FAVORECIDO DO TESTE"));
        EXPECT_EQ(m("TIPO_PESSOA_SACADOR").asString(), QStringLiteral("F"));
        EXPECT_EQ(m("CNPJ_CPF_SACADOR").asString(), QStringLiteral("52998224725"));
        EXPECT_EQ(m("RAZAO_SOCIAL_PAGADOR").asString(),
                  *pagador ? QString::fromLatin1(pagador) : empresa);
        linhas().cancel();
    }
}

// A new Banrisul PIX row drops a key that is not bank data, and the favoured
// account with it, and takes the supplier's key in its place.
TEST_F(EditorTest, ANewBanrisulPixRowTakesTheSuppliersKey) {
    admin(
        "update talda_mat.fornecedor set tipo_chave = '01', chave_pix = 'pix@fornecedor' "
        "where codigo_fornecedor = 9902");
    editor().MainTable = &linhas();
    // The row's own key makes no difference: empty or "minha@chave", it ends up as the supplier's
    // key, and type "02" becomes the supplier's "01".
    for (const char* propria : {"", "minha@chave"}) {
        SCOPED_TRACE(propria);
        linhas().insert();
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(41);
        m("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("45"));
        m("TIPO_CHAVE").setAsString(QStringLiteral("02"));
        m("CHAVE_PIX").setAsString(QString::fromLatin1(propria));
        // Filled so that the check below can tell an account that was cleared from one that was
        // never there.
        m("CODIGO_AGENCIA_FORNECEDOR").setAsString(QStringLiteral("1234"));
        // Called directly, without showing the window. It also sets the clearing code to "009",
        // which the test leaves empty beforehand.
        editor().MostraPaineisModalidade();
        EXPECT_EQ(m("CODIGO_COMPENSACAO").asString(), QStringLiteral("009"));
        EXPECT_EQ(m("TIPO_CHAVE").asString(), QStringLiteral("01"));
        EXPECT_EQ(m("CHAVE_PIX").asString(), QStringLiteral("pix@fornecedor"));
        EXPECT_TRUE(m("CODIGO_AGENCIA_FORNECEDOR").isNull());
        linhas().cancel();
    }
}

}  // namespace
