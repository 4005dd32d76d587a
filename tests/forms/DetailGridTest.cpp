#include <QTest>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/U_Erro.h"
#include "frame/forms/C_DetailGrid2.h"
#include "frame/forms/C_DetailGrid5.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"
#include "ui/DataControls.h"

using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// An editor for a client row, as screens derive theirs.
template <class Base>
class ClientEditor : public Base {
  public:
    ClientEditor() {
        this->setObjectName("F_Cliente_Detalhe");
        nome = new plat::DBEdit("DBEdit_Nome", this->body());
        limite = new plat::DBCurrencyEdit("DBEdit_Limite", this->body());
        this->bodyLayout()->addWidget(nome);
        this->bodyLayout()->addWidget(limite);
        this->FirstTabField = nome;
        this->onShow = [this](plat::Form&) { ++shows; };
    }
    void bind(plat::DataSource* source) {
        nome->setDataField(source, "nome");
        limite->setDataField(source, "limite");
    }
    void type(plat::DBEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    plat::DBEdit* nome;
    plat::DBCurrencyEdit* limite;
    int shows = 0;
};

using Editor2 = ClientEditor<forms::TF_DetailGrid2>;
using Editor5 = ClientEditor<forms::TF_DetailGrid5>;

class DetailGridTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("create table talda_fin.cli (id numeric(5) constraint pk_cli primary key, nome "
            "varchar(40) not null "
            "constraint uk_cli_nome unique, limite numeric(14,2))");
        sql("insert into talda_fin.cli values (1, 'Ana', 100), (2, 'Beto', 200)");
        sql("insert into talda.mensagem_constraint values ('TALDA_FIN.UK_CLI_NOME', 'Já existe um "
            "cliente com este nome.')");
        upd.insertSql().setText(
            "insert into talda_fin.cli (id, nome, limite) values (:id, :nome, :limite)");
        upd.modifySql().setText(
            "update talda_fin.cli set nome = :nome, limite = :limite where id = :old_id");
        upd.deleteSql().setText("delete from talda_fin.cli where id = :old_id");
        q.sql().setText("select id, nome, limite from talda_fin.cli order by id");
        q.setUpdateObject(&upd);
        q.open();
        sequence = 10;
        q.onNewRecord = [this](plat::DataSet& ds) {
            ds.fieldByName("id").setAsInteger(sequence++);
        };
    }

    template <class E>
    E* editor() {
        auto* e = plat::Form::create<E>();
        e->bind(&source);
        return e;
    }

    std::string table() {
        return sql("select string_agg(id || ':' || nome, ' ' order by id) from talda_fin.cli");
    }

    void denyUpdates() {
        sql("insert into talda.permissao_programa values (session_user, 3498, 0, 1, 0)");
        sql("call pkg_talda.set_programa(3498)");
    }

    plat::Query q;
    plat::UpdateSql upd;
    plat::DataSource source{&q};
    int sequence = 10;
};

std::vector<QString> enabled(plat::Form& f, plat::ControlKind kind) {
    std::vector<QString> out;
    for (QObject* o : f.components()) {
        if (plat::kindOf(o) != kind)
            continue;
        const bool on = kind == plat::ControlKind::MenuItem ? static_cast<QAction*>(o)->isEnabled()
                                                            : static_cast<QWidget*>(o)->isEnabled();
        if (on)
            out.push_back(o->objectName());
    }
    return out;
}

}  // namespace

TEST_F(DetailGridTest, ASaveTheDatabaseRefusesKeepsTheEditorOpenWithTheUsersValues) {
    ScriptedModalDriver driver;
    QString translated;
    driver.on("TF_Erro", [&](plat::Form& f) {
        translated = static_cast<frame::TF_Erro&>(f).Memo1->text();
        f.closeForm();
    });
    auto* ed = editor<Editor2>();
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        ed->type(ed->nome, "Beto");  // the name of another client
        testsupport::userClick(ed->B_Grava);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(q.state(), plat::DataSet::State::Edit);  // the cached new row, back in edit
        EXPECT_EQ(q.fieldByName("nome").asString(), "Beto");
        ed->type(ed->nome, "Carla");
        testsupport::userClick(ed->B_Grava);
        EXPECT_FALSE(ed->isVisible());
    });
    ed->NovoRegistro(q);
    EXPECT_EQ(translated, "Já existe um cliente com este nome.");
    EXPECT_EQ(table(), "1:Ana 2:Beto 10:Carla");
    EXPECT_FALSE(q.updatesPending());
    ed->release();
}

TEST_F(DetailGridTest, ASaveCommitsTheTransactionTheCallerOpened) {
    ScriptedModalDriver driver;
    auto* ed = editor<Editor2>();
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        ed->type(ed->nome, "Ana Maria");
        ed->B_Grava->click();
    });
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    sql("insert into talda_fin.cli values (3, 'Caio', 0)");  // the caller's own work
    ed->AlteraRegistro(q);
    EXPECT_FALSE(db.inTransaction());
    testsupport::Conn other = testDb->connect();
    EXPECT_EQ(testsupport::exec(other.get(),
                                "select string_agg(nome, ',' order by id) from talda_fin.cli"),
              "Ana Maria,Beto,Caio");
    ed->release();
}

TEST_F(DetailGridTest, ARefusalInsideTheCallersTransactionUndoesOnlyTheEditorsOwnWrites) {
    sql("create function talda_fin.recusa_cli() returns trigger language plpgsql as "
        "$$ begin raise exception 'exclusão recusada'; end $$");
    sql("create trigger recusa_cli before delete on talda_fin.cli for each row execute "
        "function talda_fin.recusa_cli()");
    ScriptedModalDriver driver;
    driver.on("TF_Erro", [](plat::Form& f) { f.closeForm(); });
    auto* ed = editor<Editor2>();
    plat::Database& db = plat::Database::byName("Data_Base");
    db.startTransaction();
    sql("insert into talda_fin.cli values (3, 'Caio', 0)");  // the caller's own work
    // A save the database refuses, then a delete it refuses.
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        ed->type(ed->nome, "Beto");
        testsupport::userClick(ed->B_Grava);
        EXPECT_TRUE(db.inTransaction());
        EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
        q.cancel();
        q.cancelUpdates();
        ed->setModalResult(plat::mrCancel);
    });
    ed->NovoRegistro(q);
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja excluir registro?", plat::mrYes);
    q.first();
    EXPECT_THROW(ed->ExcluiRegistro(q), plat::DbError);
    ASSERT_TRUE(db.inTransaction());
    EXPECT_EQ(table(), "1:Ana 2:Beto 3:Caio");
    db.commit();
    testsupport::Conn other = testDb->connect();
    EXPECT_EQ(testsupport::exec(other.get(),
                                "select string_agg(nome, ',' order by id) from talda_fin.cli"),
              "Ana,Beto,Caio");
    ed->release();
}

TEST_F(DetailGridTest, WithoutTheRightToChangeTheRecordOpensViewOnly) {
    denyUpdates();
    ScriptedModalDriver driver;
    auto* ed = editor<Editor2>();
    std::vector<QString> buttons, items;
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        buttons = enabled(f, plat::ControlKind::SpeedButton);
        items = enabled(f, plat::ControlKind::MenuItem);
        ed->type(ed->nome, "Outro nome");
        f.closeForm();  // asks nothing
    });
    ed->AlteraRegistro(q);
    ed->AlteraRegistro(q);  // view-only a second time
    EXPECT_EQ(buttons, (std::vector<QString>{"B_Sair"}));
    EXPECT_EQ(items, (std::vector<QString>{"Sair1"}));
    EXPECT_EQ(table(), "1:Ana 2:Beto");
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana");
    EXPECT_EQ(ed->shows, 2);  // each opening shows once; view-only takes the handler after it

    // A later insert gives every control back, and the show handler.
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        buttons = enabled(f, plat::ControlKind::SpeedButton);
        items = enabled(f, plat::ControlKind::MenuItem);
        f.closeForm();
    });
    ed->NovoRegistro(q);
    EXPECT_EQ(buttons, (std::vector<QString>{"B_Novo", "B_Grava", "B_Sair"}));
    EXPECT_EQ(items.size(), 6u);
    EXPECT_EQ(ed->shows, 3);
    ed->release();
}

TEST_F(DetailGridTest, DeleteAsksFirstAndRunsInOneTransaction) {
    ScriptedDialogs dialogs;
    dialogs.expect("Deseja excluir registro?", plat::mrNo)
        .expect("Deseja excluir registro?", plat::mrYes);
    auto* ed = editor<Editor2>();
    int commits = 0;
    ed->OnCommit = [&](bool deleting) {
        EXPECT_TRUE(deleting);
        EXPECT_TRUE(plat::Database::byName("Data_Base").inTransaction());
        ++commits;
    };
    ed->ExcluiRegistro(q);
    EXPECT_EQ(table(), "1:Ana 2:Beto");
    ed->ExcluiRegistro(q);
    EXPECT_EQ(table(), "2:Beto");
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(q.updatesPending());

    auto* ed5 = editor<Editor5>();
    ed5->ExcluiRegistro(q, false, plat::mrNo);
    EXPECT_EQ(table(), "2:Beto");
    ed5->ExcluiRegistro(q, false, plat::mrYes);
    EXPECT_EQ(table(), "");
    ed->release();
    ed5->release();
}

TEST_F(DetailGridTest, NewSavesTheRecordAndStartsTheNextOne) {
    ScriptedModalDriver driver;
    auto* ed = editor<Editor5>();
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        ed->type(ed->nome, "Duda");
        ed->B_Novo->click();
        EXPECT_EQ(q.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(ed->shows, 2);
        ed->type(ed->nome, "Eva");
        ed->type(ed->limite, "12,5");
        ed->B_Grava->click();
    });
    ed->NovoRegistro(q);
    EXPECT_EQ(table(), "1:Ana 2:Beto 10:Duda 11:Eva");
    EXPECT_EQ(sql("select limite from talda_fin.cli where id = 11"), "12.50");
    ed->release();
}

TEST_F(DetailGridTest, ClosingAfterTypingAsksAndCancelKeepsTheWindow) {
    ScriptedDialogs dialogs;
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrCancel)
        .expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    ScriptedModalDriver driver;
    auto* ed = editor<Editor5>();
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        f.closeForm();  // nothing typed: nothing asked
    });
    ed->AlteraRegistro(q);
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        ed->type(ed->nome, "Ana Paula");
        f.closeForm();
        EXPECT_TRUE(f.isVisible());
        f.closeForm();
        EXPECT_FALSE(f.isVisible());
    });
    ed->AlteraRegistro(q);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Ana");
    EXPECT_EQ(table(), "1:Ana 2:Beto");
    ed->release();
}

TEST_F(DetailGridTest, ConsultingDisablesSavingAndGivesItBack) {
    ScriptedModalDriver driver;
    auto* ed = editor<Editor5>();
    bool couldSave = true;
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        couldSave = ed->B_Grava->isEnabled() || ed->Grava1->isEnabled();
        f.closeForm();
    });
    ed->ConsultaRegistro(q);
    EXPECT_FALSE(couldSave);
    EXPECT_TRUE(ed->B_Grava->isEnabled());
    EXPECT_TRUE(ed->Novo1->isEnabled());
    ed->release();
}

TEST_F(DetailGridTest, WithoutTheRightToInsertNoRoadInserts) {
    sql("insert into talda.permissao_programa values (session_user, 3498, 1, 0, 0)");
    sql("call pkg_talda.set_programa(3498)");
    const QString recusa = "Usuário não possui permissão para incluir registros nesta tela!";
    auto mensagem = [](const std::function<void()>& acao) {
        try {
            acao();
        } catch (const plat::Error& e) {
            return e.message();
        }
        return QString("(nada)");
    };
    ScriptedModalDriver driver;  // a refused entry shows no window
    auto* ed = editor<Editor2>();
    auto* ed5 = editor<Editor5>();
    EXPECT_EQ(mensagem([&] { ed->NovoRegistro(q); }), recusa);
    EXPECT_EQ(mensagem([&] { ed5->NovoRegistro(q); }), recusa);

    // "Altera" on an empty list would insert the first row.
    plat::Query vazio;
    vazio.sql().setText("select id, nome, limite from talda_fin.cli where id < 0");
    vazio.setUpdateObject(&upd);
    vazio.open();
    EXPECT_EQ(mensagem([&] { ed->AlteraRegistro(vazio); }), recusa);
    EXPECT_EQ(vazio.state(), plat::DataSet::State::Browse);

    // Changing an existing row works; its "Novo" is off, and refused if pressed anyway.
    driver.on("F_Cliente_Detalhe", [&](plat::Form&) {
        EXPECT_FALSE(ed5->B_Novo->isEnabled());
        EXPECT_FALSE(ed5->Novo1->isEnabled());
        ed5->type(ed5->nome, "Ana Maria");
        EXPECT_EQ(mensagem([&] { ed5->B_Novo->click(); }), recusa);
        EXPECT_EQ(q.state(), plat::DataSet::State::Edit);
        ed5->B_Grava->click();
    });
    ed5->AlteraRegistro(q);
    EXPECT_EQ(table(), "1:Ana Maria 2:Beto");

    // With the right back, "Novo" is on again.
    sql("update talda.permissao_programa set no_insert = 0 where programa = 3498");
    driver.on("F_Cliente_Detalhe", [&](plat::Form& f) {
        EXPECT_TRUE(ed5->B_Novo->isEnabled());
        EXPECT_TRUE(ed5->Novo1->isEnabled());
        f.closeForm();
    });
    ed5->AlteraRegistro(q);
    ed->release();
    ed5->release();
}
