// The return reasons: a new reason's defaults and listing, the weight-loss
// lock, the activity choice, the close that keeps an unanswered edit, the
// database's refusal to delete a used reason, and the wizard's road to the
// list.
#include "db/Field.h"
#include "frame/U_Erro.h"
#include "returns/DevolucaoFixture.h"
#include "returns/U_MotivoDevolucao.h"
#include "returns/U_MotivoDevolucaoDetalhe.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace devolucaotest {
namespace {

using Lista = returns::TF_MotivoDevolucao;
using Editor = returns::TF_MotivoDevolucaoDetalhe;
// The name the scripted driver matches when the editor opens modally. Handlers registered under it
// run while the editor is on screen.
const QString kEditor = QStringLiteral("F_MotivoDevolucaoDetalhe");

// Common ground for the reason tests. The helpers linhas, vaiPara and campo all read through l, so
// a test calls lista() first; the wizard test never does and leaves l null.
class MotivoDevolucaoTest : public DevolucaoTest {
  protected:
    // The base is set up first; the scripts come after it and are in place before a test opens a
    // form.
    void SetUp() override {
        DevolucaoTest::SetUp();
        dialogs = std::make_unique<ScriptedDialogs>();
        driver = std::make_unique<ScriptedModalDriver>();
    }
    // Takes things down in reverse. The list goes first, while the scripted dialogs and driver
    // still exist to answer anything it shows, and the base goes last.
    void TearDown() override {
        if (l)
            l->release();
        l = nullptr;
        driver.reset();
        dialogs.reset();
        DevolucaoTest::TearDown();
    }
    // Makes a new form at each call and overwrites l, so a test calls it once; a second call would
    // leave the first form unreleased by TearDown.
    Lista& lista() {
        l = plat::Form::create<Lista>();
        l->showForm();
        return *l;
    }
    // The listed rows as "code:description:weight loss:confirm".
    QStringList linhas() const {
        QStringList out;
        plat::Query& q = l->Query1;
        // Rows count from 0 here, while setRecNo in vaiPara counts from 1.
        auto v = [&](int r, const char* c) {
            return q.valueAt(r, q.fieldByName(QString::fromLatin1(c)).index()).toString();
        };
        for (int r = 0; r < q.recordCount(); ++r)
            out << v(r, "CODIGO_MOTIVO_DEVOLUCAO_VENDA") + ":" + v(r, "DESCRICAO") + ":" +
                       v(r, "DESCRICAO_QUEBRA_PESO") + ":" + v(r, "DESCRICAO_CONFIRMAR");
        return out;
    }
    // Leaves the query standing on the reason asked for, since the alter and delete buttons act on
    // the current row. A code not in the list fails the test but does not stop it, and the cursor
    // then stays on the last row tried.
    void vaiPara(qint64 codigo) {
        plat::Query& q = l->Query1;
        for (int r = 1; r <= q.recordCount(); ++r) {
            q.setRecNo(r);
            if (q.fieldByName(QStringLiteral("CODIGO_MOTIVO_DEVOLUCAO_VENDA")).asInteger() ==
                codigo)
                return;
        }
        ADD_FAILURE() << "reason " << codigo << " not listed";
    }
    // The editor works on the list's own current row, so a test can change a value through this
    // field and then save with the editor's button.
    plat::Field& campo(const char* nome) {
        return l->Query1.fieldByName(QString::fromLatin1(nome));
    }

    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<ScriptedModalDriver> driver;
    Lista* l = nullptr;
};

TEST_F(MotivoDevolucaoTest, ANewReasonTakesTheNextNumberAndItsDefaults) {
    lista();
    EXPECT_EQ(l->rdgAtivos->itemIndex(), 0);
    EXPECT_EQ(linhas(), (QStringList{"1:Avaria no transporte:Não:Sim",
                                     "2:Produto fora da especificação:Não:Sim"}));
    QString codigo;
    // Registered before B_NovoClick because the handler runs inside that call, while the editor is
    // shown. The code is captured by reference so that the checks after closing can look for the
    // new row.
    driver->on(kEditor, [&](plat::Form& f) {
        auto& e = static_cast<Editor&>(f);
        codigo = e.DBTextCodigo->caption();
        // In PostgreSQL currval answers just for the session that drew the number, so this shows
        // both that the code came from the sequence and that sql() shares the form's session.
        EXPECT_EQ(codigo.toStdString(),
                  sql("select currval('talda_ven.sq_motivo_devolucao_venda')"));
        EXPECT_FALSE(e.DBCheckQuebraPeso->isChecked());
        EXPECT_TRUE(e.DBCheckQuebraPeso->isEnabled());
        EXPECT_TRUE(e.DBCheckConfirmar->isChecked());
        EXPECT_TRUE(e.DBCheckAtivo->isChecked());
        campo("DESCRICAO").setAsString(QStringLiteral("Atraso na entrega"));
        e.B_Grava->click();
    });
    l->B_NovoClick();
    EXPECT_TRUE(linhas().contains(codigo + ":Atraso na entrega:Não:Sim"))
        << linhas().join(" ").toStdString();
    // Reads the stored flags as one string: weight loss 0, confirm 1 and active 1 give "011".
    EXPECT_EQ(admin("select quebra_peso::text || confirmar_motivo || ativo from "
                    "talda_ven.motivo_devolucao_venda where codigo_motivo_devolucao_venda = " +
                    codigo.toStdString()),
              "011");
}

TEST_F(MotivoDevolucaoTest, AWeightLossReasonStaysOneAndAnOtherMayBecomeOne) {
    // Done before the list opens, so that its query already reads reason 1 as a weight-loss
    // reason.
    admin(
        "update talda_ven.motivo_devolucao_venda set quebra_peso = 1 where "
        "codigo_motivo_devolucao_venda = 1");
    lista();
    struct Caso {
        qint64 codigo;
        bool livre;  // the weight-loss box may be changed
        bool marca;  // and the test ticks it
    };
    // The order matters. Reason 1 is locked from the start; reason 2 is free and gets ticked and
    // saved; the third pass opens reason 2 again and finds it locked by what the second pass
    // stored.
    for (const Caso& k : {Caso{1, false, false}, Caso{2, true, true}, Caso{2, false, false}}) {
        vaiPara(k.codigo);
        driver->on(kEditor, [&](plat::Form& f) {
            auto& e = static_cast<Editor&>(f);
            EXPECT_EQ(e.DBCheckQuebraPeso->isEnabled(), k.livre) << k.codigo;
            if (k.marca)
                campo("QUEBRA_PESO").setAsInteger(1);
            e.B_Grava->click();
        });
        l->B_AlteraClick();
    }
    EXPECT_EQ(linhas(), (QStringList{"1:Avaria no transporte:Sim:Sim",
                                     "2:Produto fora da especificação:Sim:Sim"}));
}

TEST_F(MotivoDevolucaoTest, AReasonMadeInactiveLeavesTheListWhenTheEditorReallyCloses) {
    lista();
    vaiPara(2);
    driver->on(kEditor, [&](plat::Form& f) {
        auto& e = static_cast<Editor&>(f);
        // An altered field is what makes closing ask about saving.
        campo("ATIVO").setAsInteger(0);
        // Cancel keeps the editor, the row in edit and the list as it was.
        dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                        plat::mrCancel);
        // Answered with Cancel, this call returns with the editor still open, so the handler goes
        // on and can look at the row before it closes again.
        e.closeForm();
        EXPECT_EQ(l->Query1.state(), plat::DataSet::State::Edit);
        EXPECT_EQ(l->Query1.recordCount(), 2);
        EXPECT_EQ(campo("CODIGO_MOTIVO_DEVOLUCAO_VENDA").asInteger(), 2);
        // The same question again, now answered Yes: the row is saved as inactive and drops out of
        // the list, which shows active reasons at index 0.
        dialogs->expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), plat::mrYes);
        e.closeForm();
    });
    l->B_AlteraClick();
    EXPECT_FALSE(dialogs->pending());
    EXPECT_EQ(linhas(), QStringList{"1:Avaria no transporte:Não:Sim"});
    // Index 1 lists the inactive reasons. The click handler is called directly after the index is
    // set, and the reason closed above must be there, its other values unchanged.
    l->rdgAtivos->setItemIndex(1);
    l->rdgAtivosClick();
    EXPECT_EQ(linhas(), QStringList{"2:Produto fora da especificação:Não:Sim"});
}

TEST_F(MotivoDevolucaoTest, AReasonAReturnUsesIsNotDeleted) {
    // Reason 2 is used by a return and reason 1, just below, by an order item, so the loop meets a
    // reference from a different table with each code.
    admin(
        "insert into talda_ven.devolucao_pedido (id_devolucao_pedido, "
        "sequencial_pedido_devolvido, sequencial_nota_saida, codigo_motivo_devolucao, "
        "tipo_devolucao) values (99901, 99001, 99001, 2, 'D')");
    admin(
        "update talda_ven.item_pedido set codigo_motivo_devolucao = 1 where "
        "sequencial_item_pedido = 9900101");
    lista();
    for (qint64 codigo : {1, 2}) {
        // Declared inside the loop, so the text caught for reason 1 cannot satisfy the check for
        // reason 2.
        QString mensagem;
        driver->on(QStringLiteral("TF_Erro"), [&](plat::Form& f) {
            // The text is copied before the error form is closed, since the check runs after the
            // form has gone.
            mensagem = static_cast<frame::TF_Erro&>(f).Memo1->text();
            f.closeForm();
        });
        vaiPara(codigo);
        // The clerk agrees to the deletion, so what keeps the row is the refusal that follows and
        // not the answer.
        dialogs->expect(QStringLiteral("Deseja excluir registro?"), plat::mrYes);
        testsupport::userClick(l->B_Exclui);
        EXPECT_TRUE(
            mensagem.startsWith(QStringLiteral("Motivo de devolução não cadastrado, ou "
                                               "utilizado")))
            << mensagem.toStdString();
    }
    EXPECT_EQ(admin("select count(*) from talda_ven.motivo_devolucao_venda"), "2");
}

TEST_F(MotivoDevolucaoTest, TheWizardOpensTheListAndThenTakesTheNewReason) {
    abre();
    move();
    std::string codigo;
    // Three modal forms nest here: the wizard opens the list and the list opens the editor. Each
    // inner handler is registered inside the outer one, just before the click that needs it.
    driver->on(kAssistente, [&](plat::Form& f) {
        auto& a = static_cast<returns::TF_DevolucaoMercadoriaAssistente&>(f);
        driver->on(QStringLiteral("F_MotivoDevolucao"), [&](plat::Form& m) {
            // The global points at the list while it is shown and must be null again once it has
            // closed, as checked after the button click.
            EXPECT_EQ(returns::F_MotivoDevolucao, &m);
            auto& lista = static_cast<Lista&>(m);
            driver->on(kEditor, [&](plat::Form& e) {
                lista.Query1.fieldByName(QStringLiteral("DESCRICAO"))
                    .setAsString(QStringLiteral("Cliente desistiu"));
                static_cast<Editor&>(e).B_Grava->click();
            });
            lista.B_NovoClick();
            // The highest code is taken as the new one, which holds while the sequence runs ahead
            // of the reasons already stored.
            codigo =
                sql("select max(codigo_motivo_devolucao_venda) from "
                    "talda_ven.motivo_devolucao_venda");
            m.closeForm();
        });
        a.B_CadastroMotivo->click();
        EXPECT_EQ(returns::F_MotivoDevolucao, nullptr);
        // Setting the text is followed by a direct call to the exit handler, which looks the code
        // up, shows its description and lets the wizard go forward.
        a.Edit_Motivo->setText(QString::fromStdString(codigo));
        a.Edit_MotivoExit();
        EXPECT_EQ(a.Lb_Motivo->caption(), QStringLiteral("Cliente desistiu"));
        EXPECT_TRUE(a.B_Avancar[6]->isEnabled());
        a.CancelarClick(6);
    });
    c->SpeedButton5Click();
    EXPECT_FALSE(dialogs->pending());
}

}  // namespace
}  // namespace devolucaotest
