/*
 * Shows a client's blocking history and carries out blocks and releases. Q_Verifica holds the
 * latest history row and steers the rest: it gives the button its caption, decides whether a click
 * blocks or releases, and its reason type decides whether a release goes through approval. Both
 * paths ask the user in a modal window, call a PKG_CLIENTE procedure, commit, reload the history
 * and then bring Q_Cliente into line with what the procedure wrote. Verifica_Bloqueio therefore
 * has to run on each change of client and after each operation. Blocks by entity are separate and
 * are inserted straight into their own table.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QHBoxLayout>

#include "db/Field.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "settlement/U_Historico_Cliente_Detalhe_Bloqueio_Entidade.h"
#include "settlement/U_Historico_Cliente_Detalhe_Desbloqueio_Manual.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "settlement/U_Motivo_Bloqueio_Cliente.h"

namespace settlement {

using historico_interno::gradeDaAbaHistorico;
using historico_interno::numeroHist;

// ------------------------------------------------------- blocking and releasing

namespace {

// Any type other than 'B' is shown as released. The left join keeps rows that recorded no previous
// situation, and the CASE leaves that column null instead of building a lone separator. Rows of
// equal date are ordered by id, as in the query that finds the latest one.
const char* const kBloqueioHist =
    R"(SELECT /*PRG# 4436*/ H.ID_HISTORICO_BLOQUEIO, H.DATA, H.MOTIVO,
       CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END TIPO, H.USUARIO,
       CASE WHEN S.SEQUENCIAL_SITUACAO_CLIENTE IS NOT NULL
            THEN S.CODIGO_SITUACAO || ' - ' || S.DESCRICAO END SITUACAO_ANTERIOR,
       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO
  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_ANTERIOR
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC)";

// The latest row decides: latest date, then the greatest id.
const char* const kVerificaBloqueioHist =
    R"(SELECT /*PRG# 4436*/ H.TIPO, H.MOTIVO, H.TIPO_MOTIVO
  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
 WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC
 LIMIT 1)";

// Open titles overdue of the network's other clients that block by
// themselves; a cheque title counts only when no agent of the title or of the
// client's own party is paid by the receipt.
const char* const kTitulosVencidosRedeHist =
    R"(SELECT /*PRG# 4436*/ COUNT(*) TITULOSVENCIDOSREDE
  FROM TALDA_FIN.TITULO_RECEBER T
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  JOIN TALDA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
 WHERE C.CGC_MATRIZ = :CGC_MATRIZ
   AND C.CODIGO_CLIENTE <> :CODIGO_CLIENTE
   AND T.DATA_BAIXA IS NULL
   AND T.DATA_VENCIMENTO < DATE_TRUNC('day', LOCALTIMESTAMP)
   AND C.BLOQUEIO_AUTOMATICO = 1
   AND NVL(R.BLOQUEIO_AUTOMATICO, 1) = 1
   AND E.TIPO IN ('CO', 'CA')
   AND (T.NUMERO_TITULO NOT LIKE '%CH%'
        OR NOT EXISTS (SELECT 1 FROM TALDA_FIN.REPRESENTANTE RC
                         JOIN TALDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RC.ID_TIPO_COMISSAO
                        WHERE TC.COMPOSICAO = 'R'
                          AND (RC.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
                               OR RC.ID_ENTIDADE = C.ID_ENTIDADE))))";

// Counts unsettled cheques of the network's other clients that were returned for a reason marked
// as blocking. EXISTS makes a cheque count once however many such movements it has: one returned
// twice adds 1, not 2. The client itself is left out, as in the title query above, because the
// question put to the user is about the rest of the network.
const char* const kChequesDevolvidosRedeHist =
    R"(SELECT /*PRG# 4436*/ COUNT(*) CHEQUESDEVOLVIDOSREDE
  FROM TALDA_FIN.CHEQUE_PRE CH
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE
 WHERE C.CGC_MATRIZ = :CGC_MATRIZ
   AND C.CODIGO_CLIENTE <> :CODIGO_CLIENTE
   AND CH.DATA_BAIXA IS NULL
   AND EXISTS (SELECT 1 FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE M
                 JOIN TALDA_FIN.MOTIVO_DEVOLUCAO MD ON MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO
                WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE
                  AND M.TIPO = 2 AND MD.BLOQUEIA_CLIENTE = 1))";

// Rows need a matching entity type to appear, since the join is an inner one. Rows of the same
// date are ordered by the type's description.
const char* const kBloqueioEntidadeHist =
    R"(SELECT /*PRG# 4436*/ H.ID_HISTORICO_BLOQUEIO, H.DATA, T.DESCRICAO TIPO_ENTIDADE, H.MOTIVO,
       CASE WHEN H.TIPO = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END TIPO, H.USUARIO
  FROM TALDA_VEN.HISTORICO_BLOQUEIO_ENTIDADE H
  JOIN TALDA_VEN.TIPO_ENTIDADE T ON T.ID_TIPO_ENTIDADE = H.ID_TIPO_ENTIDADE
 WHERE H.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY H.DATA DESC, T.DESCRICAO)";

// Serves both directions: :tipo carries 'B' or 'D'. The names here must match those bloqueioMotivo
// fills in, as the parameters are found by name.
const char* const kBloqueioManualHist =
    R"(CALL PKG_CLIENTE.BLOQUEIO_DESBLOQUEIO_MANUAL(:codigo_cliente, :motivo, :tipo_motivo, :tipo,
       :sequencial_situacao_anterior, :codigo_empresa, :sequencial_situacao_atual,
       :desbloquear_com_tit_vencidos, :observacao, :bloqueio_desbloqueio_rede, :vistar_desbloqueio))";

// The approval variant has no :tipo, being for releases alone, and adds the requested limit with
// its reason and the client it applies to. desbloqueioAprovacao fills these names.
const char* const kDesbloqueioAprovacaoHist =
    R"(CALL PKG_CLIENTE.DESBLOQUEIO_MANUAL_APROVACAO(:codigo_cliente, :motivo, :tipo_motivo,
       :sequencial_situacao_anterior, :codigo_empresa, :sequencial_situacao_atual,
       :desbloquear_com_tit_vencidos, :observacao, :codigo_cliente_limite, :cgc_matriz,
       :motivo_limite, :valor_solicitado))";

// Turns the situation code typed by the user into the key the procedures expect. A blank code
// skips the lookup and gives a default Value.
plat::Value sequencialSituacaoBloq(const QString& codigo) {
    if (codigo.trimmed().isEmpty())
        return {};
    return frame::LookupValue(QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"),
                              QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                              QStringLiteral("CODIGO_SITUACAO"), QString(), codigo.trimmed());
}

// The server's work ends with the session's commit.
void executaBloqueioHist(plat::Query& q) {
    q.execSql();
    // The commit covers whatever the session has pending, not just this call. As it comes before
    // the client record is saved on screen, a failure in that later step does not undo the block
    // or release.
    if (frame::db().inTransaction())
        frame::db().commit();
}

}  // namespace

// Assigns the SQL and builds the blocking panel and the entity tab. tsCreditoBloqueio must already
// have a layout, since the panel is added to it, and nothing is opened here: the first data comes
// with abreBloqueio and mostraBloqueio.
void TF_Historico_Cliente_Detalhe::montaBloqueio() {
    Q_Bloqueio.setName(QStringLiteral("Q_Bloqueio"));
    Q_Bloqueio.sql().setText(QString::fromUtf8(kBloqueioHist));
    Q_Verifica.setName(QStringLiteral("Q_Verifica"));
    Q_Verifica.sql().setText(QString::fromUtf8(kVerificaBloqueioHist));
    Q_TitulosVencidosRede.setName(QStringLiteral("Q_TitulosVencidosRede"));
    Q_TitulosVencidosRede.sql().setText(QString::fromUtf8(kTitulosVencidosRedeHist));
    Q_ChequesDevolvidosRede.setName(QStringLiteral("Q_ChequesDevolvidosRede"));
    Q_ChequesDevolvidosRede.sql().setText(QString::fromUtf8(kChequesDevolvidosRedeHist));
    Q_Bloqueio_Entidade.setName(QStringLiteral("Q_Bloqueio_Entidade"));
    Q_Bloqueio_Entidade.sql().setText(QString::fromUtf8(kBloqueioEntidadeHist));

    gbBloqueio = new plat::GroupBox(QStringLiteral("gbBloqueio"), QStringLiteral("Bloqueios"),
                                    tsCreditoBloqueio);
    auto* l = new QVBoxLayout(gbBloqueio);
    auto* botoes = new QHBoxLayout;
    // A starting caption, replaced by Verifica_Bloqueio as soon as the client's latest state is
    // known.
    b_bloquear = new plat::SpeedButton(QStringLiteral("b_bloquear"),
                                       QStringLiteral("&Bloquear / Inativar"), gbBloqueio);
    botoes->addWidget(b_bloquear);
    botoes->addStretch(1);
    l->addLayout(botoes);
    grdBloqueio = new plat::DBGrid(QStringLiteral("grdBloqueio"), gbBloqueio);
    grdBloqueio->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 200),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90),
         plat::GridColumn(QStringLiteral("SITUACAO_ANTERIOR"), QStringLiteral("Situação Anterior"),
                          160),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"), 250)});
    grdBloqueio->setDataSource(&DS_Bloqueio);
    grdBloqueio->setReadOnly(true);
    grdBloqueio->onTitleClick = [](plat::DBGrid& g, const plat::GridColumn& c) {
        forms::CliqueTituloColuna(g, c);
    };
    l->addWidget(grdBloqueio, 1);
    tsCreditoBloqueio->layout()->addWidget(gbBloqueio);
    b_bloquear->onClick = [this](QWidget&) { b_bloquearClick(); };

    // The tab already holds its grid; the action goes above it.
    grdBloqueioEntidade =
        gradeDaAbaHistorico(tsBloqueiosEntidades, QStringLiteral("grdBloqueiosEntidades"), nullptr);
    grdBloqueioEntidade->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("TIPO_ENTIDADE"), QStringLiteral("Tipo Entidade"), 150),
         plat::GridColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 250),
         plat::GridColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 90),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100)});
    grdBloqueioEntidade->setDataSource(&DS_Bloqueio_Entidade);
    grdBloqueioEntidade->setReadOnly(true);
    b_bloquear_entidade = new plat::SpeedButton(QStringLiteral("b_bloquear_entidade"),
                                                QStringLiteral("B&loquear"), tsBloqueiosEntidades);
    // The button goes to position 0, ahead of the grid, which needs a box layout. With another
    // kind of layout the cast gives null and the button is created but not placed.
    if (auto* le = qobject_cast<QBoxLayout*>(tsBloqueiosEntidades->layout()))
        le->insertWidget(0, b_bloquear_entidade, 0, Qt::AlignLeft);
    b_bloquear_entidade->onClick = [this](QWidget&) { b_bloquear_entidadeClick(); };
}

// Refreshes the state that depends on the client. Verifica_Bloqueio sets the caption; whether the
// button can be used is a matter of the user's permission. The history grid is not loaded here,
// that is left to abreBloqueio.
void TF_Historico_Cliente_Detalhe::mostraBloqueio() {
    Verifica_Bloqueio();
    b_bloquear->setEnabled(permissao("PERMITE_BLOQ_MANUAL_CLIENTE") == 1);
    if (v_utiliza_bloqueio_entidade == 1)
        abreBloqueioEntidade();
    else
        Q_Bloqueio_Entidade.close();
}

// Closes and reopens with the present client, so it serves both to change client and to show the
// row that an operation has just added.
void TF_Historico_Cliente_Detalhe::abreBloqueio() {
    Q_Bloqueio.close();
    Q_Bloqueio.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    Q_Bloqueio.open();
}

void TF_Historico_Cliente_Detalhe::abreBloqueioEntidade() {
    Q_Bloqueio_Entidade.close();
    Q_Bloqueio_Entidade.paramByName(QStringLiteral("ID_ENTIDADE"))
        .setValue(campoLista("ID_ENTIDADE"));
    Q_Bloqueio_Entidade.open();
}

// Rereads the latest history row. The caption names the action a click will take, not the state: a
// client whose last row is 'B' gets the release caption, any other gets the block one.
void TF_Historico_Cliente_Detalhe::Verifica_Bloqueio() {
    Q_Verifica.close();
    Q_Verifica.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    Q_Verifica.open();
    b_bloquear->setText(ultimoBloqueado() ? QStringLiteral("Des&bloquear")
                                          : QStringLiteral("&Bloquear"));
}

// A client without history, or a query not yet opened, counts as not blocked.
bool TF_Historico_Cliente_Detalhe::ultimoBloqueado() const {
    return Q_Verifica.active() && !Q_Verifica.isEmpty() &&
           Q_Verifica.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}

// Reason type of the latest row, compared by the callers with 2 and 4 to find the approval
// parameter that applies. It is as fresh as the last Verifica_Bloqueio.
double TF_Historico_Cliente_Detalhe::ultimoTipoMotivo() const {
    return numeroHist(Q_Verifica, "TIPO_MOTIVO");
}

// Asks about overdue titles and returned cheques in the rest of the network before a release. The
// result is false just when the user declines, and the caller must then stop. comVencidos ends as
// 1 if the user confirmed despite pending items and 0 otherwise; it is passed on to the procedure.
// For example, with both parameters on, 2 overdue titles and no cheques bring up the question, and
// Yes gives true with comVencidos 1.
bool TF_Historico_Cliente_Detalhe::confirmaRedeDesbloqueio(int& comVencidos) {
    comVencidos = 0;
    const QString matriz = campoLista("CGC_MATRIZ").toString().trimmed();
    // Without release by network, without the check for overdue titles or without a head office
    // number there is nothing to ask, so the release goes on and neither query is run.
    if (parametroVendas("DESBLOQUEIO_REDE") != 1 ||
        parametroVendas("VALIDAR_EXISTENCIA_TITULOS_VEN") != 1 || matriz.isEmpty())
        return true;
    for (plat::Query* q : {&Q_TitulosVencidosRede, &Q_ChequesDevolvidosRede}) {
        q->close();
        q->paramByName(QStringLiteral("CGC_MATRIZ")).setAsString(matriz);
        q->paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
        q->open();
    }
    if (numeroHist(Q_TitulosVencidosRede, "TITULOSVENCIDOSREDE") == 0 &&
        numeroHist(Q_ChequesDevolvidosRede, "CHEQUESDEVOLVIDOSREDE") == 0)
        return true;
    // Anything but an explicit Yes is taken as a refusal, closing the dialog included.
    if (plat::messageDlg(QStringLiteral("Atenção: Existem títulos em atraso ou cheques devolvidos "
                                        "para clientes desta rede.\r\rConfirmar operação?"),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return false;
    comVencidos = 1;
    return true;
}

// The situation a release offers: the one the client had before its latest
// block when the company keeps it, else the client's current one.
QString TF_Historico_Cliente_Detalhe::situacaoLiberacao() const {
    const QString atual = Q_Cliente.isEmpty()
                              ? QString()
                              : Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString();
    const plat::Value considera =
        frame::ConfigValue(QStringLiteral("CONSIDERA_HISTORICO_ANTERIOR"));
    // An absent setting counts as off, so the client's present code is offered.
    if (considera.isNull() || considera.toDouble() == 0)
        return atual;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT S.CODIGO_SITUACAO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H\n"
                       "  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S\n"
                       "    ON S.SEQUENCIAL_SITUACAO_CLIENTE = H.SEQUENCIAL_SITUACAO_ANTERIOR\n"
                       " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                       " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    q.open();
    // No history gives an empty string, so the field starts blank. If the row exists but has no
    // previous situation, the left join still returns it, with a null code.
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// Chooses between the direct operation and the release with approval. The button is tested here as
// well, so a call made from code respects the permission set by mostraBloqueio, and Q_Cliente must
// hold a record because both paths read from it.
void TF_Historico_Cliente_Detalhe::b_bloquearClick() {
    if (!b_bloquear->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    const double tipoMotivo = ultimoTipoMotivo();
    // Approval needs the credit analysis control on and the parameter for the latest reason type
    // equal to 2. Type 2 with APROVAR_DESBLOQ_INADIMPLENTE at 2 goes to approval; with it at 1 the
    // click goes to bloqueioMotivo, which then marks the release through vistar.
    const bool aprovacao =
        parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1 &&
        ((tipoMotivo == 4 && parametroVendas("APROVAR_DESBLOQUEIO_INATIVOS") == 2) ||
         (tipoMotivo == 2 && parametroVendas("APROVAR_DESBLOQ_INADIMPLENTE") == 2));
    if (!aprovacao) {
        bloqueioMotivo();
        return;
    }
    int comVencidos = 0;
    // Here the network is checked before the window opens, whereas bloqueioMotivo asks after its
    // window is confirmed. In both cases a refusal comes before the procedure is called, so
    // nothing has been written.
    if (!confirmaRedeDesbloqueio(comVencidos))
        return;
    desbloqueioAprovacao(comVencidos);
}

// Releases through the approval procedure along with a requested credit limit. The reason is fixed
// by the program; the user can change the situation, the note and, if no request is pending, the
// limit.
void TF_Historico_Cliente_Detalhe::desbloqueioAprovacao(int comVencidos) {
    auto* d = plat::Form::create<TF_Historico_Cliente_Detalhe_Desbloqueio_Manual>(nullptr);
    const frame::LiberaJanela libera{d};
    d->Edt_Motivo->clear();
    d->Q_Motivos.close();
    d->Q_Motivos.open();
    // The first reason returned is chosen and its text copied to the reason field. The copy has to
    // come after the key is set, because it reads the text of the combo. Both are then locked.
    if (!d->Q_Motivos.isEmpty())
        d->CbBloqueioCliente->setKeyValue(
            d->Q_Motivos.fieldByName(QStringLiteral("CODIGO_BLOQUEIO")).value());
    d->Edt_Motivo->setText(d->CbBloqueioCliente->currentText());
    d->CbBloqueioCliente->setEnabled(false);
    d->Edt_Motivo->setEnabled(false);

    const plat::DataSet& c = Q_Cliente;
    // Null amounts become a default Currency, so the comparison and the field below need no null
    // test.
    auto valor = [&c](const char* campo) {
        const plat::Field& f = c.fieldByName(QLatin1String(campo));
        return f.isNull() ? plat::Currency() : f.asCurrency();
    };
    const plat::Currency pendente = valor("VALOR_SOLICITADO_DM");
    const QString matrizCliente =
        c.fieldByName(QStringLiteral("CODIGO_CLIENTE_MATRIZ")).asString().trimmed();
    // A pending request takes priority over the present limit. With 5000 pending, the field shows
    // 5000 and is locked and the waiting label appears; with nothing pending it shows the current
    // limit, open to change, and the label stays hidden.
    const bool temPendente = pendente > plat::Currency();
    // A client tied to a head office works with the head office's limit, and the label says that
    // the request concerns the store network.
    if (!matrizCliente.isEmpty()) {
        d->Edt_LimiteSolicitado->setValue(temPendente ? pendente : valor("LIMITE_CREDITO_MATRIZ"));
        d->Lbl_LimiteAguardandoAprovacao->setCaption(
            QStringLiteral("Aguardando Aprovação (Rede de Lojas)"));
    } else {
        d->Edt_LimiteSolicitado->setValue(temPendente ? pendente : valor("LIMITE_CREDITO"));
        d->Lbl_LimiteAguardandoAprovacao->setCaption(QStringLiteral("Aguardando Aprovação"));
    }
    d->Lbl_LimiteAguardandoAprovacao->setVisible(temPendente);
    d->Edt_LimiteSolicitado->setEnabled(!temPendente);
    d->Edt_Situacao->setText(situacaoLiberacao());
    // Called by hand because the code was put in by the program, without the user leaving the
    // field.
    d->Edt_SituacaoExit();
    if (d->showModal() != plat::mrOk)
        return;

    const QString situacao = d->Edt_Situacao->text().trimmed();
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kDesbloqueioAprovacaoHist));
    auto p = [&q](const char* nome) -> plat::Param& { return q.paramByName(QLatin1String(nome)); };
    p("codigo_cliente").setValue(campoLista("CODIGO_CLIENTE"));
    p("motivo").setAsString(d->Edt_Motivo->text());
    p("tipo_motivo").setValue(d->CbBloqueioCliente->keyValue());
    // Read from Q_Cliente while it still holds the old code. gravaSituacaoBloqueio overwrites it
    // at the end, so this call must stay ahead of that.
    p("sequencial_situacao_anterior")
        .setValue(
            sequencialSituacaoBloq(c.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString()));
    p("codigo_empresa").setValue(v_DEFAULT_COMPANY);
    p("sequencial_situacao_atual").setValue(sequencialSituacaoBloq(situacao));
    p("desbloquear_com_tit_vencidos").setAsInteger(comVencidos);
    p("observacao").setAsString(d->edtObservacao->text().trimmed());
    // The limit is requested for the head office when there is one, matching the amount chosen
    // above, and for the client itself otherwise.
    p("codigo_cliente_limite")
        .setValue(matrizCliente.isEmpty()
                      ? campoLista("CODIGO_CLIENTE")
                      : c.fieldByName(QStringLiteral("CODIGO_CLIENTE_MATRIZ")).value());
    p("cgc_matriz").setAsString(c.fieldByName(QStringLiteral("CGC_MATRIZ")).asString());
    // Built from the reason of the row being released: a MOTIVO of "Inativo" gives "Cliente
    // Inativo". It relies on Q_Verifica not having been refreshed since the click.
    p("motivo_limite")
        .setAsString(QStringLiteral("Cliente ") +
                     (Q_Verifica.isEmpty()
                          ? QString()
                          : Q_Verifica.fieldByName(QStringLiteral("MOTIVO")).asString()));
    p("valor_solicitado").setAsCurrency(d->Edt_LimiteSolicitado->value());
    executaBloqueioHist(q);
    abreBloqueio();
    // True zeroes the limit on the client record as well, which happens on this path alone.
    gravaSituacaoBloqueio(situacao, true);
}

// Blocks or releases directly, doing the opposite of the latest recorded state. The direction is
// settled once at the top and used for the window, the network check and the procedure, so that
// the three agree.
void TF_Historico_Cliente_Detalhe::bloqueioMotivo() {
    const bool bloqueio = !ultimoBloqueado();
    auto* d = plat::Form::create<TF_Motivo_Bloqueio_Cliente>(nullptr);
    const frame::LiberaJanela libera{d};
    const QString atual = Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).asString();
    d->Q_Motivos.close();
    d->Q_Motivos.open();
    d->v_tipo = bloqueio ? QStringLiteral("B") : QStringLiteral("D");
    // Key 1 is preset for a block and 0 for a release. What the combo holds when the window is
    // confirmed is sent as tipo_motivo.
    d->cbBloqueioCliente->setKeyValue(plat::Value(qint64(bloqueio ? 1 : 0)));
    // A block starts from the client's present situation; a release offers the one given by
    // situacaoLiberacao. The user can still change it, and the code is read back after the window
    // closes.
    d->SetSituacaoAtual(bloqueio ? atual : situacaoLiberacao());
    if (d->showModal() != plat::mrOk)
        return;

    const double tipoMotivo = ultimoTipoMotivo();
    const bool analise = parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1;
    QString motivo = d->edit_motivo->text();
    plat::Value vistar;
    // With the credit analysis on and the parameter for the latest reason type at 1, the text
    // typed by the user gives way to a fixed one and vistar is sent as 1. Otherwise the typed text
    // is kept and vistar stays a default Value. The value 2 does not get here with the analysis
    // on, as b_bloquearClick sends it to approval.
    if (tipoMotivo == 2 && analise && parametroVendas("APROVAR_DESBLOQ_INADIMPLENTE") == 1) {
        motivo = QStringLiteral("Cliente Bloqueado");
        vistar = plat::Value(qint64(1));
    } else if (tipoMotivo == 4 && analise && parametroVendas("APROVAR_DESBLOQUEIO_INATIVOS") == 1) {
        motivo = QStringLiteral("Cliente Inativo");
        vistar = plat::Value(qint64(1));
    }
    int comVencidos = 0;
    // Just releases ask about the network; a block goes through with comVencidos at 0.
    if (!bloqueio && !confirmaRedeDesbloqueio(comVencidos))
        return;
    const QString situacao = d->edit_situacao->text().trimmed();
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kBloqueioManualHist));
    auto p = [&q](const char* nome) -> plat::Param& { return q.paramByName(QLatin1String(nome)); };
    p("codigo_cliente").setValue(campoLista("CODIGO_CLIENTE"));
    p("motivo").setAsString(motivo);
    p("tipo_motivo").setValue(d->cbBloqueioCliente->keyValue());
    p("tipo").setAsString(bloqueio ? QStringLiteral("B") : QStringLiteral("D"));
    // Uses the code saved before the window was shown, so the history records the situation the
    // client is leaving.
    p("sequencial_situacao_anterior").setValue(sequencialSituacaoBloq(atual));
    p("codigo_empresa").setValue(v_DEFAULT_COMPANY);
    p("sequencial_situacao_atual").setValue(sequencialSituacaoBloq(situacao));
    p("desbloquear_com_tit_vencidos").setAsInteger(comVencidos);
    p("observacao").setAsString(d->edtObservacao->text().trimmed());
    p("bloqueio_desbloqueio_rede").setAsInteger(d->cxCheckBox1->isChecked() ? 1 : 0);
    p("vistar_desbloqueio").setValue(vistar);
    executaBloqueioHist(q);
    abreBloqueio();
    gravaSituacaoBloqueio(situacao, false);
}

// Brings the record on screen into line with what the procedure has already committed, then saves
// it. It must run after executaBloqueioHist, because gravaCliente is told that the listed columns
// were written there.
void TF_Historico_Cliente_Detalhe::gravaSituacaoBloqueio(const QString& situacao, bool zeraLimite) {
    if (!Q_Cliente.editing())
        Q_Cliente.edit();
    Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).setAsString(situacao);
    if (zeraLimite)
        Q_Cliente.fieldByName(QStringLiteral("LIMITE_CREDITO")).setAsFloat(0);
    // The code was set by the program, so the handling tied to leaving the field is run by hand
    // before saving.
    edtSituacaoClienteExit();
    // The package has just written these; the rest must still be as read.
    QStringList escritosPeloPacote{QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")};
    // The limit joins the list just when it was zeroed. On the direct path it is not named, so it
    // is still expected to be as it was read.
    if (zeraLimite)
        escritosPeloPacote << QStringLiteral("LIMITE_CREDITO");
    gravaCliente(escritosPeloPacote);
    // Last step, so that the caption and the next click follow the new history row: after a
    // release the button offers to block again.
    Verifica_Bloqueio();
}

// Records a block or release for one entity type. The window loads the types for the client's
// entity first, as the user has to choose one of them, and a cancel leaves without writing.
void TF_Historico_Cliente_Detalhe::b_bloquear_entidadeClick() {
    auto* d = plat::Form::create<TF_Historico_Cliente_Detalhe_Bloqueio_Entidade>(this);
    const frame::LiberaJanela libera{d};
    d->AbreTipos(campoLista("ID_ENTIDADE"));
    if (d->showModal() != plat::mrOk)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.HISTORICO_BLOQUEIO_ENTIDADE\n"
        "       (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, ID_ENTIDADE, ID_TIPO_ENTIDADE)\n"
        "VALUES (NEXTVAL('talda_ven.sq_historico_bloqueio_entidade'), SYSDATE(), :MOTIVO, :TIPO,\n"
        "        :ID_ENTIDADE, :ID_TIPO_ENTIDADE)"));
    q.paramByName(QStringLiteral("MOTIVO")).setAsString(d->edMotivo->text());
    // The row stores the new state, the opposite of the present one: a type that is blocked gets
    // 'D', one that is not gets 'B'.
    q.paramByName(QStringLiteral("TIPO"))
        .setAsString(d->Bloqueado() ? QStringLiteral("D") : QStringLiteral("B"));
    q.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(campoLista("ID_ENTIDADE"));
    q.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(d->cbTipoEntidade->keyValue());
    q.execSql();
    // Reads the list again so that the new row shows. The client's own state and its button do not
    // depend on this table, so they are not refreshed.
    abreBloqueioEntidade();
}

}  // namespace settlement
