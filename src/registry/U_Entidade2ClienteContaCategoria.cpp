/*
 * Edits the rows that tie a client and an order category to a ledger account, an optional history
 * and an optional company. LigaConsulta must run first: it gives the caller's query its SELECT,
 * its cached-update statements and its insert, post and error hooks, and the remaining methods
 * then work on that query through linha(). The user types readable codes or picks them in a
 * search, and the exit handlers fill in the matching descriptions. The before-post hook checks the
 * row again and turns the account number and history code into the stored ids. A refused post
 * shows a message, focuses the field and throws SilentAbort.
 */
#include "registry/U_Entidade2ClienteContaCategoria.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/DbError.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "ui/Dialogs.h"

namespace registry {

// Points at the form built last. The destructor clears it only while it still names the form being
// destroyed, so an older form going away does not erase a newer one.
TF_Entidade2ClienteContaCategoria* F_Entidade2ClienteContaCategoria = nullptr;

namespace {

// Returns a reference to the field itself, so the callers both read and assign through it.
plat::Field& campoContaCat(plat::DataSet& q, const char* nome) {
    return q.fieldByName(QString::fromLatin1(nome));
}

// Skips a null, hidden or disabled widget. Without the visibility test, Qt would remember the
// request and move the focus once the widget is shown.
void focaContaCat(QWidget* w) {
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// Refuses the post with the error and the focus on the field to fix.
[[noreturn]] void recusaContaCat(const QString& texto, QWidget* campo) {
    // The message comes before the focus, so that closing the dialog does not take the focus away
    // again. The throw comes last and ends the caller too, which is why the checks that use this
    // need no else branch.
    plat::messageDlg(texto, plat::MsgType::Error, plat::Btn::Ok);
    focaContaCat(campo);
    throw plat::SilentAbort();
}

// The accounts of a company: its own and those of its head office.
const QString kContaDaEmpresaCat = QStringLiteral(
    "   AND (C.CODIGO_EMPRESA = :EMPRESA\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n");

}  // namespace

// The category is an inner join, as a row must have one. Account, history and company are left
// joins, so a row lacking one of them is still listed, with null descriptions. NUMERO_CONTA and
// CODIGO_HISTORICO come from the joined tables, yet they are what the user edits; antesDeGravar
// turns them into CODIGO_CONTA_CONTABIL and ID_HISTORICO.
QString TF_Entidade2ClienteContaCategoria::SqlCategoriaSaida() {
    return QStringLiteral(
        "SELECT X.SEQUENCIAL_CONTA_CATEGORIA, X.SEQUENCIAL_CATEGORIA_PEDIDO, X.CODIGO_CLIENTE,\n"
        "       X.CODIGO_CONTA_CONTABIL, X.ID_HISTORICO, X.CODIGO_EMPRESA,\n"
        "       C.CONTA AS NUMERO_CONTA, C.DESCRICAO AS DESC_CONTA_CONTABIL,\n"
        "       CP.DESCRICAO AS DESC_CATEGORIA, H.CODIGO_HISTORICO,\n"
        "       H.DESCRICAO AS DESC_HISTORICO, E.RAZAO_SOCIAL AS RAZAO_SOCIAL_EMPRESA\n"
        "  FROM TALDA_VEN.CONTA_CATEGORIA X\n"
        "  JOIN TALDA_VEN.CATEGORIA_PEDIDO CP\n"
        "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = X.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = "
        "X.CODIGO_CONTA_CONTABIL\n"
        "  LEFT JOIN TALDA_FIS.HISTORICO H ON H.ID_HISTORICO = X.ID_HISTORICO\n"
        "  LEFT JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = X.CODIGO_EMPRESA\n"
        " WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY X.SEQUENCIAL_CONTA_CATEGORIA");
}

TF_Entidade2ClienteContaCategoria::TF_Entidade2ClienteContaCategoria(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Entidade2ClienteContaCategoria"));
    setCaption(QStringLiteral("Conta Categoria"));
    F_Entidade2ClienteContaCategoria = this;
    // An empty handler: committing calls it and nothing further happens here.
    OnCommit = [](bool) {};

    // Only the table's own six columns are written. The joined numbers and descriptions exist for
    // the screen, so a new joined column in the SELECT needs no change here, while a new stored
    // one must go into both this statement and the UPDATE.
    upd_CategoriaSaida.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.CONTA_CATEGORIA\n"
        "  (SEQUENCIAL_CONTA_CATEGORIA, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,\n"
        "   CODIGO_CONTA_CONTABIL, ID_HISTORICO, CODIGO_EMPRESA)\n"
        "VALUES (:SEQUENCIAL_CONTA_CATEGORIA, :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE,\n"
        "        :CODIGO_CONTA_CONTABIL, :ID_HISTORICO, :CODIGO_EMPRESA)"));
    // The row is found by the key's OLD_ value, the one it had before the edit, as in the DELETE
    // below.
    upd_CategoriaSaida.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.CONTA_CATEGORIA\n"
        "   SET SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "       CODIGO_CLIENTE = :CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL,\n"
        "       ID_HISTORICO = :ID_HISTORICO, CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));
    upd_CategoriaSaida.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.CONTA_CATEGORIA\n"
                       " WHERE SEQUENCIAL_CONTA_CATEGORIA = :OLD_SEQUENCIAL_CONTA_CATEGORIA"));

    // Builds one line of the form: label, edit, "..." button and a description that takes the
    // spare width. The three widgets are handed back through the reference parameters, so the
    // member pointers are unset until this has run for their line. Titles are read as UTF-8
    // because they carry accents; the object names are plain ASCII.
    const auto linhaEditor = [this](const char* titulo, const char* edit, const char* botao,
                                    const char* texto, plat::DBEdit*& e, plat::SpeedButton*& b,
                                    plat::DBText*& t) {
        auto* w = new QWidget(body());
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        auto* l = new plat::Label(QString(), QString::fromUtf8(titulo), w);
        l->setMinimumWidth(100);
        h->addWidget(l);
        e = new plat::DBEdit(QString::fromLatin1(edit), w);
        b = new plat::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), w);
        t = new plat::DBText(QString::fromLatin1(texto), w);
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(t, 1);
        bodyLayout()->addWidget(w);
    };
    linhaEditor("Categoria", "dbeCategoria", "sbCategoria", "txtCategoria", dbeCategoria,
                sbCategoria, txtCategoria);
    linhaEditor("Conta Contábil", "dbeConta", "sbConta", "txtConta", dbeConta, sbConta, txtConta);
    linhaEditor("Histórico", "dbeHistorico", "sbHistorico", "txtHistorico", dbeHistorico,
                sbHistorico, txtHistorico);
    linhaEditor("Empresa", "dbeEmpresa", "sbEmpresa", "txtEmpresa", dbeEmpresa, sbEmpresa,
                txtEmpresa);
    bodyLayout()->addStretch();
    // Category and company edits are bound to the stored key itself. Account and history edits are
    // bound to the readable number or code, so typing there leaves the stored id unchanged until
    // the post.
    dbeCategoria->setDataField(&dsCategoriaSaida, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    txtCategoria->setDataField(&dsCategoriaSaida, QStringLiteral("DESC_CATEGORIA"));
    dbeConta->setDataField(&dsCategoriaSaida, QStringLiteral("NUMERO_CONTA"));
    txtConta->setDataField(&dsCategoriaSaida, QStringLiteral("DESC_CONTA_CONTABIL"));
    dbeHistorico->setDataField(&dsCategoriaSaida, QStringLiteral("CODIGO_HISTORICO"));
    txtHistorico->setDataField(&dsCategoriaSaida, QStringLiteral("DESC_HISTORICO"));
    dbeEmpresa->setDataField(&dsCategoriaSaida, QStringLiteral("CODIGO_EMPRESA"));
    txtEmpresa->setDataField(&dsCategoriaSaida, QStringLiteral("RAZAO_SOCIAL_EMPRESA"));

    // Wires a line: the button runs the search, F3 in the edit presses the button unless it is
    // disabled, and leaving the edit runs its exit handler. The callbacks are copied into the
    // handlers, as the parameters are gone once this returns.
    const auto liga = [](plat::DBEdit* e, plat::SpeedButton* b, std::function<void()> busca,
                         std::function<void()> saida) {
        b->onClick = [busca](QWidget&) { busca(); };
        e->onKeyDown = [b](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled())
                b->click();
        };
        e->onExit = [saida](QWidget&) { saida(); };
    };
    liga(
        dbeCategoria, sbCategoria, [this] { sbCategoriaClick(); }, [this] { dbeCategoriaExit(); });
    liga(
        dbeConta, sbConta, [this] { sbContaClick(); },
        [this] {
            // The account is the one field whose exit can be refused. dbeContaExit has already
            // shown the warning, so the abort is silent.
            if (!dbeContaExit())
                throw plat::SilentAbort();
        });
    liga(
        dbeHistorico, sbHistorico, [this] { sbHistoricoClick(); }, [this] { dbeHistoricoExit(); });
    liga(
        dbeEmpresa, sbEmpresa, [this] { sbEmpresaClick(); }, [this] { dbeEmpresaExit(); });
    FirstTabField = dbeCategoria;
    resize(620, 220);
}

TF_Entidade2ClienteContaCategoria::~TF_Entidade2ClienteContaCategoria() {
    if (F_Entidade2ClienteContaCategoria == this)
        F_Entidade2ClienteContaCategoria = nullptr;
}

// Must be called before any handler that reaches linha(). The hooks put on the query capture this
// form, so the query must not fire them after the form is destroyed. The cliente function is
// stored rather than called, so the client code is read when a row is inserted, not when the query
// is bound.
void TF_Entidade2ClienteContaCategoria::LigaConsulta(plat::Query& q,
                                                     std::function<plat::Value()> cliente) {
    cliente_ = std::move(cliente);
    q.sql().setText(SqlCategoriaSaida());
    // With cached updates a post stays in the query until the updates are applied; the three
    // statements of upd_CategoriaSaida then do the writing. This is why a duplicate shows up in
    // onUpdateError and not in antesDeGravar.
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd_CategoriaSaida);
    q.afterInsert = [this](plat::DataSet&) { novaLinha(); };
    q.beforePost = [this](plat::DataSet&) { antesDeGravar(); };
    q.onUpdateError = [](plat::DataSet&, const plat::DbError& e, plat::DataSet::UpdateKind,
                         plat::DataSet::UpdateAction& action) {
        // A duplicate is recognised by the constraint's name, either inside the server's message
        // or as the constraint reported with the error, ignoring case. Renaming the constraint in
        // the database would turn the specific message into the general one.
        const QLatin1String chave("TALDA_VEN.VEN1755_0007");
        const bool repetida = e.message().contains(chave, Qt::CaseInsensitive) ||
                              e.qualifiedConstraintName().compare(chave, Qt::CaseInsensitive) == 0;
        plat::messageBox(repetida ? QStringLiteral("Esta Categoria de Entrada já está cadastrada.")
                                  : QStringLiteral("Erro durante a gravação dos dados."),
                         QStringLiteral("Mensagem"), plat::MsgType::Warning, plat::Btn::Ok);
        // The user has just been told, so the update is aborted instead of being retried or
        // skipped.
        action = plat::DataSet::UpdateAction::Abort;
    };
    dsCategoriaSaida.setDataSet(&q);
}

// Dereferences the bound dataset without a test, so LigaConsulta has to come first.
plat::DataSet& TF_Entidade2ClienteContaCategoria::linha() {
    return *dsCategoriaSaida.dataSet();
}

// Runs after an insert. The key is drawn from the sequence right away, so a row that is later
// cancelled leaves a gap in the numbers. Without a client function the client stays null.
void TF_Entidade2ClienteContaCategoria::novaLinha() {
    plat::DataSet& q = linha();
    campoContaCat(q, "CODIGO_CLIENTE").setValue(cliente_ ? cliente_() : plat::Value());
    campoContaCat(q, "SEQUENCIAL_CONTA_CATEGORIA")
        .setValue(
            plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_CONTA_CATEGORIA"))));
}

// The row's company, or the session's when it has none.
plat::Value TF_Entidade2ClienteContaCategoria::empresaDaLinha() {
    // Used only to choose which accounts apply; the session's company is not written to the row.
    // With a session in company 3 and a row without one, accounts are sought for 3 and the row
    // still keeps a null company.
    const plat::Value empresa = campoContaCat(linha(), "CODIGO_EMPRESA").value();
    return empresa.isNull() ? frame::CurrentCompany() : empresa;
}

// Runs before the post and stops at the first rule broken, since recusaContaCat throws and the row
// is not posted. The checks repeat what the exits look up because the exits refuse little: those
// of category, history and company only fill descriptions. The stored ids are also set here, so a
// post that bypassed this hook would keep old ones.
void TF_Entidade2ClienteContaCategoria::antesDeGravar() {
    plat::DataSet& q = linha();
    // 1, 2: the category.
    const plat::Value categoria = campoContaCat(q, "SEQUENCIAL_CATEGORIA_PEDIDO").value();
    if (categoria.isNull())
        recusaContaCat(QStringLiteral("É necessário informar a categoria do pedido!"),
                       dbeCategoria);
    {
        plat::Query c;
        c.sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_VEN.CATEGORIA_PEDIDO\n"
                           " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"));
        c.paramByName(QStringLiteral("CATEGORIA")).setValue(categoria);
        c.open();
        if (c.isEmpty())
            recusaContaCat(QStringLiteral("Categoria do pedido não cadastrada!"), dbeCategoria);
    }
    // 3 to 7: the account, a client account of the row's company.
    const plat::Value numero = campoContaCat(q, "NUMERO_CONTA").value();
    // Tested ahead of the query so that an empty number gets its own message and not the "not
    // registered" one.
    if (numero.isNull())
        recusaContaCat(QStringLiteral("A conta contábil deve ser informada!"), dbeConta);
    plat::Query conta;
    // ATIVA and FILHOS are selected rather than filtered on, so that an inactive account and one
    // with children each get their own message. When the number exists in both the row's company
    // and its head office, the ORDER BY decides: for company 5 with head office 1, the account of
    // 5 sorts as 0 and that of 1 as 1, and LIMIT 1 keeps the one of 5.
    conta.sql().setText(
        QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA,\n"
            "       PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) AS FILHOS\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.CONTA = :CONTA\n") +
        kContaDaEmpresaCat +
        QStringLiteral("   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
                       "                WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
                       " ORDER BY CASE WHEN C.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE 1 END\n"
                       " LIMIT 1"));
    conta.paramByName(QStringLiteral("CONTA")).setValue(numero);
    conta.paramByName(QStringLiteral("EMPRESA")).setValue(empresaDaLinha());
    conta.open();
    if (conta.isEmpty())
        recusaContaCat(QStringLiteral("Conta Contábil não cadastrada para empresa informada, ou "
                                      "esta incorreta!!"),
                       dbeConta);
    if (campoContaCat(conta, "ATIVA").asInteger() == 0)
        recusaContaCat(QStringLiteral("Conta Contábil informada está desativada!!"), dbeConta);
    // Only an account without children may be used, so any count above zero is refused.
    if (campoContaCat(conta, "FILHOS").asFloat() > 0)
        recusaContaCat(QStringLiteral("Conta Contábil informada não é de último nível!!"),
                       dbeConta);
    // The id is taken from the account just validated, for the company in force now. It thus
    // follows a change of number or of company made since the last post.
    campoContaCat(q, "CODIGO_CONTA_CONTABIL")
        .setValue(campoContaCat(conta, "CODIGO_CONTA_CONTABIL").value());
    // 8: the history, when given.
    const plat::Value historico = campoContaCat(q, "CODIGO_HISTORICO").value();
    // The history is optional. When its code has been erased, the else branch clears ID_HISTORICO
    // too; otherwise the row would keep pointing at the former history.
    if (!historico.isNull()) {
        const plat::Value id = frame::LookupValue(
            QStringLiteral("TALDA_FIS.HISTORICO"), QStringLiteral("ID_HISTORICO"),
            QStringLiteral("CODIGO_HISTORICO"), QString(), historico);
        if (id.isNull())
            recusaContaCat(QStringLiteral("Histórico não cadastrado!!"), dbeHistorico);
        campoContaCat(q, "ID_HISTORICO").setValue(id);
    } else {
        campoContaCat(q, "ID_HISTORICO").setValue(plat::Value());
    }
    // 9: a company the user may use, with a chart of accounts.
    const plat::Value empresa = campoContaCat(q, "CODIGO_EMPRESA").value();
    // An empty company is accepted. A given one needs the user's permission and at least one
    // account of its own; accounts of its head office do not count in this test.
    if (!empresa.isNull()) {
        plat::Query e;
        e.sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_FIS.EMPRESA E\n"
                           " WHERE E.CODIGO_EMPRESA = :EMPRESA\n"
                           "   AND TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
                           "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL C\n"
                           "                WHERE C.CODIGO_EMPRESA = E.CODIGO_EMPRESA)"));
        e.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
        e.open();
        if (e.isEmpty())
            recusaContaCat(
                QStringLiteral("A Empresa informada não possui plano de contas "
                               "cadastrado ou o usuário não tem permissão para usá-la!!"),
                dbeEmpresa);
    }
}

// Writes only to a row already being edited, so moving through the fields of a row that is merely
// shown does not change it. An unknown category is not refused here; antesDeGravar does that.
void TF_Entidade2ClienteContaCategoria::dbeCategoriaExit() {
    plat::DataSet& q = linha();
    const plat::Value categoria = campoContaCat(q, "SEQUENCIAL_CATEGORIA_PEDIDO").value();
    if (categoria.isNull() || !q.editing())
        return;
    campoContaCat(q, "DESC_CATEGORIA")
        .setValue(frame::LookupValue(
            QStringLiteral("TALDA_VEN.CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QString(), categoria));
}

// Returns false only when a number was typed and no active account matches it; an empty number or
// a row not being edited counts as accepted. The edit's exit turns false into an abort, while
// sbContaClick ignores the result. Only the description is set here, not the account id.
bool TF_Entidade2ClienteContaCategoria::dbeContaExit() {
    plat::DataSet& q = linha();
    if (!q.editing())
        return true;
    const plat::Value numero = campoContaCat(q, "NUMERO_CONTA").value();
    if (numero.isNull()) {
        campoContaCat(q, "DESC_CONTA_CONTABIL").setValue(plat::Value());
        return true;
    }
    plat::Query c;
    // Looser than the check at the post: it asks for an active account of the company or its head
    // office, but not for a client account nor for one without children. A number can therefore
    // pass here and still be refused by antesDeGravar.
    c.sql().setText(QStringLiteral("SELECT C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                   " WHERE C.CONTA = :CONTA AND C.ATIVA = 1\n") +
                    kContaDaEmpresaCat +
                    QStringLiteral(" ORDER BY CASE WHEN C.CODIGO_EMPRESA = :EMPRESA THEN 0 ELSE "
                                   "1 END\n"
                                   " LIMIT 1"));
    c.paramByName(QStringLiteral("CONTA")).setValue(numero);
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresaDaLinha());
    c.open();
    if (c.isEmpty()) {
        plat::messageDlg(
            QStringLiteral(
                "Não foi localizado conta contábil para empresa, ou não existe no Morvanti!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The old description goes first, so the rejected number is not left beside the name of
        // another account.
        campoContaCat(q, "DESC_CONTA_CONTABIL").setValue(plat::Value());
        focaContaCat(dbeConta);
        return false;
    }
    campoContaCat(q, "DESC_CONTA_CONTABIL").setValue(campoContaCat(c, "DESCRICAO").value());
    return true;
}

// An emptied code empties the description as well. ID_HISTORICO is left alone until the post.
void TF_Entidade2ClienteContaCategoria::dbeHistoricoExit() {
    plat::DataSet& q = linha();
    if (!q.editing())
        return;
    const plat::Value codigo = campoContaCat(q, "CODIGO_HISTORICO").value();
    campoContaCat(q, "DESC_HISTORICO")
        .setValue(codigo.isNull()
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_FIS.HISTORICO"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_HISTORICO"), QString(), codigo));
}

// Changes only the company's name on screen. The account is not looked up again at this point;
// antesDeGravar does so with the new company.
void TF_Entidade2ClienteContaCategoria::dbeEmpresaExit() {
    plat::DataSet& q = linha();
    if (!q.editing())
        return;
    const plat::Value empresa = campoContaCat(q, "CODIGO_EMPRESA").value();
    campoContaCat(q, "RAZAO_SOCIAL_EMPRESA")
        .setValue(empresa.isNull()
                      ? plat::Value()
                      : frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                           QStringLiteral("RAZAO_SOCIAL"),
                                           QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
}

// Warns when there is no client account to choose from, but does not stop the search that follows.
// With a company in the edit it counts that company's own accounts; with the edit blank it binds
// null and counts those of all companies, without falling back on the session's.
void TF_Entidade2ClienteContaCategoria::VerificaContasCliente() {
    const bool daEmpresa = !dbeEmpresa->text().trimmed().isEmpty();
    plat::Query c;
    // The cast gives the parameter a type in the IS NULL test, where nothing else would tell the
    // server what it is.
    c.sql().setText(QStringLiteral(
        "SELECT COUNT(*) AS QTDE FROM TALDA_FIS.CONTA_CONTABIL C\n"
        " WHERE C.ATIVA = 1\n"
        "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
        "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
        "                WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
        "   AND (CAST(:EMPRESA AS numeric) IS NULL OR C.CODIGO_EMPRESA = :EMPRESA)"));
    c.paramByName(QStringLiteral("EMPRESA"))
        .setValue(daEmpresa ? campoContaCat(linha(), "CODIGO_EMPRESA").value() : plat::Value());
    c.open();
    if (campoContaCat(c, "QTDE").asInteger() == 0)
        plat::messageDlg(QStringLiteral("Atenção: Por favor, parametrizar as contas na tela de "
                                        "\"Parâmetros Contábeis\""),
                         plat::MsgType::Information, plat::Btn::Ok);
}

namespace {

// The chosen value goes into the row, which the field's exit then completes.
void escolheContaCat(plat::DataSet& q, const char* campo, const plat::Value& escolhido) {
    // A row that is only being shown must enter edit before it takes a value. It also has to be in
    // edit for dbeContaExit, which does nothing otherwise and would leave the description out of
    // date.
    if (!q.editing())
        q.edit();
    campoContaCat(q, campo).setValue(escolhido);
}

}  // namespace

// The chosen key is meant for SEQUENCIAL_CATEGORIA_PEDIDO, and the edit's own exit handler is
// passed along so that picking and typing fill the description by the same code.
void TF_Entidade2ClienteContaCategoria::sbCategoriaClick() {
    frame::Pesquisa(linha(), {.edit = dbeCategoria,
                              .sql = QStringLiteral(
                                  " select /*PRG #8208*/ sequencial_categoria_pedido \"Categoria "
                                  "Pedido\",         descricao \"Descrição\"  from "
                                  "talda_ven.categoria_pedido "),
                              .campoPadrao = 2,
                              .operadorPadrao = 3,
                              .dialogo = frame::PesquisaDialogo::Global2,
                              .campo = QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
                              .saida = [this] { dbeCategoriaExit(); }});
}

void TF_Entidade2ClienteContaCategoria::sbContaClick() {
    VerificaContasCliente();
    focaContaCat(dbeConta);
    forms::TF_PesquisaGlobal2& p = *forms::F_PesquisaGlobal2;
    // Lists under the same conditions that antesDeGravar demands: active, childless, a client
    // account, and of the row's company or its head office. Keep the two in step, or the list will
    // offer accounts that the post refuses. The shared company condition starts with AND and uses
    // the alias C, so it has to follow a WHERE over CONTA_CONTABIL C.
    const QString sql =
        QStringLiteral(
            "SELECT /*PRG #8208*/ C.CONTA \"Conta Contábil\", C.DESCRICAO \"Descrição\",\n"
            "       C.CLASSIFICACAO \"Classificação\"\n"
            "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.ATIVA = 1\n"
            "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\n"
            "   AND EXISTS (SELECT 1 FROM TALDA_FIS.CONTA_CONTABIL_CLIENTE CC\n"
            "                WHERE CC.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n") +
        kContaDaEmpresaCat + QStringLiteral(" ORDER BY C.CLASSIFICACAO");
    // The company is bound on the dialog's query and kept across its searches.
    p.Query->close();
    // The statement is set before the bind because it is what declares :EMPRESA; Open then
    // receives the same text.
    p.Query->sql().setText(sql);
    p.Query->paramByName(QStringLiteral("EMPRESA")).setValue(empresaDaLinha());
    const plat::Value escolhido = p.Open(sql, 1, 2, 3, forms::pgWordSearch);
    // Null means nothing was chosen, and the row is left as it was, without being put into edit.
    if (escolhido.isNull())
        return;
    escolheContaCat(linha(), "NUMERO_CONTA", escolhido);
    dbeContaExit();
}

// Histories are not tied to a company here, so the list has no such filter. The search brings back
// the code; the id is resolved at the post.
void TF_Entidade2ClienteContaCategoria::sbHistoricoClick() {
    frame::Pesquisa(
        linha(),
        {.edit = dbeHistorico,
         .sql = QStringLiteral(" select /*PRG #8208*/ codigo_historico \"Código\", descricao "
                               "\"Descrição\" from talda_fis.historico order by codigo_historico"),
         .campoPadrao = 2,
         .dialogo = frame::PesquisaDialogo::Global2,
         .campo = QStringLiteral("CODIGO_HISTORICO"),
         .saida = [this] { dbeHistoricoExit(); }});
}

// Offers only companies that pass the same two tests as the post: permission for the user and at
// least one account of their own. A change to one of the two places needs the same change in the
// other.
void TF_Entidade2ClienteContaCategoria::sbEmpresaClick() {
    frame::Pesquisa(
        linha(), {.edit = dbeEmpresa,
                  .sql = QStringLiteral(
                      " select /*PRG #8208*/ e.codigo_empresa \"Código\", e.razao_social "
                      "\"Razão Social\" from talda_fis.empresa e where "
                      "talda.permissao_empresa(e.codigo_empresa) = 1  and Exists (Select 1 from "
                      "talda_fis.conta_contabil c where c.codigo_empresa = e.codigo_empresa )  "),
                  .campoPadrao = 2,
                  .operadorPadrao = 3,
                  .dialogo = frame::PesquisaDialogo::Global2,
                  .campo = QStringLiteral("CODIGO_EMPRESA"),
                  .saida = [this] { dbeEmpresaExit(); }});
}

}  // namespace registry
