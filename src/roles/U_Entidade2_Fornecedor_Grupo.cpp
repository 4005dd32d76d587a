/*
 * Edits one supplier's link to a material family and group through a cached-update query, so
 * changes stay in memory until a save applies them. PreparaDetalhe must run first: it stores the
 * supplier, opens the row and, for a new link, starts an insert. The search buttons and the exit
 * handlers then fill the two codes and the names shown beside them. GravaGrupoFornecedor posts the
 * row, applies it and passes the saved keys to the supplier tab, whose grid shows the links.
 * Saving, starting another row and closing the form all go through that one method when there is
 * something to write.
 */
#include "roles/U_Entidade2_Fornecedor_Grupo.h"

#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// The left joins keep the link row even when its family or group name is not found. GRUPO is
// joined on both codes, because a group code alone does not identify a group. The two DESCRICAO
// columns serve the labels only and appear in none of the write statements below.
const QString kSqlGrupoFornecedorEditor = QStringLiteral(
    "SELECT GF.CODIGO_FORNECEDOR, GF.CODIGO_FAMILIA, GF.CODIGO_GRUPO,\n"
    "       F.NOME AS DESCRICAO_FAMILIA, G.NOME AS DESCRICAO_GRUPO\n"
    "  FROM TALDA_MAT.GRUPO_FORNECEDOR GF\n"
    "  LEFT JOIN TALDA_MAT.GRUPO G\n"
    "         ON G.CODIGO_GRUPO = GF.CODIGO_GRUPO AND G.CODIGO_FAMILIA = GF.CODIGO_FAMILIA\n"
    "  LEFT JOIN TALDA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = GF.CODIGO_FAMILIA\n"
    " WHERE GF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    "   AND GF.CODIGO_FAMILIA = :CODIGO_FAMILIA\n"
    "   AND GF.CODIGO_GRUPO = :CODIGO_GRUPO");

// Keeps a null code as an invalid QVariant, so that the grid is not asked to stand on code 0.
QVariant chaveDoGrupo(const plat::Field& f) {
    return f.isNull() ? QVariant() : QVariant(f.value().toDouble());
}

}  // namespace

TF_Entidade2_Fornecedor_Grupo::TF_Entidade2_Fornecedor_Grupo(AbaFornecimento& aba, QWidget* owner)
    : forms::TF_DetailGrid2(owner), aba_(aba) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Grupo"));
    setCaption(QStringLiteral("Família/Grupo"));
    // The empty handler keeps this form from ending the transaction, which belongs to the wider
    // edit of the supplier.
    OnCommit = [](bool) {};

    qryGrupoFornecedor.setName(QStringLiteral("qryGrupoFornecedor"));
    qryGrupoFornecedor.sql().setText(kSqlGrupoFornecedorEditor);
    qryGrupoFornecedor.setCachedUpdates(true);
    qryGrupoFornecedor.setUpdateObject(&usqlGrupoFornecedor);
    usqlGrupoFornecedor.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO)\n"
        "VALUES (:CODIGO_FORNECEDOR, :CODIGO_FAMILIA, :CODIGO_GRUPO)"));
    // The pair is itself the key and can be edited, so the WHERE clause needs the OLD_ values.
    // Changing 3/7 to 3/9 sets 3 and 9 on the row that is still stored as 3/7.
    usqlGrupoFornecedor.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_MAT.GRUPO_FORNECEDOR\n"
        "   SET CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO\n"
        " WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR\n"
        "   AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    usqlGrupoFornecedor.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_MAT.GRUPO_FORNECEDOR\n"
        " WHERE CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR\n"
        "   AND CODIGO_FAMILIA = :OLD_CODIGO_FAMILIA AND CODIGO_GRUPO = :OLD_CODIGO_GRUPO"));
    // Every new row gets its supplier here, as the form has no box for it. The value comes from
    // codigoFornecedor_, which must therefore be set before insert() is called.
    qryGrupoFornecedor.onNewRecord = [this](plat::DataSet& q) {
        q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(plat::Value(codigoFornecedor_));
    };
    // No check for duplicates is made before the save. The database constraint refuses a repeated
    // pair, and this entry ties the constraint's name to the sentence for the user.
    MostraFraseRestricao(qryGrupoFornecedor,
                         {{"TALDA_MAT.MAT0148_0005",
                           "Esta família e este grupo de materiais já estão cadastrados."}});
    // Keeps the save button in step with the query: it is enabled only while the row is being
    // edited or inserted.
    dsGrupoFornecedor.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev == plat::DataEvent::StateChanged || ev == plat::DataEvent::FieldChanged ||
            ev == plat::DataEvent::Scrolled || ev == plat::DataEvent::Opened)
            B_Grava->setEnabled(qryGrupoFornecedor.editing());
    });

    dbeFamilia = new plat::DBEdit(QStringLiteral("dbeFamilia"), nullptr);
    sbPesquisaFamilia =
        new plat::SpeedButton(QStringLiteral("sbPesquisaFamilia"), QStringLiteral("..."), nullptr);
    lblFamilia = new plat::DBText(QStringLiteral("lblFamilia"), nullptr);
    registry::LinhaRotulada(*this, "Família", {dbeFamilia, sbPesquisaFamilia, lblFamilia});
    dbeGrupo = new plat::DBEdit(QStringLiteral("dbeGrupo"), nullptr);
    sbPesquisaGrupo =
        new plat::SpeedButton(QStringLiteral("sbPesquisaGrupo"), QStringLiteral("..."), nullptr);
    lblGrupo = new plat::DBText(QStringLiteral("lblGrupo"), nullptr);
    registry::LinhaRotulada(*this, "Grupo", {dbeGrupo, sbPesquisaGrupo, lblGrupo});
    bodyLayout()->addStretch();
    Destaca(lblFamilia);
    Destaca(lblGrupo);

    dbeFamilia->setDataField(&dsGrupoFornecedor, QStringLiteral("CODIGO_FAMILIA"));
    dbeGrupo->setDataField(&dsGrupoFornecedor, QStringLiteral("CODIGO_GRUPO"));
    lblFamilia->setDataField(&dsGrupoFornecedor, QStringLiteral("DESCRICAO_FAMILIA"));
    lblGrupo->setDataField(&dsGrupoFornecedor, QStringLiteral("DESCRICAO_GRUPO"));
    LigaPesquisa(
        dbeFamilia, sbPesquisaFamilia, [this] { sbPesquisaFamiliaClick(); },
        [this] { dbeFamiliaExit(); });
    LigaPesquisa(
        dbeGrupo, sbPesquisaGrupo, [this] { sbPesquisaGrupoClick(); }, [this] { dbeGrupoExit(); });
    FirstTabField = dbeFamilia;
    resize(520, 160);
}

// The bound controls point to dsGrupoFornecedor, a member, and C++ destroys members before the
// base class. Deleting the body here removes the controls while their data source and query still
// exist.
TF_Entidade2_Fornecedor_Grupo::~TF_Entidade2_Fornecedor_Grupo() {
    delete body();
}

void TF_Entidade2_Fornecedor_Grupo::PreparaDetalhe(double CFornecedor, double CFamilia,
                                                   double CGrupo, bool Insere) {
    // Stored before the insert below, because onNewRecord reads it. B_NovoClick also uses it to
    // start another row for the same supplier.
    codigoFornecedor_ = CFornecedor;
    MainTable = &qryGrupoFornecedor;
    // The query is closed before its parameters change, so that open() runs it again with the new
    // codes.
    qryGrupoFornecedor.close();
    qryGrupoFornecedor.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(plat::Value(CFornecedor));
    qryGrupoFornecedor.paramByName(QStringLiteral("CODIGO_FAMILIA"))
        .setValue(plat::Value(CFamilia));
    qryGrupoFornecedor.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(plat::Value(CGrupo));
    qryGrupoFornecedor.open();
    if (Insere)
        qryGrupoFornecedor.insert();
    // An existing row opens without being edited, so the button stays off until the first change;
    // an insert turns it on at once.
    B_Grava->setEnabled(qryGrupoFornecedor.editing());
}

void TF_Entidade2_Fornecedor_Grupo::editaSeNecessario() {
    if (!qryGrupoFornecedor.editing())
        qryGrupoFornecedor.edit();
}

// Returns true or throws, and never returns false. Code placed after a call to it therefore runs
// only when the write succeeded.
bool TF_Entidade2_Fornecedor_Grupo::GravaGrupoFornecedor() {
    // Runs before the post, so that what the exit handlers fill in still goes into the row.
    ExecutaOnExit();
    try {
        if (qryGrupoFornecedor.editing())
            qryGrupoFornecedor.post();
        // Stands outside the test above, so a change that was already posted to the cache is sent
        // too.
        qryGrupoFornecedor.applyUpdates();
    } catch (...) {
        // A successful post ends the editing state even if applyUpdates then fails. Returning to
        // edit keeps the save button enabled and makes FormCloseQuery still ask about the row. If
        // post itself failed, the row may still be in edit and nothing is done.
        editaSeNecessario();
        throw;
    }
    // Clears the cached changes now that the database has accepted them; it does not commit the
    // transaction. Called before applyUpdates succeeded, it would lose the pending change.
    qryGrupoFornecedor.commitUpdates();
    aba_.AtualizaGridFamiliaGrupo(chaveDoGrupo(Campo(qryGrupoFornecedor, "CODIGO_FORNECEDOR")),
                                  chaveDoGrupo(Campo(qryGrupoFornecedor, "CODIGO_FAMILIA")),
                                  chaveDoGrupo(Campo(qryGrupoFornecedor, "CODIGO_GRUPO")));
    return true;
}

void TF_Entidade2_Fornecedor_Grupo::B_GravaClick() {
    // When the save throws, this result is not set and the dialog stays open for a correction.
    if (GravaGrupoFornecedor())
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Fornecedor_Grupo::B_NovoClick() {
    // A pending row is saved first, since PreparaDetalhe closes the query. An exception from the
    // save leaves that row on screen.
    if (qryGrupoFornecedor.editing() && !GravaGrupoFornecedor())
        return;
    // The codes -1 and -1 only serve to open the query; the insert then supplies the empty row.
    PreparaDetalhe(codigoFornecedor_, -1, -1, true);
}

void TF_Entidade2_Fornecedor_Grupo::FormCloseQuery(bool& canClose) {
    if (!qryGrupoFornecedor.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            // If this save throws, canClose is not assigned.
            canClose = GravaGrupoFornecedor();
            break;
        case plat::mrNo:
            qryGrupoFornecedor.cancel();
            break;
        // Cancel, like any answer other than yes or no, keeps the form open with the edit
        // untouched.
        default:
            canClose = false;
    }
}

void TF_Entidade2_Fornecedor_Grupo::FormClose(plat::CloseAction&) {
    // Drops whatever is left in the cache, so that no unsaved change outlives the form.
    qryGrupoFornecedor.cancelUpdates();
    qryGrupoFornecedor.close();
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaFamiliaClick() {
    dbeFamilia->setFocus();
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral(
            "SELECT Nome \"Familia\", Codigo_Familia \"Código\" FROM TALDA_MAT.Familia "),
        2, {}, false);
    // A search without a choice returns here, before the row is put into edit.
    if (v.isNull())
        return;
    editaSeNecessario();
    Campo(qryGrupoFornecedor, "CODIGO_FAMILIA").setValue(plat::Value(double(v.toInt())));
    // Setting the field from code does not leave the box, so the exit handler is called directly
    // to fetch the name.
    dbeFamiliaExit();
}

void TF_Entidade2_Fornecedor_Grupo::sbPesquisaGrupoClick() {
    // The group search is limited to one family, so it needs a family code first.
    if (dbeFamilia->text().trimmed().isEmpty()) {
        plat::messageBox(QStringLiteral("O código da família não é válido."),
                         QStringLiteral("Mensagem"), plat::MsgType::Information, plat::Btn::Ok);
        dbeFamilia->setFocus();
        return;
    }
    dbeGrupo->setFocus();
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT Nome \"Grupo\", Codigo_Grupo \"Código\" FROM TALDA_MAT.Grupo\n"
                       " WHERE Codigo_Familia = :CODIGO_FAMILIA "),
        2,
        {{QStringLiteral("CODIGO_FAMILIA"), Campo(qryGrupoFornecedor, "CODIGO_FAMILIA").value()}},
        false);
    if (v.isNull())
        return;
    editaSeNecessario();
    Campo(qryGrupoFornecedor, "CODIGO_GRUPO").setValue(plat::Value(double(v.toInt())));
    dbeGrupoExit();
}

void TF_Entidade2_Fornecedor_Grupo::dbeFamiliaExit() {
    // Writing the name needs a row in edit, and merely passing through the box must not start one.
    if (!qryGrupoFornecedor.editing())
        return;
    const plat::Field& f = Campo(qryGrupoFornecedor, "CODIGO_FAMILIA");
    Campo(qryGrupoFornecedor, "DESCRICAO_FAMILIA")
        .setValue(f.isNull() ? plat::Value()
                             : frame::LookupValue(
                                   QStringLiteral("TALDA_MAT.Familia"), QStringLiteral("Nome"),
                                   QStringLiteral("Codigo_Familia"), QString(), f.value()));
}

void TF_Entidade2_Fornecedor_Grupo::dbeGrupoExit() {
    if (!qryGrupoFornecedor.editing())
        return;
    const plat::Field& f = Campo(qryGrupoFornecedor, "CODIGO_GRUPO");
    // Stays null when the code is empty or no such group exists, so the final assignment also
    // clears a name left from an earlier code.
    plat::Value nome;
    if (!f.isNull()) {
        // A group's code repeats across families: the family picks the group.
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT Nome FROM TALDA_MAT.Grupo\n"
                           " WHERE Codigo_Familia = :CODIGO_FAMILIA\n"
                           "   AND Codigo_Grupo = :CODIGO_GRUPO"));
        q.paramByName(QStringLiteral("CODIGO_FAMILIA"))
            .setValue(Campo(qryGrupoFornecedor, "CODIGO_FAMILIA").value());
        q.paramByName(QStringLiteral("CODIGO_GRUPO")).setValue(f.value());
        q.open();
        if (!q.isEmpty())
            nome = q.field(0).value();
    }
    Campo(qryGrupoFornecedor, "DESCRICAO_GRUPO").setValue(nome);
}

}  // namespace roles
