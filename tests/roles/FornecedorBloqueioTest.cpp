// The supplier's purchase blocks and occurrences, and the units-of-measure
// register, driven as a clerk drives them from the entity detail's hub.
#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include "db/Query.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_Fornecedor_Ocorrencia.h"
#include "roles/U_Unidade_Medida.h"
#include "roles/U_Unidade_Medida_Detalhe.h"
#include "support/Scripted.h"

using roles::TF_Entidade2_Fornecedor;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;

// Drives the supplier screen of an entity. Each helper that expects a dialog makes its own script
// for the length of one action, so an answer left over from one click cannot serve the next.
class FornecedorBloqueioTest : public rolestest::TelaPapelTest {
  protected:
    // Opens the screen from the entity's detail and plays acao on it. The flag matters because the
    // expectations live in the callback: if the screen never came up they would be skipped and the
    // test would pass without checking anything.
    void fornecedor(int entidade, const std::function<void(TF_Entidade2_Fornecedor&)>& acao) {
        bool chegou = false;
        abre<TF_Entidade2_Fornecedor>(entidade, detalhe->rbFornecedor, "F_Entidade2_Fornecedor",
                                      [&](TF_Entidade2_Fornecedor& t) {
                                          acao(t);
                                          chegou = true;
                                      });
        EXPECT_TRUE(chegou);
    }
    static void sai(TF_Entidade2_Fornecedor& t) {
        ScriptedDialogs dialogs;
        // Leaving asks about saving when the record is in edit, so the answer is queued just then.
        // No discards the changes.
        if (t.QryFornecedor.editing())
            dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
    }
    // Gives entity 700 a stored supplier with code 7700. Entity 701 is left without one for the
    // test that stores it on the way.
    void armazenaFornecedor() {
        sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
            "tipo_fornecedor) values (7700, 700, 'Cooperativa Sul', 'P')");
    }
    // Two kinds of empty answer are told apart: nullopt cancels the input box, and an empty string
    // confirms it with no reason given.
    static void bloqueia(TF_Entidade2_Fornecedor& t, std::optional<QString> motivo) {
        ScriptedDialogs dialogs;
        dialogs.expectInput(QStringLiteral("Motivo: "), std::move(motivo));
        testsupport::userClick(t.B_BloquearCompra);
        EXPECT_FALSE(dialogs.pending());
    }
};

// The block is a history, not a flag: a confirmed click adds a row of the opposite type and turns
// the button's caption. Cancelling adds nothing and leaves the caption alone. The trace is no row,
// then B with a reason, then D without one.
TEST_F(FornecedorBloqueioTest, EachClickAltersTheBlockAndCancelWritesNothing) {
    armazenaFornecedor();
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_EQ(t.B_BloquearCompra->text(), "&Bloquear Compra");
        bloqueia(t, std::nullopt);
        EXPECT_EQ(sql("select count(*) from talda_mat.historico_bloqueio_fornecedor"), "0");
        EXPECT_EQ(t.B_BloquearCompra->text(), "&Bloquear Compra");
        bloqueia(t, QStringLiteral("Entrega atrasada"));
        EXPECT_EQ(t.B_BloquearCompra->text(), "Des&bloquear Compra");
        // Confirming with no reason still lifts the block; the final query shows it as the D row
        // with nothing after its colon.
        bloqueia(t, QString());
        EXPECT_EQ(t.B_BloquearCompra->text(), "&Bloquear Compra");
        // The history shown on screen has both rows without being reopened, and the cancelled
        // click has left none.
        EXPECT_EQ(t.Bloqueio->qryHistoricoBloqueio.recordCount(), 2);
        sai(t);
    });
    // Number, date and user are the database's.
    EXPECT_EQ(sql("select string_agg(tipo || ':' || coalesce(motivo, '') || ':' || "
                  "codigo_fornecedor || ':' || (usuario = session_user) || ':' || "
                  "(data is not null), ' ' order by sequencial_historico_bloqueio) "
                  "from talda_mat.historico_bloqueio_fornecedor"),
              "B:Entrega atrasada:7700:true:true D::7700:true:true");
}

// A history row carries the supplier's code, which this entity does not have yet, so the click
// must first store the supplier and obtain 7701.
TEST_F(FornecedorBloqueioTest, BlockingANewSupplierStoresItFirst) {
    fornecedor(701, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_TRUE(t.CodigoFornecedor().isNull());
        bloqueia(t, QStringLiteral("Sem cadastro"));
        EXPECT_EQ(t.CodigoFornecedor().toLongLong(), 7701);
        EXPECT_EQ(t.B_BloquearCompra->text(), "Des&bloquear Compra");
        sai(t);
    });
    EXPECT_EQ(sql("select codigo_fornecedor || tipo from talda_mat.historico_bloqueio_fornecedor"),
              "7701B");
}

TEST_F(FornecedorBloqueioTest, ANewOccurrenceIsTheUsersOfTodayAndAReadOneIsOnlyShown) {
    armazenaFornecedor();
    // An occurrence already read by someone, written three days ago by another user. Its id of -1
    // keeps it clear of the new row's number and sorts it first in the final query.
    sql("insert into talda_mat.ocorrencia_fornecedor (id_ocorrencia_fornecedor, "
        "codigo_fornecedor, usuario, data_criacao, usuario_leitura, data_leitura, historico) "
        "values (-1, 7700, 'OUTRO', current_date - 3, 'LEITOR', current_date, 'Lida')");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        roles::AbaBloqueioFornecedor& b = *t.Bloqueio;
        testsupport::ScriptedModalDriver driver;
        // One handler serves both openings of the form; this flag, turned between the two clicks,
        // tells it which one it is playing.
        bool lida = false;
        driver.on(QStringLiteral("F_Entidade2_Fornecedor_Ocorrencia"), [&](plat::Form& f) {
            auto& o = static_cast<roles::TF_Entidade2_Fornecedor_Ocorrencia&>(f);
            if (!lida) {
                EXPECT_FALSE(o.mmHistorico->isEnabled());
                o.B_Sair->click();
                return;
            }
            EXPECT_TRUE(o.mmHistorico->isEnabled());
            EXPECT_EQ(o.txtUsuario->text().toStdString(), sql("select session_user"));
            // User and date are already in place before anything is typed, so they come from
            // starting the new row and not from saving it.
            EXPECT_EQ(
                b.qryOcorrencia.fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime().date(),
                QDate::currentDate());
            // The text is typed key by key into the focused control, so it reaches the record the
            // way a clerk's typing does.
            o.mmHistorico->setFocus();
            QTest::keyClicks(o.mmHistorico, QStringLiteral("Nota nova"));
            testsupport::userClick(o.B_Grava);
        });
        // The stored occurrence is the sole one listed, so it is the current row this button
        // opens.
        testsupport::userClick(b.btnModificaOcorrencia);
        lida = true;
        testsupport::userClick(b.btnAdicionaOcorrencia);
        // Proves that both clicks opened the form; without it a button that did nothing would skip
        // the handler's checks unseen.
        EXPECT_EQ(driver.shown.size(), 2u);
        sai(t);
    });
    EXPECT_EQ(outra("select string_agg(historico || ':' || usuario || ':' || "
                    "(data_criacao = current_date), ' ' order by id_ocorrencia_fornecedor) "
                    "from talda_mat.ocorrencia_fornecedor"),
              "Lida:OUTRO:false Nota nova:" + sql("select session_user") + ":true");
}

// Drives the units register directly from its list form, without passing through an entity. The
// editor writes to the current row of the list's Query1, which the tests therefore inspect and
// cancel from outside.
class UnidadeMedidaTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        // The ton holds CTe unit 02 before the list opens, so it is listed and can stand in the
        // way of a second unit.
        sql("insert into talda_mat.unidade_medida (codigo_unidade_medida, descricao, "
            "unidade_medida_cte) values ('TN', 'Tonelada', '02')");
        lista = plat::Form::create<roles::TF_Unidade_Medida>(nullptr);
        // Set by hand, because here the test creates the list itself.
        roles::F_Unidade_Medida = lista;
        lista->Query1.open();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, so the list may not exist yet.
        if (lista)
            lista->release();
        TelaPapelTest::TearDown();
    }
    // The editor, opened by the list's button, played by `acao`.
    void edita(plat::SpeedButton* botao,
               const std::function<void(roles::TF_Unidade_Medida_Detalhe&)>& acao) {
        testsupport::ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Unidade_Medida_Detalhe"),
                  [&](plat::Form& f) { acao(static_cast<roles::TF_Unidade_Medida_Detalhe&>(f)); });
        // The button passed in is just a selector: B_Novo starts a new unit, and anything else
        // alters the current row.
        if (botao == lista->B_Novo)
            lista->B_NovoClick();
        else
            lista->B_AlteraClick();
        // Makes sure the editor really opened, since the checks in acao run nowhere else.
        EXPECT_EQ(driver.shown.size(), 1u);
    }
    roles::TF_Unidade_Medida* lista = nullptr;
};

TEST_F(UnidadeMedidaTest, ACodeIsStoredUpperCaseAndACteUnitServesOneUnit) {
    // What is typed for a unit, and whether saving it should succeed.
    struct Caso {
        const char* sigla;
        const char* cte;
        bool aceita;
    };
    // "01" is free, "02" is the ton's.
    for (const Caso& c : {Caso{"kg", "01", true}, Caso{"sc", "02", false}}) {
        SCOPED_TRACE(c.sigla);
        edita(lista->B_Novo, [&](roles::TF_Unidade_Medida_Detalhe& d) {
            // A new row starts with this value before the clerk types anything.
            EXPECT_EQ(lista->Query1.fieldByName(QStringLiteral("FATOR")).asString(), "D");
            digita(d.DBEdit1, QString::fromLatin1(c.sigla));
            digita(d.DBEdit2, QStringLiteral("Unidade"));
            digita(d.DBUnidMedCte, QString::fromLatin1(c.cte));
            // Made after the typing, so the script covers the save alone.
            ScriptedDialogs dialogs;
            if (!c.aceita)
                dialogs.expect(QStringLiteral(
                    "Operação Não Permitida! A Unidade de Medida \"TN-Tonelada\" já está "
                    "vinculada a esta Unidade de Medida CTe.\r\nSomente é permitido vincular a "
                    "Unidade de Medida de CTe a apenas uma Unidade de Medida!"));
            testsupport::userClick(d.B_Grava);
            EXPECT_FALSE(dialogs.pending());
            // A refused save leaves the editor open and the row in edit. The row is cancelled
            // first, so that B_Sair has no change to ask about. An accepted save needs no such
            // step, as B_Grava closes the editor itself.
            if (!c.aceita) {
                EXPECT_TRUE(lista->Query1.editing());
                lista->Query1.cancel();
                d.B_Sair->click();
            }
        });
    }
    // The unit typed as "kg" is stored as KG, and nothing of "sc" remains.
    EXPECT_EQ(outra("select string_agg(codigo_unidade_medida || ':' || coalesce("
                    "unidade_medida_cte, '-'), ' ' order by codigo_unidade_medida) "
                    "from talda_mat.unidade_medida"),
              "KG:01 TN:02");
}

TEST_F(UnidadeMedidaTest, TheHolderOfACteUnitSavesAgainAndAnUnknownCteCodeIsCleared) {
    // An assertion, because the editor would otherwise open on some other row and the rest would
    // mean nothing.
    ASSERT_TRUE(lista->Query1.locate(QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                     {plat::Value(QStringLiteral("TN"))}));
    edita(lista->B_Altera, [&](roles::TF_Unidade_Medida_Detalhe& d) {
        digita(d.DBEdit2, QStringLiteral("Tonelada metrica"));
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("ATENÇÃO! Unidade Medida não localizada, por favor verifique!"));
        // Code 99 is looked up when it is entered, not at the save: the warning appears at once
        // and the field goes back to null.
        digita(d.DBUnidMedCte, QStringLiteral("99"));
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(lista->Query1.fieldByName(QStringLiteral("UNIDADE_MEDIDA_CTE")).isNull());
        // Unit 02 is already held, but by this very row, so the check for a second holder must
        // leave the row itself out and let the save through.
        digita(d.DBUnidMedCte, QStringLiteral("02"));
        EXPECT_EQ(d.txtUnidadeCte->text(), "TON");
        testsupport::userClick(d.B_Grava);
    });
    // Has no condition on the code, so it relies on the ton being the one unit in the table.
    EXPECT_EQ(outra("select descricao || ':' || unidade_medida_cte from talda_mat.unidade_medida"),
              "Tonelada metrica:02");
}

}  // namespace
