#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "db/DbError.h"
#include "db/Query.h"
#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "report/Printing.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Application.h"

using frame::F_Erro;

namespace {

class ErroTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.t_erro (id numeric(5) constraint pk_t_erro primary key)");
        sql("insert into talda_fin.t_erro values (1)");
        sql("insert into talda.mensagem_constraint values ('TALDA_FIN.PK_T_ERRO', 'Este código já "
            "está cadastrado.')");
    }

    plat::DbError duplicate() {
        plat::Query q;
        q.sql().setText("insert into talda_fin.t_erro values (1)");
        try {
            q.execSql();
        } catch (const plat::DbError& e) {
            return e;
        }
        throw std::runtime_error("no error");
    }

    plat::DbError refusal(const QString& detail, const QString& marker = "CTB_ONLINE") {
        plat::Query q;
        q.sql().setText("do $$ begin raise exception '" + marker +
                        ": lançamento recusado' using detail = '" + detail + "'; end $$");
        try {
            q.execSql();
        } catch (const plat::DbError& e) {
            return e;
        }
        throw std::runtime_error("no error");
    }
};

}  // namespace

TEST_F(ErroTest, AConstraintViolationShowsTheTextTheDatabaseGivesForIt) {
    testsupport::ScriptedModalDriver driver;
    QString shown;
    driver.on("TF_Erro", [&](plat::Form& f) {
        auto& erro = static_cast<frame::TF_Erro&>(f);
        shown = erro.Memo1->text();
        erro.Copiarinformaestcnicas1->click();
        erro.Fechar1->click();
    });
    const plat::DbError e = duplicate();
    plat::Application::instance().handleException(std::make_exception_ptr(e));
    EXPECT_EQ(shown, "Este código já está cadastrado.");
    const QString clip = plat::clipboardText();
    EXPECT_TRUE(
        clip.startsWith("****** Mensagem Exibida ******\nEste código já está cadastrado.\n\n"
                        "****** Mensagem Técnica ******\n"));
    EXPECT_TRUE(clip.contains(e.serverMessage())) << clip.toStdString();
}

TEST_F(ErroTest, WithoutTheTranslationTheUserStillReadsTheOriginalError) {
    sql("drop function pkg_erro.mensagem_erro(text)");
    testsupport::ScriptedModalDriver driver;
    QString shown;
    driver.on("TF_Erro", [&](plat::Form& f) {
        shown = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    F_Erro->Translate(plat::Error("Falha ao gravar o título"));
    EXPECT_EQ(shown, "Falha ao gravar o título");
    EXPECT_TRUE(F_Erro->mensagemTecnica().contains("mensagem_erro"));
}

TEST_F(ErroTest, AnAccountingRefusalListsTheRecordedInconsistencies) {
    testsupport::ScriptedModalDriver driver;
    int rows = 0;
    driver.on("TF_ProcessarContabilizacaoInconsistencia", [&](plat::Form& f) {
        auto& form = static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(f);
        rows = form.Q_Inconsistencia->recordCount();
        EXPECT_EQ(form.LabelTotal->caption(), "Total: 2");
        f.closeForm();
    });
    F_Erro->Translate(
        refusal("1;31/01/2025;NF-10;VENDA;10;Conta sem centro de custo\n"
                "1;31/01/2025;NF-11;VENDA;11;Histórico ausente"));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(sql("select count(*) from talda_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ErroTest, ARefusalWithNothingRecordedStillSaysTheOperationFailed) {
    testsupport::ScriptedModalDriver driver;
    QString shown;
    driver.on("TF_Erro", [&](plat::Form& f) {
        shown = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    F_Erro->Translate(refusal(""));
    EXPECT_TRUE(shown.contains("CTB_ONLINE: lançamento recusado")) << shown.toStdString();
    EXPECT_EQ(sql("select count(*) from talda_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ErroTest, TheMarkerInLowerCaseIsNotTheAccountingCase) {
    testsupport::ScriptedModalDriver driver;
    int errors = 0;
    driver.on("TF_Erro", [&](plat::Form& f) {
        ++errors;
        f.closeForm();
    });
    F_Erro->Translate(refusal("1;31/01/2025;X;Y;Z;W", "ctb_online"));
    EXPECT_EQ(errors, 1);
}

TEST_F(ErroTest, TheInconsistencyListPrintsWithCompanyAndPeriod) {
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (1, 'Agropecuária Boa "
        "Vista')");
    sql("call pkg_talda.set_empresa(1)");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("impresso.pdf");
    plat::report::setPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    testsupport::ScriptedModalDriver driver;
    driver.on("TF_ProcessarContabilizacaoInconsistencia", [&](plat::Form& f) {
        static_cast<frame::TF_ProcessarContabilizacaoInconsistencia&>(f).B_Imprime->click();
        f.closeForm();
    });
    F_Erro->Translate(refusal("1;31/01/2025;NF-10;VENDA;10;Conta sem centro de custo"));
    plat::report::setPrinterFactory({});
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected :
         {"Relação Inconsistências Contabilização", "Empresa: AGROPECUÁRIA BOA VISTA",
          "Período:", "NF-10", "Conta sem centro de custo", "31/01/2025", "Página: 1"}) {
        EXPECT_TRUE(out.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                               << out.toStdString();
    }
}
