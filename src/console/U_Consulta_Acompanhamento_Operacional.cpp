/*
 * Turns search criteria into one query of overdue titles and shows its rows in a grid, with the
 * summaries, comments and ruler actions of the current row beside it. A search runs from
 * b_LocalizaClick to pesquisa, which binds the criteria and opens the query; the query's afterOpen
 * computes balances and column widths, and its afterScroll loads what belongs to the row. The
 * scroll events and the data source's enabled state act as shared switches: code that reopens or
 * walks the rows turns them off first and restores them on failure too. Queries are created before
 * the controls and handlers that use them, and the destructor drops the views before the datasets.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "console/ConsultaAcompanhamentoSql.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Legenda.h"
#include "console/U_Consulta_Inadimplente.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/GridViewLayout.h"

namespace console {

// FormDestroy clears this only when it still points at the form being destroyed, so closing one
// console leaves a pointer to another one intact.
TF_Consulta_Acompanhamento_Operacional* F_Consulta_Acompanhamento_Operacional = nullptr;

namespace {

// The background of "Valor Atualizado".
const QColor kAzulClaro(166, 202, 240);
// This text is only measured, not parsed: ten characters in the shape of a date give the date
// columns their width without reading a row.
const QString kDataModelo = QStringLiteral("00/00/0000");
const char* const kCamposData[] = {"DATA_AGENDA", "DATA_DE_EMISSAO", "DATA_VENCIMENTO"};
// The width of these columns depends on the loaded amounts, so ajustaLarguras reads them row by
// row; a name the query lacks is skipped there.
const char* const kCamposValor[] = {"VALOR", "VALOR_ABERTO", "VALOR_RECEBIDO", "SALDO_DEVEDOR"};

// The name of a typed code as the statement reads it; a code it does not
// find is refused with the message, and the focus stays on the edit.
QString nomeDoCodigo(plat::Query& q, const QString& mensagem, plat::MsgType tipo) {
    // The statement must already have its parameters bound, and the name must be its first column,
    // since field 0 is what is returned.
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(mensagem, tipo, plat::Btn::Ok);
        // Execution must end here, because the read below needs a row.
        frame::aborta();
    }
    return q.field(0).asString();
}

// The shared look-up over a statement with a ":WordSearch" condition; the
// value of the chosen row's column, or Null.
plat::Value pesquisaGlobal(const QString& texto, int coluna,
                           const std::function<void(plat::Query&)>& parametros = {}) {
    // The look-up form is shared, so each call sets its statement, result column and search mode
    // again rather than rely on what the last caller left.
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(texto);
    // The callback runs after the text is set because the parameters it binds belong to this
    // statement.
    if (parametros)
        parametros(*p->Query);
    // Columns count from 1: lookupEmpresa passes 1 for a code selected first, and lookupRegiao
    // passes 2 for a code selected after the name.
    p->ResultField = coluna;
    p->WordSearch = true;
    return p->Open();
}

// A code of the criteria and how its label names it.
struct CodigoNomeado {
    const char* todos;      // the label for 0
    const char* parametro;  // the statement's parameter for the code
    // The name must be the first column selected, as nomeDoCodigo reads field 0.
    const char* sql;        // reads the code's name
    const char* mensagem;   // for a code the statement does not find
    plat::MsgType tipo;
};

// Names on its label the code typed in the edit; outros binds what else the
// statement asks. True when there was a code to name.
bool nomeiaCodigo(const plat::CurrencyEdit* edit, plat::Label* rotulo, const CodigoNomeado& c,
                  const std::function<void(plat::Query&)>& outros = {}) {
    // Code 0, which is also what a search without this criterion binds, means no restriction, so
    // it gets its fixed label without a question to the server.
    const qint64 codigo = acompanhamento::inteiro(edit);
    if (codigo == 0) {
        rotulo->setCaption(QString::fromUtf8(c.todos));
        return false;
    }
    auto q = acompanhamento::consulta(QString::fromUtf8(c.sql));
    q->paramByName(QString::fromLatin1(c.parametro)).setAsInteger(codigo);
    if (outros)
        outros(*q);
    // The caption is set only once the name has come back, so a refused code does not put an empty
    // name on the label.
    rotulo->setCaption(nomeDoCodigo(*q, QString::fromUtf8(c.mensagem), c.tipo));
    return true;
}

}  // namespace

// The order of the steps matters: the queries come first because ligaEventos hangs handlers on
// them, and that method in turn needs the buttons, edits and timer to exist. The opening
// statements are sent before the controls are built, and FormShow reads their results.
TF_Consulta_Acompanhamento_Operacional::TF_Consulta_Acompanhamento_Operacional(QWidget* owner)
    : forms::TF_Consult_Form(owner) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional"));
    setCaption(QStringLiteral("Acompanhamento de Inadimplência - Operacional"));
    criaConsultas();
    enviaConsultasDeAbertura();
    criaConsultasAcoes();
    criaBarra();
    criaCriterios();
    criaGrade();
    criaRegua();
    criaComentarios();
    criaMenu();
    ligaEventos();
    ligaComentariosERegua();
    criaImpressaoEmail();
    resize(1200, 760);
}

TF_Consulta_Acompanhamento_Operacional::~TF_Consulta_Acompanhamento_Operacional() {
    // The ruler's mouse filter reads this form's members: it goes while they
    // are still there, not with the base's children.
    delete findChild<QObject*>(QStringLiteral("MouseRegua"), Qt::FindDirectChildrenOnly);
    // The views go before the datasets they show.
    delete cxGridPrincipalDBTableView1;
    // The pointer is cleared so that nothing running later in the teardown can reach the freed
    // view through the member.
    cxGridPrincipalDBTableView1 = nullptr;
    delete cxGridComentarioDBTableView1;
    cxGridComentarioDBTableView1 = nullptr;
    delete cxGridAcaoRealizarDBTableView1;
    cxGridAcaoRealizarDBTableView1 = nullptr;
}

// ------------------------------------------------------------------ building

void TF_Consulta_Acompanhamento_Operacional::criaConsultas() {
    // The text built with true is the one FormCreate keeps in recebe; pesquisa later chooses
    // between it and the text built with false.
    Q_Acompanhamento_Operacional = acompanhamento::consulta(sql::acompanhamento(true));
    Q_Acompanhamento_Operacional->setName(QStringLiteral("Q_Acompanhamento_Operacional"));
    // Marks typed in the grid stay in the grid: nothing is ever applied.
    Q_Acompanhamento_Operacional->setCachedUpdates(true);
    DS_Acompanhamento_Operacional =
        std::make_unique<plat::DataSource>(Q_Acompanhamento_Operacional.get());
    Q_Resumo = acompanhamento::consulta(sql::resumo());
    DS_Resumo = std::make_unique<plat::DataSource>(Q_Resumo.get());
    Q_ResumoRede = acompanhamento::consulta(sql::resumoRede());
    DS_ResumoRede = std::make_unique<plat::DataSource>(Q_ResumoRede.get());
    Q_ParametroReguaCobranca = acompanhamento::consulta(sql::parametroRegua());
    Q_ParametroReguaCobranca->setCachedUpdates(true);
    // The limit must stay the first column, since FormShow reads field 0. A company without a
    // parameter row gives an empty result, which FormShow takes as a limit of zero.
    Q_LimiteAtraso = acompanhamento::consulta(
        QStringLiteral("SELECT P.LIMITE_ATRASO_BLOQUEIO FROM TALDA_VEN.PARAMETROS P "
                       "JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                       "WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    // The session's user reaches his representative through the ID_ENTIDADE both tables share. A
    // user who is no representative gets no row, and fixaRepresentante then leaves the agent open
    // to choice.
    Q_UsuarioRepresentante = acompanhamento::consulta(
        QStringLiteral("SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.ACESSAR_COBRANCA "
                       "FROM TALDA_FIN.REPRESENTANTE R "
                       "JOIN TALDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE "
                       "WHERE F.USERNAME = SESSION_USER"));
    Q_Vencimentos_Anteriores = acompanhamento::consulta(sql::vencimentosAnteriores());
    Q_Historico_Cliente_Todos = acompanhamento::consulta(sql::historicoCliente(false));
    Q_Historico_Cliente_Permissao = acompanhamento::consulta(sql::historicoCliente(true));
}

void TF_Consulta_Acompanhamento_Operacional::enviaConsultasDeAbertura() {
    // The company must be bound before the statement goes out; FormShow binds it again from the
    // same source when it opens the query.
    Q_LimiteAtraso->paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    // These are the three statements the first showing opens: the ruler's parameters in
    // CarregaCriterios, the limit in FormShow itself and the user's representative in
    // fixaRepresentante.
    Q_LimiteAtraso->database().sendAhead({Q_ParametroReguaCobranca->statement(),
                                          Q_LimiteAtraso->statement(),
                                          Q_UsuarioRepresentante->statement()});
}

// Fits date and amount columns to their content without overriding the user. larguras_ keeps, for
// each column, its least width and the width last given here. With a design width of 80 and
// content of 95 the column becomes 95; a later result needing 60 brings it back to 80; but if the
// user dragged it to 120, the 95 on record no longer matches and the column is left alone.
void TF_Consulta_Acompanhamento_Operacional::ajustaLarguras() {
    plat::GridView* v = cxGridPrincipalDBTableView1;
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    // The first call, right after the columns are set, keeps their design
    // widths as the least ones.
    auto ajusta = [&](const char* campo, const std::function<int()>& conteudo) {
        const int c = v->columnIndex(QString::fromLatin1(campo));
        if (c < 0)
            return;
        // try_emplace stores the present width only for a column not yet known; for a known one it
        // returns the existing entry, so the least width is not overwritten by a later, wider one.
        const auto [l, primeira] =
            larguras_.try_emplace(c, Largura{v->columnWidth(c), v->columnWidth(c)});
        if (!primeira && l->second.dada != v->columnWidth(c))
            return;  // sized by the user or his saved layout
        l->second.dada = std::max(l->second.minima, conteudo());
        v->setColumnWidth(c, l->second.dada);
    };
    // The date columns need no rows, so they are sized even while the query is closed; the amounts
    // below are not.
    for (const char* campo : kCamposData)
        ajusta(campo, [&] { return v->cellWidthFor(kDataModelo); });
    if (!q.active())
        return;
    // The widest amount is the largest, the most negative or the footer's sum.
    for (const char* campo : kCamposValor) {
        const plat::Field* f = q.findField(QString::fromLatin1(campo));
        if (!f)
            continue;
        // All three start at zero. Amounts of 1500, -20 and 300 give 1500, -20 and 1780; a column
        // holding nothing but nulls is sized for a zero.
        plat::Currency maior, menor, soma;
        for (int r = 0, n = q.recordCount(); r < n; ++r) {
            const plat::Value x = q.valueAt(r, f->index());
            if (x.isNull())
                continue;
            const plat::Currency c = x.toCurrency();
            maior = std::max(maior, c);
            menor = std::min(menor, c);
            soma += c;
        }
        ajusta(campo, [&] {
            int largura = 0;
            // Widths are compared as displayed text, not as numbers, because a sign or a separator
            // can make a smaller amount the wider one.
            for (const plat::Currency& c : {maior, menor, soma})
                largura = std::max(largura, v->cellWidthFor(f->displayTextOf(plat::Value(c))));
            return largura;
        });
    }
}

// Connects the controls and datasets to the methods of this form. It dereferences each of them, so
// it must run after all of them are built; the handlers capture this and are valid only while the
// form lives.
void TF_Consulta_Acompanhamento_Operacional::ligaEventos() {
    b_Localiza->onClick = [this](QWidget&) { b_LocalizaClick(); };
    b_legenda->onClick = [this](QWidget&) { b_legendaClick(); };
    b_Historico->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    b_Vencimento->onClick = [this](QWidget&) { b_VencimentoClick(); };
    CBCriterio->onChange = [this](QWidget&) { CBCriterioChange(); };
    btnEmpresa->onClick = [this](QWidget&) { lookupEmpresa(); };
    b_regiao->onClick = [this](QWidget&) { lookupRegiao(); };
    b_equipe->onClick = [this](QWidget&) { lookupEquipe(); };
    b_Representante->onClick = [this](QWidget&) { lookupRepresentante(); };
    edtEmpresa->onExit = [this](QWidget&) { exitEmpresa(); };
    CEdit3->onExit = [this](QWidget&) { exitRegiao(); };
    CEdit4->onExit = [this](QWidget&) { exitEquipe(); };
    ceRepresentante->onExit = [this](QWidget&) { exitRepresentante(); };
    // F3 in an edit clicks the look-up button beside it.
    const std::pair<plat::Control*, plat::SpeedButton*> pesquisas[] = {
        {edtEmpresa, btnEmpresa},
        {CEdit3, b_regiao},
        {CEdit4, b_equipe},
        {ceRepresentante, b_Representante}};
    for (const auto& [edit, botao] : pesquisas) {
        // The pointer is copied into the handler by an init-capture: the array is gone by the time
        // a key arrives, and a structured binding cannot be captured by plain name before C++20.
        edit->onKeyDown = [b = botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) {
                // Zeroing the key before the click marks F3 as handled, so it is not processed
                // again after the look-up closes.
                key = 0;
                b->click();
            }
        };
    }
    // Company codes only: digits and line breaks.
    edtEmpresa->onKeyPress = [](QWidget&, QChar& key) {
        // Codes 8, 10 and 13 are backspace and the two line-break characters; without them a line
        // could be neither corrected nor ended.
        const ushort c = key.unicode();
        if (!key.isDigit() && c != 8 && c != 10 && c != 13)
            key = QChar();
    };
    // The number is the mode of MarcaRegistros: 1 marks, 2 clears and 3 inverts.
    btnSelecionarTodos->onClick = [this](QWidget&) { MarcaRegistros(1); };
    btnDesmarcarTodos->onClick = [this](QWidget&) { MarcaRegistros(2); };
    btnInverterSelecao->onClick = [this](QWidget&) { MarcaRegistros(3); };
    btnSalvarVisao->onClick = [this](QWidget&) { SalvarVisaoClick(); };
    btnRecuperarVisao->onClick = [this](QWidget&) { RecuperarVisaoClick(); };
    btnExportar->onClick = [this](QWidget&) { ExportarClick(); };

    plat::Query& q = *Q_Acompanhamento_Operacional;
    // These three handlers drive the screen. percorreLinhas takes the two scroll handlers off for
    // a while, so code that needs a silent walk over the rows should go through it.
    q.afterOpen = [this](plat::DataSet&) { AcompanhamentoAfterOpen(); };
    q.beforeScroll = [this](plat::DataSet&) { AcompanhamentoBeforeScroll(); };
    q.afterScroll = [this](plat::DataSet&) { AcompanhamentoAfterScroll(); };
    // The format is applied after each opening to whatever fields the result brought, so a column
    // added to a summary statement needs no change here.
    auto formatos = [](plat::DataSet& ds) {
        for (int i = 0; i < ds.fieldCount(); ++i)
            ds.field(i).setDisplayFormat(acompanhamento::kResumo);
    };
    Q_Resumo->afterOpen = formatos;
    Q_ResumoRede->afterOpen = formatos;
    // The timer delays the client's summary while the user moves through the rows: each scroll
    // stops it first, and it is started again on the row reached.
    Timer1->onTimer = [this] { AtualizaResumoCliente(); };
}

// ------------------------------------------------------------------ life

void TF_Consulta_Acompanhamento_Operacional::FormCreate() {
    TF_Consult_Form::FormCreate();
    setWindowState(windowState() | Qt::WindowMaximized);
    // The text is kept before a search can replace it; pesquisa puts it back when CheckBox1 is
    // ticked.
    recebe = Q_Acompanhamento_Operacional->sql().text();
    const QString layout = pastaLayout() + QStringLiteral("/layout.ini");
    // A user without a saved layout keeps the design one. A restored width that differs from the
    // one ajustaLarguras gave counts as the user's own and is left as it is.
    if (QFileInfo::exists(layout))
        plat::restoreGridLayout(*cxGridPrincipalDBTableView1, layout);
}

TF_AcompanhamentoCobranca& TF_Consulta_Acompanhamento_Operacional::acompanhamentoCobranca() {
    // The editor is created at the first request and reused afterwards. It is bound to
    // DS_Comentario, so it follows the comment list's current row.
    if (!F_AcompanhamentoCobranca) {
        F_AcompanhamentoCobranca =
            plat::Form::create<TF_AcompanhamentoCobranca>(this, DS_Comentario.get());
    }
    return *F_AcompanhamentoCobranca;
}

TF_Consulta_Inadimplente& TF_Consulta_Acompanhamento_Operacional::consultaInadimplente() {
    if (!F_Consulta_Inadimplente)
        F_Consulta_Inadimplente = plat::Form::create<TF_Consulta_Inadimplente>(this);
    return *F_Consulta_Inadimplente;
}

void TF_Consulta_Acompanhamento_Operacional::FormShow() {
    TF_Consult_Form::FormShow();
    edtEmpresa->clear();
    txtEmpresa->setCaption(QStringLiteral("< Todas >"));
    // This chooses the criterion and, through CBCriterioChange, closes the query and clears the
    // row's data, so a new showing starts without an old row on the screen.
    CarregaCriterios();
    const QDate hoje = plat::Clock::now().date();
    edtDataReferencia->setDate(hoje);
    cxDateEdit1->setDate(hoje);
    edtFimVencimento->setDate(hoje);
    indicePrimeiroBtn = 1;

    plat::Query& limite = *Q_LimiteAtraso;
    limite.close();
    limite.paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    limite.open();
    // A company without parameters starts from 0 days. With a limit of 5, the first search by days
    // binds DIAS = 5 and DIAS2 = 999.
    CurrencyEdit1->setValue(
        limite.isEmpty() ? plat::Currency() : plat::Currency::fromInt(limite.field(0).asInteger()));
    CurrencyEdit2->setValue(plat::Currency::fromInt(999));

    HabilitaBotoesRegistro(false);
    HabilitaPesquisa(true);
    SQL_COMENTARIO = Q_Comentario->sql().text();
    // The occurrence cache starts empty; the write-offs open it when they need it.
    Qfornecedor->close();
    if (edtEmpresa->isEnabled() && edtEmpresa->isVisible())
        edtEmpresa->setFocus();
    fixaRepresentante();
    // A later showing asks the server again.
    Q_LimiteAtraso->database().endAhead();
}

// Each opening by the host makes a console of its own; a closed one is freed.
void TF_Consulta_Acompanhamento_Operacional::FormClose(plat::CloseAction& action) {
    TF_Consult_Form::FormClose(action);
    // Only a console shown without a modal loop frees itself; after a modal showing, the code that
    // opened it still holds the form and decides its end.
    if (!showingModal())
        action = plat::CloseAction::Free;
}

void TF_Consulta_Acompanhamento_Operacional::FormDestroy() {
    // The timer is stopped first so that it cannot ask for a summary while the form is being taken
    // down.
    Timer1->setEnabled(false);
    Q_LimiteAtraso->database().endAhead();  // a console never shown
    TF_Consult_Form::FormDestroy();
    if (F_Consulta_Acompanhamento_Operacional == this)
        F_Consulta_Acompanhamento_Operacional = nullptr;
}

void TF_Consulta_Acompanhamento_Operacional::FormKeyPress(QChar& key) {
    // Enter starts a new line of company codes.
    if (key == QChar(13) && activeControl() == edtEmpresa)
        return;
    // Every other key, and Enter outside the company list, keeps the treatment of the base form.
    TF_Consult_Form::FormKeyPress(key);
}

// Holds a user who is a representative with ACESSAR_COBRANCA = 1 to his own code: the field is
// filled with it, locked and greyed. Other users start with code 0, which searches all agents.
void TF_Consulta_Acompanhamento_Operacional::fixaRepresentante() {
    plat::Query* q = Q_UsuarioRepresentante.get();
    q->close();
    q->open();
    const bool agente = !q->isEmpty() &&
                        q->fieldByName(QStringLiteral("ACESSAR_COBRANCA")).asInteger() == 1 &&
                        ceRepresentante->isEnabled();
    // The flag outlives this method: HabilitaPesquisa reads it so that switching the criteria on
    // does not unlock the agent of a user held to his own code.
    FEhRepresentante = agente ? 1 : 0;
    if (agente) {
        ceRepresentante->setValue(plat::Currency::fromInt(
            q->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asInteger()));
        lbRepresentante->setCaption(q->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString());
    } else {
        ceRepresentante->setValue(plat::Currency());
        lbRepresentante->setCaption(QStringLiteral("<Todos>"));
    }
    ceRepresentante->setEnabled(!agente);
    b_Representante->setEnabled(!agente);
    ceRepresentante->setColor(agente ? palette().color(QPalette::Button) : QColor(Qt::white));
}

// The folder is separate for each database user and form class, as in filtros/USER/FORMCLASS under
// the program's folder. FormCreate, SalvarVisaoClick and RecuperarVisaoClick must agree on it, or
// a saved layout would not be found again.
QString TF_Consulta_Acompanhamento_Operacional::pastaLayout() const {
    return plat::Application::instance().exeFolder() + QStringLiteral("/filtros/") +
           frame::CurrentDbUser() + QLatin1Char('/') + formClassName();
}

// ------------------------------------------------------------------ criteria

void TF_Consulta_Acompanhamento_Operacional::CarregaCriterios() {
    {
        // Filling the list and choosing an item would each signal a change. The signals are held
        // back here, and CBCriterioChange is called once below, when the list is complete.
        const QSignalBlocker bloqueio(CBCriterio);
        // An item's position is the criterion's number throughout the form and in the CRITERIO
        // parameter: 0 for days, 1 for a period and 2 for the ruler. Reordering the items would
        // change what the searches ask.
        CBCriterio->setItems(
            {QStringLiteral("Dias Vencimento"), QStringLiteral("Período Vencimento")});
        Q_ParametroReguaCobranca->close();
        Q_ParametroReguaCobranca->open();
        // The ruler is offered only where its parameters exist, and is then the default; otherwise
        // the list stops at position 1 and no test for 2 can succeed.
        if (!Q_ParametroReguaCobranca->isEmpty()) {
            CBCriterio->addItem(QStringLiteral("Régua Cobrança"));
            CBCriterio->setItemIndex(2);
        } else {
            CBCriterio->setItemIndex(0);
        }
    }
    CBCriterioChange();
}

// Shows the controls of the chosen criterion and drops the last result, since its rows were found
// under another one. The hidden panels are disabled as well, so their fields cannot take the
// focus.
void TF_Consulta_Acompanhamento_Operacional::CBCriterioChange() {
    limpaSelecaoRegua();
    const int i = CBCriterio->itemIndex();
    Panel6->setEnabled(i == 0);
    Panel6->setVisible(i == 0);
    Panel5->setEnabled(i == 1);
    Panel5->setVisible(i == 1);
    pnlReguaCobranca->setVisible(i == 2);
    gbAcaoRealizar->setVisible(i == 2);
    b_Vencimento->setVisible(i != 2);
    if (i == 2) {
        indicePrimeiroBtn = 1;
        MontaReguaCobranca(0);
    }
    Q_Acompanhamento_Operacional->close();
    // No result, no row: nothing of the last one stays on the screen.
    HabilitaBotoesRegistro(false);
    // This does more than disable buttons: it stops the timer and closes the summaries, comments
    // and actions, which would otherwise still show the last client.
    limpaLinhaAtual();
}

// Sets PermissaoUsuarioR to 1 only for a representative who may view regions and is not himself a
// collection agent; a user without a row gets 0. With 1, lookupRegiao and lookupRepresentante drop
// their limit to the user's own regions. pesquisa renews the value at each search.
void TF_Consulta_Acompanhamento_Operacional::TipoDaPermissao() {
    auto q = acompanhamento::consulta(QStringLiteral(
        "SELECT F.VISUALIZAR_REGIOES, R.ACESSAR_COBRANCA FROM TALDA_FIN.REPRESENTANTE R "
        "JOIN TALDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE "
        "WHERE F.USERNAME = SESSION_USER"));
    q->open();
    PermissaoUsuarioR =
        !q->isEmpty() && q->fieldByName(QStringLiteral("ACESSAR_COBRANCA")).asInteger() != 1 &&
                q->fieldByName(QStringLiteral("VISUALIZAR_REGIOES")).asInteger() == 1
            ? 1
            : 0;
}

// Switches the criteria and the result together: turning them off closes the query, and turning
// them on can reopen it. Callers that only want the fields enabled must expect that opening, with
// its afterOpen work.
void TF_Consulta_Acompanhamento_Operacional::HabilitaPesquisa(bool on) {
    if (on) {
        // Before the first search there is nothing to show: opening the
        // statement then would only cost the server its planning.
        if (pesquisou_ && !Q_Acompanhamento_Operacional->active())
            Q_Acompanhamento_Operacional->open();
    } else {
        Q_Acompanhamento_Operacional->close();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             CurrencyEdit1, CurrencyEdit2, edtDataReferencia, cxDateEdit1, edtFimVencimento,
             CheckBox1, CBCriterio, b_Localiza, lbRepresentante}) {
        w->setEnabled(on);
    }
    // The agent's field and button follow a second condition, so they stand outside the list
    // above.
    ceRepresentante->setEnabled(on && !FEhRepresentante);
    b_Representante->setEnabled(on && !FEhRepresentante);
}

void TF_Consulta_Acompanhamento_Operacional::HabilitaBotoesRegistro(bool on) {
    b_Email->setEnabled(on);
    b_Historico->setEnabled(on);
    SpeedButton3->setEnabled(on);
    btnAdiciona->setEnabled(on);
    btnModifica->setEnabled(on);
    btnExclui->setEnabled(on);
}

// Writes the typed company codes to list 10, which statements read from TALDA.CLAUSULA_IN, and
// returns them as text. The lines "1", "" and "20" store 1 and 20 and return "1, 20"; an empty
// return tells pesquisa to leave the company condition out.
QString TF_Consulta_Acompanhamento_Operacional::MontaListaEmpresas() {
    // The list is emptied first, or the companies of an earlier search would still be in it.
    frame::ClearInList(10);
    QStringList lidas;
    for (const QString& linha : edtEmpresa->lines()) {
        const QString codigo = linha.trimmed();
        if (codigo.isEmpty())
            continue;
        lidas << codigo;
        bool ok = false;
        const qint64 n = codigo.toLongLong(&ok);
        if (ok)
            frame::AddToInList(10, plat::Value(static_cast<long long>(n)));
    }
    return lidas.join(QStringLiteral(", "));
}

// Adapts one statement to the criteria on the screen. The optional conditions are switched first
// and the parameters bound afterwards; the days and the period are bound only when their own
// condition is on. The statement passed in must carry the named hints and the common parameters,
// CRITERIO included.
void TF_Consulta_Acompanhamento_Operacional::ligaCriterios(plat::Query& q, bool comEmpresas,
                                                           bool marcados, qint64 representante,
                                                           const QDate& data) {
    const int criterio = CBCriterio->itemIndex();
    frame::ToggleSqlHints(q, {QStringLiteral("EMPRESA")}, comEmpresas);
    frame::ToggleSqlHints(q, {QStringLiteral("DIAS_VENCIMENTO")}, criterio == 0);
    frame::ToggleSqlHints(q, {QStringLiteral("PERIODO_VENCIMENTO")}, criterio == 1);
    frame::ToggleSqlHints(q, {QStringLiteral("REGUA_COBRANCA")}, criterio == 2);
    frame::ToggleSqlHints(q, {QStringLiteral("SELECIONADO")}, marcados);
    q.paramByName(QStringLiteral("REGIAO")).setAsInteger(acompanhamento::inteiro(CEdit3));
    q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))
        .setAsInteger(acompanhamento::inteiro(CEdit4));
    q.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(representante);
    q.paramByName(QStringLiteral("DATA")).setAsDate(data);
    if (criterio == 0) {
        q.paramByName(QStringLiteral("DIAS")).setAsInteger(acompanhamento::inteiro(CurrencyEdit1));
        q.paramByName(QStringLiteral("DIAS2")).setAsInteger(acompanhamento::inteiro(CurrencyEdit2));
    } else if (criterio == 1) {
        q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
        q.paramByName(QStringLiteral("FIM_VENCIMENTO")).setAsDate(edtFimVencimento->date());
    }
    q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(criterio);
}

void TF_Consulta_Acompanhamento_Operacional::exitEmpresa() {
    // No name is looked up, because the field can hold several codes; the label only tells whether
    // the search covers all companies.
    txtEmpresa->setCaption(edtEmpresa->text().trimmed().isEmpty() ? QStringLiteral("< Todas > ")
                                                                  : QString());
}

void TF_Consulta_Acompanhamento_Operacional::exitRegiao() {
    static const CodigoNomeado regiao{
        "<Todas>", "REGIAO",
        "SELECT R.NOME FROM TALDA_FIN.REGIAO_VENDA R "
        "WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND EXISTS (SELECT 1 FROM "
        "TALDA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA)",
        "Região de Venda não cadastrada para o usuário!", plat::MsgType::Warning};
    // For code 0 only the label changes. A region that was found also switches the criteria on,
    // which reopens a closed query if a search has already been made.
    if (nomeiaCodigo(CEdit3, lbRegiao, regiao))
        HabilitaPesquisa(true);
}

void TF_Consulta_Acompanhamento_Operacional::exitEquipe() {
    // The join with the user's teams means that a team which exists but is not his gives no row,
    // and is refused just like an unknown code.
    static const CodigoNomeado equipe{
        "<Todas>", "EQUIPE",
        "SELECT E.DESCRICAO FROM TALDA_VEN.EQUIPE_VENDA E "
        "JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = E.CODIGO_EQUIPE_VENDA "
        "WHERE E.CODIGO_EQUIPE_VENDA = :EQUIPE AND U.USERNAME = SESSION_USER",
        "Equipe de Venda não cadastrada para o usuário!", plat::MsgType::Warning};
    if (nomeiaCodigo(CEdit4, lbEquipe, equipe))
        HabilitaPesquisa(true);
}

void TF_Consulta_Acompanhamento_Operacional::exitRepresentante() {
    // With REGIAO = 0 an agent linked to any region is accepted; with REGIAO = 4 he needs a link
    // to region 4. The agent should therefore be checked again when the region matters to him, as
    // the region is read only when this field is left.
    static const CodigoNomeado agente{
        "<Todos>", "AGENTE",
        "SELECT R.RAZAO_SOCIAL FROM TALDA_FIN.REPRESENTANTE R "
        "WHERE R.CODIGO_REPRESENTANTE = :AGENTE AND EXISTS (SELECT 1 FROM "
        "TALDA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
        "AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO))",
        "Agente inexistente para esta Região de Venda!", plat::MsgType::Error};
    const qint64 regiao = acompanhamento::inteiro(CEdit3);
    nomeiaCodigo(ceRepresentante, lbRepresentante, agente, [regiao](plat::Query& q) {
        q.paramByName(QStringLiteral("REGIAO")).setAsInteger(regiao);
    });
}

// ------------------------------------------------------------------ look-ups

void TF_Consulta_Acompanhamento_Operacional::lookupEmpresa() {
    if (!btnEmpresa->isEnabled())
        return;
    edtEmpresa->setFocus();
    // The list is rebuilt from the field just before the look-up, so that companies already typed
    // are left out of the rows offered.
    MontaListaEmpresas();
    // The IS NOT NULL in the inner select is essential: in SQL, NOT IN against a list containing a
    // null is not true for any value, and the look-up would come up empty.
    const plat::Value v = pesquisaGlobal(
        QStringLiteral("SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" "
                       "FROM TALDA_FIS.EMPRESA E "
                       "WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 "
                       "AND E.CODIGO_EMPRESA NOT IN (SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI "
                       "WHERE CI.CHAVE = 10 AND CI.NUMERO IS NOT NULL) "
                       "AND UPPER(E.RAZAO_SOCIAL) LIKE :WordSearch ORDER BY E.RAZAO_SOCIAL"),
        1);
    if (v.isNull())
        return;
    QString texto = edtEmpresa->text();
    // The chosen code goes on a line of its own: "1" followed by a choice of 20 becomes two lines,
    // not "120". Text that already ends with a line break gets no second one.
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    edtEmpresa->setText(texto + v.toString());
    // Setting the text from code does not leave the field, so the label is brought up to date by
    // hand.
    exitEmpresa();
}

void TF_Consulta_Acompanhamento_Operacional::lookupRegiao() {
    CEdit3->setFocus();
    // A user with PermissaoUsuarioR = 1 is offered every region that has some user; others only
    // the regions assigned to themselves.
    const QString somenteDoUsuario =
        PermissaoUsuarioR == 1 ? QString() : QStringLiteral(" AND U.USUARIO = SESSION_USER");
    const plat::Value v = pesquisaGlobal(
        QStringLiteral("SELECT R.NOME \"Nome\", R.SEQUENCIAL_REGIAO_VENDA \"Região\" "
                       "FROM TALDA_FIN.REGIAO_VENDA R "
                       "WHERE EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO U "
                       "WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA%1) "
                       "AND UPPER(R.NOME) LIKE :WordSearch ORDER BY R.NOME")
            .arg(somenteDoUsuario),
        2);
    // A null means nothing was chosen, and the code and label stay as they were.
    if (v.isNull())
        return;
    HabilitaPesquisa(true);
    CEdit3->setValue(plat::Currency::fromInt(v.toInt()));
    // The name is read by the same path as for a typed code, so a chosen region passes the same
    // check and gets the same label.
    exitRegiao();
}

void TF_Consulta_Acompanhamento_Operacional::lookupEquipe() {
    CEdit4->setFocus();
    // The statement selects the name first for the user to read and the code second, hence result
    // column 2.
    const plat::Value v = pesquisaGlobal(
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_EQUIPE_VENDA \"Código\" "
                       "FROM TALDA_VEN.EQUIPE_VENDA E "
                       "JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U "
                       "ON U.CODIGO_EQUIPE_VENDA = E.CODIGO_EQUIPE_VENDA "
                       "WHERE U.USERNAME = SESSION_USER AND UPPER(E.DESCRICAO) LIKE :WordSearch "
                       "ORDER BY E.DESCRICAO"),
        2);
    if (v.isNull())
        return;
    HabilitaPesquisa(true);
    CEdit4->setValue(plat::Currency::fromInt(v.toInt()));
    exitEquipe();
}

void TF_Consulta_Acompanhamento_Operacional::lookupRepresentante() {
    ceRepresentante->setFocus();
    // The restriction goes inside the EXISTS, on the same RR row as the region test: one link must
    // satisfy both the region typed and the user's own regions, instead of two different links
    // satisfying one each.
    const QString somenteDoUsuario =
        PermissaoUsuarioR == 1 ? QString()
                               : QStringLiteral(
                                     " AND RR.SEQUENCIAL_REGIAO_VENDA IN (SELECT "
                                     "U.SEQUENCIAL_REGIAO_VENDA FROM TALDA_FIN.REGIAO_USUARIO U "
                                     "WHERE U.USUARIO = SESSION_USER)");
    // The region is read when the look-up opens and is captured by value for the callback; 0
    // offers the agents of all regions the user may see.
    const qint64 regiao = acompanhamento::inteiro(CEdit3);
    const plat::Value v = pesquisaGlobal(
        QStringLiteral("SELECT R.NOME_FANTASIA \"Agente\", R.CODIGO_REPRESENTANTE \"Código\" "
                       "FROM TALDA_FIN.REPRESENTANTE R "
                       "WHERE EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR "
                       "WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
                       "AND (CAST(:REGIAO AS numeric) = 0 "
                       "OR RR.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric))%1) "
                       "AND UPPER(R.NOME_FANTASIA) LIKE :WordSearch ORDER BY R.NOME_FANTASIA")
            .arg(somenteDoUsuario),
        2,
        [regiao](plat::Query& q) { q.paramByName(QStringLiteral("REGIAO")).setAsInteger(regiao); });
    if (v.isNull())
        return;
    ceRepresentante->setValue(plat::Currency::fromInt(v.toInt()));
    exitRepresentante();
}

// ------------------------------------------------------------------ search

void TF_Consulta_Acompanhamento_Operacional::mostraGrades(bool on) {
    gbClientes->parentWidget()->setVisible(on);
    lbAguarde->setVisible(!on);
}

// Runs a search with the screen in a waiting state. The data source is off while the query
// reopens, so no row loads its details halfway; reabre then restores the grid and applies the
// ruler band that was selected. It runs on failure as well, so an aborted search does not leave
// the screen waiting.
void TF_Consulta_Acompanhamento_Operacional::b_LocalizaClick() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    AtivaPesquisaAcaoRealizar = true;
    // The band is taken before limpaSelecaoRegua runs, because reabre needs the one that was
    // selected when the search began.
    plat::Panel* faixa = btnReguaSelecionado;
    limpaSelecaoRegua();
    cxGridPrincipalDBTableView1->clearFilter();
    // While this is off AcompanhamentoAfterScroll returns at once, so opening the query does not
    // fetch comments and summaries for a row that may not stay current.
    DS_Acompanhamento_Operacional->setEnabled(false);
    mostraGrades(false);
    gbComentarios->setVisible(false);
    gbAcaoRealizar->setVisible(false);
    // repaint draws at once, whereas update would wait for the event loop, which the search is
    // about to hold up; without it the waiting label might not appear in time.
    repaint();
    // The grid takes the new result before a band filters it, so that the
    // band's first row is the one it shows selected.
    auto reabre = [this, faixa] {
        mostraGrades(true);
        DS_Acompanhamento_Operacional->setEnabled(true);
        const bool filtrou = reabreComentariosERegua(faixa);
        plat::Application::instance().processMessages();
        return filtrou;
    };
    bool filtrou = false;
    try {
        pesquisa();
    } catch (...) {
        // The screen is put back before the exception goes on, so any message about it appears
        // over a usable form.
        reabre();
        throw;
    }
    filtrou = reabre();
    // The row the grid shows (or none) brings its summary, comments and
    // actions at once; a band chosen has brought them already.
    if (!filtrou && q.active())
        AcompanhamentoAfterScroll();
}

void TF_Consulta_Acompanhamento_Operacional::pesquisa() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // Each search starts again from an unaltered statement, so conditions switched on by an
    // earlier one do not carry over. CheckBox1 chooses between the two variants.
    q.sql().setText(CheckBox1->checked() ? recebe : sql::acompanhamento(false));
    for (plat::MenuItem* m : {InserirComentario, EnviarJurdico1, EnviarPerdasMercantis1})
        m->setEnabled(true);
    if (edtDataReferencia->isBlank()) {
        plat::messageDlg(QStringLiteral("A Data não pode ficar em branco !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        frame::aborta();
    }
    recusaDatasImpossiveis();
    TipoDaPermissao();
    q.close();
    const int criterio = CBCriterio->itemIndex();
    // MontaListaEmpresas does two jobs here: it fills the list the company condition reads, which
    // must happen before the opening, and its text tells whether that condition is needed.
    ligaCriterios(q, !MontaListaEmpresas().isEmpty(), false,
                  acompanhamento::inteiro(ceRepresentante), edtDataReferencia->date());
    // From here on HabilitaPesquisa may reopen the query by itself, since its statement and
    // parameters now come from a real search.
    pesquisou_ = true;
    q.open();

    // The label repeats the lower limit padded to three digits: 5 typed under the days criterion
    // gives "Em Atraso 005 Dias:".
    Label10->setCaption(criterio == 0 ? QStringLiteral("Em Atraso ") +
                                            frame::ZerosEsquerda(CurrencyEdit1->text(), 3) +
                                            QStringLiteral(" Dias:")
                                      : QStringLiteral("Em Atraso:"));
    HabilitaBotoesRegistro(!q.isEmpty());
    if (criterio == 2) {
        // The titles are counted from the new result before the ruler is built again, so the two
        // steps must keep this order.
        ContaTitulosRegua(q);
        MontaReguaCobranca(0);
    }
}

// A day that does not exist (31/02) would search nothing and read as "no
// overdue title": it is refused as the date editors refuse it.
void TF_Consulta_Acompanhamento_Operacional::recusaDatasImpossiveis() {
    std::vector<plat::DateEdit*> datas = {edtDataReferencia};
    // The period's dates are checked only under criterion 1; under the others the user did not
    // type them as part of the search, and a leftover there should not stop it.
    if (CBCriterio->itemIndex() == 1)
        datas.insert(datas.end(), {cxDateEdit1, edtFimVencimento});
    for (plat::DateEdit* d : datas) {
        // A blank date is not an impossible one and passes here; pesquisa has already refused a
        // blank reference date.
        if (d->isBlank() || d->date().isValid())
            continue;
        plat::messageDlg(QStringLiteral("'%1' não é uma data válida").arg(d->text()),
                         plat::MsgType::Error, plat::Btn::Ok);
        if (d->isEnabled() && d->isVisible())
            d->setFocus();
        frame::aborta();
    }
}

void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoAfterOpen() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    clienteVerificado_.reset();  // a new result: its dues may have changed
    // This comes before the dates are read below, because it is what fills MENOR_DATA_VENCIMENTO
    // and MAIOR_DATA_VENCIMENTO.
    calculaSaldos();
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "SALDO_DEVEDOR", "VALOR_RECEBIDO"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(acompanhamento::kMoeda);
    }
    // The widths are measured on displayed text, so the currency format must be set on the fields
    // first.
    ajustaLarguras();
    b_imprime->setEnabled(!q.isEmpty());
    // Under the ruler the user types no period, so the hidden period fields take the earliest and
    // latest due dates found. AtualizaResumoCliente passes them on to the summaries.
    if (CBCriterio->itemIndex() == 2 && !q.isEmpty()) {
        try {
            cxDateEdit1->setDate(
                q.fieldByName(QStringLiteral("MENOR_DATA_VENCIMENTO")).asDateTime().date());
            edtFimVencimento->setDate(
                q.fieldByName(QStringLiteral("MAIOR_DATA_VENCIMENTO")).asDateTime().date());
        } catch (const std::exception&) {
            // The period only mirrors the result; a row without dates leaves it be.
        }
    }
}

// Fills SALDO with a running sum for each client, and the earliest and latest due dates of the
// whole result, in one pass. Open balances of 100, null and 50 for a client give 100, 100 and 150;
// had the null come first, its row would stay null. If one of the six fields is absent nothing is
// computed.
void TF_Consulta_Acompanhamento_Operacional::calculaSaldos() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    // By the client's code: two clients of the same name keep their own sums.
    const plat::Field* cliente = q.findField(QStringLiteral("CODIGO_CLIENTE"));
    plat::Field* devedor = q.findField(QStringLiteral("SALDO_DEVEDOR"));
    const plat::Field* vencimento = q.findField(QStringLiteral("DATA_VENCIMENTO"));
    const plat::Field* saldo = q.findField(QStringLiteral("SALDO"));
    const plat::Field* menor = q.findField(QStringLiteral("MENOR_DATA_VENCIMENTO"));
    const plat::Field* maior = q.findField(QStringLiteral("MAIOR_DATA_VENCIMENTO"));
    if (!cliente || !devedor || !vencimento || !saldo || !menor || !maior)
        return;
    // All rows must be here first: the sums and the two dates cover the whole result, not just the
    // part the grid has shown.
    q.fetchAll();
    const int n = q.fetchedCount();
    // A client's rows come in the result's order (agent, due date, then the
    // tiebreakers), so adding as they come gives each row the sum of its
    // client's rows up to it. A sum of nothing but nulls is null.
    struct Soma {
        plat::Currency valor;
        bool algum = false;
    };
    // The keys are views of the query's own cell text, not copies, which spares a string for each
    // row. They hold only while the rows stay unchanged, so the columns are written after the
    // loop.
    std::unordered_map<std::string_view, Soma> porCliente;
    // Rows without a client code share this one sum, as they have no key for the map.
    Soma semCliente;
    std::vector<plat::Value> saldos(static_cast<size_t>(n));
    // The server writes timestamps in ISO form, whose text order is their order.
    int primeira = -1, ultima = -1;
    std::string_view menorTexto, maiorTexto;
    for (int r = 0; r < n; ++r) {
        // The fields read row r while this object lives, without moving the cursor, so no scroll
        // event fires during the pass.
        const plat::DataSet::Peek linha(q, r);
        int tamanho = 0;
        const char* nome = q.cellText(cliente->index(), &tamanho);
        Soma& s = nome ? porCliente[std::string_view(nome, size_t(tamanho))] : semCliente;
        if (!devedor->isNull()) {
            s.valor += devedor->asCurrency();
            s.algum = true;
        }
        // A row keeps null until its client has had at least one amount; after that even a row
        // with a null of its own shows the sum so far.
        if (s.algum)
            saldos[size_t(r)] = plat::Value(s.valor);
        if (const char* v = q.cellText(vencimento->index(), &tamanho)) {
            const std::string_view d(v, size_t(tamanho));
            // The strict comparison keeps the first of several rows with the same date, and the
            // test for -1 lets the first date found win over the empty starting text.
            if (primeira < 0 || d < menorTexto) {
                primeira = r;
                menorTexto = d;
            }
            if (ultima < 0 || d > maiorTexto) {
                ultima = r;
                maiorTexto = d;
            }
        }
    }
    q.setColumnValues(saldo->index(), std::move(saldos));
    const int v = vencimento->index();
    // Each row receives the same date, so AcompanhamentoAfterOpen can read it from whichever row
    // is current.
    q.setColumnValues(menor->index(), std::vector<plat::Value>(size_t(n), q.valueAt(primeira, v)));
    q.setColumnValues(maior->index(), std::vector<plat::Value>(size_t(n), q.valueAt(ultima, v)));
}

// ------------------------------------------------------------------ rows

bool TF_Consulta_Acompanhamento_Operacional::naPontaDoResultado() const {
    // True on the first and last rows, and for a result of one row or none: of 10 rows, 1 and 10
    // are ends. Before a scroll it speaks of the row being left, after it of the row reached.
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    return q.recNo() <= 1 || q.recNo() >= q.recordCount();
}

void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoBeforeScroll() {
    // Stopping the timer here cancels the summary still pending for the row being left, so a quick
    // run through the grid does not ask for each client passed.
    Timer1->setEnabled(false);
    if (!naPontaDoResultado()) {
        Q_Resumo->close();
        Q_ResumoRede->close();
    }
}

// Loads everything that hangs on the current row: comments, ruler actions, buttons and menu items,
// earlier dues and the summary. b_LocalizaClick also calls it directly, because the scrolls of a
// search are ignored while the data source is off.
void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoAfterScroll() {
    if (!DS_Acompanhamento_Operacional->enabled())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (CBCriterio->itemIndex() != 2)
        b_imprime->setEnabled(q.active() && !q.isEmpty());
    // Without a current row the details must be cleared instead of loaded, since the field reads
    // below need one.
    if (!temLinhaAtual()) {
        limpaLinhaAtual();
        return;
    }
    CarregaComentarios();
    CarregaAcoesRegua();
    HabilitaBotoesRegistro(true);
    dbStatus->setVisible(true);
    // A title already marked "D" cannot be sent as doubtful a second time.
    EnviarDuvidoso1->setEnabled(q.fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).asString() !=
                                QLatin1String("D"));
    mostraEspecieDaLinha(q.fieldByName(QStringLiteral("ESPECIE")).asString() ==
                         QLatin1String("CHE"));
    // The earlier dues are the client's, and a client's rows lie together:
    // moving among them asks the server once, not at every row.
    const QString cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString();
    if (!clienteVerificado_ || *clienteVerificado_ != cliente) {
        VerificaVencimentosAnteriores();
        // The client is remembered only after the check has gone through, so one that throws is
        // tried again on the next row.
        clienteVerificado_ = cliente;
    }
    // At either end of the result the summary comes at once; in between it waits for the timer, so
    // moving from row 2 to row 9 without a pause asks the server only for the row where the user
    // stops.
    if (naPontaDoResultado())
        AtualizaResumoCliente();
    else
        Timer1->setEnabled(true);
}

void TF_Consulta_Acompanhamento_Operacional::mostraEspecieDaLinha(bool cheque) {
    SpeedButton3->setText(cheque ? QStringLiteral("&Cheque") : QStringLiteral("&Título"));
    SpeedButton3->setHint(cheque ? QStringLiteral("Visualizar cheque")
                                 : QStringLiteral("Visualizar título"));
}

// The counterpart of AcompanhamentoAfterScroll for when no row is shown: what that method loads or
// enables is closed or disabled here. A detail added there should be cleared here too.
void TF_Consulta_Acompanhamento_Operacional::limpaLinhaAtual() {
    Timer1->setEnabled(false);
    // The remembered client must go together with the items disabled below; otherwise a return to
    // the same client would skip VerificaVencimentosAnteriores and its result would be missing.
    clienteVerificado_.reset();
    Q_Resumo->close();
    Q_ResumoRede->close();
    // The status is the grid's own column: out of sight while no row is shown.
    dbStatus->setVisible(false);
    Q_Comentario->close();
    fechaAcoesRegua();
    for (QWidget* w : std::initializer_list<QWidget*>{b_Historico, SpeedButton3, btnAdiciona,
                                                      btnModifica, btnExclui, b_Vencimento})
        w->setEnabled(false);
    for (plat::MenuItem* m : {VencimentosAnteriores1, EnviarDuvidoso1})
        m->setEnabled(false);
    mostraEspecieDaLinha(false);
}

// Opens the summary of the current row's client, and that of his network when the row has a
// CGC_MATRIZ. It is reached from the timer or directly from the end rows.
void TF_Consulta_Acompanhamento_Operacional::AtualizaResumoCliente() {
    // The timer is used as a single shot: it is turned off here, or it would repeat the queries at
    // every interval.
    Timer1->setEnabled(false);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!temLinhaAtual())
        return;
    const bool rede = !q.fieldByName(QStringLiteral("CGC_MATRIZ")).isNull();
    for (QWidget* w : std::initializer_list<QWidget*>{dbSaldoRede, dbAtrasoRede, dbAtrasoDiasRede,
                                                      dbLimiteRede, dbDisponivelRede}) {
        w->setVisible(rede);
    }
    // The client's own limit and available credit give way to the network's when there is one, so
    // only one pair is visible at a time.
    dbLimiteCliente->setVisible(!rede);
    dbDisponivelCliente->setVisible(!rede);
    const plat::Value cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
    auto abre = [&](plat::Query& resumo) {
        // An open summary is closed first so that the new parameters take effect with the opening
        // below.
        resumo.close();
        resumo.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
        resumo.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
        resumo.paramByName(QStringLiteral("DIAS"))
            .setAsInteger(acompanhamento::inteiro(CurrencyEdit1));
        resumo.paramByName(QStringLiteral("DIAS2"))
            .setAsInteger(acompanhamento::inteiro(CurrencyEdit2));
        // The days and the period are both bound whatever the criterion; the statement is given
        // CRITERIO to tell which applies, unlike the main query, where ligaCriterios switches the
        // conditions.
        resumo.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
        resumo.paramByName(QStringLiteral("FIM_VENCIMENTO")).setAsDate(edtFimVencimento->date());
        resumo.paramByName(QStringLiteral("CRITERIO")).setAsInteger(CBCriterio->itemIndex());
        resumo.open();
    };
    if (rede)
        abre(*Q_ResumoRede);
    abre(*Q_Resumo);
}

// Colours a cell from its row's fields; the row number is not used, so the query must be reading
// the painted row when this is called. The text colour belongs to the row, the light blue
// background only to the SALDO_DEVEDOR column.
void TF_Consulta_Acompanhamento_Operacional::cellStyle(int, const plat::GridViewColumn& column,
                                                       plat::CellStyle& style) {
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    if (column.fieldName == QLatin1String("SALDO_DEVEDOR"))
        style.background = kAzulClaro;
    const QString motivo = q.fieldByName(QStringLiteral("TIPO_MOTIVO")).asString();
    const bool duvidoso =
        q.fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).asString() == QLatin1String("D");
    // The order sets the priority: a doubtful title with motive 7 is green, not red. Motive 7
    // alone is red, any other motive is blue, and an empty one or "0" keeps the default colour.
    if (duvidoso)
        style.foreground = QColor(Qt::darkGreen);
    else if (motivo == QLatin1String("7"))
        style.foreground = QColor(Qt::red);
    else if (!motivo.isEmpty() && motivo != QLatin1String("0"))
        style.foreground = QColor(Qt::blue);
}

void TF_Consulta_Acompanhamento_Operacional::MarcaRegistros(int mode) {
    plat::GridView* v = cxGridPrincipalDBTableView1;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active())
        return;
    // The groups are opened before the rows are listed, so that those in collapsed groups are
    // marked as well.
    v->fullExpand();
    plat::Field& marca = q.fieldByName(QStringLiteral("SELECIONADO"));
    // The row list is taken in full before anything is posted, so changes made by the loop cannot
    // alter the walk. Since it comes from the view, rows outside it are not touched.
    const std::vector<int> linhas = v->rowsInViewOrder();
    // Marking is no row change: the row shown and what follows it stay.
    percorreLinhas([&] {
        for (int linha : linhas) {
            // The view counts rows from 0 and the dataset from 1: row 0 of the list is record 1.
            q.setRecNo(linha + 1);
            const qint64 atual = marca.asInteger();
            // Mode 3 turns 1 into 0 and any other value into 1; modes 1 and 2 ignore the present
            // value except to skip rows that already have the wanted one.
            const qint64 novo = mode == 1 ? 1 : mode == 2 ? 0 : (atual == 1 ? 0 : 1);
            if (novo == atual)
                continue;
            q.edit();
            marca.setValue(plat::Value(static_cast<long long>(novo)));
            q.post();
        }
    });
}

// Runs a step that moves the query's cursor while the screen stays still, then puts the cursor,
// handlers and data source back, whether the step ends normally or throws. Calls may be nested:
// the inner one saves the already switched-off state and restores just that.
void TF_Consulta_Acompanhamento_Operacional::percorreLinhas(const std::function<void()>& passo) {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    plat::DataSource& ds = *DS_Acompanhamento_Operacional;
    const bool ligado = ds.enabled();
    const plat::DataSet::Event antes = q.beforeScroll, depois = q.afterScroll;
    ds.setEnabled(false);
    q.beforeScroll = nullptr;
    q.afterScroll = nullptr;
    const int atual = q.recNo();
    auto restaura = [&] {
        // The cursor goes back while the handlers are still off, so the return does not reload the
        // row's details. If the step closed the query there is no position to return to.
        if (q.active() && atual > 0 && q.recNo() != atual)
            q.setRecNo(atual);
        q.beforeScroll = antes;
        q.afterScroll = depois;
        ds.setEnabled(ligado);
    };
    try {
        passo();
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
}

// ------------------------------------------------------------------ layout and export

void TF_Consulta_Acompanhamento_Operacional::SalvarVisaoClick() {
    if (plat::messageDlg(QStringLiteral("Deseja salvar esta visão?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    try {
        plat::FileDialogOptions o;
        o.title = QStringLiteral("Salvar Configurações");
        // The proposed name is the one FormCreate looks for, so accepting it makes this the layout
        // restored when the form is next created; under another name it is loaded only through
        // RecuperarVisaoClick.
        o.fileName = QStringLiteral("layout");
        o.defaultExt = QStringLiteral("ini");
        o.filter = QStringLiteral("Configurações (*.ini)|*.ini");
        o.initialDir = pastaLayout();
        // The user's folder does not exist before his first save, so it is made before the dialog
        // is asked to start in it.
        QDir().mkpath(o.initialDir);
        if (!plat::Dialogs::current().saveFile(o))
            return;
        // A name typed as "layout" becomes "layout.ini"; the test and removal below must use this
        // final name.
        const QString arquivo = plat::withDefaultExtension(o.fileName, o.defaultExt);
        // The old file is removed, not written over, so no setting of the former layout can remain
        // in the new one. A failed removal goes to the message below.
        if (QFile::exists(arquivo) && !QFile::remove(arquivo))
            throw plat::Error(QStringLiteral("não foi possível substituir ") + arquivo);
        plat::storeGridLayout(*cxGridPrincipalDBTableView1, arquivo);
        plat::messageBox(QStringLiteral("Visão salva com sucesso!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Não foi possível salvar sua visão. Por favor, informe o "
                                        "administrador do sistema!"),
                         plat::MsgType::Error, plat::Btn::Ok);
    }
}

void TF_Consulta_Acompanhamento_Operacional::RecuperarVisaoClick() {
    try {
        plat::FileDialogOptions o;
        o.title = QStringLiteral("Selecione suas configura;óes");
        o.filter = QStringLiteral("Configurações (*.ini)|*.ini");
        o.initialDir = pastaLayout();
        // A cancelled dialog and a name with no file behind it both end quietly, with the present
        // layout untouched.
        if (!plat::Dialogs::current().openFile(o) || !QFileInfo::exists(o.fileName))
            return;
        plat::restoreGridLayout(*cxGridPrincipalDBTableView1, o.fileName);
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Não foi possível carregar sua visão. Por favor, informe o "
                                        "administrador do sistema!"),
                         plat::MsgType::Error, plat::Btn::Ok);
    }
}

void TF_Consulta_Acompanhamento_Operacional::ExportarClick() {
    // A closed query is tested for first, and with no rows the click does nothing, so no empty
    // sheet is made.
    if (Q_Acompanhamento_Operacional->active() && !Q_Acompanhamento_Operacional->isEmpty())
        frame::ExportGridToExcel(cxGridPrincipalDBTableView1);
}

void TF_Consulta_Acompanhamento_Operacional::b_legendaClick() {
    // The legend is created anew at each click; showModal returns once it is closed, and release
    // then disposes of it, so the forms do not pile up under this owner.
    auto* legenda = plat::Form::create<TF_Consulta_Acompanhamento_Operacional_Legenda>(this);
    legenda->showModal();
    legenda->release();
}

}  // namespace console
