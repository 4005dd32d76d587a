/*
 * Edits one crop line of a rural property: crop, variety, planted area, estimated productivity and
 * season. The property's form hands over its crop query through LigaConsulta, which must run
 * before any control or method here touches dsCultura's data set. From then on a new row gets its
 * keys in novaLinha, the exit handlers fill in descriptions for the typed codes, and Grava checks
 * those codes before saving. The user works with codes; the insert and update statements turn crop
 * and variety codes into keys.
 */
#include "registry/U_PropriedadeRuralCulturaDetalhe.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "registry/U_PropriedadeRuralDetalhe.h"

namespace registry {

TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe = nullptr;

// Crop and both units are inner joins, so a line lacking one of them drops out of the list; Grava
// guards against that. The variety is a left join and may be missing. The quoted aliases are the
// field names the controls and the update statements use, so renaming one means changing all three
// places.
QString TF_PropriedadeRuralCulturaDetalhe::SqlCultura() {
    return QStringLiteral(
        "SELECT C.ID_PROPRIEDADE_RURAL_CULTURA \"ID_PROPRIEDADE_RURAL_CULTURA\",\n"
        "       C.ID_PROPRIEDADE_RURAL \"ID_PROPRIEDADE_RURAL\", C.ID_CULTURA \"ID_CULTURA\",\n"
        "       C.ID_VARIEDADE \"ID_VARIEDADE\", C.SAFRA_SAFRINHA \"SAFRA_SAFRINHA\",\n"
        "       CASE WHEN C.SAFRA_SAFRINHA = 1 THEN 'Safra' ELSE 'Safrinha' END\n"
        "         \"Safra / Safrinha\",\n"
        "       C.AREA_PLANTIO \"Área Plantio\", C.UNIDADE_PLANTIO \"Unidade Plantio\",\n"
        "       C.PRODUTIVIDADE_ESTIMADA \"Produtividade Estimada\",\n"
        "       C.UNIDADE_PRODUTIVIDADE \"Unidade Produtividade\",\n"
        "       CU.CODIGO_CULTURA \"Cultura\", V.CODIGO_VARIEDADE \"Variedade\",\n"
        "       CU.DESCRICAO \"Descrição Cultura\", V.DESCRICAO \"Descrição Variedade\",\n"
        "       UP.DESCRICAO \"Desc Unidade Plantio\", UR.DESCRICAO \"Desc Unidade "
        "Produtividade\"\n"
        "  FROM TALDA_AGR.PROPRIEDADE_RURAL_CULTURA C\n"
        "  JOIN TALDA_AGR.CULTURA CU ON CU.ID_CULTURA = C.ID_CULTURA\n"
        "  JOIN TALDA_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_PLANTIO\n"
        "  JOIN TALDA_MAT.UNIDADE_MEDIDA UR ON UR.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_PRODUTIVIDADE\n"
        "  LEFT JOIN TALDA_AGR.VARIEDADE V ON V.ID_VARIEDADE = C.ID_VARIEDADE\n"
        " WHERE C.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        " ORDER BY C.ID_PROPRIEDADE_RURAL_CULTURA");
}

TF_PropriedadeRuralCulturaDetalhe::TF_PropriedadeRuralCulturaDetalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralCulturaDetalhe"));
    setCaption(QStringLiteral("Propriedade Rural Cultura"));
    F_PropriedadeRuralCulturaDetalhe = this;

    // The crop and variety keys come from the codes typed, on insert and on
    // update alike.
    upd_Cultura.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_AGR.PROPRIEDADE_RURAL_CULTURA\n"
        "  (ID_PROPRIEDADE_RURAL_CULTURA, ID_PROPRIEDADE_RURAL, ID_CULTURA, ID_VARIEDADE,\n"
        "   SAFRA_SAFRINHA, AREA_PLANTIO, UNIDADE_PLANTIO, PRODUTIVIDADE_ESTIMADA,\n"
        "   UNIDADE_PRODUTIVIDADE)\n"
        "VALUES (:ID_PROPRIEDADE_RURAL_CULTURA, :ID_PROPRIEDADE_RURAL,\n"
        "        (SELECT ID_CULTURA FROM TALDA_AGR.CULTURA WHERE CODIGO_CULTURA = :Cultura),\n"
        "        (SELECT ID_VARIEDADE FROM TALDA_AGR.VARIEDADE\n"
        "          WHERE CODIGO_VARIEDADE = :Variedade),\n"
        "        :SAFRA_SAFRINHA, :\"Área Plantio\", :\"Unidade Plantio\",\n"
        "        :\"Produtividade Estimada\", :\"Unidade Produtividade\")"));
    // The row is found by the key it had when read, through the OLD_ parameter. The descriptions
    // and the season's text come from the joins and the CASE, so they are not written back.
    upd_Cultura.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_AGR.PROPRIEDADE_RURAL_CULTURA\n"
        "   SET ID_CULTURA = (SELECT ID_CULTURA FROM TALDA_AGR.CULTURA\n"
        "                      WHERE CODIGO_CULTURA = :Cultura),\n"
        "       ID_VARIEDADE = (SELECT ID_VARIEDADE FROM TALDA_AGR.VARIEDADE\n"
        "                        WHERE CODIGO_VARIEDADE = :Variedade),\n"
        "       SAFRA_SAFRINHA = :SAFRA_SAFRINHA, AREA_PLANTIO = :\"Área Plantio\",\n"
        "       UNIDADE_PLANTIO = :\"Unidade Plantio\",\n"
        "       PRODUTIVIDADE_ESTIMADA = :\"Produtividade Estimada\",\n"
        "       UNIDADE_PRODUTIVIDADE = :\"Unidade Produtividade\"\n"
        " WHERE ID_PROPRIEDADE_RURAL_CULTURA = :OLD_ID_PROPRIEDADE_RURAL_CULTURA"));
    upd_Cultura.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_AGR.PROPRIEDADE_RURAL_CULTURA\n"
                       " WHERE ID_PROPRIEDADE_RURAL_CULTURA = :OLD_ID_PROPRIEDADE_RURAL_CULTURA"));

    using namespace propriedade;
    auto* f = new QFormLayout;
    bodyLayout()->addLayout(f);
    // Builds one code field with its search button and description. The handlers copy what they
    // need, because this helper and its arguments are gone once the constructor returns; campo is
    // a plain pointer and must therefore point to a string literal. The description is refreshed
    // through sair only after a code was picked.
    const auto codigo = [&](const char* nome, const char* campo, const char* desc,
                            std::function<void()> sair, const QString& sql, int resultado) {
        return NovoCampoCodigo(body(), QString::fromLatin1(nome), &dsCultura,
                               QString::fromUtf8(campo), QString::fromUtf8(desc), sair,
                               [this, campo, sql, resultado, sair] {
                                   if (EscolheCodigo(*dsCultura.dataSet(), QString::fromUtf8(campo),
                                                     sql, resultado, 1, false))
                                       sair();
                               });
    };
    // The namespace must be spelled out: a bare SqlCultura() would find this class's own static
    // method, the crop lines' query, instead of the look-up. The 2 selects the look-up's second
    // column, which holds the code.
    CampoCodigo c = codigo(
        "dbeCultura", "Cultura", "Descrição Cultura", [this] { dbeCulturaExit(); },
        propriedade::SqlCultura(), 2);
    dbeCultura = c.edit, sbCultura = c.botao, txtCultura = c.descricao;
    Linha(f, QStringLiteral("Cultura"), {c.edit, c.botao, c.descricao});
    c = codigo(
        "dbeVariedade", "Variedade", "Descrição Variedade", [this] { dbeVariedadeExit(); },
        propriedade::SqlVariedade(), 2);
    dbeVariedade = c.edit, sbVariedade = c.botao, txtVariedade = c.descricao;
    Linha(f, QStringLiteral("Variedade"), {c.edit, c.botao, c.descricao});
    dbeAreaPlantio = new plat::DBEdit(QStringLiteral("dbeAreaPlantio"), body());
    dbeAreaPlantio->setDataField(&dsCultura, QStringLiteral("Área Plantio"));
    c = codigo(
        "dbeUnidadePlantio", "Unidade Plantio", "Desc Unidade Plantio",
        [this] { dbeUnidadePlantioExit(); }, propriedade::SqlUnidadeMedida(), 2);
    dbeUnidadePlantio = c.edit, sbUnidadePlantio = c.botao, txtUnidadePlantio = c.descricao;
    Linha(f, QStringLiteral("Área Plantio"), {dbeAreaPlantio, c.edit, c.botao, c.descricao});
    dbeProdutividadeEstimada = new plat::DBEdit(QStringLiteral("dbeProdutividadeEstimada"), body());
    dbeProdutividadeEstimada->setDataField(&dsCultura, QStringLiteral("Produtividade Estimada"));
    c = codigo(
        "dbeUnidadeProdutividade", "Unidade Produtividade", "Desc Unidade Produtividade",
        [this] { dbeUnidadeProdutividadeExit(); }, propriedade::SqlUnidadeMedida(), 2);
    dbeUnidadeProdutividade = c.edit, sbUnidadeProdutividade = c.botao,
    txtUnidadeProdutividade = c.descricao;
    Linha(f, QStringLiteral("Produtividade Estimada"),
          {dbeProdutividadeEstimada, c.edit, c.botao, c.descricao});
    rgPeriodo =
        new plat::DBRadioGroup(QStringLiteral("rgPeriodo"), QStringLiteral("Período"), body());
    rgPeriodo->setItems({QStringLiteral("Safra"), QStringLiteral("Safrinha")}, 2);
    // Stored values stand in the same order as the labels: Safra is 1 and Safrinha 0, as the CASE
    // in SqlCultura reads them.
    rgPeriodo->values = {QStringLiteral("1"), QStringLiteral("0")};
    rgPeriodo->setDataField(&dsCultura, QStringLiteral("SAFRA_SAFRINHA"));
    f->addRow(rgPeriodo);
    bodyLayout()->addStretch();
    FirstTabField = dbeCultura;
    resize(560, 260);
}

TF_PropriedadeRuralCulturaDetalhe::~TF_PropriedadeRuralCulturaDetalhe() {
    // The global is cleared only while it still points here, so destroying an older instance does
    // not wipe the pointer to a newer one.
    if (F_PropriedadeRuralCulturaDetalhe == this)
        F_PropriedadeRuralCulturaDetalhe = nullptr;
}

void TF_PropriedadeRuralCulturaDetalhe::LigaConsulta(plat::Query& q,
                                                     std::function<plat::Value()> propriedade) {
    // The function is kept, not its result: it is called at each insert and so gives the key of
    // the property current at that moment.
    propriedade_ = std::move(propriedade);
    q.sql().setText(SqlCultura());
    q.setCachedUpdates(true);
    // The query holds pointers into this form, here and in afterInsert, so it must not be edited
    // or saved after the form is gone.
    q.setUpdateObject(&upd_Cultura);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    dsCultura.setDataSet(&q);
}

// A new crop line starts in the main season.
void TF_PropriedadeRuralCulturaDetalhe::novaLinha() {
    // The key is taken from the sequence as soon as the row is inserted, so it is known before
    // anything is saved.
    plat::DataSet& q = *dsCultura.dataSet();
    q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_CULTURA"))
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_PROPRIEDADE_RURAL_CULTURA"))));
    if (propriedade_)
        q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade_());
    q.fieldByName(QStringLiteral("SAFRA_SAFRINHA")).setValue(plat::Value(1));
}

// Refreshes the crop's description from the typed code. An unknown code only blanks the
// description at this point; the refusal comes in Grava.
void TF_PropriedadeRuralCulturaDetalhe::dbeCulturaExit() {
    propriedade::Descreve(*dsCultura.dataSet(), QStringLiteral("Cultura"),
                          QStringLiteral("Descrição Cultura"), QStringLiteral("TALDA_AGR.CULTURA"),
                          QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_CULTURA"));
}

void TF_PropriedadeRuralCulturaDetalhe::dbeVariedadeExit() {
    propriedade::Descreve(*dsCultura.dataSet(), QStringLiteral("Variedade"),
                          QStringLiteral("Descrição Variedade"),
                          QStringLiteral("TALDA_AGR.VARIEDADE"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_VARIEDADE"));
}

void TF_PropriedadeRuralCulturaDetalhe::dbeUnidadePlantioExit() {
    propriedade::Descreve(*dsCultura.dataSet(), QStringLiteral("Unidade Plantio"),
                          QStringLiteral("Desc Unidade Plantio"),
                          QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
}

void TF_PropriedadeRuralCulturaDetalhe::dbeUnidadeProdutividadeExit() {
    propriedade::Descreve(*dsCultura.dataSet(), QStringLiteral("Unidade Produtividade"),
                          QStringLiteral("Desc Unidade Produtividade"),
                          QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"), QStringLiteral("DESCRICAO"),
                          QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
}

// A line the crop list could not show (unknown crop or unit) is not saved.
void TF_PropriedadeRuralCulturaDetalhe::Grava() {
    // Everything is checked before saveAndCommit. ExigeCadastro throws on the first bad code, so
    // nothing after it runs. Without the checks, an unknown crop code would make the statement's
    // subselect yield NULL, and the line would have no crop to join.
    ExecutaOnExit();
    plat::DataSet& q = *dsCultura.dataSet();
    using propriedade::ExigeCadastro;
    ExigeCadastro(q, QStringLiteral("Cultura"), QStringLiteral("Cultura"),
                  QStringLiteral("TALDA_AGR.CULTURA"), QStringLiteral("CODIGO_CULTURA"));
    // The final false makes the variety optional: a blank code passes and stores no variety, but a
    // code that was typed must exist.
    ExigeCadastro(q, QStringLiteral("Variedade"), QStringLiteral("Variedade"),
                  QStringLiteral("TALDA_AGR.VARIEDADE"), QStringLiteral("CODIGO_VARIEDADE"), false);
    // Both unit fields are named like their labels, so u serves as field and as label in the
    // message.
    for (const QString& u :
         {QStringLiteral("Unidade Plantio"), QStringLiteral("Unidade Produtividade")})
        ExigeCadastro(q, u, u, QStringLiteral("TALDA_MAT.UNIDADE_MEDIDA"),
                      QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    saveAndCommit();
}

}  // namespace registry
