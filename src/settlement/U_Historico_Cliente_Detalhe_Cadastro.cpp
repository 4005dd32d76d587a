/*
 * Builds the credit settings and change history tabs of the client window and runs the edit cycle
 * of those settings. b_alteraClick opens the row and the controls, b_gravarClick asks for a reason
 * when a limit changed, and gravaCliente writes the changed columns provided that nobody else
 * touched the row. Q_Cliente is the shared state behind nearly every method, and the enabled state
 * of b_gravar doubles as the "being edited" flag that Habilita_Limite_Credito reads, so it must be
 * set before that call. After a save the row is read again and the controls are locked.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Field.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito.h"
#include "registry/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"
#include "settlement/ControlesCredito.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "settlement/U_Historico_Cliente_Detalhe_Motivo.h"
#include "ui/Clock.h"

namespace settlement {

using historico_interno::numeroHist;
using historico_interno::pintaHist;

// ------------------------------------------------------------ credit settings

namespace {

// The credit settings the console writes; the client's other columns are
// the client screen's.
const char* const kColunasCreditoHist[] = {
    "LIMITE_CREDITO",
    "SEQUENCIAL_SITUACAO_CLIENTE",
    "LIMITE_PEDIDO",
    "PERCENTUAL_MORA_DIARIA",
    "UTILIZA_MORA_DIARIA",
    "QUANTIDADE_DIAS_BLOQUEIO",
    "BLOQUEIO_AUTOMATICO",
    "BLOQUEIO_LIMITE",
    "PARTICIPA_CREDITO",
    "GRAU_RECEBIMENTO",
    "TIPO_LIMITE_PEDIDO",
    "MOTIVO_ALT_LIMITE_CREDITO",
    "PRAZO_AVALIACAO_DIAS",
    "USUARIO_ALT_LIMITE_CREDITO",
    "ISENTA_POLITICA_PONTUALIDADE",
    "IGNORAR_LIMITE_CREDITO_MATRIZ",
};

// Old and new values of a field differ (numbers compared as numbers).
bool mudouHist(const plat::Field& f) {
    // Null is handled first because it is a value of its own here: null against 0 is a change,
    // null against null is not. Numeric fields then compare as doubles, so 1000 and 1000.00 are
    // equal whatever form the two values are held in.
    const plat::Value antes = f.oldValue();
    const plat::Value agora = f.value();
    if (antes.isNull() || agora.isNull())
        return antes.isNull() != agora.isNull();
    switch (f.dataType()) {
        case plat::FieldType::Integer:
        case plat::FieldType::Float:
        case plat::FieldType::Currency:
            return antes.toDouble() != agora.toDouble();
        default:
            return !(antes == agora);
    }
}

// The write of the client's posted settings: the settings that changed, and
// only while every other one (but those in semConferir) is still as it was
// read, so that a block or a limit another session wrote meanwhile is never
// written over. Nothing to write when nothing changed.
QString sqlAlteraClienteHist(const plat::DataSet& cliente, const QStringList& semConferir) {
    // Two lists grow side by side: novos for the SET part and conferidos for the WHERE part. If
    // LIMITE_CREDITO alone goes from 1000 to 2000 and semConferir is empty, SET has one assignment
    // while WHERE compares all the listed columns, LIMITE_CREDITO included, with their :OLD_
    // values.
    QStringList novos;
    QStringList conferidos;
    for (const char* coluna : kColunasCreditoHist) {
        const QString nome = QLatin1String(coluna);
        const plat::Field& f = cliente.fieldByName(nome);
        if (mudouHist(f))
            novos << QStringLiteral("%1 = :%1").arg(nome);
        // An exempt column can still be written, since the SET part was decided above; it just
        // isn't compared with its old value.
        if (semConferir.contains(nome))
            continue;
        // An empty text reads back as an empty text but binds as null.
        const bool texto =
            f.dataType() == plat::FieldType::String || f.dataType() == plat::FieldType::Memo;
        // arg() replaces every %1 in the pattern, so the column name also completes the :OLD_
        // parameter. IS NOT DISTINCT FROM treats two nulls as equal, where a plain = would never
        // match a null column and the update would find no row. NULLIF brings a stored empty text
        // to null too, so that it meets its null parameter.
        conferidos << (texto ? QStringLiteral("NULLIF(%1, '') IS NOT DISTINCT FROM :OLD_%1")
                             : QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%1"))
                          .arg(nome);
    }
    // A lone SQL comment stands in for the statement, because an UPDATE with an empty SET list
    // would be a syntax error.
    if (novos.isEmpty())
        return QStringLiteral("-- no credit setting changed");
    // The key is compared through its old value as well. The AND before the checks is fixed text,
    // so semConferir must leave at least one column to compare.
    return QStringLiteral("UPDATE TALDA_FIN.CLIENTE\n   SET ") +
           novos.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n WHERE CODIGO_CLIENTE = :OLD_CODIGO_CLIENTE\n   AND ") +
           conferidos.join(QStringLiteral("\n   AND "));
}

// The write found the row no longer as it was read.
bool registroAlteradoHist(const plat::DbError& e) {
    // An error that carries an SQLSTATE is never taken for a conflict, even with the same message.
    // The text is matched exactly, so a different wording would make gravaCliente rethrow instead
    // of reloading the row.
    return e.sqlState().isEmpty() && e.serverMessage() == QLatin1String("Update failed");
}

}  // namespace

// Creates the controls first, places them in the grid afterwards and wires the handlers last, when
// the pointers they use are set. The small lambdas bind each control to a Q_Cliente column through
// DS_Q_Cliente, so the handlers can work on the fields rather than on the widgets.
void TF_Historico_Cliente_Detalhe::montaCadastro() {
    auto* l = new QVBoxLayout(tsCreditoBloqueio);
    gbCadastro = new plat::GroupBox(QStringLiteral("gbCadastro"), QStringLiteral("Cadastro"),
                                    tsCreditoBloqueio);
    auto* g = new QGridLayout(gbCadastro);
    // Control names are plain ASCII, but captions hold accented letters, hence fromLatin1 for the
    // one and fromUtf8 for the other.
    auto rotulo = [this](const char* nome, const char* texto) {
        return new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), gbCadastro);
    };
    auto edit = [this](const char* nome, const char* campo) {
        auto* e = new plat::DBEdit(QString::fromLatin1(nome), gbCadastro);
        e->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return e;
    };
    auto caixa = [this](const char* nome, const char* texto, const char* campo) {
        auto* c =
            new plat::DBCheckBox(QString::fromLatin1(nome), QString::fromUtf8(texto), gbCadastro);
        // The flag columns hold 1 and 0, so the box has to be told which value stands for checked
        // and which for unchecked.
        c->valueChecked = QStringLiteral("1");
        c->valueUnchecked = QStringLiteral("0");
        c->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return c;
    };
    auto texto = [this](const char* nome, const char* campo) {
        auto* t = new plat::DBText(QString::fromLatin1(nome), gbCadastro);
        t->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return t;
    };
    auto valor = [this](const char* nome, const char* campo, QWidget* pai) {
        auto* e = new TDBEditValor(QString::fromLatin1(nome), pai);
        e->setDataField(&DS_Q_Cliente, QString::fromLatin1(campo));
        return e;
    };
    edtLimiteCredito = valor("edtLimiteCredito", "LIMITE_CREDITO", gbCadastro);
    edtSituacaoCliente = edit("edtSituacaoCliente", "CODIGO_SITUACAO");
    b_situacao =
        new plat::SpeedButton(QStringLiteral("b_situacao"), QStringLiteral("..."), gbCadastro);
    txSituacaoCliente = texto("txSituacaoCliente", "DESCRICAO_SITUACAO");
    DBComboLimitePor = new plat::DBComboBox(QStringLiteral("DBComboLimitePor"), gbCadastro);
    // "Pedido" must stay spelled like this: Q_ClienteBeforePost compares the field with that text
    // to choose the code it stores.
    DBComboLimitePor->addItems({QStringLiteral("Pedido"), QStringLiteral("Dia")});
    DBComboLimitePor->setDataField(&DS_Q_Cliente, QStringLiteral("DEC_TIPO_LIMITE_PEDIDO"));
    edtLimitePedido = valor("edtLimitePedido", "LIMITE_PEDIDO", gbCadastro);
    DBCheckBox1 = caixa("DBCheckBox1", "Percentual mora diária", "UTILIZA_MORA_DIARIA");
    DBEdit2 = edit("DBEdit2", "PERCENTUAL_MORA_DIARIA");
    DBCheckBox4 = caixa("DBCheckBox4", "Bloqueio Automático", "BLOQUEIO_AUTOMATICO");
    edtDiasBloqueio = edit("edtDiasBloqueio", "QUANTIDADE_DIAS_BLOQUEIO");
    ckBloqueioLimite =
        caixa("ckBloqueioLimite", "Bloqueio por Limite de Crédito", "BLOQUEIO_LIMITE");
    ckParticipaCredito =
        caixa("ckParticipaCredito", "Participa das Consultas de Crédito", "PARTICIPA_CREDITO");
    edtGrauRecebimento = edit("edtGrauRecebimento", "GRAU_RECEBIMENTO");
    ckIsentaPontualidade = caixa("ckIsentaPontualidade", "Isenta Política Pontualidade",
                                 "ISENTA_POLITICA_PONTUALIDADE");
    // The head-office option sits in the credit box, where its effect shows.
    ckbIgnorarLimiteCreditoMatriz = ckIgnorarLimiteMatriz;
    pnlLimiteSolicitado = new plat::Panel(QStringLiteral("pnlLimiteSolicitado"), gbCadastro);
    auto* ps = new QHBoxLayout(pnlLimiteSolicitado);
    ps->setContentsMargins(0, 0, 0, 0);
    ps->addWidget(new plat::Label(QStringLiteral("lbLimiteSolicitado"),
                                  QStringLiteral("Limite Solicitado"), pnlLimiteSolicitado));
    edtValorSolicitado = valor("edtValorSolicitado", "VALOR_SOLICITADO", pnlLimiteSolicitado);
    // Display only: the amount comes from Valor_Limite_Solicitado, which sums the pending
    // requests.
    edtValorSolicitado->setEnabled(false);
    ps->addWidget(edtValorSolicitado);
    lbMotivoAlt = rotulo("lbMotivoAlt", "Motivo");
    txMotivoAlt = texto("txMotivoAlt", "MOTIVO_ALT_LIMITE_CREDITO");
    lbPrazoAvaliacao = rotulo("lbPrazoAvaliacao", "Em avaliação até");
    txPrazoAvaliacao = texto("txPrazoAvaliacao", "PRAZO_AVALIACAO_DIAS");
    lbUsuarioAlt = rotulo("lbUsuarioAlt", "Limite alterado por");
    txUsuarioAlt = texto("txUsuarioAlt", "USUARIO_ALT_LIMITE_CREDITO");

    // r is the current grid row and moves on with the last control of each row. The situation row,
    // for instance, places four controls at r = 1 and the r++ on the fourth makes it 2. A control
    // added to a row must go before the call that has the r++, or take the r++ over.
    int r = 0;
    g->addWidget(rotulo("lbLimiteCredito", "Limite de Crédito"), r, 0);
    g->addWidget(edtLimiteCredito, r++, 1);
    g->addWidget(rotulo("lbSituacaoCliente", "Situação Cliente"), r, 0);
    g->addWidget(edtSituacaoCliente, r, 1);
    g->addWidget(b_situacao, r, 2);
    g->addWidget(txSituacaoCliente, r++, 3);
    g->addWidget(rotulo("lbLimitePor", "Limite por"), r, 0);
    g->addWidget(DBComboLimitePor, r, 1);
    g->addWidget(edtLimitePedido, r++, 2, 1, 2);
    g->addWidget(DBCheckBox1, r, 0);
    g->addWidget(DBEdit2, r, 1);
    g->addWidget(rotulo("lbMoraPercentual", "%"), r++, 2);
    g->addWidget(DBCheckBox4, r, 0);
    g->addWidget(rotulo("lbDiasBloqueio", "Quantidade Dias Bloqueio"), r, 1);
    g->addWidget(edtDiasBloqueio, r++, 2);
    g->addWidget(ckBloqueioLimite, r++, 0, 1, 2);
    g->addWidget(ckParticipaCredito, r++, 0, 1, 2);
    g->addWidget(rotulo("lbGrauRecebimento", "Grau Recebimento"), r, 0);
    g->addWidget(edtGrauRecebimento, r, 1);
    g->addWidget(rotulo("lbGrauPercentual", "%"), r++, 2);
    g->addWidget(ckIsentaPontualidade, r++, 0, 1, 2);
    g->addWidget(pnlLimiteSolicitado, r++, 0, 1, 4);
    g->addWidget(lbPrazoAvaliacao, r, 0);
    g->addWidget(txPrazoAvaliacao, r++, 1, 1, 3);
    g->addWidget(lbMotivoAlt, r, 0);
    g->addWidget(txMotivoAlt, r++, 1, 1, 3);
    g->addWidget(lbUsuarioAlt, r, 0);
    g->addWidget(txUsuarioAlt, r++, 1, 1, 3);
    auto* botoes = new QHBoxLayout;
    // Buttons line up in the order in which they are created below; the stretch added after them
    // keeps them to the left.
    auto botao = [this, botoes](const char* nome, const char* legenda) {
        auto* b = new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda),
                                        gbCadastro);
        botoes->addWidget(b);
        return b;
    };
    b_altera = botao("b_altera", "&Alterar");
    b_gravar = botao("b_gravar", "&Gravar");
    SpdB_SolicitarCredito = botao("SpdB_SolicitarCredito", "Solicitar Crédito");
    btnDescongelar = botao("btnDescongelar", "&Descongelar");
    botoes->addStretch(1);
    g->addLayout(botoes, r++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    l->addWidget(gbCadastro);

    gbHistoricoPontualidade =
        new plat::GroupBox(QStringLiteral("gbHistoricoPontualidade"),
                           QStringLiteral("Histórico Pontualidade"), tsCreditoBloqueio);
    auto* lp = new QVBoxLayout(gbHistoricoPontualidade);
    grdHistoricoPontualidade =
        new plat::DBGrid(QStringLiteral("grdHistoricoPontualidade"), gbHistoricoPontualidade);
    grdHistoricoPontualidade->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data / Hora"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuário"), 100),
         plat::GridColumn(QStringLiteral("ID_PARAMETROS_PONTUALIDADE"),
                          QStringLiteral("Faixa Pontualidade"), 110),
         plat::GridColumn(QStringLiteral("LIMITE_CONGELADO"), QStringLiteral("Limite Congelado"),
                          100),
         plat::GridColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Prazo Anterior"), 160)});
    grdHistoricoPontualidade->setDataSource(&DS_HistoricoPontualidade);
    grdHistoricoPontualidade->setReadOnly(true);
    // Column numbers start at 0, so 3 is LIMITE_CONGELADO. The index has to follow if columns are
    // inserted or moved before it. The view does not own a delegate set this way; the grid passed
    // as parent does.
    grdHistoricoPontualidade->setItemDelegateForColumn(
        3, new TMarcaDelegate(grdHistoricoPontualidade));
    lp->addWidget(grdHistoricoPontualidade);
    l->addWidget(gbHistoricoPontualidade, 1);

    b_altera->onClick = [this](QWidget&) { b_alteraClick(); };
    b_gravar->onClick = [this](QWidget&) { b_gravarClick(); };
    SpdB_SolicitarCredito->onClick = [this](QWidget&) { SpdB_SolicitarCreditoClick(); };
    btnDescongelar->onClick = [this](QWidget&) { btnDescongelarClick(); };
    b_situacao->onClick = [this](QWidget&) { b_situacaoClick(); };
    edtSituacaoCliente->onExit = [this](QWidget&) { edtSituacaoClienteExit(); };
    edtSituacaoCliente->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // key arrives by reference, and setting it to 0 marks F3 as used, so that it isn't
            // processed again after the search.
            key = 0;
            b_situacaoClick();
        }
    };
    DBCheckBox1->onClick = [this](QWidget&) { DBCheckBox1Click(); };
    DBCheckBox4->onClick = [this](QWidget&) { DBCheckBox4Click(); };
    for (plat::DBEdit* e : {DBEdit2, edtGrauRecebimento})
        e->onExit = [this](QWidget&) {
            // DBEdit2Exit has already shown its message, so the abort is a silent one. The
            // exception stops the action that made the control lose focus, which a plain return
            // would let go on.
            if (!DBEdit2Exit())
                throw plat::SilentAbort();
        };
    DBComboLimitePor->onChange = [this](QWidget&) { DBComboLimitePorChange(); };
    ckbIgnorarLimiteCreditoMatriz->onClick = [this](QWidget&) {
        ckbIgnorarLimiteCreditoMatrizClick();
    };
}

// Creates the date range, the filter button and the read-only grid. The dates get no value here:
// periodoHistoricoAlteracao fills them, and abreHistoricoAlteracao reads them when it runs the
// query.
void TF_Historico_Cliente_Detalhe::montaHistoricoAlteracao() {
    auto* l = new QVBoxLayout(tsHistoricoAlteracao);
    auto* h = new QHBoxLayout;
    h->addWidget(new plat::Label(QStringLiteral("lbPeriodoHistorico"), QStringLiteral("Período"),
                                 tsHistoricoAlteracao));
    dtHistoricoInicial =
        new plat::DateEdit(QStringLiteral("dtHistoricoInicial"), tsHistoricoAlteracao);
    h->addWidget(dtHistoricoInicial);
    h->addWidget(new plat::Label(QStringLiteral("lbAteHistorico"), QStringLiteral("até"),
                                 tsHistoricoAlteracao));
    dtHistoricoFinal = new plat::DateEdit(QStringLiteral("dtHistoricoFinal"), tsHistoricoAlteracao);
    h->addWidget(dtHistoricoFinal);
    B_FiltroHistorico = new plat::SpeedButton(QStringLiteral("B_FiltroHistorico"),
                                              QStringLiteral("Filtrar"), tsHistoricoAlteracao);
    B_FiltroHistorico->onClick = [this](QWidget&) { B_FiltroHistoricoClick(); };
    h->addWidget(B_FiltroHistorico);
    h->addStretch(1);
    l->addLayout(h);
    grdHistoricoAlteracao =
        new plat::DBGrid(QStringLiteral("grdHistoricoAlteracao"), tsHistoricoAlteracao);
    grdHistoricoAlteracao->setColumns(
        {plat::GridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 130),
         plat::GridColumn(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 100),
         plat::GridColumn(QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), 320),
         plat::GridColumn(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO"), QStringLiteral("Motivo"),
                          220),
         plat::GridColumn(QStringLiteral("PRAZO_AVALIACAO_DIAS"), QStringLiteral("Prazo Avaliação"),
                          100)});
    grdHistoricoAlteracao->setDataSource(&DS_Historico_Alteracao);
    grdHistoricoAlteracao->setReadOnly(true);
    l->addWidget(grdHistoricoAlteracao, 1);
}

// This and the next two read one column of a settings query as a number. Callers compare the
// result with 0 or 1 for switches, or use it as an amount, as with the days of
// PRAZO_AVALIACAO_CREDITO.
double TF_Historico_Cliente_Detalhe::permissao(const char* coluna) const {
    return numeroHist(Q_Permissao, coluna);
}
double TF_Historico_Cliente_Detalhe::parametroVendas(const char* coluna) const {
    return numeroHist(Q_ParametrosVendas, coluna);
}
double TF_Historico_Cliente_Detalhe::parametro(const char* coluna) const {
    return numeroHist(Q_Parametros, coluna);
}

void TF_Historico_Cliente_Detalhe::visibilidadeMotivo() {
    // The reason, the deadline and the user are recorded by b_gravarClick under this same
    // parameter, so their labels and texts appear or vanish together with it.
    const bool motivo = parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1;
    // The list type is spelled out because labels and texts are of different classes, from which
    // the loop could not deduce a common pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{lbMotivoAlt, txMotivoAlt, lbPrazoAvaliacao,
                                                      txPrazoAvaliacao, lbUsuarioAlt, txUsuarioAlt})
        w->setVisible(motivo);
}

void TF_Historico_Cliente_Detalhe::estadoNavegacao() {
    // Locks the form for browsing. b_gravar is among the controls disabled here, and that has to
    // happen before Habilita_Limite_Credito, which takes an enabled b_gravar to mean that the row
    // is being edited.
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, b_gravar,
             edtDiasBloqueio, DBCheckBox4, ckBloqueioLimite, ckParticipaCredito,
             SpdB_SolicitarCredito, DBCheckBox1, ckIsentaPontualidade,
             ckbIgnorarLimiteCreditoMatriz})
        w->setEnabled(false);
    Habilita_Limite_Credito();
}

void TF_Historico_Cliente_Detalhe::Habilita_Limite_Credito() {
    // 'C' in SITUACAO_PONTUALIDADE means a frozen limit. The active and empty tests come first so
    // that the method can also be called with no client loaded.
    const bool congelado =
        Q_Cliente.active() && !Q_Cliente.isEmpty() &&
        Q_Cliente.fieldByName(QStringLiteral("SITUACAO_PONTUALIDADE")).asString() ==
            QLatin1String("C");
    // Free when the row is being edited, unless the limit is frozen and the user lacks the
    // permission. With a frozen limit, permission 0 locks the fields and permission 1 leaves them
    // open; with a limit that isn't frozen the permission plays no part.
    const bool livre =
        b_gravar->isEnabled() && !(permissao("PERM_AJUSTAR_LIMITE_CONGELADO") == 0 && congelado);
    for (plat::DBEdit* e : {edtLimiteCredito, edtSituacaoCliente}) {
        e->setEnabled(livre);
        pintaHist(e, livre);
    }
    b_situacao->setEnabled(livre);
    // The limit then changes only through credit requests.
    if (parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1) {
        edtLimiteCredito->setEnabled(false);
        pintaHist(edtLimiteCredito, false);
    }
}

// Puts the row in edit mode and opens the controls. b_gravar is enabled before
// Habilita_Limite_Credito, since that method would otherwise keep the limit and the situation
// locked.
void TF_Historico_Cliente_Detalhe::b_alteraClick() {
    if (!Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, DBCheckBox1,
             ckIsentaPontualidade, ckbIgnorarLimiteCreditoMatriz})
        w->setEnabled(true);
    // The number of days matters just while automatic blocking is on, so it follows the box;
    // DBCheckBox4Click keeps the two in step afterwards.
    edtDiasBloqueio->setEnabled(DBCheckBox4->isChecked());
    DBCheckBox4->setEnabled(true);
    ckBloqueioLimite->setEnabled(true);
    if (!Q_Cliente.editing())
        Q_Cliente.edit();
    // An empty percentage starts as 0. For mudouHist that is already a change from null, so the
    // next save writes the 0 even if the user types nothing in the field.
    if (Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).isNull())
        Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA")).setAsFloat(0);
    b_gravar->setEnabled(true);
    ckParticipaCredito->setEnabled(true);
    // Requests are offered under the same parameter that makes Habilita_Limite_Credito lock the
    // limit field: the limit is either typed here or asked for, not both.
    SpdB_SolicitarCredito->setEnabled(parametroVendas("ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    Habilita_Limite_Credito();
    // Taken after the zero default above, so the snapshot describes the row as the user starts to
    // change it.
    valoresAoAlterar_ = valoresCliente();
    // Focus is given just when the field can take it: a frozen limit or the credit control
    // parameter may have left it disabled.
    if (edtLimiteCredito->isEnabled() && edtLimiteCredito->isVisible())
        edtLimiteCredito->setFocus();
}

void TF_Historico_Cliente_Detalhe::Q_ClienteBeforePost() {
    plat::DataSet& c = Q_Cliente;
    // The user edits CODIGO_SITUACAO, but the column written is the sequence number. Without this
    // lookup a new situation would not reach the UPDATE, because CODIGO_SITUACAO is not among the
    // columns it compares.
    c.fieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"),
                                     QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"),
                                     QStringLiteral("CODIGO_SITUACAO"), QString(),
                                     c.fieldByName(QStringLiteral("CODIGO_SITUACAO")).value()));
    // Turns the text of the combo back into its stored code: "Pedido" gives P, and everything
    // else, an empty text included, gives D.
    c.fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))
        .setAsString(c.fieldByName(QStringLiteral("DEC_TIPO_LIMITE_PEDIDO")).asString() ==
                             QLatin1String("Pedido")
                         ? QStringLiteral("P")
                         : QStringLiteral("D"));
    // The option to ignore the head office's limit has no meaning for a client without a head
    // office, so it is cleared whatever the box shows.
    if (campoLista("CGC_MATRIZ").toString().trimmed().isEmpty())
        c.fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")).setAsFloat(0);
}

// Saves the settings in a fixed order: finish the control in focus, ask for confirmation and
// reason if a limit changed, write, recalculate, lock. An early return before gravaCliente means
// that nothing was written.
void TF_Historico_Cliente_Detalhe::b_gravarClick() {
    if (!b_gravar->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    // An edit in progress reaches its field first.
    if (auto* c = dynamic_cast<plat::Control*>(QApplication::focusWidget()))
        c->runExit();
    plat::DataSet& q = Q_Cliente;
    // Judged before the post, while the fields still hold the user's edit beside the old values.
    // Either of the two limits is enough to ask for a reason; changes to other settings are saved
    // without one.
    const bool mudouLimite =
        q.editing() && (mudouHist(q.fieldByName(QStringLiteral("LIMITE_CREDITO"))) ||
                        mudouHist(q.fieldByName(QStringLiteral("LIMITE_PEDIDO"))));
    if (parametro("SOLICITA_MOTIVO_ALT_LIMITE_CRE") == 1 && mudouLimite) {
        const QDate hoje = frame::ServerNow().date();
        const plat::Field& prazo = q.fieldByName(QStringLiteral("PRAZO_AVALIACAO_DIAS"));
        // The deadline counts as running just while it lies after the server's date. With a
        // deadline on the 10th, a change on the 9th asks for confirmation and one on the 10th does
        // not.
        if (!prazo.isNull() && prazo.asDateTime().date() > hoje &&
            plat::messageDlg(QStringLiteral("Atenção! O limite de crédito encontra-se ainda em "
                                            "período de avaliação! Deseja realmente alterar o "
                                            "limite?"),
                             plat::MsgType::Confirmation,
                             plat::Btn::Yes | plat::Btn::No) != plat::mrYes) {
            // Answering no discards the whole edit, not just the limit: cancel() drops the open
            // record and cancelUpdates() whatever was already posted but not applied. b_gravar is
            // then disabled before Habilita_Limite_Credito reads it.
            q.cancel();
            q.cancelUpdates();
            for (QWidget* w : std::initializer_list<QWidget*>{
                     edtLimitePedido, DBComboLimitePor, DBEdit2, edtGrauRecebimento, b_gravar,
                     edtDiasBloqueio, DBCheckBox4, ckBloqueioLimite, ckParticipaCredito})
                w->setEnabled(false);
            Habilita_Limite_Credito();
            return;
        }
        auto* motivo = plat::Form::create<TF_Historico_Cliente_Detalhe_Motivo>(this);
        // Ties the release of the dialog to this scope, so that both the early return on cancel
        // and the normal path give it back.
        const frame::LiberaJanela libera{motivo};
        motivo->edtMotivo->setText(
            q.fieldByName(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO")).asString());
        // Proposes today plus the configured number of days, any fraction cut off: a parameter of
        // 30 on 1 March suggests 31 March. The user can change it in the dialog, and the date
        // picked there is what gets stored.
        motivo->edtPrazoAvaliacao->setDate(
            hoje.addDays(qint64(parametro("PRAZO_AVALIACAO_CREDITO"))));
        // Leaving this dialog without OK keeps the edit open, unlike the refusal above: the typed
        // values stay and the user can save again.
        if (motivo->showModal() != plat::mrOk)
            return;
        q.fieldByName(QStringLiteral("MOTIVO_ALT_LIMITE_CREDITO"))
            .setAsString(motivo->edtMotivo->text());
        q.fieldByName(QStringLiteral("PRAZO_AVALIACAO_DIAS"))
            .setAsDateTime(QDateTime(motivo->edtPrazoAvaliacao->date(), QTime(0, 0)));
        q.fieldByName(QStringLiteral("USUARIO_ALT_LIMITE_CREDITO"))
            .setAsString(frame::CurrentDbUser());
    }
    // The empty list means no exemption: every credit column must still be as it was read. A
    // conflict is handled inside the call and returns normally, so the steps below also run then,
    // on the reloaded row; other database errors skip them and leave the form open for editing.
    gravaCliente({});
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
    estadoNavegacao();
}

void TF_Historico_Cliente_Detalhe::gravaCliente(const QStringList& semConferir) {
    plat::DataSet& q = Q_Cliente;
    // post() needs a row in edit mode, and a caller may come here without having opened it.
    if (!q.editing())
        q.edit();
    q.post();
    // Built for each save and after post(), because the text depends on which fields differ from
    // their old values at that moment.
    UPD_Cliente.modifySql().setText(sqlAlteraClienteHist(q, semConferir));
    try {
        q.applyUpdates();
    } catch (const plat::DbError& e) {
        // Just the "row has changed" case is dealt with here. The pending update is dropped and
        // the row reloaded before the message, so the user sees the other session's values behind
        // it and has to enter the change again.
        if (!registroAlteradoHist(e))
            throw;
        q.cancelUpdates();
        abreCliente();
        plat::messageDlg(QStringLiteral("Registro alterado por outro usuário"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    q.commitUpdates();
    // The row as the database keeps it (rounded, say) is what the next change
    // is checked against.
    abreCliente();
}

// The automatic-block situation is the database's to give, not the user's.
QString TF_Historico_Cliente_Detalhe::condicaoSituacao() const {
    const plat::Value auto_ = frame::LookupValue(
        QStringLiteral("TALDA_VEN.PARAMETROS"), QStringLiteral("situacao_cliente_auto_bloqueio"),
        QStringLiteral("codigo_empresa"), QString(), frame::CurrentCompany());
    // Without a configured situation the number is 0, which keeps the condition valid SQL and
    // excludes nothing but a sequence of 0.
    const qint64 seq = auto_.isNull() ? 0 : qint64(auto_.toDouble());
    return QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE <> %1").arg(seq);
}

// Opens the situation search, from the button or from F3. The test on the edit matters for the
// key, which could otherwise start a search while the situation is locked.
void TF_Historico_Cliente_Detalhe::b_situacaoClick() {
    if (!edtSituacaoCliente->isEnabled())
        return;
    frame::PesquisaCampo situacao;
    situacao.edit = edtSituacaoCliente;
    situacao.sql = QStringLiteral(
                       "SELECT DESCRICAO \"Descrição\", CODIGO_SITUACAO \"Código\"\n"
                       "  FROM TALDA_FIN.SITUACAO_CLIENTE\n WHERE %1\n ORDER BY DESCRICAO")
                       .arg(condicaoSituacao());
    situacao.resultado = 2;
    situacao.campo = QStringLiteral("CODIGO_SITUACAO");
    // Runs the same step as leaving the field by hand, so the description follows a situation
    // picked from the list.
    situacao.saida = [this] { edtSituacaoClienteExit(); };
    // Without a client row the choice has nowhere to go.
    if (!Q_Cliente.active() || Q_Cliente.isEmpty())
        frame::PesquisaValor(situacao);
    else
        frame::Pesquisa(Q_Cliente, situacao);
}

// Refreshes the description beside the code. Outside edit mode it returns at once, since a field
// can't be set then. The lookup uses the same condition as the search, so typing a code is held to
// the same choice as picking one.
void TF_Historico_Cliente_Detalhe::edtSituacaoClienteExit() {
    if (!Q_Cliente.editing())
        return;
    Q_Cliente.fieldByName(QStringLiteral("DESCRICAO_SITUACAO"))
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_SITUACAO"), condicaoSituacao(),
            Q_Cliente.fieldByName(QStringLiteral("CODIGO_SITUACAO")).value()));
}

void TF_Historico_Cliente_Detalhe::DBCheckBox1Click() {
    // The percentage can be edited just while its box is checked, and its colour is set along with
    // it to show the state.
    const bool marcado = DBCheckBox1->isChecked();
    DBEdit2->setEnabled(marcado);
    pintaHist(DBEdit2, marcado);
}

void TF_Historico_Cliente_Detalhe::DBCheckBox4Click() {
    edtDiasBloqueio->setEnabled(DBCheckBox4->isChecked());
}

// Returns false when the focus must stay. An empty percentage passes and so does exactly 100;
// 100.01 is refused with a message.
bool TF_Historico_Cliente_Detalhe::DBEdit2Exit() {
    if (!Q_Cliente.editing())
        return true;
    const plat::Field& f = Q_Cliente.fieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"));
    if (f.isNull() || f.asFloat() <= 100)
        return true;
    plat::messageDlg(QStringLiteral("O valor digitado não pode ser maior que 100%"),
                     plat::MsgType::Warning, plat::Btn::Ok);
    if (DBEdit2->isVisible())
        DBEdit2->setFocus();
    return false;
}

// Puts the chosen period in the caption: picking "Dia" gives "Limite p/ Dia".
void TF_Historico_Cliente_Detalhe::DBComboLimitePorChange() {
    lbLimitePedido->setCaption(QStringLiteral("Limite p/ ") + DBComboLimitePor->currentText());
}

void TF_Historico_Cliente_Detalhe::ckbIgnorarLimiteCreditoMatrizClick() {
    // Ignores changes of the box while the window is not showing, so the recalculation below is
    // left to clicks made on a visible form.
    if (!isVisible())
        return;
    Ajusta_Limite_Matriz();
    Carrega_Credito_Cliente();
}

// Sums the client's requests of origin 'FC' in situation 'P' and mirrors the total in the open
// row. Requests of 500 and 300 give 800; a client without any gives 0.
double TF_Historico_Cliente_Detalhe::Valor_Limite_Solicitado(const plat::Value& codigo) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT NVL(SUM(L.VALOR_SOLICITADO), 0) FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
        " WHERE L.ORIGEM = 'FC' AND L.SITUACAO = 'P' AND L.CODIGO_CLIENTE = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(codigo);
    q.open();
    const double valor = q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asFloat();
    if (Q_Cliente.active() && !Q_Cliente.isEmpty()) {
        plat::Field& f = Q_Cliente.fieldByName(QStringLiteral("VALOR_SOLICITADO"));
        // The row goes into edit mode just when the total differs, and stays in it.
        // VALOR_SOLICITADO is not one of the columns the UPDATE is built from, so this amount is
        // never written to the client.
        if ((f.isNull() ? 0 : f.asFloat()) != valor) {
            if (!Q_Cliente.editing())
                Q_Cliente.edit();
            f.setAsFloat(valor);
        }
    }
    return valor;
}

void TF_Historico_Cliente_Detalhe::Posiciona_Limite_Solicitado(const plat::Value& codigo) {
    // Hides the panel when nothing is pending. The call also refreshes the amount shown in it, so
    // it is needed even when the visibility would not change.
    pnlLimiteSolicitado->setVisible(Valor_Limite_Solicitado(codigo) > 0);
}

void TF_Historico_Cliente_Detalhe::SpdB_SolicitarCreditoClick() {
    if (!Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    const plat::Field& pendente = Q_Cliente.fieldByName(QStringLiteral("VALOR_SOLICITADO"));
    // One pending request at a time: a non-zero amount in the row blocks a new one until it is
    // settled.
    if (!pendente.isNull() && pendente.asFloat() != 0) {
        plat::messageDlg(QStringLiteral("Atenção! Existe solicitação pendente de aprovação."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    const plat::Value codigo = campoLista("CODIGO_CLIENTE");
    auto* lista = plat::Form::create<registry::TF_Solicita_Alteracao_Limite_Credito>(nullptr);
    try {
        registry::F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(QStringLiteral("FC"),
                                                                            codigo.toDouble());
    } catch (...) {
        // Both ways out release the list form and refresh the pending amount; on an error this
        // happens before the exception goes on to the caller.
        lista->release();
        Posiciona_Limite_Solicitado(codigo);
        throw;
    }
    lista->release();
    Posiciona_Limite_Solicitado(codigo);
}

// Releases a frozen limit through a stored procedure, after a confirmation, and then reloads what
// depends on it. The enabled test also covers calls that don't come from a click.
void TF_Historico_Cliente_Detalhe::btnDescongelarClick() {
    if (!btnDescongelar->isEnabled() || !Q_Cliente.active() || Q_Cliente.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja descongelar o limite de crédito do Cliente?"),
                         plat::MsgType::Confirmation,
                         plat::Btn::Yes | plat::Btn::No) != plat::mrYes)
        return;
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "CALL PKG_HISTORICO_PONTUAL_CLIENTE.INSERIR_HIST_PONTUALIDADE(:CODIGO_CLIENTE, 'D', "
        ":SEQUENCIAL_SITUACAO_CLIENTE, NULL)"));
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(campoLista("CODIGO_CLIENTE"));
    q.paramByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE"))
        .setValue(Q_Cliente.fieldByName(QStringLiteral("SEQUENCIAL_SITUACAO_CLIENTE")).value());
    q.execSql();
    // B_Grava is a different button from b_gravar, the one Habilita_Limite_Credito looks at.
    B_Grava->setEnabled(false);
    abreCliente();
    abreHistoricoPontualidade();
    // Comes after abreCliente because it reads SITUACAO_PONTUALIDADE, which must be the value from
    // after the procedure ran.
    Habilita_Limite_Credito();
}

void TF_Historico_Cliente_Detalhe::abreHistoricoPontualidade() {
    // The query is closed first, so that the grid is filled again for the client now selected and
    // not left with the previous one's rows.
    Q_HistoricoPontualidade.close();
    Q_HistoricoPontualidade.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_HistoricoPontualidade.open();
}

void TF_Historico_Cliente_Detalhe::periodoHistoricoAlteracao() {
    // A fixed 365 days, not a calendar year: when the span includes 29 February it begins one day
    // later than the same date of the previous year.
    const QDate hoje = plat::Clock::now().date();
    dtHistoricoInicial->setDate(hoje.addDays(-365));
    dtHistoricoFinal->setDate(hoje);
}

// Reads the range straight from the two date fields without testing them, so they must be filled
// before the call: by periodoHistoricoAlteracao or by the user, whose input B_FiltroHistoricoClick
// checks.
void TF_Historico_Cliente_Detalhe::abreHistoricoAlteracao() {
    Q_Historico_Alteracao.close();
    Q_Historico_Alteracao.paramByName(QStringLiteral("COD_CLIENTE"))
        .setValue(campoLista("CODIGO_CLIENTE"));
    Q_Historico_Alteracao.paramByName(QStringLiteral("DATA_INICIAL"))
        .setAsDate(dtHistoricoInicial->date());
    Q_Historico_Alteracao.paramByName(QStringLiteral("DATA_FINAL"))
        .setAsDate(dtHistoricoFinal->date());
    Q_Historico_Alteracao.open();
}

void TF_Historico_Cliente_Detalhe::B_FiltroHistoricoClick() {
    // Either date missing stops the filter with a message, and the grid keeps the rows of the last
    // query.
    if (dtHistoricoInicial->isBlank() || dtHistoricoFinal->isBlank()) {
        plat::messageDlg(QStringLiteral("A Data não pode estar vazia!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    abreHistoricoAlteracao();
}

}  // namespace settlement
