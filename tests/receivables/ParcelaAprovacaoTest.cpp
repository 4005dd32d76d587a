// Instalments made from a title in the detail, and the approval of manual
// titles: the button and panel, sending with the report stored, returning.
#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

#include "frame/U_Erro.h"
#include "receivables/TituloFixture.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using titulotest::TituloTest;
using Detalhe = receivables::TF_Titulo_Receber_Novo_Detalhe;
using Parcelas = receivables::TF_GerarParcelasContasReceber;

namespace {

const char* const kDetalhe = "F_Titulo_Receber_Novo_Detalhe";
const char* const kParcelas = "F_GerarParcelasContasReceber";
const QString kConfirma = "Confirma a criação das parcelas?";
const QString kSucesso = "Parcelas geradas com sucesso !";

// A field counts as writable when it is a line edit, enabled and not read-only, so either way of
// locking it is noticed. Any other kind of widget gives false.
bool escreve(QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    return w->isEnabled() && e && !e->isReadOnly();
}

// The tests work through two helpers: altera opens a title in the detail and runs the given steps
// there, and geraParcelas builds on it to fill in the instalment dialog. The string helpers then
// read the outcome from the database rather than from the screen.
class ParcelaAprovacaoTest : public TituloTest {
  protected:
    void SetUp() override {
        TituloTest::SetUp();
        admin(testsupport::sourceFile("db/demo/310_demo_titulo_parcela_aprovacao.sql"));
        cria();
    }

    // The title in edit through B_Altera; the handlers run on the detail and
    // on the instalment dialog when it shows.
    void altera(qint64 chave, const std::function<void(Detalhe&)>& faz,
                const std::function<void(Parcelas&)>& parcelas = {}) {
        abrePorChave(chave);
        // Makes sure the key found exactly that title before editing. A failure here leaves this
        // helper, not the test that called it.
        ASSERT_EQ(chaves(), QStringList{QString::number(chave)});
        ScriptedModalDriver driver;
        // The handlers are registered before the click because the detail opens as a modal form
        // from within it, and the steps have to run while it is open.
        driver.on(kDetalhe, [&](plat::Form&) { faz(*detalhe()); });
        driver.on("TF_Erro",
                  [&](plat::Form& f) { erro = static_cast<frame::TF_Erro&>(f).Memo1->text(); });
        if (parcelas) {
            driver.on(kParcelas, [&](plat::Form& f) { parcelas(static_cast<Parcelas&>(f)); });
        }
        l->B_Altera->click();
    }

    // Instalments of a title from its detail, as a caller that allows them.
    void geraParcelas(qint64 chave, const QString& quantidade, bool projecao,
                      const QString& prazo = "30",
                      const std::function<void(Detalhe&)>& depois = {}) {
        altera(
            chave,
            [&](Detalhe& d) {
                d.b_parcela->setEnabled(true);
                // This click opens the instalment dialog, whose handler below fills it in and
                // confirms. By the time the click returns, the instalments are made or refused, so
                // the extra steps see the result with the detail still open.
                testsupport::userClick(d.b_parcela);
                if (depois)
                    depois(d);
            },
            [&](Parcelas& p) {
                p.Edit1->setText(quantidade);
                // Item 1 projects the due dates and item 0 keeps them fixed. The term is typed
                // after the radio handler has run, so nothing the handler does to that box can
                // overwrite it.
                p.RadioGroup1->setItemIndex(projecao ? 1 : 0);
                p.RadioGroup1Click();
                p.Edit2->setText(prazo);
                testsupport::userClick(p.B_OK);
            });
    }

    // The instalments of a prefix: number, due date, amount, settlement,
    // received, bank number.
    std::string parcelas(const std::string& prefixo) {
        // Joining text with a null gives null, and string_agg skips nulls, so an open instalment
        // would vanish from the result without the coalesce on its settlement date and user. The
        // hyphen in the pattern leaves out the source title: 100-% matches 100-02 but not 100/1.
        // With no match the result is read as an empty string.
        return sql(
            "select string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY') "
            "|| ' ' || to_char(data_vencimento_original, 'DD/MM/YYYY') || ' ' || valor || ' ' "
            "|| coalesce(to_char(data_baixa, 'DD/MM/YYYY'), '-') || ' ' || valor_recebido || ' ' "
            "|| coalesce(usuario_baixa, '-') || ' ' || numero_titulo_banco, '; ' "
            "order by numero_titulo) from talda_fin.titulo_receber where numero_titulo like '" +
            prefixo + "-%'");
    }

    QString erro;  // what reached the error dialog

    // The approval letter followed by the approver, or a hyphen when there is none: "P-" is
    // pending, "N-" is waiting for an answer and "Ademo" is approved by demo.
    std::string situacao(qint64 chave) {
        return sql(
            "select situacao_aprovacao || coalesce(usuario_aprovacao, '-') from "
            "talda_fin.titulo_receber where sequencial_titulo_receber = " +
            std::to_string(chave));
    }
    // The number of stored reports and the first five characters of one, giving "1 %PDF-" for a
    // stored PDF and "0 -" when there is none, since min over no rows is null.
    std::string anexos(qint64 chave) {
        return sql(
            "select count(*) || ' ' || coalesce(min(substr(encode(relatorio_aprovacao, "
            "'escape'), 1, 5)), '-') from talda_fin.titulo_receber_anexo where "
            "sequencial_titulo_receber = " +
            std::to_string(chave));
    }
};

}  // namespace

TEST_F(ParcelaAprovacaoTest, ProjectedInstalmentsFollowTheTitleNumberAndFallDueDaysApart) {
    ScriptedDialogs dialogs;
    dialogs.expect(kConfirma, plat::mrYes).expect(kSucesso);
    QStringList naLista;
    plat::DataSet::State estado{};
    // List and state are captured inside the detail, because they describe where the user stands
    // right after the instalments are made.
    geraParcelas(90601, "2", true, "30", [&](Detalhe&) {
        naLista = chaves();
        estado = titulo().state();
    });
    EXPECT_FALSE(dialogs.pending());
    // The number is the part of 100/1 before the slash plus a counter starting at 02. Each due
    // date falls 30 days after the previous one: 10/01/2027 gives 09/02/2027, then 11/03/2027. The
    // bank number is not copied; a point takes its place.
    EXPECT_EQ(parcelas("100"),
              "100-02 09/02/2027 09/02/2027 1234.50 - 0.00 - .; "
              "100-03 11/03/2027 11/03/2027 1234.50 - 0.00 - .");
    // The title itself stays as it was; the list stands on the last instalment, in edit.
    EXPECT_EQ(sql("select numero_titulo || ' ' || numero_titulo_banco from "
                  "talda_fin.titulo_receber where sequencial_titulo_receber = 90601"),
              "100/1 00012345");
    const std::string ultima =
        sql("select sequencial_titulo_receber from talda_fin.titulo_receber where numero_titulo = "
            "'100-03'");
    EXPECT_EQ(naLista, QStringList{QString::fromStdString(ultima)});
    EXPECT_EQ(estado, plat::DataSet::State::Edit);
    EXPECT_EQ(detalhe()->gerou_parcela, 1);
    // One row per instalment made is expected under this key, here two.
    EXPECT_EQ(sql("select count(*) from talda.clausula_in where chave = 33"), "2");
}

TEST_F(ParcelaAprovacaoTest, FixedInstalmentsOfASettledTitleAreBornOpenOnItsOwnDueDate) {
    ScriptedDialogs dialogs;
    dialogs.expect(kConfirma, plat::mrYes).expect(kSucesso);
    geraParcelas(90602, "3", false);
    // The source title is settled, but the copies carry no settlement date, nothing received and
    // no settling user. With fixed dates the 30-day term is ignored and all three keep 10/01/2027.
    // Three instalments are numbered 02 to 04.
    EXPECT_EQ(parcelas("101"),
              "101-02 10/01/2027 10/01/2027 300.00 - 0.00 - .; "
              "101-03 10/01/2027 10/01/2027 300.00 - 0.00 - .; "
              "101-04 10/01/2027 10/01/2027 300.00 - 0.00 - .");
}

TEST_F(ParcelaAprovacaoTest, ADuplicateNumberStopsAndKeepsTheInstalmentsMadeBefore) {
    // Plants a title with the number the second instalment would take. It copies client, issue
    // date, kind and company from the source, so it clashes on everything the duplicate check
    // names.
    admin(
        "insert into talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
        "codigo_empresa_local, numero_titulo, sequencial_especie_titulo, codigo_cliente, "
        "codigo_empenho, data_emissao, data_vencimento, valor) select 90650, codigo_empresa, "
        "codigo_empresa_local, '100-03', sequencial_especie_titulo, codigo_cliente, "
        "codigo_empenho, data_emissao, data_vencimento, valor from talda_fin.titulo_receber "
        "where sequencial_titulo_receber = 90601");
    ScriptedDialogs dialogs;
    // The success message is left out of the script on purpose: after the refusal the run must end
    // without it.
    dialogs.expect(kConfirma, plat::mrYes)
        .expect(
            "Operação não permitida! Já existe um título a receber com este mesmo número, "
            "cliente, data emissão, espécie e empresa!");
    geraParcelas(90601, "3", true, "30");
    EXPECT_FALSE(dialogs.pending());
    // Three were asked for. 100-02 is made, 100-03 meets the planted title and stops the run, and
    // 100-04 is not reached. The instalment already made stays.
    EXPECT_EQ(sql("select string_agg(numero_titulo, ' ' order by numero_titulo) from "
                  "talda_fin.titulo_receber where numero_titulo like '100-%'"),
              "100-02 100-03");
    // The 100-03 found above must be the planted title alone, not a second one beside it.
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where numero_titulo = '100-03' "
                  "and sequencial_titulo_receber <> 90650"),
              "0");
}

TEST_F(ParcelaAprovacaoTest, NoBadCountAndNoAnswerCreateNothing) {
    struct Caso {
        const char* quantidade;
        const char* prazo;
        bool pergunta;         // the confirmation is reached
        const char* mensagem;  // shown instead (or after No)
    };
    // Zero, a negative and an empty count share one message and stop before the confirmation. A
    // term that is not a number also stops there, but through the error dialog instead of a
    // message.
    const Caso casos[] = {
        {"2", "30", true, nullptr},  // No
        {"0", "30", false, "Digite a quantidade de parcelas !"},
        {"-1", "30", false, "Digite a quantidade de parcelas !"},
        {"", "30", false, "Digite a quantidade de parcelas !"},
        {"2", "abc", false, nullptr},  // the conversion error
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade + std::string("/") + c.prazo);
        // The text belongs to the fixture and outlives a round, so it is cleared to keep one
        // case's error out of the next.
        erro.clear();
        ScriptedDialogs dialogs;
        if (c.pergunta)
            dialogs.expect(kConfirma, plat::mrNo);
        if (c.mensagem)
            dialogs.expect(c.mensagem);
        geraParcelas(90601, c.quantidade, true, c.prazo);
        EXPECT_FALSE(dialogs.pending());
        // Comparing the two conditions checks both directions: the conversion error must appear
        // for "abc" and must be absent in the other cases.
        EXPECT_EQ(erro.contains("'abc' is not a valid integer value"),
                  std::string(c.prazo) == "abc");
        EXPECT_EQ(parcelas("100"), "");
    }
}

TEST_F(ParcelaAprovacaoTest, TheButtonAndPanelShowForManualTitlesWhenTheCompanyAsks) {
    ScriptedDialogs dialogs;
    // True when both the button and the panel are shown, so one of them hidden is enough to make
    // it false.
    auto mostra = [](Detalhe& d) {
        return !d.B_EnviarAprovacao->isHidden() && !d.pnlSituacaoAprovacao->isHidden();
    };
    altera(90007, [&](Detalhe& d) {
        EXPECT_TRUE(mostra(d));
        EXPECT_EQ(d.B_EnviarAprovacao->text(), "Enviar Aprovação");
        EXPECT_EQ(d.pnlSituacaoAprovacao->palette().color(QPalette::Window), QColor(43, 120, 228));
        // Another origin hides them; "Diversos" brings them back.
        d.DBRadioGroup1->setItemIndex(1);
        // The handler is called by hand after each change of the radio group, so that button and
        // panel follow the new origin before the check.
        d.DBRadioGroup1Change();
        EXPECT_FALSE(mostra(d));
        d.DBRadioGroup1->setItemIndex(0);
        d.DBRadioGroup1Change();
        EXPECT_TRUE(mostra(d));
        // Changing the origin altered the record in edit; cancelling keeps that out of the title.
        titulo().cancel();
    });
    struct Cor {
        qint64 chave;
        QColor fundo;
        QColor texto;
        const char* rotulo;
        const char* botao;
    };
    // One title per remaining state: yellow while waiting, green once approved, red when refused.
    // Yellow takes black text and the darker colours white. In all three the button offers the
    // return to editing.
    const Cor cores[] = {
        {90008, QColor(255, 255, 0), Qt::black, "Aprovação", "Retornar Edição"},
        {90009, QColor(0, 158, 15), Qt::white, "Aprovação", "Retornar Edição"},
        {90010, QColor(255, 0, 0), Qt::white, "Reprovação", "Retornar Edição"},
    };
    for (const Cor& c : cores) {
        SCOPED_TRACE(c.chave);
        altera(c.chave, [&](Detalhe& d) {
            EXPECT_TRUE(mostra(d));
            EXPECT_EQ(d.pnlSituacaoAprovacao->palette().color(QPalette::Window), c.fundo);
            // The label is found by its object name, so renaming it on the form breaks this
            // lookup.
            auto* texto = d.pnlSituacaoAprovacao->findChild<QLabel*>("DBTextSituacaoAprovacao");
            EXPECT_EQ(texto->palette().color(QPalette::WindowText), c.texto);
            EXPECT_EQ(d.Label36->caption(), c.rotulo);
            EXPECT_EQ(d.B_EnviarAprovacao->text(), c.botao);
        });
    }
    // The same list is used again after the company rule is switched off, so the detail has to
    // read the parameter each time it opens.
    admin("update talda_fin.parametros set obrig_aprov_receber_manuais = 0");
    altera(90007, [&](Detalhe& d) { EXPECT_FALSE(mostra(d)); });
}

TEST_F(ParcelaAprovacaoTest, SendingStoresTheReportLocksTheTitleAndSticksWithoutASave) {
    ScriptedDialogs dialogs;
    // The first text answers the first click. The second belongs to the later click on the same
    // button, which by then means a return and is refused because the approval is still waiting.
    dialogs.expect("Deseja Enviar para Aprovação o Título à Receber?", plat::mrYes)
        .expect("Existem Solicitações Pendentes de Aprovação para este Título!");
    altera(90007, [&](Detalhe& d) {
        EXPECT_TRUE(escreve(d.DBEdit4));
        testsupport::userClick(d.B_EnviarAprovacao);
        // Read from the database while the detail is still in edit: sending has already changed
        // the stored title and attached its report, before any save.
        EXPECT_EQ(situacao(90007), "N-");
        EXPECT_EQ(anexos(90007), "1 %PDF-");
        EXPECT_EQ(titulo().fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(),
                  "Aguardando Aprovação");
        // Panel, button and fields must follow the new state at once, without the title being
        // opened again.
        EXPECT_EQ(d.pnlSituacaoAprovacao->palette().color(QPalette::Window), QColor(255, 255, 0));
        EXPECT_EQ(d.B_EnviarAprovacao->text(), "Retornar Edição");
        EXPECT_FALSE(escreve(d.DBEdit4));
        EXPECT_FALSE(escreve(d.DBEdit2));
        testsupport::userClick(d.B_EnviarAprovacao);  // refused: waiting
        titulo().cancel();                            // left without saving
        d.B_Sair->click();
    });
    EXPECT_FALSE(dialogs.pending());
    // The edit was cancelled, yet state and report remain, so sending does not depend on saving
    // the record.
    EXPECT_EQ(situacao(90007), "N-");
    EXPECT_EQ(anexos(90007), "1 %PDF-");
}

TEST_F(ParcelaAprovacaoTest, ReturningAnApprovedTitleRemovesTheApprovalAndFreesIt) {
    ScriptedDialogs dialogs;
    dialogs.expect("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", plat::mrYes);
    altera(90009, [&](Detalhe& d) {
        EXPECT_FALSE(escreve(d.DBEdit4));
        testsupport::userClick(d.B_EnviarAprovacao);
        // Back to pending with the approver removed, in the database as well as in the open record
        // checked below.
        EXPECT_EQ(situacao(90009), "P-");
        EXPECT_EQ(d.B_EnviarAprovacao->text(), "Enviar Aprovação");
        EXPECT_EQ(titulo().fieldByName("DESCRICAO_SITUACAO_APROVACAO").asString(), "Pendente");
        EXPECT_TRUE(titulo().fieldByName("USUARIO_APROVA").isNull());
        EXPECT_TRUE(escreve(d.DBEdit4));
        titulo().cancel();
    });
    EXPECT_FALSE(dialogs.pending());
    // The approval date must go together with the approver, or the title would keep a trace of an
    // approval it no longer has.
    EXPECT_EQ(sql("select count(*) from talda_fin.titulo_receber where sequencial_titulo_receber "
                  "= 90009 and data_aprovacao is null"),
              "1");
    // Returning a title stores no report; that happens when it is sent.
    EXPECT_EQ(anexos(90009), "0 -");
}

TEST_F(ParcelaAprovacaoTest, ASettledTitleIsRefusedAndAViewerCannotUseTheButton) {
    ScriptedDialogs dialogs;
    dialogs.expect("Operação não permitida! O Título já foi baixado.");
    altera(90013, [&](Detalhe& d) { testsupport::userClick(d.B_EnviarAprovacao); });
    EXPECT_FALSE(dialogs.pending());
    // The refusal leaves the approval of the settled title as it was, approver included.
    EXPECT_EQ(situacao(90013), "Ademo");

    // Puts the list in view-only mode, which the detail opened from it has to respect.
    l->consulta = true;
    altera(90007, [&](Detalhe& d) {
        EXPECT_FALSE(d.B_EnviarAprovacao->isHidden());
        EXPECT_EQ(d.B_EnviarAprovacao->text(), "Enviar Aprovação");
        EXPECT_FALSE(d.B_EnviarAprovacao->isEnabled());
        // A disabled button cannot be clicked, so the handler is called directly to show that it
        // refuses by itself. The state checked after the detail closes must still be pending.
        d.B_EnviarAprovacaoClick();
        d.B_Sair->click();
    });
    EXPECT_EQ(situacao(90007), "P-");
}
