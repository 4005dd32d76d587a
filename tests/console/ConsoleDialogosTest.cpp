// The console's dialogs answer Escape alike: each closes, and one holding a
// text not yet saved asks first.
#include <QTest>

#include <gtest/gtest.h>

#include "console/ConsoleFixture.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Comentarios.h"
#include "registry/U_Login_Confirmacao.h"
#include "support/Scripted.h"

using consoletest::ConsoleTest;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace consoledialogostest {

// Opens the console's dialogs one by one, presses Escape while each is modal and reads what became
// of the window. showModal blocks the test, so the work is done in handlers given to
// ScriptedModalDriver, which must be registered before the dialog opens; ScriptedDialogs answers
// or records the questions asked meanwhile. One test leaves every window untouched, the other
// types a comment and gives each of the three answers. Row counts taken beforehand show what was
// saved.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

class DialogosTest : public ConsoleTest {
  protected:
    // The key goes to the focused child when there is one, as a real key press would, so a control
    // that swallowed Escape would show up here. The form gets it directly only when nothing inside
    // it has the focus.
    void esc(plat::Form& janela) {
        QWidget* alvo = janela.focusWidget() ? janela.focusWidget() : &janela;
        QTest::keyClick(alvo, Qt::Key_Escape);
    }
    // A row whose client has earlier dues, so that "Vencimentos Anteriores" opens.
    void vaiParaLinhaComAnteriores() {
        plat::Query& q = *f->Q_Acompanhamento_Operacional;
        // Whether b_Vencimento is enabled is read after focusing each row. The first row that
        // enables it stays focused, because the caller's later click acts on the current row.
        for (int r : f->cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            f->cxGridPrincipalDBTableView1->focusRow(r);
            if (f->b_Vencimento->isEnabled())
                return;
        }
        ADD_FAILURE() << "no row with earlier dues among " << q.recordCount();
    }
    std::string comentarios() {
        return sql("select count(*) from talda_fin.comentario_titulo_receber");
    }
    std::string ocorrencias() {
        return sql("select count(*) from talda_fin.ocorrencia_titulo_receber");
    }
};

TEST_F(DialogosTest, EscapeClosesEachDialogOfTheConsole) {
    QString senha;
    const std::string supervisor = criaLogin("dialogos", senha);
    entraComo("demo");
    abre();
    pesquisaDias(10, 30);
    vaiParaLinhaComAnteriores();
    console::TF_Consulta_Acompanhamento_Operacional_Comentarios* curto = nullptr;
    const struct {
        const char* janela;
        std::function<void()> abreJanela;
    } casos[] = {
        {"TF_Consulta_Acompanhamento_Operacional_Legenda", [&] { f->b_legenda->click(); }},
        {"TF_Consulta_Inadimplente", [&] { f->b_Vencimento->click(); }},
        {"TF_Consulta_Acompanhamento_Operacional_Titulo", [&] { f->ConsultaTtuloClick(); }},
        {"TF_AcompanhamentoCobranca", [&] { f->btnAdiciona->click(); }},
        {"TF_Consulta_Acompanhamento_Operacional_Comentarios",
         [&] {
             curto =
                 plat::Form::create<console::TF_Consulta_Acompanhamento_Operacional_Comentarios>(
                     f, f->DS_Comentario.get());
             curto->showModal();
             curto->release();
         }},
        {"TF_Titulo_Receber_Novo_Ocorrencia",
         [&] { QTest::keyClick(f, Qt::Key_D, Qt::ControlModifier); }},
    };
    const std::string antes = comentarios();
    const std::string ocorrenciasAntes = ocorrencias();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        // Nothing is expected here: an untouched window has nothing to save, so the log must stay
        // empty.
        ScriptedDialogs nenhumaPergunta;
        ScriptedModalDriver driver;
        // Answers the login confirmation if opening a case brings it up, with the user and
        // password criaLogin made; otherwise that modal would stand between the test and the
        // window it waits for.
        driver.on(QStringLiteral("F_Login_Confirmacao"), [&](plat::Form& form) {
            auto& w = static_cast<registry::TF_Login_Confirmacao&>(form);
            w.Usuario->setText(QString::fromStdString(supervisor));
            w.Senha->setText(senha);
            w.B_OK->click();
        });
        // Stays false when the window never opens, so the check below catches a missing dialog as
        // well as one Escape left open.
        bool fechou = false;
        driver.on(QString::fromLatin1(c.janela), [&](plat::Form& janela) {
            esc(janela);
            fechou = janela.modalResult() != plat::mrNone;
        });
        c.abreJanela();
        EXPECT_TRUE(fechou);
        EXPECT_TRUE(nenhumaPergunta.log.empty());
    }
    EXPECT_EQ(comentarios(), antes);
    EXPECT_EQ(ocorrencias(), ocorrenciasAntes);
}

TEST_F(DialogosTest, EscapeOnAShortCommentTypedAsksFirst) {
    entraComo("demo");
    abre();
    pesquisaDias(1, 30);
    const std::string antes = comentarios();
    const struct {
        const char* caso;
        int resposta;
        bool fecha;
        // Counted from before the first case, not per case: with 12 comments at the start the
        // cases expect 12, 12 and 13. A saving case placed earlier would raise the expectation of
        // those after it.
        int gravados;
    } casos[] = {
        {"Cancel stays", plat::mrCancel, false, 0},
        {"No drops the text", plat::mrNo, true, 0},
        {"Yes saves it", plat::mrYes, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* janela =
            plat::Form::create<console::TF_Consulta_Acompanhamento_Operacional_Comentarios>(
                f, f->DS_Comentario.get());
        ScriptedModalDriver driver;
        bool fechou = false;
        driver.on(QStringLiteral("TF_Consulta_Acompanhamento_Operacional_Comentarios"),
                  [&](plat::Form&) {
                      janela->DBMemo1->setFocus();
                      QTest::keyClicks(janela->DBMemo1, QStringLiteral("Ligar amanha."));
                      ScriptedDialogs dialogs;
                      dialogs.expect(kDadosAlterados, c.resposta);
                      esc(*janela);
                      EXPECT_FALSE(dialogs.pending());
                      fechou = janela->modalResult() != plat::mrNone;
                      // After "Cancel" the window is still modal and showModal would not return,
                      // so the handler ends it by the button. fechou is read first, so this click
                      // is not mistaken for Escape closing it.
                      if (!fechou)
                          janela->B_Cancela->click();
                  });
        janela->showModal();
        janela->release();
        EXPECT_EQ(fechou, c.fecha);
        EXPECT_EQ(comentarios(), std::to_string(std::stoll(antes) + c.gravados));
    }
    // No answer may leave the comment query in insert or edit.
    EXPECT_EQ(f->Q_Comentario->state(), plat::DataSet::State::Browse);
}

}  // namespace consoledialogostest
