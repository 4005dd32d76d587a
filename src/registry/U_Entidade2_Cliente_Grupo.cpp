/*
 * Edits one family and group pair of a client as a single cached row. PreparaDetalhe must run
 * first: it stores the client code, opens the row by its three codes and, for a new pair, inserts
 * one. The field exits and search buttons fill in codes and their descriptions, while a change of
 * family empties the group. GravaItemSatelite posts the row, sends it to the database and has the
 * client screen's list updated; the save button, the new button and the close question all go
 * through it. Its failures travel as exceptions, so the steps after a save run only when it
 * worked.
 */
#include "registry/U_Entidade2_Cliente_Grupo.h"

#include "core/Error.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Dialogs.h"

namespace registry {

// Set by the constructor to the newest editor and emptied when that editor goes away, so other
// code has to test it for null.
TF_Entidade2_Cliente_Grupo* F_Entidade2_Cliente_Grupo = nullptr;

namespace {

// Both names come from left joins, so a pair whose family or group has no master record still
// opens, with a null description. The group is joined on both codes because its own code alone
// does not identify it.
const QString kSqlGrupoClienteEditor = QStringLiteral(
    "SELECT GC.CODIGO_CLIENTE, GC.CODIGO_FAMILIA, GC.CODIGO_GRUPO,\n"
    "       F.NOME AS DESCRICAO_FAMILIA, G.NOME AS DESCRICAO_GRUPO\n"
    "  FROM TALDA_FIN.GRUPO_CLIENTE GC\n"
    "  LEFT JOIN TALDA_MAT.GRUPO G\n"
    "         ON G.CODIGO_GRUPO = GC.CODIGO_GRUPO AND G.CODIGO_FAMILIA = GC.CODIGO_FAMILIA\n"
    "  LEFT JOIN TALDA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GC.CODIGO_FAMILIA\n"
    " WHERE GC.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "   AND GC.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
    "   AND GC.CODIGO_GRUPO = :CODIGO_GRUPO");

void mensagemGrupo(const QString& text, plat::MsgType tipo) {
    plat::messageBox(text, QStringLiteral("Mensagem"), tipo, plat::Btn::Ok);
}

// The family and group lists show no search panel; a family is bound only
// when there is one.
plat::Value pesquisaGrupo(const QString& sql, const plat::Value& familia) {
    ValoresPesquisa valores;
    if (!familia.isNull())
        valores.emplace_back(QStringLiteral("CODIGO_FAMILIA"), familia);
    // Both callers select the name first and the code second, which is the column the 2 stands
    // for. A caller with its columns in another order would get the wrong value back.
    return PesquisaComValores(sql, 2, valores, false);
}

}  // namespace

TF_Entidade2_Cliente_Grupo::TF_Entidade2_Cliente_Grupo(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Grupo"));
    setCaption(QStringLiteral("Família/Grupo"));
    F_Entidade2_Cliente_Grupo = this;
    OnCommit = [](bool) {};

    qryGrupoCliente.setName(QStringLiteral("qryGrupoCliente"));
    qryGrupoCliente.sql().setText(kSqlGrupoClienteEditor);
    // A post only stores the row in the cache. Nothing reaches the database until applyUpdates
    // runs the statements below, which are needed because the query reads a join and only
    // GRUPO_CLIENTE is to be written.
    qryGrupoCliente.setCachedUpdates(true);
    qryGrupoCliente.setUpdateObject(&usqlGrupoCliente);
    usqlGrupoCliente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.GRUPO_CLIENTE (CODIGO_FAMILIA, CODIGO_GRUPO, CODIGO_CLIENTE)\n"
        "VALUES (:CODIGO_FAMILIA, :CODIGO_GRUPO, :CODIGO_CLIENTE)"));
    // The columns being changed are also the ones that find the row, so the WHERE needs the OLD_
    // values. Changing the pair 3/7 to 3/9 sets 3 and 9 but looks for 3 and 7; with the new values
    // in the WHERE the stored row would not be found.
    usqlGrupoCliente.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.GRUPO_CLIENTE\n"
        "   SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO\n"
        " WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    usqlGrupoCliente.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_FIN.GRUPO_CLIENTE\n"
        " WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA\n"
        "   AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    // Runs on each insert, so codigoCliente_ has to hold the right client before insert() is
    // called.
    qryGrupoCliente.onNewRecord = [this](plat::DataSet& q) {
        q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).setValue(plat::Value(codigoCliente_));
    };
    // A duplicate pair is recognised by its constraint, either in the message text or in the
    // qualified name; one match is enough and letter case does not count. If the constraint is
    // renamed in the database, duplicates fall through to the general message.
    qryGrupoCliente.onUpdateError = [](plat::DataSet&, const plat::DbError& e,
                                       plat::DataSet::UpdateKind,
                                       plat::DataSet::UpdateAction& action) {
        const QLatin1String chave("TALDA_FIN.FIN0485_0004");
        if (e.message().contains(chave, Qt::CaseInsensitive) ||
            e.qualifiedConstraintName().compare(chave, Qt::CaseInsensitive) == 0)
            mensagemGrupo(QStringLiteral("Esta família e este grupo já estão cadastrados."),
                          plat::MsgType::Warning);
        else
            mensagemGrupo(QStringLiteral("Erro durante a gravação dos dados."),
                          plat::MsgType::Warning);
        action = plat::DataSet::UpdateAction::Abort;
    };
    // Catches a family changed through the field itself, as the search button does, where no
    // typing takes place. limpaGrupo changes only the group's two fields, so the events it raises
    // do not come back into this branch.
    dsGrupoCliente.listen([this](plat::DataEvent ev, plat::Field* f) {
        if (ev == plat::DataEvent::FieldChanged && f &&
            f->fieldName().compare(QLatin1String("CODIGO_FAMILIA"), Qt::CaseInsensitive) == 0)
            limpaGrupo();
        if (ev == plat::DataEvent::StateChanged || ev == plat::DataEvent::FieldChanged ||
            ev == plat::DataEvent::Scrolled)
            B_Grava->setEnabled(qryGrupoCliente.editing());
    });

    dbeFamilia = new plat::DBEdit(QStringLiteral("dbeFamilia"), nullptr);
    sbPesquisaFamilia =
        new plat::SpeedButton(QStringLiteral("sbPesquisaFamilia"), QStringLiteral("..."), nullptr);
    DBText2 = new plat::DBText(QStringLiteral("DBText2"), nullptr);
    LinhaRotulada(*this, "Família", {dbeFamilia, sbPesquisaFamilia, DBText2});
    dbegrupo = new plat::DBEdit(QStringLiteral("dbegrupo"), nullptr);
    sbPesquisaGrupo =
        new plat::SpeedButton(QStringLiteral("sbPesquisaGrupo"), QStringLiteral("..."), nullptr);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), nullptr);
    LinhaRotulada(*this, "Grupo", {dbegrupo, sbPesquisaGrupo, DBText1});
    bodyLayout()->addStretch();

    dbeFamilia->setDataField(&dsGrupoCliente, QStringLiteral("CODIGO_FAMILIA"));
    dbegrupo->setDataField(&dsGrupoCliente, QStringLiteral("CODIGO_GRUPO"));
    DBText2->setDataField(&dsGrupoCliente, QStringLiteral("DESCRICAO_FAMILIA"));
    DBText1->setDataField(&dsGrupoCliente, QStringLiteral("DESCRICAO_GRUPO"));

    sbPesquisaFamilia->onClick = [this](QWidget&) { sbPesquisaFamiliaClick(); };
    sbPesquisaGrupo->onClick = [this](QWidget&) { sbPesquisaGrupoClick(); };
    dbeFamilia->onExit = [this](QWidget&) { dbeFamiliaExit(); };
    dbegrupo->onExit = [this](QWidget&) { dbegrupoExit(); };
    // A new family makes the group typed for the old one meaningless.
    dbeFamilia->onChange = [this](QWidget&) {
        // The edit also changes when it merely shows the field's own value, for example on opening
        // a stored row. Only text that differs from the field counts as a new family; otherwise
        // the stored group would be wiped without cause.
        const plat::Field* f = qryGrupoCliente.findField(QStringLiteral("CODIGO_FAMILIA"));
        if (f && dbeFamilia->text().trimmed() != f->displayText())
            limpaGrupo();
    };
    // The handler copies the button pointer, so it stays valid after this helper returns. A
    // disabled button also disables its F3 key.
    const auto f3 = [](plat::DBEdit* e, plat::SpeedButton* b) {
        e->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
    };
    f3(dbeFamilia, sbPesquisaFamilia);
    f3(dbegrupo, sbPesquisaGrupo);
    FirstTabField = dbeFamilia;
    resize(520, 160);
}

TF_Entidade2_Cliente_Grupo::~TF_Entidade2_Cliente_Grupo() {
    // The controls are bound to dsGrupoCliente, a member, and members are destroyed before the
    // base class part. Deleting the body here lets the controls go while their data source still
    // exists.
    delete body();
    if (F_Entidade2_Cliente_Grupo == this)
        F_Entidade2_Cliente_Grupo = nullptr;
}

void TF_Entidade2_Cliente_Grupo::FormDestroy() {
    // The comparison protects a newer editor: if another instance has registered itself since, its
    // pointer must stay.
    if (F_Entidade2_Cliente_Grupo == this)
        F_Entidade2_Cliente_Grupo = nullptr;
}

void TF_Entidade2_Cliente_Grupo::PreparaDetalhe(double CCliente, double CFamilia, bool Insere,
                                                double CGrupo) {
    codigoCliente_ = CCliente;
    codigoFamilia_ = CFamilia;
    codigoGrupo_ = CGrupo;
    MainTable = &qryGrupoCliente;
    // Closing first makes the new parameter values take effect on open. For a new pair the
    // callers' family and group codes only serve to open the query: B_NovoClick passes -1 for
    // both, and the row to edit then comes from insert().
    qryGrupoCliente.close();
    qryGrupoCliente.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(plat::Value(CCliente));
    qryGrupoCliente.paramByName(QStringLiteral("CODIGO_FAMILIA")).setValue(plat::Value(CFamilia));
    qryGrupoCliente.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(plat::Value(CGrupo));
    qryGrupoCliente.open();
    if (Insere)
        qryGrupoCliente.insert();
    B_Grava->setEnabled(qryGrupoCliente.editing());
}

void TF_Entidade2_Cliente_Grupo::limpaGrupo() {
    if (!qryGrupoCliente.editing())
        return;
    // Null fields are skipped so that no needless change events are raised.
    for (const char* col : {"CODIGO_GRUPO", "DESCRICAO_GRUPO"}) {
        plat::Field& f = qryGrupoCliente.fieldByName(QString::fromLatin1(col));
        if (!f.isNull())
            f.setValue(plat::Value());
    }
    // Text typed in the edit may not have reached the field yet, so emptying the fields alone
    // could leave the old code on screen.
    dbegrupo->clear();
}

void TF_Entidade2_Cliente_Grupo::editaGrupoSeNecessario() {
    if (!qryGrupoCliente.editing())
        qryGrupoCliente.edit();
}

// Never returns false: it gives true or throws. Callers that test the result therefore depend on
// the exception to stop them.
bool TF_Entidade2_Cliente_Grupo::GravaItemSatelite() {
    ExecutaOnExit();
    try {
        if (qryGrupoCliente.editing())
            qryGrupoCliente.post();
        // Runs even when the row is no longer in edit, so a row already posted to the cache is
        // still sent.
        qryGrupoCliente.applyUpdates();
    } catch (...) {
        // The post has already taken the row out of edit when the database refuses it. Going back
        // to edit lets the user correct it, and keeps the close question active for the unsaved
        // data.
        editaGrupoSeNecessario();
        throw;
    }
    // Comes only after a successful write, because it marks the cached changes as done; earlier, a
    // refused row could not be sent again.
    qryGrupoCliente.commitUpdates();
    const auto v = [this](const char* nome) {
        return qryGrupoCliente.fieldByName(QString::fromLatin1(nome)).value();
    };
    if (F_Entidade2_Cliente)
        F_Entidade2_Cliente->AtualizaGridFamiliaGrupo(v("CODIGO_CLIENTE"), v("CODIGO_FAMILIA"),
                                                      v("CODIGO_GRUPO"));
    return true;
}

void TF_Entidade2_Cliente_Grupo::B_GravaClick() {
    // After a save the query is out of edit, so a close that follows asks nothing.
    if (GravaItemSatelite())
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Cliente_Grupo::B_NovoClick() {
    // A pending row is saved before PreparaDetalhe closes the query, which would otherwise drop
    // it. The new row belongs to the same client.
    if (qryGrupoCliente.editing() && !GravaItemSatelite())
        return;
    PreparaDetalhe(codigoCliente_, -1, true, -1);
}

void TF_Entidade2_Cliente_Grupo::FormCloseQuery(bool& canClose) {
    if (!qryGrupoCliente.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            // If the save throws, canClose is never assigned and the exception leaves this method.
            canClose = GravaItemSatelite();
            break;
        case plat::mrNo:
            qryGrupoCliente.cancel();
            break;
        // Cancel and any other answer keep the form open with the row still in edit.
        default:
            canClose = false;
    }
}

void TF_Entidade2_Cliente_Grupo::FormClose(plat::CloseAction&) {
    // Drops whatever was cached but not written. The query is closed as well, so the editor needs
    // PreparaDetalhe again before its next use.
    qryGrupoCliente.cancelUpdates();
    qryGrupoCliente.close();
}

void TF_Entidade2_Cliente_Grupo::sbPesquisaFamiliaClick() {
    dbeFamilia->setFocus();
    const plat::Value v = pesquisaGrupo(
        QStringLiteral(
            "SELECT Nome \"Familia\", Codigo_Familia \"Código\" FROM TALDA_MAT.Familia "),
        plat::Value());
    if (v.isNull())
        return;
    // Edit mode starts only once something was picked, so a cancelled search leaves a stored row
    // untouched.
    editaGrupoSeNecessario();
    qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(plat::Value(double(v.toInt())));
    // Setting the field from code does not fire the control's exit event, so the description is
    // looked up by a direct call.
    dbeFamiliaExit();
}

void TF_Entidade2_Cliente_Grupo::sbPesquisaGrupoClick() {
    // The group search filters on the family, so it is refused while the family is blank and the
    // focus goes where the code is missing.
    if (dbeFamilia->text().trimmed().isEmpty()) {
        mensagemGrupo(QStringLiteral("O código da família não é válido."),
                      plat::MsgType::Information);
        dbeFamilia->setFocus();
        return;
    }
    dbegrupo->setFocus();
    const plat::Value v =
        pesquisaGrupo(QStringLiteral("SELECT Nome \"Grupo\", Codigo_Grupo \"Código\" FROM "
                                     "TALDA_MAT.Grupo WHERE Grupo.Codigo_Familia = "
                                     ":CODIGO_FAMILIA "),
                      qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA")).value());
    if (v.isNull())
        return;
    editaGrupoSeNecessario();
    qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO"))
        .setValue(plat::Value(double(v.toInt())));
    dbegrupoExit();
}

void TF_Entidade2_Cliente_Grupo::dbeFamiliaExit() {
    plat::Field& f = qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA"));
    // The description can only be set while the row is in edit. It is there for display: the
    // insert and update statements do not contain it.
    if (!qryGrupoCliente.editing() || f.isNull())
        return;
    qryGrupoCliente.fieldByName(QStringLiteral("DESCRICAO_FAMILIA"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_MAT.Familia"), QStringLiteral("Nome"),
                                     QStringLiteral("Codigo_Familia"), QString(), f.value()));
}

void TF_Entidade2_Cliente_Grupo::dbegrupoExit() {
    plat::Field& f = qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_GRUPO"));
    if (!qryGrupoCliente.editing() || f.isNull())
        return;
    // A group's code repeats across families: the family picks the group.
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT Nome FROM TALDA_MAT.Grupo\n"
                       " WHERE Codigo_Familia = :CODIGO_FAMILIA\n"
                       "   AND Codigo_Grupo = :CODIGO_GRUPO"));
    q.paramByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(qryGrupoCliente.fieldByName(QStringLiteral("CODIGO_FAMILIA")).value());
    q.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(f.value());
    q.open();
    // An unknown pair gives a null description, which clears the name of the group shown before;
    // the typed code itself is kept.
    qryGrupoCliente.fieldByName(QStringLiteral("DESCRICAO_GRUPO"))
        .setValue(q.isEmpty() ? plat::Value() : q.field(0).value());
}

}  // namespace registry
