// The client's ledger accounts per company typed in the grid, and the
// client's CND certificates with their editor.
#include <QItemSelectionModel>

#include "ClienteContasFixture.h"
#include "frame/U_Erro.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Entidade2_Cliente_CND.h"
#include "registry/U_Entidade2_Cliente_ParametroConta.h"

namespace clientecontaempresacndtest {

using clientecontasfixture::ClienteContasTest;
using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_CND;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Covers the ledger accounts per company, typed straight into DBGrid15. Each test opens the client
// screen through abre, plays the user in a lambda and then compares the table with the text built
// by contas(). A row starts only from SpeedButton21. Leaving the company column or the account
// column runs its check, and leaving a valid account posts the row. Column 0 of the grid takes the
// company and column 2 the account.
class ClienteContaEmpresaTest : public ClienteContasTest {
  protected:
    // Gives the rows as "company:account" pairs in order of id, for example "1:4712". string_agg
    // returns null over an empty table, so coalesce turns that into "-". A row with a null code
    // would be skipped rather than shown, because concatenating null gives null.
    std::string contas() {
        return sql(
            "select coalesce(string_agg(codigo_empresa || ':' || codigo_conta_contabil, ' ' "
            "order by id_parametro_cliente), '-') from talda_fis.parametro_cliente");
    }
    // Types into a cell of the row that is already current, so a row must exist before the call.
    // The cell is made current first and then written through the model with EditRole, as a grid
    // editor would. Callers move to another column afterwards to make the screen check what was
    // typed.
    static void digita(plat::DBGrid* g, int coluna, const QString& texto) {
        const QModelIndex i = g->model()->index(g->currentIndex().row(), coluna);
        g->setCurrentIndex(i);
        g->model()->setData(i, texto, Qt::EditRole);
    }
};

// Covers the CND certificates, which are edited in a separate modal form instead of in the grid.
// The tests drive that form through a handler on the modal driver and compare what reached the
// table through cnds().
class ClienteCNDTest : public ClienteContasTest {
  protected:
    // Gives each certificate as "number:protocol:expiry" in order of id, for example
    // "CND-B:P-9:2027-02-10". A null protocol is shown as "-", since without the inner coalesce
    // the whole row would turn null and drop out of the list. The outer coalesce gives a single
    // "-" for an empty table.
    std::string cnds() {
        return sql(
            "select coalesce(string_agg(numero || ':' || coalesce(protocolo, '-') || ':' || "
            "to_char(data_validade, 'YYYY-MM-DD'), ' ' order by id_cliente_cnd), '-') "
            "from talda_fin.cliente_cnd");
    }
};

}  // namespace

// Goes through three attempts that must leave the table empty: typing with no row started, adding
// while the client's own account is filled, and adding a row but leaving its company blank.
TEST_F(ClienteContaEmpresaTest,
       AddingIsRefusedWhileTheSingleAccountIsFilledAndTypingCannotStartARow) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* g = t.satelite(QStringLiteral("DBGrid15"));
        // Typing into the empty grid starts nothing.
        g->model()->setData(g->model()->index(0, 0), QStringLiteral("1"), Qt::EditRole);
        // The dataset is checked as well as the grid, because a row begun by mistake would show as
        // an editing state before it ever reached the table.
        EXPECT_FALSE(t.Q_ParametroConta.editing());
        EXPECT_TRUE(t.Q_ParametroConta.isEmpty());
        EXPECT_FALSE(botao(t, "SpeedButton22")->isEnabled());
        // With the single account filled, "Adiciona" is refused.
        t.qryCliente.edit();
        // The value goes into the client record, not the grid, so qryCliente has to be in edit
        // mode first. The cancel() further down empties CONTA again, and the second click on the
        // add button depends on that.
        poe(t.qryCliente, "CONTA", 11201);
        ScriptedDialogs dialogs;
        // The expected message is registered before the click, because the dialog is answered
        // while the click is still being handled. pending() turning false afterwards proves that
        // the message really appeared.
        dialogs.expect(QStringLiteral(
            "Para adicionar as contas por Empresa o campo \"Conta Contábil\" não pode conter "
            "informação."));
        testsupport::userClick(botao(t, "SpeedButton21"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.Q_ParametroConta.isEmpty());
        t.qryCliente.cancel();
        // An empty company cancels the new row as the user leaves its column.
        testsupport::userClick(botao(t, "SpeedButton21"));
        EXPECT_EQ(t.Q_ParametroConta.state(), plat::DataSet::State::Insert);
        // A new row begins on the company column. Selecting column 2 next means leaving that
        // column with nothing typed.
        EXPECT_EQ(g->selectedIndex(), 0);
        g->setSelectedIndex(2);
        EXPECT_FALSE(t.Q_ParametroConta.editing());
        EXPECT_TRUE(t.Q_ParametroConta.isEmpty());
    });
    EXPECT_EQ(contas(), "-");
}

TEST_F(ClienteContaEmpresaTest, TheCompanyAndAccountTypedAreCheckedAndTheRowIsWrittenAtOnce) {
    // A null conta marks a case refused at the company column already. The other cases use the
    // valid company 1, so the refusal can only come from the account. Company 3 is not among those
    // the fixture creates.
    const struct {
        const char* nome;
        const char* empresa;
        const char* conta;
        const char* mensagem;
    } recusas[] = {
        {"empresa sem plano", "3", nullptr,
         "Empresa inexistente ou não possui Plano de Contas cadastrado!"},
        {"conta desconhecida", "1", "99999",
         "Conta inexistente ou não cadastrada para esta empresa!"},
        {"conta sintética", "1", "11200", "A conta não é do último nível !"},
        {"conta inativa", "1", "11203", "Conta Contábil informada está desativada!"},
    };
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* g = t.satelite(QStringLiteral("DBGrid15"));
        // One inserted row serves all the refusals and then the valid entry. Every case must
        // therefore leave the row in Insert state and the grid ready for the next company.
        testsupport::userClick(botao(t, "SpeedButton21"));
        for (const auto& r : recusas) {
            SCOPED_TRACE(r.nome);
            ScriptedDialogs dialogs;
            dialogs.expect(QString::fromUtf8(r.mensagem));
            digita(g, 0, QString::fromLatin1(r.empresa));
            if (r.conta) {
                g->setSelectedIndex(2);
                digita(g, 2, QString::fromLatin1(r.conta));
                g->setSelectedIndex(3);
                // The move to column 3 is undone by the refusal: the selection is still on the
                // account column, 2. For a refused company the same check expects column 0.
                EXPECT_EQ(g->selectedIndex(), 2);
            } else {
                g->setSelectedIndex(2);
                EXPECT_EQ(g->selectedIndex(), 0);
            }
            EXPECT_FALSE(dialogs.pending());
            // The row stays in the grid with what was typed; an empty account
            // lets the user go back.
            EXPECT_EQ(t.Q_ParametroConta.state(), plat::DataSet::State::Insert);
            // The refused account is cleared before going back. If it stayed, leaving the column
            // could raise its message again, and no dialog is scripted for that.
            if (r.conta)
                digita(g, 2, QString());
            // Returns to the company column so that the next case starts where the first one did.
            g->setCurrentIndex(g->model()->index(g->currentIndex().row(), 0));
        }
        // A client account of the company: posted and written, not committed.
        digita(g, 0, QStringLiteral("1"));
        g->setSelectedIndex(2);
        digita(g, 2, QStringLiteral("11202"));
        g->setSelectedIndex(3);
        // Leaving the account column does two things in a row: it posts the record, so the dataset
        // is no longer editing, and it sends the change to the database, so no updates are
        // pending.
        EXPECT_FALSE(t.Q_ParametroConta.editing());
        EXPECT_FALSE(t.Q_ParametroConta.updatesPending());
        EXPECT_EQ(t.Q_ParametroConta.fieldByName(QStringLiteral("DESCRICAO_CONTA")).asString(),
                  "CLIENTES ORGAOS PUBLICOS");
        // The user types the account number 11202, but the table keeps the internal code of that
        // account in company 1, which is 4712.
        EXPECT_EQ(contas(), "1:4712");
        // outra reads from another session and still counts 0 rows, while contas() already sees
        // the row. The difference shows that the write sits in an open transaction.
        EXPECT_EQ(outra("select count(*) from talda_fis.parametro_cliente"), "0");
        EXPECT_TRUE(botao(t, "SpeedButton22")->isEnabled());
        // Deleting asks, then writes at once.
        ScriptedDialogs dialogs;
        // The answer mrYes is scripted along with the text and the title, so the deletion goes on
        // within the same click.
        dialogs.expect(QStringLiteral("Deseja excluir o registro?"), plat::mrYes,
                       QStringLiteral("Mensagem"));
        testsupport::userClick(botao(t, "SpeedButton22"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(contas(), "-");
    });
}

// Fills a whole row through the search form opened by F3, first for the company and then for the
// account. The same key opens a different search depending on the selected column.
TEST_F(ClienteContaEmpresaTest, F3PicksTheCompanyAndOneOfItsClientAccounts) {
    ScriptedModalDriver driver;
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* g = t.satelite(QStringLiteral("DBGrid15"));
        testsupport::userClick(botao(t, "SpeedButton21"));
        QStringList oferecidas;
        // The handler must be registered before F3 is sent, because the search is modal and the
        // key handler returns only once it has closed.
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [&](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(2)}));
            p.B_OK->click();
        });
        int f3 = Qt::Key_F3;
        // The key handler is called directly instead of sending a key event. When it returns, the
        // chosen company is already in the row together with its name.
        t.ParametroConta->DBGrid15KeyDown(f3);
        EXPECT_EQ(t.Q_ParametroConta.fieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).asString(),
                  "Empresa Filial");
        g->setSelectedIndex(2);
        // The same form name is scripted again before the second F3, this time for the account
        // search. It reads the whole list first, then locates the account to pick, since the
        // reading loop leaves the query at its end.
        driver.on(QStringLiteral("F_PesquisaGlobal5"), [&](plat::Form& f) {
            auto& p = static_cast<forms::TF_PesquisaGlobal5&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next())
                oferecidas << p.Query->fieldByName(QStringLiteral("Código")).asString();
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {plat::Value(11202)}));
            p.B_OK->click();
        });
        t.ParametroConta->DBGrid15KeyDown(f3);
        // The branch's own client accounts of the last level; the row is posted.
        EXPECT_EQ(oferecidas, (QStringList{"11202", "11203"}));
        EXPECT_FALSE(t.Q_ParametroConta.editing());
        // Choosing the account posts the row without the column being left by hand, and the
        // selection goes back to the company column.
        EXPECT_EQ(g->selectedIndex(), 0);
    });
    // Account 11202 has its own internal code in each company: 4722 here for company 2, against
    // 4712 for company 1. The stored code therefore also proves that the search was limited to the
    // chosen company.
    EXPECT_EQ(contas(), "2:4722");
}

// Walks through the editor's checks one save at a time: the number is asked for first, then the
// protocol, and only the third click on B_Grava writes the record.
TEST_F(ClienteCNDTest, ANewCertificateIsDueIn30DaysAndNeedsItsNumberAndProtocol) {
    // The expected expiry is computed by the database, so the test does not depend on the clock or
    // time zone of the machine that runs it.
    const std::string vence = sql("select to_char(trunc(sysdate()) + 30, 'YYYY-MM-DD')");
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Cliente_CND"), [&](plat::Form& f) {
        auto& e = static_cast<TF_Entidade2_Cliente_CND&>(f);
        plat::DataSet& q = *e.dsCND.dataSet();
        EXPECT_EQ(q.fieldByName(QStringLiteral("DATA_VALIDADE"))
                      .asDateTime()
                      .toString(QStringLiteral("yyyy-MM-dd"))
                      .toStdString(),
                  vence);
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
        testsupport::userClick(e.B_Grava);
        poe(q, "NUMERO", QStringLiteral("CND-1"));
        // Focus is moved to another control on purpose. Finding it on edtProtocolo after the
        // refused save then proves that the check put it there.
        e.edtNome->setFocus();
        dialogs.expect(QStringLiteral(
            "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.focusWidget(), e.edtProtocolo);
        poe(q, "PROTOCOLO", QStringLiteral("P-77"));
        testsupport::userClick(e.B_Grava);
        EXPECT_FALSE(q.editing());
    });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        testsupport::userClick(botao(t, "btnIncluirCND"));
        EXPECT_EQ(t.qryCND.recordCount(), 1);
    });
    // The record editor's save commits.
    EXPECT_EQ(outra("select numero || ':' || protocolo from talda_fin.cliente_cnd"), "CND-1:P-77");
    // The expiry was never typed, so the stored date equals the 30-day default that the editor
    // proposed.
    EXPECT_EQ(cnds(), "CND-1:P-77:" + vence);
}

// Opens the editor twice, first on a certificate that another session has changed and then on one
// whose protocol is null, and finally deletes the second one.
TEST_F(ClienteCNDTest, ACertificateChangedMeanwhileFailsAndNothingIsWritten) {
    // CND-A has no protocol and CND-B expires a month later, which makes CND-B the first row of
    // the list and the one the change button opens.
    sql("insert into talda_fin.cliente_cnd (id_cliente_cnd, codigo_cliente, numero, protocolo, "
        "data_validade) values (4701, 19941, 'CND-A', null, date '2027-01-10'), "
        "(4702, 19941, 'CND-B', 'P-2', date '2027-02-10')");
    ScriptedModalDriver driver;
    // The form's handler is registered once and runs whatever noEditor holds at that moment, so
    // each opening can play a different script. It must be assigned before the editor opens,
    // because calling an empty std::function throws.
    std::function<void(TF_Entidade2_Cliente_CND&)> noEditor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_CND"),
              [&](plat::Form& f) { noEditor(static_cast<TF_Entidade2_Cliente_CND&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // Newest expiry first.
        EXPECT_EQ(t.qryCND.fieldByName(QStringLiteral("NUMERO")).asString(), "CND-B");
        // Another user changes it meanwhile: the change fails, nothing is written.
        outra("update talda_fin.cliente_cnd set protocolo = 'P-9' where id_cliente_cnd = 4702");
        noEditor = [&](TF_Entidade2_Cliente_CND& e) {
            poe(*e.dsCND.dataSet(), "NUMERO", QStringLiteral("CND-B2"));
            QString erro;
            // The error form opens during the click on B_Grava, inside the editor's own handler.
            // Its text is copied out before it closes, so that it can be checked after the click
            // returns.
            driver.on(QStringLiteral("F_Erro"), [&](plat::Form& f) {
                erro = static_cast<frame::TF_Erro&>(f).Memo1->text();
                f.setModalResult(plat::mrOk);
            });
            testsupport::userClick(e.B_Grava);
            EXPECT_TRUE(erro.contains(QStringLiteral("Update failed"))) << erro.toStdString();
            EXPECT_TRUE(e.isVisible());
            // After the failed save the editor stays open and its dataset still holds the change.
            // cancel() drops an edit in progress and cancelUpdates() drops changes waiting to be
            // sent, so CND-B2 is not tried again when the form closes.
            e.dsCND.dataSet()->cancel();
            e.dsCND.dataSet()->cancelUpdates();
            e.closeForm();
        };
        testsupport::userClick(botao(t, "btnAlterarCND"));
        // A certificate read without protocol is changed all the same.
        ASSERT_TRUE(t.qryCND.locate(QStringLiteral("NUMERO"), {QStringLiteral("CND-A")}));
        noEditor = [&](TF_Entidade2_Cliente_CND& e) {
            poe(*e.dsCND.dataSet(), "PROTOCOLO", QStringLiteral("P-1"));
            testsupport::userClick(e.B_Grava);
        };
        // Opens the editor by double-click, the other way in besides btnAlterarCND. The row
        // located above, CND-A, is the one it edits.
        t.satelite(QStringLiteral("cxGridDBTableView2"))
            ->onDblClick(*t.satelite(QStringLiteral("cxGridDBTableView2")));
        // Deleting asks first.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(botao(t, "btnExcluiCND"));
        EXPECT_FALSE(dialogs.pending());
    });
    // CND-B kept its number, so the failed save wrote nothing, and P-9 is the value from the other
    // session. CND-A is missing because it was the current row when the delete button was clicked.
    EXPECT_EQ(cnds(), "CND-B:P-9:2027-02-10");
}

// Opens the screen with abre's last argument set to true and tries the buttons, the double-clicks
// and typing in the grid.
TEST_F(ClienteContaEmpresaTest, TheReadOnlyScreenOpensNoEditorAndTypesNothing) {
    // Each list gets a row first. Otherwise a disabled button could simply mean that its list is
    // empty, as SpeedButton22 is with no accounts.
    sql("insert into talda_fis.parametro_cliente values (4790, 19941, 1, 4711)");
    sql("insert into talda_fin.cliente_cnd (id_cliente_cnd, codigo_cliente, numero, protocolo, "
        "data_validade) values (4790, 19941, 'CND-A', 'P-1', date '2027-01-10')");
    sql("insert into talda_ven.linha_cliente (id_linha_cliente, codigo_cliente, sequencial_linha) "
        "values (4790, 19941, 4700)");
    sql("insert into talda_ven.conta_categoria (sequencial_conta_categoria, codigo_cliente, "
        "sequencial_categoria_pedido, codigo_conta_contabil) values (4790, 19941, 4700, 4711)");
    // Any editor or question would fail the test as unscripted.
    ScriptedModalDriver driver;
    abre(
        driver,
        [&](TF_Entidade2_Cliente& t) {
            for (const char* b :
                 {"SpeedButton21", "SpeedButton22", "SpeedButton23", "SpeedButton19",
                  "Sb_ExcluiContaCategoria", "btnIncluirCND", "btnAlterarCND", "btnExcluiCND",
                  "B_Adiciona_linha", "b_modifica_linha", "B_Exclui_Linha"}) {
                SCOPED_TRACE(b);
                EXPECT_FALSE(botao(t, b)->isEnabled());
                testsupport::userClick(botao(t, b));
            }
            // A double-click does not pass through the buttons, so their disabled state alone
            // would not stop it from opening an editor.
            for (const char* g : {"cxGridDBTableView2", "DBGrid_Linha"}) {
                plat::DBGrid* grade = t.satelite(QString::fromLatin1(g));
                grade->onDblClick(*grade);
            }
            plat::DBGrid* g = t.satelite(QStringLiteral("DBGrid15"));
            g->model()->setData(g->model()->index(0, 0), QStringLiteral("2"), Qt::EditRole);
            EXPECT_FALSE(t.Q_ParametroConta.editing());
        },
        true);
    // Typing "2" over company 1 left the row as it was, still "1:4711".
    EXPECT_EQ(contas(), "1:4711");
}

}  // namespace clientecontaempresacndtest
