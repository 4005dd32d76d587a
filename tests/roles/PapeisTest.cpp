// The co-op member's and the livestock adviser's screens, opened from the
// entity detail's "&Detalhe" as a clerk opens them, saving into the party's
// transaction that the hub commits.
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/PapelFixture.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_AssessorPecuario.h"
#include "roles/U_Entidade2_Cooperado.h"
#include "support/Scripted.h"

using roles::TF_Entidade2_AssessorPecuario;
using roles::TF_Entidade2_Cooperado;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

using rolestest::kGravar;
using rolestest::modulo;

// Each helper ties a screen class to its radio button in the entity detail and its form name, then
// runs the given action while the screen is open. Checks inside the action see the screen's
// unsaved state; checks after it see what the hub made of the result.
class PapelTest : public rolestest::TelaPapelTest {
  protected:
    // Passing 0 as the party is for a test that has prepared the detail itself and has a change
    // pending there.
    void cooperado(int entidade, const std::function<void(TF_Entidade2_Cooperado&)>& acao) {
        abre<TF_Entidade2_Cooperado>(entidade, detalhe->rbCooperado, "F_Entidade2_Cooperado", acao);
    }
    void assessor(int entidade, const std::function<void(TF_Entidade2_AssessorPecuario&)>& acao) {
        abre<TF_Entidade2_AssessorPecuario>(entidade, detalhe->rbAssessorPecuario,
                                            "F_Entidade2_AssessorPecuario", acao);
    }
};

}  // namespace

TEST_F(PapelTest, ANewMemberRowTakesThePartysCodeAndSavesOnceWithItsRelationship) {
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        // Without a member row the screen opens on an empty dataset, and saving stays off until
        // something is typed.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_TRUE(t.QryCooperado.isEmpty());
        // The date is typed as bare digits, day first: 05032024 is stored as 05/03/2024. The first
        // entry is also what moves the dataset into Insert and fills the defaults checked below.
        digita(t.DBDateEdit1, QStringLiteral("05032024"));
        ASSERT_EQ(t.QryCooperado.state(), plat::DataSet::State::Insert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        plat::DataSet& q = t.QryCooperado;
        // The member code is copied from party 700, whose code is 7700, and the person type J
        // follows from the party being a company.
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_COOPERADO")).asString(), "7700");
        EXPECT_EQ(q.fieldByName(QStringLiteral("FORMA_PAGAMENTO")).asString(), "C");
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO_CARRETO")).asString(), "C");
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO_PESSOA")).asString(), "J");
        EXPECT_EQ(q.fieldByName(QStringLiteral("FORNECEDOR_NAO_COOPERADO")).asString(), "0");
        // Called directly instead of through the button, so the screen stays open and a second
        // save can be tried on the same row.
        ASSERT_TRUE(t.GravaCooperado());
        EXPECT_EQ(relacoes(700, 19), "1");
        EXPECT_FALSE(t.B_Grava->isEnabled());
        // Saved again: no second relationship.
        digita(t.DBEdit6, QStringLiteral("Maria"));
        // The row exists by now, so this save changes it, and the relationship must be recognised
        // as already present.
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(relacoes(700, 19), "1");
    // The three columns are joined without separators: code 7700, date 05/03/2024 and payee Maria.
    // The name typed before the second save must be in the same row as the date from the first.
    EXPECT_EQ(outra("select codigo_cooperado || to_char(data_admissao, 'DD/MM/YYYY') || "
                    "favorecido from talda_coop.cooperado where id_entidade = 700"),
              "770005/03/2024Maria");
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade "
                    "where id_entidade = 700 and id_tipo_entidade = 19"),
              "1");
    EXPECT_TRUE(detalhe->cbCooperado->checked());

    // An individual's member row is of a person.
    cooperado(701, [&](TF_Entidade2_Cooperado& t) {
        // Typed in lower case and read back as ABC, so the field converts its input. Party 701 is
        // an individual, hence person type F.
        digita(t.DBEdit1, QStringLiteral("abc"));
        EXPECT_EQ(t.QryCooperado.fieldByName(QStringLiteral("TIPO_PESSOA")).asString(), "F");
        EXPECT_EQ(t.QryCooperado.fieldByName(QStringLiteral("CODIGO_ANTIGO")).asString(), "ABC");
        ScriptedDialogs dialogs;
        // The typed text left the row unsaved, so closing must ask; answering no lets the action
        // end without storing it.
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    });
}

TEST_F(PapelTest, AnInactivePartyOpensEveryScreenReadOnlyButSair) {
    // There is no where clause, so both parties used below become inactive.
    sql("update talda_ven.entidade set ativa = 0");
    sql("insert into talda_coop.cooperado (id_cooperado, codigo_cooperado, id_entidade, "
        "forma_pagamento) values (1, 7700, 700, 'B')");
    // Applied to both screens. Buttons are included when their parent is visible even if they are
    // hidden themselves, so a button that appears later cannot be enabled unnoticed.
    const auto soSair = [](forms::TF_DetailGrid2& t) {
        for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
            if (b->isVisible() || b->parentWidget()->isVisible()) {
                // Enabled must equal being B_Sair, which checks both directions at once: the exit
                // works and no other button does.
                EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
            }
        }
        // Being read-only or being disabled is enough, since either one stops typing.
        for (QLineEdit* e : t.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        EXPECT_FALSE(t.Grava1->isEnabled());
        EXPECT_TRUE(t.Sair1->isEnabled());
    };
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        soSair(t);
        // The memo is not a QLineEdit, so the search in soSair passes it by; it and the payment
        // group are checked by name.
        EXPECT_FALSE(t.DBMemo1->isEnabled());
        EXPECT_FALSE(t.rgFormaPagamento->isEnabled());
        // No dialog is scripted here: with nothing changeable there is no question to answer, and
        // the screen simply closes as cancelled.
        t.B_Sair->click();
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    assessor(700, [&](TF_Entidade2_AssessorPecuario& t) {
        soSair(t);
        // For an active party the adviser's row is started as soon as the screen opens. An
        // inactive party must not get one, not even in memory, and the count of zero below
        // confirms that none was stored.
        EXPECT_FALSE(t.Q_AssessorPecuario.editing());
        t.B_Sair->click();  // nothing to ask: nothing can change
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    EXPECT_EQ(sql("select count(*) from talda_pec.assessor_pecuario"), "0");
}

TEST_F(PapelTest, ClosingWithChangesAsks) {
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        // Typing one field starts a new row, which gives the screen something to ask about on
        // exit.
        digita(t.DBEdit7, QStringLiteral("M-1"));
        ScriptedDialogs dialogs;
        // Cancel means stay: the result remains mrNone, and the row keeps both its Insert state
        // and the typed text. The same screen can then be closed again with another answer.
        dialogs.expect(kGravar, plat::mrCancel, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_EQ(t.QryCooperado.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(t.DBEdit7->text(), "M-1");
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    // After answering no, neither the member row nor its relationship may exist, and the hub's box
    // must not be ticked.
    EXPECT_EQ(sql("select count(*) from talda_coop.cooperado"), "0");
    EXPECT_EQ(relacoes(700, 19), "0");
    EXPECT_FALSE(detalhe->cbCooperado->checked());

    // Yes saves before leaving.
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        digita(t.DBEdit7, QStringLiteral("M-2"));
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        // The result is mrCancel although the data was saved, because the screen was left through
        // B_Sair. The row read below is therefore what proves the save, not the modal result.
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    EXPECT_EQ(outra("select numero_matricula from talda_coop.cooperado"), "M-2");
}

TEST_F(PapelTest, AFailingRelationshipInsertKeepsTheRowInEditAndStoresNothingOfTheRole) {
    // The party holds a role already, so the hub commits after the screen.
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (700, 700, 'Cooperativa Sul')");
    // Inserted before the trigger exists; afterwards the same statement would be refused.
    sql("insert into talda_ven.relacionamento_entidade values (1, 700, 13)");
    // The text raised here is what the test later looks for in the error box, so the two must stay
    // alike.
    sql("create function talda.recusa_relacao() returns trigger language plpgsql as "
        "$$ begin raise exception 'relacao recusada'; end $$");
    // It fires before each insert into the relationship table, so saving the member fails at its
    // relationship while its own row would have been accepted.
    sql("create trigger recusa before insert on talda_ven.relacionamento_entidade "
        "for each row execute function talda.recusa_relacao()");
    // The detail is prepared and edited by hand so that the party has an unsaved change of its own
    // when the role screen opens. Whether that change survives the role's failure is the point of
    // the last checks.
    detalhe->PreparaDetalhe(700, false);
    detalhe->qryEntidade.edit();
    detalhe->qryEntidade.fieldByName(QStringLiteral("FANTASIA")).setAsString(QStringLiteral("Sul"));
    cooperado(0, [&](TF_Entidade2_Cooperado& t) {
        digita(t.DBEdit6, QStringLiteral("Maria"));
        // The database's own text in the application's error box.
        QString erro;
        ScriptedModalDriver erros;
        // The error box is modal and would block the test, so the driver handles it when it
        // appears and gathers the text of its memo fields.
        erros.on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
            for (auto* m : f.findChildren<QPlainTextEdit*>())
                erro += m->toPlainText();
        });
        testsupport::userClick(t.B_Grava);
        EXPECT_TRUE(erro.contains(QStringLiteral("relacao recusada"))) << erro.toStdString();
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        // The failed save must leave the row editable with Maria still in it, so the clerk can try
        // again without retyping.
        EXPECT_TRUE(t.QryCooperado.editing());
        EXPECT_EQ(t.QryCooperado.fieldByName(QStringLiteral("FAVORECIDO")).asString(), "Maria");
        // Zero rows here means that the member row was undone together with its refused
        // relationship.
        EXPECT_EQ(sql("select count(*) from talda_coop.cooperado"), "0");
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrNo);
        t.B_Sair->click();
    });
    // The party's own change is committed even though the role was not, so undoing the role must
    // not roll back the whole transaction. The single relationship counted below is the one
    // inserted before the trigger.
    EXPECT_EQ(outra("select fantasia from talda_ven.entidade where id_entidade = 700"), "Sul");
    EXPECT_EQ(outra("select count(*) from talda_coop.cooperado"), "0");
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade"), "1");
}

TEST_F(PapelTest, ThePaymentFormShowsTheBankFieldsOnlyForDepositAndNpr) {
    sql("insert into talda_fin.banco (codigo_banco, nome) values (237, 'Bradesco')");
    // The row starts with payment form B and a full set of bank details, so there is something to
    // hide and to clear.
    sql("insert into talda_coop.cooperado (id_cooperado, codigo_cooperado, id_entidade, "
        "forma_pagamento, codigo_banco, codigo_agencia, agencia, conta_corrente) "
        "values (1, 7700, 700, 'B', 237, '01', '1234', '5678-9')");
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        EXPECT_TRUE(t.DBEdit2->isVisible());
        EXPECT_EQ(t.txtNomeBanco->caption(), "Bradesco");
        escolhe(t.rgFormaPagamento, 2);  // Dinheiro
        // The list type is spelled out because the controls are of different classes, from which
        // no common element type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{t.DBEdit2, t.b_banco, t.DBEdit3,
                                                          t.DBEdit4, t.DBEdit5, t.lblBanco})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
        // Hiding is not enough: the values must be null as well, or a member paid in cash would
        // still be saved with a bank account.
        for (const char* c : {"CODIGO_BANCO", "CODIGO_AGENCIA", "AGENCIA", "CONTA_CORRENTE"})
            EXPECT_TRUE(t.QryCooperado.fieldByName(QString::fromLatin1(c)).isNull()) << c;
        // The fields come back empty, since the switch to cash cleared them. The bank has to be
        // typed again.
        escolhe(t.rgFormaPagamento, 3);  // NPR
        EXPECT_TRUE(t.DBEdit2->isVisible());
        EXPECT_TRUE(t.DBEdit5->isVisible());
        digita(t.DBEdit2, QStringLiteral("237"));
        EXPECT_EQ(t.txtNomeBanco->caption(), "Bradesco");
        // An unknown code must blank the name, otherwise Bradesco would stay beside a number that
        // is not its own.
        digita(t.DBEdit2, QStringLiteral("999"));
        EXPECT_EQ(t.txtNomeBanco->caption(), "");
        digita(t.DBEdit2, QStringLiteral("237"));
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // N for the payment form, 237 for the retyped bank and a dash for the agency, which was
    // cleared and not entered again. Without coalesce that null would turn the whole concatenation
    // into null.
    EXPECT_EQ(outra("select forma_pagamento || codigo_banco || coalesce(agencia, '-') "
                    "from talda_coop.cooperado"),
              "N237-");
}

TEST_F(PapelTest, TheAccountingAccountMustBeALeafAndAnUnknownOneIsLeftEmpty) {
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao) values (10, 1, 1100, 'Cooperados'), (11, 1, 1101, 'Cooperado Sul')");
    // This makes account 10 the parent of 11. Typing 1100 therefore finds a group, while 1101 is a
    // leaf that can be saved.
    sql("update talda_fis.conta_contabil set codigo_conta_pai = 10 where codigo_conta_contabil = "
        "11");
    cooperado(700, [&](TF_Entidade2_Cooperado& t) {
        // What is typed is the account number, not its key. The name appears even for a group
        // account, because being a leaf is checked at saving.
        digita(t.DBEdit19, QStringLiteral("1100"));
        EXPECT_EQ(t.txtContaContabil->caption(), "Cooperados");
        ScriptedDialogs dialogs;
        // The refusal comes before anything is written: the screen stays open in edit and the
        // table is still empty.
        dialogs.expect(QStringLiteral("A conta contábil não é do último nível !"));
        testsupport::userClick(t.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_TRUE(t.QryCooperado.editing());
        EXPECT_EQ(sql("select count(*) from talda_coop.cooperado"), "0");

        // An account that does not exist is not refused: the name goes blank and the row is saved
        // with a null key, which the query shows as -1.
        digita(t.DBEdit19, QStringLiteral("555"));
        EXPECT_EQ(t.txtContaContabil->caption(), "");
        ASSERT_TRUE(t.GravaCooperado());
        EXPECT_EQ(sql("select coalesce(codigo_conta_contabil, -1) from talda_coop.cooperado"),
                  "-1");
        // A valid number on the row just saved. The stored value is its key, so 1101 ends up as
        // 11.
        digita(t.DBEdit19, QStringLiteral("1101"));
        t.B_Grava->click();
    });
    EXPECT_EQ(outra("select codigo_conta_contabil from talda_coop.cooperado"), "11");
}

TEST_F(PapelTest, TheAdviserRowIsMadeAtOpeningAndKeptOnlyWhenSaved) {
    sql("insert into talda_pec.tipo_comissao values (3, 'Por cabeça')");
    sql("insert into talda_fin.tipo_fechamento_comissao values (1, 'Mensal')");
    // Reads the sequence's next value without taking it, since nextval would use up the number the
    // screen is about to get. On a new sequence is_called is false and last_value itself comes
    // next: 1 gives 1. Once 1 has been taken, is_called is true and the answer is 2.
    const std::string proximo =
        sql("select case when is_called then last_value + 1 else last_value end from "
            "talda_pec.sq_assessor_pecuario");
    assessor(701, [&](TF_Entidade2_AssessorPecuario& t) {
        // Unlike the member's screen, this one starts its row and draws its key on opening, so
        // saving is enabled before a single key is pressed.
        ASSERT_EQ(t.Q_AssessorPecuario.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(t.Q_AssessorPecuario.fieldByName(QStringLiteral("ID_ASSESSOR_PECUARIO"))
                      .asString()
                      .toStdString(),
                  proximo);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        // An unknown commission type leaves the name blank, and a known one entered afterwards
        // fills it in.
        digita(t.DBEdit1, QStringLiteral("99"));
        EXPECT_EQ(t.txtTipoComissao->caption(), "");
        digita(t.DBEdit1, QStringLiteral("3"));
        EXPECT_EQ(t.txtTipoComissao->caption(), "Por cabeça");
        ScriptedDialogs dialogs;
        // Even an unsaved row made by the screen itself counts as a change, so leaving asks. The
        // log must hold that one question and nothing else.
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(dialogs.log.size() == 1);
    });
    // The key was drawn, but answering no leaves neither a row nor a relationship behind.
    EXPECT_EQ(sql("select count(*) from talda_pec.assessor_pecuario"), "0");
    EXPECT_EQ(relacoes(701, 16), "0");

    assessor(701, [&](TF_Entidade2_AssessorPecuario& t) {
        digita(t.DBEdit1, QStringLiteral("3"));
        digita(t.DBEdit2, QStringLiteral("1"));
        EXPECT_EQ(t.txtTipoFechamento->caption(), "Mensal");
        t.B_Grava->click();
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The two keys typed, commission type 3 and closing type 1, seen after the screen was
    // accepted; the relationship of type 16 must exist exactly once beside them.
    EXPECT_EQ(outra("select id_tipo_comissao || '/' || id_tipo_fechamento_comissao from "
                    "talda_pec.assessor_pecuario where id_entidade = 701"),
              "3/1");
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade "
                    "where id_entidade = 701 and id_tipo_entidade = 16"),
              "1");
    EXPECT_TRUE(detalhe->cbAssessorPecuario->checked());
}

TEST_F(PapelTest, TheAdviserRoleIsDeletedWithOrWithoutItsRow) {
    // Party 700 has just the relationship, while 701 also has an adviser row. Deleting the role
    // must work for both, so a missing row cannot count as an error.
    sql("insert into talda_ven.relacionamento_entidade values (1, 700, 16), (2, 701, 16)");
    sql("insert into talda_pec.assessor_pecuario (id_assessor_pecuario, id_entidade) "
        "values (5, 701)");
    for (int entidade : {700, 701})
        apagaPeloHub(entidade, detalhe->rbAssessorPecuario, detalhe->cbAssessorPecuario,
                     QStringLiteral("Deseja excluir os dados de assessor pecuário?"), 16);
    EXPECT_EQ(sql("select count(*) from talda_pec.assessor_pecuario"), "0");
}

TEST_F(PapelTest, RefusedWritesOfRoleDatasetsAreToldInTheirOwnWords) {
    sql("insert into talda_pec.tipo_comissao values (3, 'Por cabeça')");
    // Each case provokes the same duplicate key and differs in the handler it installs. The query
    // selects no rows but still supplies the columns, so a new row can be appended to it.
    const auto tenta = [](const std::function<void(plat::DataSet&)>& trata) {
        plat::Query q;
        plat::UpdateSql u;
        q.sql().setText(QStringLiteral(
            "select id_tipo_comissao, descricao from talda_pec.tipo_comissao where false"));
        u.insertSql().setText(
            QStringLiteral("insert into talda_pec.tipo_comissao values "
                           "(:id_tipo_comissao, :descricao)"));
        // With cached updates post() keeps the row in memory, and the insert reaches the database
        // in applyUpdates(), where the handler has to deal with the refusal.
        q.setCachedUpdates(true);
        q.setUpdateObject(&u);
        trata(q);
        q.open();
        q.append();
        q.fieldByName(QStringLiteral("id_tipo_comissao")).setValue(3);
        q.fieldByName(QStringLiteral("descricao")).setAsString(QStringLiteral("Outra"));
        q.post();
        // The handler has shown its own message by now; the SilentAbort stops the caller without
        // carrying a second text to report.
        EXPECT_THROW(q.applyUpdates(), plat::SilentAbort);
    };
    // The first handler adds the database's own text to a general sentence. The second replaces it
    // with a phrase chosen by the violated constraint, here the table's primary key.
    const struct {
        std::function<void(plat::DataSet&)> trata;
        QString texto;
        QString caption;
    } casos[] = {
        {[](plat::DataSet& q) { roles::MostraErroGravacao(q); },
         QStringLiteral("Erro durante a gravação dos dados.\rduplicate key"), QString()},
        {[](plat::DataSet& q) {
             // The constraint is named together with its schema; the phrase is found by that full
             // name.
             roles::MostraFraseRestricao(q, {{"talda_pec.pk_tipo_comissao", "Tipo já existe."}});
         },
         QStringLiteral("Tipo já existe."), QStringLiteral("Mensagem")},
        {[](plat::DataSet& q) {
             // The listed constraint is not the one violated, so its phrase must not appear and
             // the general sentence given as the last argument takes its place.
             roles::MostraFraseRestricao(q, {{"outra_restricao", "Nunca."}},
                                         QStringLiteral("Erro durante a gravação dos dados."));
         },
         QStringLiteral("Erro durante a gravação dos dados."), QStringLiteral("Mensagem")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        // Scripted before the attempt, because the dialog opens inside applyUpdates(), before
        // control returns here.
        ScriptedDialogs dialogs;
        dialogs.expect(c.texto, plat::mrOk, c.caption);
        tenta(c.trata);
        EXPECT_FALSE(dialogs.pending());
    }
}
