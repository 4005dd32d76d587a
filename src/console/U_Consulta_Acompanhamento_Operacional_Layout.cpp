/*
 * Builds the console's screen in code and wires the menu actions. criaCriterios and criaGrade
 * append to the same body layout, so the criteria stand above the grid only when called in that
 * order. criaGrade calls configuraColunas and criaResumo, which bind the grid and the summary
 * texts to data sources that must already exist. criaBarra creates buttons that the menu handlers
 * and the e-mail setup rely on. The widgets are kept in form members, through which the report and
 * e-mail code later reads the criteria.
 */
#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

#include "console/U_Consulta_Acompanhamento_Operacional_Interno.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"
#include "ui/GridViewLayout.h"

namespace console {

// The console's widgets: criteria, tool bar, grid, client summary and menu.

namespace {

// Selected rows: white text on the old highlight navy.
const QColor kSelecao(10, 36, 106);

// Makes a currency edit behave as a whole-number field for codes and day counts. The display
// format hides decimals, and acompanhamento::inteiro cuts off any fraction when the value is read.
plat::CurrencyEdit* editInteiro(const QString& name, QWidget* parent) {
    auto* e = new plat::CurrencyEdit(name, parent);
    e->setDisplayFormat(QStringLiteral("0"));
    // The key arrives by reference, so setting it to a null character discards it. Both comma and
    // point are blocked, which keeps a decimal separator from being typed under either convention.
    e->onKeyPress = [](QWidget&, QChar& key) {
        if (key == QLatin1Char(',') || key == QLatin1Char('.'))
            key = QChar();
    };
    return e;
}

// Without focus the button stays out of the tab order, so Tab moves from one criterion's edit to
// the next, and clicking it does not take the focus from the edit.
plat::SpeedButton* botaoPesquisa(const QString& name, QWidget* parent) {
    auto* b = new plat::SpeedButton(name, QStringLiteral("..."), parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

// Adapts the buttons the form already has and adds the console's own, with B_Sair as the anchor of
// each insertion. It must run before criaImpressaoEmail, which sets the hint and click handler of
// b_Email.
void TF_Consulta_Acompanhamento_Operacional::criaBarra() {
    b_legenda->setText(QStringLiteral("Lege&nda"));
    b_legenda->setVisible(true);
    b_grafico->setVisible(true);
    b_grafico->setEnabled(false);
    b_detalhe->setVisible(false);
    b_imprime->setHint(QStringLiteral("Imprimir relatório de conferência"));
    b_Localiza = ToolBar1->insertButton(QStringLiteral("b_Localiza"), QStringLiteral("&Localiza"),
                                        QStringLiteral("Localizar dados"), B_Sair);
    b_Historico = ToolBar1->insertButton(QStringLiteral("b_Historico"),
                                         QStringLiteral("&Histórico"), QString(), B_Sair);
    SpeedButton3 = ToolBar1->insertButton(QStringLiteral("SpeedButton3"), QStringLiteral("&Título"),
                                          QStringLiteral("Visualizar título"), B_Sair);
    b_Email = ToolBar1->insertButton(QStringLiteral("b_Email"), QStringLiteral("&E-mail"),
                                     QString(), B_Sair);
    b_Vencimento =
        ToolBar1->insertButton(QStringLiteral("b_Vencimento"),
                               QStringLiteral("&Vencimentos Anteriores"), QString(), B_Sair);
    // Starts disabled, and the Ctrl+V menu item tests this same state, so button and shortcut
    // become available together.
    b_Vencimento->setEnabled(false);
}

// Lays caption, edit, search button and description out on one line. The three widgets arrive as
// children of the criteria panel and are moved under the new row, which owns them from then on;
// the form's member pointers stay valid.
QWidget* TF_Consulta_Acompanhamento_Operacional::linhaCriterio(QWidget* parent,
                                                               const QString& caption,
                                                               QWidget* edit, QWidget* button,
                                                               QWidget* label) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(caption, row);
    // A common minimum width lines up the edits of the rows stacked in one grid column.
    title->setMinimumWidth(90);
    layout->addWidget(title);
    edit->setParent(row);
    layout->addWidget(edit);
    button->setParent(row);
    layout->addWidget(button);
    label->setParent(row);
    // The description alone has a stretch factor, so it takes the spare width and long names get
    // the room.
    layout->addWidget(label, 1);
    return row;
}

// Fills a grid of two columns: companies and the criterion on the left, region, team and agent on
// the right. The labels start with the texts for no filter, the same wording preencheCriterios
// prints for code 0.
void TF_Consulta_Acompanhamento_Operacional::criaCriterios() {
    auto* painel = new plat::Panel(QStringLiteral("Panel1"), body());
    auto* grade = new QGridLayout(painel);

    edtEmpresa = new plat::Memo(QStringLiteral("edtEmpresa"), painel);
    edtEmpresa->setFixedHeight(54);
    edtEmpresa->setFixedWidth(80);
    btnEmpresa = botaoPesquisa(QStringLiteral("btnEmpresa"), painel);
    txtEmpresa = new plat::Label(QStringLiteral("txtEmpresa"), QStringLiteral("< Todas >"), painel);
    // Spans rows 0 and 1, because the company memo is taller than a single-line edit; the
    // criterion row then follows in row 2 of the same column.
    grade->addWidget(
        linhaCriterio(painel, QStringLiteral("Empresa"), edtEmpresa, btnEmpresa, txtEmpresa), 0, 0,
        2, 1);

    CEdit3 = editInteiro(QStringLiteral("CEdit3"), painel);
    b_regiao = botaoPesquisa(QStringLiteral("b_regiao"), painel);
    lbRegiao = new plat::Label(QStringLiteral("lbRegiao"), QStringLiteral("<Todas>"), painel);
    grade->addWidget(
        linhaCriterio(painel, QStringLiteral("Região Venda"), CEdit3, b_regiao, lbRegiao), 0, 1);

    CEdit4 = editInteiro(QStringLiteral("CEdit4"), painel);
    b_equipe = botaoPesquisa(QStringLiteral("b_equipe"), painel);
    lbEquipe = new plat::Label(QStringLiteral("lbEquipe"), QStringLiteral("<Todas>"), painel);
    grade->addWidget(
        linhaCriterio(painel, QStringLiteral("Equipe Venda"), CEdit4, b_equipe, lbEquipe), 1, 1);

    ceRepresentante = editInteiro(QStringLiteral("ceRepresentante"), painel);
    b_Representante = botaoPesquisa(QStringLiteral("b_Representante"), painel);
    lbRepresentante =
        new plat::Label(QStringLiteral("lbRepresentante"), QStringLiteral("<Todos>"), painel);
    grade->addWidget(linhaCriterio(painel, QStringLiteral("Agente"), ceRepresentante,
                                   b_Representante, lbRepresentante),
                     2, 1);

    auto* criterio = new QWidget(painel);
    auto* linha = new QHBoxLayout(criterio);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(new QLabel(QStringLiteral("Critério"), criterio));
    CBCriterio = new plat::ComboBox(QStringLiteral("CBCriterio"), criterio);
    CBCriterio->setDropDownList(true);
    linha->addWidget(CBCriterio);

    // Holds the inputs of criterion index 0: the range of days overdue and the date they are
    // counted to. The report code reads these three fields only for that index.
    Panel6 = new plat::Panel(QStringLiteral("Panel6"), criterio);
    auto* dias = new QHBoxLayout(Panel6);
    dias->setContentsMargins(0, 0, 0, 0);
    CurrencyEdit1 = editInteiro(QStringLiteral("CurrencyEdit1"), Panel6);
    CurrencyEdit2 = editInteiro(QStringLiteral("CurrencyEdit2"), Panel6);
    edtDataReferencia = new plat::DateEdit(QStringLiteral("edtDataReferencia"), Panel6);
    dias->addWidget(new QLabel(QStringLiteral("Vencido de"), Panel6));
    dias->addWidget(CurrencyEdit1);
    dias->addWidget(new QLabel(QStringLiteral("a"), Panel6));
    dias->addWidget(CurrencyEdit2);
    dias->addWidget(new QLabel(QStringLiteral("dias"), Panel6));
    dias->addWidget(new QLabel(QStringLiteral("Data"), Panel6));
    dias->addWidget(edtDataReferencia);
    linha->addWidget(Panel6);

    // Holds the due-date period, which the report captions use for every criterion other than
    // index 0.
    Panel5 = new plat::Panel(QStringLiteral("Panel5"), criterio);
    auto* periodo = new QHBoxLayout(Panel5);
    periodo->setContentsMargins(0, 0, 0, 0);
    cxDateEdit1 = new plat::DateEdit(QStringLiteral("cxDateEdit1"), Panel5);
    edtFimVencimento = new plat::DateEdit(QStringLiteral("edtFimVencimento"), Panel5);
    periodo->addWidget(new QLabel(QStringLiteral("Período"), Panel5));
    periodo->addWidget(cxDateEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), Panel5));
    periodo->addWidget(edtFimVencimento);
    linha->addWidget(Panel5);
    linha->addStretch(1);
    grade->addWidget(criterio, 2, 0);

    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"),
                                   QStringLiteral("Incluir Cheques Pré-Datados"), painel);
    // Ticked from the start, so the reports use their SQL with cheques unless the user clears it.
    CheckBox1->setChecked(true);
    grade->addWidget(CheckBox1, 3, 0);
    grade->setColumnStretch(1, 1);
    bodyLayout()->addWidget(painel);

    // The ruler strip stands here under the ruler criterion.
    pnlReguaCobranca = new plat::Panel(QStringLiteral("pnlReguaCobranca"), body());
    pnlReguaCobranca->setVisible(false);
    bodyLayout()->addWidget(pnlReguaCobranca);
}

// Puts the client grid and the client summary side by side in a splitter, with the waiting label
// below as an alternative to it. The grid view has to exist before configuraColunas is called,
// since that method works on the member.
void TF_Consulta_Acompanhamento_Operacional::criaGrade() {
    auto* divisor = new QSplitter(Qt::Horizontal, body());
    gbClientes =
        new plat::GroupBox(QStringLiteral("gbClientes"), QStringLiteral("Clientes"), divisor);
    auto* coluna = new QVBoxLayout(gbClientes);
    cxGridPrincipalDBTableView1 =
        new plat::GridView(QStringLiteral("cxGridPrincipalDBTableView1"), gbClientes);
    coluna->addWidget(cxGridPrincipalDBTableView1, 1);
    configuraColunas();

    auto* botoes = new QHBoxLayout();
    btnSelecionarTodos = new plat::Button(QStringLiteral("btnSelecionarTodos"),
                                          QStringLiteral("Selecionar Todos"), gbClientes);
    btnDesmarcarTodos = new plat::Button(QStringLiteral("btnDesmarcarTodos"),
                                         QStringLiteral("Desmarcar Todos"), gbClientes);
    btnInverterSelecao = new plat::Button(QStringLiteral("btnInverterSelecao"),
                                          QStringLiteral("Inverter Seleção"), gbClientes);
    btnSalvarVisao = new plat::Button(QStringLiteral("btnSalvarVisao"),
                                      QStringLiteral("Salvar Visão"), gbClientes);
    btnRecuperarVisao = new plat::Button(QStringLiteral("btnRecuperarVisao"),
                                         QStringLiteral("Recuperar Visão"), gbClientes);
    btnExportar =
        new plat::Button(QStringLiteral("btnExportar"), QStringLiteral("Exportar"), gbClientes);
    // The casts give the list one element type, as the buttons are of a derived class; this group
    // is placed to the left of the stretch and the view and export buttons to its right.
    for (QWidget* b :
         {static_cast<QWidget*>(btnSelecionarTodos), static_cast<QWidget*>(btnDesmarcarTodos),
          static_cast<QWidget*>(btnInverterSelecao)}) {
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    for (QWidget* b :
         {static_cast<QWidget*>(btnSalvarVisao), static_cast<QWidget*>(btnRecuperarVisao),
          static_cast<QWidget*>(btnExportar)}) {
        botoes->addWidget(b);
    }
    coluna->addLayout(botoes);
    divisor->addWidget(gbClientes);
    criaResumo();
    // criaResumo keeps the box in no member, so it is fetched by object name. Renaming "gbResumo"
    // there without changing it here would leave a null pointer.
    auto* resumo = findChild<plat::GroupBox*>(QStringLiteral("gbResumo"));
    divisor->addWidget(resumo);
    // Only the client grid gets a stretch factor, so widening the window enlarges the grid and not
    // the summary.
    divisor->setStretchFactor(0, 1);

    // While a search runs the grid is hidden and this shows.
    lbAguarde = new plat::Label(QStringLiteral("lbAguarde"),
                                QStringLiteral("Por favor Aguarde ..."), body());
    lbAguarde->setAlignment(Qt::AlignCenter);
    lbAguarde->setVisible(false);
    // Splitter and waiting label have the same stretch, so whichever of the two is visible fills
    // the rest of the body.
    bodyLayout()->addWidget(divisor, 1);
    bodyLayout()->addWidget(lbAguarde, 1);
}

// Defines the grid from one table of field, title, width and visibility. Hidden columns are still
// defined, so the user can bring them in, as customizing is allowed.
void TF_Consulta_Acompanhamento_Operacional::configuraColunas() {
    plat::GridView* v = cxGridPrincipalDBTableView1;
    v->setDataSource(DS_Acompanhamento_Operacional.get());
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
    // The order matters: the first entry becomes the editable check box column, so SELECIONADO has
    // to stay on top. Titles carry accents and are read as UTF-8, field names as Latin-1.
    static const Coluna kColunas[] = {
        {"SELECIONADO", "Notifica", 50, true},
        {"DATA_AGENDA", "Agenda", 75, true},
        {"CODIGO_EMPRESA", "Emp", 35, true},
        {"ESPECIE", "Tipo", 35, true},
        {"CODIGO_ESPECIE", "Esp", 35, true},
        {"DATA_DE_EMISSAO", "Emissão", 75, true},
        {"DOCUMENTO", "Documento", 90, true},
        {"CODIGO_CLIENTE", "Cód. Cliente", 70, false},
        {"RAZAO_SOCIAL_CLIENTE", "Cliente", 200, true},
        {"NOME_FANTAZIA", "Nome Fantasia", 150, false},
        {"CODIGO_REPRESENTANTE", "Cód. Agente", 70, true},
        {"RAZAO_SOCIAL_REPRESENTANTE", "Agente", 160, true},
        {"VALOR", "Valor Original", 90, true},
        {"VALOR_ABERTO", "Valor Aberto", 90, true},
        {"DATA_VENCIMENTO", "Vencimento", 75, true},
        {"ATRASO", "Atr", 40, true},
        {"VALOR_RECEBIDO", "Valor Recebido", 90, true},
        {"SALDO_DEVEDOR", "Valor Atualizado", 95, true},
        {"TIPO_MOTIVO", "Tipo Motivo", 60, false},
        {"TIPO_OCORRENCIA_D", "Tipo Ocorrência", 60, false},
        {"SEQUENCIAL_TITULO_RECEBER", "Seq. Título", 70, false},
        {"SEQUENCIAL_CHEQUE_PRE", "Seq. Cheque", 70, false},
        {"INSTRUCAO_COBRANCA", "Inst. Cobrança", 150, false},
    };
    std::vector<plat::GridViewColumn> colunas;
    for (const Coluna& c : kColunas) {
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo),
                                 c.largura);
        col.visible = c.visivel;
        // "Notifica" is the one column meant for typing.
        col.readOnly = colunas.size() > 0;
        // The vector is still empty only while the first entry is handled, so this test and the
        // one for readOnly single out the same column. It must run before push_back; from the
        // second entry on the size is at least 1 and columns are read-only text.
        if (colunas.empty())
            col.kind = plat::ColumnKind::CheckBox;
        colunas.push_back(col);
    }
    v->setColumns(std::move(colunas));
    ajustaLarguras();
    using plat::GridSummary;
    using plat::SummaryKind;
    // Totals over the whole grid: four money columns are summed, and DOCUMENTO is counted to give
    // the number of rows.
    v->setFooterSummaries(
        {{QStringLiteral("VALOR"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("VALOR_RECEBIDO"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("SALDO_DEVEDOR"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("VALOR_ABERTO"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("DOCUMENTO"), SummaryKind::Count, {}}});
    // The same five columns are summarized for each group; VALOR and VALOR_ABERTO use the shorter
    // kResumo format here, unlike in the footer.
    v->setGroupSummaries(
        {{QStringLiteral("VALOR"), SummaryKind::Sum, acompanhamento::kResumo},
         {QStringLiteral("VALOR_RECEBIDO"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("SALDO_DEVEDOR"), SummaryKind::Sum, acompanhamento::kMoeda},
         {QStringLiteral("VALOR_ABERTO"), SummaryKind::Sum, acompanhamento::kResumo},
         {QStringLiteral("DOCUMENTO"), SummaryKind::Count, {}}});
    v->setAllowGrouping(true);
    v->setAllowCustomizing(true);
    QPalette p = v->palette();
    p.setColor(QPalette::Highlight, kSelecao);
    p.setColor(QPalette::HighlightedText, Qt::white);
    v->setPalette(p);
    // The grid asks for a style cell by cell and the lambda hands the request to cellStyle. It
    // captures the form, so the form must outlive the grid's painting.
    v->onCellStyle = [this](int row, const plat::GridViewColumn& column, plat::CellStyle& style) {
        cellStyle(row, column, style);
    };
}

// Shows the selected figures in two columns, one for the client and one for its network. Both read
// the same field names but from different sources, DS_Resumo and DS_ResumoRede.
void TF_Consulta_Acompanhamento_Operacional::criaResumo() {
    auto* caixa = new plat::GroupBox(QStringLiteral("gbResumo"),
                                     QStringLiteral("Situação do Cliente "), body());
    auto* grade = new QGridLayout(caixa);
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), caixa), 0, 1, Qt::AlignRight);
    grade->addWidget(new QLabel(QStringLiteral("Rede"), caixa), 0, 2, Qt::AlignRight);
    // Kept in a member, unlike the other captions, because its "XX" is a placeholder for a number
    // of days.
    Label10 =
        new plat::Label(QStringLiteral("Label10"), QStringLiteral("Em Atraso XX Dias:"), caixa);
    const QList<QWidget*> titulos = {
        new QLabel(QStringLiteral("Saldo em Aberto:"), caixa),
        new QLabel(QStringLiteral("Títulos em Atraso:"), caixa),
        Label10,
        new QLabel(QStringLiteral("Limite de Crédito:"), caixa),
        new QLabel(QStringLiteral("Disponível p/ Compra:"), caixa),
        new QLabel(QStringLiteral("Status:"), caixa),
    };
    // Title i goes to row i + 1, below the column headings. The row numbers given to valor must
    // follow this: Label10 is entry 2 and lands in row 3, where the VALOR_ATRASO_DIAS texts are
    // placed.
    for (int i = 0; i < titulos.size(); ++i)
        grade->addWidget(titulos[i], i + 1, 0);
    // Creates one right-aligned text bound to a field and places it in the grid. The text is
    // returned so the caller can store it in the form's member.
    auto valor = [&](const char* name, plat::DataSource* source, const char* field, int row,
                     int col) {
        auto* t = new plat::DBText(QString::fromLatin1(name), caixa);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setMinimumWidth(90);
        t->setDataField(source, QString::fromLatin1(field));
        grade->addWidget(t, row, col);
        return t;
    };
    dbSaldoCliente = valor("dbSaldoCliente", DS_Resumo.get(), "VALOR_SALDO", 1, 1);
    dbAtrasoCliente = valor("dbAtrasoCliente", DS_Resumo.get(), "VALOR_ATRASO", 2, 1);
    dbAtrasoDiasCliente = valor("dbAtrasoDiasCliente", DS_Resumo.get(), "VALOR_ATRASO_DIAS", 3, 1);
    dbLimiteCliente = valor("dbLimiteCliente", DS_Resumo.get(), "LIMITE_CREDITO", 4, 1);
    dbDisponivelCliente = valor("dbDisponivelCliente", DS_Resumo.get(), "DISPONIVEL_COMPRA", 5, 1);
    dbSaldoRede = valor("dbSaldoRede", DS_ResumoRede.get(), "VALOR_SALDO", 1, 2);
    dbAtrasoRede = valor("dbAtrasoRede", DS_ResumoRede.get(), "VALOR_ATRASO", 2, 2);
    dbAtrasoDiasRede = valor("dbAtrasoDiasRede", DS_ResumoRede.get(), "VALOR_ATRASO_DIAS", 3, 2);
    dbLimiteRede = valor("dbLimiteRede", DS_ResumoRede.get(), "LIMITE_CREDITO", 4, 2);
    dbDisponivelRede = valor("dbDisponivelRede", DS_ResumoRede.get(), "DISPONIVEL_COMPRA", 5, 2);
    // The status comes from the current row of the main query, not from the summaries, and
    // therefore has no counterpart in the network column.
    dbStatus = valor("dbStatus", DS_Acompanhamento_Operacional.get(), "STATUS", 6, 1);
    QPalette vermelho = dbStatus->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    dbStatus->setPalette(vermelho);
    grade->addWidget(
        new QLabel(QStringLiteral("Resultado considerando Permissão de Região de Venda"), caixa), 7,
        0, 1, 3);
    grade->setRowStretch(8, 1);

    // Created disabled and single shot: it does nothing until it is enabled, and then fires once
    // per start.
    Timer1 = new plat::Timer(QStringLiteral("Timer1"), this, 250);
    Timer1->setSingleShot(true);
    Timer1->setEnabled(false);
}

// Fills the context menu and binds each entry to the same handler as the matching button, so both
// ways of starting an action behave alike.
void TF_Consulta_Acompanhamento_Operacional::criaMenu() {
    Sair1->setCaption(QStringLiteral("&Sair"));
    // Sair1 already exists in the menu. It is taken out here and added again after the other items
    // so that it stays last.
    PopupMenu3->removeAction(Sair1);
    auto item = [this](const char* name, const char* caption, const char* shortCut,
                       std::function<void()> onClick) {
        return PopupMenu3->addItem(QString::fromLatin1(name), QString::fromUtf8(caption),
                                   QString::fromLatin1(shortCut), std::move(onClick));
    };
    Executa1 = item("Executa1", "&Executa Pesquisa", "F9", [this] { b_LocalizaClick(); });
    BloquerCliente1 =
        item("BloquerCliente1", "&Negativar", "F10", [this] { BloquerCliente1Click(); });
    Bloquear1 = item("Bloquear1", "&Bloquear", "F11", [this] { Bloquear1Click(); });
    Desbloquear1 = item("Desbloquear1", "&Desbloquear ", "F12", [this] { Desbloquear1Click(); });
    EnviarEMail1 =
        item("EnviarEMail1", "En&viar E-Mail", "Ctrl+E", [this] { SpeedButton1Click(); });
    // A shortcut works without the button being clicked, so the handler checks for itself that
    // b_Vencimento is enabled and visible, and otherwise does nothing.
    VencimentosAnteriores1 =
        item("VencimentosAnteriores1", "Vencimentos Anteriores", "Ctrl+V", [this] {
            if (b_Vencimento->isEnabled() && b_Vencimento->isVisible())
                b_VencimentoClick();
        });
    Imprime1 = item("Imprime1", "&Imprime", "Ctrl+P", [this] { b_imprimeClick(); });
    InserirComentario = item("InserirComentario", "Inserir Comentário", "Ctrl+C",
                             [this] { AdicionaComentarioClick(); });
    ConsultaTtulo =
        item("ConsultaTtulo", "Consulta Título", "Ctrl+T", [this] { ConsultaTtuloClick(); });
    EnviarJurdico1 =
        item("EnviarJurdico1", "Enviar Jurídico", "Ctrl+J", [this] { EnviarJurdico1Click(); });
    EnviarPerdasMercantis1 = item("EnviarPerdasMercantis1", "Enviar Perdas Mercantis", "Ctrl+M",
                                  [this] { EnviarPerdasMercantis1Click(); });
    EnviarDuvidoso1 =
        item("EnviarDuvidoso1", "Enviar Duvidoso", "Ctrl+D", [this] { EnviarDuvidoso1Click(); });
    PopupMenu3->addAction(Sair1);
    // Out of sight from the start; they act through their shortcuts once enabled.
    for (plat::MenuItem* m : {EnviarJurdico1, EnviarPerdasMercantis1, EnviarDuvidoso1}) {
        m->setEnabled(false);
        m->setVisible(false);
    }
    // Runs each time the menu is about to open. Entries that act on a row are enabled only while
    // the main query is open and holds rows; active() is tested first so isEmpty() is not asked of
    // a closed query.
    connect(PopupMenu3, &QMenu::aboutToShow, this, [this] {
        // Clears the title remembered from an earlier action, so that a choice made from this menu
        // does not start with it.
        sender_titulo = 0;
        const bool linhas =
            Q_Acompanhamento_Operacional->active() && !Q_Acompanhamento_Operacional->isEmpty();
        for (plat::MenuItem* m : {InserirComentario, EnviarJurdico1, EnviarPerdasMercantis1})
            m->setEnabled(linhas);
    });
}

}  // namespace console
