/*
 * Edits one lessee contract at a time over a query lent by the caller of LigaConsulta. That call
 * gives the query its SELECT, write statements and handlers and points dsArrendatario at it; the
 * edits built in the constructor reach their columns through that source. From then on an insert
 * runs novaLinha, which fills in the keys, and leaving the validity edit runs dbeValidadeExit,
 * which works out the due date.
 */
#include "registry/U_PropriedadeRuralDetalheArrendatario.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "frame/U_TALDA.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "ui/Containers.h"

namespace registry {

TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario = nullptr;

// Contracts without a due date go last, and equal dates put the higher key first: June, none and
// August list as August, June, none.
QString TF_PropriedadeRuralDetalheArrendatario::SqlArrendatario() {
    return QStringLiteral(
        "SELECT A.ID_PROPRIEDADE_RURAL_ARRENDAT, A.ID_PROPRIEDADE_RURAL, A.VALIDADE_CONTRATO,\n"
        "       A.DATA_VENCIMENTO, A.NUMERO_REGISTRO, A.NOME_PROPRIETARIO_ARRENDATARIO,\n"
        "       A.VALOR_CUSTO_CONTRATO\n"
        "  FROM TALDA_AGR.PROPRIEDADE_RURAL_ARRENDAT A\n"
        " WHERE A.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
        " ORDER BY A.DATA_VENCIMENTO DESC NULLS LAST, A.ID_PROPRIEDADE_RURAL_ARRENDAT DESC");
}

TF_PropriedadeRuralDetalheArrendatario::TF_PropriedadeRuralDetalheArrendatario(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_PropriedadeRuralDetalheArrendatario"));
    setCaption(QStringLiteral("Detalhes do Arrendatário"));
    F_PropriedadeRuralDetalheArrendatario = this;
    upd_Arrendatario.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_AGR.PROPRIEDADE_RURAL_ARRENDAT\n"
        "  (ID_PROPRIEDADE_RURAL_ARRENDAT, ID_PROPRIEDADE_RURAL, VALIDADE_CONTRATO,\n"
        "   DATA_VENCIMENTO, NUMERO_REGISTRO, NOME_PROPRIETARIO_ARRENDATARIO,\n"
        "   VALOR_CUSTO_CONTRATO)\n"
        "VALUES (:ID_PROPRIEDADE_RURAL_ARRENDAT, :ID_PROPRIEDADE_RURAL, :VALIDADE_CONTRATO,\n"
        "        :DATA_VENCIMENTO, :NUMERO_REGISTRO, :NOME_PROPRIETARIO_ARRENDATARIO,\n"
        "        :VALOR_CUSTO_CONTRATO)"));
    // SET leaves out both ids, so saving an edit cannot move a contract to another property.
    upd_Arrendatario.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_AGR.PROPRIEDADE_RURAL_ARRENDAT\n"
        "   SET VALIDADE_CONTRATO = :VALIDADE_CONTRATO, DATA_VENCIMENTO = :DATA_VENCIMENTO,\n"
        "       NUMERO_REGISTRO = :NUMERO_REGISTRO,\n"
        "       NOME_PROPRIETARIO_ARRENDATARIO = :NOME_PROPRIETARIO_ARRENDATARIO,\n"
        "       VALOR_CUSTO_CONTRATO = :VALOR_CUSTO_CONTRATO\n"
        " WHERE ID_PROPRIEDADE_RURAL_ARRENDAT = :OLD_ID_PROPRIEDADE_RURAL_ARRENDAT"));
    upd_Arrendatario.deleteSql().setText(QStringLiteral(
        "DELETE FROM TALDA_AGR.PROPRIEDADE_RURAL_ARRENDAT\n"
        " WHERE ID_PROPRIEDADE_RURAL_ARRENDAT = :OLD_ID_PROPRIEDADE_RURAL_ARRENDAT"));

    auto* f = new QFormLayout;
    bodyLayout()->addLayout(f);
    dbeValidade = new plat::DBEdit(QStringLiteral("dbeValidade"), body());
    dbeValidade->setDataField(&dsArrendatario, QStringLiteral("VALIDADE_CONTRATO"));
    dbeValidade->onExit = [this](QWidget&) { dbeValidadeExit(); };
    propriedade::Linha(f, QStringLiteral("Validade do Contrato"),
                       {dbeValidade, new plat::Label(QStringLiteral("lblMeses"),
                                                     QStringLiteral("mês (s)"), body())});
    dbeVencimento = new plat::DBDateEdit(QStringLiteral("dbeVencimento"), body());
    dbeVencimento->setDataField(&dsArrendatario, QStringLiteral("DATA_VENCIMENTO"));
    propriedade::Linha(f, QStringLiteral("Vencimento"), {dbeVencimento});
    dbeNumeroRegistro = new plat::DBEdit(QStringLiteral("dbeNumeroRegistro"), body());
    dbeNumeroRegistro->setDataField(&dsArrendatario, QStringLiteral("NUMERO_REGISTRO"));
    propriedade::Linha(f, QStringLiteral("Número do Registro"), {dbeNumeroRegistro});
    dbeNome = new plat::DBEdit(QStringLiteral("dbeNome"), body());
    dbeNome->setCharCase(plat::CharCase::Upper);
    dbeNome->setDataField(&dsArrendatario, QStringLiteral("NOME_PROPRIETARIO_ARRENDATARIO"));
    propriedade::Linha(f, QStringLiteral("Nome"), {dbeNome});
    dbeValor = new plat::DBEdit(QStringLiteral("dbeValor"), body());
    dbeValor->setDataField(&dsArrendatario, QStringLiteral("VALOR_CUSTO_CONTRATO"));
    propriedade::Linha(f, QStringLiteral("Valor do Contrato"), {dbeValor});
    bodyLayout()->addStretch();
    FirstTabField = dbeValidade;
    resize(480, 220);
}

TF_PropriedadeRuralDetalheArrendatario::~TF_PropriedadeRuralDetalheArrendatario() {
    // Clears only its own registration: if a second form was created since, the pointer names that
    // one and must survive this destructor.
    if (F_PropriedadeRuralDetalheArrendatario == this)
        F_PropriedadeRuralDetalheArrendatario = nullptr;
}

// Call it before the query is opened, so that afterOpen formats the value column, and before an
// insert, since novaLinha dereferences the source's dataset. The query is left holding a pointer
// to upd_Arrendatario and a handler that captures this, so it must not insert or write rows once
// the form is gone.
void TF_PropriedadeRuralDetalheArrendatario::LigaConsulta(
    plat::Query& q, std::function<plat::Value()> propriedade) {
    propriedade_ = std::move(propriedade);
    q.sql().setText(SqlArrendatario());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Arrendatario);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    q.afterOpen = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR_CUSTO_CONTRATO"))
            .setDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    dsArrendatario.setDataSet(&q);
}

void TF_PropriedadeRuralDetalheArrendatario::novaLinha() {
    plat::DataSet& q = *dsArrendatario.dataSet();
    q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL_ARRENDAT"))
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT"))));
    // The key is asked for at each insert, so the row gets the property current at that moment.
    // The test is needed because calling an empty std::function throws.
    if (propriedade_)
        q.fieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).setValue(propriedade_());
    // A new contract starts with a cost of 0 instead of null; a value already there is kept.
    plat::Field& valor = q.fieldByName(QStringLiteral("VALOR_CUSTO_CONTRATO"));
    if (valor.isNull())
        valor.setValue(plat::Value(0));
}

void TF_PropriedadeRuralDetalheArrendatario::dbeValidadeExit() {
    plat::DataSet& q = *dsArrendatario.dataSet();
    const plat::Field& validade = q.fieldByName(QStringLiteral("VALIDADE_CONTRATO"));
    // An empty validity proposes nothing, and the due date stays as it is.
    if (validade.isNull())
        return;
    // Leaving the edit without typing may find the row not yet in edit state, which the write
    // below needs.
    if (!q.editing())
        q.edit();
    // int() drops a fraction of a month, so 12.9 counts as 12. A validity of 1 entered on 31
    // January gives the last day of February, at midnight.
    q.fieldByName(QStringLiteral("DATA_VENCIMENTO"))
        .setValue(plat::Value(QDateTime(
            propriedade::VencimentoArrendamento(frame::ServerNow().date(), int(validade.asFloat())),
            QTime(0, 0))));
}

}  // namespace registry
