// The dependant and company-link forms of a person of TALDA_RH.FUNCIONARIO,
// opened by an owner screen (the employee's or the third party's, played
// here by a stand-in) and saving into whatever transaction that screen holds.
#include <QAbstractButton>
#include <QTest>
#include <vector>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/DonoPessoa.h"
#include "roles/U_Entidade2_Funcionario_Dependente.h"
#include "roles/U_Entidade2_Funcionario_Empresa.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace funcionarioformstest {

using roles::TDonoPessoa;
using roles::TF_Entidade2_Funcionario_Dependente;
using roles::TF_Entidade2_Funcionario_Empresa;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

// Looks the connection up by name on every call. The tests open, inspect and roll back
// transactions through it, and expect the fixture's sql() to see the rows still pending there.
plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// An owner screen: its person's code, whether its own row can be stored,
// and the keys its lists were asked to show again.
class DonoFalso : public TDonoPessoa {
  public:
    // The name given to the base class tells one owner screen from another: a form opened by
    // DonoFalso("Terceiro", ...) must carry "Terceiro" in its Entidade. In the initializer,
    // codigo(codigo) sets the member from the parameter of the same name.
    DonoFalso(const char* entidade, int codigo)
        : TDonoPessoa(QString::fromLatin1(entidade)), codigo(codigo) {}
    // Reads the member at each call, so a test can turn the owner to another person after
    // construction by assigning codigo.
    plat::Value CodigoFuncionario() override { return codigo; }
    // Counts the attempt before answering, so a refused save is counted too. With grava false,
    // gravacoes still tells "asked and refused" from "not asked at all".
    bool GravaPessoa() override {
        ++gravacoes;
        return grava;
    }
    // Keeps the key and reads no list. Comparing the whole vector with one key therefore proves
    // both which row was to be shown and that the request came exactly once.
    void AtualizaGridDependente(const plat::Value& id) override {
        dependentes.push_back(int(id.toInt()));
    }
    void AtualizaGridEmpresa(const plat::Value& s) override { empresas.push_back(int(s.toInt())); }

    int codigo;
    bool grava = true;
    int gravacoes = 0;
    std::vector<int> dependentes, empresas;
};

// Gives both forms their look-up rows and the helpers that work the controls as a user would. The
// dependants and company links themselves are left to each test, so their row counts start from
// zero.
class FuncionarioFormsTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values "
            "(1, 'Empresa Matriz'), (2, 'Filial Norte')");
        // Keys and codes differ on purpose: the clerk types code 10 and the row must store key
        // 501. A form that stored the typed code would be caught by the comparison.
        sql("insert into talda_rh.nacionalidade (id_nacionalidade, codigo_nacionalidade, "
            "descricao) values (501, '10', 'BRASILEIRA'), (502, '20', 'ARGENTINA')");
        sql("insert into talda_rh.estado_civil (id_estado_civil, codigo_estado_civil, "
            "descricao) values (601, '1', 'SOLTEIRO'), (602, '2', 'CASADO')");
        // States already present are left as they are. One test counts on exactly these two in the
        // state look-up, with "Minas Gerais" first.
        sql("insert into talda_mat.estado (uf, nome) values ('SP', 'São Paulo'), "
            "('MG', 'Minas Gerais') on conflict do nothing");
    }
    // A failed ASSERT leaves its test at once, possibly between startTransaction and rollback. The
    // open transaction is ended here, before the base class tears down.
    void TearDown() override {
        if (modulo().inTransaction())
            modulo().rollback();
        FrameTest::TearDown();
    }

    // Types into an edit and leaves it, as a clerk does.
    static void digita(plat::DBEdit* e, const QString& texto) {
        e->setFocus();
        // Without clearing, a second entry would join the first: "20" typed over "10" must not
        // become "1020".
        e->clear();
        QTest::keyClicks(e, texto);
        // Runs the exit handling explicitly, since the tests read the looked-up names right after
        // this call without moving to another control.
        e->runExit();
    }
    // Clicks the real button, found under the group's name plus the zero-based item, such as
    // "rgGrauParentesco_3", so that the group reacts as to a user. A missing button fails the
    // test, but the ASSERT returns only from this helper and the caller goes on.
    static void escolhe(plat::DBRadioGroup* g, int item) {
        auto* b = g->findChild<QAbstractButton*>(g->objectName() + QLatin1Char('_') +
                                                 QString::number(item));
        ASSERT_NE(b, nullptr);
        b->click();
    }
    static plat::Field& campo(plat::DataSet& q, const char* nome) {
        return q.fieldByName(QString::fromLatin1(nome));
    }
    // What a dependant needs to be stored.
    static void preencheDependente(TF_Entidade2_Funcionario_Dependente& f, const char* nome) {
        // The name is decoded as UTF-8, so accents are allowed. The edit turns it to capitals:
        // "Ana Souza" is later expected as "ANA SOUZA".
        digita(f.edtNome, QString::fromUtf8(nome));
        digita(f.edtCodigoNacionalidade, QStringLiteral("10"));
        digita(f.edtCodigoEstadoCivil, QStringLiteral("1"));
        digita(f.edtUF, QStringLiteral("sp"));
    }
};

// ---------------------------------------------------------------- dependants

TEST_F(FuncionarioFormsTest,
       ANewDependantIsAFemaleChildWithNoDependenceAndOnlyAChildKeepsTheDates) {
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Dependente>();
    // A key of -1 with true starts a new row for person 7001. The form is prepared without being
    // shown, so the defaults checked below come from the preparation alone.
    f->PreparaDetalhe(7001, -1, true);
    plat::DataSet& q = f->qryDependente;
    ASSERT_EQ(q.state(), plat::DataSet::State::Insert);
    EXPECT_EQ(campo(q, "CODIGO_FUNCIONARIO").asInteger(), 7001);
    EXPECT_FALSE(campo(q, "ID_DEPENDENTE").isNull());
    EXPECT_EQ(f->rgGrauParentesco->itemIndex(), 0);
    // Compares the label instead of the index, so the order of the two items may change without
    // breaking the test.
    EXPECT_EQ(f->rgSexo->items().value(f->rgSexo->itemIndex()), QStringLiteral("Feminino"));
    for (plat::DBCheckBox* c :
         {f->cbDependeSalarioFamilia, f->cbDependeImpostoRenda, f->cbDependePlanoSaude})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_TRUE(f->dedtDataFrequenciaEscolar->isEnabled());
    EXPECT_TRUE(f->dedtDataUltimaVacinacao->isEnabled());

    // Every other relationship empties and locks both dates; a child gets
    // them back, empty.
    for (int item = 1; item < 9; ++item) {
        SCOPED_TRACE(f->rgGrauParentesco->items().value(item).toStdString());
        escolhe(f->rgGrauParentesco, 0);
        digita(f->dedtDataFrequenciaEscolar, QStringLiteral("10022024"));
        digita(f->dedtDataUltimaVacinacao, QStringLiteral("11022024"));
        // Guards against an empty proof: had the typed date not reached the field, the null checks
        // after the change would pass without showing anything.
        ASSERT_FALSE(campo(q, "DATA_FREQUENCIA_ESCOLAR").isNull());
        escolhe(f->rgGrauParentesco, item);
        // The stored relationship is one above the item's index: item 1 is stored as 2, and the
        // child, item 0, as 1.
        EXPECT_EQ(campo(q, "GRAU_PARENTESCO").asInteger(), item + 1);
        EXPECT_TRUE(campo(q, "DATA_FREQUENCIA_ESCOLAR").isNull());
        EXPECT_TRUE(campo(q, "DATA_ULTIMA_VACINACAO").isNull());
        EXPECT_FALSE(f->dedtDataFrequenciaEscolar->isEnabled());
        EXPECT_FALSE(f->dedtDataUltimaVacinacao->isEnabled());
    }
    escolhe(f->rgGrauParentesco, 0);
    EXPECT_TRUE(f->dedtDataFrequenciaEscolar->isEnabled());
    EXPECT_TRUE(campo(q, "DATA_FREQUENCIA_ESCOLAR").isNull());
    f->release();
}

TEST_F(FuncionarioFormsTest, SavingFromTheThirdPartyStoresItsDependantAndRefreshesOnlyItsList) {
    DonoFalso funcionario("Funcionario", 7001);
    DonoFalso terceiro("Terceiro", 7002);
    ScriptedModalDriver driver;
    int novo = 0;
    // This script runs inside Adiciona while the form is modal, so what it asserts about the form
    // must be done here. Only novo is carried out of it.
    driver.on(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](plat::Form& form) {
        auto& f = static_cast<TF_Entidade2_Funcionario_Dependente&>(form);
        EXPECT_EQ(f.caption(), QStringLiteral("Detalhes do Dependente"));
        EXPECT_EQ(f.Entidade, QStringLiteral("Terceiro"));
        preencheDependente(f, "Ana Souza");
        // The state chosen from its look-up, by name.
        driver.on(QStringLiteral("F_PesquisaGlobal"), [](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal&>(p);
            ASSERT_EQ(pg.Query->recordCount(), 2);
            pg.Query->first();  // "Minas Gerais"
            pg.B_OK->click();
        });
        f.sbUF->click();
        EXPECT_EQ(campo(f.qryDependente, "NOME_ESTADO").asString(), QStringLiteral("Minas Gerais"));
        EXPECT_EQ(f.txtNacionalidade->text(), QStringLiteral("BRASILEIRA"));
        EXPECT_EQ(f.edtNome->text(), QStringLiteral("ANA SOUZA"));
        digita(f.dedtDataNascimento, QStringLiteral("03052015"));
        // The key is already drawn before saving. It is noted now to be compared later with the
        // key the owner is asked to show.
        novo = int(campo(f.qryDependente, "ID_DEPENDENTE").asInteger());
        f.B_Grava->click();
        EXPECT_EQ(f.modalResult(), plat::mrOk);
    });
    TF_Entidade2_Funcionario_Dependente::Adiciona(nullptr, terceiro);
    // The owner's own row is saved once, before the form opens, since the dependant refers to that
    // person.
    EXPECT_EQ(terceiro.gravacoes, 1);
    EXPECT_EQ(terceiro.dependentes, std::vector<int>{novo});
    EXPECT_TRUE(funcionario.dependentes.empty());
    // In "F1000", F is the sex, 1 the child relationship and the three zeros the dependence flags.
    // The state is MG because the look-up replaced the typed "sp", and the digits 03052015 became
    // 03/05/2015.
    EXPECT_EQ(sql("select codigo_funcionario || ' ' || nome || ' ' || id_nacionalidade || ' ' || "
                  "id_estado_civil || ' ' || uf || ' ' || sexo || grau_parentesco || "
                  "depende_salario_familia || depende_imposto_renda || depende_plano_saude || "
                  "' ' || to_char(data_nascimento, 'DD/MM/YYYY') from talda_rh.dependente"),
              "7002 ANA SOUZA 501 601 MG F1000 03/05/2015");

    // Opened again as a parent: the stored relationship locks the dates at
    // show; the employee's form refreshes the employee's list.
    sql("update talda_rh.dependente set grau_parentesco = 2");
    driver.on(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](plat::Form& form) {
        auto& f = static_cast<TF_Entidade2_Funcionario_Dependente&>(form);
        EXPECT_EQ(f.qryDependente.state(), plat::DataSet::State::Edit);
        EXPECT_FALSE(f.dedtDataUltimaVacinacao->isEnabled());
        digita(f.edtCodigoNacionalidade, QStringLiteral("20"));
        EXPECT_EQ(f.txtNacionalidade->text(), QStringLiteral("ARGENTINA"));
        f.B_Grava->click();
    });
    funcionario.codigo = 7002;  // the same person, seen from the other screen
    TF_Entidade2_Funcionario_Dependente::Modifica(nullptr, funcionario, novo);
    EXPECT_EQ(funcionario.dependentes, std::vector<int>{novo});
    // Still the single request from the first save: the second one went to the employee's list
    // only, although both owners now stand for person 7002.
    EXPECT_EQ(terceiro.dependentes.size(), 1u);
    EXPECT_EQ(sql("select id_nacionalidade from talda_rh.dependente"), "502");
}

TEST_F(FuncionarioFormsTest, AnOwnerWhoseRowCannotBeStoredOpensNoForm) {
    DonoFalso funcionario("Funcionario", 7001);
    funcionario.grava = false;
    ScriptedModalDriver driver;  // any form shown would fail the test
    TF_Entidade2_Funcionario_Dependente::Adiciona(nullptr, funcionario);
    TF_Entidade2_Funcionario_Empresa::Adiciona(nullptr, funcionario);
    // One attempt from each Adiciona: both forms ask the owner to save first and stop when it
    // answers false.
    EXPECT_EQ(funcionario.gravacoes, 2);
    EXPECT_TRUE(driver.shown.empty());
}

TEST_F(FuncionarioFormsTest, ARefusedDependantKeepsTheOwnersWorkTheRowAsTypedAndAddsNoOther) {
    DonoFalso funcionario("Funcionario", 7001);
    modulo().startTransaction();
    // This uncommitted row stands for the owner's pending work. Finding it again after the
    // refusals shows that the transaction was not rolled back by them.
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome) "
        "values (1, 7001, 'Pendente')");
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Dependente>();
    f->Entidade = QStringLiteral("Funcionario");
    f->PreparaDetalhe(7001, -1, true);
    preencheDependente(*f, "Sem Nacionalidade");
    digita(f->edtCodigoNacionalidade, QStringLiteral("99"));  // no such nationality
    EXPECT_TRUE(f->txtNacionalidade->text().isEmpty());
    // Called directly instead of through a button click, so that the exception reaches
    // EXPECT_THROW. The row must stay in editing, or the clerk's typing would be lost.
    EXPECT_THROW(f->GravaDependente(), plat::DbError);
    EXPECT_TRUE(f->qryDependente.editing());
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("SEM NACIONALIDADE"));
    EXPECT_TRUE(funcionario.dependentes.empty());
    // "&Novo" after the refusal adds nothing either.
    EXPECT_THROW(f->B_Novo->onClick(*f->B_Novo), plat::DbError);
    EXPECT_EQ(f->edtNome->text(), QStringLiteral("SEM NACIONALIDADE"));

    // Corrected, it goes into the owner's transaction, uncommitted.
    digita(f->edtCodigoNacionalidade, QStringLiteral("10"));
    EXPECT_TRUE(f->GravaDependente());
    ASSERT_TRUE(modulo().inTransaction());
    EXPECT_EQ(sql("select count(*) from talda_rh.dependente"), "1");
    EXPECT_EQ(sql("select nome from talda_rh.funcionario where codigo_funcionario = 7001"),
              "Pendente");
    f->release();
    modulo().rollback();
    // The owner's rollback takes the dependant with it, which proves that GravaDependente did not
    // commit on its own.
    EXPECT_EQ(sql("select count(*) from talda_rh.dependente"), "0");
}

TEST_F(FuncionarioFormsTest, ClosingAChangedDependantAsks) {
    auto* f = plat::Form::create<TF_Entidade2_Funcionario_Dependente>();
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Funcionario_Dependente"), [&](plat::Form&) {
        preencheDependente(*f, "Rascunho");
        ScriptedDialogs dialogs;
        // Cancel leaves the form open with the row still being edited. That is what allows the
        // second click on B_Sair below, where No drops the changes and closes with mrCancel.
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrCancel,
                       QStringLiteral("Mensagem"));
        f->B_Sair->click();
        EXPECT_TRUE(f->qryDependente.editing());
        dialogs.expect(QStringLiteral("Deseja gravar os dados?"), plat::mrNo);
        f->B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    });
    f->PreparaDetalhe(7001, -1, true);
    f->showModal();
    EXPECT_EQ(f->modalResult(), plat::mrCancel);
    f->release();
    EXPECT_EQ(sql("select count(*) from talda_rh.dependente"), "0");
}

// ---------------------------------------------------------------- company links

TEST_F(FuncionarioFormsTest,
       ACompanyLinkedTwiceIsRefusedWithTheFormOpenAndEveryAttemptDrawsItsKey) {
    // Both owners stand for the same person, 7001, so a refresh sent by person code instead of by
    // owner would show up in terceiro.
    DonoFalso funcionario("Funcionario", 7001);
    DonoFalso terceiro("Terceiro", 7001);
    // Company 1 is already linked under key 100, so choosing it again in the form makes the
    // duplicate.
    sql("insert into talda_rh.funcionario_empresa values (100, 7001, 1)");
    ScriptedModalDriver driver;
    std::vector<int> chaves;
    driver.on(QStringLiteral("F_Entidade2_Funcionario_Empresa"), [&](plat::Form& form) {
        auto& f = static_cast<TF_Entidade2_Funcionario_Empresa&>(form);
        EXPECT_EQ(f.caption(), QStringLiteral("Detalhes Empresa"));
        EXPECT_TRUE(f.B_Grava->isEnabled());
        plat::DataSet& q = f.qryFuncionarioEmpresa;
        // A code no company holds leaves the name empty.
        digita(f.edtCodigoEmpresa, QStringLiteral("9"));
        EXPECT_TRUE(f.lblNomeEmpresa->text().isEmpty());
        digita(f.edtCodigoEmpresa, QStringLiteral("1"));
        EXPECT_EQ(f.lblNomeEmpresa->text(), QStringLiteral("Empresa Matriz"));
        {
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("Esta empresa já está cadastrada."), plat::mrOk,
                           QStringLiteral("Mensagem"));
            testsupport::userClick(f.B_Grava);
            EXPECT_FALSE(dialogs.pending());
        }
        // mrNone means the refusal did not close the form, so the same row can be corrected and
        // saved again.
        EXPECT_EQ(f.modalResult(), plat::mrNone);
        EXPECT_TRUE(q.editing());
        EXPECT_EQ(campo(q, "CODIGO_EMPRESA").asInteger(), 1);
        // Notes the key held after the refused attempt. The next attempt must store under a
        // different one.
        chaves.push_back(int(campo(q, "SEQUENCIAL_FUNCIONARIO_EMPRESA").asInteger()));
        // The company chosen from its look-up instead.
        driver.on(QStringLiteral("F_PesquisaGlobal"), [](plat::Form& p) {
            auto& pg = static_cast<forms::TF_PesquisaGlobal&>(p);
            pg.Query->last();  // "Filial Norte"
            pg.B_OK->click();
        });
        f.sbEmpresa->click();
        EXPECT_EQ(f.lblNomeEmpresa->text(), QStringLiteral("Filial Norte"));
        f.B_Grava->click();
        EXPECT_EQ(f.modalResult(), plat::mrOk);
    });
    TF_Entidade2_Funcionario_Empresa::Adiciona(nullptr, funcionario);
    // The owner's list is shown again on the key of the attempt that stored.
    ASSERT_EQ(chaves.size(), 1u);
    ASSERT_EQ(funcionario.empresas.size(), 1u);
    // The key reported to the owner is that of the second attempt. It joins the noted one so the
    // two can be compared, and the table must then hold it for company 2 beside the untouched
    // 100:1.
    chaves.push_back(funcionario.empresas[0]);
    EXPECT_NE(chaves[0], chaves[1]);
    EXPECT_TRUE(terceiro.empresas.empty());
    EXPECT_EQ(sql("select string_agg(sequencial_funcionario_empresa || ':' || codigo_empresa, ' ' "
                  "order by codigo_empresa) from talda_rh.funcionario_empresa"),
              "100:1 " + std::to_string(chaves[1]) + ":2");
}

}  // namespace funcionarioformstest
