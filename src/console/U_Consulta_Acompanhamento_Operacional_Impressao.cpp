/*
 * Prints the criteria on screen as an analytic or synthetic report, and prepares for each agent an
 * e-mail with a PDF statement of the rows ticked in the grid. Both paths fill the report's
 * captions with preencheCriterios and bind its query with aplicaCriterios before opening it. The
 * mail path passes its selection through the database: ticked keys go into in-lists 1 and 2, and
 * Q_Representante reads them back as agents. One PDF and one recipient are built per agent, in
 * matching order, and joined in the notification window. criaImpressaoEmail must run first, as it
 * creates the queries and banner.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "console/U_Relatorio_Acompanhamento_Operacional.h"
#include "console/U_Relatorio_Acompanhamento_Operacional_Sintetico.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace console {

// The analytic and synthetic reports of the criteria, and the e-mail of
// the marked rows' statements to their agents.

namespace {

// Kept as UTF-8 bytes, so each message has to pass through QString::fromUtf8 when shown or its
// accents break.
const char* const kSemMarcas = "ATENÇÃO! Não existem registros selecionados. Por favor verifique.";
const char* const kSemDados = "Não há dados a serem enviados !";
const char* const kSemRepresentantes = "ATENÇÃO: Não existe(m) Representante(es) Selecionado(s).";

QString codigoENome(qint64 codigo, const QString& nome, const QString& todos) {
    return codigo == 0 ? todos : QString::number(codigo) + QStringLiteral(" - ") + nome;
}

}  // namespace

// Needs criaBarra to have run, because b_Email is created there and receives its hint and click
// handler here.
void TF_Consulta_Acompanhamento_Operacional::criaImpressaoEmail() {
    // The first argument picks the variant for users who see everything, the second the one with
    // cheques; imprimeSintetico chooses among the four by the same two conditions.
    Q_Rel_Todos_Todos = acompanhamento::consulta(textoRelTodos(true, true));
    Q_Rel_Todos_Permissao = acompanhamento::consulta(textoRelTodos(false, true));
    Q_Rel_Todos_Todos_Aux = acompanhamento::consulta(textoRelTodos(true, false));
    Q_Rel_Todos_Permissao_Aux = acompanhamento::consulta(textoRelTodos(false, false));
    // The CHAVE values 1 (titles) and 2 (cheques) must match the list numbers SpeedButton1Click
    // passes to AddToInList. An agent with both a ticked title and a ticked cheque still comes
    // back once, because the two sources are joined by OR over a single row of REPRESENTANTE.
    Q_Representante = acompanhamento::consulta(
        QStringLiteral("SELECT DISTINCT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.ID_ENTIDADE "
                       "FROM TALDA_FIN.REPRESENTANTE R "
                       "WHERE R.CODIGO_REPRESENTANTE IN (SELECT T.CODIGO_REPRESENTANTE "
                       "FROM TALDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
                       "(SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)) "
                       "OR R.CODIGO_REPRESENTANTE IN (SELECT CHE.CODIGO_REPRESENTANTE "
                       "FROM TALDA_FIN.CHEQUE_PRE CHE WHERE CHE.SEQUENCIAL_CHEQUE_PRE IN "
                       "(SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 2)) "
                       "ORDER BY R.RAZAO_SOCIAL, R.CODIGO_REPRESENTANTE"));
    // The left join keeps the company's parameter row even when no standard text is linked, so the
    // reader has to test the id before using subject and message.
    Q_Notify = acompanhamento::consulta(QStringLiteral(
        "SELECT P.ID_AUTO_TEXTO_INADIMPLENCIA, A.ASSUNTO, A.MENSAGEM "
        "FROM TALDA_FIN.PARAMETROS P "
        "LEFT JOIN TALDA.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_INADIMPLENCIA "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    pnlMensagem = new plat::Panel(QStringLiteral("pnlMensagem"), body());
    pnlMensagem->setColor(QColor(255, 255, 225));
    auto* linha = new QHBoxLayout(pnlMensagem);
    auto* mensagem = new plat::Label(
        QStringLiteral("lbMensagem"),
        QStringLiteral("Gerando arquivos para Envio do E-mail. Por favor Aguarde...."),
        pnlMensagem);
    mensagem->setAlignment(Qt::AlignCenter);
    QFont negrito = mensagem->font();
    negrito.setBold(true);
    mensagem->setFont(negrito);
    linha->addWidget(mensagem);
    pnlMensagem->setVisible(false);
    // Position 0 puts the banner above whatever the body layout already holds, so it does not
    // depend on when the other panels were added.
    bodyLayout()->insertWidget(0, pnlMensagem);

    b_Email->setHint(QStringLiteral("Enviar email para os clientes selecionados"));
    b_imprime->onClick = [this](QWidget&) { b_imprimeClick(); };
    b_Email->onClick = [this](QWidget&) { SpeedButton1Click(); };
}

// With a search already open, the search is run again before printing; without one, only the date
// check runs. Either way this comes before the user is asked for the report type.
void TF_Consulta_Acompanhamento_Operacional::b_imprimeClick() {
    if (Q_Acompanhamento_Operacional->active())
        b_LocalizaClick();
    else
        recusaDatasImpossiveis();
    bool analitico = false;
    bool comentarios = false;
    {
        // The guard is tied to this inner block, so the dialog is done with before a report
        // starts. The check boxes must therefore be copied into the two flags inside the block.
        auto* tipos = plat::Form::create<forms::TF_Tipos_Relatorio>(this);
        const acompanhamento::LiberaJanela libera(tipos);
        tipos->showModal();
        if (tipos->resultado != QLatin1String("mrOK"))
            return;
        analitico = tipos->CheckBox1->isChecked();
        comentarios = tipos->CheckBox3->isChecked();
    }
    if (analitico)
        imprimeAnalitico(comentarios);
    else
        imprimeSintetico();
}

// The SQL text has to be settled before aplicaCriterios binds values to it, and the query opened
// before the preview is shown.
void TF_Consulta_Acompanhamento_Operacional::imprimeAnalitico(bool comentarios) {
    TF_Relatorio_Acompanhamento_Operacional relatorio;
    const QString empresas = MontaListaEmpresas();
    preencheCriterios(relatorio.criterios, empresas);
    plat::Query& q = relatorio.Q_Relatorio;
    // Without predated cheques the report's alternative SQL replaces its default one; the
    // parameters are then bound to whichever text is in place.
    if (!CheckBox1->checked())
        q.sql().setText(relatorio.Q_RelatorioAux.sql().text());
    aplicaCriterios(q, empresas, false, acompanhamento::inteiro(ceRepresentante));
    q.open();
    relatorio.ImprimirComentarios = comentarios;
    // A height of 0 leaves the comment band no room on the page when comments were not asked for.
    relatorio.QRBand4->height = comentarios ? 15 : 0;
    mostraRelatorio(relatorio);
}

void TF_Consulta_Acompanhamento_Operacional::imprimeSintetico() {
    TF_Relatorio_Acompanhamento_Operacional_Sintetico relatorio;
    const QString empresas = MontaListaEmpresas();
    preencheCriterios(relatorio.criterios, empresas);
    const bool cheques = CheckBox1->checked();
    // The stored queries serve only as SQL templates: the chosen text is copied into the report's
    // own query and they are never opened here. For example, PermissaoUsuarioR 1 with CheckBox1
    // unticked picks Q_Rel_Todos_Todos_Aux.
    const plat::Query& texto =
        PermissaoUsuarioR == 1 ? (cheques ? *Q_Rel_Todos_Todos : *Q_Rel_Todos_Todos_Aux)
                               : (cheques ? *Q_Rel_Todos_Permissao : *Q_Rel_Todos_Permissao_Aux);
    plat::Query& q = relatorio.Q_Relatorio;
    q.sql().setText(texto.sql().text());
    aplicaCriterios(q, empresas, false, acompanhamento::inteiro(ceRepresentante));
    q.open();
    relatorio.prepare();
    mostraRelatorio(relatorio);
}

void TF_Consulta_Acompanhamento_Operacional::mostraRelatorio(plat::report::Report& relatorio) {
    forms::TF_Preview::Mostra(relatorio, this);
}

// Writes the filter values as readable captions only; it restricts no rows. aplicaCriterios does
// that from the same fields, so a new filter has to be added in both places to keep heading and
// data in agreement.
void TF_Consulta_Acompanhamento_Operacional::preencheCriterios(CriteriosRelatorio& c,
                                                               const QString& empresas) {
    c.Empresa->caption = empresas.isEmpty() ? QStringLiteral("< Todas >") : empresas;
    c.Regiao->caption = codigoENome(acompanhamento::inteiro(CEdit3), lbRegiao->caption(),
                                    QStringLiteral("<Todas>"));
    c.Equipe->caption = codigoENome(acompanhamento::inteiro(CEdit4), lbEquipe->caption(),
                                    QStringLiteral("<Todas>"));
    c.Representante->caption = codigoENome(acompanhamento::inteiro(ceRepresentante),
                                           lbRepresentante->caption(), QStringLiteral("<Todos>"));
    const int criterio = CBCriterio->itemIndex();
    // Index 0 is the days-overdue criterion, where 1 and 30 give "1 a 30"; any other index prints
    // the due-date period instead.
    if (criterio == 0) {
        c.CriterioTitulo->caption = QStringLiteral("Dias Atraso");
        c.Criterio->caption = QString::number(acompanhamento::inteiro(CurrencyEdit1)) +
                              QStringLiteral(" a ") +
                              QString::number(acompanhamento::inteiro(CurrencyEdit2));
    } else {
        c.CriterioTitulo->caption = QStringLiteral("Vencimento");
        c.Criterio->caption =
            cxDateEdit1->text() + QStringLiteral(" a ") + edtFimVencimento->text();
    }
    // The reference date is printed only under the days criterion, the one case in which
    // aplicaCriterios takes its date from that field.
    c.DataTitulo->enabled = criterio == 0;
    c.Data->enabled = criterio == 0;
    c.Data->caption = edtDataReferencia->text();
}

// Printing passes marcados as false with the agent typed on screen; mailing passes true with the
// code of the agent being processed, which narrows the statement to that agent's ticked rows.
void TF_Consulta_Acompanhamento_Operacional::aplicaCriterios(plat::Query& q,
                                                             const QString& empresas, bool marcados,
                                                             qint64 representante) {
    // Days overdue count to the reference date under the days criterion,
    // else to the server's today.
    const QDate data =
        CBCriterio->itemIndex() == 0 ? edtDataReferencia->date() : frame::ServerNow().date();
    ligaCriterios(q, !empresas.isEmpty(), marcados, representante, data);
}

// Turns the ticked rows into in-list entries and then starts the mailing. It also serves the
// menu's Ctrl+E item, so it cannot assume that a search is open.
void TF_Consulta_Acompanhamento_Operacional::SpeedButton1Click() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (q.active())
        q.checkBrowseMode();
    // Both lists are emptied first, since Q_Representante reads them whole and keys left from an
    // earlier run would bring back agents not ticked now.
    frame::ClearInList(1);
    frame::ClearInList(2);
    bool marcados = false;
    if (q.active() && !q.isEmpty()) {
        // The column positions are looked up once, because valueAt takes a row and column number
        // and the loop may cover many rows.
        const int marca = q.fieldByName(QStringLiteral("SELECIONADO")).index();
        const int especie = q.fieldByName(QStringLiteral("ESPECIE")).index();
        const int titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
        const int cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
        for (int linha : cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            if (q.valueAt(linha, marca).toString() != QLatin1String("1"))
                continue;
            marcados = true;
            // A row is either a title or a cheque and carries its key in a different column for
            // each: ESPECIE "TIT" sends SEQUENCIAL_TITULO_RECEBER to list 1, anything else sends
            // SEQUENCIAL_CHEQUE_PRE to list 2.
            const bool ehTitulo = q.valueAt(linha, especie).toString() == QLatin1String("TIT");
            const qint64 chave = q.valueAt(linha, ehTitulo ? titulo : cheque).toInt();
            frame::AddToInList(ehTitulo ? 1 : 2, plat::Value(static_cast<long long>(chave)));
        }
    }
    if (!marcados) {
        plat::messageDlg(QString::fromUtf8(kSemMarcas), plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    pnlMensagem->setVisible(true);
    // Pending events are handled now so the banner can be painted; the report work that follows
    // keeps this thread busy.
    plat::Application::instance().processMessages();
    // The destructor hides the banner on every way out, including an early return or an exception
    // from the PDF export.
    struct Esconde {
        plat::Panel* banner;
        ~Esconde() { banner->setVisible(false); }
    } esconde{pnlMensagem};
    GeraEmailRepresentantes();
}

void TF_Consulta_Acompanhamento_Operacional::GeraEmailRepresentantes() {
    const QString empresas = MontaListaEmpresas();
    const int criterio = CBCriterio->itemIndex();
    plat::Query& agentes = *Q_Representante;
    // Reopened on each run, because the in-lists it selects from have just been refilled.
    agentes.close();
    agentes.open();
    std::vector<std::shared_ptr<frame::TEntidade>> representantes;
    QStringList pdfs;
    for (agentes.first(); !agentes.eof(); agentes.next()) {
        const qint64 codigo =
            agentes.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asInteger();
        const QString razao = agentes.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        TF_Relatorio_Acompanhamento_Operacional relatorio;
        CriteriosRelatorio& c = relatorio.criterios;
        preencheCriterios(c, empresas);
        // preencheCriterios wrote the agent filter from the screen, so the caption is replaced
        // with the agent this statement belongs to.
        c.Representante->caption = codigoENome(codigo, razao, QStringLiteral("<Todos>"));
        c.Criterio->caption = criterio == 0
                                  ? QString::number(acompanhamento::inteiro(CurrencyEdit1))
                                  : cxDateEdit1->text();
        plat::Query& q = relatorio.Q_Relatorio;
        if (!CheckBox1->checked())
            q.sql().setText(relatorio.Q_RelatorioAux.sql().text());
        aplicaCriterios(q, empresas, true, codigo);
        q.open();
        // One agent without rows ends the whole run: the function returns before the composer
        // opens, even if PDFs were already made for earlier agents.
        if (q.isEmpty()) {
            plat::messageDlg(QString::fromUtf8(kSemDados), plat::MsgType::Information,
                             plat::Btn::Ok);
            return;
        }
        // The agent's name as a file name: nothing in it can leave the folder.
        const QString pdf = frame::DiretorioTemporario() + frame::NomeArquivoValido(razao) +
                            QLatin1Char('_') + QString::number(codigo) + QStringLiteral("1.pdf");
        // The agent's code is part of the file name, so two agents with the same company name do
        // not overwrite each other's PDF.
        ExportaRelatorioPdf(relatorio, pdf);

        auto agente = std::make_shared<frame::TEntidade>();
        agente->idEntidade = agentes.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
        agente->adicionarTag(plat::Value(QStringLiteral("<LISTA_ANEXO>")),
                             plat::Value(QFileInfo(pdf).fileName()));
        agente->adicionarTag(plat::Value(QStringLiteral("<RAZAO_SOCIAL_REPRESENTANTE>")),
                             plat::Value(razao));
        // Rewinds the query the report was built on and adds one client tag per row, so a client
        // with three documents is added three times.
        for (q.first(); !q.eof(); q.next()) {
            agente->adicionarTag(plat::Value(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>")),
                                 q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).value());
        }
        // Recipient and file are appended together; EnviaNotificacaoRepresentantes pairs them by
        // index.
        representantes.push_back(std::move(agente));
        pdfs << pdf;
    }
    // The files are made; the composer is the user's now.
    pnlMensagem->setVisible(false);
    EnviaNotificacaoRepresentantes(representantes, pdfs);
}

void TF_Consulta_Acompanhamento_Operacional::EnviaNotificacaoRepresentantes(
    const std::vector<std::shared_ptr<frame::TEntidade>>& representantes, const QStringList& pdfs) {
    // Reached with no recipients when the ticked rows lead to no agent in Q_Representante.
    if (representantes.empty()) {
        plat::messageDlg(QString::fromUtf8(kSemRepresentantes), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    plat::Query& texto = *Q_Notify;
    texto.close();
    texto.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    texto.open();

    auto* notify = plat::Form::create<frame::TF_Notify>(this);
    const acompanhamento::LiberaJanela libera(notify);
    notify->gerenciarNotificacoes(QStringLiteral("TALDA_MAT.PROCESSO_COMPRA"), representantes,
                                  false, frame::CurrentCompany().toInt(), 1);
    // Position i in both lists is the same agent, so each file is attached under the entity id of
    // its own recipient.
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        const QFileInfo arquivo(pdfs[i]);
        const frame::TAnexo anexo{arquivo.fileName(), arquivo.absoluteFilePath(),
                                  frame::TF_Notify::getTamanhoArquivoFormatado(pdfs[i]), 0};
        notify->adicionarAnexo(anexo, representantes[size_t(i)]->idEntidade);
    }
    // The standard text is optional. The empty test comes first so no field is read without a row,
    // and a null or zero id leaves subject and message as they are.
    if (!texto.isEmpty() &&
        texto.fieldByName(QStringLiteral("ID_AUTO_TEXTO_INADIMPLENCIA")).asInteger() > 0) {
        notify->edtAssunto->setText(texto.fieldByName(QStringLiteral("ASSUNTO")).asString());
        notify->meMensagens->appendPlainText(
            texto.fieldByName(QStringLiteral("MENSAGEM")).asString());
    }
    notify->showModal();
}

// Replaces a PDF left by an earlier run. If the old file cannot be removed, for instance because a
// viewer holds it open, the error stops the mailing instead of letting an outdated statement be
// attached.
void TF_Consulta_Acompanhamento_Operacional::ExportaRelatorioPdf(plat::report::Report& relatorio,
                                                                 const QString& caminho) {
    relatorio.prepare();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw plat::Error(QStringLiteral("Não foi possível substituir o arquivo %1").arg(caminho));
    relatorio.exportPdf(caminho);
}

}  // namespace console
