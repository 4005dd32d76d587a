// The screens the credit console shows only to be looked at: the client
// screen behind "Detalhe &Cliente" and the title behind "&Detalhes". Every
// button a user can press on them, on every page, is pressed, every question
// answered Yes and every window it opens confirmed, and nothing may be
// written. The title's boleto actions stay: issuing and showing a title's
// boletos is what the title screens are reached for.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "TelasFixture.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "registry/U_Entidade2_Cliente.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "ui/Application.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

namespace somenteleituratest {

using settlement::TF_Historico_Cliente_Detalhe;
using telasfixture::TelasTest;
using testsupport::ScriptedModalDriver;

namespace {

// A user who says yes to everything: every question answered Yes (or OK),
// every window confirmed with its OK or save button; file, input and print
// dialogs cancelled. Windows opened from those windows are cancelled.
class TudoSim : public plat::ModalDriver, public plat::Dialogs {
  public:
    TudoSim() {
        driver_ = plat::ModalDriver::install(this);
        dialogs_ = plat::Dialogs::install(this);
    }
    ~TudoSim() override {
        plat::ModalDriver::install(driver_);
        plat::Dialogs::install(dialogs_);
    }
    int showModal(plat::Form& form) override {
        janelas << form.formClassName();
        if (profundidade_ > 0)
            return plat::mrCancel;
        form.enterModal();
        ++profundidade_;
        plat::guard([&] { confirma(form); });
        --profundidade_;
        return form.leaveModal();
    }
    int message(const QString& text, const QString&, plat::MsgType, unsigned buttons,
                int) override {
        mensagens << text;
        return (buttons & plat::Btn::Yes) ? plat::mrYes : plat::mrOk;
    }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    bool openFile(plat::FileDialogOptions&) override { return false; }
    bool saveFile(plat::FileDialogOptions&) override { return false; }
    bool printSetup(plat::PrintSetup&) override { return false; }
    void beep() override {}

    QStringList janelas;
    QStringList mensagens;

  private:
    static void confirma(plat::Form& form) {
        for (const char* nome : {"B_OK", "B_Grava", "B_Confirmar", "B_Confirma"}) {
            auto* b = form.findChild<QAbstractButton*>(QString::fromLatin1(nome));
            if (b && b->isEnabled() && form.modalResult() == plat::mrNone)
                testsupport::userClick(b);
        }
        if (form.modalResult() == plat::mrNone)
            form.setModalResult(plat::mrCancel);
    }
    plat::ModalDriver* driver_;
    plat::Dialogs* dialogs_;
    int profundidade_ = 0;
};

class SomenteLeituraTest : public TelasTest {
  protected:
    void SetUp() override {
        TelasTest::SetUp();
        runner_ = plat::shell::setRunner([](const QString&, const QStringList&) { return true; });
    }
    void TearDown() override {
        plat::shell::setRunner(runner_);
        TelasTest::TearDown();
    }
    // Presses every button the window offers, page by page, but those kept;
    // a press that writes fails the test naming the button and the tables.
    QStringList pressionaTudo(plat::Form& janela, const QStringList& mantidos) {
        QStringList pressionados;
        telasfixture::cadaPagina(&janela, [&] {
            olhaLinhas(janela);
            for (QAbstractButton* b : telasfixture::botoesAtivos(&janela)) {
                const QString nome = b->objectName();
                if (nome == QLatin1String("B_Sair") || mantidos.contains(nome) ||
                    pressionados.contains(nome))
                    continue;
                pressionados << nome;
                const auto antes = escritas();
                testsupport::userClick(b);
                QCoreApplication::processEvents();
                const auto depois = escritas();
                if (depois != antes)
                    ADD_FAILURE() << "writes: " << telasfixture::descreve(b) << " "
                                  << tabelas(antes, depois);
            }
        });
        return pressionados;
    }
    // A user looks at the rows of every list shown: each goes to its last
    // row and back.
    static void olhaLinhas(plat::Form& janela) {
        for (plat::DBGrid* g : janela.findChildren<plat::DBGrid*>()) {
            plat::DataSet* d = g->dataSource() ? g->dataSource()->dataSet() : nullptr;
            if (!g->isVisible() || !d || !d->active() || d->isEmpty())
                continue;
            d->last();
            d->first();
        }
        QCoreApplication::processEvents();
    }
    static std::string tabelas(const std::map<std::string, long>& antes,
                               const std::map<std::string, long>& depois) {
        std::string out;
        for (const auto& [tabela, n] : depois) {
            const auto it = antes.find(tabela);
            if (it == antes.end() || it->second != n)
                out += tabela + " ";
        }
        return out;
    }

  private:
    plat::shell::Runner runner_;
};

}  // namespace

TEST_F(SomenteLeituraTest, TheClientScreenBehindTheCreditConsoleWritesNothing) {
    // Every tab the client screen has: credit, dependants, information, the
    // automatic analytic account, and credit documents still to deliver.
    admin(
        "update talda.config_talda set aprovacao_limite_credito = 1, controla_dependente = 1, "
        "cliente_fornecedor = 1");
    admin(
        "insert into talda_fis.parametros (codigo_empresa, criar_conta_analit_cliente, "
        "utiliza_contas_analiticas, tipo_classificacao_cliente) values (1, 1, 1, 'A') "
        "on conflict (codigo_empresa) do update set criar_conta_analit_cliente = 1, "
        "utiliza_contas_analiticas = 1");
    admin("insert into talda_fis.filial values (1, 1) on conflict do nothing");
    admin(
        "insert into talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao) "
        "values (4601, 4601, 'Revenda')");
    admin(
        "insert into talda_fin.tipo_cadastro_documento (id_tipo_cadastro_documento, "
        "id_tipo_cadastro, descricao) values (4601, 4601, 'Contrato social'), "
        "(4602, 4601, 'Balanço')");
    admin(
        "insert into talda_fin.cliente_documentos (id_cliente_documento, codigo_cliente, "
        "id_tipo_cadastro_documento) values (4601, 10005, 4601), (4602, 10005, 4602)");
    // A client row that would pass its checks, were it saved.
    admin("update talda_fin.cliente set id_tipo_cadastro = 4601 where codigo_cliente = 10005");
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        QStringList pressionados;
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            auto& tela = static_cast<registry::TF_Entidade2_Cliente&>(f);
            ASSERT_TRUE(tela.somenteLeitura());
            TudoSim usuario;
            pressionados = pressionaTudo(tela, {});
            const auto antes = escritas();
            testsupport::userClick(tela.B_Sair);
            EXPECT_EQ(escritas(), antes) << "closing wrote";
            EXPECT_FALSE(usuario.janelas.contains(QStringLiteral("TF_Erro")))
                << usuario.mensagens.join(QLatin1Char('|')).toStdString();
        });
        const auto antes = escritas();
        d.SpeedButton1->click();
        EXPECT_EQ(escritas(), antes);
        // The map buttons stay for looking.
        EXPECT_TRUE(pressionados.contains(QStringLiteral("btnMapsPrincipal")))
            << pressionados.join(QLatin1Char(' ')).toStdString();
    });
}

TEST_F(SomenteLeituraTest, TheTitleBehindTheCreditConsoleWritesNothingButItsBoletos) {
    admin(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        // The demo's titles fall due in 2023 to 2025.
        d.dtInicial->setDate(QDate(2023, 1, 1));
        d.dtFinal->setDate(QDate(2025, 12, 31));
        d.B_ExecutarClick();
        d.PageControl1->setActivePage(d.tsTitulos);
        ASSERT_FALSE(d.Q_Titulo.isEmpty());
        driver.on(QStringLiteral("TF_Titulo_Receber_Novo_Detalhe"), [&](plat::Form& f) {
            TudoSim usuario;
            const QStringList pressionados = pressionaTudo(
                f, {QStringLiteral("btnVisualizaBoleto"), QStringLiteral("btnEnvia"),
                    QStringLiteral("btnNovoBoleto"), QStringLiteral("btnComplementar"),
                    QStringLiteral("btnSubstituirBoleto"),
                    QStringLiteral("btnVisualizaBoletoSerasa")});
            const auto antes = escritas();
            testsupport::userClick(static_cast<plat::SpeedButton*>(
                f.findChild<QAbstractButton*>(QStringLiteral("B_Sair"))));
            EXPECT_EQ(escritas(), antes) << "closing wrote";
            EXPECT_TRUE(pressionados.isEmpty())
                << pressionados.join(QLatin1Char(' ')).toStdString();
            // The boleto actions are offered by their own rule.
            auto& titulo = static_cast<receivables::TF_Titulo_Receber_Novo_Detalhe&>(f);
            titulo.PageControl1->setActivePage(titulo.TabBoleto);
            EXPECT_TRUE(titulo.btnNovoBoleto->isEnabled());
        });
        const auto antes = escritas();
        d.b_detalhe->click();
        EXPECT_EQ(escritas(), antes);
        EXPECT_EQ(driver.shown.size(), 2u);
    });
}

}  // namespace somenteleituratest
