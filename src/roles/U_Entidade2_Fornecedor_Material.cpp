/*
 * Edits one material that a supplier provides, with the supplier's own code, description, unit and
 * classification for it. PreparaDetalhe sets the supplier, family and group and opens or inserts
 * the row; FormShow then decides whether the material may be changed. Rows are read from a view
 * but written to its table through cached updates, which GravaMaterialFornecedor applies before it
 * repositions the tab's grid. The material's name is a plain label that atualizaRotulo refreshes
 * whenever the row changes.
 */
#include "roles/U_Entidade2_Fornecedor_Material.h"

#include <QGridLayout>

#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/PesquisaComValores.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "ui/Containers.h"
#include "ui/Dialogs.h"

namespace roles {

namespace {

// Reads a view, while the statements below write to MATERIAL_FORNECEDOR. NOME_MATERIAL is
// therefore read only and must stay out of them. The row is found by supplier and material,
// although updates and deletes go by its sequential number.
const QString kSqlMaterialFornecedorEditor = QStringLiteral(
    "SELECT V.SEQUENCIAL_MATERIAL_FORNECEDOR, V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL,\n"
    "       V.CODIGO_UNIDADE_MEDIDA, V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO,\n"
    "       V.CATEGORIA, V.SUBCATEGORIA, V.GRUPO, V.SUBGRUPO, V.NOME_MATERIAL\n"
    "  FROM TALDA_MAT.V_MATERIAL_FORNECEDOR V\n"
    " WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    "   AND V.CODIGO_MATERIAL = :CODIGO_MATERIAL");

// A null field gives an invalid QVariant and not 0, which would look like a real key to the grid.
QVariant chaveDoMaterial(const plat::Field& f) {
    return f.isNull() ? QVariant() : QVariant(f.value().toDouble());
}

}  // namespace

TF_Entidade2_Fornecedor_Material::TF_Entidade2_Fornecedor_Material(AbaFornecimento& aba,
                                                                   QWidget* owner)
    : forms::TF_DetailGrid2(owner), aba_(aba) {
    setObjectName(QStringLiteral("F_Entidade2_Fornecedor_Material"));
    setCaption(QStringLiteral("Material"));
    // Does nothing on purpose: the write stays in the open transaction, and this form does not end
    // it.
    OnCommit = [](bool) {};

    // Feeds the unit list of cbUnidadeMedida; FormShow opens it and FormClose closes it.
    qryUnidadeMedida.setName(QStringLiteral("qryUnidadeMedida"));
    qryUnidadeMedida.sql().setText(
        QStringLiteral("SELECT CODIGO_UNIDADE_MEDIDA, DESCRICAO FROM TALDA_MAT.UNIDADE_MEDIDA\n"
                       " ORDER BY DESCRICAO"));
    qryMaterialFornecedor.setName(QStringLiteral("qryMaterialFornecedor"));
    qryMaterialFornecedor.sql().setText(kSqlMaterialFornecedorEditor);
    qryMaterialFornecedor.setCachedUpdates(true);
    qryMaterialFornecedor.setUpdateObject(&usqlMaterialFornecedor);
    usqlMaterialFornecedor.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_MAT.MATERIAL_FORNECEDOR\n"
        "       (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,\n"
        "        CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR, DESCRICAO, CATEGORIA,\n"
        "        SUBCATEGORIA, GRUPO, SUBGRUPO)\n"
        "VALUES (:SEQUENCIAL_MATERIAL_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL,\n"
        "        :CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR, :DESCRICAO, :CATEGORIA,\n"
        "        :SUBCATEGORIA, :GRUPO, :SUBGRUPO)"));
    // The sequential number identifies the row, so the material can change without losing it. The
    // supplier is not in the SET list: a row never moves to another supplier from here.
    usqlMaterialFornecedor.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_MAT.MATERIAL_FORNECEDOR\n"
        "   SET CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA,\n"
        "       CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR, DESCRICAO = :DESCRICAO,\n"
        "       CATEGORIA = :CATEGORIA, SUBCATEGORIA = :SUBCATEGORIA, GRUPO = :GRUPO,\n"
        "       SUBGRUPO = :SUBGRUPO\n"
        " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR"));
    usqlMaterialFornecedor.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_MAT.MATERIAL_FORNECEDOR\n"
        " WHERE SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR"));
    // The sequential number is drawn when the insert starts, not when it is saved, so an abandoned
    // row leaves a gap in the numbering. The supplier comes from codigoFornecedor_, which
    // PreparaDetalhe sets beforehand.
    qryMaterialFornecedor.onNewRecord = [this](plat::DataSet& q) {
        q.fieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"))
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_MAT.SQ_MATERIAL_FORNECEDOR"))));
        q.fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(plat::Value(codigoFornecedor_));
    };
    // A repeated material is detected by the database constraint at save time, not by a query
    // beforehand.
    MostraFraseRestricao(qryMaterialFornecedor,
                         {{"TALDA_MAT.MAT0166_0001", "Este material já está cadastrado."}},
                         QStringLiteral("Erro durante a gravação dos dados."));
    dsMaterialFornecedor.listen([this](plat::DataEvent ev, plat::Field*) {
        if (ev == plat::DataEvent::StateChanged || ev == plat::DataEvent::FieldChanged ||
            ev == plat::DataEvent::Scrolled || ev == plat::DataEvent::Opened) {
            B_Grava->setEnabled(qryMaterialFornecedor.editing());
            // lblMaterial is not bound to a field, so it has to be refreshed by hand on each of
            // these events.
            atualizaRotulo();
        }
    });

    auto* grade = new QGridLayout;
    int linha = 0;
    // Builds an edit that is bound to a column of the row. A width of 0 sets no fixed width, so
    // the layout decides.
    const auto edita = [this](const char* nome, const char* campo, int largura) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(&dsMaterialFornecedor, QString::fromLatin1(campo));
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    dbeMaterial = edita("dbeMaterial", "CODIGO_MATERIAL", 90);
    sbPesquisaMaterial =
        new plat::SpeedButton(QStringLiteral("sbPesquisaMaterial"), QStringLiteral("..."), body());
    lblMaterial = new plat::Label(QStringLiteral("lblMaterial"), QString(), body());
    Destaca(lblMaterial);
    registry::LinhaGrade(grade, linha, QStringLiteral("Material"),
                         {dbeMaterial, sbPesquisaMaterial, lblMaterial});
    dbeCodigoMaterialFornecedor =
        edita("dbeCodigoMaterialFornecedor", "CODIGO_MATERIAL_FORNECEDOR", 160);
    registry::LinhaGrade(grade, linha, QStringLiteral("Código Material no Fornecedor"),
                         {dbeCodigoMaterialFornecedor});
    dbeDescricao = edita("dbeDescricao", "DESCRICAO", 0);
    dbeDescricao->setMaxLength(40);
    registry::LinhaGrade(grade, linha, QStringLiteral("Descrição"), {dbeDescricao});
    // Stores the unit's code in the row but lists the descriptions, which the query has already
    // sorted.
    cbUnidadeMedida = new plat::DBLookupCombo(QStringLiteral("cbUnidadeMedida"), body());
    cbUnidadeMedida->setDataField(&dsMaterialFornecedor, QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    cbUnidadeMedida->setListSource(&dsUnidadeMedida, QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
                                   QStringLiteral("DESCRICAO"));
    registry::LinhaGrade(grade, linha, QStringLiteral("Unidade Medida"), {cbUnidadeMedida});
    dbeCategoria = edita("dbeCategoria", "CATEGORIA", 0);
    registry::LinhaGrade(grade, linha, QStringLiteral("Categoria"), {dbeCategoria});
    dbeSubcategoria = edita("dbeSubcategoria", "SUBCATEGORIA", 0);
    registry::LinhaGrade(grade, linha, QStringLiteral("Subcategoria"), {dbeSubcategoria});
    dbeGrupo = edita("dbeGrupo", "GRUPO", 0);
    registry::LinhaGrade(grade, linha, QStringLiteral("Grupo"), {dbeGrupo});
    dbeSubgrupo = edita("dbeSubgrupo", "SUBGRUPO", 0);
    registry::LinhaGrade(grade, linha, QStringLiteral("Subgrupo"), {dbeSubgrupo});
    grade->setColumnStretch(3, 1);
    bodyLayout()->addLayout(grade);
    bodyLayout()->addStretch();

    sbPesquisaMaterial->onClick = [this](QWidget&) { sbPesquisaMaterialClick(); };
    // F3 in any of these boxes is the material's look-up; leaving one names
    // the material.
    for (plat::DBEdit* e : {dbeMaterial, dbeCodigoMaterialFornecedor, dbeCategoria, dbeSubcategoria,
                            dbeGrupo, dbeSubgrupo}) {
        // The button's state is the guard here: when FormShow disables it for an existing row, F3
        // cannot replace the material either.
        e->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && sbPesquisaMaterial->isEnabled())
                sbPesquisaMaterial->click();
        };
        // Connected to all six boxes, so a supplier code that was left blank is filled in again on
        // leaving any of them.
        e->onExit = [this](QWidget&) { dbeMaterialExit(); };
    }
    FirstTabField = dbeMaterial;
    resize(560, 300);
}

TF_Entidade2_Fornecedor_Material::~TF_Entidade2_Fornecedor_Material() {
    // The edits and the combo hold pointers to data sources that are members. Members are
    // destroyed before the base class, so the body has to go first, while those sources still
    // exist.
    delete body();
}

void TF_Entidade2_Fornecedor_Material::PreparaDetalhe(double CFornecedor, double CFamilia,
                                                      double CGrupo, double CMaterial,
                                                      bool Insere) {
    // These three values outlive the call. The supplier goes into new rows, the family and group
    // limit the material search, and B_NovoClick passes all three back in for the next row.
    codigoFornecedor_ = CFornecedor;
    codigoFamilia_ = CFamilia;
    codigoGrupo_ = CGrupo;
    MainTable = &qryMaterialFornecedor;
    // Closed first so that the new parameters take effect at open(). Family and group are not
    // among them, as supplier and material are enough to find the row.
    qryMaterialFornecedor.close();
    qryMaterialFornecedor.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(plat::Value(CFornecedor));
    qryMaterialFornecedor.paramByName(QStringLiteral("CODIGO_MATERIAL"))
        .setValue(plat::Value(CMaterial));
    qryMaterialFornecedor.open();
    if (Insere)
        qryMaterialFornecedor.insert();
    B_Grava->setEnabled(qryMaterialFornecedor.editing());
    // Brings the label in line with the row just opened, or blanks it for a new one.
    atualizaRotulo();
}

void TF_Entidade2_Fornecedor_Material::FormShow() {
    TF_DetailGrid2::FormShow();
    // Closing and opening again makes each show read the current units.
    qryUnidadeMedida.close();
    qryUnidadeMedida.open();
    // The tab knows whether the form was opened to modify. In that case the material is locked,
    // and focus goes to the supplier's code because a disabled box cannot take it.
    const bool modifica = aba_.ModificandoMaterial();
    dbeMaterial->setReadOnly(modifica);
    dbeMaterial->setEnabled(!modifica);
    sbPesquisaMaterial->setEnabled(!modifica);
    if (modifica)
        dbeCodigoMaterialFornecedor->setFocus();
    else
        dbeMaterial->setFocus();
}

void TF_Entidade2_Fornecedor_Material::editaSeNecessario() {
    // Calling edit() only outside the editing state leaves a running insert as it is.
    if (!qryMaterialFornecedor.editing())
        qryMaterialFornecedor.edit();
}

void TF_Entidade2_Fornecedor_Material::atualizaRotulo() {
    // The field is looked up only while the query is open, because this method can also be reached
    // when it is closed.
    const plat::Field* f = qryMaterialFornecedor.active()
                               ? qryMaterialFornecedor.findField(QStringLiteral("CODIGO_MATERIAL"))
                               : nullptr;
    // An empty result blanks the label unless a row is being edited, so a new row in an otherwise
    // empty query can still show the name of its material.
    if (!f || f->isNull() ||
        (qryMaterialFornecedor.isEmpty() && !qryMaterialFornecedor.editing())) {
        lblMaterial->setCaption(QString());
        return;
    }
    // The name is looked up from the code now in the field. NOME_MATERIAL would not do, since
    // nothing here updates it when another material is chosen.
    lblMaterial->setCaption(
        frame::LookupValue(QStringLiteral("TALDA_MAT.MATERIAL"), QStringLiteral("NOME"),
                           QStringLiteral("CODIGO_MATERIAL"), QString(), f->value())
            .toString());
}

bool TF_Entidade2_Fornecedor_Material::GravaMaterialFornecedor() {
    // Must precede the post: leaving a box can still fill in the supplier's code, and that has to
    // be part of the saved row.
    ExecutaOnExit();
    try {
        if (qryMaterialFornecedor.editing())
            qryMaterialFornecedor.post();
        qryMaterialFornecedor.applyUpdates();
    } catch (...) {
        // After a successful post the row is no longer in edit, even if the database then refuses
        // it. Going back to edit lets the user correct and save again, and the exception goes on
        // to the caller.
        editaSeNecessario();
        throw;
    }
    // Empties the cache after the write was accepted, so the same change is not sent twice. The
    // transaction stays open.
    qryMaterialFornecedor.commitUpdates();
    // The keys are read after the save, so the grid goes to the material as stored, also when it
    // was changed in this edit.
    aba_.AtualizaGridMaterial(chaveDoMaterial(Campo(qryMaterialFornecedor, "CODIGO_FORNECEDOR")),
                              chaveDoMaterial(Campo(qryMaterialFornecedor, "CODIGO_MATERIAL")));
    return true;
}

void TF_Entidade2_Fornecedor_Material::B_GravaClick() {
    // The method either returns true or throws, so after an error the form stays open.
    if (GravaMaterialFornecedor())
        setModalResult(plat::mrOk);
}

void TF_Entidade2_Fornecedor_Material::B_NovoClick() {
    // Saves the current row before PreparaDetalhe closes the query and would drop it.
    if (qryMaterialFornecedor.editing() && !GravaMaterialFornecedor())
        return;
    PreparaDetalhe(codigoFornecedor_, codigoFamilia_, codigoGrupo_, -1, true);
    // A new row needs its material, also after "Modifica" opened the form.
    dbeMaterial->setReadOnly(false);
    // FormShow does not run again while the form stays open, so the lock it may have set has to be
    // undone here.
    dbeMaterial->setEnabled(true);
    sbPesquisaMaterial->setEnabled(true);
    dbeMaterial->setFocus();
}

void TF_Entidade2_Fornecedor_Material::FormCloseQuery(bool& canClose) {
    if (!qryMaterialFornecedor.editing())
        return;
    switch (plat::messageBox(QStringLiteral("Deseja gravar os dados?"), QStringLiteral("Mensagem"),
                             plat::MsgType::Confirmation, plat::Btn::YesNoCancel)) {
        case plat::mrYes:
            // A refused save throws out of this method, with the row back in edit.
            canClose = GravaMaterialFornecedor();
            break;
        case plat::mrNo:
            // Ends the edit without writing; canClose keeps the value it came with, so closing can
            // go on.
            qryMaterialFornecedor.cancel();
            break;
        default:
            canClose = false;
    }
}

void TF_Entidade2_Fornecedor_Material::FormClose(plat::CloseAction&) {
    // Discards changes that were posted to the cache but not applied, before both queries are
    // closed.
    qryMaterialFornecedor.cancelUpdates();
    qryMaterialFornecedor.close();
    qryUnidadeMedida.close();
}

// Offers only materials of the family and group given to PreparaDetalhe. WordSearch is not among
// the values passed here, unlike the two codes. The argument 2 picks the second column, the code,
// so the column order matters.
void TF_Entidade2_Fornecedor_Material::sbPesquisaMaterialClick() {
    dbeMaterial->setFocus();
    const plat::Value v = registry::PesquisaComValores(
        QStringLiteral("SELECT NOME \"Nome\", CODIGO_MATERIAL \"Código\" FROM TALDA_MAT.MATERIAL\n"
                       " WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO\n"
                       "   AND UPPER(NOME) LIKE :WordSearch\n"
                       " ORDER BY NOME"),
        2,
        {{QStringLiteral("CODIGO_FAMILIA"), plat::Value(codigoFamilia_)},
         {QStringLiteral("CODIGO_GRUPO"), plat::Value(codigoGrupo_)}});
    if (v.isNull())
        return;
    // Reached only after a choice, so a cancelled search does not turn an untouched row into a
    // pending edit.
    editaSeNecessario();
    Campo(qryMaterialFornecedor, "CODIGO_MATERIAL").setValue(plat::Value(double(v.toInt())));
    // Assigning the field does not fire the box's exit event; this call fills the label and the
    // default supplier code.
    dbeMaterialExit();
}

void TF_Entidade2_Fornecedor_Material::dbeMaterialExit() {
    // Done before the editing test, so the label is also right for a row that is only being
    // viewed.
    atualizaRotulo();
    if (!qryMaterialFornecedor.editing())
        return;
    plat::Field& material = Campo(qryMaterialFornecedor, "CODIGO_MATERIAL");
    plat::Field& codigo = Campo(qryMaterialFornecedor, "CODIGO_MATERIAL_FORNECEDOR");
    // The supplier's code defaults to the material's own. Material 152 with a blank code gives
    // "152", while a typed "A-9" is kept. Once filled, the code does not follow a later change of
    // material: going on to 160 leaves "152".
    if (!material.isNull() && codigo.asString().trimmed().isEmpty())
        codigo.setAsString(QString::number(material.value().toInt()));
}

}  // namespace roles
