/*
 * Runs the two lists of a carrier, insurance policies and clearance certificates, from query to
 * screen. The constructor wires the queries, builds the pages and then creates one editor form for
 * each list; Abre must follow to load the rows for the current carrier. A button, menu item or
 * double click ends in a click handler, which tests whether the action is allowed, has the screen
 * keep its own row and hands the query to the editor. Both queries cache their changes, and their
 * beforePost checks refuse a bad row before it enters the cache.
 */
#include "roles/U_Entidade2_Transportadora_Apolices.h"

#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "roles/U_Entidade2_Transportadora_CND.h"
#include "roles/U_Entidade2_Transportadora_Seguro.h"

namespace roles {

namespace {

// Shown both when a button is pressed and when a post is refused, so the two refusals read the
// same.
const char* const kSemPermissao = "Atenção! Usuário sem permissão para editar dados do seguro!";

// Refuses the post with its warning, the editor's edit focused.
[[noreturn]] void recusaSeguro(const char* mensagem, QWidget* edit) {
    // The warning comes before the focus, and aborta leaves by not returning. That is why the
    // checks calling this function simply follow one another, without a return after each.
    frame::aviso(QString::fromUtf8(mensagem));
    TF_Entidade2_Transportadora::Foca(edit);
    frame::aborta();
}

}  // namespace

// The editors come last because they are given this object: by then its queries, buttons and grids
// are set up. The click handlers and beforePost checks dereference the editors, so none of them
// may run before the constructor ends.
AbaApolices::AbaApolices(TF_Entidade2_Transportadora& tela, QWidget* paginaSeguro,
                         QWidget* paginaCnd)
    : tela_(tela) {
    montaSeguro();
    montaCnd();
    monta(paginaSeguro, paginaCnd);
    // Unowned, so a read-only showing of the screen leaves their controls be.
    seguro_ = plat::Form::create<TF_Entidade2_Transportadora_Seguro>(nullptr, *this);
    cnd_ = plat::Form::create<TF_Entidade2_Transportadora_CND>(nullptr, *this);
}

// The editors have no owner to free them, so they are released here.
AbaApolices::~AbaApolices() {
    for (plat::Form* f : {static_cast<plat::Form*>(seguro_), static_cast<plat::Form*>(cnd_)}) {
        // Each release has its own try: an exception must not leave a destructor, and a failure
        // with the first editor must not keep the second from being released.
        try {
            f->release();
        } catch (...) {
        }
    }
}

// Sets up the policy query: its select, the three statements that write cached changes, the
// defaults of a new row and the check before each post.
void AbaApolices::montaSeguro() {
    plat::Query& q = qryTransportadora_Seguro;
    q.setName(QStringLiteral("qryTransportadora_Seguro"));
    // The casts to date drop the time of day, so contract and validity are handled as whole days;
    // DATA_CRIACAO keeps its time.
    q.sql().setText(QStringLiteral(
        "SELECT S.ID_TRANSPORTADORA_SEGURO, S.SEQUENCIAL_TRANSPORTADORA, S.ID_SEGURADORA,\n"
        "       S.NOME_SEGURADORA, S.NUMERO_APOLICE, CAST(S.DATA_CONTRATO AS date) AS "
        "DATA_CONTRATO,\n"
        "       CAST(S.DATA_VALIDADE AS date) AS DATA_VALIDADE, S.VALOR_LIMITE_APOLICE,\n"
        "       S.VALOR_LIMITE_FRACIONADO, S.DATA_CRIACAO, S.USUARIO_CRIACAO\n"
        "  FROM TALDA_VEN.TRANSPORTADORA_SEGURO S\n"
        " WHERE S.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY S.ID_TRANSPORTADORA_SEGURO"));
    // The key and the carrier's code are left out of this list, so changing a policy can't move it
    // to another carrier. A new editable column must be added here, in the select and in the
    // insert.
    const QString colunas = QStringLiteral(
        "ID_SEGURADORA = :ID_SEGURADORA, NOME_SEGURADORA = :NOME_SEGURADORA,\n"
        "       NUMERO_APOLICE = :NUMERO_APOLICE, DATA_CONTRATO = :DATA_CONTRATO,\n"
        "       DATA_VALIDADE = :DATA_VALIDADE, VALOR_LIMITE_APOLICE = :VALOR_LIMITE_APOLICE,\n"
        "       VALOR_LIMITE_FRACIONADO = :VALOR_LIMITE_FRACIONADO,\n"
        "       DATA_CRIACAO = :DATA_CRIACAO, USUARIO_CRIACAO = :USUARIO_CRIACAO");
    updQryTransportadora_Seguro.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TRANSPORTADORA_SEGURO (ID_TRANSPORTADORA_SEGURO,\n"
        "  SEQUENCIAL_TRANSPORTADORA, ID_SEGURADORA, NOME_SEGURADORA, NUMERO_APOLICE,\n"
        "  DATA_CONTRATO, DATA_VALIDADE, VALOR_LIMITE_APOLICE, VALOR_LIMITE_FRACIONADO,\n"
        "  DATA_CRIACAO, USUARIO_CRIACAO)\n"
        "VALUES (:ID_TRANSPORTADORA_SEGURO, :SEQUENCIAL_TRANSPORTADORA, :ID_SEGURADORA,\n"
        "  :NOME_SEGURADORA, :NUMERO_APOLICE, :DATA_CONTRATO, :DATA_VALIDADE,\n"
        "  :VALOR_LIMITE_APOLICE, :VALOR_LIMITE_FRACIONADO, :DATA_CRIACAO, :USUARIO_CRIACAO)"));
    // The row is found by the key's old value, the one it had when read; %1 is filled with the
    // column list above.
    updQryTransportadora_Seguro.modifySql().setText(
        QStringLiteral("UPDATE TALDA_VEN.TRANSPORTADORA_SEGURO\n   SET %1\n"
                       " WHERE ID_TRANSPORTADORA_SEGURO = :OLD_ID_TRANSPORTADORA_SEGURO")
            .arg(colunas));
    updQryTransportadora_Seguro.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.TRANSPORTADORA_SEGURO\n"
                       " WHERE ID_TRANSPORTADORA_SEGURO = :OLD_ID_TRANSPORTADORA_SEGURO"));
    // With cached updates a post or a removal stays in memory, and the statements above run only
    // when the pending changes are applied.
    q.setCachedUpdates(true);
    q.setUpdateObject(&updQryTransportadora_Seguro);
    // Both limits are shown with grouped thousands and two decimals, so 1234.5 appears as
    // 1,234.50, with the separators of the locale in use.
    q.afterOpen = [](plat::DataSet& s) {
        for (const char* c : {"VALOR_LIMITE_APOLICE", "VALOR_LIMITE_FRACIONADO"})
            Campo(s, c).setDisplayFormat(QStringLiteral(",#0.00"));
    };
    // The key is drawn from the sequence as soon as the row is begun, so an insert that is given
    // up leaves a gap in the numbers.
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "ID_TRANSPORTADORA_SEGURO")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_TRANSPORTADORA_SEGURO"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
        // Both dates start as the server's day, not the workstation's. Equal dates pass the check
        // of their order, but the overlap check still refuses today's validity if the insurer has
        // a stored policy valid today or later.
        const QDate hoje = frame::ServerNow().date();
        Campo(s, "DATA_CONTRATO").setValue(plat::Value(hoje));
        Campo(s, "DATA_VALIDADE").setValue(plat::Value(hoje));
    };
    q.beforePost = [this](plat::DataSet&) { qryTransportadora_SeguroBeforePost(); };

    Q_PermissaoFuncionario.setName(QStringLiteral("Q_PermissaoFuncionario"));
    // The employee row is matched to the database login, so the permission belongs to the
    // connected user and needs no parameter.
    Q_PermissaoFuncionario.sql().setText(
        QStringLiteral("SELECT PERMITE_ALTERAR_DADOS_SEGURO FROM TALDA_RH.FUNCIONARIO\n"
                       " WHERE USERNAME = TRIM(USER)"));
}

// Sets up the certificate query in the same way as the policies, with its own key sequence and
// check.
void AbaApolices::montaCnd() {
    plat::Query& q = qryCND;
    q.setName(QStringLiteral("qryCND"));
    // The joins give no columns; being inner joins, they keep only certificates whose carrier row
    // and party exist. The latest validity comes first, and among equal dates the highest key.
    q.sql().setText(QStringLiteral(
        "SELECT C.ID_TRANSPORTADORA_CND, C.SEQUENCIAL_TRANSPORTADORA, C.NUMERO, C.PROTOCOLO,\n"
        "       CAST(C.DATA_VALIDADE AS date) AS DATA_VALIDADE\n"
        "  FROM TALDA_VEN.TRANSPORTADORA_CND C\n"
        "  JOIN TALDA_VEN.TRANSPORTADORA T\n"
        "    ON T.SEQUENCIAL_TRANSPORTADORA = C.SEQUENCIAL_TRANSPORTADORA\n"
        "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE\n"
        " WHERE C.SEQUENCIAL_TRANSPORTADORA = CAST(:SEQUENCIAL_TRANSPORTADORA AS numeric)\n"
        " ORDER BY C.DATA_VALIDADE DESC, C.ID_TRANSPORTADORA_CND DESC"));
    updCND.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_VEN.TRANSPORTADORA_CND (ID_TRANSPORTADORA_CND,\n"
        "  SEQUENCIAL_TRANSPORTADORA, NUMERO, PROTOCOLO, DATA_VALIDADE)\n"
        "VALUES (:ID_TRANSPORTADORA_CND, :SEQUENCIAL_TRANSPORTADORA, :NUMERO, :PROTOCOLO,\n"
        "  :DATA_VALIDADE)"));
    // Only the three fields the clerk fills in are written; key and carrier stay as inserted.
    updCND.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_VEN.TRANSPORTADORA_CND\n"
        "   SET NUMERO = :NUMERO, PROTOCOLO = :PROTOCOLO, DATA_VALIDADE = :DATA_VALIDADE\n"
        " WHERE ID_TRANSPORTADORA_CND = :OLD_ID_TRANSPORTADORA_CND"));
    updCND.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_VEN.TRANSPORTADORA_CND\n"
                       " WHERE ID_TRANSPORTADORA_CND = :OLD_ID_TRANSPORTADORA_CND"));
    q.setCachedUpdates(true);
    q.setUpdateObject(&updCND);
    q.afterInsert = [this](plat::DataSet& s) {
        Campo(s, "ID_TRANSPORTADORA_CND")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_VEN.SQ_TRANSPORTADORA_CND"))));
        Campo(s, "SEQUENCIAL_TRANSPORTADORA").setValue(plat::Value(tela_.CodigoTransportadora()));
        // A new certificate is proposed as valid for 30 days from the server's day: begun on 15
        // January, it gets 14 February.
        Campo(s, "DATA_VALIDADE").setValue(plat::Value(frame::ServerNow().date().addDays(30)));
    };
    q.beforePost = [this](plat::DataSet&) { qryCNDBeforePost(); };
}

void AbaApolices::monta(QWidget* paginaSeguro, QWidget* paginaCnd) {
    auto* layout = new QVBoxLayout(paginaSeguro);
    // This panel holds the policy buttons but not the grid, so disabling it blocks the changes
    // while the list can still be read and scrolled.
    pnlSeguro = new plat::Panel(QStringLiteral("pnlSeguro"), paginaSeguro);
    auto* botoes = new QVBoxLayout(pnlSeguro);
    btnIncluirSeguro = representante::botao("btnIncluirSeguro", "Inclui", pnlSeguro);
    btnIncluirSeguro->setHint(QStringLiteral("Inclui Seguro"));
    btnAlteraSeguro = representante::botao("btnAlteraSeguro", "Altera", pnlSeguro);
    btnAlteraSeguro->setHint(QStringLiteral("Altera Seguro"));
    btnExcluiSeguro = representante::botao("btnExcluiSeguro", "Exclui", pnlSeguro);
    btnExcluiSeguro->setHint(QStringLiteral("Exclui Seguro"));
    representante::barra(botoes, {btnIncluirSeguro, btnAlteraSeguro, btnExcluiSeguro});
    layout->addWidget(pnlSeguro);
    grdSeguro = representante::grade(
        "grdSeguro", &DsQryTransportadora_Seguro,
        {{QStringLiteral("ID_TRANSPORTADORA_SEGURO"), QStringLiteral("Código"), 60},
         {QStringLiteral("NOME_SEGURADORA"), QStringLiteral("Seguradora"), 180},
         {QStringLiteral("DATA_CONTRATO"), QStringLiteral("Data Contrato"), 90},
         {QStringLiteral("DATA_VALIDADE"), QStringLiteral("Data Validade"), 90},
         {QStringLiteral("NUMERO_APOLICE"), QStringLiteral("Nº Apólice"), 100},
         {QStringLiteral("VALOR_LIMITE_APOLICE"), QStringLiteral("Valor Garantia Apólice"), 130},
         {QStringLiteral("VALOR_LIMITE_FRACIONADO"), QStringLiteral("Valor Garantia Fracionado"),
          150},
         {QStringLiteral("USUARIO_CRIACAO"), QStringLiteral("Usuário"), 90},
         {QStringLiteral("DATA_CRIACAO"), QStringLiteral("Data"), 130}},
        paginaSeguro);
    layout->addWidget(grdSeguro, 1);
    btnIncluirSeguro->onClick = [this](QWidget&) { btnIncluirSeguroClick(); };
    btnAlteraSeguro->onClick = [this](QWidget&) { btnAlteraSeguroClick(); };
    btnExcluiSeguro->onClick = [this](QWidget&) { btnExcluiSeguroClick(); };
    // The state is tested here as well, before the handler's permission test, so a double click on
    // a blocked page does nothing instead of bringing up the permission warning.
    grdSeguro->onDblClick = [this](QWidget&) {
        if (btnAlteraSeguro->isEnabled() && pnlSeguro->isEnabled())
            btnAlteraSeguroClick();
    };
    // The menu and its shortcuts call the handlers directly, without passing through the buttons.
    // This is why each handler tests the enabled state itself.
    TF_Entidade2_Transportadora::MenuDaLista(
        grdSeguro, {{"Inclui Seguro", "Ins", [this] { btnIncluirSeguroClick(); }},
                    {"Altera Seguro", "Alt+Enter", [this] { btnAlteraSeguroClick(); }},
                    {"Exclui Seguro", "Ctrl+Del", [this] { btnExcluiSeguroClick(); }}});

    auto* cnd = new QVBoxLayout(paginaCnd);
    // These buttons sit directly on their page, outside pnlSeguro, so LiberaSeguro has no effect
    // on the certificates.
    btnIncluirCND = representante::botao("btnIncluirCND", "Inclui", paginaCnd);
    btnIncluirCND->setHint(QStringLiteral("Inclui CND"));
    btnAlterarCND = representante::botao("btnAlterarCND", "Altera", paginaCnd);
    btnAlterarCND->setHint(QStringLiteral("Altera CND"));
    btnExcluiCND = representante::botao("btnExcluiCND", "Exclui", paginaCnd);
    btnExcluiCND->setHint(QStringLiteral("Exclui CND"));
    representante::barra(cnd, {btnIncluirCND, btnAlterarCND, btnExcluiCND});
    grdCND =
        representante::grade("grdCND", &dsCND,
                             {{QStringLiteral("NUMERO"), QStringLiteral("Número"), 140},
                              {QStringLiteral("PROTOCOLO"), QStringLiteral("Protocolo"), 140},
                              {QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"), 90}},
                             paginaCnd);
    cnd->addWidget(grdCND, 1);
    btnIncluirCND->onClick = [this](QWidget&) { btnIncluirCNDClick(); };
    btnAlterarCND->onClick = [this](QWidget&) { btnAlterarCNDClick(); };
    btnExcluiCND->onClick = [this](QWidget&) { btnExcluiCNDClick(); };
    grdCND->onDblClick = [this](QWidget&) {
        if (btnAlterarCND->isEnabled())
            btnAlterarCNDClick();
    };
    TF_Entidade2_Transportadora::MenuDaLista(
        grdCND, {{"Inclui CND", "Ins", [this] { btnIncluirCNDClick(); }},
                 {"Altera CND", "Alt+Enter", [this] { btnAlterarCNDClick(); }},
                 {"Exclui CND", "Ctrl+Del", [this] { btnExcluiCNDClick(); }}});
}

// Loads a list again for the current carrier, throwing away whatever was not written: first the
// row being edited, then the cached changes. A caller that wants to keep pending changes must
// write them beforehand.
void AbaApolices::reabre(plat::Query& q) {
    if (q.active()) {
        if (q.editing())
            q.cancel();
        q.cancelUpdates();
    }
    q.close();
    // The code is read from the screen at each reopening, so the list follows the carrier shown
    // now. The parameter is set while the query is closed, ready for the open.
    q.paramByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))
        .setValue(plat::Value(tela_.CodigoTransportadora()));
    q.open();
}

// Besides both lists, the permission is read again, so a right granted or withdrawn in the
// meantime counts from the next call on.
void AbaApolices::Abre() {
    reabre(qryTransportadora_Seguro);
    reabre(qryCND);
    Q_PermissaoFuncionario.close();
    Q_PermissaoFuncionario.open();
}

// Anything but a clear yes is a no: a query not yet opened, a user without an employee row, or a
// value other than 1 all give false.
bool AbaApolices::PodeAlterarSeguro() const {
    const plat::Query& q = Q_PermissaoFuncionario;
    return q.active() && !q.isEmpty() &&
           q.fieldByName(QStringLiteral("PERMITE_ALTERAR_DADOS_SEGURO")).asInteger() == 1;
}

// Only the panel is switched; the buttons' own state and the user's permission are separate
// conditions, and the handlers require all three.
void AbaApolices::LiberaSeguro(bool ligado) {
    pnlSeguro->setEnabled(ligado);
}

bool AbaApolices::permitido() {
    if (PodeAlterarSeguro())
        return true;
    frame::aviso(QString::fromUtf8(kSemPermissao));
    return false;
}

// ---------------------------------------------------------------- insurance

void AbaApolices::btnIncluirSeguroClick() {
    // Permission is tested first, so a user without it gets the warning even where the button is
    // disabled; the other conditions return silently.
    if (!permitido() || !btnIncluirSeguro->isEnabled() || !pnlSeguro->isEnabled())
        return;
    // Must come before the editor opens, so that what was typed in the carrier's row is already
    // held when the editor commits.
    tela_.GuardaLinha();
    seguro_->NovoRegistro(qryTransportadora_Seguro);
}

void AbaApolices::btnAlteraSeguroClick() {
    if (!permitido() || !btnAlteraSeguro->isEnabled() || !pnlSeguro->isEnabled() ||
        qryTransportadora_Seguro.isEmpty())
        return;
    tela_.GuardaLinha();
    seguro_->AlteraRegistro(qryTransportadora_Seguro);
}

// The carrier's row is kept before the question is asked, so that happens even when the clerk
// answers no.
void AbaApolices::btnExcluiSeguroClick() {
    plat::Query& q = qryTransportadora_Seguro;
    if (!permitido() || !btnExcluiSeguro->isEnabled() || !pnlSeguro->isEnabled() || q.isEmpty())
        return;
    tela_.GuardaLinha();
    if (plat::messageBox(QStringLiteral("Deseja excluir o Seguro?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // The removal only marks the row in the cache; GravaPendentes then writes it. The beforePost
    // check serves posts, so for a deletion the permission rests on permitido above.
    q.remove();
    frame::GravaPendentes(q);
}

// The permission is tested again here because this check runs for every post of the query,
// whichever way it was started. The first rule broken ends the post, and its warning is the only
// one shown.
void AbaApolices::qryTransportadora_SeguroBeforePost() {
    if (!PodeAlterarSeguro())
        recusaSeguro(kSemPermissao, nullptr);
    plat::DataSet& q = qryTransportadora_Seguro;
    TF_Entidade2_Transportadora_Seguro& e = *seguro_;
    const plat::Field& seguradora = Campo(q, "ID_SEGURADORA");
    // An insurer code of 0 counts as not given, just like null.
    if (seguradora.isNull() || seguradora.asInteger() == 0)
        recusaSeguro("ATENÇÃO! É necessário informar a Seguradora, por favor verifique.",
                     e.edtSeguradora);
    // A number made only of blanks is refused too, because the text is trimmed for the test.
    if (Campo(q, "NUMERO_APOLICE").asString().trimmed().isEmpty())
        recusaSeguro("ATENÇÃO! É necessário informar o Número da Apólice, por favor verifique.",
                     e.edtNumeroApolice);
    if (Campo(q, "DATA_CONTRATO").isNull())
        recusaSeguro("ATENÇÃO! É necessário informar a Data do Contrato, por favor verifique.",
                     e.edtDataContrato);
    if (Campo(q, "DATA_VALIDADE").isNull())
        recusaSeguro("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.",
                     e.edtDataValidade);
    // Both dates are known to be filled by now. Equal dates pass: a contract of 10 March may be
    // valid until 10 March, but not until 9 March.
    if (Campo(q, "DATA_VALIDADE").asDateTime() < Campo(q, "DATA_CONTRATO").asDateTime())
        recusaSeguro(
            "ATENÇÃO! A Data do Contrato não pode ser maior que a Data de Validade, por favor "
            "verifique.",
            e.edtDataContrato);
    // Set at every post, for changed policies as well as new ones, and written by the update too,
    // so these columns tell who last saved the policy and when.
    Campo(q, "DATA_CRIACAO").setValue(plat::Value(frame::ServerNow()));
    Campo(q, "USUARIO_CRIACAO").setValue(plat::Value(frame::CurrentDbUser()));
    // Comes last because it asks the database, which is only worth doing once the row's own fields
    // are complete.
    checaSobreposicao();
}

// A new policy of an insurer must run past every stored one of that
// insurer; the stored version of a changed policy counts too, so its
// validity can be extended but not shortened.
void AbaApolices::checaSobreposicao() {
    plat::DataSet& q = qryTransportadora_Seguro;
    const plat::Field& seguradora = Campo(q, "ID_SEGURADORA");
    const plat::Field& validade = Campo(q, "DATA_VALIDADE");
    // An edit that leaves insurer and validity alone skips the search. Otherwise the policy's own
    // stored row would be found, and even correcting its number would be refused.
    if (q.state() == plat::DataSet::State::Edit &&
        seguradora.value().toString() == seguradora.oldValue().toString() &&
        validade.asDateTime().date() == validade.oldValue().toDateTime().date())
        return;
    // The row's own key is not excluded, and equal dates count as a conflict. With a policy stored
    // until 31 December, another of the same insurer is refused for 31 December and accepted from
    // 1 January; changing the stored one to 30 November is refused as well.
    const plat::Value achado = representante::consultaValor(
        QStringLiteral("SELECT 1 FROM TALDA_VEN.TRANSPORTADORA_SEGURO\n"
                       " WHERE SEQUENCIAL_TRANSPORTADORA = CAST(:TRANSPORTADORA AS numeric)\n"
                       "   AND ID_SEGURADORA = CAST(:SEGURADORA AS numeric)\n"
                       "   AND CAST(DATA_VALIDADE AS date) >= CAST(:VALIDADE AS date)\n"
                       " LIMIT 1"),
        {{"TRANSPORTADORA", plat::Value(tela_.CodigoTransportadora())},
         {"SEGURADORA", seguradora.value()},
         {"VALIDADE", plat::Value(validade.asDateTime().date())}});
    // The select yields the constant 1, so a null result can only mean that no conflicting policy
    // was found.
    if (!achado.isNull())
        recusaSeguro(
            "Atenção! Já possui um seguro cadastrado com a data de validade posterior a esta! ",
            seguro_->edtDataValidade);
}

// ---------------------------------------------------------------- certificates

void AbaApolices::btnIncluirCNDClick() {
    // Certificates ask for no insurance permission; the button's state alone decides.
    if (!btnIncluirCND->isEnabled())
        return;
    tela_.GuardaLinha();
    cnd_->NovoRegistro(qryCND);
}

void AbaApolices::btnAlterarCNDClick() {
    if (!btnAlterarCND->isEnabled() || qryCND.isEmpty())
        return;
    tela_.GuardaLinha();
    cnd_->AlteraRegistro(qryCND);
}

void AbaApolices::btnExcluiCNDClick() {
    if (!btnExcluiCND->isEnabled() || qryCND.isEmpty())
        return;
    tela_.GuardaLinha();
    if (plat::messageBox(QStringLiteral("Deseja excluir o CND?"), QStringLiteral("Mensagem"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // As with the policies, the removal goes to the cache first and is written by the next call.
    qryCND.remove();
    frame::GravaPendentes(qryCND);
}

// Only missing fields are refused. Unlike policies, certificates aren't compared with one another,
// and a validity already past is accepted.
void AbaApolices::qryCNDBeforePost() {
    plat::DataSet& q = qryCND;
    TF_Entidade2_Transportadora_CND& e = *cnd_;
    if (Campo(q, "NUMERO").asString().trimmed().isEmpty())
        recusaSeguro("ATENÇÃO! É necessário informar o Número da CND, por favor verifique.",
                     e.edtNome);
    if (Campo(q, "PROTOCOLO").asString().trimmed().isEmpty())
        recusaSeguro("ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique.",
                     e.edtProtocolo);
    if (Campo(q, "DATA_VALIDADE").isNull())
        recusaSeguro("ATENÇÃO! É necessário informar a Data de Validade, por favor verifique.",
                     e.edtDataValidade);
}

}  // namespace roles
