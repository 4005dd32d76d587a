/*
 * Edits one row of a payable title's cost distribution: value, commitment or account, cost object,
 * note and accounting history. The row lives in a dataset owned by the detail form, so what is
 * typed here changes that form's current record directly. Look-ups and exit checks run the same
 * SQL texts, which read the company and commitment from key lists that must be filled just before
 * each run. With the unified chart of accounts, the account's own settings also decide whether the
 * cost object is filled in, free or cleared. Showing, saving and closing branch on whether the
 * detail is a return (Devolucao).
 */
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// Key lists of TALDA.CLAUSULA_IN read by the look-ups' texts.
constexpr int kListaEmpresaCusto = 743;
// Holds the row's commitment for sqlObjetos, while the list above holds the title's company for
// both look-ups. listaCodigos fills the two together.
constexpr int kListaEmpenhoCusto = 744;

// The result is SQL text, not a value: the list is read when the query runs. listaCodigos leaves
// one number in each list, so MAX just makes the subselect a single value. An empty list gives
// NULL, and a comparison with it matches no row.
QString daLista(int chave) {
    return QStringLiteral("(SELECT MAX(L.NUMERO) FROM TALDA.CLAUSULA_IN L WHERE L.CHAVE = %1)")
        .arg(chave);
}

// The cost objects linked to the employee whose user name is the database session's user, compared
// without regard to case. The text brings its own parentheses so that it can follow IN directly.
const QString kObjetosDoUsuarioCusto = QStringLiteral(
    "(SELECT OCF.CODIGO_OBJETO_CUSTO FROM TALDA_GER.OBJETO_CUSTO_FUNCIONARIO OCF "
    "JOIN TALDA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO "
    "WHERE UPPER(FU.USERNAME) = UPPER(SESSION_USER))");

// The title's company and the companies it is a branch of.
QString empresasDaConta(const QString& empresa) {
    // The argument is put into the SQL twice as text, so a subselect such as daLista's fits as
    // well as a number. If company 5 is registered as a branch of company 1, accounts of both 5
    // and 1 qualify.
    return QStringLiteral(
               "(C.CODIGO_EMPRESA = %1 OR C.CODIGO_EMPRESA IN (SELECT "
               "FI.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL FI WHERE "
               "FI.CODIGO_EMPRESA_FILIAL = %1))")
        .arg(empresa);
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TF_Titulo_Pagar_Detalhe* detalhe)
    : forms::TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setCaption(QStringLiteral("Distribuição Financeira"));
    // The controls come first, because criaPesquisas attaches its handlers to the edits and
    // buttons created there.
    criaControles();
    criaPesquisas();
    resize(620, 380);
}

// Dereferences the detail form's query on each call, so that query must exist for as long as this
// form is used.
plat::DataSet& TF_Titulo_Pagar_Detalhe_Custo::linha() const {
    return *detalhe_->Q_Custo_Titulo_Pagar;
}

plat::Field& TF_Titulo_Pagar_Detalhe_Custo::campo(const char* nome) const {
    return linha().fieldByName(QString::fromLatin1(nome));
}

void TF_Titulo_Pagar_Detalhe_Custo::criaControles() {
    // Every bound control below uses this one data source, so they all follow the same current
    // row. The description texts are bound to DESCRICAO_ fields that the exit handlers fill after
    // checking or looking up the code beside them.
    plat::DataSource* ds = detalhe_->DS_Custo_Titulo_Pagar.get();
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    auto texto = [&](const char* nome, const QString& t, int l, int c) {
        auto* x = new plat::Label(QString::fromLatin1(nome), t, painel);
        g->addWidget(x, l, c);
        return x;
    };
    texto("Label_Distribuido", QStringLiteral("Distribuído"), 0, 0);
    lbDistribuido = texto("lbDistribuido", QString(), 0, 1);
    texto("Label_ADistribuir", QStringLiteral("A Distribuir"), 0, 2);
    lbADistribuir = texto("lbADistribuir", QString(), 0, 3);
    texto("Label_Valor", QStringLiteral("Valor"), 1, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    DBEdit1->setDataField(ds, QStringLiteral("VALOR"));
    g->addWidget(DBEdit1, 1, 1);

    gbDestino = new plat::GroupBox(QStringLiteral("gbDestino"), QStringLiteral("Destino"), painel);
    auto* d = new QGridLayout(gbDestino);
    lbEmpenho = new plat::Label(QStringLiteral("lbEmpenho"), QStringLiteral("Empenho"), gbDestino);
    d->addWidget(lbEmpenho, 0, 0);
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), gbDestino);
    DBEdit2->setDataField(ds, QStringLiteral("CODIGO_EMPENHO"));
    d->addWidget(DBEdit2, 0, 1);
    b_empenho =
        new plat::SpeedButton(QStringLiteral("b_empenho"), QStringLiteral("..."), gbDestino);
    d->addWidget(b_empenho, 0, 2);
    auto* descEmpenho = new plat::DBText(QStringLiteral("DBText_Empenho"), gbDestino);
    descEmpenho->setDataField(ds, QStringLiteral("DESCRICAO_EMPENHO"));
    d->addWidget(descEmpenho, 0, 3);
    d->addWidget(
        new plat::Label(QStringLiteral("Label_Objeto"), QStringLiteral("Objeto Custo"), gbDestino),
        1, 0);
    DBEdit3 = new plat::DBEdit(QStringLiteral("DBEdit3"), gbDestino);
    DBEdit3->setDataField(ds, QStringLiteral("CODIGO_OBJETO_CUSTO"));
    d->addWidget(DBEdit3, 1, 1);
    b_objeto = new plat::SpeedButton(QStringLiteral("b_objeto"), QStringLiteral("..."), gbDestino);
    d->addWidget(b_objeto, 1, 2);
    auto* descObjeto = new plat::DBText(QStringLiteral("DBText_Objeto"), gbDestino);
    descObjeto->setDataField(ds, QStringLiteral("DESCRICAO_OBJETO_CUSTO"));
    d->addWidget(descObjeto, 1, 3);
    L_Conta_Contabil = new plat::Label(QStringLiteral("L_Conta_Contabil"), QString(), gbDestino);
    d->addWidget(L_Conta_Contabil, 2, 0, 1, 4);
    g->addWidget(gbDestino, 2, 0, 1, 4);

    texto("Label_Observacao", QStringLiteral("Observaçâo"), 3, 0);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    DBMemo1->setDataField(ds, QStringLiteral("OBSERVACAO"));
    g->addWidget(DBMemo1, 4, 0, 1, 4);

    Panelhistorico = new plat::Panel(QStringLiteral("Panelhistorico"), painel);
    auto* h = new QHBoxLayout(Panelhistorico);
    h->addWidget(new QLabel(QStringLiteral("Histórico Contábil"), Panelhistorico));
    edtHistorico = new plat::DBEdit(QStringLiteral("edtHistorico"), Panelhistorico);
    edtHistorico->setDataField(ds, QStringLiteral("CODIGO_HISTORICO"));
    h->addWidget(edtHistorico);
    btn_historico = new plat::SpeedButton(QStringLiteral("btn_historico"), QStringLiteral("..."),
                                          Panelhistorico);
    h->addWidget(btn_historico);
    auto* descHistorico = new plat::DBText(QStringLiteral("DBText_Historico"), Panelhistorico);
    descHistorico->setDataField(ds, QStringLiteral("DESCRICAO_HISTORICO"));
    h->addWidget(descHistorico, 1);
    g->addWidget(Panelhistorico, 5, 0, 1, 4);
    bodyLayout()->addWidget(painel, 1);

    // The handlers are attached after all controls exist. The first two may throw SilentAbort when
    // the code is refused, so whatever triggers an exit must expect it.
    DBEdit2->onExit = [this](QWidget&) { EmpenhoExit(); };
    DBEdit3->onExit = [this](QWidget&) { ObjetoExit(); };
    edtHistorico->onExit = [this](QWidget&) { HistoricoExit(); };
}

// Call this right before running sqlEmpenhos or sqlObjetos. Each list is cleared before its single
// value is added; otherwise daLista's MAX could pick a larger number left from another title or
// row.
void TF_Titulo_Pagar_Detalhe_Custo::listaCodigos() {
    plat::Query& t = *detalhe_->lista()->Q_TituloPagar;
    frame::ClearInList(kListaEmpresaCusto);
    frame::AddToInList(kListaEmpresaCusto,
                       plat::Value(t.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger()));
    frame::ClearInList(kListaEmpenhoCusto);
    frame::AddToInList(kListaEmpenhoCusto, plat::Value(campo("CODIGO_EMPENHO").asInteger()));
}

// Returns description first and code second, an order the callers rely on: the look-up takes
// column 2 and EmpenhoExit reads field 0. The text ends inside its WHERE clause with no ORDER BY,
// so a caller can append another AND.
QString TF_Titulo_Pagar_Detalhe_Custo::sqlEmpenhos() const {
    const QString empresa = daLista(kListaEmpresaCusto);
    const QString tipo = QStringLiteral(
        "E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EXISTS (SELECT 1 FROM "
        "TALDA_GER.GRUPO_EMPENHO G WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND "
        "G.TIPO IN ('D', 'I'))");
    // Under the unified chart the commitment code is matched to an account number. The account
    // must belong to the title's company or to one it is a branch of, and must have no child
    // accounts.
    if (plano_contas_unificado == 1)
        return QStringLiteral(
                   "SELECT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO "
                   "\"Conta Contábil\" FROM TALDA_GER.EMPENHO E WHERE ") +
               tipo +
               QStringLiteral(
                   " AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C WHERE "
                   "C.CONTA = E.CODIGO_EMPENHO AND ") +
               empresasDaConta(empresa) +
               QStringLiteral(
                   " AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0)");
    // Otherwise the commitment must be tied in EMPENHO_CONTA to the title's company and to at
    // least one cost object the user is linked to.
    return QStringLiteral(
               "SELECT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO "
               "\"Código Empenho\" FROM TALDA_GER.EMPENHO E WHERE ") +
           tipo +
           QStringLiteral(
               " AND EXISTS (SELECT 1 FROM TALDA_GER.EMPENHO_CONTA EC WHERE "
               "EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = ") +
           empresa + QStringLiteral(" AND EC.CODIGO_OBJETO_CUSTO IN ") + kObjetosDoUsuarioCusto +
           QStringLiteral(")");
}

// Under the unified chart this depends on possui_objeto_custo, so verifica_conta_contabil has to
// run first for the row's current account. Like sqlEmpenhos, it gives description then code and
// leaves the WHERE clause open for a further AND.
QString TF_Titulo_Pagar_Detalhe_Custo::sqlObjetos() const {
    QString s = QStringLiteral(
                    "SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\", "
                    "O.CODIGO_OBJETO_CUSTO \"Código\" FROM TALDA_GER.OBJETO_CUSTO O "
                    "WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN ") +
                kObjetosDoUsuarioCusto;
    const QString empenho = daLista(kListaEmpenhoCusto);
    if (plano_contas_unificado == 1) {
        // The list is narrowed to the account's objects only when it has more than one. With 3
        // linked objects, only those of the 3 that the user also holds appear; with a count of 0
        // or 1, the user's active objects are listed without this filter.
        if (possui_objeto_custo > 1)
            s += QStringLiteral(
                     " AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO "
                     "L JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
                     "L.CODIGO_CONTA_CONTABIL WHERE L.CODIGO_OBJETO_CUSTO = "
                     "O.CODIGO_OBJETO_CUSTO AND C.CONTA = ") +
                 empenho + QStringLiteral(")");
        return s;
    }
    return s +
           QStringLiteral(
               " AND EXISTS (SELECT 1 FROM TALDA_GER.EMPENHO_CONTA EC WHERE "
               "EC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND EC.CODIGO_EMPENHO = ") +
           empenho + QStringLiteral(" AND EC.CODIGO_EMPRESA = ") + daLista(kListaEmpresaCusto) +
           QStringLiteral(")");
}

// liga makes the button and F3 open the same look-up; escolhe describes that look-up and passes
// the field's exit handler along as saida. Both are captured by copy in the handlers, since these
// outlive this method.
void TF_Titulo_Pagar_Detalhe_Custo::criaPesquisas() {
    auto liga = [](plat::DBEdit* edit, plat::SpeedButton* botao, bool soComBotao,
                   const std::function<void()>& abre) {
        botao->onClick = [abre](QWidget&) { abre(); };
        edit->onKeyDown = [abre, botao, soComBotao](QWidget&, int& key, Qt::KeyboardModifiers) {
            // With soComBotao set, a disabled button blocks F3 too, so the key cannot get round
            // the lock made by travaObjeto.
            if (key != Qt::Key_F3 || (soComBotao && !botao->isEnabled()))
                return;
            // Clearing the key marks it as handled here.
            key = 0;
            abre();
        };
    };
    auto escolhe = [this](plat::DBEdit* edit, const QString& sql, int resultado, const char* c,
                          const std::function<void()>& saida) {
        frame::PesquisaCampo p;
        p.edit = edit;
        p.sql = sql;
        // Number of the result column that holds the code, counted from 1: 2 for commitments and
        // objects, 1 for the history, whose query selects its code first.
        p.resultado = resultado;
        p.campoPadrao = 1;
        p.dialogo = frame::PesquisaDialogo::Global2;
        p.campo = QString::fromLatin1(c);
        p.saida = saida;
        frame::Pesquisa(linha(), p);
    };
    liga(DBEdit2, b_empenho, false, [this, escolhe] {
        // The lists are refreshed on each opening, not once at creation, because the current title
        // and row change while the form lives.
        listaCodigos();
        escolhe(DBEdit2, sqlEmpenhos(), 2, "CODIGO_EMPENHO", [this] { EmpenhoExit(); });
    });
    liga(DBEdit3, b_objeto, true, [this, escolhe] {
        // Refreshes possui_objeto_custo before sqlObjetos builds its text from it. The check may
        // also fill, clear or lock the cost object.
        if (plano_contas_unificado == 1)
            verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
        listaCodigos();
        escolhe(DBEdit3, sqlObjetos(), 2, "CODIGO_OBJETO_CUSTO", [this] { ObjetoExit(); });
    });
    liga(edtHistorico, btn_historico, true, [this, escolhe] {
        escolhe(edtHistorico,
                QStringLiteral("SELECT /*PRG #6101*/ CODIGO_HISTORICO \"Código\", DESCRICAO "
                               "\"Descrição\" FROM TALDA_FIS.HISTORICO ORDER BY DESCRICAO"),
                1, "CODIGO_HISTORICO", [this] { HistoricoExit(); });
    });
}

// ------------------------------------------------------------------ account rule

void TF_Titulo_Pagar_Detalhe_Custo::travaObjeto(bool travado) {
    // Locking makes the edit read-only and does not disable it. ObjetoExit tests isEnabled, so it
    // still runs its check on a locked field.
    DBEdit3->setReadOnly(travado);
    b_objeto->setEnabled(!travado);
}

// Applies the account's rule to the row's cost object. The query brings the account's cost-centre
// flag and how many objects it is linked to; the branches then fill and lock the single object,
// leave the choice to the user, or clear and lock the field. The counts are kept in members for
// sqlObjetos.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(const plat::Value& empenho) {
    plat::Query q;
    // CODIGO_OBJETO_CUSTO is non-null only when exactly one object is linked, thanks to HAVING
    // COUNT(*) = 1. The final ORDER BY puts true before false, so the title's own company wins
    // over a parent company when both have the account, and LIMIT 1 drops the other.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #4046*/ E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, "
        "(SELECT COUNT(*) FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE "
        "L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO, "
        "(SELECT MAX(L.CODIGO_OBJETO_CUSTO) FROM TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO L WHERE "
        "L.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL HAVING COUNT(*) = 1) "
        "CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA FROM TALDA_GER.EMPENHO E "
        "JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA "
        "IN (SELECT FI.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = "
        ":EMPRESA)) ORDER BY C.CODIGO_EMPRESA = :EMPRESA DESC LIMIT 1"));
    q.paramByName(QStringLiteral("EMPENHO")).setValue(empenho);
    q.paramByName(QStringLiteral("EMPRESA"))
        .setValue(detalhe_->lista()
                      ->Q_TituloPagar->fieldByName(QStringLiteral("CODIGO_EMPRESA"))
                      .value());
    q.open();
    // The branches below may write to the row, so it is put into edit first, even when in the end
    // only the lock changes.
    if (!linha().editing())
        linha().edit();
    // An unknown account counts as having no cost centre and no objects, which leads to the last
    // branch: the cost object is cleared and locked.
    possui_centro_custo = q.isEmpty() ? 0 : q.field(1).asInteger();
    possui_objeto_custo = q.isEmpty() ? 0 : q.field(2).asInteger();
    codigo_conta_contabil = q.isEmpty() ? plat::Value() : q.field(4).value();
    const bool origemA = campo("ORIGEM").asString() == QLatin1String("A");
    // One possible object leaves nothing to choose. An account with the flag at 1 and only object
    // 30 linked gets 30 and its description written into the row, replacing what was there.
    if (possui_centro_custo == 1 && possui_objeto_custo == 1) {
        const plat::Value objeto = q.field(3).value();
        campo("CODIGO_OBJETO_CUSTO").setValue(objeto);
        campo("DESCRICAO_OBJETO_CUSTO")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_GER.OBJETO_CUSTO"),
                                         QStringLiteral("DESCRICAO"),
                                         QStringLiteral("CODIGO_OBJETO_CUSTO"), QString(), objeto));
        travaObjeto(true);
    } else if (possui_centro_custo != 0) {
        // FormShow disables the destination controls of rows with ORIGEM "A". Unlocking would
        // enable b_objeto again, so such rows are left as they are.
        if (!origemA)
            travaObjeto(false);
    } else {
        // An account without a cost centre takes no cost object, so code and description are
        // cleared together.
        campo("CODIGO_OBJETO_CUSTO").clear();
        campo("DESCRICAO_OBJETO_CUSTO").clear();
        travaObjeto(true);
    }
}

// ------------------------------------------------------------------ exits

void TF_Titulo_Pagar_Detalhe_Custo::EmpenhoExit() {
    // An empty commitment passes here without a message, so the user can move between fields;
    // B_GravaClick refuses it when saving.
    if (!DBEdit2->isEnabled() || campo("CODIGO_EMPENHO").isNull())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
    listaCodigos();
    plat::Query q;
    // Checks the typed code with the look-up's own conditions, so a code is accepted by hand only
    // if the look-up would also offer it.
    q.sql().setText(sqlEmpenhos() + QStringLiteral(" AND E.CODIGO_EMPENHO = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(campo("CODIGO_EMPENHO").value());
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(
            plano_contas_unificado == 1
                ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar "
                                 "ativa ou não estar marcada como visível para o módulo "
                                 "financeiro! Verifique o cadastro de Conta Contábil!")
                : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido "
                                 "para o usuário, pode não estar ativo ou não ser um empenho "
                                 "financeiro! Verifique no cadastro de empenho!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The user has been told, so the abort carries no further message. It leaves before the
        // description is written.
        throw plat::SilentAbort();
    }
    if (!linha().editing())
        linha().edit();
    // Code 120 with the description "Energia" is shown as "(120) Energia".
    campo("DESCRICAO_EMPENHO")
        .setAsString(QStringLiteral("(") + campo("CODIGO_EMPENHO").asString().trimmed() +
                     QStringLiteral(") ") + q.field(0).asString().trimmed());
}

// The account the row posts to, for the commitment, company and cost object.
void TF_Titulo_Pagar_Detalhe_Custo::mostraConta(bool soDoEmpenho) {
    plat::Query q;
    // The database function finds the account number. With soDoEmpenho the commitment, company and
    // object must also be tied in EMPENHO_CONTA, otherwise the caption goes blank. The casts give
    // the parameters a definite type, also when the row's value is null.
    q.sql().setText(
        QStringLiteral(
            "SELECT /*PRG #4046*/ C.CONTA || ' - ' || C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C "
            "WHERE C.CONTA = TALDA_FIN.PROCURA_CONTA_EMPENHO(CAST(:EMPENHO AS NUMERIC), "
            "CAST(:EMPRESA AS NUMERIC), CAST(:OBJETO AS NUMERIC))") +
        (soDoEmpenho ? QStringLiteral(" AND EXISTS (SELECT 1 FROM TALDA_GER.EMPENHO_CONTA EC "
                                      "WHERE EC.CODIGO_EMPENHO = CAST(:EMPENHO AS NUMERIC) AND "
                                      "EC.CODIGO_EMPRESA = CAST(:EMPRESA AS NUMERIC) AND "
                                      "EC.CODIGO_OBJETO_CUSTO = CAST(:OBJETO AS NUMERIC))")
                     : QString()) +
        QStringLiteral(" LIMIT 1"));
    q.paramByName(QStringLiteral("EMPENHO")).setValue(campo("CODIGO_EMPENHO").value());
    q.paramByName(QStringLiteral("EMPRESA"))
        .setValue(detalhe_->lista()
                      ->Q_TituloPagar->fieldByName(QStringLiteral("CODIGO_EMPRESA"))
                      .value());
    q.paramByName(QStringLiteral("OBJETO")).setValue(campo("CODIGO_OBJETO_CUSTO").value());
    q.open();
    L_Conta_Contabil->setCaption(q.isEmpty() ? QString() : q.field(0).asString());
}

void TF_Titulo_Pagar_Detalhe_Custo::ObjetoExit() {
    // A disabled edit cannot have been changed by the user, so the object is not checked again and
    // only the account caption is refreshed, with the stricter condition.
    if (!DBEdit3->isEnabled()) {
        mostraConta(true);
        return;
    }
    if (campo("CODIGO_OBJETO_CUSTO").isNull())
        return;
    // Must come before sqlObjetos, which reads the count set here. It may also replace or clear
    // the object just typed, and the query below then checks the value left in the row.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
    listaCodigos();
    plat::Query q;
    q.sql().setText(sqlObjetos() + QStringLiteral(" AND O.CODIGO_OBJETO_CUSTO = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setValue(campo("CODIGO_OBJETO_CUSTO").value());
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(
            plano_contas_unificado == 1
                ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não "
                                 "permitido para o usuário, pode não estar ativo ou não pertencer "
                                 "a esta conta contábil! Verifique no cadastro de Conta Contábil!")
                : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não "
                                 "permitido para o usuário, pode não estar ativo ou não pertencer "
                                 "a este empenho! Verifique no cadastro de empenho!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    // Without the unified chart nothing above has put the row into edit, so this is needed before
    // the description is written.
    if (!linha().editing())
        linha().edit();
    campo("DESCRICAO_OBJETO_CUSTO").setValue(q.field(0).value());
    mostraConta(false);
}

void TF_Titulo_Pagar_Detalhe_Custo::HistoricoExit() {
    const plat::Value codigo = campo("CODIGO_HISTORICO").value();
    // Unlike the other two exits, this one does not start an edit: passing through the field on a
    // row being browsed leaves it unchanged.
    if (!linha().editing())
        return;
    // An empty code gives null for both columns, so clearing the history also clears its id and
    // description.
    auto busca = [&](const char* coluna) {
        return codigo.isNull()
                   ? plat::Value()
                   : frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                        QString::fromLatin1(coluna),
                                        QStringLiteral("CODIGO_HISTORICO"), QString(), codigo);
    };
    campo("ID_HISTORICO").setValue(busca("ID_HISTORICO"));
    campo("DESCRICAO_HISTORICO").setValue(busca("DESCRICAO"));
}

// ------------------------------------------------------------------ show, save, close

void TF_Titulo_Pagar_Detalhe_Custo::MostraTotais(const QString& distribuido, const QString& falta) {
    lbDistribuido->setCaption(distribuido);
    lbADistribuir->setCaption(falta);
}

// The steps go from general to specific, and later ones override earlier ones: base set-up,
// buttons, the row's origin, the account rule and, last, the closed entry note. Keep that order
// when adding a step.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow() {
    FirstTabField = DBEdit1;
    forms::TF_DetailGrid2::FormShow();
    const bool devolucao = detalhe_->Devolucao();
    B_Grava->setEnabled(true);
    Grava1->setEnabled(true);
    B_Novo->setEnabled(!devolucao);
    Novo1->setEnabled(!devolucao);
    // Read again at each showing and before ObjetoExit runs, because the exits and the SQL texts
    // branch on it.
    plano_contas_unificado =
        int(frame::ConfigValue(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt());
    const bool origemA = campo("ORIGEM").asString() == QLatin1String("A");
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, b_empenho, DBEdit3, b_objeto})
        w->setEnabled(!origemA);
    // Removes a lock left by the row shown before; the account rule below can set it again for
    // this one.
    DBEdit3->setReadOnly(false);
    if (linha().state() == plat::DataSet::State::Insert)
        L_Conta_Contabil->setCaption(QString());
    else {
        // Running the exit loads the account caption, and checks the stored object when its edit
        // is enabled. A refusal must not keep the form from opening.
        try {
            ObjetoExit();
        } catch (const plat::SilentAbort&) {
            // Told already; the row opens as it is stored.
        }
    }
    const bool unificado = plano_contas_unificado == 1;
    // The state is tested after ObjetoExit, which may itself have put the row into edit. This call
    // also covers a row with no cost object, where ObjetoExit returns before applying the rule.
    if (linha().state() == plat::DataSet::State::Edit && unificado)
        verifica_conta_contabil(campo("CODIGO_EMPENHO").value());
    lbEmpenho->setCaption(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    L_Conta_Contabil->setVisible(!unificado);
    // The history panel appears only when this parameter exists and equals 1; a missing one hides
    // it.
    const plat::Value historico =
        frame::LookupValue(QStringLiteral("TALDA_FIS.PARAMETRO_CONTABIL"),
                           QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                           plat::Value(QStringLiteral("p$_visualiza_historico_titulo_pagar")));
    Panelhistorico->setVisible(!historico.isNull() && historico.toInt() == 1);
    detalhe_->ReabreTotalCusto();
    // A closed entry note overrides everything enabled above, so this block has to stay last.
    if (detalhe_->v_nota_entrada_fechado == 1) {
        frame::SetControlsEnabled(gbDestino, false);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, B_Novo, B_Grava})
            w->setEnabled(false);
        Novo1->setEnabled(false);
        Grava1->setEnabled(false);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick() {
    if (!B_Grava->isEnabled())
        return;
    // Run before the commitment is tested, so that the test sees what the exits leave in the row.
    ExecutaOnExit();
    if (campo("CODIGO_EMPENHO").isNull()) {
        plat::messageDlg(QStringLiteral("Cadastre um empenho válido!"), plat::MsgType::Information,
                         plat::Btn::Ok);
        if (DBEdit2->isVisible() && DBEdit2->isEnabled())
            DBEdit2->setFocus();
        return;
    }
    // An ordinary title is saved by the base form. A return is written here instead: the row is
    // posted, its pending updates are applied and committed, and the form closes.
    if (!detalhe_->Devolucao()) {
        forms::TF_DetailGrid2::B_GravaClick();
        return;
    }
    plat::DataSet& c = linha();
    try {
        if (c.editing())
            c.post();
        c.applyUpdates();
        c.commitUpdates();
    } catch (...) {
        // After a failure the row goes back into edit, if there is one and it is not already
        // editing, so the user can correct it and try again. The error is passed on, and closeForm
        // is not reached.
        if (c.active() && !c.editing() && !c.isEmpty())
            c.edit();
        throw;
    }
    closeForm();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(plat::CloseAction& action) {
    plat::DataSet& c = linha();
    if (detalhe_->Devolucao()) {
        // On a return, the question is asked only if updates are pending or the current row was
        // modified. A Yes saves with the same steps as B_GravaClick; an error there leaves this
        // method before the totals are reopened.
        if (c.active() && (c.updatesPending() || frame::IsDataSetModified(&c)) &&
            plat::messageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                             plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
            if (c.editing())
                c.post();
            c.applyUpdates();
            c.commitUpdates();
        }
    } else {
        forms::TF_DetailGrid2::FormClose(action);
    }
    // Both paths may have changed the distributed values, so the detail form's totals are reopened
    // after either.
    detalhe_->ReabreTotalCusto();
}

}  // namespace payables
