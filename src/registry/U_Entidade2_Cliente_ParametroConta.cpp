/*
 * Keeps a grid of ledger accounts per company for one client, stored in
 * TALDA_FIS.PARAMETRO_CLIENTE. Liga comes first: it hooks the query's events, the grid and the two
 * buttons to this object, and the other handlers reach the query through the Ligacao it stores. A
 * new row goes from the add button through beforeInsert and afterInsert. The typed company and
 * account are then checked on column exit and once more in beforePost, and afterPost sends the row
 * to the database. A refused step ends in SilentAbort, which stops the operation under way.
 */
#include "registry/U_Entidade2_Cliente_ParametroConta.h"

#include <QItemSelectionModel>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "registry/U_Entidade2_Cliente_Contabilidade.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// These numbers index the colunas vector in Liga, the grid's selected cell and the model columns
// compared in DBGrid15ColExit, so their order must match the order in which the columns are listed
// there.
enum ColunaParametroConta { kColEmpresa = 0, kColRazao = 1, kColConta = 2, kColDescricao = 3 };

plat::Field& campoParamConta(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// It ends by throwing, and callers rely on that: the lines after a call run only when the check
// has passed, with no return needed in between.
[[noreturn]] void recusaParamConta(const QString& texto) {
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

}  // namespace

TEntidade2ClienteParametroConta::TEntidade2ClienteParametroConta(QObject* parent)
    : QObject(parent) {
    // CODIGO_CLIENTE is written on insert but left out of the update, so an existing row stays
    // with its client. The joined names and the account number belong to other tables and are not
    // written either.
    Upd_ParametroConta.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIS.PARAMETRO_CLIENTE\n"
        "  (ID_PARAMETRO_CLIENTE, CODIGO_CLIENTE, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL)\n"
        "VALUES (:ID_PARAMETRO_CLIENTE, :CODIGO_CLIENTE, :CODIGO_EMPRESA, "
        ":CODIGO_CONTA_CONTABIL)"));
    // The row is found by the key it had before the edit, as the OLD_ parameter carries the
    // original value.
    Upd_ParametroConta.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIS.PARAMETRO_CLIENTE\n"
        "   SET CODIGO_EMPRESA = :CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL\n"
        " WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE"));
    Upd_ParametroConta.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIS.PARAMETRO_CLIENTE\n"
                       " WHERE ID_PARAMETRO_CLIENTE = :OLD_ID_PARAMETRO_CLIENTE"));
}

// Both joins are inner joins, so a row shows only when its company and its account both exist.
// Ordering by the key keeps rows in the order in which the sequence numbered them.
QString TEntidade2ClienteParametroConta::SqlParametroConta() {
    return QStringLiteral(
        "SELECT /*PRG#4358*/ X.ID_PARAMETRO_CLIENTE, X.CODIGO_CLIENTE, X.CODIGO_EMPRESA,\n"
        "       X.CODIGO_CONTA_CONTABIL, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA, C.CONTA,\n"
        "       C.DESCRICAO AS DESCRICAO_CONTA\n"
        "  FROM TALDA_FIS.PARAMETRO_CLIENTE X\n"
        "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
        "  JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.ID_PARAMETRO_CLIENTE");
}

// The struct is copied, but the query, grid and buttons in it are only borrowed and must outlive
// their use here. The handlers capture this object, so it must in turn live as long as the query
// and the widgets can call them.
void TEntidade2ClienteParametroConta::Liga(const Ligacao& ligacao) {
    ligacao_ = ligacao;
    plat::Query& query = *ligacao_.query;
    query.sql().setText(SqlParametroConta());
    query.setCachedUpdates(true);
    // With cached updates on, a post only changes the local copy. The statements in
    // Upd_ParametroConta run later, when afterPost or SpeedButton22Click applies the updates.
    query.setUpdateObject(&Upd_ParametroConta);
    query.beforeInsert = [this](plat::DataSet&) { beforeInsert(); };
    query.afterInsert = [this](plat::DataSet&) { afterInsert(); };
    // The grid itself is left writable further down, so it is this refusal that keeps an existing
    // row from being changed while the screen is read-only.
    query.beforeEdit = [this](plat::DataSet&) {
        if (ligacao_.somenteLeitura && ligacao_.somenteLeitura())
            throw plat::SilentAbort();
    };
    query.beforePost = [this](plat::DataSet&) { beforePost(); };
    query.afterPost = [this](plat::DataSet&) { afterPost(); };
    DS_ParametroConta.setDataSet(&query);
    DS_ParametroConta.listen([this](plat::DataEvent ev, plat::Field*) {
        // The delete button depends on whether a row exists, not on the values in it, so these two
        // events need no refresh.
        if (ev != plat::DataEvent::FieldChanged && ev != plat::DataEvent::UpdateRecord)
            HabilitaExclui();
    });

    plat::DBGrid* g = ligacao_.grade;
    std::vector<plat::GridColumn> colunas = {
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa"), 70},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), QStringLiteral("Razão Social"), 220},
        {QStringLiteral("CONTA"), QStringLiteral("Conta"), 90},
        {QStringLiteral("DESCRICAO_CONTA"), QStringLiteral("Descrição"), 220}};
    // These two texts are filled from the database once the company or the account is known, so
    // the user cannot type in them.
    colunas[kColRazao].readOnly = true;
    colunas[kColDescricao].readOnly = true;
    g->setColumns(colunas);
    g->setReadOnly(false);
    g->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) { DBGrid15KeyDown(key); };
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual, const QModelIndex& anterior) {
                colunaMudou(atual, anterior);
            });
    ligacao_.adiciona->onClick = [this](QWidget&) { SpeedButton21Click(); };
    ligacao_.exclui->onClick = [this](QWidget&) { SpeedButton22Click(); };
    // Sets the button's first state, since the listener above acts only on later events.
    HabilitaExclui();
}

// The read-only callback is optional; without it the list counts as writable. The button therefore
// needs an open query, at least one row and no read-only answer.
void TEntidade2ClienteParametroConta::HabilitaExclui() {
    const bool linha = q().active() && !q().isEmpty();
    const bool leitura = ligacao_.somenteLeitura && ligacao_.somenteLeitura();
    ligacao_.exclui->setEnabled(linha && !leitura);
}

void TEntidade2ClienteParametroConta::SpeedButton21Click() {
    // The single account and the list per company exclude each other. A null or blank account
    // number lets the list grow, so three spaces pass, while any other text stops here with the
    // warning.
    if (!ligacao_.contaUnica().isNull() && !ligacao_.contaUnica().toString().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Para adicionar as contas por Empresa o campo \"Conta "
                                        "Contábil\" não pode conter informação."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    if (!ligacao_.adiciona->isEnabled())
        return;
    // A false answer ends the click before any row is started, so there is no half-made row to
    // undo.
    if (!ligacao_.preparaCliente())
        return;
    if (!q().active()) {
        q().close();
        q().open();
    }
    // Opens the gate that beforeInsert checks. It holds for this one append: afterInsert shuts it
    // on success and the catch below shuts it on failure, otherwise typing in the grid could start
    // rows.
    permiteAdicionar_ = true;
    try {
        q().append();
    } catch (...) {
        permiteAdicionar_ = false;
        throw;
    }
    ligacao_.grade->setFocus();
    ligacao_.grade->setSelectedIndex(kColEmpresa);
}

void TEntidade2ClienteParametroConta::beforeInsert() {
    // Typing in the grid cannot start a row: only "Adiciona" does.
    if (!permiteAdicionar_)
        throw plat::SilentAbort();
}

// The key is drawn when the row starts rather than when it is posted, so a row cancelled later has
// already used up its number. The client's code is read through the callback at this moment, after
// preparaCliente has done its work.
void TEntidade2ClienteParametroConta::afterInsert() {
    campoParamConta(q(), "ID_PARAMETRO_CLIENTE")
        .setValue(plat::Value(
            frame::NextSequenceValue(QStringLiteral("talda_fis.sq_parametro_cliente"))));
    campoParamConta(q(), "CODIGO_CLIENTE").setValue(ligacao_.cliente());
    permiteAdicionar_ = false;
}

// One query tests both conditions, that the company exists and that it has at least one ledger
// account, which is why both cases share a message.
plat::Value TEntidade2ClienteParametroConta::confereEmpresa(const plat::Value& empresa) {
    plat::Query e;
    e.sql().setText(
        QStringLiteral("SELECT E.RAZAO_SOCIAL FROM TALDA_FIS.EMPRESA E\n"
                       " WHERE E.CODIGO_EMPRESA = :EMPRESA\n"
                       "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
                       "                WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"));
    e.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    e.open();
    if (e.isEmpty())
        recusaParamConta(
            QStringLiteral("Empresa inexistente ou não possui Plano de Contas cadastrado!"));
    return campoParamConta(e, "RAZAO_SOCIAL").value();
}

// Looks the account up by company and number together, then tests it in order: found, no child
// accounts, active. With deCliente it must also appear in CONTA_CONTABIL_CLIENTE; the column exit
// asks for that, beforePost does not.
void TEntidade2ClienteParametroConta::confereConta(const plat::Value& empresa,
                                                   const plat::Value& conta, bool deCliente) {
    plat::Query c;
    c.sql().setText(
        QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.DESCRICAO, C.ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.CODIGO_EMPRESA = :EMPRESA AND C.CONTA = :CONTA\n") +
        (deCliente
             ? QStringLiteral("   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
                              "                WHERE CC.CODIGO_CONTA_CONTABIL = "
                              "C.CODIGO_CONTA_CONTABIL)")
             : QString()));
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.paramByName(QStringLiteral("CONTA")).setValue(conta);
    c.open();
    if (c.isEmpty())
        recusaParamConta(QStringLiteral("Conta inexistente ou não cadastrada para esta empresa!"));
    // Only a last-level account is accepted: a FILHOS of 0 passes, while 2 is refused.
    if (campoParamConta(c, "FILHOS").asFloat() > 0)
        recusaParamConta(QStringLiteral("A conta não é do último nível !"));
    if (campoParamConta(c, "ATIVA").asInteger() == 0)
        recusaParamConta(QStringLiteral("Conta Contábil informada está desativada!"));
    // The row changes only after every test has passed. The user types CONTA, but
    // CODIGO_CONTA_CONTABIL is the column that is saved, so it must be set here.
    campoParamConta(q(), "DESCRICAO_CONTA").setValue(campoParamConta(c, "DESCRICAO").value());
    campoParamConta(q(), "CODIGO_CONTA_CONTABIL")
        .setValue(campoParamConta(c, "CODIGO_CONTA_CONTABIL").value());
}

// A row without a company or an account is dropped quietly: it is cancelled and the post aborted
// with no message. The company is checked before the account, because the account is searched
// within it.
void TEntidade2ClienteParametroConta::beforePost() {
    const plat::Value empresa = campoParamConta(q(), "CODIGO_EMPRESA").value();
    if (empresa.isNull()) {
        q().cancel();
        throw plat::SilentAbort();
    }
    campoParamConta(q(), "RAZAO_SOCIAL_EMPRESA").setValue(confereEmpresa(empresa));
    const plat::Value conta = campoParamConta(q(), "CONTA").value();
    if (conta.isNull()) {
        q().cancel();
        throw plat::SilentAbort();
    }
    confereConta(empresa, conta, false);
}

// Written at once; a failed write stays pending in the list.
void TEntidade2ClienteParametroConta::afterPost() {
    // The commit of the updates is reached only when applying them did not throw, so a failed row
    // is not marked as done.
    q().applyUpdates();
    q().commitUpdates();
}

void TEntidade2ClienteParametroConta::SpeedButton22Click() {
    if (!ligacao_.exclui->isEnabled())
        return;
    // Any answer but Yes leaves the row untouched. After Yes the removal is applied immediately,
    // like a post.
    if (plat::messageBox(QStringLiteral("Deseja excluir o registro?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    q().remove();
    q().applyUpdates();
    q().commitUpdates();
}

void TEntidade2ClienteParametroConta::DBGrid15KeyDown(int& key) {
    // F3 works only while a row is being edited or inserted, so that picking a value never starts
    // an edit by itself.
    if (key != Qt::Key_F3 || !q().active() || !q().editing())
        return;
    plat::DBGrid* g = ligacao_.grade;
    plat::Field* f = g->selectedField();
    if (!f)
        return;
    forms::TF_PesquisaGlobal5& p = *forms::F_PesquisaGlobal5;
    if (f->fieldName().compare(QLatin1String("CODIGO_EMPRESA"), Qt::CaseInsensitive) == 0) {
        const plat::Value empresa = p.Open(
            QStringLiteral("SELECT /*PRG#4358*/ E.Codigo_Empresa \"Código\", E.Razao_Social "
                           "\"Razão Social\"   FROM TALDA_FIS.EMPRESA E WHERE Exists (Select 1 "
                           "from talda_fis.conta_contabil c where c.codigo_empresa = "
                           "e.codigo_empresa ) ORDER BY E.Razao_Social"),
            1, 2, 1, forms::pgWordSearch);
        if (empresa.isNull())
            return;
        campoParamConta(q(), "CODIGO_EMPRESA").setValue(empresa);
        campoParamConta(q(), "RAZAO_SOCIAL_EMPRESA")
            .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                         QStringLiteral("RAZAO_SOCIAL"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
        return;
    }
    if (f->fieldName().compare(QLatin1String("CONTA"), Qt::CaseInsensitive) != 0)
        return;
    const plat::Value empresa = campoParamConta(q(), "CODIGO_EMPRESA").value();
    TAbaClienteContabilidade::VerificaPermissaoContaCliente(empresa);
    // Offers last-level accounts of the row's company that are linked in CONTA_CONTABIL_CLIENTE.
    // Inactive accounts are not filtered out here; confereConta refuses them when the row is
    // posted.
    const QString sql = QStringLiteral(
        "SELECT /*PRG#4358*/ c.Conta \"Código\", c.Classificacao \"Classificação\",\n"
        "       c.Descricao \"Descrição\"\n"
        "  FROM TALDA_FIS.CONTA_CONTABIL c\n"
        " WHERE pkg_conta_contabil.possui_filhos(c.codigo_conta_contabil) = 0\n"
        "   AND EXISTS (SELECT 1 FROM talda_fis.conta_contabil_cliente cc\n"
        "                WHERE cc.codigo_conta_contabil = c.codigo_conta_contabil)\n"
        "   AND c.Codigo_empresa = :EMPRESA\n"
        " ORDER BY c.Classificacao");
    // The company is bound on the dialog's query and kept across its searches.
    p.Query->close();
    p.Query->sql().setText(sql);
    p.Query->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    const plat::Value conta = p.Open(sql, 1, 2, 1, forms::pgWordSearch);
    if (conta.isNull())
        return;
    campoParamConta(q(), "CONTA").setValue(conta);
    // The dialog returns the account number, which is looked up together with the company to find
    // the key. When nothing matches, name and key are emptied so that those of an earlier account
    // do not remain.
    plat::Query c;
    c.sql().setText(
        QStringLiteral("SELECT CODIGO_CONTA_CONTABIL, DESCRICAO\n"
                       "  FROM TALDA_FIS.CONTA_CONTABIL\n"
                       " WHERE CONTA = :CONTA AND CODIGO_EMPRESA = :EMPRESA"));
    c.paramByName(QStringLiteral("CONTA")).setValue(conta);
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.open();
    campoParamConta(q(), "DESCRICAO_CONTA")
        .setValue(c.isEmpty() ? plat::Value() : campoParamConta(c, "DESCRICAO").value());
    campoParamConta(q(), "CODIGO_CONTA_CONTABIL")
        .setValue(c.isEmpty() ? plat::Value()
                              : campoParamConta(c, "CODIGO_CONTA_CONTABIL").value());
    // Posting runs beforePost, so the picked account goes through the same checks as a typed one,
    // and afterPost then writes it.
    if (q().editing())
        q().post();
    // This move triggers the exit of the account column, which does nothing because the row is no
    // longer being edited.
    g->setSelectedIndex(kColEmpresa);
}

void TEntidade2ClienteParametroConta::DBGrid15ColExit(int coluna) {
    if (!q().active() || !q().editing())
        return;
    // An empty company cancels the whole row, while an empty account below only leaves the row
    // open. A valid account posts the row, so leaving that column is what normally saves it.
    if (coluna == kColEmpresa) {
        const plat::Value empresa = campoParamConta(q(), "CODIGO_EMPRESA").value();
        if (empresa.isNull()) {
            q().cancel();
            return;
        }
        campoParamConta(q(), "RAZAO_SOCIAL_EMPRESA").setValue(confereEmpresa(empresa));
        return;
    }
    if (coluna != kColConta)
        return;
    const plat::Value conta = campoParamConta(q(), "CONTA").value();
    if (conta.isNull())
        return;
    confereConta(campoParamConta(q(), "CODIGO_EMPRESA").value(), conta, true);
    q().post();
}

// A column left for another on the same row runs its exit; a refused exit
// brings the cell back.
void TEntidade2ClienteParametroConta::colunaMudou(const QModelIndex& atual,
                                                  const QModelIndex& anterior) {
    // Going from row 3, column 2 to row 3, column 0 runs the exit of column 2; going to row 4 does
    // not, and there beforePost makes the checks when the row is posted.
    if (voltando_ || !anterior.isValid() || !atual.isValid() ||
        atual.column() == anterior.column() || atual.row() != anterior.row())
        return;
    // Turns true only if the exit returns normally; a refusal throws and leaves it false.
    bool aceito = false;
    plat::guard([&] {
        DBGrid15ColExit(anterior.column());
        aceito = true;
    });
    if (aceito || !ligacao_.grade->model())
        return;
    // Setting the cell fires this handler again. Without the flag that second call would run the
    // exit of the column just entered.
    voltando_ = true;
    ligacao_.grade->setCurrentIndex(anterior);
    voltando_ = false;
}

}  // namespace registry
