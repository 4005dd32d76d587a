/*
 * Edits one plot of a property over a query lent by the caller of LigaConsulta. The user works
 * with codes, while the table stores ids for crops and varieties: SqlTalhao joins the ids to codes
 * and descriptions, and the insert looks the ids up again from the codes. One table,
 * kCodigosTalhao, ties each code field to its description and reference table; DescreveCodigo uses
 * it to refresh a description and Grava to check the codes before saving.
 */
#include "registry/U_PropriedadeRuralTalhaoDetalhe.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "ui/Containers.h"

namespace registry {

TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe = nullptr;

namespace {

// Each code field of a plot: its description field and the reference table.
struct CodigoTalhao {
    // This and descricao must match the aliases of SqlTalhao letter for letter, accents included,
    // and are therefore read with fromUtf8.
    const char* campo;
    const char* descricao;
    const char* tabela;
    const char* coluna;
};
// The area unit must stay first: Grava makes only the first entry mandatory, and codigoTalhao
// falls back to it. A further code field needs its entry here to be described and checked.
const CodigoTalhao kCodigosTalhao[] = {
    {"Unidade Área", "Desc Unidade Área", "TALDA_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA"},
    {"Cultura Anterior", "Descrição Cultura Anterior", "TALDA_AGR.CULTURA", "CODIGO_CULTURA"},
    {"Cultura Atual", "Descrição Cultura Atual", "TALDA_AGR.CULTURA", "CODIGO_CULTURA"},
    {"Variedade Anterior", "Descrição Variedade Anterior", "TALDA_AGR.VARIEDADE",
     "CODIGO_VARIEDADE"},
    {"Variedade Atual", "Descrição Variedade Atual", "TALDA_AGR.VARIEDADE", "CODIGO_VARIEDADE"},
};

// Finds the entry by its field name. The constructor passes only listed names, so the fallback to
// the area unit is not reached from there.
const CodigoTalhao& codigoTalhao(const QString& campo) {
    for (const CodigoTalhao& c : kCodigosTalhao) {
        if (campo == QString::fromUtf8(c.campo))
            return c;
    }
    return kCodigosTalhao[0];
}

}  // namespace

// The unit is an inner join, so a plot whose unit has no match is not listed; crops and varieties
// are outer joins, so a plot without them still appears with null codes. CULTURA and VARIEDADE are
// each joined twice, once for the previous and once for the current planting.
QString TF_PropriedadeRuralTalhaoDetalhe::SqlTalhao() {
    return QStringLiteral(
        "SELECT T.ID_TALHAO \"ID_TALHAO\", T.NOME \"Nome\",\n"
        "       T.ID_PROPRIEDADE_RURAL \"ID_PROPRIEDADE_RURAL\", T.AREA \"Área\",\n"
        "       T.UNIDADE_AREA \"Unidade Área\", T.ID_CULTURA_ANTERIOR \"ID_CULTURA_ANTERIOR\",\n"
        "       T.ID_VARIEDADE_ANTERIOR \"ID_VARIEDADE_ANTERIOR\",\n"
        "       T.ID_CULTURA_ATUAL \"ID_CULTURA_ATUAL\", T.ID_VARIEDADE_ATUAL "
        "\"ID_VARIEDADE_ATUAL\",\n"
        "       T.COORDENADA_GEO_REFERENCIADA \"Coordenada Geo Referenciada\",\n"
        "       CA.CODIGO_CULTURA \"Cultura Anterior\", CA.DESCRICAO \"Descrição Cultura "
        "Anterior\",\n"
        "       VA.CODIGO_VARIEDADE \"Variedade Anterior\",\n"
        "       VA.DESCRICAO \"Descrição Variedade Anterior\",\n"
        "       CT.CODIGO_CULTURA \"Cultura Atual\", CT.DESCRICAO \"Descrição Cultura Atual\",\n"
        "       VT.CODIGO_VARIEDADE \"Variedade Atual\", VT.DESCRICAO \"Descrição Variedade "
        "Atual\",\n"
        "       U.DESCRICAO \"Desc Unidade Área\"\n"
        "  FROM TALDA_AGR.TALHAO T\n"
        "  JOIN TALDA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = T.UNIDADE_AREA\n"
        "  LEFT JOIN TALDA_AGR.CULTURA CA ON CA.ID_CULTURA = T.ID_CULTURA_ANTERIOR\n"
        "  LEFT JOIN TALDA_AGR.VARIEDADE VA ON VA.ID_VARIEDADE = T.ID_VARIEDADE_ANTERIOR\n"
        "  LEFT JOIN TALDA_AGR.CULTURA CT ON CT.ID_CULTURA = T.ID_CULTURA_ATUAL\n"
        "  LEFT JOIN TALDA_AGR.VARIEDADE VT ON VT.ID_VARIEDADE = T.ID_VARIEDADE_ATUAL\n"
        " WHERE T.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        " ORDER BY T.ID_TALHAO");
}

TF_PropriedadeRuralTalhaoDetalhe::TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralTalhaoDetalhe"));
    setCaption(QStringLiteral("Propriedade Rural Talhão"));
    F_PropriedadeRuralTalhaoDetalhe = this;

    // The four crop and variety keys come from the codes typed, on insert and
    // on update alike.
    const QString chaves = QStringLiteral(
        "(SELECT ID_CULTURA FROM TALDA_AGR.CULTURA WHERE CODIGO_CULTURA = :\"Cultura Anterior\"),\n"
        "(SELECT ID_VARIEDADE FROM TALDA_AGR.VARIEDADE\n"
        "  WHERE CODIGO_VARIEDADE = :\"Variedade Anterior\"),\n"
        "(SELECT ID_CULTURA FROM TALDA_AGR.CULTURA WHERE CODIGO_CULTURA = :\"Cultura Atual\"),\n"
        "(SELECT ID_VARIEDADE FROM TALDA_AGR.VARIEDADE\n"
        "  WHERE CODIGO_VARIEDADE = :\"Variedade Atual\")");
    // The subqueries in chaves must keep the order of the last four columns: previous crop,
    // previous variety, current crop, current variety. Swapping two would store a variety's id as
    // a crop. An empty code matches no row and gives a null id, while a code held by two rows
    // would make the statement fail.
    upd_Talhao.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_AGR.TALHAO\n"
                       "  (ID_TALHAO, NOME, ID_PROPRIEDADE_RURAL, AREA, UNIDADE_AREA,\n"
                       "   COORDENADA_GEO_REFERENCIADA, ID_CULTURA_ANTERIOR, "
                       "ID_VARIEDADE_ANTERIOR,\n"
                       "   ID_CULTURA_ATUAL, ID_VARIEDADE_ATUAL)\n"
                       "VALUES (:ID_TALHAO, :Nome, :ID_PROPRIEDADE_RURAL, :\"Área\",\n"
                       "        :\"Unidade Área\", :\"Coordenada Geo Referenciada\",\n") +
        chaves + QStringLiteral(")"));
    upd_Talhao.modifySql().setText(
        QStringLiteral("UPDATE TALDA_AGR.TALHAO\n"
                       "   SET NOME = :Nome, AREA = :\"Área\", UNIDADE_AREA = :\"Unidade Área\",\n"
                       "       COORDENADA_GEO_REFERENCIADA = :\"Coordenada Geo Referenciada\",\n"
                       "       (ID_CULTURA_ANTERIOR, ID_VARIEDADE_ANTERIOR, ID_CULTURA_ATUAL,\n"
                       "        ID_VARIEDADE_ATUAL) = (SELECT\n") +
        chaves + QStringLiteral(")\n WHERE ID_TALHAO = :OLD_ID_TALHAO"));
    upd_Talhao.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_AGR.TALHAO WHERE ID_TALHAO = :OLD_ID_TALHAO"));

    using namespace propriedade;
    auto* f = new QFormLayout;
    bodyLayout()->addLayout(f);
    dbeNome = new plat::DBEdit(QStringLiteral("dbeNome"), body());
    dbeNome->setDataField(&dsTalhao, QStringLiteral("Nome"));
    Linha(f, QStringLiteral("Nome"), {dbeNome});
    // Created here but placed only after the unit's controls exist, because Linha takes a whole
    // row at once.
    dbeArea = new plat::DBEdit(QStringLiteral("dbeArea"), body());
    dbeArea->setDataField(&dsTalhao, QStringLiteral("Área"));
    // Builds a code field whose exit and search both end in DescreveCodigo. The handlers run long
    // after the constructor has returned, so they hold their own copies of c and sql.
    const auto codigo = [this](const char* nome, const char* campo, const QString& sql) {
        const QString c = QString::fromUtf8(campo);
        return NovoCampoCodigo(
            body(), QString::fromLatin1(nome), &dsTalhao, c,
            QString::fromUtf8(codigoTalhao(c).descricao), [this, c] { DescreveCodigo(c); },
            [this, c, sql] {
                // A chosen code goes straight into the field, so its description is refreshed
                // here; on cancel the row and its description stay as they were.
                if (EscolheCodigo(*dsTalhao.dataSet(), c, sql, 2, 1, false))
                    DescreveCodigo(c);
            });
    };
    // The returned controls are kept in members as well as being laid out, and the four crop and
    // variety fields below follow the same pattern.
    CampoCodigo u = codigo("dbeUnidadeArea", "Unidade Área", SqlUnidadeMedida());
    dbeUnidadeArea = u.edit, sbUnidadeArea = u.botao, txtUnidadeArea = u.descricao;
    Linha(f, QStringLiteral("Área"), {dbeArea, u.edit, u.botao, u.descricao});
    dbeCoordenada = new plat::DBEdit(QStringLiteral("dbeCoordenada"), body());
    dbeCoordenada->setDataField(&dsTalhao, QStringLiteral("Coordenada Geo Referenciada"));
    Linha(f, QStringLiteral("Coord. Geo Referenciada"), {dbeCoordenada});

    auto* cultura =
        new plat::GroupBox(QStringLiteral("gbCultura"), QStringLiteral("Cultura"), body());
    auto* fc = new QFormLayout(cultura);
    CampoCodigo ca = codigo("dbeCulturaAnterior", "Cultura Anterior", SqlCultura());
    dbeCulturaAnterior = ca.edit, sbCulturaAnterior = ca.botao, txtCulturaAnterior = ca.descricao;
    Linha(fc, QStringLiteral("Anterior"), {ca.edit, ca.botao, ca.descricao});
    CampoCodigo ct = codigo("dbeCulturaAtual", "Cultura Atual", SqlCultura());
    dbeCulturaAtual = ct.edit, sbCulturaAtual = ct.botao, txtCulturaAtual = ct.descricao;
    Linha(fc, QStringLiteral("Atual"), {ct.edit, ct.botao, ct.descricao});
    bodyLayout()->addWidget(cultura);

    auto* variedade =
        new plat::GroupBox(QStringLiteral("gbVariedade"), QStringLiteral("Variedade"), body());
    auto* fv = new QFormLayout(variedade);
    CampoCodigo va = codigo("dbeVariedadeAnterior", "Variedade Anterior", SqlVariedade());
    dbeVariedadeAnterior = va.edit, sbVariedadeAnterior = va.botao,
    txtVariedadeAnterior = va.descricao;
    Linha(fv, QStringLiteral("Anterior"), {va.edit, va.botao, va.descricao});
    CampoCodigo vt = codigo("dbeVariedadeAtual", "Variedade Atual", SqlVariedade());
    dbeVariedadeAtual = vt.edit, sbVariedadeAtual = vt.botao, txtVariedadeAtual = vt.descricao;
    Linha(fv, QStringLiteral("Atual"), {vt.edit, vt.botao, vt.descricao});
    bodyLayout()->addWidget(variedade);
    bodyLayout()->addStretch();
    FirstTabField = dbeNome;
    resize(560, 360);
}

TF_PropriedadeRuralTalhaoDetalhe::~TF_PropriedadeRuralTalhaoDetalhe() {
    // Leaves the pointer alone when a later form has replaced this one in it.
    if (F_PropriedadeRuralTalhaoDetalhe == this)
        F_PropriedadeRuralTalhaoDetalhe = nullptr;
}

// Needed before the form is used: novaLinha, DescreveCodigo and Grava all dereference the dataset
// attached here. The query then holds pointers to upd_Talhao and this form, so neither may go away
// while it still inserts or writes.
void TF_PropriedadeRuralTalhaoDetalhe::LigaConsulta(plat::Query& q,
                                                    std::function<plat::Value()> propriedade) {
    propriedade_ = std::move(propriedade);
    q.sql().setText(SqlTalhao());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Talhao);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    dsTalhao.setDataSet(&q);
}

void TF_PropriedadeRuralTalhaoDetalhe::novaLinha() {
    plat::DataSet& q = *dsTalhao.dataSet();
    q.fieldByName(QStringLiteral("ID_TALHAO"))
        .setValue(plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_TALHAO"))));
    // Read at each insert so that the plot goes to the property current then; an empty function is
    // skipped because calling it would throw.
    if (propriedade_)
        q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade_());
}

// Fills the description that belongs to the code in campo. An unknown code only empties the
// description and lets the user go on; the refusal comes in Grava. The description is a joined
// column that the insert does not write.
void TF_PropriedadeRuralTalhaoDetalhe::DescreveCodigo(const QString& campo) {
    const CodigoTalhao& c = codigoTalhao(campo);
    propriedade::Descreve(*dsTalhao.dataSet(), campo, QString::fromUtf8(c.descricao),
                          QString::fromLatin1(c.tabela), QStringLiteral("DESCRICAO"),
                          QString::fromLatin1(c.coluna));
}

// A plot without a known area unit would vanish from the list; an unknown
// crop or variety would be stored empty.
void TF_PropriedadeRuralTalhaoDetalhe::Grava() {
    // Comes before the checks so that they read the row as the exit handlers leave it.
    ExecutaOnExit();
    plat::DataSet& q = *dsTalhao.dataSet();
    for (const CodigoTalhao& c : kCodigosTalhao) {
        const QString campo = QString::fromUtf8(c.campo);
        // The first bad code warns and aborts, so the later ones are not checked and saveAndCommit
        // is not reached. The field name doubles as the label: an empty unit gives "Unidade Área
        // inexistente no cadastro!", while an empty "Cultura Atual" passes because only the first
        // entry is mandatory. The address test works only because c is a reference into the array;
        // a copy would never equal it and the unit would become optional.
        propriedade::ExigeCadastro(q, campo, campo, QString::fromLatin1(c.tabela),
                                   QString::fromLatin1(c.coluna), &c == &kCodigosTalhao[0]);
    }
    saveAndCommit();
}

}  // namespace registry
