#include <QTest>

#include <gtest/gtest.h>

#include "QtPrinters.h"

#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "registry/U_Tipo_Tabela.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using registry::TF_Tipo_Tabela;
using registry::TF_Tipo_Tabela_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

class TipoTabelaTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_ger.tipo_alcada values (3, 'Gerência')");
        sql("insert into talda_ven.tipo_tabela values (1, 'Varejo', 0, 1, 3, 0, 0, 1, 0)");
        list = plat::Form::create<TF_Tipo_Tabela>();
        list->showForm();
    }
    void TearDown() override {
        list->release();
        FrameTest::TearDown();
    }
    // The grid's "Sim"/"Não" columns of the current row, in grid order.
    QStringList simNao() {
        QStringList out;
        for (const char* column : {"CONFIRMAR", "ALTERACAO", "CUSTO", "VENDA"})
            out << list->Q_Tipo_Tabela.fieldByName(column).asString();
        return out;
    }
    static TF_Tipo_Tabela_Detalhe& editorOf(plat::Form& f) {
        return static_cast<TF_Tipo_Tabela_Detalhe&>(f);
    }

    TF_Tipo_Tabela* list = nullptr;
};

}  // namespace

TEST_F(TipoTabelaTest, ListsEachTypeWithItsFlagsAsYesOrNo) {
    EXPECT_EQ(list->caption(), "Tipos Tabela");
    EXPECT_EQ(simNao(), (QStringList{"Não", "Não", "Não", "Sim"}));
    EXPECT_EQ(list->Q_Tipo_Tabela.fieldByName("PERMISSAO").asString(), "Sim");
    EXPECT_EQ(list->Q_Tipo_Tabela.fieldByName("DESCRICAO_TIPO_ALCADA").asString(), "Gerência");
    QStringList titles;
    for (const plat::GridColumn& c : list->DBGrid1->shownColumns())
        titles << c.title;
    EXPECT_EQ(titles, (QStringList{"Código", "Descrição", "Necessita Aprovação",
                                   "Permite Alterar Preço", "Tabela Custo", "Tabela Venda"}));
}

TEST_F(TipoTabelaTest, ANewTypeSavedUntouchedTakesTheDefaults) {
    ScriptedModalDriver driver;
    driver.on("F_Tipo_Tabela_Detalhe", [&](plat::Form& f) {
        TF_Tipo_Tabela_Detalhe& e = editorOf(f);
        EXPECT_EQ(e.caption(), "Detalhes Tipo Tabela");
        EXPECT_EQ(e.DBText1->text(), "1");  // the sequence's first value
        EXPECT_FALSE(e.DBCheckBox1->checked());
        EXPECT_TRUE(e.DBCheckBox2->checked());
        EXPECT_FALSE(e.DBCheckBox3->checked());
        EXPECT_FALSE(e.DBCheckBox4->checked());
        EXPECT_TRUE(e.DBCheckBox5->checked());
        e.DBEdit1->setFocus();
        QTest::keyClicks(e.DBEdit1, "Atacado");
        e.B_Grava->click();
    });
    sql("select setval('talda_ven.sq_tipo_tabela', 1, false)");
    sql("delete from talda_ven.tipo_tabela");
    list->Q_Tipo_Tabela.close();
    list->Q_Tipo_Tabela.open();
    list->B_Novo->click();
    EXPECT_EQ(simNao(), (QStringList{"Não", "Sim", "Não", "Sim"}));
    EXPECT_EQ(list->Q_Tipo_Tabela.fieldByName("PERMISSAO").asString(), "Não");
    EXPECT_EQ(sql("select id_tipo_tabela || descricao || necessita_aprovacao || "
                  "necessita_permissao || coalesce(id_tipo_alcada::text, '-') || "
                  "permitir_alterar_preco || tabela_custo || tabela_venda || campanha_venda "
                  "from talda_ven.tipo_tabela"),
              "1Atacado00-1010");
}

TEST_F(TipoTabelaTest, ChangingAFlagChangesItsColumnOnSave) {
    ScriptedModalDriver driver;
    driver.on("F_Tipo_Tabela_Detalhe", [&](plat::Form& f) {
        TF_Tipo_Tabela_Detalhe& e = editorOf(f);
        e.DBCheckBox1->click();
        e.DBCheckBox3->click();
        e.DBCheckBox5->click();
        e.B_Grava->click();
    });
    list->DBGrid1->onDblClick(*list->DBGrid1);
    EXPECT_EQ(simNao(), (QStringList{"Sim", "Não", "Sim", "Não"}));
    // The approval level and the permission have no control and keep their values.
    EXPECT_EQ(sql("select necessita_aprovacao::text || necessita_permissao || id_tipo_alcada || "
                  "tabela_custo || tabela_venda from talda_ven.tipo_tabela"),
              "11310");
}

TEST_F(TipoTabelaTest, DeleteAsksAndEachActionGetsAnEditorOfItsOwn) {
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja excluir registro?", plat::mrNo)
        .expect("Deseja excluir registro?", plat::mrYes);
    list->B_Exclui->click();
    EXPECT_EQ(sql("select count(*) from talda_ven.tipo_tabela"), "1");
    list->B_Exclui->click();
    EXPECT_EQ(sql("select count(*) from talda_ven.tipo_tabela"), "0");
    EXPECT_TRUE(list->findChildren<TF_Tipo_Tabela_Detalhe*>().isEmpty());
}

TEST_F(TipoTabelaTest, PrintingListsTheGrid) {
    ScriptedModalDriver driver;
    QString title;
    driver.on("TF_Preview", [&](plat::Form& f) {
        auto* report = static_cast<forms::TF_Preview&>(f).ppViewer1->report();
        title = static_cast<forms::TF_Relatorio_Default*>(report)->QRLabel1->caption;
        f.closeForm();
    });
    list->B_Print->click();
    EXPECT_EQ(title, "Listagem Tipos Tabela");
}
