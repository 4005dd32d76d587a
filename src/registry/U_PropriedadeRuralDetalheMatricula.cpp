/*
 * Edits one land registration over a query lent by the caller of LigaConsulta. The constructor
 * prepares the write statements and builds the edits on dsMatricula, which has no dataset until
 * LigaConsulta attaches the query. Once attached, each insert runs novaLinha, which gives the row
 * its own key and that of its property.
 */
#include "registry/U_PropriedadeRuralDetalheMatricula.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "ui/Containers.h"

namespace registry {

TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula = nullptr;

// Key order keeps each row in the same place when the list is reopened after an edit.
QString TF_PropriedadeRuralDetalheMatricula::SqlMatricula() {
    return QStringLiteral(
        "SELECT M.ID_PROPRIEDADE_RURAL_MATRICULA, M.ID_PROPRIEDADE_RURAL, M.NUMERO_MATRICULA,\n"
        "       M.AREA_PLANTADA, M.AREA_TOTAL\n"
        "  FROM TALDA_AGR.PROPRIEDADE_RURAL_MATRICULA M\n"
        " WHERE M.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        " ORDER BY M.ID_PROPRIEDADE_RURAL_MATRICULA");
}

TF_PropriedadeRuralDetalheMatricula::TF_PropriedadeRuralDetalheMatricula(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalheMatricula"));
    setCaption(QStringLiteral("Detalhes Matrícula"));
    F_PropriedadeRuralDetalheMatricula = this;
    upd_Matricula.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_AGR.PROPRIEDADE_RURAL_MATRICULA\n"
        "  (ID_PROPRIEDADE_RURAL_MATRICULA, ID_PROPRIEDADE_RURAL, NUMERO_MATRICULA,\n"
        "   AREA_PLANTADA, AREA_TOTAL)\n"
        "VALUES (:ID_PROPRIEDADE_RURAL_MATRICULA, :ID_PROPRIEDADE_RURAL, :NUMERO_MATRICULA,\n"
        "        :AREA_PLANTADA, :AREA_TOTAL)"));
    // The number and the areas can change, the property cannot: its id is not in SET.
    upd_Matricula.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_AGR.PROPRIEDADE_RURAL_MATRICULA\n"
        "   SET NUMERO_MATRICULA = :NUMERO_MATRICULA, AREA_PLANTADA = :AREA_PLANTADA,\n"
        "       AREA_TOTAL = :AREA_TOTAL\n"
        " WHERE ID_PROPRIEDADE_RURAL_MATRICULA = :OLD_ID_PROPRIEDADE_RURAL_MATRICULA"));
    upd_Matricula.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_AGR.PROPRIEDADE_RURAL_MATRICULA\n"
        " WHERE ID_PROPRIEDADE_RURAL_MATRICULA = :OLD_ID_PROPRIEDADE_RURAL_MATRICULA"));

    auto* f = new QFormLayout;
    bodyLayout()->addLayout(f);
    // Builds one edit with its row and returns it for the member. Captions go through fromUtf8
    // because they hold accents, which fromLatin1 would garble; control and column names are plain
    // ASCII. It captures the local f by reference, so it must not be kept beyond the constructor.
    const auto campo = [&](const char* nome, const char* rotulo, const char* coluna,
                           bool hectares) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), body());
        e->setDataField(&dsMatricula, QString::fromLatin1(coluna));
        if (hectares)
            propriedade::Linha(f, QString::fromUtf8(rotulo),
                               {e, new plat::Label(QString(), QStringLiteral("Hectares"), body())});
        else
            propriedade::Linha(f, QString::fromUtf8(rotulo), {e});
        return e;
    };
    dbeNumero = campo("dbeNumero", "Número da Matrícula", "NUMERO_MATRICULA", false);
    dbeAreaPlantada = campo("dbeAreaPlantada", "Área Plantada", "AREA_PLANTADA", true);
    dbeAreaTotal = campo("dbeAreaTotal", "Área Total", "AREA_TOTAL", true);
    bodyLayout()->addStretch();
    FirstTabField = dbeNumero;
    resize(440, 180);
}

TF_PropriedadeRuralDetalheMatricula::~TF_PropriedadeRuralDetalheMatricula() {
    // A form created later may have taken the pointer over; then it is left alone.
    if (F_PropriedadeRuralDetalheMatricula == this)
        F_PropriedadeRuralDetalheMatricula = nullptr;
}

// Must run before the query is opened or gets a row: the area format is applied in afterOpen, and
// novaLinha needs the dataset. The query stays the caller's, but it now refers to upd_Matricula
// and to this form, which must outlive its inserts and writes.
void TF_PropriedadeRuralDetalheMatricula::LigaConsulta(plat::Query& q,
                                                       std::function<plat::Value()> propriedade) {
    propriedade_ = std::move(propriedade);
    q.sql().setText(SqlMatricula());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Matricula);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    // Set again at each opening; the pattern groups thousands and shows no decimals, and affects
    // only the display.
    q.afterOpen = [](plat::DataSet& d) {
        for (const char* c : {"AREA_PLANTADA", "AREA_TOTAL"})
            d.fieldByName(QString::fromLatin1(c)).setDisplayFormat(QStringLiteral(",0"));
    };
    dsMatricula.setDataSet(&q);
}

void TF_PropriedadeRuralDetalheMatricula::novaLinha() {
    plat::DataSet& q = *dsMatricula.dataSet();
    q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_MATRICULA"))
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA"))));
    // Without a source for the key the property id is left unset here, since calling an empty
    // std::function would throw.
    if (propriedade_)
        q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade_());
}

}  // namespace registry
