// "Distribuição Financeira": who may change the rows, a new row's value, the
// warning after a deletion, the total check at the close, the lock of titles
// whose cost is kept on their invoice, and applying an apportionment table.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "payables/DetalhePagarFixture.h"

using pagartest::DetalhePagarTest;
using testsupport::ScriptedDialogs;

namespace {

// Works the cost rows of a payable title through its detail form and checks what is stored for the
// title. A test seeds rows with linha, opens the title with altera, acts on the buttons or on the
// cost query inside the callback, and reads the stored rows with custos. Tests that change the
// title itself through admin run pesquisa again before altera, so the form does not work from
// stale data. The derived fixture adds an apportionment table and looks at when its rows become
// visible outside the form's transaction.
class RateioPagarTest : public DetalhePagarTest {
  protected:
    // Writes straight to the table, past the form and its checks. The value is pasted into the SQL
    // as text, so it needs a decimal point, as in "830.50", while the screens show a comma.
    void linha(qint64 titulo, int empenho, int objeto, const char* valor) {
        admin(
            "insert into talda_fin.custo_titulo_pagar (sequencial_titulo_pagar, codigo_empenho, "
            "codigo_objeto_custo, valor) values (" +
            std::to_string(titulo) + ", " + std::to_string(empenho) + ", " +
            std::to_string(objeto) + ", " + valor + ")");
    }
};

TEST_F(RateioPagarTest, WithoutTheRightEachButtonNamesItsAction) {
    admin(
        "update talda_rh.funcionario set permite_excluir_distrib_fin = 0 where username = "
        "'demo'");
    // Gives the change and delete buttons a row to act on, so the refusal cannot be put down to an
    // empty list.
    linha(820002, 74001, 741, "100");
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        // Each button is paired with the verb its message must contain. The message is otherwise
        // the same, so a mixed-up action would leave the expected dialog pending.
        const std::pair<plat::SpeedButton*, const char*> casos[] = {
            {d.b_adiciona, "adicionar"}, {d.b_modifica, "alterar"}, {d.b_exclui, "excluir"}};
        for (const auto& [botao, palavra] : casos) {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Usuário não possui permissão para %1 a Distribuição "
                                          "Financeira !")
                               .arg(QLatin1String(palavra)));
            botao->click();
            EXPECT_FALSE(dialogs.pending()) << palavra;
        }
        titulo().cancel();
    });
    EXPECT_EQ(custos(820002), "100.00");
}

TEST_F(RateioPagarTest, AnApprovedTitleIsClosedToWhoMayNotChangeApprovedDistributions) {
    // Approval is on and changing titles is allowed, which leaves the user's missing right over
    // distributions as the reason for a refusal.
    admin(
        "update talda.config_talda set aprovacao_pagamento = 1; "
        "update talda_fin.parametros set altera_titulo_pagar = 1; "
        "update talda_rh.funcionario set alterar_distribuicao = 0 where username = 'demo'");
    // The same title is tried with two origins: "D" is refused with the message, "P" is let
    // through without one.
    for (const char* origem : {"D", "P"}) {
        admin(std::string("update talda_fin.titulo_pagar set origem = '") + origem +
              "' where sequencial_titulo_pagar = 820004");
        // The origin was changed behind the list's back, so the search is repeated before the
        // title is opened.
        pesquisa(true, true, true, 0);
        altera(820004, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            ScriptedDialogs dialogs;
            if (origem[0] == 'D')
                dialogs.expect(
                    QStringLiteral("Distribuição Financeira de Títulos Aprovados ou "
                                   "Vistados !"));
            EXPECT_EQ(d.VerificaPermissaoDistribuicao(0), origem[0] == 'P') << origem;
            EXPECT_FALSE(dialogs.pending());
            titulo().cancel();
        });
    }
}

TEST_F(RateioPagarTest, ANewRowTakesWhatIsLeftToDistribute) {
    admin(
        "update talda_fin.titulo_pagar set valor = 1000 where sequencial_titulo_pagar in "
        "(820001, 820002)");
    linha(820002, 74001, 741, "600");
    pesquisa(true, true, true, 0);
    // With 1.000,00 to distribute, 600,00 already placed leaves 400,00 for title 820002, while
    // 820001 has nothing placed and is offered the whole amount.
    for (const auto& [chave, esperado] :
         {std::pair{820002, "400,00"}, std::pair{820001, "1.000,00"}}) {
        QString valor;
        // Registered before the click on the add button, since the row editor opens during that
        // click. The new row is cancelled before closing, so only the proposed value is taken from
        // it.
        noCusto([&](payables::TF_Titulo_Pagar_Detalhe_Custo& e) {
            valor = e.DBEdit1->text();
            detalhe()->Q_Custo_Titulo_Pagar->cancel();
            e.closeForm();
        });
        altera(chave, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            d.b_adiciona->click();
            // Giving up the new row must not end the edit of the title that surrounds it.
            EXPECT_EQ(titulo().state(), plat::DataSet::State::Edit);
            titulo().cancel();
        });
        EXPECT_EQ(valor, QString::fromLatin1(esperado)) << chave;
    }
}

TEST_F(RateioPagarTest, DeletingTheLastRowWarnsThatTheWholeValueIsLeft) {
    // Equal to the title's full value, so once this row is gone the amount still to distribute is
    // the whole 830,50.
    linha(820002, 74001, 741, "830.50");
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        dialogs.expect(QStringLiteral("Atenção! Faltam 830"));
        d.b_exclui->click();
        EXPECT_FALSE(dialogs.pending());
        titulo().cancel();
    });
    // The title's edit was cancelled above, yet the row stays deleted: the removal does not wait
    // for the title to be saved.
    EXPECT_EQ(custos(820002), "");
}

TEST_F(RateioPagarTest, AMandatorySpeciesRefusesTheCloseOneCentShort) {
    // 820002 is of species 822, worth 830,50.
    linha(820002, 74001, 741, "830.49");
    // The row is a cent short in both rounds. Without the obligation the form closes silently, and
    // with it the close is refused.
    for (const char* obrigatorio : {"0", "1"}) {
        admin(std::string("update talda_fin.especie_titulo set obrigatorio_rateio_custo_pagar = ") +
              obrigatorio + " where sequencial_especie_titulo = 822");
        const bool recusa = obrigatorio[0] == '1';
        bool ficou = false;
        altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
            ScriptedDialogs dialogs;
            if (recusa)
                dialogs.expect(
                    QStringLiteral("O total do rateio custo ( 830,49 ) não confere com "
                                   "o \nvalor do título ( 830,50 ) !"));
            d.closeForm();
            EXPECT_FALSE(dialogs.pending());
            ficou = d.isVisible();
            // Only a form that refused to close still has an edit to cancel.
            if (ficou)
                titulo().cancel();
        });
        EXPECT_EQ(ficou, recusa) << obrigatorio;
    }
}

TEST_F(RateioPagarTest, AnInvoiceTitleKeepsItsRowsButTheirValues) {
    // The invoice is dated now and the cost system's start ten days ago, so the invoice falls
    // after that start. The title is then tied to it by origin "M" and the invoice's number.
    admin(
        "insert into talda_mat.nota_entrada (sequencial_nota_entrada, origem, data_entrada, "
        "valor_total) values (5001, 'M', localtimestamp(0), 830.50); "
        "update talda.config_talda set data_sistema_custo_ne = localtimestamp(0) - interval "
        "'10 days'; "
        "update talda_fin.titulo_pagar set origem = 'M', sequencial_nota_entrada = 5001 where "
        "sequencial_titulo_pagar = 820002");
    linha(820002, 74001, 741, "830.50");
    pesquisa(true, true, true, 0);
    const QString trava = QStringLiteral(
        "Para ajustar a Distribuição Financeira de Títulos "
        "originados de Notas de Entrada");
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        plat::Query& q = *d.Q_Custo_Titulo_Pagar;
        // Changing the value alone, from 830.50 to 800, has to post without a message. The lock
        // covers which rows exist and what they point to.
        q.edit();
        c("VALOR").setAsString(QStringLiteral("800"));
        EXPECT_NO_THROW(q.post());
        // Each case leaves the query in insert or edit state with a single kind of change, so
        // post() is the step that refuses.
        struct Caso {
            const char* nome;
            std::function<void()> muda;
        } casos[] = {
            {"nova",
             [&] {
                 q.append();
                 c("CODIGO_EMPENHO").setAsInteger(74001);
                 c("CODIGO_OBJETO_CUSTO").setAsInteger(741);
             }},
            {"empenho",
             [&] {
                 q.edit();
                 c("CODIGO_EMPENHO").setAsInteger(74002);
             }},
            {"objeto",
             [&] {
                 q.edit();
                 c("CODIGO_OBJETO_CUSTO").setAsInteger(742);
             }},
        };
        for (const Caso& caso : casos) {
            ScriptedDialogs dialogs;
            dialogs.expect(trava);
            caso.muda();
            EXPECT_THROW(q.post(), plat::SilentAbort) << caso.nome;
            // Drops the refused change, otherwise the next case would begin on a query still being
            // edited.
            q.cancel();
            EXPECT_FALSE(dialogs.pending()) << caso.nome;
        }
        ScriptedDialogs dialogs;
        dialogs.expect(trava);
        EXPECT_THROW(q.remove(), plat::SilentAbort);
        EXPECT_EQ(q.recordCount(), 1);
        // Drops what the query still holds, the accepted 800 included, before the title's own edit
        // is cancelled.
        q.cancelUpdates();
        titulo().cancel();
    });
}

class TabelaRateioTest : public RateioPagarTest {
  protected:
    void SetUp() override {
        RateioPagarTest::SetUp();
        // The items are percentages: 60 and 40 of a title worth 830,50 make 498,30 and 332,20.
        admin(
            "insert into talda_ger.tabela_rateio (id_tabela_rateio, descricao) values (7, "
            "'Rateio Administrativo'); insert into talda_ger.tabela_rateio_item values "
            "(7, 74001, 741, 60), (7, 74002, 741, 40)");
    }
    // The question must name the table by its description although only its number, 7, is typed.
    // The text has to be set before the click that reads it.
    void aplica(payables::TF_Titulo_Pagar_Detalhe& d) {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja incluir a Distribuição Financeira com base na "
                                      "Tabela Rateio Administrativo?"),
                       plat::mrYes);
        d.edtTabelaRateio->setText(QStringLiteral("7"));
        d.b_AplicaTabela->click();
        EXPECT_FALSE(dialogs.pending());
    }
};

TEST_F(TabelaRateioTest, ATableWritesTheRowsAndCommitsWhatTheSessionHolds) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        titulo().cancel();
        db.startTransaction();
        // An unrelated change to another title, left uncommitted in the same transaction. It shows
        // whether applying the table commits only its own rows or all that is open.
        plat::Query pendente;
        pendente.sql().setText(
            QStringLiteral("UPDATE TALDA_FIN.TITULO_PAGAR SET OBSERVACAO = 'pendente' WHERE "
                           "SEQUENCIAL_TITULO_PAGAR = 820001"));
        pendente.execSql();
        aplica(d);
        // Another clerk already sees them, and what the session held with them.
        EXPECT_EQ(custos(820002), "498.30 332.20");
        EXPECT_EQ(admin("select observacao from talda_fin.titulo_pagar where "
                        "sequencial_titulo_pagar = 820001"),
                  "pendente");
        // The transaction opened above is finished by the apply step itself, so a caller cannot
        // roll it back afterwards.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->recordCount(), 2);
        titulo().cancel();
    });
}

TEST_F(TabelaRateioTest, InsideAGoodsReturnTheRowsWaitForTheReturnAndGoWithItsRollback) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    altera(820002, [&](payables::TF_Titulo_Pagar_Detalhe& d) {
        // This flag is what differs from the previous test: with 1 the rows are written but the
        // open transaction is left to its owner.
        l->utiliza_devolucao = 1;
        db.startTransaction();
        aplica(d);
        // Nothing is visible from outside yet, while the form's own query already shows both rows.
        EXPECT_EQ(custos(820002), "");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->recordCount(), 2);
        db.rollback();
        // Put back before the title is cancelled, so the rest of the test no longer runs as a
        // goods return.
        l->utiliza_devolucao = 0;
        titulo().cancel();
    });
    EXPECT_EQ(custos(820002), "");
    EXPECT_EQ(sql("select count(*) from talda_fin.custo_titulo_pagar where sequencial_titulo_pagar "
                  "= 820002"),
              "0");
}

}  // namespace
