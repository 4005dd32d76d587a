// The entity list: its role and active filters, the search with a bound
// value, sorting, rights, delete, the detail it opens, the credit console's
// unshown road, the role filter dialog and the vehicle screen's driver.
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/MemTable.h"
#include "module/Library.h"
#include "registry/U_ConsultaPreCadastroEntidade.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Pesquisa_Entidade2.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_Entidade2;
using registry::TF_Entidade2_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// The file's own names, apart from those of the units compiled in its batch.
namespace entidade2test {

namespace {

// The tests ask this named database whether a transaction is open. Opening the detail can leave
// one behind, and it has to be rolled back before the next step or test.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Two connections take part. The clerk's session, conn, is the one the screens work on, while
// admin_ prepares rows and rights and checks what reached the tables. A test sets up through
// admin() first, then opens the list with abre() and reads it with ids(). Those helpers all work
// on form, so only one list can be open at a time.
class Entidade2Test : public testsupport::FrameTest {
  protected:
    bool withDemo() const override { return true; }
    void SetUp() override {
        // The base has to run first: testDb and conn, used below, belong to it.
        FrameTest::SetUp();
        admin_ = testDb->connect();
        admin(testsupport::sourceFile("db/demo/330_demo_entidade_lista.sql"));
        admin("insert into talda_ven.setup_entidade values (1, 'demo')");
        // Gives setup 1, inserted just before, one permitted item for each entity type. The type's
        // id doubles as the item's own key, so the keys are as distinct as the types.
        admin(
            "insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        // entraComo() enters with sync switched off, so the call to DBSync is made here, once,
        // after the clerk is in. A test that changes user half way does not repeat it.
        entraComo("demo");
        DBSync(nullptr, conn.get(), nullptr);
    }
    void TearDown() override {
        // A test that ends with fecha() has left form null, so the form is not released twice. The
        // list goes before the rollback, and the second connection is closed before the base tears
        // down.
        if (form)
            form->release();
        if (modulo().inTransaction())
            modulo().rollback();
        admin_.reset();
        FrameTest::TearDown();
    }
    void entraComo(const std::string& usuario) {
        // Drops the role of the clerk who was in before, so that a test can change users on the
        // same connection, as from demo to demo_equipe.
        sql("reset role");
        testsupport::enterAsClerk(conn.get(), {.user = usuario, .nls = false, .sync = false});
    }
    std::string admin(const std::string& text) { return testsupport::exec(admin_.get(), text); }
    // Keeps the new list in form, where the other helpers and TearDown() find it. Opening a second
    // one without fecha() in between would lose the first, and nobody would release it.
    TF_Entidade2* abre() {
        form = plat::Form::create<TF_Entidade2>();
        form->showForm();
        return form;
    }
    void fecha() {
        form->release();
        form = nullptr;
    }
    // The fixture's parties the list shows, in its order.
    QStringList ids() {
        QStringList out;
        plat::Query& q = form->qryEntidades;
        // The walk moves the list's own cursor and leaves it at the end, so a test that needs a
        // current row calls locate() afterwards. An empty list gives an empty result.
        for (q.first(); !q.eof(); q.next()) {
            const qint64 id = q.fieldByName("ID_ENTIDADE").asInteger();
            // Only ids 19901 to 19999 count, so other parties in the database cannot upset the
            // expected lists.
            if (id >= 19901 && id <= 19999)
                out << QString::number(id);
        }
        return out;
    }
    // Searches the way a user does, through the two combos, the text and the button. The case
    // radios and the role filters stay as the test left them.
    void pesquisa(const char* campo, const char* operador, const QString& valor) {
        form->ComboBox1->setText(QString::fromLatin1(campo));
        form->ComboBox2->setText(QString::fromUtf8(operador));
        form->Word_Search->setText(valor);
        form->B_Pesquisa->click();
    }
    plat::CheckBox* caixa(registry::TTipoEntidade t) { return form->cbTipos[size_t(t)]; }

    // A session of its own, so its statements do not run under the clerk's role and its counts
    // show only what the clerk's session has committed.
    testsupport::Conn admin_;
    TF_Entidade2* form = nullptr;
};

}  // namespace

TEST_F(Entidade2Test, RoleAndActiveFiltersListTheRightParties) {
    abre();
    EXPECT_TRUE(form->cbTodas->checked());
    // 19904 is missing because it is inactive; it turns up only in the cases below that switch to
    // the inactive parties.
    EXPECT_EQ(ids(), (QStringList{"19901", "19902", "19903", "19905"}));

    // Ticked roles add up: client alone gives 19901 and 19903, and third party adds 19905. 19903
    // is expected under client and under supplier alike, and once only. The role and the active
    // filter apply together, so inactive suppliers give an empty list.
    const struct {
        const char* caso;
        std::vector<registry::TTipoEntidade> marcados;
        bool inativas;
        QStringList esperado;
    } casos[] = {
        {"cliente", {registry::teCliente}, false, {"19901", "19903"}},
        {"fornecedor", {registry::teFornecedor}, false, {"19902", "19903"}},
        {"cliente e terceiro",
         {registry::teCliente, registry::teTerceiro},
         false,
         {"19901", "19903", "19905"}},
        {"nenhum", {}, false, {"19901", "19902", "19903", "19905"}},
        {"inativas", {}, true, {"19904"}},
        {"inativas fornecedor", {registry::teFornecedor}, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        form->cbTodas->setChecked(true);  // unticks every role box
        for (registry::TTipoEntidade t : c.marcados)
            caixa(t)->setChecked(true);
        form->cxRGAtivas->setItemIndex(c.inativas ? 1 : 0);
        // The refresh is called outright, so the case does not rest on whether a box or the radio
        // group refreshes the list by itself.
        form->Atualiza_Grid();
        // Ticking a role box must untick cbTodas by itself; with no role marked it stays as set
        // above.
        EXPECT_EQ(form->cbTodas->checked(), c.marcados.empty());
        EXPECT_EQ(ids(), c.esperado);
        // A search keeps the filters.
        form->Word_Search->clear();
        form->B_Pesquisa->click();
        EXPECT_EQ(ids(), c.esperado);
    }
}

TEST_F(Entidade2Test, ARoleTypeSwitchedOffGetsNoBoxAndTheOthersCloseUp) {
    // The types are switched off before the list opens, since the boxes are laid out for the types
    // found then.
    admin("update talda_ven.tipo_entidade set ativado = 0 where codigo_tipo_entidade in (6, 9)");
    abre();
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false for a
    // box whose window is not shown.
    EXPECT_TRUE(caixa(registry::teAssessorPecuario)->isHidden());
    EXPECT_TRUE(caixa(registry::teCooperado)->isHidden());
    for (auto t : {registry::teCliente, registry::teFornecedor, registry::teTerceiro})
        EXPECT_FALSE(caixa(t)->isHidden());
    // With two boxes gone the rest move up: place 7 is still taken, and 8 and 9 are left over.
    EXPECT_TRUE(form->posicao7);
    EXPECT_FALSE(form->posicao8);
    EXPECT_FALSE(form->posicao9);
}

TEST_F(Entidade2Test, TheBoxesComeBackAtTheNextOpeningForTheSameUserOnly) {
    abre();
    caixa(registry::teCliente)->setChecked(true);
    EXPECT_FALSE(form->cbTodas->checked());
    fecha();

    abre();
    EXPECT_TRUE(caixa(registry::teCliente)->checked());
    EXPECT_FALSE(form->cbTodas->checked());
    // The restored box is already at work in the first listing, with no refresh asked for by the
    // test.
    EXPECT_EQ(ids(), (QStringList{"19901", "19903"}));
    fecha();

    // The change of user happens with no list open, in the same process, so what demo ticked is
    // still remembered and must not reach demo_equipe.
    entraComo("demo_equipe");
    abre();
    EXPECT_FALSE(caixa(registry::teCliente)->checked());
    EXPECT_TRUE(form->cbTodas->checked());
    EXPECT_EQ(ids(), (QStringList{"19901", "19902", "19903", "19905"}));
}

TEST_F(Entidade2Test, TheCreditConsoleFindsOnePartyByIdWithoutShowingTheList) {
    form = plat::Form::create<TF_Entidade2>();
    // Runs the show handler by hand, which readies the combos and the query without putting a
    // window on the screen.
    form->onShow(*form);
    // This road picks the field and the operator by position. The two text checks pin index 19 to
    // id_entidade and index 3 to the equals sign, so adding or reordering combo entries above them
    // breaks it.
    form->ComboBox1->setItemIndex(19);
    form->ComboBox2->setItemIndex(3);
    EXPECT_EQ(form->ComboBox1->text(), "id_entidade");
    EXPECT_EQ(form->ComboBox2->text(), "=");
    form->Word_Search->setText(QStringLiteral("19903"));
    form->B_Pesquisa->click();
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(form->qryEntidades.recordCount(), 1);
    const qint64 id = form->qryEntidades.fieldByName("ID_ENTIDADE").asInteger();
    EXPECT_EQ(id, 19903);

    auto* detalhe = plat::Form::create<TF_Entidade2_Detalhe>();
    detalhe->PreparaDetalhe(int(id), false);
    EXPECT_EQ(detalhe->qryEntidade.fieldByName("NOME").asString(), "ENTIDADE SEM PAPEL LTDA");
    // Preparing the detail leaves a transaction open even though nothing was edited, so it is
    // rolled back before the form goes.
    EXPECT_TRUE(modulo().inTransaction());
    modulo().rollback();
    detalhe->release();
}

TEST_F(Entidade2Test, SearchValuesAreBoundAndMatchedLiterally) {
    // The session's statements go to the server's log, without the bound values.
    sql("reset role");
    // PostgreSQL lets only a superuser, or a role granted the right, change log_statement, so the
    // session first returns to the user it logged in as. The settings last for the session and
    // still hold after the clerk comes back.
    sql("reset session authorization");
    sql("set log_statement = 'all'");
    sql("set log_parameter_max_length = 0");
    entraComo("demo");
    const std::string log = admin("select current_setting('data_directory') || '/../server.log'");
    // The log's size before the searches is the offset from which it is read afterwards, so
    // earlier lines cannot satisfy or spoil the checks.
    const std::string inicio = admin("select (pg_stat_file('" + log + "')).size");
    abre();
    // Stored names are in upper case. With the upper radio d'avila becomes D'AVILA and finds
    // COMERCIO D'AVILA LTDA; as typed, or turned to lower case, it finds nothing. The last value
    // would end the statement and delete rows if it were pasted into the text, but here it is just
    // a name nobody has.
    const struct {
        const char* campo;
        const char* operador;
        const char* valor;
        int caixa;  // 0 upper, 1 lower, 2 as typed
        QStringList esperado;
    } casos[] = {
        {"nome", "Contendo", "d'avila", 0, {"19901"}},
        {"nome", "Iniciado", "COMERCIO D'", 0, {"19901"}},
        {"nome", "Finalizado", "boa vista ltda", 0, {"19902"}},
        {"nome", "Contendo", "d'avila", 2, {}},
        {"nome", "Contendo", "D'AVILA", 1, {}},
        {"codigo_entidade", "=", "19902", 0, {"19902"}},
        {"codigo_entidade", "Contendo", "1990", 0, {"19901", "19902", "19903", "19905"}},
        {"id_entidade", ">=", "19903", 0, {"19903", "19905"}},
        {"fantasia", "<>", "D'AVILA", 0, {"19902", "19903", "19905"}},
        {"nome", "Contendo", "'; DELETE FROM TALDA_VEN.ENTIDADE; --", 0, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.valor);
        // The order of this array has to match the numbers 0, 1 and 2 used in caixa.
        plat::RadioButton* radios[] = {form->RadioMaiuscula, form->RadioMinuscula,
                                       form->RadioIdentico};
        radios[c.caixa]->setChecked(true);
        pesquisa(c.campo, c.operador, QString::fromUtf8(c.valor));
        EXPECT_EQ(ids(), c.esperado);
    }
    // What the server was sent: the statements with a placeholder only.
    const std::string enviado =
        admin("select pg_read_file('" + log + "', " + inicio + ", 50000000)");
    // The placeholder's number depends on the parameters numbered ahead of the searched value, so
    // adding or dropping one there means changing both strings.
    EXPECT_NE(enviado.find("LIKE $11"), std::string::npos);
    EXPECT_NE(enviado.find("codigo_entidade = $11"), std::string::npos);
    for (const auto& c : casos) {
        for (QString v : {QString::fromUtf8(c.valor).toUpper(), QString::fromUtf8(c.valor)}) {
            SCOPED_TRACE(v.toStdString());
            // Plain values of up to five characters, such as 1990 or 19902, are passed over:
            // digits that short can stand in the log for other reasons.
            if (v.contains(QLatin1Char('\'')) || v.size() > 5) {
                EXPECT_EQ(enviado.find(v.toStdString()), std::string::npos);
                // Looks for the value as a quoted literal would carry it, D'AVILA as D''AVILA.
                // replace() changes v in place, so the plain form has to be looked up first.
                EXPECT_EQ(enviado.find(
                              v.replace(QStringLiteral("'"), QStringLiteral("''")).toStdString()),
                          std::string::npos);
            }
        }
    }
    // All five are still there, counted in the table itself because the list would leave out the
    // inactive 19904.
    EXPECT_EQ(admin("select count(*) from talda_ven.entidade where id_entidade between 19901 and "
                    "19905"),
              "5");

    // Enter in the search text searches.
    form->RadioMaiuscula->setChecked(true);
    form->ComboBox1->setText(QStringLiteral("nome"));
    form->ComboBox2->setText(QStringLiteral("Contendo"));
    // The blanks around the word must be trimmed: with them kept, JOAO MOTORISTA DA SILVA would
    // not contain the text, having a single blank before the word.
    form->Word_Search->setText(QStringLiteral("  motorista "));
    form->setActiveControl(form->Word_Search);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // sendEvent() delivers the key before it returns, so the result can be checked on the next
    // line and the event may live on the stack.
    QApplication::sendEvent(form->Word_Search, &enter);
    EXPECT_EQ(ids(), QStringList{"19905"});
}

TEST_F(Entidade2Test, ATitleClickOrdersByTheQuotedFieldAndASearchDropsTheOrder) {
    abre();
    form->ListaEntidadesTitleClick(form->ListaEntidades->columns()[1]);
    const QString texto = form->qryEntidades.sql().text();
    // The order must be the last thing in the text, under its marker comment, and the query has to
    // be open again after the change.
    EXPECT_TRUE(texto.endsWith(QStringLiteral("/* Clausula ORDER BY */\nORDER BY \"nome\"")))
        << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    EXPECT_TRUE(form->qryEntidades.active());
    EXPECT_EQ(ids(), (QStringList{"19901", "19903", "19902", "19905"}));  // by name
    form->ListaEntidadesTitleClick(form->ListaEntidades->columns()[0]);
    // A second title click replaces the first order instead of adding another.
    EXPECT_EQ(form->qryEntidades.sql().text().count(QStringLiteral("ORDER BY \"")), 1);
    form->B_Pesquisa->click();
    EXPECT_FALSE(form->qryEntidades.sql().text().contains(QStringLiteral("ORDER BY \"")));
}

TEST_F(Entidade2Test, TheScreenRightsRestrictNewChangeAndDelete) {
    // The program number set in the clerk's session is the one in the rights row, and both are in
    // place before the list opens and sets up its buttons.
    sql("call pkg_talda.set_programa(9001)");
    admin("insert into talda.permissao_programa values ('demo', 9001, 1, 1, 1)");
    abre();
    EXPECT_FALSE(form->B_Novo->isEnabled());
    EXPECT_FALSE(form->Novo1->isEnabled());
    EXPECT_FALSE(form->B_Exclui->isEnabled());
    EXPECT_FALSE(form->Exclui1->isEnabled());
    EXPECT_EQ(form->B_Altera->text(), "&Visualiza");
    // No road around the disabled buttons: nothing asked, nothing opened.
    ScriptedDialogs dialogs;
    ScriptedModalDriver driver;
    // The handlers are called directly, as click() does nothing on a disabled button.
    form->B_NovoClick();
    form->B_ExcluiClick();
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_TRUE(driver.shown.empty());
}

TEST_F(Entidade2Test, DeleteRefusedWithRoleRowsAndDoneWithout) {
    abre();
    const int antes = form->qryEntidades.recordCount();
    ASSERT_TRUE(form->qryEntidades.locate("ID_ENTIDADE", {plat::Value(qint64(19901))}));
    {
        ScriptedDialogs dialogs;
        // The dialogs are answered in this order: the question with yes, then the refusal that
        // must follow. pending() would be true if one of them had not come up.
        dialogs
            .expect(QStringLiteral("Deseja excluir a entidade \"COMERCIO D'AVILA LTDA\" (código "
                                   "19901)?"),
                    plat::mrYes, QStringLiteral("Mensagem"))
            .expect(QStringLiteral("A entidade \"COMERCIO D'AVILA LTDA\" não pode ser excluída "
                                   "porque está relacionada a outras informações no sistema."),
                    plat::mrOk, QStringLiteral("Mensagem"));
        form->B_Exclui->click();
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(form->qryEntidades.recordCount(), antes);
    // After the refusal the list still stands on the party it was asked to delete.
    EXPECT_EQ(form->qryEntidades.fieldByName("ID_ENTIDADE").asInteger(), 19901);
    EXPECT_EQ(admin("select count(*) from talda_ven.entidade where id_entidade = 19901"), "1");

    ASSERT_TRUE(form->qryEntidades.locate("ID_ENTIDADE", {plat::Value(qint64(19903))}));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir a entidade \"ENTIDADE SEM PAPEL LTDA\""),
                       plat::mrNo);
        form->B_Exclui->click();
        EXPECT_EQ(admin("select count(*) from talda_ven.entidade where id_entidade = 19903"), "1");
        dialogs.expect(QStringLiteral("Deseja excluir a entidade \"ENTIDADE SEM PAPEL LTDA\""),
                       plat::mrYes);
        // The same row is asked about again with no new locate(), so answering no must leave the
        // cursor in place.
        form->B_Exclui->click();
        EXPECT_FALSE(dialogs.pending());
    }
    // Counted over the other connection, so zero means the delete was committed and not just done
    // inside the clerk's transaction.
    EXPECT_EQ(admin("select count(*) from talda_ven.entidade where id_entidade = 19903"), "0");
    EXPECT_EQ(ids(), (QStringList{"19901", "19902", "19905"}));
}

TEST_F(Entidade2Test, NewAndChangeOpenTheDetailAndTheListKeepsItsRow) {
    abre();
    ScriptedModalDriver driver;
    QString situacao;
    bool inserindo = false;
    // The handler runs while the detail is on show and copies out what the test needs, because the
    // form is gone once the click returns.
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        situacao = d.situacao;
        inserindo = d.qryEntidade.state() == plat::DataSet::State::Insert;
    });
    form->B_Novo->click();
    EXPECT_EQ(situacao, "N");
    EXPECT_TRUE(inserindo);
    EXPECT_TRUE(form->isNovoCliente);
    EXPECT_EQ(registry::F_Entidade2_Detalhe, nullptr);
    if (modulo().inTransaction())
        modulo().rollback();

    QString nome;
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        situacao = d.situacao;
        nome = d.qryEntidade.fieldByName("NOME").asString();
        // Going to the first row takes the list off 19902, as 19901 comes ahead of it; the check
        // at the end shows that the list finds its way back.
        form->qryEntidades.first();  // the list moves meanwhile
        f.setModalResult(plat::mrCancel);
    });
    ASSERT_TRUE(form->qryEntidades.locate("ID_ENTIDADE", {plat::Value(qint64(19902))}));
    form->B_Altera->click();
    EXPECT_EQ(situacao, "A");
    EXPECT_EQ(nome, "FORNECEDORA BOA VISTA LTDA");
    EXPECT_TRUE(form->alterandoCliente);
    EXPECT_EQ(form->qryEntidades.fieldByName("ID_ENTIDADE").asInteger(), 19902);
}

TEST_F(Entidade2Test, PreRegistrationsFollowTheUsersRightAndOpenTheConsole) {
    abre();
    EXPECT_TRUE(form->B_PreCadastros->isHidden());
    EXPECT_FALSE(form->PreCadastros1->isEnabled());
    // The right is granted with the list closed, and the new opening must pick it up.
    fecha();
    admin(
        "update talda_rh.funcionario set permite_efetivar_pre_cad_entid = 1 "
        "where username = 'demo'");
    abre();
    EXPECT_FALSE(form->B_PreCadastros->isHidden());
    ScriptedModalDriver driver;
    bool aberta = false;
    driver.on(QStringLiteral("TF_ConsultaPreCadastroEntidade"), [&](plat::Form& f) {
        aberta = true;
        f.setModalResult(plat::mrCancel);
    });
    form->PreCadastros1->click();
    EXPECT_TRUE(aberta);
}

TEST_F(Entidade2Test, TheRoleFilterDialogStaysOnTopAndRefiltersTheList) {
    abre();
    // The dialog is created along with the list and reached through a global pointer, before
    // anyone has asked to see it.
    ASSERT_NE(registry::F_Pesquisa_Entidade2, nullptr);
    auto* dialogo = registry::F_Pesquisa_Entidade2;
    EXPECT_TRUE(form->B_PesquisaTipo->isHidden());
    // The button is hidden but can still be clicked from code.
    form->B_PesquisaTipo->click();
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_FALSE(dialogo->isModal());
    EXPECT_TRUE(dialogo->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialogo->B_Cancela->isHidden());
    // Sets each box outright, so that supplier is the only role ticked whatever the dialog started
    // with.
    for (plat::CheckBox* c : dialogo->cbTipos)
        c->setChecked(c == dialogo->cbTipos[registry::teFornecedor]);
    dialogo->B_OK->click();
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(ids(), (QStringList{"19902", "19903"}));
    fecha();
    // Releasing the list takes the dialog with it and clears the global; dialogo must not be used
    // from here on.
    EXPECT_EQ(registry::F_Pesquisa_Entidade2, nullptr);
}

TEST_F(Entidade2Test, TheVehicleScreenRegistersOrEditsItsDriverAsThirdParty) {
    abre();
    // Plays the vehicle screen's dataset, with the one field that the list reads the driver from
    // and writes back to.
    plat::MemTable veiculo({{QStringLiteral("CODIGO_FUNCIONARIO"), 10}});
    veiculo.clear();
    veiculo.append();
    veiculo.fieldByName("CODIGO_FUNCIONARIO").setAsString(QStringLiteral("777"));
    veiculo.post();

    // An employee code no listed party has: a warning, the row untouched.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Motorista não Encontrado no Cadastro de Entidades!"));
        ScriptedModalDriver driver;
        form->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("UPDATE"), veiculo);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(driver.shown.empty());
    }
    EXPECT_EQ(veiculo.fieldByName("CODIGO_FUNCIONARIO").asString(), "777");
    EXPECT_FALSE(veiculo.editing());
    EXPECT_EQ(registry::F_Entidade2_Detalhe, nullptr);

    ScriptedModalDriver driver;
    // Checks shared by editing and registering: third party is the only role that can be chosen,
    // it is already chosen, and no further party can be started from the detail.
    auto soTerceiro = [](TF_Entidade2_Detalhe& d) {
        for (int t = 0; t < registry::kTiposEntidade; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(d.rbTipos[size_t(t)]->isEnabled(), t == registry::teTerceiro);
        }
        EXPECT_TRUE(d.rbTerceiro->checked());
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.Novo1->isEnabled());
        EXPECT_TRUE(d.ativandoDaTelaVeiculos);
    };
    QString nome;
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        soTerceiro(d);
        EXPECT_EQ(d.situacao, "A");
        nome = d.qryEntidade.fieldByName("NOME").asString();
        f.setModalResult(plat::mrCancel);
    });
    veiculo.edit();
    veiculo.fieldByName("CODIGO_FUNCIONARIO").setAsString(QStringLiteral("19905"));
    veiculo.post();
    form->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("UPDATE"), veiculo);
    EXPECT_EQ(nome, "JOAO MOTORISTA DA SILVA");
    EXPECT_EQ(veiculo.fieldByName("CODIGO_FUNCIONARIO").asFloat(), 19905.0);
    // The call ticks third party in the list's own filter, the role under which 19905 is listed.
    EXPECT_TRUE(form->cbTipos[registry::teTerceiro]->checked());

    // A new driver: the detail inserts; nothing registered, nothing taken.
    bool inserindo = false;
    driver.on(QStringLiteral("TF_Entidade2_Detalhe"), [&](plat::Form& f) {
        auto& d = dynamic_cast<TF_Entidade2_Detalhe&>(f);
        soTerceiro(d);
        EXPECT_EQ(d.situacao, "N");
        inserindo = d.qryEntidade.state() == plat::DataSet::State::Insert;
    });
    form->entidadeTerceiroPeloCadastroVeiculo(QStringLiteral("INSERT"), veiculo);
    EXPECT_TRUE(inserindo);
    // The field still held 19905 from the edit above, so null shows that the former driver is
    // cleared when no new one is registered.
    EXPECT_TRUE(veiculo.fieldByName("CODIGO_FUNCIONARIO").isNull());
}

}  // namespace entidade2test
