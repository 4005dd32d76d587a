/*
 * Edits one credit-limit request, a row of a query that belongs to the caller. LigaConsulta has to
 * run first: it gives that query its SELECT, the update statements built here and the row hooks,
 * and points dsLimite, to which the edit controls are bound, at it. From then on an insert fills
 * the key, the client, the dates, the user and the pending state, and a post turns the typed
 * situation code into the key that is stored. FormShow opens the value and situation controls only
 * for a row being inserted. The simulator button lends the requested value to a modal form and may
 * take it back.
 */
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"

#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "registry/LinhaRotulada.h"
#include "registry/U_Simulador_Credito.h"
#include "ui/Dialogs.h"

namespace registry {

TF_Entidade2_Cliente_Solicitacao_Credito* F_Entidade2_Cliente_Solicitacao_Credito = nullptr;

namespace {

// The columns both the insert and the modify write; ORIGEM stays empty for
// requests made on the client screen.
const QStringList kColunasSolicitacao = {
    "DATA",           "USUARIO", "VALOR_SOLICITADO", "SITUACAO",   "DATA_SITUACAO",
    "VALOR_ANTERIOR", "MOTIVO",  "CODIGO_CLIENTE",   "OBSERVACAO", "SEQUENCIAL_SITUACAO_CLIENTE"};

// Column list and parameter list come from the same array, so they cannot drift apart: MOTIVO
// gives MOTIVO in the first and :MOTIVO in the second. The key is added by hand because the modify
// statement must not set it.
QString insertSolicitacao() {
    QStringList valores;
    for (const QString& c : kColunasSolicitacao)
        valores << QLatin1Char(':') + c;
    return QStringLiteral(
               "INSERT /*PRG#4358*/ INTO TALDA_FIN.LIMITE_SOLICITACAO\n"
               "  (ID_LIMITE_SOLICITACAO, %1)\nVALUES (:ID_LIMITE_SOLICITACAO, %2)")
        .arg(kColunasSolicitacao.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

// Each column becomes a pair such as MOTIVO = :MOTIVO. The key is not among the pairs; it only
// picks the row, through its OLD_ parameter.
QString modifySolicitacao() {
    QStringList pares;
    for (const QString& c : kColunasSolicitacao)
        pares << c + QStringLiteral(" = :") + c;
    return QStringLiteral(
               "UPDATE /*PRG#4358*/ TALDA_FIN.LIMITE_SOLICITACAO\n   SET %1\n"
               " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO")
        .arg(pares.join(QStringLiteral(",\n       ")));
}

plat::Field& campoSolicitacao(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

}  // namespace

// The left join keeps requests that name no situation, with CODIGO_SITUACAO and DESCRICAO null.
// CODIGO_SITUACAO can be edited on the screen but neither write statement stores it; antesDoPost
// translates it to SEQUENCIAL_SITUACAO_CLIENTE, which is stored.
QString TF_Entidade2_Cliente_Solicitacao_Credito::SqlLimite() {
    return QStringLiteral(
        "SELECT /*PRG#4358*/ L.*,\n"
        "       CASE L.SITUACAO WHEN 'P' THEN 'Pendente' WHEN 'E' THEN 'Em avaliação'\n"
        "                       WHEN 'A' THEN 'Aprovada' WHEN 'C' THEN 'Recusada'\n"
        "       END AS DESC_SITUACAO,\n"
        "       S.CODIGO_SITUACAO, S.DESCRICAO\n"
        "  FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
        "  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S\n"
        "         ON S.SEQUENCIAL_SITUACAO_CLIENTE = L.SEQUENCIAL_SITUACAO_CLIENTE\n"
        " WHERE L.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY L.ID_LIMITE_SOLICITACAO DESC");
}

TF_Entidade2_Cliente_Solicitacao_Credito::TF_Entidade2_Cliente_Solicitacao_Credito(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2_Cliente_Solicitacao_Credito"));
    setCaption(QStringLiteral("Solicitação de Crédito"));
    F_Entidade2_Cliente_Solicitacao_Credito = this;
    OnCommit = [](bool) {};

    upd_Limite.insertSql().setText(insertSolicitacao());
    upd_Limite.modifySql().setText(modifySolicitacao());
    upd_Limite.deleteSql().setText(
        QStringLiteral("DELETE /*PRG#4358*/ FROM TALDA_FIN.LIMITE_SOLICITACAO\n"
                       " WHERE ID_LIMITE_SOLICITACAO = :OLD_ID_LIMITE_SOLICITACAO"));

    dbmObservacao = new plat::DBMemo(QStringLiteral("dbmObservacao"), body());
    dbeValorSolicitado = new plat::DBEdit(QStringLiteral("dbeValorSolicitado"), nullptr);
    dbeCodigoSituacao = new plat::DBEdit(QStringLiteral("dbeCodigoSituacao"), nullptr);
    sbSituacao =
        new plat::SpeedButton(QStringLiteral("sbSituacao"), QStringLiteral("..."), nullptr);
    lblDescricaoSituacao =
        new plat::Label(QStringLiteral("lblDescricaoSituacao"), QString(), nullptr);
    btnSimulador =
        new plat::SpeedButton(QStringLiteral("btnSimulador"), QStringLiteral("Simulador"), nullptr);
    LinhaRotulada(*this, "Vlr Solicitado", {dbeValorSolicitado, btnSimulador});
    LinhaRotulada(*this, "St Solicitada", {dbeCodigoSituacao, sbSituacao, lblDescricaoSituacao});
    bodyLayout()->addWidget(new plat::Label(QString(), QStringLiteral("Observação"), body()));
    bodyLayout()->addWidget(dbmObservacao, 1);

    dbeValorSolicitado->setDataField(&dsLimite, QStringLiteral("VALOR_SOLICITADO"));
    dbeCodigoSituacao->setDataField(&dsLimite, QStringLiteral("CODIGO_SITUACAO"));
    dbmObservacao->setDataField(&dsLimite, QStringLiteral("OBSERVACAO"));

    dbeCodigoSituacao->onExit = [this](QWidget&) { dbeCodigoSituacaoExit(); };
    dbeCodigoSituacao->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        // F3 does the same as the button. The enabled test matters on an existing request, where
        // FormShow disables the button and the key must not open the search either.
        if (key == Qt::Key_F3 && sbSituacao->isEnabled())
            sbSituacaoClick();
    };
    sbSituacao->onClick = [this](QWidget&) { sbSituacaoClick(); };
    btnSimulador->onClick = [this](QWidget&) { btnSimuladorClick(); };
    // The memo is the one data field FormShow never disables, so it is open on new and existing
    // requests alike.
    FirstTabField = dbmObservacao;
    resize(560, 360);
}

TF_Entidade2_Cliente_Solicitacao_Credito::~TF_Entidade2_Cliente_Solicitacao_Credito() {
    // A later instance may have taken the global over, so it is cleared only while it still points
    // here.
    if (F_Entidade2_Cliente_Solicitacao_Credito == this)
        F_Entidade2_Cliente_Solicitacao_Credito = nullptr;
}

// The hooks capture this form and the query is given the address of upd_Limite, so the form must
// live as long as the query uses them. The query is not opened here and :CODIGO_CLIENTE is not
// set; both are left to the caller. cliente is kept as a function and called at each insert, so a
// new row gets the client current at that moment.
void TF_Entidade2_Cliente_Solicitacao_Credito::LigaConsulta(plat::Query& q,
                                                            std::function<plat::Value()> cliente) {
    cliente_ = std::move(cliente);
    q.sql().setText(SqlLimite());
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_Limite);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    q.beforePost = [this](plat::DataSet&) { antesDoPost(); };
    dsLimite.setDataSet(&q);
}

void TF_Entidade2_Cliente_Solicitacao_Credito::novaLinha() {
    plat::DataSet& q = *dsLimite.dataSet();
    // The key is taken at insert and not at post, so a new request that is cancelled leaves its
    // number unused.
    campoSolicitacao(q, "ID_LIMITE_SOLICITACAO")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_LIMITE_SOLICITACAO"))));
    // Without a client function the row keeps CODIGO_CLIENTE as the insert left it.
    if (cliente_)
        campoSolicitacao(q, "CODIGO_CLIENTE").setValue(cliente_());
    // One reading of the server clock serves both dates, so a new request has DATA equal to
    // DATA_SITUACAO.
    const QDateTime agora = frame::ServerNow();
    campoSolicitacao(q, "DATA").setValue(plat::Value(agora));
    campoSolicitacao(q, "DATA_SITUACAO").setValue(plat::Value(agora));
    campoSolicitacao(q, "USUARIO").setValue(frame::CurrentDbUser());
    campoSolicitacao(q, "SITUACAO").setValue(QStringLiteral("P"));
}

// The requested situation is stored by its key; a code with no situation
// stops the post, so the save rolls back with the error shown.
void TF_Entidade2_Cliente_Solicitacao_Credito::antesDoPost() {
    plat::DataSet& q = *dsLimite.dataSet();
    const QString codigo = campoSolicitacao(q, "CODIGO_SITUACAO").asString().trimmed();
    // A request without a situation code is allowed and posts with the stored key untouched.
    if (codigo.isEmpty())
        return;
    const plat::Value chave = frame::LookupValue(
        QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"), QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
        QStringLiteral("CODIGO_SITUACAO"), QString(), plat::Value(codigo));
    bool ok = false;
    // ok starts false and only the conversion can raise it, so a code that matches no row and a
    // key that is not a number both reach the throw. A key of 12 gives 12.0 with ok true; a null
    // key gives 0 with ok still false.
    const double numero = chave.isNull() ? 0 : chave.toString().toDouble(&ok);
    if (!ok)
        throw plat::Error(QStringLiteral("'%1' não é um valor numérico válido.")
                              .arg(chave.isNull() ? QString() : chave.toString()));
    campoSolicitacao(q, "SEQUENCIAL_SITUACAO_CLIENTE").setValue(plat::Value(numero));
}

void TF_Entidade2_Cliente_Solicitacao_Credito::FormShow() {
    TF_DetailGrid2::FormShow();
    plat::DataSet* q = dsLimite.dataSet();
    // No data set counts as not new, so the controls below stay locked in that case too.
    const bool novo = q && q->state() == plat::DataSet::State::Insert;
    for (QWidget* w :
         std::initializer_list<QWidget*>{dbeValorSolicitado, dbeCodigoSituacao, sbSituacao})
        w->setEnabled(novo);
    btnSimulador->setVisible(frame::RamoAtividadeEmpresa(qint64(
                                 frame::CurrentCompany().toDouble())) == QLatin1String("AGRI"));
    // The description label is not bound to a field, so it has to be refreshed by hand for the row
    // now shown.
    dbeCodigoSituacaoExit();
    if (novo && isVisible())
        dbeCodigoSituacao->setFocus();
}

// Looks the description up by the code now in the field, because the joined DESCRICAO of the row
// still belongs to the code it was read with. An unknown code just empties the label here; the
// error comes at the post.
void TF_Entidade2_Cliente_Solicitacao_Credito::dbeCodigoSituacaoExit() {
    plat::DataSet* q = dsLimite.dataSet();
    const QString codigo =
        q ? campoSolicitacao(*q, "CODIGO_SITUACAO").asString().trimmed() : QString();
    if (codigo.isEmpty()) {
        lblDescricaoSituacao->setText(QString());
        return;
    }
    const plat::Value d = frame::LookupValue(
        QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"), QStringLiteral("DESCRICAO"),
        QStringLiteral("CODIGO_SITUACAO"), QString(), plat::Value(codigo));
    lblDescricaoSituacao->setText(d.isNull() ? QString() : d.toString());
}

// The search gets the same description refresh as leaving the field, so the label can follow a
// picked code without a change of focus.
void TF_Entidade2_Cliente_Solicitacao_Credito::sbSituacaoClick() {
    frame::Pesquisa(*dsLimite.dataSet(),
                    {.edit = dbeCodigoSituacao,
                     .sql = QStringLiteral("SELECT CODIGO_SITUACAO \"Código\" , DESCRICAO "
                                           "\"Descrição\" FROM TALDA_FIN.SITUACAO_CLIENTE"),
                     .campoPadrao = 2,
                     .campo = QStringLiteral("CODIGO_SITUACAO"),
                     .saida = [this] { dbeCodigoSituacaoExit(); }});
}

// The simulator works on the requested value; only a request whose value
// may still change takes the simulated one back.
void TF_Entidade2_Cliente_Solicitacao_Credito::btnSimuladorClick() {
    ExecutaOnExit();
    plat::DataSet& q = *dsLimite.dataSet();
    // Fixed before the dialog opens and used twice: to enable its OK button and to decide on the
    // write-back. On an existing request FormShow has disabled the value edit, so altera is false
    // even while the observation is being edited.
    const bool altera = q.editing() && dbeValorSolicitado->isEnabled();
    auto* simulador = plat::Form::create<TF_Simulador_Credito>(this);
    // Valor carries the amount both ways: in from the field here, and back to the field after the
    // dialog.
    simulador->Valor = campoSolicitacao(q, "VALOR_SOLICITADO").asCurrency();
    simulador->B_OK->setEnabled(altera);
    try {
        simulador->showModal();
    } catch (...) {
        // The form is released on this path as well, before the exception goes on to the caller.
        simulador->release();
        throw;
    }
    if (altera)
        campoSolicitacao(q, "VALOR_SOLICITADO").setValue(plat::Value(simulador->Valor));
    simulador->release();
}

}  // namespace registry
