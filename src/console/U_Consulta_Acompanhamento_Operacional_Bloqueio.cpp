/*
 * Checks the user's right, asks for confirmation and adds a row to the client block history for
 * the client on the current row. The handlers differ in what follows: the "negativar" path runs
 * the search again through b_LocalizaClick, while blocking and releasing share mudaBloqueio, which
 * reopens the list on the same row. Q_Acompanhamento_Operacional is the shared state: its current
 * row supplies the client code, so the insert has to run before the list is reopened.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace console {

// Blocking and releasing the current row's client, and his block history.

bool TF_Consulta_Acompanhamento_Operacional::permissaoBloqueio(const QString& acao) {
    // The query is closed and opened on each call, so a right changed while the window is open
    // counts at the next click. No row, or any value but 1 in AJUSTAR_LIMITE_CLIENTE, refuses and
    // shows the message. acao follows the user name directly and so must begin with a space.
    plat::Query& p = *Q_PermissaoBloqueioDesbloqueio;
    p.close();
    p.open();
    if (!p.isEmpty() && p.fieldByName(QStringLiteral("AJUSTAR_LIMITE_CLIENTE")).asInteger() == 1) {
        return true;
    }
    // With no row there is no USERNAME to show, so the message falls back on the database user.
    const QString usuario =
        p.isEmpty() ? frame::CurrentDbUser() : p.fieldByName(QStringLiteral("USERNAME")).asString();
    plat::messageDlg(QStringLiteral("O usuário ") + usuario + acao, plat::MsgType::Warning,
                     plat::Btn::Ok);
    return false;
}

// sql must carry :CODIGO_CLIENTE, and :ID_HISTORICO_BLOQUEIO exactly when id is not null. A null
// id means the statement draws its own number from the sequence.
void TF_Consulta_Acompanhamento_Operacional::insereHistoricoBloqueio(const QString& sql,
                                                                     const plat::Value& id) {
    plat::Query insere;
    insere.sql().setText(sql);
    if (!id.isNull())
        insere.paramByName(QStringLiteral("ID_HISTORICO_BLOQUEIO")).setValue(id);
    insere.paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    insere.execSql();
}

void TF_Consulta_Acompanhamento_Operacional::reabreNaLinha() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active())
        return;
    // Copied out before close(), since the row can't be read afterwards. The three fields together
    // identify the row to locate.
    const std::vector<plat::Value> chave = {
        q.fieldByName(QStringLiteral("ESPECIE")).value(),
        q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value(),
        q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value()};
    // The grid is told once, when the cursor is back on the row.
    DS_Acompanhamento_Operacional->setEnabled(false);
    try {
        q.close();
        q.open();
        q.locate(QStringLiteral("ESPECIE;SEQUENCIAL_TITULO_RECEBER;SEQUENCIAL_CHEQUE_PRE"), chave);
    } catch (...) {
        // A failed reopening must not leave the grid cut off from its data, so the source is
        // enabled again before the error goes on.
        DS_Acompanhamento_Operacional->setEnabled(true);
        throw;
    }
    DS_Acompanhamento_Operacional->setEnabled(true);
    // Called explicitly once the cursor has settled, so that what depends on the current row
    // follows it.
    AcompanhamentoAfterScroll();
}

void TF_Consulta_Acompanhamento_Operacional::BloquerCliente1Click() {
    // The row is tested first: without one, neither the permission query nor its message runs.
    if (!temLinhaAtual() ||
        !permissaoBloqueio(QStringLiteral(" não tem permissão para negativar clientes!"))) {
        return;
    }
    if (plat::messageDlg(QStringLiteral("Cliente será negativado. Confirma ?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    // Drawn only after the confirmation, so a refusal uses up no sequence number.
    const qint64 id =
        frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE"));
    insereHistoricoBloqueio(
        QStringLiteral("INSERT INTO TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE /*PRG# 3498*/ "
                       "(ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, "
                       "TIPO_MOTIVO) VALUES (:ID_HISTORICO_BLOQUEIO, SYSDATE(), 'Negativado', 'B', "
                       ":CODIGO_CLIENTE, SESSION_USER, 7)"),
        plat::Value(static_cast<long long>(id)));
    b_LocalizaClick();
}

void TF_Consulta_Acompanhamento_Operacional::Bloquear1Click() {
    bloquear_cliente();
}

void TF_Consulta_Acompanhamento_Operacional::bloquear_cliente() {
    mudaBloqueio(QStringLiteral("bloquear"), QStringLiteral("INADIMPLENTE"), QStringLiteral("B"),
                 2);
}

void TF_Consulta_Acompanhamento_Operacional::Desbloquear1Click() {
    mudaBloqueio(QStringLiteral("desbloquear"), QStringLiteral("LIBERADO"), QStringLiteral("D"), 0);
}

// Blocking and releasing differ only in the verb asked, the motive, the
// history's type and its motive code.
void TF_Consulta_Acompanhamento_Operacional::mudaBloqueio(const QString& verbo,
                                                          const QString& motivo,
                                                          const QString& tipo, int tipoMotivo) {
    // With "bloquear" the question reads "Deseja bloquear o cliente X ?", and the insert gets
    // MOTIVO 'INADIMPLENTE', TIPO 'B' and TIPO_MOTIVO 2; releasing gives 'LIBERADO', 'D' and 0.
    // motivo and tipo become part of the SQL text between quotes, so they must be fixed words
    // without apostrophes.
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!temLinhaAtual() || !permissaoBloqueio(QStringLiteral(" não tem permissão para ") + verbo +
                                               QStringLiteral(" clientes!"))) {
        return;
    }
    if (plat::messageDlg(QStringLiteral("Deseja ") + verbo + QStringLiteral(" o cliente ") +
                             q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString() +
                             QStringLiteral(" ?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
        insereHistoricoBloqueio(
            QStringLiteral("INSERT INTO TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE /*PRG# 3498*/ "
                           "(ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, "
                           "TIPO_MOTIVO) VALUES "
                           "(NEXTVAL('TALDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE'), SYSDATE(), "
                           "'%1', '%2', :CODIGO_CLIENTE, TRIM(SESSION_USER), %3)")
                .arg(motivo, tipo, QString::number(tipoMotivo)),
            plat::Value());
    }
    // Reached after a No as well: the list is then reopened with nothing inserted.
    reabreNaLinha();
}

}  // namespace console
