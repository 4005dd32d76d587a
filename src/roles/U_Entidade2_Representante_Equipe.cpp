/*
 * Runs the sales team and substitute tabs of the agent screen and the search for the agent's
 * manager. Both lists are cached queries keyed by the agent number, which is asked of the screen
 * whenever it is needed. Team members are added and removed right here, while substitutes are
 * edited in a separate form that shares this object's query and data source. Changes to either
 * list generally follow one cycle: make sure the agent can be referred to, change the row, write
 * it, and reopen the list. The manager search works on the agent's own row instead.
 */
#include "roles/U_Entidade2_Representante_Equipe.h"

#include <QVBoxLayout>

#include "frame/GravaPendentes.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "roles/RepresentanteComum.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Representante.h"
#include "roles/U_Entidade2_Representante_Detalhe_Suplente.h"
#include "ui/Dialogs.h"

namespace roles {

// The screen must have created its tab pages before this runs, because montaAbas places layouts
// and controls on them. The substitute form comes last, as its controls bind to DS_Suplente.
TRepresentanteEquipe::TRepresentanteEquipe(TF_Entidade2_Representante& tela) : tela_(tela) {
    montaConsultas();
    montaAbas();
    // Unowned, so a read-only showing of the screen leaves its controls be.
    suplente_ = plat::Form::create<TF_Entidade2_Representante_Detalhe_Suplente>(nullptr, *this);
}

TRepresentanteEquipe::~TRepresentanteEquipe() {
    // With no owner to destroy it, the form has to be released here. Exceptions are swallowed
    // because one leaving a destructor would end the program.
    try {
        suplente_->release();
    } catch (...) {
    }
}

qint64 TRepresentanteEquipe::codigoRepresentante() const {
    return tela_.codigoRepresentante();
}

void TRepresentanteEquipe::montaConsultas() {
    Q_AgenteVendedor.setName(QStringLiteral("Q_AgenteVendedor"));
    // The inner join supplies the seller's name, so a link whose seller has no agent row does not
    // appear in the list. The alias with a space is quoted and must match the grid column exactly.
    Q_AgenteVendedor.sql().setText(QStringLiteral(
        "SELECT A.ID_AGENTE_VENDEDOR, A.CODIGO_REPRESENTANTE, A.CODIGO_VENDEDOR,\n"
        "       R.NOME_FANTASIA AS \"NOME VENDEDOR\", R.CODIGO_GERENTE\n"
        "  FROM TALDA_FIN.AGENTE_VENDEDOR A\n"
        "  JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = A.CODIGO_VENDEDOR\n"
        " WHERE A.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY A.CODIGO_VENDEDOR"));
    // Insert and delete are the two operations defined for a link; replacing a seller means
    // removing one link and adding another.
    Upd_AgenteVendedor.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.AGENTE_VENDEDOR (ID_AGENTE_VENDEDOR, CODIGO_REPRESENTANTE,\n"
        "  CODIGO_VENDEDOR)\n"
        "VALUES (:ID_AGENTE_VENDEDOR, :CODIGO_REPRESENTANTE, :CODIGO_VENDEDOR)"));
    Upd_AgenteVendedor.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.AGENTE_VENDEDOR\n"
                       " WHERE ID_AGENTE_VENDEDOR = :OLD_ID_AGENTE_VENDEDOR"));
    Q_AgenteVendedor.setCachedUpdates(true);
    Q_AgenteVendedor.setUpdateObject(&Upd_AgenteVendedor);
    // Key and agent number are filled in the moment a row is appended, so the code adding a seller
    // sets nothing but CODIGO_VENDEDOR. The number comes from a sequence, so an abandoned row may
    // leave a gap.
    Q_AgenteVendedor.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_AGENTE_VENDEDOR")
            .setValue(plat::Value(
                frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_AGENTE_VENDEDOR"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
    };

    Q_Suplente.setName(QStringLiteral("Q_Suplente"));
    // The left join keeps a substitution in the list even if the substitute's agent row is gone;
    // its name and contact columns are then null. The casts drop any time of day, so the period is
    // handled in whole days.
    Q_Suplente.sql().setText(QStringLiteral(
        "SELECT S.ID_SUPLENTE, S.CODIGO_REPRESENTANTE, S.CODIGO_SUPLENTE,\n"
        "       CAST(S.DATA_INICIAL AS date) AS DATA_INICIAL,\n"
        "       CAST(S.DATA_FINAL AS date) AS DATA_FINAL,\n"
        "       R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL\n"
        "  FROM TALDA_FIN.SUPLENTE S\n"
        "  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = S.CODIGO_SUPLENTE\n"
        " WHERE S.CODIGO_REPRESENTANTE = CAST(:CODIGO AS numeric)\n"
        " ORDER BY S.DATA_INICIAL, S.ID_SUPLENTE"));
    const QString colunas = QStringLiteral(
        "ID_SUPLENTE = :ID_SUPLENTE, CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,\n"
        "       CODIGO_SUPLENTE = :CODIGO_SUPLENTE, DATA_INICIAL = :DATA_INICIAL,\n"
        "       DATA_FINAL = :DATA_FINAL");
    Upd_Suplente.insertSql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.SUPLENTE (ID_SUPLENTE, CODIGO_REPRESENTANTE, CODIGO_SUPLENTE,\n"
        "  DATA_INICIAL, DATA_FINAL)\n"
        "VALUES (:ID_SUPLENTE, :CODIGO_REPRESENTANTE, :CODIGO_SUPLENTE, :DATA_INICIAL,\n"
        "  :DATA_FINAL)"));
    // The SET list includes the key itself, so the row is located by the old key and not by the
    // value about to be written.
    Upd_Suplente.modifySql().setText(
        QStringLiteral(
            "UPDATE TALDA_FIN.SUPLENTE\n   SET %1\n WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE")
            .arg(colunas));
    Upd_Suplente.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.SUPLENTE WHERE ID_SUPLENTE = :OLD_ID_SUPLENTE"));
    Q_Suplente.setCachedUpdates(true);
    Q_Suplente.setUpdateObject(&Upd_Suplente);
    // Gives the new row its identity and its agent before the form shows it; the user supplies the
    // substitute and the period.
    Q_Suplente.afterInsert = [this](plat::DataSet& q) {
        Campo(q, "ID_SUPLENTE")
            .setValue(
                plat::Value(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_SUPLENTE"))));
        Campo(q, "CODIGO_REPRESENTANTE").setValue(plat::Value(codigoRepresentante()));
    };
}

// Each tab gets a button bar above a grid that takes the remaining height. The buttons call the
// handlers below through this, so they must not be clicked after this object is destroyed.
void TRepresentanteEquipe::montaAbas() {
    QWidget* equipe = tela_.tsEquipeVendas;
    auto* coluna = new QVBoxLayout(equipe);
    btnAdicionaVendedor = representante::botao("btnAdicionaVendedor", "Adiciona", equipe);
    btnExcluiVendedor = representante::botao("btnExcluiVendedor", "Exclui", equipe);
    representante::barra(coluna, {btnAdicionaVendedor, btnExcluiVendedor});
    grdAgenteVendedor =
        representante::grade("grdAgenteVendedor", &DS_AgenteVendedor,
                             {{QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código"), 80},
                              {QStringLiteral("NOME VENDEDOR"), QStringLiteral("Vendedor"), 300}},
                             equipe);
    grdAgenteVendedor->onTitleClick = forms::CliqueTituloGrid;
    coluna->addWidget(grdAgenteVendedor, 1);
    btnAdicionaVendedor->onClick = [this](QWidget&) { btnAdicionaVendedorClick(); };
    btnExcluiVendedor->onClick = [this](QWidget&) { btnExcluiVendedorClick(); };

    QWidget* suplente = tela_.tsSuplente;
    auto* lista = new QVBoxLayout(suplente);
    btnAdicionaSuplente = representante::botao("btnAdicionaSuplente", "Adiciona", suplente);
    btnModificaSuplente = representante::botao("btnModificaSuplente", "Modifica", suplente);
    btnExcluiSuplente = representante::botao("btnExcluiSuplente", "Exclui", suplente);
    representante::barra(lista, {btnAdicionaSuplente, btnModificaSuplente, btnExcluiSuplente});
    grdSuplente =
        representante::grade("grdSuplente", &DS_Suplente,
                             {{QStringLiteral("CODIGO_SUPLENTE"), QStringLiteral("Código"), 70},
                              {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Suplente"), 220},
                              {QStringLiteral("DATA_INICIAL"), QStringLiteral("Data Inicial"), 90},
                              {QStringLiteral("DATA_FINAL"), QStringLiteral("Data Final"), 90},
                              {QStringLiteral("FONE"), QStringLiteral("Telefone"), 100},
                              {QStringLiteral("FONE_CELULAR"), QStringLiteral("Celular"), 100},
                              {QStringLiteral("E_MAIL"), QStringLiteral("E-Mail"), 180}},
                             suplente);
    lista->addWidget(grdSuplente, 1);
    btnAdicionaSuplente->onClick = [this](QWidget&) { btnAdicionaSuplenteClick(); };
    btnModificaSuplente->onClick = [this](QWidget&) { btnModificaSuplenteClick(); };
    btnExcluiSuplente->onClick = [this](QWidget&) { btnExcluiSuplenteClick(); };
}

// Reloads a list for the current agent and throws away whatever was not written. The order
// matters: an open edit is cancelled first, then the cached changes, and then the query is closed
// so that it can run with a new agent number. An inactive query has nothing to discard and goes
// straight to the last steps.
void TRepresentanteEquipe::reabre(plat::Query& q) {
    if (q.active()) {
        if (q.editing())
            q.cancel();
        q.cancelUpdates();
    }
    q.close();
    q.paramByName(QStringLiteral("CODIGO")).setValue(plat::Value(codigoRepresentante()));
    q.open();
}

// Both lists drop their unsaved rows here, so pending work must be written before this is called.
void TRepresentanteEquipe::Abre() {
    reabre(Q_AgenteVendedor);
    reabre(Q_Suplente);
}

// ---------------------------------------------------------------- team

// The agent itself and members of other teams may join; the code pasted in
// is the agent row's number, never typed text.
QString TRepresentanteEquipe::SqlVendedoresLivres() const {
    return QStringLiteral(
               "SELECT R.NOME_FANTASIA \"Fantasia\", R.CODIGO_REPRESENTANTE \"Código\",\n"
               "       R.CGC_CPF \"CPF/CNPJ\"\n"
               "  FROM TALDA_FIN.REPRESENTANTE R\n"
               " WHERE NOT EXISTS (SELECT 1 FROM TALDA_FIN.AGENTE_VENDEDOR A\n"
               "                    WHERE A.CODIGO_VENDEDOR = R.CODIGO_REPRESENTANTE\n"
               "                      AND A.CODIGO_REPRESENTANTE = %1)")
        .arg(codigoRepresentante());
}

void TRepresentanteEquipe::btnAdicionaVendedorClick() {
    // The handler tests the button state itself, so a direct call obeys the same restriction as a
    // click.
    if (!btnAdicionaVendedor->isEnabled())
        return;
    // Comes before the search text is built, because that text and the new link both carry the
    // agent number read from the screen.
    tela_.gravaAntes(true);
    frame::PesquisaCampo c;
    c.sql = SqlVendedoresLivres();
    c.resultado = 2;
    c.dialogo = frame::PesquisaDialogo::Global2;
    // A null result means no seller was chosen, and the method ends before the list is touched.
    const plat::Value vendedor = frame::PesquisaValor(c);
    if (vendedor.isNull())
        return;
    // Starting from a fresh list ensures that no leftover cached change is written along with the
    // new link.
    reabre(Q_AgenteVendedor);
    try {
        Q_AgenteVendedor.append();
        Campo(Q_AgenteVendedor, "CODIGO_VENDEDOR").setValue(vendedor);
        GravaDetalhe(Q_AgenteVendedor);
    } catch (...) {
        // The failed row would otherwise stay in the cache and could be sent again with a later
        // write. The original exception still reaches the caller.
        reabre(Q_AgenteVendedor);
        throw;
    }
    // The appended row has no seller name and sits outside the ORDER BY; reading the list again
    // supplies both.
    reabre(Q_AgenteVendedor);
}

void TRepresentanteEquipe::btnExcluiVendedorClick() {
    if (!btnExcluiVendedor->isEnabled())
        return;
    tela_.gravaAntes(true);
    // Emptiness is tested after gravaAntes, so the decision rests on the list as that call leaves
    // it.
    if (Q_AgenteVendedor.isEmpty())
        return;
    if (plat::messageDlg(QStringLiteral("Deseja excluir este registro?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // With cached updates the removal stays in memory; the DELETE is issued by the call that
    // follows.
    Q_AgenteVendedor.remove();
    frame::GravaPendentes(Q_AgenteVendedor);
}

// ---------------------------------------------------------------- manager

QString TRepresentanteEquipe::SqlGerentes() {
    // Agents of types S and G can be managers. The text depends on no agent number and so is the
    // same for each agent.
    return QStringLiteral(
        "SELECT CODIGO_REPRESENTANTE \"Código\", RAZAO_SOCIAL \"Razão Social\",\n"
        "       NOME_FANTASIA \"Nome Fantasia\"\n"
        "  FROM TALDA_FIN.REPRESENTANTE\n"
        " WHERE TIPO_AGENTE IN ('S', 'G')\n"
        " ORDER BY RAZAO_SOCIAL");
}

void TRepresentanteEquipe::btnGerenteClick() {
    frame::PesquisaCampo c;
    c.edit = tela_.edtGerente;
    c.sql = SqlGerentes();
    c.dialogo = frame::PesquisaDialogo::Global2;
    c.campo = QStringLiteral("CODIGO_GERENTE");
    c.saida = [this] { tela_.edtGerenteExit(); };
    plat::Query& agente = tela_.qryRepresentante;
    // This callback readies the agent row to receive the manager code. A row already being edited
    // or inserted is left as it is, so what the user has typed survives; an empty query gets a new
    // row, and an existing row is put into edit.
    frame::Pesquisa(agente, c, [&agente] {
        if (agente.editing())
            return;
        if (agente.isEmpty())
            agente.append();
        else
            agente.edit();
    });
}

// ---------------------------------------------------------------- substitutes

void TRepresentanteEquipe::btnAdicionaSuplenteClick() {
    if (!btnAdicionaSuplente->isEnabled())
        return;
    plat::Query& agente = tela_.qryRepresentante;
    // The agent is saved first when its row is still an insert, or when there is no row and none
    // is being entered. An existing agent, even one with unsaved edits, goes straight on; the team
    // handlers, in contrast, call gravaAntes each time.
    if (agente.state() == plat::DataSet::State::Insert || (agente.isEmpty() && !agente.editing()))
        tela_.gravaAntes(true);
    // Reopened after the possible save above, so the query and the new row use the agent number as
    // it now stands.
    reabre(Q_Suplente);
    suplente_->NovoRegistro(Q_Suplente);
    // Runs whether the form saved or was cancelled: a saved row appears in date order and a
    // discarded one leaves no trace in the cache.
    reabre(Q_Suplente);
}

void TRepresentanteEquipe::btnModificaSuplenteClick() {
    // The form needs a current row to work on, so an empty list ends the method quietly.
    if (!btnModificaSuplente->isEnabled() || Q_Suplente.isEmpty())
        return;
    suplente_->AlteraRegistro(Q_Suplente);
    reabre(Q_Suplente);
}

void TRepresentanteEquipe::btnExcluiSuplenteClick() {
    if (!btnExcluiSuplente->isEnabled() || Q_Suplente.isEmpty())
        return;
    // Deletion is left to the form, which handles it for the query passed in; reopening afterwards
    // brings the grid back in line with the table.
    suplente_->ExcluiRegistro(Q_Suplente);
    reabre(Q_Suplente);
}

}  // namespace roles
