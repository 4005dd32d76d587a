// The client's dependants, owners and supplier information: the owner's
// document and share checks (run before anything is saved), the question
// about owners of other clients, the red inactive dependant, Sair that saves
// a changed dependant, and the values a restricted information type accepts.
#include <gtest/gtest.h>

#include "SateliteClienteFixture.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "registry/U_Entidade2_Cliente_Dependente.h"
#include "registry/U_Entidade2_Cliente_Informacao.h"
#include "registry/U_Entidade2_Cliente_Proprietario.h"

namespace clientepessoassatelitetest {

using registry::TF_Entidade2_Cliente;
using registry::TF_Entidade2_Cliente_Dependente;
using registry::TF_Entidade2_Cliente_Informacao;
using registry::TF_Entidade2_Cliente_Proprietario;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// The helpers here work at two levels: one pair reads and fills the owner table directly through
// SQL, while digitaDono plays the user inside the editor. A test seeds with the first, acts with
// the second, then reads the table back.
class ClientePessoasTest : public satelitecliente::SateliteClienteTest {
  protected:
    // Gives the whole owner table as one string in order of id, for example "19906:Sessenta:60.00
    // 19906:Quarenta:20.00". string_agg over no rows yields null, which coalesce turns into "-". A
    // row with a null name or share would be skipped, because a null in the concatenation makes
    // the whole entry null.
    std::string donos() {
        return sql(
            "select coalesce(string_agg(codigo_cliente || ':' || nome || ':' || "
            "to_char(percentual, 'FM990.00'), ' ' order by id_cliente_proprietario), '-') "
            "from talda_fin.cliente_proprietario");
    }
    // Writes the owner straight into the table, so none of the editor's checks run and a test can
    // seed the same document for several clients. The share is pasted without quotes and must be a
    // numeric literal such as "50". Ids come from the sequence, so donos lists owners in the order
    // they were added.
    void dono(int cliente, const char* nome, const char* cpf, const char* percentual) {
        sql(std::string("insert into talda_fin.cliente_proprietario (id_cliente_proprietario, "
                        "codigo_cliente, nome, cpf_cnpj, percentual) values (nextval("
                        "'talda_fin.sq_cliente_proprietario'), ") +
            std::to_string(cliente) + ", '" + nome + "', '" + cpf + "', " + percentual + ")");
    }
    // Types an owner in the editor and saves: the messages expected, and
    // whether the row was saved (else it is dropped).
    static void digitaDono(TF_Entidade2_Cliente_Proprietario& p, const char* nome, const char* cpf,
                           double percentual, ScriptedDialogs& dialogs, bool salva) {
        plat::DataSet& q = *p.DS_Entidade2_Proprietario.dataSet();
        // The name is read as UTF-8 because the tests type accented names such as "Sócio"; the
        // document holds digits only, so Latin-1 is enough.
        poe(q, "NOME", QString::fromUtf8(nome));
        poe(q, "CPF_CNPJ", QString::fromLatin1(cpf));
        poe(q, "PERCENTUAL", percentual);
        // The caller must have queued the expected messages in dialogs before this click, since
        // the checks run inside it.
        testsupport::userClick(p.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        // The dataset's state tells the outcome: a saved row has left editing, a refused one is
        // still open with what was typed.
        EXPECT_EQ(q.editing(), !salva);
        if (!salva) {
            // After a refusal the editor is still open with an unsaved row, so the row is dropped
            // first and the modal form is then ended with mrCancel. After a save nothing more is
            // done here.
            q.cancel();
            p.setModalResult(plat::mrCancel);
        }
    }
};

}  // namespace

// The number of digits picks the message: 10 and 11 digits are judged as a CPF, 12 to 14 as a
// CNPJ. The two wrong documents of full length differ from valid ones only in the last digit,
// 52998224724 against 52998224725 and 11222333000180 against 11222333000181. In the last case the
// switch is 0, and even "123" is saved.
TEST_F(ClientePessoasTest, OwnerDocumentsAreCheckedByTheirLengthWhenTheSwitchIsOn) {
    const struct {
        const char* nome;
        int valida;
        const char* documento;
        const char* mensagem;  // null: saved
    } casos[] = {
        {"12 dígitos", 1, "123456789012", "CNPJ inválido !"},
        {"13 dígitos", 1, "1234567890123", "CNPJ inválido !"},
        {"10 dígitos", 1, "1234567890", "CPF inválido !"},
        {"CPF errado", 1, "52998224724", "CPF inválido !"},
        {"CNPJ errado", 1, "11222333000180", "CNPJ inválido !"},
        {"CPF certo", 1, "11144477735", nullptr},
        {"CNPJ certo", 1, "11222333000181", nullptr},
        {"desligado", 0, "123", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so the owners of the previous case must go, or donos would
        // list them too.
        sql("delete from talda_fin.cliente_proprietario");
        // The switch is set before the screen and the editor open, so the whole round runs with
        // this case's value.
        sql("update talda.config_talda set validar_cnpj_cpf = " + std::to_string(c.valida));
        ScriptedModalDriver driver;
        // The handler runs when a form of this name is shown modally. Its dialogs object lives
        // just as long as the handler, so it covers the messages raised inside the editor.
        driver.on(QStringLiteral("F_Entidade2_Cliente_Proprietario"), [&](plat::Form& f) {
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem));
            // The case counts as saved exactly when it has no message, hence the negated pointer
            // as the last argument.
            digitaDono(static_cast<TF_Entidade2_Cliente_Proprietario&>(f), "Sócio", c.documento, 10,
                       dialogs, !c.mensagem);
        });
        abre(driver,
             [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "B_ADICIONA2")); });
        // A refused owner must leave the table empty, which donos shows as "-".
        EXPECT_EQ(donos(), c.mensagem ? "-" : "19906:Sócio:10.00");
    }
}

// One owner with 50 is stored and a second is typed. 50 + 50 = 100 passes silently, 50 + 49.99 =
// 99.99 shows a message but is saved all the same, and 50 + 50.01 = 100.01 is refused. A message
// therefore doesn't mean a refusal, which is why the table has a separate salva column.
TEST_F(ClientePessoasTest, SharesAtOneHundredPassBelowWarnAndAboveAreRefused) {
    // The tests that look at the sum of the shares turn this setting on first.
    sql("update talda.config_talda set aprovacao_limite_credito = 1");
    const struct {
        double percentual;
        const char* mensagem;
        bool salva;
    } casos[] = {
        {50, nullptr, true},
        {49.99, "Percentual sobre participação não Excedeu 100%", true},
        {50.01, "Percentual sobre participação Excede 100%", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.percentual);
        sql("delete from talda_fin.cliente_proprietario");
        // The stored owner is written anew in each round, because the delete above also removes
        // the one saved by the round before.
        dono(19906, "Primeiro", "11144477735", "50");
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Cliente_Proprietario"), [&](plat::Form& f) {
            ScriptedDialogs dialogs;
            if (c.mensagem)
                dialogs.expect(QString::fromUtf8(c.mensagem));
            digitaDono(static_cast<TF_Entidade2_Cliente_Proprietario&>(f), "Segundo",
                       "11222333000181", c.percentual, dialogs, c.salva);
        });
        abre(driver,
             [&](TF_Entidade2_Cliente& t) { testsupport::userClick(botao(t, "B_ADICIONA2")); });
        // The seeded owner counts as well: 2 means the second was saved, 1 means only the first is
        // there.
        EXPECT_EQ(sql("select count(*) from talda_fin.cliente_proprietario"), c.salva ? "2" : "1");
    }
}

// When a stored share is changed, its old value has to leave the sum before the new one enters: 60
// + 40 - 60 + 70 = 110, which is refused. For a new owner there is no old value to take away.
TEST_F(ClientePessoasTest, AChangedShareCountsOnceAndANewOwnerStartsFromNothing) {
    sql("update talda.config_talda set aprovacao_limite_credito = 1");
    dono(19906, "Sessenta", "11144477735", "60");
    dono(19906, "Quarenta", "11222333000181", "40");
    ScriptedModalDriver driver;
    // The registered handler calls whatever this variable holds when the editor opens, so one
    // screen can play several editors in turn. It must be assigned before the button is clicked:
    // calling an empty std::function throws.
    std::function<void(TF_Entidade2_Cliente_Proprietario&)> editor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Proprietario"),
              [&](plat::Form& f) { editor(static_cast<TF_Entidade2_Cliente_Proprietario&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // 60 → 70 beside 40: 110.
        ASSERT_TRUE(
            t.Q_Entidade2_Proprietario.locate(QStringLiteral("NOME"), {plat::Value("Sessenta")}));
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            // The editor has picked up the stored share on opening, before anything is typed.
            EXPECT_EQ(p.PercentualAntigo, 60);
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Percentual sobre participação Excede 100%"));
            digitaDono(p, "Sessenta", "11144477735", 70, dialogs, false);
        };
        testsupport::userClick(botao(t, "B_MODIFICA2"));
        // Beside owners summing 80, a new owner of 20 passes without a word.
        sql("update talda_fin.cliente_proprietario set percentual = 20 where nome = 'Quarenta'");
        // The other owner's share was just changed from 40 to 20 in the table, so the sum is 60 +
        // 20 + 20 = 100. A share read before that update would give 120 and a refusal, and an old
        // value of 60 kept from the previous editor would give 80 - 60 + 20 = 40 and the message
        // for sums below 100.
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            ScriptedDialogs dialogs;
            digitaDono(p, "Vinte", "34608514300", 20, dialogs, true);
            // An exact 100 must be silent, so the log of all dialogs is checked and not just the
            // queue of expected ones.
            EXPECT_TRUE(dialogs.log.empty());
        };
        testsupport::userClick(botao(t, "B_ADICIONA2"));
    });
    // The refused 70 left no trace, so the first owner still has 60.
    EXPECT_EQ(donos(), "19906:Sessenta:60.00 19906:Quarenta:20.00 19906:Vinte:20.00");
}

TEST_F(ClientePessoasTest, TheClientsOwnDocumentIsRefusedAndOtherClientsOwnersAreAskedFor) {
    sql("update talda.config_talda set aprovacao_limite_credito = 1");
    // Client 19932 is seeded before 19931, so the question's "19931, 19932" shows that the list is
    // sorted by client and not by order of entry. Both have a share of 100, which must not count
    // towards the shares of client 19906.
    dono(19932, "Comum", "11144477735", "100");
    dono(19931, "Comum", "11144477735", "100");
    ScriptedModalDriver driver;
    std::function<void(TF_Entidade2_Cliente_Proprietario&)> editor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Proprietario"),
              [&](plat::Form& f) { editor(static_cast<TF_Entidade2_Cliente_Proprietario&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // The party's own CPF, typed without its punctuation.
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            ScriptedDialogs dialogs;
            // This is a different message from the "CPF inválido !" of the digit check: the
            // document itself is well formed, but it belongs to the client.
            dialogs.expect(QStringLiteral("CPF/CNPJ Inválido !"));
            digitaDono(p, "Eu", "52998224725", 100, dialogs, false);
        };
        testsupport::userClick(botao(t, "B_ADICIONA2"));
        // Owner of two other clients: No abandons, Yes saves.
        for (int resposta : {plat::mrNo, plat::mrYes}) {
            // The answer decides the outcome: with No the row stays in editing and digitaDono
            // drops it, with Yes it is saved. The editor is set again in each round, before the
            // click, because it captures that round's answer.
            editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
                ScriptedDialogs dialogs;
                dialogs.expect(
                    QStringLiteral("O sócio Comum é também sócio do(s) seguinte(s) cliente(s): "
                                   "19931, 19932. Deseja continuar o Cadastramento do mesmo?"),
                    resposta);
                digitaDono(p, "Comum", "11144477735", 100, dialogs, resposta == plat::mrYes);
            };
            testsupport::userClick(botao(t, "B_ADICIONA2"));
        }
        // Changing him asks about the other clients only, never about himself.
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            ScriptedDialogs dialogs;
            // Only a part of the question is given, but it runs from "cliente(s): " to the full
            // stop and so fixes the whole list. If the current client were included, 19906 would
            // appear in it and the text would not match.
            dialogs.expect(QStringLiteral("cliente(s): 19931, 19932."), plat::mrYes);
            digitaDono(p, "Comum", "11144477735", 100, dialogs, true);
        };
        // Only the Yes round may have stored an owner. With a single row the list can stand on no
        // other, so the modify button opens the right one.
        ASSERT_EQ(t.Q_Entidade2_Proprietario.recordCount(), 1);
        testsupport::userClick(botao(t, "B_MODIFICA2"));
    });
    EXPECT_EQ(sql("select count(*) from talda_fin.cliente_proprietario where codigo_cliente = "
                  "19906"),
              "1");
}

// Two connections are compared here: sql sees the session's own uncommitted changes, while outra
// sees only what has been committed.
TEST_F(ClientePessoasTest, ARefusedOwnerLeavesTheSessionsWorkPendingAndNothingCommitted) {
    sql("update talda.config_talda set validar_cnpj_cpf = 1");
    ScriptedModalDriver driver;
    std::function<void(TF_Entidade2_Cliente_Proprietario&)> editor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Proprietario"),
              [&](plat::Form& f) { editor(static_cast<TF_Entidade2_Cliente_Proprietario&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        // The client changed: saved into the party's transaction first.
        poe(t.qryCliente, "CONTATO", QStringLiteral("Maria"));
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("CNPJ inválido !"));
            digitaDono(p, "Sócio", "123456789012", 10, dialogs, false);
            // The editor is still open at this point. The transaction holding the client's change
            // must survive the refusal, as the next two queries rely on it.
            ASSERT_TRUE(satelitecliente::modulo().inTransaction());
            // The client's change is still pending in the session.
            EXPECT_EQ(sql("select coalesce(contato, '-') from talda_fin.cliente where "
                          "codigo_cliente = 19906"),
                      "Maria");
            // Seen from outside, the contact is still null and there are no owners, hence "- 0".
            EXPECT_EQ(outra("select coalesce(contato, '-') || ' ' || (select count(*) from "
                            "talda_fin.cliente_proprietario) from talda_fin.cliente where "
                            "codigo_cliente = 19906"),
                      "- 0");
        };
        testsupport::userClick(botao(t, "B_ADICIONA2"));
        // Closing the editor with mrCancel has not ended the transaction either, so the client's
        // change still waits for a later commit.
        EXPECT_TRUE(satelitecliente::modulo().inTransaction());
        // A good owner's save commits the session's work with it.
        editor = [&](TF_Entidade2_Cliente_Proprietario& p) {
            ScriptedDialogs dialogs;
            digitaDono(p, "Sócio", "11144477735", 10, dialogs, true);
        };
        testsupport::userClick(botao(t, "B_ADICIONA2"));
    });
    // The contact, saved before the refusal, and the one good owner arrive together; the refused
    // one is not counted.
    EXPECT_EQ(outra("select coalesce(contato, '-') || ' ' || (select count(*) from "
                    "talda_fin.cliente_proprietario) from talda_fin.cliente where "
                    "codigo_cliente = 19906"),
              "Maria 1");
}

// Two dependants are stored, one active and one inactive, and the same screen is then used to
// rename the second and to add a third.
TEST_F(ClientePessoasTest, AnInactiveDependantIsRedAndSairWhileChangingSavesTheRow) {
    sql("insert into talda_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, "
        "inativo, grau_parentesco, sexo) values (4601, 19906, 'Ana', 0, 1, 'F'), "
        "(4602, 19906, 'Beto', 1, 7, 'M')");
    ScriptedModalDriver driver;
    std::function<void(TF_Entidade2_Cliente_Dependente&)> editor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Dependente"),
              [&](plat::Form& f) { editor(static_cast<TF_Entidade2_Cliente_Dependente&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        plat::DBGrid* grade = t.satelite(QStringLiteral("DBGrid9"));
        ASSERT_EQ(t.Q_Dependentes.recordCount(), 2);
        // Reads the text colour the grid's model gives for a row. Where the model sets none, the
        // conversion yields an invalid QColor, so an invalid colour means the default one.
        const auto cor = [&](int row) {
            return grade->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
        };
        EXPECT_FALSE(cor(0).isValid());
        EXPECT_EQ(cor(1), QColor(Qt::red));
        // The column shows the text for the stored code 7, not the number.
        EXPECT_EQ(grade->model()->index(1, 3).data().toString(), QStringLiteral("Conjuge"));
        // Sair while changing a stored row saves it.
        t.Q_Dependentes.last();
        editor = [&](TF_Entidade2_Cliente_Dependente& d) {
            // The editor opens with the stored row already in Edit; that state is what leads the
            // exit button to save.
            EXPECT_EQ(d.MainTable->state(), plat::DataSet::State::Edit);
            poe(*d.MainTable, "NOME", QStringLiteral("Roberto"));
            // A time of 15:30 is given on purpose: the final query expects 00:00, so only the date
            // may be stored.
            poe(*d.MainTable, "DATA_NASCIMENTO",
                plat::Value(QDateTime(QDate(2001, 2, 3), QTime(15, 30))));
            // No dialog is scripted, as leaving this editor saves the change without a question.
            testsupport::userClick(d.B_Sair);
        };
        testsupport::userClick(botao(t, "b_modifica_dependente"));
        // A new one starts male, son, active; a wrong CPF only warns.
        editor = [&](TF_Entidade2_Cliente_Dependente& d) {
            sql("update talda.config_talda set validar_cnpj_cpf = 1");
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("CPF inválido !"));
            d.DBEdit3->setText(QStringLiteral("12345678900"));
            // setText doesn't move the focus, so the exit handler is called by hand. It must not
            // throw: a wrong CPF here gives a message but doesn't hold the user in the field.
            EXPECT_NO_THROW(d.DBEdit3Exit());
            d.DBEdit3->setText(QStringLiteral("11144477735"));
            d.DBEdit3Exit();
            EXPECT_FALSE(dialogs.pending());
            // These values were set by the editor itself; the test has typed nothing into the
            // three fields.
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("SEXO")).asString(), "M");
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("GRAU_PARENTESCO")).asInteger(), 1);
            EXPECT_EQ(d.MainTable->fieldByName(QStringLiteral("INATIVO")).asInteger(), 0);
            poe(*d.MainTable, "NOME", QStringLiteral("Caio"));
            testsupport::userClick(d.B_Grava);
        };
        testsupport::userClick(botao(t, "b_adiciona_dependente"));
        // The list on the client screen has been read again after the save and shows the new row.
        EXPECT_EQ(t.Q_Dependentes.recordCount(), 3);
    });
    // Read over the other connection, so the rows are committed. Beto appears as Roberto, still
    // inactive (1), and Caio without a birth date shows "-".
    EXPECT_EQ(outra("select string_agg(nome || ':' || coalesce(to_char(data_nascimento, "
                    "'DD/MM/YYYY HH24:MI'), '-') || ':' || inativo, ' ' order by nome) from "
                    "talda_fin.dependentes"),
              "Ana:-:0 Caio:-:0 Roberto:03/02/2001 00:00:1");
}

TEST_F(ClientePessoasTest, ARestrictedTypeTakesOnlyItsValuesAndAStoredRowChangesOnlyItsValue) {
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, razao_social) values "
        "(7, 'Fornecedor Sete')");
    // The last column tells whether a type is restricted: type 1 takes only the values listed for
    // it, type 2 takes free text and so has no rows in the value table.
    sql("insert into talda_fin.tipo_informacao values (1, 'Porte', 1), (2, 'Observação', 0)");
    sql("insert into talda_fin.tipo_informacao_valor values (1, 'G', 'Grande'), "
        "(1, 'P', 'Pequeno')");
    sql("insert into talda_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, "
        "codigo_fornecedor, id_tipo_informacao, valor) values (4601, 19906, 7, 1, 'P')");
    ScriptedModalDriver driver;
    std::function<void(TF_Entidade2_Cliente_Informacao&)> editor;
    driver.on(QStringLiteral("F_Entidade2_Cliente_Informacao"),
              [&](plat::Form& f) { editor(static_cast<TF_Entidade2_Cliente_Informacao&>(f)); });
    abre(driver, [&](TF_Entidade2_Cliente& t) {
        ASSERT_EQ(t.Q_Entidade2_Informacao.recordCount(), 1);
        // The list shows the description that belongs to the stored value "P", taken from the
        // value table.
        EXPECT_EQ(
            t.Q_Entidade2_Informacao.fieldByName(QStringLiteral("DESCRICAO_VALOR")).asString(),
            "Pequeno");
        editor = [&](TF_Entidade2_Cliente_Informacao& e) {
            // Supplier and type are locked while changing.
            EXPECT_FALSE(e.DBEdit1->isEnabled());
            EXPECT_FALSE(e.SpeedButton1->isEnabled());
            plat::DataSet& q = *e.MainTable;
            // "X" is not among the values of type 1, which are "G" and "P".
            poe(q, "VALOR", QStringLiteral("X"));
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Valor inválido para este tipo de informação !"));
            // Here the exit handler throws after its message, unlike the dependant's CPF field,
            // which only warns.
            EXPECT_ANY_THROW(e.DBEdit3Exit());
            // The message is queued a second time because the save button checks the value again,
            // whether or not the field was left properly.
            dialogs.expect(QStringLiteral("Valor inválido para este tipo de informação !"));
            testsupport::userClick(e.B_Grava);
            // The refused save keeps the row open, so the value can be corrected in the same
            // editor.
            EXPECT_TRUE(q.editing());
            poe(q, "VALOR", QStringLiteral("G"));
            // Leaving the field with a valid value also fetches its description, which changes
            // from "Pequeno" to "Grande".
            e.DBEdit3Exit();
            EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_VALOR")).asString(), "Grande");
            testsupport::userClick(e.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        };
        testsupport::userClick(botao(t, "B_modifica_Info_Especificas"));
        // A new row: supplier and type open; a free type takes anything.
        editor = [&](TF_Entidade2_Cliente_Informacao& e) {
            EXPECT_TRUE(e.DBEdit1->isEnabled());
            plat::DataSet& q = *e.MainTable;
            // The same supplier gets a second row under another type, so supplier and type
            // together tell the two rows apart.
            poe(q, "CODIGO_FORNECEDOR", 7);
            poe(q, "ID_TIPO_INFORMACAO", 2);
            poe(q, "VALOR", QStringLiteral("Cliente antigo"));
            testsupport::userClick(e.B_Grava);
        };
        testsupport::userClick(botao(t, "B_Adiciona_Info_Especificas"));
        EXPECT_EQ(t.Q_Entidade2_Informacao.recordCount(), 2);
    });
    // The stored row kept supplier 7 and type 1 and changed only its value from P to G; the free
    // text was committed as typed.
    EXPECT_EQ(outra("select string_agg(codigo_fornecedor || ':' || id_tipo_informacao || ':' || "
                    "valor, ' ' order by id_tipo_informacao) from talda_fin.cliente_fornecedor"),
              "7:1:G 7:2:Cliente antigo");
}

}  // namespace clientepessoassatelitetest
