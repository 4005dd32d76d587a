// The supplier screen's tab "Fornecimento" hosted on a bare page: the
// families and groups a supplier supplies, their materials, the detail forms
// and the bulk inclusions, over a supplier row the fixture stores.
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/Query.h"
#include "frame/NumEdit.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "roles/U_Entidade2_Fornecedor_Grupo.h"
#include "roles/U_Entidade2_Fornecedor_Grupo_Adiciona.h"
#include "roles/U_Entidade2_Fornecedor_Material.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/Edits.h"

namespace fornecimentotest {
namespace {

using roles::AbaFornecimento;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;
using testsupport::userClick;

// The detail forms ask this when they are closed with B_Sair while a row is still being edited;
// the tests answer Yes to store it and No to drop it.
const QString kGravar = QStringLiteral("Deseja gravar os dados?");

// The tests use this handle to open a transaction before a click, to see whether the click left it
// open, and to roll back what a test leaves behind.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// The supplier screen as the tab sees it.
class FornecedorFalso : public roles::FornecedorDaAba {
  public:
    // The call is counted even when the answer is false, so a test can tell how often the tab
    // asked for the supplier to be stored, apart from whether it was.
    bool GravaAntesDoSatelite() override {
        ++gravacoes;
        return grava;
    }
    // A null QVariant stands for a supplier that has no code yet; the default 123 matches the rows
    // SetUp stores.
    QVariant CodigoFornecedor() const override { return codigo; }
    bool SomenteLeitura() const override { return somenteLeitura; }

    int gravacoes = 0;
    bool grava = true;
    QVariant codigo = QVariant(123.0);
    bool somenteLeitura = false;
};

// Each test starts from the same stored supplier with the tab already open. A test that writes
// rows directly with sql() has to refresh the tab's queries before it checks a grid.
class FornecimentoTest : public testsupport::FrameTest {
  protected:
    // The rows go in before Abre, which reads them into the grids. The supplier's row comes first
    // because the links further down use its code 123.
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, ativa) values (780, 123, 'Fornecedora Sul', '11.222.333/0001-81', "
            "'J', 1)");
        sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
            "values (123, 780, 'Fornecedora Sul')");
        sql("insert into talda_mat.unidade_medida values ('UN', 'UNIDADE'), ('KG', 'QUILOGRAMA')");
        sql("insert into talda_mat.familia values (5, 'MANUTENCAO'), (6, 'EMBALAGENS'), "
            "(7, 'LIMPEZA')");
        // Group 5/9 is the only inactive one, there to show that the look-up and the bulk
        // inclusion skip it.
        sql("insert into talda_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) values "
            "(5, 1, 'ROLAMENTOS', 1), (5, 2, 'LUBRIFICANTES', 1), (5, 3, 'CORREIAS', 1), "
            "(5, 9, 'DESCONTINUADOS', 0), (6, 1, 'CAIXAS', 1), (6, 2, 'FILMES', 1), "
            "(7, 1, 'DETERGENTES', 1)");
        // Group 5/1 has four materials, 5/2 has one and 6/1 has none. Material 5103 differs on
        // purpose: its lower-case name serves the search in any case, and its unit KG shows that
        // units are copied row by row.
        sql("insert into talda_mat.material values "
            "(5101, 'ROLAMENTO 6204', 5, 1, 'UN'), (5102, 'ROLAMENTO 6305', 5, 1, 'UN'), "
            "(5103, 'rolete de carga', 5, 1, 'KG'), (5104, 'BUCHA DE BRONZE', 5, 1, 'UN'), "
            "(5201, 'OLEO HIDRAULICO', 5, 2, 'KG')");
        // With these three links the active groups still free are 5/3, 6/2 and 7/1, one in each
        // family. The bulk and look-up tests count on exactly that remainder.
        sql("insert into talda_mat.grupo_fornecedor values (123, 5, 1), (123, 5, 2), (123, 6, 1)");
        pagina = std::make_unique<QWidget>();
        aba = std::make_unique<AbaFornecimento>(pagina.get(), fornecedor);
        aba->Abre();
    }
    // The tab goes before the page it was built on, and a transaction left open by a test is
    // rolled back only once the tab is gone, before the base fixture takes down its own part.
    void TearDown() override {
        aba.reset();
        pagina.reset();
        if (modulo().inTransaction())
            modulo().rollback();
        FrameTest::TearDown();
    }

    // The supplier's materials, as the module's session sees them.
    std::string materiais() {
        // string_agg gives null over no rows, so coalesce turns "no materials" into an empty text
        // that can be compared. The order inside the aggregate keeps the result the same from run
        // to run.
        return sql(
            "select coalesce(string_agg(codigo_material::text, ' ' order by "
            "codigo_material), '') from talda_mat.material_fornecedor where "
            "codigo_fornecedor = 123");
    }
    // Gives the stored links as text in family and group order, "5/1 5/2 6/1" straight after
    // SetUp. It reads the table and not the grid, so a test can check the two separately.
    std::string grupos() {
        return sql(
            "select coalesce(string_agg(codigo_familia || '/' || codigo_grupo, ' ' order "
            "by codigo_familia, codigo_grupo), '') from talda_mat.grupo_fornecedor where "
            "codigo_fornecedor = 123");
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the test is marked as
    // failed but goes on from whatever row the grid stands on.
    void vaiParaGrupo(int familia, int grupo) {
        ASSERT_TRUE(aba->qryGrupoFornecedor.locate(QStringLiteral("CODIGO_FAMILIA;CODIGO_GRUPO"),
                                                   {plat::Value(familia), plat::Value(grupo)}));
    }
    // Links materials behind the tab's back, hence the refresh at the end. The supplier's code
    // gets an F in front (5101 becomes F5101) so that it can be told from a code the program fills
    // in itself, and the unit and description stay unset.
    void vinculaMateriais(std::initializer_list<int> codigos) {
        for (int c : codigos)
            sql("insert into talda_mat.material_fornecedor (sequencial_material_fornecedor, "
                "codigo_fornecedor, codigo_material, codigo_material_fornecedor) values "
                "(nextval('talda_mat.sq_material_fornecedor'), 123, " +
                std::to_string(c) + ", 'F" + std::to_string(c) + "')");
        aba->AtualizaGridMaterial();
    }

    // Declared before the tab, so it is destroyed after it. The tab works on this very object:
    // tests change its fields later and the tab follows at its next refresh.
    FornecedorFalso fornecedor;
    std::unique_ptr<QWidget> pagina;
    std::unique_ptr<AbaFornecimento> aba;
};

// ---------------------------------------------------------------- families and groups

TEST_F(FornecimentoTest, GridsFollowTheSupplierAndTheFamilyGroupStoodOn) {
    EXPECT_EQ(aba->qryGrupoFornecedor.recordCount(), 3);
    // Two of these belong to 5/1 and one to 5/2, so standing on 5/1 must list 2 rows and not 3.
    vinculaMateriais({5101, 5102, 5201});
    vaiParaGrupo(5, 1);
    EXPECT_EQ(aba->qryMaterialFornecedor.recordCount(), 2);
    EXPECT_TRUE(aba->sbDelMaterial->isEnabled());
    // A linked group without materials can still receive some, so only the buttons that need a row
    // to act on are disabled.
    vaiParaGrupo(6, 1);
    EXPECT_EQ(aba->qryMaterialFornecedor.recordCount(), 0);
    EXPECT_TRUE(aba->sbInsMaterial->isEnabled());
    EXPECT_FALSE(aba->sbEditMaterial->isEnabled());
    EXPECT_FALSE(aba->sbDelMaterial->isEnabled());

    // An inactive party only looks.
    fornecedor.somenteLeitura = true;
    // Changing the flag on the fake tells the tab nothing; the buttons are set again by this
    // refresh.
    aba->AtualizaGridFamiliaGrupo();
    for (plat::SpeedButton* b : {aba->sbInsFamiliaGrupo, aba->sbEditFamiliaGrupo,
                                 aba->sbDelFamiliaGrupo, aba->sbAdicionaTodos, aba->sbInsMaterial})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // A supplier not stored yet has nothing to list.
    fornecedor.somenteLeitura = false;
    // Adding a group stays possible without a code because that button first has the supplier
    // stored. Adding a material needs a group to stand on, and the empty grid has none.
    fornecedor.codigo = QVariant();
    aba->Abre();
    EXPECT_TRUE(aba->qryGrupoFornecedor.isEmpty());
    EXPECT_TRUE(aba->sbInsFamiliaGrupo->isEnabled());
    EXPECT_FALSE(aba->sbInsMaterial->isEnabled());
}

TEST_F(FornecimentoTest, DeletingAFamilyGroupIsRefusedWhileItHasMaterialsAndAsksOtherwise) {
    vinculaMateriais({5201});
    struct Caso {
        int familia, grupo;
        bool temMateriais;
        int resposta;
        const char* depois;
    };
    // The cases run on the same rows without a reset, so their order matters: No must come before
    // Yes, or 6/1 would be gone when the refusal is tried. The answer 0 in the first case is not
    // used, since that dialog is only a message.
    for (const Caso& c :
         {Caso{5, 2, true, 0, "5/1 5/2 6/1"}, Caso{6, 1, false, plat::mrNo, "5/1 5/2 6/1"},
          Caso{6, 1, false, plat::mrYes, "5/1 5/2"}}) {
        SCOPED_TRACE(c.resposta);
        vaiParaGrupo(c.familia, c.grupo);
        // The expected dialog has to be scripted before the click, because it is answered while
        // the click is still running.
        ScriptedDialogs dialogs;
        if (c.temMateriais)
            dialogs.expect(QStringLiteral("É necessario excluir os materiais! "));
        else
            dialogs.expect(QStringLiteral("Deseja excluir esta linha?"), c.resposta,
                           QStringLiteral("Mensagem"));
        userClick(aba->sbDelFamiliaGrupo);
        EXPECT_FALSE(dialogs.pending());
        // One dialog in the log means that the refusal did not also ask for the deletion.
        EXPECT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(grupos(), c.depois);
    }
}

TEST_F(FornecimentoTest, AddingAFamilyGroupSavesTheSupplierFirstAndRefusesADuplicate) {
    ScriptedModalDriver driver;
    // The handler runs while the modal form is up, inside the later click on the tab's button, so
    // it must be registered first. The form is picked by its object name, and the static_cast
    // below relies on that name.
    driver.on(QStringLiteral("F_Entidade2_Fornecedor_Grupo"), [&](plat::Form& f) {
        auto& t = static_cast<roles::TF_Entidade2_Fornecedor_Grupo&>(f);
        t.dbeFamilia->setFocus();
        QTest::keyClicks(t.dbeFamilia, QStringLiteral("5"));
        // The name beside the code is looked up when the box is left, so the exit has to run
        // before the label is checked.
        t.dbeFamilia->runExit();
        EXPECT_EQ(t.lblFamilia->text(), "MANUTENCAO");
        t.dbeGrupo->setFocus();
        QTest::keyClicks(t.dbeGrupo, QStringLiteral("1"));
        t.dbeGrupo->runExit();
        EXPECT_EQ(t.lblGrupo->text(), "ROLAMENTOS");
        {
            // 5/1 is already linked by the fixture. The inner block ends this script before the
            // second save, which is expected to go through without a dialog.
            ScriptedDialogs dialogs;
            dialogs.expect(
                QStringLiteral("Esta família e este grupo de materiais já estão cadastrados."),
                plat::mrOk, QStringLiteral("Mensagem"));
            userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        // A refused save keeps the row in edit and the form open, a modal result of 0, so the
        // clerk can correct the group without typing everything again.
        EXPECT_TRUE(t.qryGrupoFornecedor.editing());
        EXPECT_EQ(t.modalResult(), 0);
        // Another group of the family is stored and the grid stands on it.
        t.dbeGrupo->setFocus();
        // Typing adds to what the box holds, so without the clear the old 1 would stay next to the
        // new 3.
        t.dbeGrupo->clear();
        QTest::keyClicks(t.dbeGrupo, QStringLiteral("3"));
        t.dbeGrupo->runExit();
        userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    userClick(aba->sbInsFamiliaGrupo);
    // The count is one for the click on the tab, although the form tried to save twice: the
    // supplier is stored before the form opens, not at each save inside it.
    EXPECT_EQ(fornecedor.gravacoes, 1);
    EXPECT_EQ(grupos(), "5/1 5/2 5/3 6/1");
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), 3);
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).asString(),
              "CORREIAS");

    // A supplier that could not be stored opens nothing.
    fornecedor.grava = false;
    // The number of forms shown stays at the one from the first click, which proves that a failed
    // save stops before the form.
    userClick(aba->sbInsFamiliaGrupo);
    EXPECT_EQ(driver.shown.size(), 1u);
}

TEST_F(FornecimentoTest, ModifyingAFamilyGroupStandsOnTheChangedPair) {
    vaiParaGrupo(6, 1);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor_Grupo"), [&](plat::Form& f) {
        auto& t = static_cast<roles::TF_Entidade2_Fornecedor_Grupo&>(f);
        // Opening the form to modify does not start an edit; the typing below does, and that is
        // why closing has something to ask about.
        EXPECT_FALSE(t.qryGrupoFornecedor.editing());
        t.dbeGrupo->setFocus();
        // End and Backspace remove the last digit, so group 1 becomes 2 and the pair 6/1 becomes
        // 6/2.
        QTest::keyClick(t.dbeGrupo, Qt::Key_End);
        QTest::keyClick(t.dbeGrupo, Qt::Key_Backspace);
        QTest::keyClicks(t.dbeGrupo, QStringLiteral("2"));
        t.dbeGrupo->runExit();
        ScriptedDialogs dialogs;
        // The change is stored through the question asked on closing and not with B_Grava, which
        // covers the second way to save.
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        userClick(t.B_Sair);
        EXPECT_FALSE(dialogs.pending());
    });
    userClick(aba->sbEditFamiliaGrupo);
    // The old pair has been replaced: 6/1 is gone and there are still three links.
    EXPECT_EQ(grupos(), "5/1 5/2 6/2");
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), 2);
}

// The bulk dialog: family 5 and group 0 asks for the whole family; family
// and group 0 for everything; both above 0 adds the pair at once.
TEST_F(FornecimentoTest, BulkDialogAddsWhatTheClerkConfirms) {
    struct Caso {
        int familia, grupo;
        const char* pergunta;
        int resposta;
        const char* depois;
    };
    // Each case starts from the links the one before it left. Confirming family 5 adds only 5/3,
    // since 5/1 and 5/2 are there already and 5/9 is inactive; the last case finds only 7/1 still
    // free. A null question means the pair is added without asking.
    for (const Caso& c :
         {Caso{5, 0, "Deseja incluir todos os registros da familia \"MANUTENCAO\" ?", plat::mrNo,
               "5/1 5/2 6/1"},
          Caso{5, 0, "Deseja incluir todos os registros da familia \"MANUTENCAO\" ?", plat::mrYes,
               "5/1 5/2 5/3 6/1"},
          Caso{6, 2, nullptr, 0, "5/1 5/2 5/3 6/1 6/2"},
          Caso{0, 0, "Deseja incluir todas as familias e grupos ?", plat::mrYes,
               "5/1 5/2 5/3 6/1 6/2 7/1"}}) {
        SCOPED_TRACE(std::to_string(c.familia) + "/" + std::to_string(c.grupo));
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"), [&](plat::Form& f) {
            auto& d = static_cast<roles::TF_Entidade2_Fornecedor_Grupo_Adiciona&>(f);
            // The dialog opens with no family chosen, which counts as all of them, so there is
            // nothing yet to pick a group from.
            EXPECT_FALSE(d.edGrupo->isEnabled());
            EXPECT_EQ(d.lblFamilia->caption(), "<Todas>");
            d.edFamilia->setFocus();
            QTest::keyClicks(d.edFamilia, QString::number(c.familia));
            // Checked before the exit runs: the group box follows the family as it is typed, and a
            // typed 0 keeps it disabled.
            EXPECT_EQ(d.edGrupo->isEnabled(), c.familia != 0);
            d.edFamilia->runExit();
            if (c.grupo) {
                d.edGrupo->setFocus();
                QTest::keyClicks(d.edGrupo, QString::number(c.grupo));
                d.edGrupo->runExit();
                EXPECT_EQ(d.lblGrupo->caption(), "FILMES");
            } else {
                EXPECT_EQ(d.lblGrupo->caption(), "<Todos>");
            }
            ScriptedDialogs dialogs;
            if (c.pergunta)
                dialogs.expect(QString::fromUtf8(c.pergunta), c.resposta);
            userClick(d.SpeedButton2);
            EXPECT_FALSE(dialogs.pending());
        });
        userClick(aba->sbAdicionaTodos);
        EXPECT_EQ(grupos(), c.depois);
        // The grid must show as many rows as the expected text has pairs; "5/1 5/2 5/3 6/1" splits
        // into 4.
        EXPECT_EQ(aba->qryGrupoFornecedor.recordCount(),
                  int(QString::fromLatin1(c.depois).split(QLatin1Char(' ')).size()));
    }
    // One save for each of the four openings, the one answered No included.
    EXPECT_EQ(fornecedor.gravacoes, 4);
}

TEST_F(FornecimentoTest, BulkLookUpOffersOnlyFamiliesAndGroupsWithActiveGroupsToLink) {
    // Opens the bulk dialog, sets the family, presses the given look-up button and returns the
    // codes the look-up listed, joined by spaces. The look-up opens from inside the dialog's
    // handler, so both handlers must be registered before the tab's button is clicked.
    const auto oferecidos =
        [&](plat::SpeedButton* roles::TF_Entidade2_Fornecedor_Grupo_Adiciona::*botao, int familia) {
            QStringList codigos;
            ScriptedModalDriver driver;
            driver.on(QStringLiteral("F_PesquisaGlobal"), [&](plat::Form& p) {
                plat::Query& q = *dynamic_cast<forms::TF_PesquisaGlobal&>(p).Query;
                for (q.first(); !q.eof(); q.next())
                    codigos << q.field(0).asString();
                // Cancelling takes no code back, so the dialog can be left afterwards without
                // linking anything.
                p.setModalResult(plat::mrCancel);
            });
            driver.on(QStringLiteral("F_Entidade2_Fornecedor_Grupo_Adiciona"), [&](plat::Form& f) {
                auto& d = static_cast<roles::TF_Entidade2_Fornecedor_Grupo_Adiciona&>(f);
                // The change handler is called directly after the value is set, so the dialog has
                // taken in the family before the look-up is pressed.
                d.edFamilia->setValue(familia);
                d.edFamiliaChange();
                userClick(d.*botao);
                userClick(d.SpeedButton1);
            });
            userClick(aba->sbAdicionaTodos);
            return codigos.join(QLatin1Char(' ')).toStdString();
        };
    using Dialogo = roles::TF_Entidade2_Fornecedor_Grupo_Adiciona;
    // Family 5 is offered for 5/3, family 6 for 6/2 and family 7 for 7/1.
    EXPECT_EQ(oferecidos(&Dialogo::sbPesquisaFamilia, 0), "5 6 7");
    EXPECT_EQ(oferecidos(&Dialogo::sbPesquisaGrupo, 5), "3");  // 9 is inactive
    // Family 5's last active group linked: the family is offered no more.
    sql("insert into talda_mat.grupo_fornecedor values (123, 5, 3)");
    // Family 6 remains because 6/2 is still free, although 6/1 is linked.
    EXPECT_EQ(oferecidos(&Dialogo::sbPesquisaFamilia, 0), "6 7");
    // 5/3 is the row inserted above; the look-ups themselves have linked nothing.
    EXPECT_EQ(grupos(), "5/1 5/2 5/3 6/1");
}

// ---------------------------------------------------------------- search boxes

TEST_F(FornecimentoTest, SearchBoxesTakeDigitsForCodesAndFindNamesInAnyCase) {
    vinculaMateriais({5101, 5102, 5103});
    // The chooser is chosen from its list only.
    aba->cbPesquisaFamiliaGrupo->setFocus();
    QTest::keyClicks(aba->cbPesquisaFamiliaGrupo, QStringLiteral("D"));
    EXPECT_EQ(aba->cbPesquisaFamiliaGrupo->itemIndex(), 0);

    aba->edPesquisaFamiliaGrupo->setFocus();
    // In code mode the letter is dropped as it is typed, and the grid has already moved on the
    // digit.
    QTest::keyClicks(aba->edPesquisaFamiliaGrupo, QStringLiteral("6a"));
    EXPECT_EQ(aba->edPesquisaFamiliaGrupo->text(), "6");
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asInteger(), 6);

    aba->edPesquisaFamiliaGrupo->clear();
    // Item 1 searches by name and lets letters through. The box is cleared first, or the 6 would
    // remain part of the text searched for.
    aba->cbPesquisaFamiliaGrupo->setItemIndex(1);
    QTest::keyClicks(aba->edPesquisaFamiliaGrupo, QStringLiteral("manu"));
    EXPECT_EQ(aba->edPesquisaFamiliaGrupo->text(), "manu");
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_FAMILIA")).asInteger(), 5);
    EXPECT_EQ(aba->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_GRUPO")).asInteger(), 1);
    // Nothing found: the grid stays where it is.
    QTest::keyClicks(aba->edPesquisaFamiliaGrupo, QStringLiteral("x"));
    // The text is now "manux", which matches no family; the grid keeps record 1, the pair 5/1
    // found by "manu". The material searches below need it there, since the linked materials
    // belong to that group.
    EXPECT_EQ(aba->qryGrupoFornecedor.recNo(), 1);

    aba->cbPesquisaMaterial->setItemIndex(1);
    aba->edPesquisaMaterial->setFocus();
    // Typed in capitals against a name stored as "rolete de carga", the opposite of the family
    // search, where small letters found a name in capitals.
    QTest::keyClicks(aba->edPesquisaMaterial, QStringLiteral("ROLETE"));
    EXPECT_EQ(aba->qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(),
              5103);
    aba->edPesquisaMaterial->clear();
    aba->cbPesquisaMaterial->setItemIndex(0);
    QTest::keyClicks(aba->edPesquisaMaterial, QStringLiteral("r5102"));
    EXPECT_EQ(aba->edPesquisaMaterial->text(), "5102");
    EXPECT_EQ(aba->qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(),
              5102);

    // The family chooser still stands on the name search here, so its return to item 0 is the work
    // of this call.
    aba->ReiniciaPesquisas();
    EXPECT_EQ(aba->cbPesquisaFamiliaGrupo->itemIndex(), 0);
    EXPECT_EQ(aba->cbPesquisaMaterial->itemIndex(), 0);
}

// ---------------------------------------------------------------- materials

TEST_F(FornecimentoTest, AddingMaterialsIsRefusedWhenThereIsNoneLeftToAdd) {
    // 5201 is the only material of 5/2, so linking it leaves that group with nothing to add. Group
    // 6/1 has no materials at all, and the two situations get different messages.
    vinculaMateriais({5201});
    struct Caso {
        int familia, grupo;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{6, 1,
               "Não existe materiais cadastrados pertencentes a família EMBALAGENS e grupo "
               "CAIXAS"},
          Caso{5, 2, "Todos os materiais desta família/grupo já foram adicionados"}}) {
        SCOPED_TRACE(c.mensagem);
        vaiParaGrupo(c.familia, c.grupo);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.mensagem));
        userClick(aba->sbInsMaterial);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(dialogs.log.size(), 1u);
    }
    EXPECT_EQ(materiais(), "5201");
}

TEST_F(FornecimentoTest, BulkInclusionListsEveryMaterialUnderItsOwnCodeAndUnitAndCommits) {
    vinculaMateriais({5102});
    // The transaction is opened beforehand so the test can see that the inclusion ends it with a
    // commit.
    modulo().startTransaction();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja incluir todos os materiais pertencentes a família "
                                  "MANUTENCAO e grupo ROLAMENTOS ?"),
                   plat::mrYes);
    userClick(aba->sbInsMaterial);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(modulo().inTransaction());
    // A second connection sees only committed rows, so reading through it proves the commit, which
    // the module's own session could not.
    testsupport::Conn outra = testDb->connect();
    // New rows take the material's own code and unit, while 5102 keeps F5102 and its missing unit.
    // The coalesce calls matter for that row: a null would make the whole joined text null, and
    // string_agg would leave it out.
    EXPECT_EQ(testsupport::exec(outra.get(),
                                "select string_agg(m.codigo_material || ':' || "
                                "coalesce(m.codigo_material_fornecedor, '') || ':' || "
                                "coalesce(m.codigo_unidade_medida, ''), ' ' order by "
                                "m.codigo_material) from talda_mat.material_fornecedor m where "
                                "codigo_fornecedor = 123"),
              "5101:5101:UN 5102:F5102: 5103:5103:KG 5104:5104:UN");
    EXPECT_EQ(aba->qryMaterialFornecedor.recordCount(), 4);
}

TEST_F(FornecimentoTest, BulkInclusionRefusedHalfwayAddsNoneAndKeepsThePartysPendingEdit) {
    sql("insert into talda_mat.familia values (8, 'PECAS')");
    sql("insert into talda_mat.grupo values (8, 1, 'PECAS', 1)");
    // Codes run from 800001 to 801000, so 800500 falls in the middle, with rows both before and
    // after it.
    sql("insert into talda_mat.material select 800000 + i, 'PECA ' || i, 8, 1, 'UN' "
        "from generate_series(1, 1000) i");
    sql("insert into talda_mat.grupo_fornecedor values (123, 8, 1)");
    // The 500th material is refused by the database.
    sql("create function pg_temp.recusa() returns trigger language plpgsql as $$ begin "
        "if new.codigo_material = 800500 then raise exception 'material recusado'; end if; "
        "return new; end $$");
    sql("create trigger recusa before insert on talda_mat.material_fornecedor for each row "
        "execute function pg_temp.recusa()");
    // Reloads the grid and places it on 8/1, the group linked just above, so that the button acts
    // on the thousand materials.
    aba->AtualizaGridFamiliaGrupo(QVariant(123.0), QVariant(8.0), QVariant(1.0));

    modulo().startTransaction();
    plat::Query pendente;
    pendente.sql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.ENTIDADE SET NOME = 'Nome Pendente' WHERE ID_ENTIDADE = 780"));
    // This edit stays uncommitted in the open transaction, as when the clerk has changed the party
    // and not yet saved it.
    pendente.execSql();
    ScriptedDialogs dialogs;
    // Only part of the question is given here; the script accepts a piece of the dialog's text.
    dialogs.expect(QStringLiteral("família PECAS e grupo PECAS ?"), plat::mrYes);
    dialogs.expect(QStringLiteral("Nenhum material foi incluído."));
    userClick(aba->sbInsMaterial);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(dialogs.log.back().text.contains(QStringLiteral("material recusado")));
    // Unlike a successful inclusion, the failed one must not end the transaction, because the
    // party's edit is still inside it.
    EXPECT_TRUE(modulo().inTransaction());
    EXPECT_EQ(materiais(), "");
    // In PostgreSQL a failed statement blocks its transaction until a rollback, if only to a
    // savepoint. Reading the new name here shows that the materials were undone without losing the
    // edit made before them.
    EXPECT_EQ(sql("select nome from talda_ven.entidade where id_entidade = 780"), "Nome Pendente");
    EXPECT_EQ(aba->qryMaterialFornecedor.recordCount(), 0);
}

TEST_F(FornecimentoTest, DeletingSelectedMaterialsRemovesExactlyThose) {
    vinculaMateriais({5101, 5102, 5103, 5104, 5201});
    vaiParaGrupo(5, 1);
    {
        // Nothing selected: the clerk is told to select.
        ScriptedDialogs dialogs;
        // The confirmation comes before the check for a selection, so both dialogs are scripted,
        // in that order.
        dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), plat::mrYes);
        dialogs.expect(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) materiais(es) !"));
        userClick(aba->sbDelMaterial);
        EXPECT_FALSE(dialogs.pending());
    }
    // On 5/1 the rows are 5101, 5102, 5103 and 5104, counted from 1, so this selects all but 5103.
    // The gap shows that the deletion follows the selection and not a range.
    for (int linha : {1, 2, 4}) {
        aba->qryMaterialFornecedor.setRecNo(linha);
        // This marks the row the query stands on, which is why the record number is set first.
        aba->dbgMaterial->setCurrentRowSelected(true);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), plat::mrNo);
        userClick(aba->sbDelMaterial);
        // Answering No must leave the selection as well as the rows, since the Yes below deletes
        // the same rows without selecting them again.
        EXPECT_EQ(materiais(), "5101 5102 5103 5104 5201");
    }
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja excluir o(s) registro(s)?"), plat::mrYes);
    userClick(aba->sbDelMaterial);
    EXPECT_FALSE(dialogs.pending());
    // 5103 was not selected and 5201 belongs to another group, so both remain, and the grid on 5/1
    // shows one row.
    EXPECT_EQ(materiais(), "5103 5201");
    EXPECT_EQ(aba->qryMaterialFornecedor.recordCount(), 1);
}

TEST_F(FornecimentoTest, ModifyCannotChangeTheMaterialAndKeepsTheRestEditable) {
    vinculaMateriais({5101, 5102});
    vaiParaGrupo(5, 1);
    // Moves to 5102, the second of the two, so that the check at the end can tell a kept position
    // from a return to the first row.
    aba->qryMaterialFornecedor.last();
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor_Material"), [&](plat::Form& f) {
        auto& t = static_cast<roles::TF_Entidade2_Fornecedor_Material&>(f);
        EXPECT_FALSE(t.dbeMaterial->isEnabled());
        EXPECT_TRUE(t.dbeMaterial->isReadOnly());
        EXPECT_FALSE(t.sbPesquisaMaterial->isEnabled());
        EXPECT_EQ(t.lblMaterial->caption(), "ROLAMENTO 6305");
        // F3 in the supplier's code box would open the look-up: not here.
        t.dbeCodigoMaterialFornecedor->setFocus();
        QTest::keyClick(t.dbeCodigoMaterialFornecedor, Qt::Key_F3);
        t.dbeDescricao->setFocus();
        QTest::keyClicks(t.dbeDescricao, QStringLiteral("Rolamento do fornecedor"));
        // "&Novo" stores the change; the new row's material may be typed.
        userClick(t.B_Novo);
        EXPECT_TRUE(t.qryMaterialFornecedor.editing());
        EXPECT_TRUE(t.dbeMaterial->isEnabled());
        EXPECT_TRUE(t.sbPesquisaMaterial->isEnabled());
        ScriptedDialogs dialogs;
        // The row started by B_Novo is dropped with No; the description typed before it was stored
        // by B_Novo itself.
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        userClick(t.B_Sair);
        EXPECT_FALSE(dialogs.pending());
    });
    userClick(aba->sbEditMaterial);
    // One form shown in all means that F3 opened no look-up.
    EXPECT_EQ(driver.shown.size(), 1u);
    // The row is found by the supplier's code, which was not touched, and still carries material
    // 5102 beside the new description.
    EXPECT_EQ(sql("select codigo_material || ' ' || descricao from talda_mat.material_fornecedor "
                  "where codigo_material_fornecedor = 'F5102'"),
              "5102 Rolamento do fornecedor");
    EXPECT_EQ(aba->qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(),
              5102);
}

// "No" to the bulk question opens the form for one material; a material the
// supplier has is refused and the form stays in edit.
TEST_F(FornecimentoTest, OneMaterialAtATimeRefusesADuplicateAndTakesTheMaterialCode) {
    vinculaMateriais({5101});
    vaiParaGrupo(5, 1);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor_Material"), [&](plat::Form& f) {
        auto& t = static_cast<roles::TF_Entidade2_Fornecedor_Material&>(f);
        EXPECT_TRUE(t.dbeMaterial->isEnabled());
        EXPECT_TRUE(t.sbPesquisaMaterial->isEnabled());
        t.dbeMaterial->setFocus();
        QTest::keyClicks(t.dbeMaterial, QStringLiteral("5101"));
        t.dbeMaterial->runExit();
        // Leaving the material box fills the supplier's code with the material's own.
        EXPECT_EQ(t.dbeCodigoMaterialFornecedor->text(), "5101");
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Este material já está cadastrado."), plat::mrOk,
                           QStringLiteral("Mensagem"));
            userClick(t.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        EXPECT_TRUE(t.qryMaterialFornecedor.editing());
        t.dbeMaterial->setFocus();
        // Selecting the text makes the new digits replace 5101 instead of being added to it.
        t.dbeMaterial->selectAll();
        QTest::keyClicks(t.dbeMaterial, QStringLiteral("5104"));
        t.dbeMaterial->runExit();
        EXPECT_EQ(t.lblMaterial->caption(), "BUCHA DE BRONZE");
        // The supplier's code left empty takes the material's.
        t.dbeCodigoMaterialFornecedor->setFocus();
        t.dbeCodigoMaterialFornecedor->selectAll();
        QTest::keyClick(t.dbeCodigoMaterialFornecedor, Qt::Key_Backspace);
        t.dbeCodigoMaterialFornecedor->runExit();
        EXPECT_EQ(t.dbeCodigoMaterialFornecedor->text(), "5104");
        userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    ScriptedDialogs dialogs;
    // The material button starts with the bulk question here because 5/1 still has materials to
    // add; No leads on to the single form handled above.
    dialogs.expect(QStringLiteral("Deseja incluir todos os materiais"), plat::mrNo);
    userClick(aba->sbInsMaterial);
    EXPECT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(materiais(), "5101 5104");
    // The grid ends on the material just stored, not on 5101, where it stood before the click.
    EXPECT_EQ(aba->qryMaterialFornecedor.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(),
              5104);
}

}  // namespace
}  // namespace fornecimentotest
