// The title detail's "Visualiza" on the Boleto tab reopens the title's newest
// stored boleto through the issuing service.
#include <gtest/gtest.h>

#include "module/Library.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace {

// Drives the title list and its detail dialog as a user would, and records what would be launched
// on the desktop instead of launching it. The set-up loads the demo data, turns the session into
// the demo user under its role and company, and only then creates the form. Each test opens the
// list on one title, scripts the modal dialog beforehand and clicks B_Altera, then judges the
// outcome by the recorded calls.
class TelaTituloTest : public testsupport::FrameTest {
  protected:
    bool syncOnSetUp() const override { return false; }
    bool withDemo() const override { return true; }
    void SetUp() override {
        FrameTest::SetUp();
        sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
        sql(testsupport::sourceFile("db/demo/210_demo_boleto.sql"));
        sql("set session authorization demo");
        sql("set role talda_user");
        sql("call talda.set_nls_parameters()");
        sql("call pkg_talda.set_empresa(1)");
        DBSync(nullptr, conn.get(), nullptr);
        // The previous runner is kept so that TearDown can put it back; the replacement would
        // otherwise outlive this fixture while still pointing at its members.
        anterior_ =
            plat::shell::setRunner([this](const QString& programa, const QStringList& args) {
                // Each entry holds the program first and its arguments after it, so chamadas[0][1]
                // is the first argument of the first call.
                chamadas.push_back(QStringList{programa} + args);
                return true;
            });
        l = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
        receivables::F_Titulo_Receber_Novo = l;
    }
    void TearDown() override {
        l->release();
        plat::shell::setRunner(anterior_);
        FrameTest::TearDown();
    }
    void abre(qint64 chave) {
        plat::Query& q = *l->Q_Titulo_Receber;
        q.close();
        q.paramByName("EMPRESA").setAsInteger(0);
        q.paramByName("CHAVE").setAsInteger(chave);
        q.paramByName("ABERTO").setAsString("S");
        q.paramByName("LIQUIDADO").setAsString("S");
        q.paramByName("VENCIDO").setAsString("S");
        q.open();
    }

    receivables::TF_Titulo_Receber_Novo* l = nullptr;
    std::vector<QStringList> chamadas;

  private:
    plat::shell::Runner anterior_;
};

TEST_F(TelaTituloTest, VisualizaReabreOBoletoMaisNovo) {
    sql("INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
        "sequencial_titulo_receber, "
        "boleto_impresso, nome_arquivo, origem, data_criacao) VALUES "
        "(6001, 90014, convert_to('%PDF-1.4 nova', 'UTF8'), 'boleto_90014_novo.pdf', 'M', "
        "timestamp '2025-06-20 10:00:00')");
    abre(90014);
    testsupport::ScriptedModalDriver driver;
    // Registered before B_Altera is clicked, because that click opens the dialog modally; B_Sair
    // ends it and lets the click return.
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        receivables::TF_Titulo_Receber_Novo_Detalhe& d = *l->detalhe();
        d.PageControl1->setActivePage(d.TabBoleto);
        d.btnVisualizaBoleto->click();
        d.B_Sair->click();
    });
    l->B_Altera->click();
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0][0], "xdg-open");
    EXPECT_TRUE(chamadas[0][1].endsWith("/boleto_90014_novo.pdf"));
}

TEST_F(TelaTituloTest, SemBoletoPerguntaSeGera) {
    abre(90201);
    // Makes sure the title was really listed, so that the empty call list below cannot come from a
    // missing row.
    ASSERT_EQ(l->Q_Titulo_Receber->recordCount(), 1);
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", plat::mrNo);
    testsupport::ScriptedModalDriver driver;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        receivables::TF_Titulo_Receber_Novo_Detalhe& d = *l->detalhe();
        d.PageControl1->setActivePage(d.TabBoleto);
        d.btnVisualizaBoleto->click();
        d.B_Sair->click();
    });
    l->B_Altera->click();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(chamadas.empty());
}

}  // namespace
