#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace console {

// The collection comments of the current row: list, add, change, delete.

namespace {

// The comments of one title or cheque, newest first; the list holds the
// first 200 characters of each. The marker becomes the row's condition.
const char* const kComentarios =
    R"(SELECT /*PRG# 3498*/ C.ID_COMENTARIO_TITULO_RECEBER, C.SEQUENCIAL_TITULO_RECEBER,
       C.SEQUENCIAL_CHEQUE_PRE, CAST(SUBSTR(C.COMENTARIO, 1, 200) AS VARCHAR(200)) COMENTARIO,
       C.DATA_OCORRENCIA, C.DATA_PROX_OCORRENCIA, C.USUARIO, C.ID_OCORRENCIA_TITULO_RECEBER,
       C.ID_PARAM_REGUA_COBRANCA_ROTINA
  FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
 WHERE /*FILTRATITULOCHEQUE*/
 ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC)";

const char* const kInsereComentario = R"(INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER
       (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, COMENTARIO,
        DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER,
        ID_PARAM_REGUA_COBRANCA_ROTINA)
VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE, :COMENTARIO,
        :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER,
        :ID_PARAM_REGUA_COBRANCA_ROTINA))";

// The list holds only the beginning of a comment: an unchanged text keeps
// the whole one stored.
const char* const kAlteraComentario = R"(UPDATE TALDA_FIN.COMENTARIO_TITULO_RECEBER
   SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,
       SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,
       COMENTARIO = CASE WHEN CAST(:COMENTARIO AS VARCHAR) IS NOT DISTINCT FROM CAST(:OLD_COMENTARIO AS VARCHAR)
                         THEN COMENTARIO ELSE CAST(:COMENTARIO AS VARCHAR) END,
       DATA_OCORRENCIA = :DATA_OCORRENCIA,
       DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA,
       USUARIO = :USUARIO,
       ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,
       ID_PARAM_REGUA_COBRANCA_ROTINA = :ID_PARAM_REGUA_COBRANCA_ROTINA
 WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER)";

const char* const kExcluiComentario = R"(DELETE FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER
 WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER)";

// Who may delete comments in the row's company.
const char* const kParametroVenda =
    R"(SELECT V.BO_PERMITE_USUARIO_EXCLUIR, V.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO
  FROM TALDA_VEN.PARAMETROS V
  LEFT JOIN TALDA_VEN.PARAMETROS_USUARIO_COBRANCA U
    ON U.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND U.USUARIO = SESSION_USER
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::criaComentarios() {
    Q_Comentario = acompanhamento::consulta(QString::fromUtf8(kComentarios));
    Q_Comentario->setName(QStringLiteral("Q_Comentario"));
    Q_Comentario->setCachedUpdates(true);
    Upd_Comentario = std::make_unique<plat::UpdateSql>();
    Upd_Comentario->insertSql().setText(QString::fromUtf8(kInsereComentario));
    Upd_Comentario->modifySql().setText(QString::fromUtf8(kAlteraComentario));
    Upd_Comentario->deleteSql().setText(QString::fromUtf8(kExcluiComentario));
    Q_Comentario->setUpdateObject(Upd_Comentario.get());
    DS_Comentario = std::make_unique<plat::DataSource>(Q_Comentario.get());
    QParametroVenda = acompanhamento::consulta(QString::fromUtf8(kParametroVenda));

    criaAcoesRegua();
    gbComentarios =
        new plat::GroupBox(QStringLiteral("gbComentarios"), QStringLiteral("Comentários"), body());
    auto* linha = new QHBoxLayout(gbComentarios);
    cxGridComentarioDBTableView1 =
        new plat::GridView(QStringLiteral("cxGridComentarioDBTableView1"), gbComentarios);
    cxGridComentarioDBTableView1->setDataSource(DS_Comentario.get());
    std::vector<plat::GridViewColumn> colunas = {
        acompanhamento::colunaGrade("DATA_OCORRENCIA", "Data", 75),
        acompanhamento::colunaGrade("COMENTARIO", "Comentário", 360, true, plat::ColumnKind::Memo),
        acompanhamento::colunaGrade("DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 120),
        acompanhamento::colunaGrade("USUARIO", "Usuário", 90),
        acompanhamento::colunaGrade("ID_COMENTARIO_TITULO_RECEBER", "Código", 60, false),
        acompanhamento::colunaGrade("SEQUENCIAL_TITULO_RECEBER", "Seq. Título", 70, false),
        acompanhamento::colunaGrade("SEQUENCIAL_CHEQUE_PRE", "Seq. Cheque", 70, false),
        acompanhamento::colunaGrade("ID_OCORRENCIA_TITULO_RECEBER", "Ocorrência", 70, false),
        acompanhamento::colunaGrade("ID_PARAM_REGUA_COBRANCA_ROTINA", "Ação da Régua", 70, false),
    };
    colunas[2].readOnly = false;  // the next follow-up is changed in place
    cxGridComentarioDBTableView1->setColumns(std::move(colunas));
    linha->addWidget(cxGridComentarioDBTableView1, 1);
    auto* botoes = new QVBoxLayout();
    btnAdiciona =
        new plat::Button(QStringLiteral("btnAdiciona"), QStringLiteral("Adiciona"), gbComentarios);
    btnModifica =
        new plat::Button(QStringLiteral("btnModifica"), QStringLiteral("Modifica"), gbComentarios);
    btnModifica->setHint(
        QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    btnExclui =
        new plat::Button(QStringLiteral("btnExclui"), QStringLiteral("Exclui"), gbComentarios);
    btnExclui->setHint(QStringLiteral(
        "A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    for (QWidget* b : std::initializer_list<QWidget*>{btnAdiciona, btnModifica, btnExclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);

    auto* baixo = new QSplitter(Qt::Horizontal, body());
    baixo->setObjectName(QStringLiteral("divisorComentarios"));
    baixo->addWidget(gbAcaoRealizar);
    baixo->addWidget(gbComentarios);
    baixo->setStretchFactor(1, 1);
    baixo->setMinimumHeight(170);
    bodyLayout()->addWidget(baixo);
}

// ------------------------------------------------------------------ comments

bool TF_Consulta_Acompanhamento_Operacional::temLinhaAtual() const {
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active() || q.isEmpty() || q.recNo() == 0)
        return false;
    if (!cxGridPrincipalDBTableView1->filtered())
        return true;
    const plat::Value atraso = q.fieldByName(QStringLiteral("ATRASO")).value();
    return !atraso.isNull() && atraso.toInt() >= faixaFiltro_.first &&
           atraso.toInt() <= faixaFiltro_.second;
}

void TF_Consulta_Acompanhamento_Operacional::CarregaComentarios() {
    if (!temLinhaAtual())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    plat::Query& c = *Q_Comentario;
    c.close();
    c.sql().setText(SQL_COMENTARIO.isEmpty() ? QString::fromUtf8(kComentarios) : SQL_COMENTARIO);
    const plat::Value titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    const bool deTitulo = acompanhamento::chaveDaLinha(titulo) != 0;
    QString filtro =
        deTitulo ? QStringLiteral("C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER")
                 : QStringLiteral("C.SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE");
    // An agent sees only what he wrote himself.
    if (FEhRepresentante == 1)
        filtro += QStringLiteral(" AND C.USUARIO = SESSION_USER");
    frame::SubstituiTextoSQL(c, QStringLiteral("/*FILTRATITULOCHEQUE*/"), filtro);
    if (deTitulo) {
        c.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    } else {
        c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    }
    c.open();
}

void TF_Consulta_Acompanhamento_Operacional::Q_ComentarioAfterInsert() {
    plat::Query& c = *Q_Comentario;
    c.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    c.fieldByName(QStringLiteral("DATA_OCORRENCIA"))
        .setAsDateTime(plat::makeDateTime(plat::Clock::now().date()));
    c.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active() || q.isEmpty())
        return;
    const plat::Value titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    const plat::Value cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value();
    if (acompanhamento::chaveDaLinha(titulo) != 0)
        c.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    else if (acompanhamento::chaveDaLinha(cheque) != 0)
        c.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(cheque);
}

void TF_Consulta_Acompanhamento_Operacional::Q_ComentarioAfterPost() {
    Q_Comentario->applyUpdates();
    Q_Comentario->commitUpdates();
}

void TF_Consulta_Acompanhamento_Operacional::AdicionaComentarioClick() {
    if (!temLinhaAtual() || !Q_Comentario->active())
        return;
    acompanhamentoCobranca().NovoRegistro(*Q_Comentario);
}

void TF_Consulta_Acompanhamento_Operacional::ModificaComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty())
        return;
    acompanhamentoCobranca().AlteraComentario(c);
}

bool TF_Consulta_Acompanhamento_Operacional::podeExcluirComentario() {
    return forms::TF_ComentarioCobranca::PodeExcluirComentario(
        *QParametroVenda,
        Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
        *Q_Comentario);
}

void TF_Consulta_Acompanhamento_Operacional::ExcluiComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty() || !temLinhaAtual())
        return;
    acompanhamentoCobranca().ExcluiComentario(c, podeExcluirComentario());
}

}  // namespace console
