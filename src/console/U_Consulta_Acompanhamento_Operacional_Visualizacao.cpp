/*
 * Opens secondary windows from the console's current row and filters, and decides whether the
 * earlier-dues commands are available. The handlers that need a row stop when temLinhaAtual says
 * there is none. Most viewers follow one path: create a form, load its query from the row's keys,
 * then show it. VerificaVencimentosAnteriores checks for earlier dues with its own query, while
 * b_VencimentoClick passes the same filters to the TF_Consulta_Inadimplente window.
 * ConsultaTtuloClick differs in handing over the main query itself, which the dialog may reopen
 * with another statement.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"
#include "console/U_Consulta_Inadimplente.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente.h"
#include "ui/Dialogs.h"

namespace console {

// The viewers of the current row: its title or cheque, the client's credit
// console, his earlier dues and the title search.

namespace {

// The formatter takes a date and time, so midnight is added and then left out of the text. Day 5
// of month 3 gives 05/03 followed by the four-digit year.
QString dataBr(const QDate& d) {
    return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(d, QTime(0, 0)));
}

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::SpeedButton3Click() {
    if (!temLinhaAtual())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // ESPECIE decides which key is read: "CHE" rows are identified by company and cheque sequence
    // together, and other kinds by the title sequence alone.
    if (q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("CHE"))
        mostraCheque(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                     q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    else
        mostraTitulo(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
}

void TF_Consulta_Acompanhamento_Operacional::mostraTitulo(const plat::Value& chave) {
    receivables::MostraTituloParaConsulta(this, chave);
}

void TF_Consulta_Acompanhamento_Operacional::mostraCheque(const plat::Value& empresa,
                                                          const plat::Value& cheque) {
    auto* registro = plat::Form::create<settlement::TF_Cheque>(this);
    // A named local, so its destructor runs when the method returns, after the viewer call below.
    const acompanhamento::LiberaJanela libera(registro);
    plat::Query& c = *registro->Q_Cheque;
    c.close();
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(cheque);
    c.open();
    // This call receives no key, so the chosen cheque must already be loaded in the form's query.
    settlement::MostraChequeParaConsulta();
}

void TF_Consulta_Acompanhamento_Operacional::SpeedButton2Click() {
    if (!temLinhaAtual())
        return;
    // Runs before PermissaoUsuarioR is read below to choose between the two statements.
    TipoDaPermissao();
    auto* historico = plat::Form::create<settlement::TF_Historico_Cliente>(this);
    const acompanhamento::LiberaJanela libera(historico);
    plat::Query& c = *historico->Q_Cliente;
    c.close();
    c.sql().setText(PermissaoUsuarioR == 1 ? Q_Historico_Cliente_Todos->sql().text()
                                           : Q_Historico_Cliente_Permissao->sql().text());
    // The statement is opened for one client through CHAVE, and the console's own region, agent
    // and day filters are not carried over; these parameters get 0 instead.
    for (const char* p : {"DIA_FINAL", "DIA_INICIAL", "DIAS_ATRASO", "REGIAO_VENDA",
                          "REPRESENTANTE", "TIPO_MOTIVO"})
        c.paramByName(QString::fromLatin1(p)).setAsInteger(0);
    c.paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    c.paramByName(QStringLiteral("CHAVE"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    c.open();
    // The click comes after the open, so its handler finds the client's row already loaded.
    historico->B_Novo->click();
}

void TF_Consulta_Acompanhamento_Operacional::b_VencimentoClick() {
    if (!temLinhaAtual())
        return;
    TF_Consulta_Inadimplente& f = consultaInadimplente();
    const int criterio = CBCriterio->itemIndex();
    const qint64 regiao = acompanhamento::inteiro(CEdit3);
    const qint64 representante = acompanhamento::inteiro(ceRepresentante);
    // Code 0 means no filter: it shows "<Todas>" and clears the name. Region 12 shows "12" with
    // the name already on the console.
    f.lbRegiao->setCaption(regiao == 0 ? QStringLiteral("<Todas>") : QString::number(regiao));
    f.lbNomeRegiao->setCaption(regiao == 0 ? QString() : lbRegiao->caption());
    f.lbRepresentante->setCaption(representante == 0 ? QStringLiteral("<Todos>")
                                                     : QString::number(representante));
    f.lbNomeRepresentante->setCaption(representante == 0 ? QString() : lbRepresentante->caption());
    const bool dias = criterio == 0;
    // Visibility is set for both criteria, so a window used earlier with the other one does not
    // keep the wrong labels.
    for (plat::Label* l : {f.lbDias1, f.lbDias, f.lbDias2})
        l->setVisible(dias);
    if (dias) {
        f.lbData->setCaption(QStringLiteral("Data:"));
        f.lbValorData->setCaption(dataBr(edtDataReferencia->date()));
        // An empty day count is shown as 0, so the sentence formed by the three labels has no gap.
        f.lbDias->setCaption(CurrencyEdit1->text().trimmed().isEmpty()
                                 ? QStringLiteral("0")
                                 : QString::number(acompanhamento::inteiro(CurrencyEdit1)));
    } else {
        f.lbData->setCaption(QStringLiteral("Período Vencto: "));
        f.lbValorData->setCaption(dataBr(cxDateEdit1->date()) + QStringLiteral(" a ") +
                                  dataBr(edtFimVencimento->date()));
    }
    plat::Query& q = *f.Q_Acompanhamento_Operacional;
    q.close();
    q.sql().setText(f.Q_Todos->sql().text());
    q.paramByName(QStringLiteral("REGIAO")).setAsInteger(regiao);
    q.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(representante);
    // Values for both criteria are bound whichever one is active, and CRITERIO is passed along
    // with them. VerificaVencimentosAnteriores instead switches parts of its SQL on and off.
    q.paramByName(QStringLiteral("DIAS")).setAsInteger(acompanhamento::inteiro(CurrencyEdit1));
    q.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
    q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
    q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(criterio);
    q.paramByName(QStringLiteral("CLIENTE"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    // Opening fires the window's afterOpen handler, which formats the amounts and fills the total
    // before the window is shown.
    q.open();
    f.showModal();
}

void TF_Consulta_Acompanhamento_Operacional::VerificaVencimentosAnteriores() {
    plat::Query& c = *Q_Vencimentos_Anteriores;
    c.close();
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // With no open result or no rows there is no client to check, so both commands are disabled
    // and the method ends with its own query closed.
    if (!q.active() || q.isEmpty()) {
        b_Vencimento->setEnabled(false);
        VencimentosAnteriores1->setEnabled(false);
        return;
    }
    const int criterio = CBCriterio->itemIndex();
    // The hints shape the statement before its parameters are bound. With criterion 1,
    // DIAS_VENCIMENTO is off and PERIODO_VENCIMENTO is on, so only INI_VENCIMENTO is bound below,
    // not DATA or DIAS. Any other index except 0 turns both off.
    frame::ToggleSqlHints(c, {QStringLiteral("EMPRESA")}, !edtEmpresa->text().trimmed().isEmpty());
    frame::ToggleSqlHints(c, {QStringLiteral("DIAS_VENCIMENTO")}, criterio == 0);
    frame::ToggleSqlHints(c, {QStringLiteral("PERIODO_VENCIMENTO")}, criterio == 1);
    c.paramByName(QStringLiteral("REGIAO")).setAsInteger(acompanhamento::inteiro(CEdit3));
    c.paramByName(QStringLiteral("REPRESENTANTE"))
        .setAsInteger(acompanhamento::inteiro(ceRepresentante));
    if (criterio == 0) {
        c.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
        c.paramByName(QStringLiteral("DIAS")).setAsInteger(acompanhamento::inteiro(CurrencyEdit1));
    } else if (criterio == 1) {
        c.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
    }
    c.paramByName(QStringLiteral("CLIENTE"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    c.open();
    // One row is enough to enable the commands; the rows themselves are not read here.
    const bool anteriores = !c.isEmpty();
    b_Vencimento->setEnabled(anteriores);
    VencimentosAnteriores1->setEnabled(anteriores);
}

void TF_Consulta_Acompanhamento_Operacional::ConsultaTtuloClick() {
    // The dialog borrows the main query and ownership stays with the console. Pressing OK replaces
    // its SQL text as well as its rows, while closing the dialog otherwise leaves the current
    // result alone.
    auto* dialogo = plat::Form::create<TF_Consulta_Acompanhamento_Operacional_Titulo>(
        this, Q_Acompanhamento_Operacional.get());
    const acompanhamento::LiberaJanela libera(dialogo);
    dialogo->showModal();
}

}  // namespace console
