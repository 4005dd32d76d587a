/*
 * Edits one partner of a property over a query lent by the caller of LigaConsulta. The SELECT's
 * display aliases are also the field names, so the edits, the display format and the write
 * parameters all rely on them. A new row gets its keys from novaLinha before the user types the
 * name, document and share.
 */
#include "registry/U_PropriedadeRuralSocioDetalhe.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "registry/U_PropriedadeRuralDetalhe.h"

namespace registry {

TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe = nullptr;

// Renaming an alias here means changing the same name in the insert and update parameters, in the
// constructor's edits and in afterOpen.
QString TF_PropriedadeRuralSocioDetalhe::SqlSocio() {
    return QStringLiteral(
        "SELECT S.ID_SOCIO \"ID_SOCIO\", S.ID_PROPRIEDADE_RURAL \"ID_PROPRIEDADE_RURAL\",\n"
        "       S.NOME \"Nome\", S.DOCUMENTO \"Documento\",\n"
        "       S.PERCENTUAL_CAPITAL \"Percentual do Capital\"\n"
        "  FROM TALDA_AGR.SOCIO S\n"
        " WHERE S.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        " ORDER BY S.ID_SOCIO");
}

TF_PropriedadeRuralSocioDetalhe::TF_PropriedadeRuralSocioDetalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralSocioDetalhe"));
    setCaption(QStringLiteral("Propriedade Rural"));
    F_PropriedadeRuralSocioDetalhe = this;
    // The parameter for the share is quoted because the field name it must match contains spaces.
    upd_Socio.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_AGR.SOCIO (ID_SOCIO, ID_PROPRIEDADE_RURAL, NOME, DOCUMENTO,\n"
        "                             PERCENTUAL_CAPITAL)\n"
        "VALUES (:ID_SOCIO, :ID_PROPRIEDADE_RURAL, :Nome, :Documento,\n"
        "        :\"Percentual do Capital\")"));
    upd_Socio.modifySql().setText(
        QStringLiteral("UPDATE TALDA_AGR.SOCIO\n"
                       "   SET NOME = :Nome, DOCUMENTO = :Documento,\n"
                       "       PERCENTUAL_CAPITAL = :\"Percentual do Capital\"\n"
                       " WHERE ID_SOCIO = :OLD_ID_SOCIO"));
    upd_Socio.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_AGR.SOCIO WHERE ID_SOCIO = :OLD_ID_SOCIO"));

    auto* f = new QFormLayout;
    bodyLayout()->addLayout(f);
    // The column name is read as UTF-8 like the caption, since it is a display alias and not a
    // plain database name.
    const auto campo = [&](const char* nome, const char* rotulo, const char* coluna) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(&dsSocio, QString::fromUtf8(coluna));
        propriedade::Linha(f, QString::fromUtf8(rotulo), {e});
        return e;
    };
    dbeNome = campo("dbeNome", "Nome", "Nome");
    dbeDocumento = campo("dbeDocumento", "Documento", "Documento");
    dbePercentual = campo("dbePercentual", "Percentual do Capital", "Percentual do Capital");
    bodyLayout()->addStretch();
    FirstTabField = dbeNome;
    resize(480, 180);
}

TF_PropriedadeRuralSocioDetalhe::~TF_PropriedadeRuralSocioDetalhe() {
    // Only the form the pointer names may clear it, so an older form's end does not unregister a
    // newer one.
    if (F_PropriedadeRuralSocioDetalhe == this)
        F_PropriedadeRuralSocioDetalhe = nullptr;
}

// Bind before opening the query, or the share misses its two-decimal format for that opening. The
// query keeps pointers into this form (upd_Socio and the insert handler), so the form must outlive
// its use.
void TF_PropriedadeRuralSocioDetalhe::LigaConsulta(plat::Query& q,
                                                   std::function<plat::Value()> propriedade) {
    propriedade_ = std::move(propriedade);
    q.sql().setText(SqlSocio());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Socio);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    q.afterOpen = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("Percentual do Capital"))
            .setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    dsSocio.setDataSet(&q);
}

void TF_PropriedadeRuralSocioDetalhe::novaLinha() {
    plat::DataSet& q = *dsSocio.dataSet();
    q.fieldByName(QStringLiteral("ID_SOCIO"))
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_SOCIO"))));
    // Asked at insert time, not at binding, because the property shown may have changed in
    // between.
    if (propriedade_)
        q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade_());
}

}  // namespace registry
