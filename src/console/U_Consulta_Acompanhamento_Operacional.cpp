#include "console/U_Consulta_Acompanhamento_Operacional.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "console/ConsultaAcompanhamentoSql.h"
#include "console/U_AcompanhamentoCobranca.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Legenda.h"
#include "console/U_Consulta_Acompanhamento_Operacional_Titulo.h"
#include "console/U_Consulta_Inadimplente.h"
#include "console/U_Relatorio_Acompanhamento_Operacional.h"
#include "console/U_Relatorio_Acompanhamento_Operacional_Sintetico.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/Rotinas.h"
#include "frame/U_Notify.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "frame/forms/U_Preview.h"
#include "frame/forms/U_Tipos_Relatorio.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"
#include "registry/U_Login_Confirmacao.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"
#include "ui/GridViewLayout.h"

namespace console {

TF_Consulta_Acompanhamento_Operacional* F_Consulta_Acompanhamento_Operacional = nullptr;

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");
const QString kResumo = QStringLiteral(",0.00");
// Selected rows: white text on the old highlight navy.
const QColor kSelecao(10, 36, 106);
// The background of "Valor Atualizado".
const QColor kAzulClaro(166, 202, 240);
const QString kDataModelo = QStringLiteral("00/00/0000");
const char* const kCamposData[] = {"DATA_AGENDA", "DATA_DE_EMISSAO", "DATA_VENCIMENTO"};
const char* const kCamposValor[] = {"VALOR", "VALOR_ABERTO", "VALOR_RECEBIDO", "SALDO_DEVEDOR"};

plat::CurrencyEdit* editInteiro(const QString& name, QWidget* parent) {
    auto* e = new plat::CurrencyEdit(name, parent);
    e->setDisplayFormat(QStringLiteral("0"));
    e->onKeyPress = [](QWidget&, QChar& key) {
        if (key == QLatin1Char(',') || key == QLatin1Char('.'))
            key = QChar();
    };
    return e;
}

qint64 inteiro(const plat::CurrencyEdit* e) {
    return e->value().raw() / plat::Currency::kScale;
}

plat::SpeedButton* botaoPesquisa(const QString& name, QWidget* parent) {
    auto* b = new plat::SpeedButton(name, QStringLiteral("..."), parent);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

std::unique_ptr<plat::Query> consulta(const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(texto);
    return q;
}

void abandona() {
    throw plat::SilentAbort();
}

// The name of a typed code as the statement reads it; a code it does not
// find is refused with the message, and the focus stays on the edit.
QString nomeDoCodigo(plat::Query& q, const QString& mensagem, plat::MsgType tipo) {
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(mensagem, tipo, plat::Btn::Ok);
        abandona();
    }
    return q.field(0).asString();
}

// The shared look-up over a statement with a ":WordSearch" condition; the
// value of the chosen row's column, or Null.
plat::Value pesquisaGlobal(const QString& texto, int coluna,
                           const std::function<void(plat::Query&)>& parametros = {}) {
    forms::TF_PesquisaGlobal* p = forms::F_PesquisaGlobal;
    p->Query->sql().setText(texto);
    if (parametros)
        parametros(*p->Query);
    p->ResultField = coluna;
    p->WordSearch = true;
    return p->Open();
}

}  // namespace

TF_Consulta_Acompanhamento_Operacional::TF_Consulta_Acompanhamento_Operacional(QWidget* owner)
    : forms::TF_Consult_Form(owner) {
    setObjectName(QStringLiteral("F_Consulta_Acompanhamento_Operacional"));
    setCaption(QStringLiteral("Acompanhamento de Inadimplência - Operacional"));
    criaConsultas();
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
    cxGridPrincipalDBTableView1 = nullptr;
    delete cxGridComentarioDBTableView1;
    cxGridComentarioDBTableView1 = nullptr;
    delete cxGridAcaoRealizarDBTableView1;
    cxGridAcaoRealizarDBTableView1 = nullptr;
}

// ------------------------------------------------------------------ building

void TF_Consulta_Acompanhamento_Operacional::criaConsultas() {
    Q_Acompanhamento_Operacional = consulta(sql::acompanhamento(true));
    Q_Acompanhamento_Operacional->setName(QStringLiteral("Q_Acompanhamento_Operacional"));
    // Marks typed in the grid stay in the grid: nothing is ever applied.
    Q_Acompanhamento_Operacional->setCachedUpdates(true);
    DS_Acompanhamento_Operacional =
        std::make_unique<plat::DataSource>(Q_Acompanhamento_Operacional.get());
    Q_Resumo = consulta(sql::resumo());
    DS_Resumo = std::make_unique<plat::DataSource>(Q_Resumo.get());
    Q_ResumoRede = consulta(sql::resumoRede());
    DS_ResumoRede = std::make_unique<plat::DataSource>(Q_ResumoRede.get());
    Q_ParametroReguaCobranca = consulta(sql::parametroRegua());
    Q_ParametroReguaCobranca->setCachedUpdates(true);
    Q_Vencimentos_Anteriores = consulta(sql::vencimentosAnteriores());
    Q_Historico_Cliente_Todos = consulta(sql::historicoCliente(false));
    Q_Historico_Cliente_Permissao = consulta(sql::historicoCliente(true));
}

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
    b_Vencimento->setEnabled(false);
}

QWidget* TF_Consulta_Acompanhamento_Operacional::linhaCriterio(QWidget* parent,
                                                               const QString& caption,
                                                               QWidget* edit, QWidget* button,
                                                               QWidget* label) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(caption, row);
    title->setMinimumWidth(90);
    layout->addWidget(title);
    edit->setParent(row);
    layout->addWidget(edit);
    button->setParent(row);
    layout->addWidget(button);
    label->setParent(row);
    layout->addWidget(label, 1);
    return row;
}

void TF_Consulta_Acompanhamento_Operacional::criaCriterios() {
    auto* painel = new plat::Panel(QStringLiteral("Panel1"), body());
    auto* grade = new QGridLayout(painel);

    edtEmpresa = new plat::Memo(QStringLiteral("edtEmpresa"), painel);
    edtEmpresa->setFixedHeight(54);
    edtEmpresa->setFixedWidth(80);
    btnEmpresa = botaoPesquisa(QStringLiteral("btnEmpresa"), painel);
    txtEmpresa = new plat::Label(QStringLiteral("txtEmpresa"), QStringLiteral("< Todas >"), painel);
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
    CheckBox1->setChecked(true);
    grade->addWidget(CheckBox1, 3, 0);
    grade->setColumnStretch(1, 1);
    bodyLayout()->addWidget(painel);

    // The ruler strip stands here under the ruler criterion.
    pnlReguaCobranca = new plat::Panel(QStringLiteral("pnlReguaCobranca"), body());
    pnlReguaCobranca->setVisible(false);
    bodyLayout()->addWidget(pnlReguaCobranca);
}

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
    auto* resumo = findChild<plat::GroupBox*>(QStringLiteral("gbResumo"));
    divisor->addWidget(resumo);
    divisor->setStretchFactor(0, 1);

    // While a search runs the grid is hidden and this shows.
    lbAguarde = new plat::Label(QStringLiteral("lbAguarde"),
                                QStringLiteral("Por favor Aguarde ..."), body());
    lbAguarde->setAlignment(Qt::AlignCenter);
    lbAguarde->setVisible(false);
    bodyLayout()->addWidget(divisor, 1);
    bodyLayout()->addWidget(lbAguarde, 1);
}

void TF_Consulta_Acompanhamento_Operacional::configuraColunas() {
    plat::GridView* v = cxGridPrincipalDBTableView1;
    v->setDataSource(DS_Acompanhamento_Operacional.get());
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool visivel;
    };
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
        if (colunas.empty())
            col.kind = plat::ColumnKind::CheckBox;
        colunas.push_back(col);
    }
    v->setColumns(std::move(colunas));
    ajustaLarguras();
    using plat::GridSummary;
    using plat::SummaryKind;
    v->setFooterSummaries({{QStringLiteral("VALOR"), SummaryKind::Sum, kMoeda},
                           {QStringLiteral("VALOR_RECEBIDO"), SummaryKind::Sum, kMoeda},
                           {QStringLiteral("SALDO_DEVEDOR"), SummaryKind::Sum, kMoeda},
                           {QStringLiteral("VALOR_ABERTO"), SummaryKind::Sum, kMoeda},
                           {QStringLiteral("DOCUMENTO"), SummaryKind::Count, {}}});
    v->setGroupSummaries({{QStringLiteral("VALOR"), SummaryKind::Sum, kResumo},
                          {QStringLiteral("VALOR_RECEBIDO"), SummaryKind::Sum, kMoeda},
                          {QStringLiteral("SALDO_DEVEDOR"), SummaryKind::Sum, kMoeda},
                          {QStringLiteral("VALOR_ABERTO"), SummaryKind::Sum, kResumo},
                          {QStringLiteral("DOCUMENTO"), SummaryKind::Count, {}}});
    v->setAllowGrouping(true);
    v->setAllowCustomizing(true);
    QPalette p = v->palette();
    p.setColor(QPalette::Highlight, kSelecao);
    p.setColor(QPalette::HighlightedText, Qt::white);
    v->setPalette(p);
    v->onCellStyle = [this](int row, const plat::GridViewColumn& column, plat::CellStyle& style) {
        cellStyle(row, column, style);
    };
}

void TF_Consulta_Acompanhamento_Operacional::ajustaLarguras() {
    plat::GridView* v = cxGridPrincipalDBTableView1;
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    // The first call, right after the columns are set, keeps their design
    // widths as the least ones.
    auto ajusta = [&](const char* campo, const std::function<int()>& conteudo) {
        const int c = v->columnIndex(QString::fromLatin1(campo));
        if (c < 0)
            return;
        const auto [l, primeira] =
            larguras_.try_emplace(c, Largura{v->columnWidth(c), v->columnWidth(c)});
        if (!primeira && l->second.dada != v->columnWidth(c))
            return;  // sized by the user or his saved layout
        l->second.dada = std::max(l->second.minima, conteudo());
        v->setColumnWidth(c, l->second.dada);
    };
    for (const char* campo : kCamposData)
        ajusta(campo, [&] { return v->cellWidthFor(kDataModelo); });
    if (!q.active())
        return;
    // The widest amount is the largest, the most negative or the footer's sum.
    for (const char* campo : kCamposValor) {
        const plat::Field* f = q.findField(QString::fromLatin1(campo));
        if (!f)
            continue;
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
            for (const plat::Currency& c : {maior, menor, soma})
                largura = std::max(largura, v->cellWidthFor(f->displayTextOf(plat::Value(c))));
            return largura;
        });
    }
}

void TF_Consulta_Acompanhamento_Operacional::criaResumo() {
    auto* caixa = new plat::GroupBox(QStringLiteral("gbResumo"),
                                     QStringLiteral("Situação do Cliente "), body());
    auto* grade = new QGridLayout(caixa);
    grade->addWidget(new QLabel(QStringLiteral("Cliente"), caixa), 0, 1, Qt::AlignRight);
    grade->addWidget(new QLabel(QStringLiteral("Rede"), caixa), 0, 2, Qt::AlignRight);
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
    for (int i = 0; i < titulos.size(); ++i)
        grade->addWidget(titulos[i], i + 1, 0);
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
    dbStatus = valor("dbStatus", DS_Acompanhamento_Operacional.get(), "STATUS", 6, 1);
    dbStatus->setStyleSheet(QStringLiteral("color: red"));
    grade->addWidget(
        new QLabel(QStringLiteral("Resultado considerando Permissão de Região de Venda"), caixa), 7,
        0, 1, 3);
    grade->setRowStretch(8, 1);

    Timer1 = new plat::Timer(QStringLiteral("Timer1"), this, 250);
    Timer1->setSingleShot(true);
    Timer1->setEnabled(false);
}

void TF_Consulta_Acompanhamento_Operacional::criaMenu() {
    Sair1->setCaption(QStringLiteral("&Sair"));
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
    connect(PopupMenu3, &QMenu::aboutToShow, this, [this] {
        sender_titulo = 0;
        const bool linhas =
            Q_Acompanhamento_Operacional->active() && !Q_Acompanhamento_Operacional->isEmpty();
        for (plat::MenuItem* m : {InserirComentario, EnviarJurdico1, EnviarPerdasMercantis1})
            m->setEnabled(linhas);
    });
}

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
        edit->onKeyDown = [b = botao](QWidget&, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) {
                key = 0;
                b->click();
            }
        };
    }
    // Company codes only: digits and line breaks.
    edtEmpresa->onKeyPress = [](QWidget&, QChar& key) {
        const ushort c = key.unicode();
        if (!key.isDigit() && c != 8 && c != 10 && c != 13)
            key = QChar();
    };
    btnSelecionarTodos->onClick = [this](QWidget&) { MarcaRegistros(1); };
    btnDesmarcarTodos->onClick = [this](QWidget&) { MarcaRegistros(2); };
    btnInverterSelecao->onClick = [this](QWidget&) { MarcaRegistros(3); };
    btnSalvarVisao->onClick = [this](QWidget&) { SalvarVisaoClick(); };
    btnRecuperarVisao->onClick = [this](QWidget&) { RecuperarVisaoClick(); };
    btnExportar->onClick = [this](QWidget&) { ExportarClick(); };

    plat::Query& q = *Q_Acompanhamento_Operacional;
    q.afterOpen = [this](plat::DataSet&) { AcompanhamentoAfterOpen(); };
    q.beforeScroll = [this](plat::DataSet&) { AcompanhamentoBeforeScroll(); };
    q.afterScroll = [this](plat::DataSet&) { AcompanhamentoAfterScroll(); };
    auto formatos = [](plat::DataSet& ds) {
        for (int i = 0; i < ds.fieldCount(); ++i)
            ds.field(i).setDisplayFormat(kResumo);
    };
    Q_Resumo->afterOpen = formatos;
    Q_ResumoRede->afterOpen = formatos;
    Timer1->onTimer = [this] { AtualizaResumoCliente(); };
}

// ------------------------------------------------------------------ life

void TF_Consulta_Acompanhamento_Operacional::FormCreate() {
    TF_Consult_Form::FormCreate();
    setWindowState(windowState() | Qt::WindowMaximized);
    recebe = Q_Acompanhamento_Operacional->sql().text();
    F_AcompanhamentoCobranca =
        plat::Form::create<TF_AcompanhamentoCobranca>(this, DS_Comentario.get());
    F_Consulta_Inadimplente = plat::Form::create<TF_Consulta_Inadimplente>(this);
    const QString layout = pastaLayout() + QStringLiteral("/layout.ini");
    if (QFileInfo::exists(layout))
        plat::restoreGridLayout(*cxGridPrincipalDBTableView1, layout);
}

void TF_Consulta_Acompanhamento_Operacional::FormShow() {
    TF_Consult_Form::FormShow();
    edtEmpresa->clear();
    txtEmpresa->setCaption(QStringLiteral("< Todas >"));
    CarregaCriterios();
    const QDate hoje = plat::Clock::now().date();
    edtDataReferencia->setDate(hoje);
    cxDateEdit1->setDate(hoje);
    edtFimVencimento->setDate(hoje);
    indicePrimeiroBtn = 1;

    auto limite =
        consulta(QStringLiteral("SELECT P.LIMITE_ATRASO_BLOQUEIO FROM TALDA_VEN.PARAMETROS P "
                                "JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
                                "WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    limite->paramByName(QStringLiteral("EMPRESA")).setValue(frame::CurrentCompany());
    limite->open();
    CurrencyEdit1->setValue(limite->isEmpty()
                                ? plat::Currency()
                                : plat::Currency::fromInt(limite->field(0).asInteger()));
    CurrencyEdit2->setValue(plat::Currency::fromInt(999));

    HabilitaBotoesRegistro(false);
    HabilitaPesquisa(true);
    SQL_COMENTARIO = Q_Comentario->sql().text();
    Qfornecedor->close();
    Qfornecedor->open();
    if (edtEmpresa->isEnabled() && edtEmpresa->isVisible())
        edtEmpresa->setFocus();
    fixaRepresentante();
}

// Each opening by the host makes a console of its own; a closed one is freed.
void TF_Consulta_Acompanhamento_Operacional::FormClose(plat::CloseAction& action) {
    TF_Consult_Form::FormClose(action);
    if (!showingModal())
        action = plat::CloseAction::Free;
}

void TF_Consulta_Acompanhamento_Operacional::FormDestroy() {
    Timer1->setEnabled(false);
    TF_Consult_Form::FormDestroy();
    if (F_Consulta_Acompanhamento_Operacional == this)
        F_Consulta_Acompanhamento_Operacional = nullptr;
}

void TF_Consulta_Acompanhamento_Operacional::FormKeyPress(QChar& key) {
    // Enter starts a new line of company codes.
    if (key == QChar(13) && activeControl() == edtEmpresa)
        return;
    TF_Consult_Form::FormKeyPress(key);
}

void TF_Consulta_Acompanhamento_Operacional::fixaRepresentante() {
    auto q =
        consulta(QStringLiteral("SELECT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.ACESSAR_COBRANCA "
                                "FROM TALDA_FIN.REPRESENTANTE R "
                                "JOIN TALDA_RH.FUNCIONARIO F ON F.ID_ENTIDADE = R.ID_ENTIDADE "
                                "WHERE F.USERNAME = SESSION_USER"));
    q->open();
    const bool agente = !q->isEmpty() &&
                        q->fieldByName(QStringLiteral("ACESSAR_COBRANCA")).asInteger() == 1 &&
                        ceRepresentante->isEnabled();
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

QString TF_Consulta_Acompanhamento_Operacional::pastaLayout() const {
    return plat::Application::instance().exeFolder() + QStringLiteral("/filtros/") +
           frame::CurrentDbUser() + QLatin1Char('/') + formClassName();
}

// ------------------------------------------------------------------ criteria

void TF_Consulta_Acompanhamento_Operacional::CarregaCriterios() {
    {
        const QSignalBlocker bloqueio(CBCriterio);
        CBCriterio->setItems(
            {QStringLiteral("Dias Vencimento"), QStringLiteral("Período Vencimento")});
        Q_ParametroReguaCobranca->close();
        Q_ParametroReguaCobranca->open();
        if (!Q_ParametroReguaCobranca->isEmpty()) {
            CBCriterio->addItem(QStringLiteral("Régua Cobrança"));
            CBCriterio->setItemIndex(2);
        } else {
            CBCriterio->setItemIndex(0);
        }
    }
    CBCriterioChange();
}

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
    limpaLinhaAtual();
}

void TF_Consulta_Acompanhamento_Operacional::TipoDaPermissao() {
    auto q = consulta(QStringLiteral(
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

QString TF_Consulta_Acompanhamento_Operacional::MontaListaEmpresas() {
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

void TF_Consulta_Acompanhamento_Operacional::exitEmpresa() {
    txtEmpresa->setCaption(edtEmpresa->text().trimmed().isEmpty() ? QStringLiteral("< Todas > ")
                                                                  : QString());
}

void TF_Consulta_Acompanhamento_Operacional::exitRegiao() {
    const qint64 regiao = inteiro(CEdit3);
    if (regiao == 0) {
        lbRegiao->setCaption(QStringLiteral("<Todas>"));
        return;
    }
    auto q = consulta(QStringLiteral(
        "SELECT R.NOME FROM TALDA_FIN.REGIAO_VENDA R "
        "WHERE R.SEQUENCIAL_REGIAO_VENDA = :REGIAO AND EXISTS (SELECT 1 FROM "
        "TALDA_FIN.REGIAO_USUARIO U WHERE U.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA)"));
    q->paramByName(QStringLiteral("REGIAO")).setAsInteger(regiao);
    lbRegiao->setCaption(
        nomeDoCodigo(*q, QStringLiteral("Região de Venda não cadastrada para o usuário!"),
                     plat::MsgType::Warning));
    HabilitaPesquisa(true);
}

void TF_Consulta_Acompanhamento_Operacional::exitEquipe() {
    const qint64 equipe = inteiro(CEdit4);
    if (equipe == 0) {
        lbEquipe->setCaption(QStringLiteral("<Todas>"));
        return;
    }
    auto q = consulta(QStringLiteral(
        "SELECT E.DESCRICAO FROM TALDA_VEN.EQUIPE_VENDA E "
        "JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = E.CODIGO_EQUIPE_VENDA "
        "WHERE E.CODIGO_EQUIPE_VENDA = :EQUIPE AND U.USERNAME = SESSION_USER"));
    q->paramByName(QStringLiteral("EQUIPE")).setAsInteger(equipe);
    lbEquipe->setCaption(
        nomeDoCodigo(*q, QStringLiteral("Equipe de Venda não cadastrada para o usuário!"),
                     plat::MsgType::Warning));
    HabilitaPesquisa(true);
}

void TF_Consulta_Acompanhamento_Operacional::exitRepresentante() {
    const qint64 agente = inteiro(ceRepresentante);
    if (agente == 0) {
        lbRepresentante->setCaption(QStringLiteral("<Todos>"));
        return;
    }
    auto q = consulta(QStringLiteral(
        "SELECT R.RAZAO_SOCIAL FROM TALDA_FIN.REPRESENTANTE R "
        "WHERE R.CODIGO_REPRESENTANTE = :AGENTE AND EXISTS (SELECT 1 FROM "
        "TALDA_FIN.REGIAO_REPRESENTANTE RR WHERE RR.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE "
        "AND (:REGIAO = 0 OR RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO))"));
    q->paramByName(QStringLiteral("AGENTE")).setAsInteger(agente);
    q->paramByName(QStringLiteral("REGIAO")).setAsInteger(inteiro(CEdit3));
    lbRepresentante->setCaption(nomeDoCodigo(
        *q, QStringLiteral("Agente inexistente para esta Região de Venda!"), plat::MsgType::Error));
}

// ------------------------------------------------------------------ look-ups

void TF_Consulta_Acompanhamento_Operacional::lookupEmpresa() {
    if (!btnEmpresa->isEnabled())
        return;
    edtEmpresa->setFocus();
    MontaListaEmpresas();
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
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    edtEmpresa->setText(texto + v.toString());
    exitEmpresa();
}

void TF_Consulta_Acompanhamento_Operacional::lookupRegiao() {
    CEdit3->setFocus();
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
    if (v.isNull())
        return;
    HabilitaPesquisa(true);
    CEdit3->setValue(plat::Currency::fromInt(v.toInt()));
    exitRegiao();
}

void TF_Consulta_Acompanhamento_Operacional::lookupEquipe() {
    CEdit4->setFocus();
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
    const QString somenteDoUsuario =
        PermissaoUsuarioR == 1 ? QString()
                               : QStringLiteral(
                                     " AND RR.SEQUENCIAL_REGIAO_VENDA IN (SELECT "
                                     "U.SEQUENCIAL_REGIAO_VENDA FROM TALDA_FIN.REGIAO_USUARIO U "
                                     "WHERE U.USUARIO = SESSION_USER)");
    const qint64 regiao = inteiro(CEdit3);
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

void TF_Consulta_Acompanhamento_Operacional::b_LocalizaClick() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    AtivaPesquisaAcaoRealizar = true;
    plat::Panel* faixa = btnReguaSelecionado;
    limpaSelecaoRegua();
    cxGridPrincipalDBTableView1->clearFilter();
    DS_Acompanhamento_Operacional->setEnabled(false);
    mostraGrades(false);
    gbComentarios->setVisible(false);
    gbAcaoRealizar->setVisible(false);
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
    q.sql().setText(CheckBox1->checked() ? recebe : sql::acompanhamento(false));
    for (plat::MenuItem* m : {InserirComentario, EnviarJurdico1, EnviarPerdasMercantis1})
        m->setEnabled(true);
    if (edtDataReferencia->isBlank()) {
        plat::messageDlg(QStringLiteral("A Data não pode ficar em branco !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        abandona();
    }
    recusaDatasImpossiveis();
    TipoDaPermissao();
    q.close();
    const int criterio = CBCriterio->itemIndex();
    frame::ToggleSqlHints(q, {QStringLiteral("EMPRESA")}, !MontaListaEmpresas().isEmpty());
    frame::ToggleSqlHints(q, {QStringLiteral("DIAS_VENCIMENTO")}, criterio == 0);
    frame::ToggleSqlHints(q, {QStringLiteral("PERIODO_VENCIMENTO")}, criterio == 1);
    frame::ToggleSqlHints(q, {QStringLiteral("REGUA_COBRANCA")}, criterio == 2);
    frame::ToggleSqlHints(q, {QStringLiteral("SELECIONADO")}, false);

    q.paramByName(QStringLiteral("REGIAO")).setAsInteger(inteiro(CEdit3));
    q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsInteger(inteiro(CEdit4));
    q.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(inteiro(ceRepresentante));
    q.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
    if (criterio == 0) {
        q.paramByName(QStringLiteral("DIAS")).setAsInteger(inteiro(CurrencyEdit1));
        q.paramByName(QStringLiteral("DIAS2")).setAsInteger(inteiro(CurrencyEdit2));
    } else if (criterio == 1) {
        q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
        q.paramByName(QStringLiteral("FIM_VENCIMENTO")).setAsDate(edtFimVencimento->date());
    }
    q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(criterio);
    pesquisou_ = true;
    q.open();

    Label10->setCaption(criterio == 0 ? QStringLiteral("Em Atraso ") +
                                            frame::ZerosEsquerda(CurrencyEdit1->text(), 3) +
                                            QStringLiteral(" Dias:")
                                      : QStringLiteral("Em Atraso:"));
    HabilitaBotoesRegistro(!q.isEmpty());
    if (criterio == 2) {
        ContaTitulosRegua(q);
        MontaReguaCobranca(0);
    }
}

// A day that does not exist (31/02) would search nothing and read as "no
// overdue title": it is refused as the date editors refuse it.
void TF_Consulta_Acompanhamento_Operacional::recusaDatasImpossiveis() {
    std::vector<plat::DateEdit*> datas = {edtDataReferencia};
    if (CBCriterio->itemIndex() == 1)
        datas.insert(datas.end(), {cxDateEdit1, edtFimVencimento});
    for (plat::DateEdit* d : datas) {
        if (d->isBlank() || d->date().isValid())
            continue;
        plat::messageDlg(QStringLiteral("'%1' não é uma data válida").arg(d->text()),
                         plat::MsgType::Error, plat::Btn::Ok);
        if (d->isEnabled() && d->isVisible())
            d->setFocus();
        abandona();
    }
}

void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoAfterOpen() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    clienteVerificado_.reset();  // a new result: its dues may have changed
    calculaSaldos();
    for (const char* campo : {"VALOR", "VALOR_ABERTO", "SALDO_DEVEDOR", "VALOR_RECEBIDO"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(kMoeda);
    }
    ajustaLarguras();
    b_imprime->setEnabled(!q.isEmpty());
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
    q.fetchAll();
    const int n = q.fetchedCount();
    // A client's rows come in the result's order (agent, due date, then the
    // tiebreakers), so adding as they come gives each row the sum of its
    // client's rows up to it. A sum of nothing but nulls is null.
    struct Soma {
        plat::Currency valor;
        bool algum = false;
    };
    std::unordered_map<std::string_view, Soma> porCliente;
    Soma semCliente;
    std::vector<plat::Value> saldos(static_cast<size_t>(n));
    // The server writes timestamps in ISO form, whose text order is their order.
    int primeira = -1, ultima = -1;
    std::string_view menorTexto, maiorTexto;
    for (int r = 0; r < n; ++r) {
        const plat::DataSet::Peek linha(q, r);
        int tamanho = 0;
        const char* nome = q.cellText(cliente->index(), &tamanho);
        Soma& s = nome ? porCliente[std::string_view(nome, size_t(tamanho))] : semCliente;
        if (!devedor->isNull()) {
            s.valor += devedor->asCurrency();
            s.algum = true;
        }
        if (s.algum)
            saldos[size_t(r)] = plat::Value(s.valor);
        if (const char* v = q.cellText(vencimento->index(), &tamanho)) {
            const std::string_view d(v, size_t(tamanho));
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
    q.setColumnValues(menor->index(), std::vector<plat::Value>(size_t(n), q.valueAt(primeira, v)));
    q.setColumnValues(maior->index(), std::vector<plat::Value>(size_t(n), q.valueAt(ultima, v)));
}

// ------------------------------------------------------------------ rows

bool TF_Consulta_Acompanhamento_Operacional::naPontaDoResultado() const {
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    return q.recNo() <= 1 || q.recNo() >= q.recordCount();
}

void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoBeforeScroll() {
    Timer1->setEnabled(false);
    if (!naPontaDoResultado()) {
        Q_Resumo->close();
        Q_ResumoRede->close();
    }
}

void TF_Consulta_Acompanhamento_Operacional::AcompanhamentoAfterScroll() {
    if (!DS_Acompanhamento_Operacional->enabled())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (CBCriterio->itemIndex() != 2)
        b_imprime->setEnabled(q.active() && !q.isEmpty());
    if (!temLinhaAtual()) {
        limpaLinhaAtual();
        return;
    }
    CarregaComentarios();
    CarregaAcoesRegua();
    HabilitaBotoesRegistro(true);
    dbStatus->setVisible(true);
    EnviarDuvidoso1->setEnabled(q.fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).asString() !=
                                QLatin1String("D"));
    mostraEspecieDaLinha(q.fieldByName(QStringLiteral("ESPECIE")).asString() ==
                         QLatin1String("CHE"));
    // The earlier dues are the client's, and a client's rows lie together:
    // moving among them asks the server once, not at every row.
    const QString cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asString();
    if (!clienteVerificado_ || *clienteVerificado_ != cliente) {
        VerificaVencimentosAnteriores();
        clienteVerificado_ = cliente;
    }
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

void TF_Consulta_Acompanhamento_Operacional::limpaLinhaAtual() {
    Timer1->setEnabled(false);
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

void TF_Consulta_Acompanhamento_Operacional::AtualizaResumoCliente() {
    Timer1->setEnabled(false);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!temLinhaAtual())
        return;
    const bool rede = !q.fieldByName(QStringLiteral("CGC_MATRIZ")).isNull();
    for (QWidget* w : std::initializer_list<QWidget*>{dbSaldoRede, dbAtrasoRede, dbAtrasoDiasRede,
                                                      dbLimiteRede, dbDisponivelRede}) {
        w->setVisible(rede);
    }
    dbLimiteCliente->setVisible(!rede);
    dbDisponivelCliente->setVisible(!rede);
    const plat::Value cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value();
    auto abre = [&](plat::Query& resumo) {
        resumo.close();
        resumo.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(cliente);
        resumo.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
        resumo.paramByName(QStringLiteral("DIAS")).setAsInteger(inteiro(CurrencyEdit1));
        resumo.paramByName(QStringLiteral("DIAS2")).setAsInteger(inteiro(CurrencyEdit2));
        resumo.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
        resumo.paramByName(QStringLiteral("FIM_VENCIMENTO")).setAsDate(edtFimVencimento->date());
        resumo.paramByName(QStringLiteral("CRITERIO")).setAsInteger(CBCriterio->itemIndex());
        resumo.open();
    };
    if (rede)
        abre(*Q_ResumoRede);
    abre(*Q_Resumo);
}

void TF_Consulta_Acompanhamento_Operacional::cellStyle(int, const plat::GridViewColumn& column,
                                                       plat::CellStyle& style) {
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    if (column.fieldName == QLatin1String("SALDO_DEVEDOR"))
        style.background = kAzulClaro;
    const QString motivo = q.fieldByName(QStringLiteral("TIPO_MOTIVO")).asString();
    const bool duvidoso =
        q.fieldByName(QStringLiteral("TIPO_OCORRENCIA_D")).asString() == QLatin1String("D");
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
    v->fullExpand();
    plat::Field& marca = q.fieldByName(QStringLiteral("SELECIONADO"));
    const std::vector<int> linhas = v->rowsInViewOrder();
    // Marking is no row change: the row shown and what follows it stay.
    percorreLinhas([&] {
        for (int linha : linhas) {
            q.setRecNo(linha + 1);
            const qint64 atual = marca.asInteger();
            const qint64 novo = mode == 1 ? 1 : mode == 2 ? 0 : (atual == 1 ? 0 : 1);
            if (novo == atual)
                continue;
            q.edit();
            marca.setValue(plat::Value(static_cast<long long>(novo)));
            q.post();
        }
    });
}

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
        o.fileName = QStringLiteral("layout");
        o.defaultExt = QStringLiteral("ini");
        o.filter = QStringLiteral("Configurações (*.ini)|*.ini");
        o.initialDir = pastaLayout();
        QDir().mkpath(o.initialDir);
        if (!plat::Dialogs::current().saveFile(o))
            return;
        const QString arquivo = plat::withDefaultExtension(o.fileName, o.defaultExt);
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
    if (Q_Acompanhamento_Operacional->active() && !Q_Acompanhamento_Operacional->isEmpty())
        frame::ExportGridToExcel(cxGridPrincipalDBTableView1);
}

void TF_Consulta_Acompanhamento_Operacional::b_legendaClick() {
    auto* legenda = plat::Form::create<TF_Consulta_Acompanhamento_Operacional_Legenda>(this);
    legenda->showModal();
    legenda->release();
}

// ------------------------------------------------------------------ client blocks

namespace {

// The server's day: one base date for a write-off's amounts, discount and day.
QDateTime diaDoServidor() {
    return QDateTime(frame::ServerNow().date(), QTime(0, 0));
}

// pct % of a value, rounded half away from zero to cents.
plat::Currency percentual(plat::Currency valor, plat::Currency pct) {
    __extension__ typedef __int128 Int128;
    const Int128 produto = static_cast<Int128>(valor.raw()) * pct.raw();
    // raw × raw holds the scale twice; /100 for the percentage, /100 more for cents.
    const Int128 divisor = static_cast<Int128>(plat::Currency::kScale) * 100 * 100;
    const Int128 absoluto = produto < 0 ? -produto : produto;
    Int128 centavos = (absoluto + divisor / 2) / divisor;
    if (produto < 0)
        centavos = -centavos;
    return plat::Currency::fromRaw(static_cast<int64_t>(centavos * 100));
}

plat::Value moedaOuNulo(const std::optional<plat::Currency>& v) {
    return v ? plat::Value(*v) : plat::Value();
}

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::criaConsultasAcoes() {
    Q_PermissaoBloqueioDesbloqueio = consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ F.USERNAME, F.NOME, F.AJUSTAR_LIMITE_CLIENTE "
        "FROM TALDA_RH.FUNCIONARIO F WHERE F.USERNAME = SESSION_USER "
        "ORDER BY CASE WHEN F.CODIGO_EMPRESA = PKG_TALDA.GET_EMPRESA() THEN 0 ELSE 1 END, "
        "F.CODIGO_EMPRESA LIMIT 1"));

    const QString colunas = QStringLiteral(
        "ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, "
        "TIPO_OCORRENCIA, DATA_OCORRENCIA, USUARIO, STATUS, CODIGO_FORNECEDOR, OCORRENCIA, "
        "USUARIO_APROVACAO");
    Qfornecedor = consulta(QStringLiteral("SELECT /*PRG# 3498*/ ") + colunas +
                           QStringLiteral(" FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER WHERE 1 = 0"));
    Qfornecedor->setName(QStringLiteral("Qfornecedor"));
    Qfornecedor->setCachedUpdates(true);
    UpdateFornecedor.insertSql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.OCORRENCIA_TITULO_RECEBER (") + colunas +
        QStringLiteral(") VALUES (:ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, "
                       ":SEQUENCIAL_CHEQUE_PRE, :TIPO_OCORRENCIA, :DATA_OCORRENCIA, :USUARIO, "
                       ":STATUS, :CODIGO_FORNECEDOR, :OCORRENCIA, :USUARIO_APROVACAO)"));
    UpdateFornecedor.modifySql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.OCORRENCIA_TITULO_RECEBER SET "
        "SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE, TIPO_OCORRENCIA = :TIPO_OCORRENCIA, "
        "DATA_OCORRENCIA = :DATA_OCORRENCIA, USUARIO = :USUARIO, STATUS = :STATUS, "
        "CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR, OCORRENCIA = :OCORRENCIA, "
        "USUARIO_APROVACAO = :USUARIO_APROVACAO "
        "WHERE ID_OCORRENCIA_TITULO_RECEBER = :OLD_ID_OCORRENCIA_TITULO_RECEBER"));
    UpdateFornecedor.deleteSql().setText(
        QStringLiteral("DELETE FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER "
                       "WHERE ID_OCORRENCIA_TITULO_RECEBER = :OLD_ID_OCORRENCIA_TITULO_RECEBER"));
    Qfornecedor->setUpdateObject(&UpdateFornecedor);
    // The defaults come with the new record: an occurrence left untouched
    // reads as no change.
    Qfornecedor->onNewRecord = [this](plat::DataSet&) { QfornecedorAfterInsert(); };
    DSfornecedor = std::make_unique<plat::DataSource>(Qfornecedor.get());

    Q_Parametros = consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, "
        "P.REC_ACRESCIMO2_MULTA, P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, "
        "P.REC_DESCONTO1_ABATIMENTO, P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO, "
        "A1.CONTA REC_ACRESCIMO1, A2.CONTA REC_ACRESCIMO2, D1.CONTA REC_DESCONTO1, "
        "D2.CONTA REC_DESCONTO2 "
        "FROM TALDA_FIN.PARAMETROS P "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1 "
        "LEFT JOIN TALDA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2 "
        "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // Amounts at one base date, the server's day, passed to every package call.
    Qtitulo = consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ V.SEQUENCIAL_TITULO_RECEBER, V.DATA_VENCIMENTO, V.DATA_DESCONTO, "
        "V.DESCONTO, V.DESCONTO1, V.DESCONTO2, V.ABATIMENTO, "
        "PKG_TITULO_RECEBER.VALOR_ABERTO(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_ABERTO, "
        "PKG_TITULO_RECEBER.DIAS_ATRASO(V.DATA_VENCIMENTO, CAST(:DATA_BASE AS timestamp)) "
        "DIAS_ATRASO, "
        "PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_MULTA, "
        "PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_MORA, "
        "PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, "
        "CAST(:DATA_BASE AS timestamp)) VALOR_ATUALIZADO "
        "FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V "
        "WHERE V.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        "AND V.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND V.CODIGO_EMPRESA_LOCAL IS NOT DISTINCT FROM CAST(:CODIGO_EMPRESA_LOCAL AS numeric) "
        "AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1"));
    QtituloVI = consulta(QStringLiteral(
        "SELECT /*PRG# 3498*/ C.SEQUENCIAL_CHEQUE_PRE, "
        "PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_ABERTO, "
        "PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_ATUALIZADO, "
        "PKG_CHEQUE_PRE.VALOR_ATUALIZADO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "- PKG_CHEQUE_PRE.VALOR_ABERTO(C.SEQUENCIAL_CHEQUE_PRE, CAST(:DATA_BASE AS timestamp)) "
        "VALOR_MORA "
        "FROM TALDA_FIN.CHEQUE_PRE C "
        "WHERE C.SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE AND C.DATA_BAIXA IS NULL "
        "AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        "AND C.CODIGO_EMPRESA_LOCAL IS NOT DISTINCT FROM CAST(:CODIGO_EMPRESA_LOCAL AS numeric)"));
}

bool TF_Consulta_Acompanhamento_Operacional::permissaoBloqueio(const QString& acao) {
    plat::Query& p = *Q_PermissaoBloqueioDesbloqueio;
    p.close();
    p.open();
    if (!p.isEmpty() && p.fieldByName(QStringLiteral("AJUSTAR_LIMITE_CLIENTE")).asInteger() == 1) {
        return true;
    }
    const QString usuario =
        p.isEmpty() ? frame::CurrentDbUser() : p.fieldByName(QStringLiteral("USERNAME")).asString();
    plat::messageDlg(QStringLiteral("O usuário ") + usuario + acao, plat::MsgType::Warning,
                     plat::Btn::Ok);
    return false;
}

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
        DS_Acompanhamento_Operacional->setEnabled(true);
        throw;
    }
    DS_Acompanhamento_Operacional->setEnabled(true);
    AcompanhamentoAfterScroll();
}

void TF_Consulta_Acompanhamento_Operacional::BloquerCliente1Click() {
    if (!temLinhaAtual() ||
        !permissaoBloqueio(QStringLiteral(" não tem permissão para negativar clientes!"))) {
        return;
    }
    if (plat::messageDlg(QStringLiteral("Cliente será negativado. Confirma ?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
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
    reabreNaLinha();
}

// ------------------------------------------------------------------ occurrences and write-off

void TF_Consulta_Acompanhamento_Operacional::EnviarJurdico1Click() {
    if (EnviarJurdico1->isEnabled())
        enviaOcorrencia(1);
}

void TF_Consulta_Acompanhamento_Operacional::EnviarPerdasMercantis1Click() {
    if (EnviarPerdasMercantis1->isEnabled())
        enviaOcorrencia(2);
}

void TF_Consulta_Acompanhamento_Operacional::EnviarDuvidoso1Click() {
    if (EnviarDuvidoso1->isEnabled())
        enviaOcorrencia(3);
}

void TF_Consulta_Acompanhamento_Operacional::enviaOcorrencia(int sender) {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!temLinhaAtual())
        return;
    std::exception_ptr erro;
    try {
        const bool cheque =
            q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("CHE");
        auto baixa = consulta(
            cheque ? QStringLiteral("SELECT /*PRG# 3498*/ COUNT(*) FROM "
                                    "TALDA_FIN.RECEBIMENTO_CHEQUE_FATURA WHERE "
                                    "SEQUENCIAL_CHEQUE_PRE = :CHAVE AND DATA IS NOT NULL")
                   : QStringLiteral("SELECT /*PRG# 3498*/ COUNT(*) FROM TALDA_FIN.TITULO_RECEBER "
                                    "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE "
                                    "AND DATA_BAIXA IS NOT NULL"));
        baixa->paramByName(QStringLiteral("CHAVE"))
            .setValue(q.fieldByName(cheque ? QStringLiteral("SEQUENCIAL_CHEQUE_PRE")
                                           : QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
                          .value());
        baixa->open();
        const bool baixado = baixa->field(0).asInteger() > 0;
        // A title or cheque settled meanwhile is passed over without a word.
        if (!baixado) {
            sender_titulo = sender;
            login();
        }
    } catch (...) {
        erro = std::current_exception();
    }
    // The grid shows what the action left, whatever happened.
    b_LocalizaClick();
    if (erro)
        std::rethrow_exception(erro);
}

void TF_Consulta_Acompanhamento_Operacional::login() {
    // Both windows live only during the action and go on every road.
    struct Libera {
        plat::Form* form = nullptr;
        ~Libera() {
            if (form) {
                try {
                    form->release();
                } catch (...) {
                }
            }
        }
    };
    Libera liberaLogin;
    auto* confirmacao = plat::Form::create<registry::TF_Login_Confirmacao>(this);
    liberaLogin.form = confirmacao;
    confirmacao->Senha->clear();
    confirmacao->showModal();
    // Only a password that was given and proved sets conectou; the window
    // clears its password field as soon as it tries one.
    if (!confirmacao->conectou)
        return;

    const QString usuario = confirmacao->current_user;
    const plat::Value empresa =
        Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value();
    // A write-off needs a second person: the clerk cannot confirm his own.
    if (sender_titulo != 3 && registry::recusaAprovacaoPropria(usuario)) {
        cxGridPrincipalDBTableView1->setFocus();
        return;
    }
    if ((sender_titulo == 2 && !permissao_baixa_perda_mercantil(usuario, empresa)) ||
        (sender_titulo == 1 && !permissao_baixa_juridico(usuario, empresa))) {
        cxGridPrincipalDBTableView1->setFocus();
        return;
    }

    // The approver goes with the occurrence and the write-off of this action only.
    usuario_aprovacao = usuario;
    struct Esquece {
        QString& aprovador;
        ~Esquece() { aprovador.clear(); }
    } esquece{usuario_aprovacao};
    if (!Qfornecedor->active())
        Qfornecedor->open();
    struct Descarta {
        plat::Query* q;
        // What was not saved is not left in the cache for the next action.
        ~Descarta() {
            try {
                if (q->active() && q->editing())
                    q->cancel();
                if (q->active() && q->updatesPending())
                    q->cancelUpdates();
            } catch (...) {
            }
        }
    } descarta{Qfornecedor.get()};
    Libera liberaOcorrencia;
    auto* ocorrencia = plat::Form::create<receivables::TF_Titulo_Receber_Novo_Ocorrencia>(
        this, DSfornecedor.get());
    liberaOcorrencia.form = ocorrencia;
    ocorrencia->sender_titulo = sender_titulo;
    // The receipt goes in the occurrence's transaction: both are saved or neither.
    ocorrencia->OnCommit = [this](bool excluindo) {
        if (excluindo || (sender_titulo != 1 && sender_titulo != 2))
            return;
        if (Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("ESPECIE")).asString() !=
            QLatin1String("TIT")) {
            baixa_cheque();
        } else {
            baixa_titulo();
        }
    };
    ocorrencia->NovoRegistro(*Qfornecedor);
}

bool TF_Consulta_Acompanhamento_Operacional::permissaoBaixa(const QString& usuario,
                                                            const plat::Value& empresa,
                                                            const char* tipo) {
    auto q = consulta(QStringLiteral("SELECT /*PRG# 3498*/ TBU.CODIGO_TIPO_BAIXA "
                                     "FROM TALDA_FIN.TIPO_BAIXA_USUARIO TBU "
                                     "JOIN TALDA_FIN.PARAMETROS P ON P.%1 = TBU.CODIGO_TIPO_BAIXA "
                                     "WHERE TBU.USUARIO = :USUARIO "
                                     "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA")
                          .arg(QLatin1String(tipo)));
    q->paramByName(QStringLiteral("USUARIO")).setAsString(usuario);
    q->paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    if (q->isEmpty()) {
        plat::messageDlg(QStringLiteral("O usuário ") + usuario +
                             QStringLiteral(" não tem permissão para esta operação"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }
    codigo_tipo_baixa = q->field(0).asInteger();
    return true;
}

bool TF_Consulta_Acompanhamento_Operacional::permissao_baixa_juridico(const QString& usuario,
                                                                      const plat::Value& empresa) {
    return permissaoBaixa(usuario, empresa, "TIPO_BAIXA_JURIDICO");
}

bool TF_Consulta_Acompanhamento_Operacional::permissao_baixa_perda_mercantil(
    const QString& usuario, const plat::Value& empresa) {
    return permissaoBaixa(usuario, empresa, "TIPO_BAIXA_PERDA_MERCANTIL");
}

void TF_Consulta_Acompanhamento_Operacional::QfornecedorAfterInsert() {
    plat::Query& o = *Qfornecedor;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    o.fieldByName(QStringLiteral("ID_OCORRENCIA_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("talda_fin.sq_ocorrencia_titulo_receber")));
    if (q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("TIT")) {
        o.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    } else {
        o.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    }
    static const char* const kTipos[] = {"", "J", "P", "D"};
    o.fieldByName(QStringLiteral("TIPO_OCORRENCIA"))
        .setAsString(
            QLatin1String(sender_titulo >= 1 && sender_titulo <= 3 ? kTipos[sender_titulo] : ""));
    o.fieldByName(QStringLiteral("DATA_OCORRENCIA")).setAsDateTime(frame::ServerNow());
    o.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    o.fieldByName(QStringLiteral("USUARIO_APROVACAO")).setAsString(usuario_aprovacao);
    o.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("A"));
}

void TF_Consulta_Acompanhamento_Operacional::travaDocumentoListado(bool cheque) {
    // The confirmation was given for what the console listed: another session
    // may have settled some of it since.
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    const std::vector<settlement::BaixaDocumento> baixa = {
        {q.fieldByName(cheque ? QStringLiteral("SEQUENCIAL_CHEQUE_PRE")
                              : QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
             .asInteger(),
         q.fieldByName(QStringLiteral("VALOR_ABERTO")).asCurrency()}};
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    if (cheque)
        settlement::TravaCheques(db, baixa);
    else
        settlement::TravaTitulos(db, baixa);
}

namespace {

// The company whose financial parameters apply to the row: its local one.
plat::Value empresaDosParametros(const plat::Query& q) {
    const plat::Value local = q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value();
    return local.isNull() ? q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value() : local;
}

struct Recebimento {
    plat::Currency bruto;
    std::optional<plat::Currency> acrescimo1, acrescimo2;
    plat::Currency desconto1, desconto2;
    plat::Currency liquido() const {
        return settlement::ValorLiquido({bruto, acrescimo1.value_or(plat::Currency()),
                                         acrescimo2.value_or(plat::Currency()), desconto1,
                                         desconto2});
    }
};

void bindRecebimento(plat::Query& insere, const Recebimento& r, const plat::Query& parametros,
                     qint64 tipoBaixa, const QDateTime& dia, const QString& aprovador) {
    auto conta = [&](const char* nome) {
        return parametros.isEmpty() ? plat::Value()
                                    : parametros.fieldByName(QLatin1String(nome)).value();
    };
    insere.paramByName(QStringLiteral("CODIGO_TIPO_BAIXA")).setAsInteger(tipoBaixa);
    insere.paramByName(QStringLiteral("VALOR_BRUTO")).setAsCurrency(r.bruto);
    insere.paramByName(QStringLiteral("VALOR_LIQUIDO")).setAsCurrency(r.liquido());
    insere.paramByName(QStringLiteral("ACRESCIMO1")).setValue(moedaOuNulo(r.acrescimo1));
    insere.paramByName(QStringLiteral("ACRESCIMO2")).setValue(moedaOuNulo(r.acrescimo2));
    insere.paramByName(QStringLiteral("DESCONTO1")).setAsCurrency(r.desconto1);
    insere.paramByName(QStringLiteral("DESCONTO2")).setAsCurrency(r.desconto2);
    insere.paramByName(QStringLiteral("DATA")).setAsDateTime(dia);
    insere.paramByName(QStringLiteral("CONTA_ACRESCIMO1")).setValue(conta("REC_ACRESCIMO1"));
    insere.paramByName(QStringLiteral("CONTA_ACRESCIMO2")).setValue(conta("REC_ACRESCIMO2"));
    insere.paramByName(QStringLiteral("CONTA_DESCONTO1")).setValue(conta("REC_DESCONTO1"));
    insere.paramByName(QStringLiteral("CONTA_DESCONTO2")).setValue(conta("REC_DESCONTO2"));
    insere.paramByName(QStringLiteral("USUARIO_APROVACAO")).setAsString(aprovador);
}

const char* const kColunasRecebimento =
    "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, "
    "DESCONTO2, DATA, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, "
    "USUARIO_APROVACAO";
const char* const kValoresRecebimento =
    ":CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, "
    ":DESCONTO2, :DATA, :CONTA_ACRESCIMO1, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, "
    ":USUARIO_APROVACAO";

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::baixa_titulo() {
    travaDocumentoListado(false);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    const QDateTime dia = diaDoServidor();
    plat::Query& p = *Q_Parametros;
    p.close();
    p.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaDosParametros(q));
    p.open();
    plat::Query& t = *Qtitulo;
    t.close();
    t.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    t.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    t.paramByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value());
    t.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(dia);
    t.open();
    if (t.isEmpty()) {
        throw plat::Error(QStringLiteral("O título ") +
                          q.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                          QStringLiteral(" não está mais em aberto."));
    }
    auto liga = [&](const char* flag) {
        return !p.isEmpty() && p.fieldByName(QLatin1String(flag)).asInteger() == 1;
    };
    auto valor = [&](const char* campo) {
        return t.fieldByName(QLatin1String(campo)).asCurrency();
    };

    Recebimento r;
    r.bruto = valor("VALOR_ABERTO");
    if (t.fieldByName(QStringLiteral("DIAS_ATRASO")).asInteger() > 0) {
        // Fine and interest flagged on the same addition are added together.
        auto soma = [&](std::optional<plat::Currency>& acrescimo, const char* multa,
                        const char* mora) {
            if (liga(multa))
                acrescimo = acrescimo.value_or(plat::Currency()) + valor("VALOR_MULTA");
            if (liga(mora))
                acrescimo = acrescimo.value_or(plat::Currency()) + valor("VALOR_MORA");
        };
        soma(r.acrescimo1, "REC_ACRESCIMO1_MULTA", "REC_ACRESCIMO1_MORA");
        soma(r.acrescimo2, "REC_ACRESCIMO2_MULTA", "REC_ACRESCIMO2_MORA");
    }
    const plat::Field& dataDesconto = t.fieldByName(QStringLiteral("DATA_DESCONTO"));
    if (!dataDesconto.isNull() && dia.date() <= dataDesconto.asDateTime().date()) {
        const plat::Currency porcentagem = percentual(r.bruto, valor("DESCONTO"));
        if (liga("REC_DESCONTO1_DESCONTO_ATE"))
            r.desconto1 = valor("DESCONTO1") + porcentagem;
        if (liga("REC_DESCONTO2_DESCONTO_ATE"))
            r.desconto2 = valor("DESCONTO2") + porcentagem;
        if (liga("REC_DESCONTO1_ABATIMENTO"))
            r.desconto1 += valor("ABATIMENTO");
        if (liga("REC_DESCONTO2_ABATIMENTO"))
            r.desconto2 += valor("ABATIMENTO");
    }

    plat::Query insere;
    insere.sql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.RECEBIMENTO_FATURA /*PRG# 3498*/ "
                       "(SEQUENCIAL_TITULO_RECEBER, %1) VALUES "
                       "(:SEQUENCIAL_TITULO_RECEBER, %2)")
            .arg(QLatin1String(kColunasRecebimento), QLatin1String(kValoresRecebimento)));
    insere.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setValue(t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    bindRecebimento(insere, r, p, codigo_tipo_baixa, dia, usuario_aprovacao);
    insere.execSql();
}

void TF_Consulta_Acompanhamento_Operacional::baixa_cheque() {
    travaDocumentoListado(true);
    plat::Query& q = *Q_Acompanhamento_Operacional;
    const QDateTime dia = diaDoServidor();
    plat::Query& p = *Q_Parametros;
    p.close();
    p.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresaDosParametros(q));
    p.open();
    plat::Query& c = *QtituloVI;
    c.close();
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    c.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    c.paramByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL")).value());
    c.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(dia);
    c.open();
    if (c.isEmpty()) {
        throw plat::Error(QStringLiteral("O cheque ") +
                          q.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                          QStringLiteral(" não está mais em aberto."));
    }
    Recebimento r;
    r.bruto = c.fieldByName(QStringLiteral("VALOR_ABERTO")).asCurrency();
    r.acrescimo1 = plat::Currency();
    r.acrescimo2 = plat::Currency();
    const plat::Currency mora = c.fieldByName(QStringLiteral("VALOR_MORA")).asCurrency();
    if (mora > plat::Currency()) {
        const bool naPrimeira =
            !p.isEmpty() && p.fieldByName(QStringLiteral("REC_ACRESCIMO1_MORA")).asInteger() == 1;
        (naPrimeira ? r.acrescimo1 : r.acrescimo2) = mora;
    }

    plat::Query insere;
    insere.sql().setText(
        QStringLiteral("INSERT INTO TALDA_FIN.RECEBIMENTO_CHEQUE_FATURA /*PRG# 3498*/ "
                       "(ID_RECEBIMENTO_CHEQUE_FATURA, SEQUENCIAL_CHEQUE_PRE, %1) VALUES "
                       "(NEXTVAL('talda_fin.sq_recebimento_cheque_fatura'), "
                       ":SEQUENCIAL_CHEQUE_PRE, %2)")
            .arg(QLatin1String(kColunasRecebimento), QLatin1String(kValoresRecebimento)));
    insere.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setValue(c.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    bindRecebimento(insere, r, p, codigo_tipo_baixa, dia, usuario_aprovacao);
    insere.execSql();
}

// ------------------------------------------------------------------ printing and e-mail

namespace {

// A window made for one use, released on every road out.
struct Libera {
    plat::Form* form;
    ~Libera() { form->release(); }
};

const char* const kSemMarcas = "ATENÇÃO! Não existem registros selecionados. Por favor verifique.";
const char* const kSemDados = "Não há dados a serem enviados !";
const char* const kSemRepresentantes = "ATENÇÃO: Não existe(m) Representante(es) Selecionado(s).";

QString codigoENome(qint64 codigo, const QString& nome, const QString& todos) {
    return codigo == 0 ? todos : QString::number(codigo) + QStringLiteral(" - ") + nome;
}

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::criaImpressaoEmail() {
    Q_Rel_Todos_Todos = consulta(textoRelTodos(true, true));
    Q_Rel_Todos_Permissao = consulta(textoRelTodos(false, true));
    Q_Rel_Todos_Todos_Aux = consulta(textoRelTodos(true, false));
    Q_Rel_Todos_Permissao_Aux = consulta(textoRelTodos(false, false));
    Q_Representante = consulta(
        QStringLiteral("SELECT DISTINCT R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, R.ID_ENTIDADE "
                       "FROM TALDA_FIN.REPRESENTANTE R "
                       "WHERE R.CODIGO_REPRESENTANTE IN (SELECT T.CODIGO_REPRESENTANTE "
                       "FROM TALDA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER IN "
                       "(SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)) "
                       "OR R.CODIGO_REPRESENTANTE IN (SELECT CHE.CODIGO_REPRESENTANTE "
                       "FROM TALDA_FIN.CHEQUE_PRE CHE WHERE CHE.SEQUENCIAL_CHEQUE_PRE IN "
                       "(SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 2)) "
                       "ORDER BY R.RAZAO_SOCIAL, R.CODIGO_REPRESENTANTE"));
    Q_Notify = consulta(QStringLiteral(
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
    bodyLayout()->insertWidget(0, pnlMensagem);

    b_Email->setHint(QStringLiteral("Enviar email para os clientes selecionados"));
    b_imprime->onClick = [this](QWidget&) { b_imprimeClick(); };
    b_Email->onClick = [this](QWidget&) { SpeedButton1Click(); };
}

void TF_Consulta_Acompanhamento_Operacional::b_imprimeClick() {
    if (Q_Acompanhamento_Operacional->active())
        b_LocalizaClick();
    else
        recusaDatasImpossiveis();
    bool analitico = false;
    bool comentarios = false;
    {
        auto* tipos = plat::Form::create<forms::TF_Tipos_Relatorio>(this);
        Libera libera{tipos};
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

void TF_Consulta_Acompanhamento_Operacional::imprimeAnalitico(bool comentarios) {
    TF_Relatorio_Acompanhamento_Operacional relatorio;
    const QString empresas = MontaListaEmpresas();
    preencheCriterios(relatorio.criterios, empresas);
    plat::Query& q = relatorio.Q_Relatorio;
    if (!CheckBox1->checked())
        q.sql().setText(relatorio.Q_RelatorioAux.sql().text());
    aplicaCriterios(q, empresas, false, inteiro(ceRepresentante));
    q.open();
    relatorio.ImprimirComentarios = comentarios;
    relatorio.QRBand4->height = comentarios ? 15 : 0;
    mostraRelatorio(relatorio);
}

void TF_Consulta_Acompanhamento_Operacional::imprimeSintetico() {
    TF_Relatorio_Acompanhamento_Operacional_Sintetico relatorio;
    const QString empresas = MontaListaEmpresas();
    preencheCriterios(relatorio.criterios, empresas);
    const bool cheques = CheckBox1->checked();
    const plat::Query& texto =
        PermissaoUsuarioR == 1 ? (cheques ? *Q_Rel_Todos_Todos : *Q_Rel_Todos_Todos_Aux)
                               : (cheques ? *Q_Rel_Todos_Permissao : *Q_Rel_Todos_Permissao_Aux);
    plat::Query& q = relatorio.Q_Relatorio;
    q.sql().setText(texto.sql().text());
    aplicaCriterios(q, empresas, false, inteiro(ceRepresentante));
    q.open();
    relatorio.prepare();
    mostraRelatorio(relatorio);
}

void TF_Consulta_Acompanhamento_Operacional::mostraRelatorio(plat::report::Report& relatorio) {
    auto* preview = plat::Form::create<forms::TF_Preview>(this);
    Libera libera{preview};
    preview->Execute(relatorio);
}

void TF_Consulta_Acompanhamento_Operacional::preencheCriterios(CriteriosRelatorio& c,
                                                               const QString& empresas) {
    c.Empresa->caption = empresas.isEmpty() ? QStringLiteral("< Todas >") : empresas;
    c.Regiao->caption =
        codigoENome(inteiro(CEdit3), lbRegiao->caption(), QStringLiteral("<Todas>"));
    c.Equipe->caption =
        codigoENome(inteiro(CEdit4), lbEquipe->caption(), QStringLiteral("<Todas>"));
    c.Representante->caption = codigoENome(inteiro(ceRepresentante), lbRepresentante->caption(),
                                           QStringLiteral("<Todos>"));
    const int criterio = CBCriterio->itemIndex();
    if (criterio == 0) {
        c.CriterioTitulo->caption = QStringLiteral("Dias Atraso");
        c.Criterio->caption = QString::number(inteiro(CurrencyEdit1)) + QStringLiteral(" a ") +
                              QString::number(inteiro(CurrencyEdit2));
    } else {
        c.CriterioTitulo->caption = QStringLiteral("Vencimento");
        c.Criterio->caption =
            cxDateEdit1->text() + QStringLiteral(" a ") + edtFimVencimento->text();
    }
    c.DataTitulo->enabled = criterio == 0;
    c.Data->enabled = criterio == 0;
    c.Data->caption = edtDataReferencia->text();
}

void TF_Consulta_Acompanhamento_Operacional::aplicaCriterios(plat::Query& q,
                                                             const QString& empresas, bool marcados,
                                                             qint64 representante) {
    const int criterio = CBCriterio->itemIndex();
    frame::ToggleSqlHints(q, {QStringLiteral("EMPRESA")}, !empresas.isEmpty());
    frame::ToggleSqlHints(q, {QStringLiteral("DIAS_VENCIMENTO")}, criterio == 0);
    frame::ToggleSqlHints(q, {QStringLiteral("PERIODO_VENCIMENTO")}, criterio == 1);
    frame::ToggleSqlHints(q, {QStringLiteral("REGUA_COBRANCA")}, criterio == 2);
    frame::ToggleSqlHints(q, {QStringLiteral("SELECIONADO")}, marcados);
    q.paramByName(QStringLiteral("Regiao")).setAsInteger(inteiro(CEdit3));
    q.paramByName(QStringLiteral("CODIGO_EQUIPE_VENDA")).setAsInteger(inteiro(CEdit4));
    q.paramByName(QStringLiteral("Representante")).setAsInteger(representante);
    // Days overdue count to the reference date under the days criterion,
    // else to the server's today.
    q.paramByName(QStringLiteral("Data"))
        .setAsDate(criterio == 0 ? edtDataReferencia->date() : frame::ServerNow().date());
    if (criterio == 0) {
        q.paramByName(QStringLiteral("Dias")).setAsInteger(inteiro(CurrencyEdit1));
        q.paramByName(QStringLiteral("Dias2")).setAsInteger(inteiro(CurrencyEdit2));
    } else if (criterio == 1) {
        q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
        q.paramByName(QStringLiteral("FIM_VENCIMENTO")).setAsDate(edtFimVencimento->date());
    }
    q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(criterio);
}

void TF_Consulta_Acompanhamento_Operacional::SpeedButton1Click() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (q.active())
        q.checkBrowseMode();
    frame::ClearInList(1);
    frame::ClearInList(2);
    bool marcados = false;
    if (q.active() && !q.isEmpty()) {
        const int marca = q.fieldByName(QStringLiteral("SELECIONADO")).index();
        const int especie = q.fieldByName(QStringLiteral("ESPECIE")).index();
        const int titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
        const int cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
        for (int linha : cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            if (q.valueAt(linha, marca).toString() != QLatin1String("1"))
                continue;
            marcados = true;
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
    plat::Application::instance().processMessages();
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
        c.Representante->caption = codigoENome(codigo, razao, QStringLiteral("<Todos>"));
        c.Criterio->caption =
            criterio == 0 ? QString::number(inteiro(CurrencyEdit1)) : cxDateEdit1->text();
        plat::Query& q = relatorio.Q_Relatorio;
        if (!CheckBox1->checked())
            q.sql().setText(relatorio.Q_RelatorioAux.sql().text());
        aplicaCriterios(q, empresas, true, codigo);
        q.open();
        if (q.isEmpty()) {
            plat::messageDlg(QString::fromUtf8(kSemDados), plat::MsgType::Information,
                             plat::Btn::Ok);
            return;
        }
        // The agent's name as a file name: nothing in it can leave the folder.
        const QString pdf = frame::DiretorioTemporario() + frame::NomeArquivoValido(razao) +
                            QLatin1Char('_') + QString::number(codigo) + QStringLiteral("1.pdf");
        ExportaRelatorioPdf(relatorio, pdf);

        auto agente = std::make_shared<frame::TEntidade>();
        agente->idEntidade = agentes.fieldByName(QStringLiteral("ID_ENTIDADE")).asInteger();
        agente->adicionarTag(plat::Value(QStringLiteral("<LISTA_ANEXO>")),
                             plat::Value(QFileInfo(pdf).fileName()));
        agente->adicionarTag(plat::Value(QStringLiteral("<RAZAO_SOCIAL_REPRESENTANTE>")),
                             plat::Value(razao));
        for (q.first(); !q.eof(); q.next()) {
            agente->adicionarTag(plat::Value(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>")),
                                 q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).value());
        }
        representantes.push_back(std::move(agente));
        pdfs << pdf;
    }
    // The files are made; the composer is the user's now.
    pnlMensagem->setVisible(false);
    EnviaNotificacaoRepresentantes(representantes, pdfs);
}

void TF_Consulta_Acompanhamento_Operacional::EnviaNotificacaoRepresentantes(
    const std::vector<std::shared_ptr<frame::TEntidade>>& representantes, const QStringList& pdfs) {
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
    Libera libera{notify};
    notify->gerenciarNotificacoes(QStringLiteral("TALDA_MAT.PROCESSO_COMPRA"), representantes,
                                  false, frame::CurrentCompany().toInt(), 1);
    for (qsizetype i = 0; i < pdfs.size(); ++i) {
        const QFileInfo arquivo(pdfs[i]);
        const frame::TAnexo anexo{arquivo.fileName(), arquivo.absoluteFilePath(),
                                  frame::TF_Notify::getTamanhoArquivoFormatado(pdfs[i]), 0};
        notify->adicionarAnexo(anexo, representantes[size_t(i)]->idEntidade);
    }
    if (!texto.isEmpty() &&
        texto.fieldByName(QStringLiteral("ID_AUTO_TEXTO_INADIMPLENCIA")).asInteger() > 0) {
        notify->edtAssunto->setText(texto.fieldByName(QStringLiteral("ASSUNTO")).asString());
        notify->meMensagens->appendPlainText(
            texto.fieldByName(QStringLiteral("MENSAGEM")).asString());
    }
    notify->showModal();
}

void TF_Consulta_Acompanhamento_Operacional::ExportaRelatorioPdf(plat::report::Report& relatorio,
                                                                 const QString& caminho) {
    relatorio.prepare();
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        throw plat::Error(QStringLiteral("Não foi possível substituir o arquivo %1").arg(caminho));
    relatorio.exportPdf(caminho);
}

}  // namespace console

// ================================================================== comments and ruler

namespace console {

namespace {

// The comments of one title or cheque, newest first; the list holds the
// first 200 characters of each. The marker becomes the row's condition.
const char* const kComentarios =
    R"(SELECT /*PRG# 3498*/ C.ID_COMENTARIO_TITULO_RECEBER, C.SEQUENCIAL_TITULO_RECEBER,
       C.SEQUENCIAL_CHEQUE_PRE, CAST(SUBSTR(C.COMENTARIO, 1, 200) AS VARCHAR(200)) COMENTARIO,
       C.DATA_OCORRENCIA, C.DATA_PROX_OCORRENCIA, C.USUARIO, C.ID_OCORRENCIA_TITULO_RECEBER,
       C.ID_PARAM_REGUA_COBRANCA_ROTINA
  FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
 WHERE /*FILTRATITULOCHEQUE*/
 ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC)";

const char* const kInsereComentario = R"(INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER
       (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, COMENTARIO,
        DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER,
        ID_PARAM_REGUA_COBRANCA_ROTINA)
VALUES (:ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE, :COMENTARIO,
        :DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :USUARIO, :ID_OCORRENCIA_TITULO_RECEBER,
        :ID_PARAM_REGUA_COBRANCA_ROTINA))";

// The list holds only the beginning of a comment: an unchanged text keeps
// the whole one stored.
const char* const kAlteraComentario = R"(UPDATE TALDA_FIN.COMENTARIO_TITULO_RECEBER
   SET SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,
       SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE,
       COMENTARIO = CASE WHEN CAST(:COMENTARIO AS VARCHAR) IS NOT DISTINCT FROM CAST(:OLD_COMENTARIO AS VARCHAR)
                         THEN COMENTARIO ELSE CAST(:COMENTARIO AS VARCHAR) END,
       DATA_OCORRENCIA = :DATA_OCORRENCIA,
       DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA,
       USUARIO = :USUARIO,
       ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER,
       ID_PARAM_REGUA_COBRANCA_ROTINA = :ID_PARAM_REGUA_COBRANCA_ROTINA
 WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER)";

const char* const kExcluiComentario = R"(DELETE FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER
 WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER)";

// Who may delete comments in the row's company.
const char* const kParametroVenda =
    R"(SELECT V.BO_PERMITE_USUARIO_EXCLUIR, V.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO
  FROM TALDA_VEN.PARAMETROS V
  LEFT JOIN TALDA_VEN.PARAMETROS_USUARIO_COBRANCA U
    ON U.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND U.USUARIO = SESSION_USER
 WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The actions of one band, and whether the row's title or cheque has a
// comment recording each already.
const char* const kAcaoRealizar =
    R"(SELECT /*PRG# 3498*/ F.DIAS_ATRASO_INICIAL || ' - ' || F.DIAS_ATRASO_FINAL FAIXA,
       R.ID_ROTINA_COBRANCA, R.ACAO_REALIZAR, R.COMENTARIO_REALIZADO, R.DIAS_PROXIMO_CONTATO,
       A.ID_PARAM_REGUA_COBRANCA_ROTINA,
       CASE WHEN EXISTS (SELECT 1 FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
                          WHERE C.SEQUENCIAL_TITULO_RECEBER = CAST(:SEQUENCIAL_TITULO_RECEBER AS NUMERIC)
                            AND C.ID_PARAM_REGUA_COBRANCA_ROTINA = A.ID_PARAM_REGUA_COBRANCA_ROTINA)
              OR EXISTS (SELECT 1 FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C
                          WHERE C.SEQUENCIAL_CHEQUE_PRE = CAST(:SEQUENCIAL_CHEQUE_PRE AS NUMERIC)
                            AND C.ID_PARAM_REGUA_COBRANCA_ROTINA = A.ID_PARAM_REGUA_COBRANCA_ROTINA)
            THEN 1 ELSE 0 END ACAO_REALIZADA,
       0 REGISTRAR_ACAO
  FROM TALDA_FIN.PARAMETRO_REGUA_COBRANCA F
  JOIN TALDA_FIN.PARAM_REGUA_COBRANCA_ROTINA A ON A.ID_PARAMETRO_REGUA_COBRANCA = F.ID_PARAMETRO_REGUA_COBRANCA
  JOIN TALDA_FIN.ROTINA_COBRANCA R ON R.ID_ROTINA_COBRANCA = A.ID_ROTINA_COBRANCA
 WHERE F.ATIVA = 1
   AND F.DIAS_ATRASO_INICIAL || ' - ' || F.DIAS_ATRASO_FINAL = :FAIXA
 ORDER BY F.DIAS_ATRASO_INICIAL, R.ID_ROTINA_COBRANCA)";

// One run of "Registrar Ação" in one statement: every ticked action (JSON
// list, in order) on every marked row (JSON list of title and cheque keys,
// in the grid's order), each comment tied to the row's title, or else to its
// cheque.
const char* const kRegistraAcoes = R"(INSERT INTO TALDA_FIN.COMENTARIO_TITULO_RECEBER
       (ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE, COMENTARIO,
        DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, USUARIO, ID_OCORRENCIA_TITULO_RECEBER,
        ID_PARAM_REGUA_COBRANCA_ROTINA)
SELECT /*PRG# 3498*/ NEXTVAL('talda_fin.sq_comentario_titulo_receber'), X.TITULO, X.CHEQUE, X.COMENTARIO,
       CAST(:DATA_OCORRENCIA AS TIMESTAMP), X.PROXIMA, SESSION_USER, NULL, X.ACAO
  FROM (SELECT CASE WHEN L.T > 0 THEN L.T END TITULO,
               CASE WHEN L.T > 0 THEN NULL ELSE NULLIF(L.C, 0) END CHEQUE,
               A.COMENTARIO,
               CASE WHEN A.DIAS > 0 THEN CAST(:HOJE AS TIMESTAMP) + A.DIAS * INTERVAL '1 day' END PROXIMA,
               A.ID ACAO
          FROM JSON_TO_RECORDSET(CAST(:LINHAS AS JSON)) AS L(O INTEGER, T NUMERIC, C NUMERIC)
         CROSS JOIN JSON_TO_RECORDSET(CAST(:ACOES AS JSON)) AS A(O INTEGER, ID NUMERIC, COMENTARIO VARCHAR, DIAS NUMERIC)
         ORDER BY L.O, A.O) X)";

const QColor kPrata(192, 192, 192);

// The band panels answer the mouse: a press lowers the bevel, a click
// selects the band, hovering raises an enabled panel that is not selected.
class MouseRegua : public QObject {
  public:
    MouseRegua(TF_Consulta_Acompanhamento_Operacional* console) : QObject(console), f_(console) {
        setObjectName(QStringLiteral("MouseRegua"));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == f_->pnlReguaCobranca) {
            if (event->type() == QEvent::Resize)
                ajusta();
            return false;
        }
        const QVariant tag = watched->property("Tag");
        if (!tag.isValid())
            return false;
        const int n = tag.toInt();
        if (n < 1 || n > TF_Consulta_Acompanhamento_Operacional::kPaineisRegua)
            return false;
        plat::Panel* painel = f_->pnlFiltroRegua[size_t(n - 1)];
        const bool esquerdo = (event->type() == QEvent::MouseButtonPress ||
                               event->type() == QEvent::MouseButtonRelease) &&
                              static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (esquerdo && painel->isEnabled())
                    painel->setFrameShadow(QFrame::Sunken);
                return false;
            // Taken here, so that a click on a label does not reach its panel again.
            case QEvent::MouseButtonRelease:
                if (!esquerdo || !painel->isEnabled())
                    return false;
                painel->setFrameShadow(QFrame::Plain);
                if (static_cast<QWidget*>(watched)->rect().contains(
                        static_cast<QMouseEvent*>(event)->position().toPoint())) {
                    plat::guard([this, painel] { f_->SelecionaFaixaRegua(painel); });
                }
                return true;
            case QEvent::Enter:
                if (watched == painel && painel->isEnabled() && painel != f_->btnReguaSelecionado)
                    painel->setFrameShadow(QFrame::Raised);
                return false;
            case QEvent::Leave:
                if (watched == painel)
                    painel->setFrameShadow(QFrame::Plain);
                return false;
            default:
                return false;
        }
    }

  private:
    void ajusta();
    TF_Consulta_Acompanhamento_Operacional* f_;
};

void MouseRegua::ajusta() {
    f_->Panel29->setFixedWidth(28 + (f_->pnlReguaCobranca->width() > 1144
                                         ? (f_->pnlReguaCobranca->width() - 1144 + 1) / 2
                                         : 0));
}

plat::GridViewColumn colunaGrade(const char* campo, const char* titulo, int largura,
                                 bool visivel = true,
                                 plat::ColumnKind tipo = plat::ColumnKind::Text) {
    plat::GridViewColumn c(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.visible = visivel;
    c.readOnly = true;
    c.kind = tipo;
    return c;
}

// "a - b" → {a, b}; nothing when the text is not a range.
std::optional<std::pair<qint64, qint64>> limitesDaFaixa(const QString& faixa) {
    const QStringList partes = faixa.split(QLatin1Char('-'));
    if (partes.size() != 2)
        return std::nullopt;
    bool a = false, b = false;
    const qint64 ini = partes[0].trimmed().toLongLong(&a);
    const qint64 fim = partes[1].trimmed().toLongLong(&b);
    if (!a || !b)
        return std::nullopt;
    return std::make_pair(ini, fim);
}

// A key of the row as a number: 0 when empty or unreadable.
qint64 chaveDaLinha(const plat::Value& v) {
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

// ------------------------------------------------------------------ building

void TF_Consulta_Acompanhamento_Operacional::criaRegua() {
    auto* linha = new QHBoxLayout(pnlReguaCobranca);
    linha->setContentsMargins(4, 2, 4, 2);
    btnAnterior =
        new plat::SpeedButton(QStringLiteral("btnAnterior"), QStringLiteral("<"), pnlReguaCobranca);
    btnAnterior->setHint(QStringLiteral("Faixas anteriores"));
    btnPosterior = new plat::SpeedButton(QStringLiteral("btnPosterior"), QStringLiteral(">"),
                                         pnlReguaCobranca);
    btnPosterior->setHint(QStringLiteral("Próximas faixas"));
    linha->addWidget(btnAnterior);
    for (int k = 1; k <= kPaineisRegua; ++k) {
        const QString n = QString::number(k);
        auto* painel = new plat::Panel(QStringLiteral("pnlFiltroRegua_") + n, pnlReguaCobranca);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Plain);
        painel->setFixedSize(140, 62);
        painel->setCursor(Qt::PointingHandCursor);
        auto* coluna = new QVBoxLayout(painel);
        coluna->setContentsMargins(2, 2, 2, 2);
        coluna->setSpacing(1);
        auto* periodo = new plat::Label(QStringLiteral("lblPeriodo_") + n, QString(), painel);
        QFont negrito = periodo->font();
        negrito.setBold(true);
        periodo->setFont(negrito);
        auto* descricao =
            new plat::Label(QStringLiteral("lblDescricaoPeriodo_") + n, QString(), painel);
        auto* qtde = new plat::Label(QStringLiteral("lblQtdeTitulo_") + n, QString(), painel);
        qtde->setAutoFillBackground(true);
        for (plat::Label* l : {periodo, descricao, qtde}) {
            l->setAlignment(Qt::AlignCenter);
            coluna->addWidget(l);
        }
        for (QWidget* w : std::initializer_list<QWidget*>{painel, periodo, descricao, qtde})
            w->setProperty("Tag", k);
        pnlFiltroRegua[size_t(k - 1)] = painel;
        lblPeriodo[size_t(k - 1)] = periodo;
        lblDescricaoPeriodo[size_t(k - 1)] = descricao;
        lblQtdeTitulo[size_t(k - 1)] = qtde;
        marcaPainelRegua(painel, false);
        linha->addWidget(painel);
    }
    linha->addWidget(btnPosterior);
    linha->addStretch(1);
    Panel29 = new plat::Panel(QStringLiteral("Panel29"), pnlReguaCobranca);
    Panel29->setFixedWidth(28);
    linha->addWidget(Panel29);
}

void TF_Consulta_Acompanhamento_Operacional::criaAcoesRegua() {
    Q_AcaoRealizar = consulta(QString::fromUtf8(kAcaoRealizar));
    Q_AcaoRealizar->setName(QStringLiteral("Q_AcaoRealizar"));
    // The ticks stay in the grid: nothing is ever applied.
    Q_AcaoRealizar->setCachedUpdates(true);
    DS_AcaoRealizar = std::make_unique<plat::DataSource>(Q_AcaoRealizar.get());

    gbAcaoRealizar = new plat::GroupBox(QStringLiteral("gbAcaoRealizar"),
                                        QStringLiteral("Ação Realizar"), body());
    auto* coluna = new QVBoxLayout(gbAcaoRealizar);
    cxGridAcaoRealizarDBTableView1 =
        new plat::GridView(QStringLiteral("cxGridAcaoRealizarDBTableView1"), gbAcaoRealizar);
    cxGridAcaoRealizarDBTableView1->setDataSource(DS_AcaoRealizar.get());
    std::vector<plat::GridViewColumn> colunas = {
        colunaGrade("ID_ROTINA_COBRANCA", "Código", 50),
        colunaGrade("ACAO_REALIZAR", "Ação Realizar", 220),
        colunaGrade("ACAO_REALIZADA", "Ação Realizada", 90, true, plat::ColumnKind::CheckBox),
        colunaGrade("REGISTRAR_ACAO", "Registrar Ação", 90, true, plat::ColumnKind::CheckBox),
    };
    colunas.back().readOnly = false;
    // A long action name is cut rather than pushing the ticks out of sight:
    // the view does not widen that column to its values.
    colunas[1].sizedByUser = true;
    plat::GridView* v = cxGridAcaoRealizarDBTableView1;
    v->setColumns(std::move(colunas));
    // The two tick columns are what the box is for: in sight without scrolling.
    // The other columns take the width of their titles now, as they would when
    // the actions open, so the box is wide enough for what it will show.
    for (int c : {0, 2, 3})
        v->fitColumn(c);
    int largura = 2 * v->frameWidth() + v->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int c = 0; c < v->columnCount(); ++c) {
        if (v->columnShown(c))
            largura += v->columnWidth(c);
    }
    v->setMinimumWidth(largura);
    coluna->addWidget(cxGridAcaoRealizarDBTableView1, 1);
    B_ConfirmaAcao = new plat::Button(QStringLiteral("B_ConfirmaAcao"),
                                      QStringLiteral("Registrar Ação"), gbAcaoRealizar);
    B_ConfirmaAcao->setHint(QStringLiteral("Registrar Ação"));
    B_ConfirmaAcao->setEnabled(false);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    botoes->addWidget(B_ConfirmaAcao);
    coluna->addLayout(botoes);
    gbAcaoRealizar->setVisible(false);
}

void TF_Consulta_Acompanhamento_Operacional::criaComentarios() {
    Q_Comentario = consulta(QString::fromUtf8(kComentarios));
    Q_Comentario->setName(QStringLiteral("Q_Comentario"));
    Q_Comentario->setCachedUpdates(true);
    Upd_Comentario = std::make_unique<plat::UpdateSql>();
    Upd_Comentario->insertSql().setText(QString::fromUtf8(kInsereComentario));
    Upd_Comentario->modifySql().setText(QString::fromUtf8(kAlteraComentario));
    Upd_Comentario->deleteSql().setText(QString::fromUtf8(kExcluiComentario));
    Q_Comentario->setUpdateObject(Upd_Comentario.get());
    DS_Comentario = std::make_unique<plat::DataSource>(Q_Comentario.get());
    QParametroVenda = consulta(QString::fromUtf8(kParametroVenda));

    criaAcoesRegua();
    gbComentarios =
        new plat::GroupBox(QStringLiteral("gbComentarios"), QStringLiteral("Comentários"), body());
    auto* linha = new QHBoxLayout(gbComentarios);
    cxGridComentarioDBTableView1 =
        new plat::GridView(QStringLiteral("cxGridComentarioDBTableView1"), gbComentarios);
    cxGridComentarioDBTableView1->setDataSource(DS_Comentario.get());
    std::vector<plat::GridViewColumn> colunas = {
        colunaGrade("DATA_OCORRENCIA", "Data", 75),
        colunaGrade("COMENTARIO", "Comentário", 360, true, plat::ColumnKind::Memo),
        colunaGrade("DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 120),
        colunaGrade("USUARIO", "Usuário", 90),
        colunaGrade("ID_COMENTARIO_TITULO_RECEBER", "Código", 60, false),
        colunaGrade("SEQUENCIAL_TITULO_RECEBER", "Seq. Título", 70, false),
        colunaGrade("SEQUENCIAL_CHEQUE_PRE", "Seq. Cheque", 70, false),
        colunaGrade("ID_OCORRENCIA_TITULO_RECEBER", "Ocorrência", 70, false),
        colunaGrade("ID_PARAM_REGUA_COBRANCA_ROTINA", "Ação da Régua", 70, false),
    };
    colunas[2].readOnly = false;  // the next follow-up is changed in place
    cxGridComentarioDBTableView1->setColumns(std::move(colunas));
    linha->addWidget(cxGridComentarioDBTableView1, 1);
    auto* botoes = new QVBoxLayout();
    btnAdiciona =
        new plat::Button(QStringLiteral("btnAdiciona"), QStringLiteral("Adiciona"), gbComentarios);
    btnModifica =
        new plat::Button(QStringLiteral("btnModifica"), QStringLiteral("Modifica"), gbComentarios);
    btnModifica->setHint(
        QStringLiteral("O comentário só poderá ser alterado pelo mesmo usuário que criou."));
    btnExclui =
        new plat::Button(QStringLiteral("btnExclui"), QStringLiteral("Exclui"), gbComentarios);
    btnExclui->setHint(QStringLiteral(
        "A exclusão só será possível caso os paramêtros de venda estejam configurados."));
    for (QWidget* b : std::initializer_list<QWidget*>{btnAdiciona, btnModifica, btnExclui})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addLayout(botoes);

    auto* baixo = new QSplitter(Qt::Horizontal, body());
    baixo->setObjectName(QStringLiteral("divisorComentarios"));
    baixo->addWidget(gbAcaoRealizar);
    baixo->addWidget(gbComentarios);
    baixo->setStretchFactor(1, 1);
    baixo->setMinimumHeight(170);
    bodyLayout()->addWidget(baixo);
}

void TF_Consulta_Acompanhamento_Operacional::ligaComentariosERegua() {
    // The defaults come with the new record: a comment left untouched reads as no change.
    Q_Comentario->onNewRecord = [this](plat::DataSet&) { Q_ComentarioAfterInsert(); };
    Q_Comentario->afterPost = [this](plat::DataSet&) { Q_ComentarioAfterPost(); };
    Q_AcaoRealizar->afterOpen = [this](plat::DataSet& ds) {
        B_ConfirmaAcao->setEnabled(!ds.isEmpty());
    };
    btnAdiciona->onClick = [this](QWidget&) { AdicionaComentarioClick(); };
    btnModifica->onClick = [this](QWidget&) { ModificaComentarioClick(); };
    btnExclui->onClick = [this](QWidget&) { ExcluiComentarioClick(); };
    // A double click changes the current comment, from either grid.
    auto modifica = [this](QWidget&) {
        if (Q_Comentario->active() && !Q_Comentario->isEmpty())
            ModificaComentarioClick();
    };
    cxGridComentarioDBTableView1->onDblClick = modifica;
    cxGridAcaoRealizarDBTableView1->onDblClick = modifica;
    // A date changed in place is written when the grid is left.
    cxGridComentarioDBTableView1->onExit = [this](QWidget&) {
        if (Q_Comentario->active())
            Q_Comentario->checkBrowseMode();
    };
    B_ConfirmaAcao->onClick = [this](QWidget&) { B_ConfirmaAcaoClick(); };
    btnAnterior->onClick = [this](QWidget&) {
        if (btnAnterior->isEnabled())
            MontaReguaCobranca(1);
    };
    btnPosterior->onClick = [this](QWidget&) {
        if (btnPosterior->isEnabled())
            MontaReguaCobranca(2);
    };
    auto* mouse = new MouseRegua(this);
    pnlReguaCobranca->installEventFilter(mouse);
    for (int k = 0; k < kPaineisRegua; ++k) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 pnlFiltroRegua[size_t(k)], lblPeriodo[size_t(k)], lblDescricaoPeriodo[size_t(k)],
                 lblQtdeTitulo[size_t(k)]}) {
            w->installEventFilter(mouse);
        }
    }
}

// ------------------------------------------------------------------ comments

bool TF_Consulta_Acompanhamento_Operacional::temLinhaAtual() const {
    const plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active() || q.isEmpty() || q.recNo() == 0)
        return false;
    if (!cxGridPrincipalDBTableView1->filtered())
        return true;
    const plat::Value atraso = q.fieldByName(QStringLiteral("ATRASO")).value();
    return !atraso.isNull() && atraso.toInt() >= faixaFiltro_.first &&
           atraso.toInt() <= faixaFiltro_.second;
}

void TF_Consulta_Acompanhamento_Operacional::CarregaComentarios() {
    if (!temLinhaAtual())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    plat::Query& c = *Q_Comentario;
    c.close();
    c.sql().setText(SQL_COMENTARIO.isEmpty() ? QString::fromUtf8(kComentarios) : SQL_COMENTARIO);
    const plat::Value titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    const bool deTitulo = chaveDaLinha(titulo) != 0;
    QString filtro =
        deTitulo ? QStringLiteral("C.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER")
                 : QStringLiteral("C.SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE");
    // An agent sees only what he wrote himself.
    if (FEhRepresentante == 1)
        filtro += QStringLiteral(" AND C.USUARIO = SESSION_USER");
    frame::SubstituiTextoSQL(c, QStringLiteral("/*FILTRATITULOCHEQUE*/"), filtro);
    if (deTitulo) {
        c.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    } else {
        c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    }
    c.open();
}

void TF_Consulta_Acompanhamento_Operacional::Q_ComentarioAfterInsert() {
    plat::Query& c = *Q_Comentario;
    c.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER"))
        .setAsInteger(
            frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_COMENTARIO_TITULO_RECEBER")));
    c.fieldByName(QStringLiteral("DATA_OCORRENCIA"))
        .setAsDateTime(plat::makeDateTime(plat::Clock::now().date()));
    c.fieldByName(QStringLiteral("USUARIO")).setAsString(frame::CurrentDbUser());
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active() || q.isEmpty())
        return;
    const plat::Value titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    const plat::Value cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value();
    if (chaveDaLinha(titulo) != 0)
        c.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setValue(titulo);
    else if (chaveDaLinha(cheque) != 0)
        c.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(cheque);
}

void TF_Consulta_Acompanhamento_Operacional::Q_ComentarioAfterPost() {
    Q_Comentario->applyUpdates();
    Q_Comentario->commitUpdates();
}

void TF_Consulta_Acompanhamento_Operacional::AdicionaComentarioClick() {
    if (!temLinhaAtual() || !Q_Comentario->active())
        return;
    F_AcompanhamentoCobranca->NovoRegistro(*Q_Comentario);
}

void TF_Consulta_Acompanhamento_Operacional::ModificaComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty())
        return;
    if (c.fieldByName(QStringLiteral("USUARIO")).asString() != frame::CurrentDbUser()) {
        plat::messageBox(QStringLiteral("Não foi possível alterar o comentário. Apenas o usuário "
                                        "de criação poderá altera-lo!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    F_AcompanhamentoCobranca->AlteraRegistro(c);
}

bool TF_Consulta_Acompanhamento_Operacional::podeExcluirComentario() {
    plat::Query& r = *QParametroVenda;
    r.close();
    r.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value());
    r.open();
    if (r.isEmpty())
        return false;
    const bool autor =
        Q_Comentario->fieldByName(QStringLiteral("USUARIO")).asString() == frame::CurrentDbUser();
    if (r.fieldByName(QStringLiteral("BO_PERMITE_USUARIO_EXCLUIR")).asInteger() == 1 && autor)
        return true;
    return r.fieldByName(QStringLiteral("BO_PERMITE_OUTROS_EXCLUIR")).asInteger() == 1 &&
           !r.fieldByName(QStringLiteral("USUARIO")).isNull();
}

void TF_Consulta_Acompanhamento_Operacional::ExcluiComentarioClick() {
    plat::Query& c = *Q_Comentario;
    if (!c.active() || c.isEmpty() || !temLinhaAtual())
        return;
    if (!podeExcluirComentario()) {
        plat::messageBox(QStringLiteral("Não foi possível excluir o comentário. Por favor, "
                                        "verifique os parametros de \"Crédito e Cobrança\" nos "
                                        "Parâmetros de Vendas!"),
                         QStringLiteral("Mensagem do Sistema"), plat::MsgType::Information,
                         plat::Btn::Ok);
        return;
    }
    F_AcompanhamentoCobranca->ExcluiRegistro(c, true, plat::mrNone);
}

// ------------------------------------------------------------------ the ruler

std::vector<std::pair<qint64, qint64>> TF_Consulta_Acompanhamento_Operacional::faixasRegua() const {
    std::vector<std::pair<qint64, qint64>> faixas;
    const plat::Query& p = *Q_ParametroReguaCobranca;
    if (!p.active())
        return faixas;
    const int ini = p.fieldByName(QStringLiteral("DIAS_ATRASO_INICIAL")).index();
    const int fim = p.fieldByName(QStringLiteral("DIAS_ATRASO_FINAL")).index();
    for (int r = 0; r < p.recordCount(); ++r)
        faixas.emplace_back(p.valueAt(r, ini).toInt(), p.valueAt(r, fim).toInt());
    return faixas;
}

int TF_Consulta_Acompanhamento_Operacional::faixaDosDias(
    qint64 dias, const std::vector<std::pair<qint64, qint64>>& faixas) {
    for (size_t i = 0; i < faixas.size(); ++i) {
        if (faixas[i].first <= dias && dias <= faixas[i].second)
            return int(i);
    }
    return -1;
}

void TF_Consulta_Acompanhamento_Operacional::SomaTituloFaixa(qint64 dias) {
    const int faixa = faixaDosDias(dias, faixasRegua());
    if (faixa < 0)
        return;
    plat::Query& p = *Q_ParametroReguaCobranca;
    p.setRecNo(faixa + 1);
    p.edit();
    plat::Field& qtde = p.fieldByName(QStringLiteral("QTDE_TITULO"));
    qtde.setAsInteger(qtde.asInteger() + 1);
    p.post();
}

void TF_Consulta_Acompanhamento_Operacional::ContaTitulosRegua(plat::DataSet& resultado) {
    plat::Query& p = *Q_ParametroReguaCobranca;
    if (p.active() && !p.isEmpty()) {
        p.close();
        p.open();
    }
    if (!resultado.active() || !p.active())
        return;
    // Counted here, each band written once.
    const std::vector<std::pair<qint64, qint64>> faixas = faixasRegua();
    std::vector<qint64> qtde(faixas.size(), 0);
    const int atraso = resultado.fieldByName(QStringLiteral("ATRASO")).index();
    const int linhas = resultado.recordCount();
    for (int r = 0; r < linhas; ++r) {
        const plat::Value v = resultado.valueAt(r, atraso);
        if (v.isNull())
            continue;
        const int faixa = faixaDosDias(v.toInt(), faixas);
        if (faixa >= 0)
            ++qtde[size_t(faixa)];
    }
    plat::Field& campo = p.fieldByName(QStringLiteral("QTDE_TITULO"));
    for (size_t i = 0; i < qtde.size(); ++i) {
        if (qtde[i] == 0)
            continue;
        p.setRecNo(int(i) + 1);
        p.edit();
        campo.setAsInteger(qtde[i]);
        p.post();
    }
    p.first();
}

void TF_Consulta_Acompanhamento_Operacional::marcaPainelRegua(plat::Panel* painel,
                                                              bool selecionado) {
    const int k = painel->property("Tag").toInt() - 1;
    const QColor texto = selecionado ? QColor(Qt::blue) : QColor(Qt::black);
    QPalette p = painel->palette();
    p.setColor(QPalette::WindowText, texto);
    painel->setPalette(p);
    for (plat::Label* l : {lblPeriodo[size_t(k)], lblDescricaoPeriodo[size_t(k)]}) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, texto);
        l->setPalette(lp);
    }
    plat::Label* qtde = lblQtdeTitulo[size_t(k)];
    QPalette qp = qtde->palette();
    qp.setColor(QPalette::Window, selecionado ? QColor(Qt::blue) : kPrata);
    qp.setColor(QPalette::WindowText, Qt::white);
    qtde->setPalette(qp);
    if (selecionado)
        painel->setFrameShadow(QFrame::Plain);
}

void TF_Consulta_Acompanhamento_Operacional::limpaSelecaoRegua() {
    if (btnReguaSelecionado)
        marcaPainelRegua(btnReguaSelecionado, false);
    btnReguaSelecionado = nullptr;
}

void TF_Consulta_Acompanhamento_Operacional::MontaReguaCobranca(int move) {
    if (move == 1)
        --indicePrimeiroBtn;
    else if (move == 2)
        ++indicePrimeiroBtn;
    plat::Query& p = *Q_ParametroReguaCobranca;
    if (!p.active())
        p.open();
    p.first();
    const qint64 maior =
        p.isEmpty() ? 0 : p.fieldByName(QStringLiteral("MAIOR_INDICE")).asInteger();
    btnAnterior->setEnabled(indicePrimeiroBtn > 1);
    btnPosterior->setEnabled(indicePrimeiroBtn + 6 < maior);

    int k = 0;
    if (!p.isEmpty()) {
        const int indice = p.fieldByName(QStringLiteral("INDICE")).index();
        const int dias = p.fieldByName(QStringLiteral("DESCRICAO_DIAS")).index();
        const int descricao = p.fieldByName(QStringLiteral("DESCRICAO")).index();
        const int qtde = p.fieldByName(QStringLiteral("QTDE_TITULO")).index();
        for (int r = 0; r < p.recordCount() && k < kPaineisRegua; ++r) {
            const qint64 i = p.valueAt(r, indice).toInt();
            if (i < indicePrimeiroBtn)
                continue;
            if (i > indicePrimeiroBtn + 6)
                break;
            lblPeriodo[size_t(k)]->setCaption(p.valueAt(r, dias).toString());
            // The panel shows the first 17 characters; the whole description
            // is in its tip.
            const QString texto = p.valueAt(r, descricao).toString();
            lblDescricaoPeriodo[size_t(k)]->setCaption(texto.left(17));
            lblDescricaoPeriodo[size_t(k)]->setToolTip(texto);
            lblQtdeTitulo[size_t(k)]->setCaption(p.valueAt(r, qtde).toString());
            pnlFiltroRegua[size_t(k)]->setEnabled(true);
            ++k;
        }
    }
    // Panels without a band stay blank and answer no click.
    for (; k < kPaineisRegua; ++k) {
        lblPeriodo[size_t(k)]->setCaption(QString());
        lblDescricaoPeriodo[size_t(k)]->setCaption(QString());
        lblDescricaoPeriodo[size_t(k)]->setToolTip(QString());
        lblQtdeTitulo[size_t(k)]->setCaption(QString());
        pnlFiltroRegua[size_t(k)]->setEnabled(false);
    }

    if (!btnReguaSelecionado)
        return;
    // The highlighted band stays the same band while the strip moves, until it leaves it.
    int n = btnReguaSelecionado->property("Tag").toInt();
    if (move == 1)
        ++n;
    else if (move == 2)
        --n;
    if (n < 1 || n > kPaineisRegua) {
        btnReguaSelecionado = nullptr;
        n = std::clamp(n, 1, kPaineisRegua);
    }
    SelecionaFaixaRegua(pnlFiltroRegua[size_t(n - 1)]);
}

void TF_Consulta_Acompanhamento_Operacional::SelecionaFaixaRegua(plat::Panel* painel) {
    if (btnReguaSelecionado && painel == btnReguaSelecionado) {
        painel->setFrameShadow(QFrame::Plain);
        return;
    }
    if (btnReguaSelecionado)
        marcaPainelRegua(btnReguaSelecionado, false);
    btnReguaSelecionado = painel;
    marcaPainelRegua(painel, true);
    FiltraFaixaRegua(faixaDoPainel(painel));
}

QString TF_Consulta_Acompanhamento_Operacional::faixaDoPainel(const plat::Panel* painel) const {
    return lblPeriodo[size_t(painel->property("Tag").toInt() - 1)]->caption();
}

void TF_Consulta_Acompanhamento_Operacional::FiltraFaixaRegua(const QString& faixa) {
    const auto limites = limitesDaFaixa(faixa);
    if (!limites)
        throw plat::Error(QStringLiteral("'%1' não é uma faixa de dias válida").arg(faixa));
    plat::Query& q = *Q_Acompanhamento_Operacional;
    plat::DataSource& ds = *DS_Acompanhamento_Operacional;
    const bool ligado = ds.enabled();
    ds.setEnabled(false);
    faixaFiltro_ = *limites;
    const int atraso = q.active() ? q.fieldByName(QStringLiteral("ATRASO")).index() : -1;
    const qint64 a = limites->first, b = limites->second;
    cxGridPrincipalDBTableView1->setFilter([atraso, a, b](const plat::DataSet& d, int row) {
        const plat::Value v = d.valueAt(row, atraso);
        return !v.isNull() && v.toInt() >= a && v.toInt() <= b;
    });
    Q_Comentario->close();
    Q_AcaoRealizar->close();
    ds.setEnabled(ligado);
    // The first row of the band: its comments and actions come with it. A
    // band without rows shows none, and nothing of the row left behind.
    if (!q.active())
        return;
    const int antes = q.recNo();
    cxGridPrincipalDBTableView1->gotoFirst();
    if (q.recNo() == antes && ds.enabled())
        AcompanhamentoAfterScroll();
}

void TF_Consulta_Acompanhamento_Operacional::CarregaAcoesRegua() {
    if (!AtivaPesquisaAcaoRealizar)
        return;
    plat::Query& a = *Q_AcaoRealizar;
    fechaAcoesRegua();
    if (!temLinhaAtual() || !btnReguaSelecionado)
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    const QString faixa = faixaDoPainel(btnReguaSelecionado);
    // The ticks are the band's: another band starts without any.
    if (faixa != faixaDasMarcas_) {
        acoesMarcadas_.clear();
        faixaDasMarcas_ = faixa;
    }
    a.paramByName(QStringLiteral("FAIXA")).setAsString(faixa);
    a.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(
            chaveDaLinha(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value()));
    a.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
        .setAsInteger(chaveDaLinha(q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value()));
    a.open();
    reaplicaMarcasAcoes();
}

// "Registrar Ação" is ticked for the band's actions, to be written on every
// marked row: the ticks outlive the reload each row change makes.
void TF_Consulta_Acompanhamento_Operacional::fechaAcoesRegua() {
    plat::Query& a = *Q_AcaoRealizar;
    if (a.active() && !a.isEmpty() &&
        a.paramByName(QStringLiteral("FAIXA")).value().toString() == faixaDasMarcas_) {
        a.checkBrowseMode();
        acoesMarcadas_.clear();
        const int id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).index();
        const int registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
        for (int r = 0; r < a.recordCount(); ++r) {
            if (a.valueAt(r, registrar).toString() == QLatin1String("1"))
                acoesMarcadas_.insert(a.valueAt(r, id).toInt());
        }
    }
    a.close();
    B_ConfirmaAcao->setEnabled(false);
}

void TF_Consulta_Acompanhamento_Operacional::reaplicaMarcasAcoes() {
    plat::Query& a = *Q_AcaoRealizar;
    if (acoesMarcadas_.empty() || !a.active())
        return;
    plat::Field& id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA"));
    plat::Field& registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO"));
    DS_AcaoRealizar->setEnabled(false);
    struct Religa {
        plat::DataSource* ds;
        ~Religa() { ds->setEnabled(true); }
    } religa{DS_AcaoRealizar.get()};
    for (a.first(); !a.eof(); a.next()) {
        if (!acoesMarcadas_.count(id.asInteger()))
            continue;
        a.edit();
        registrar.setAsInteger(1);
        a.post();
    }
    a.first();
}

void TF_Consulta_Acompanhamento_Operacional::B_ConfirmaAcaoClick() {
    if (!B_ConfirmaAcao->isEnabled())
        return;
    if (plat::messageDlg(
            QStringLiteral("Confirma o Registro da Ação para os Títulos Selecionados?"),
            plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes) {
        return;
    }
    AtivaPesquisaAcaoRealizar = false;
    DS_AcaoRealizar->setEnabled(false);
    auto fim = [this] {
        DS_AcaoRealizar->setEnabled(true);
        AtivaPesquisaAcaoRealizar = true;
        CarregaAcoesRegua();
        CarregaComentarios();
    };
    try {
        // Written, the actions are done: their ticks go. Refused, they wait.
        if (registraAcoes()) {
            Q_AcaoRealizar->close();
            acoesMarcadas_.clear();
        }
    } catch (...) {
        fim();
        throw;
    }
    fim();
}

// Every ticked action on every marked row, all or nothing: the actions are
// checked before anything is written, and the comments go in one statement.
// True when they were written.
bool TF_Consulta_Acompanhamento_Operacional::registraAcoes() {
    plat::Query& a = *Q_AcaoRealizar;
    std::vector<int> acoes;
    if (a.active()) {
        const int registrar = a.fieldByName(QStringLiteral("REGISTRAR_ACAO")).index();
        for (int r = 0; r < a.recordCount(); ++r) {
            if (a.valueAt(r, registrar).toString() == QLatin1String("1"))
                acoes.push_back(r);
        }
    }
    if (acoes.empty()) {
        plat::messageDlg(QStringLiteral("Atenção! Nenhuma Ação selecionada. Por favor verifique."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }

    plat::Query& q = *Q_Acompanhamento_Operacional;
    std::vector<int> marcadas;
    if (q.active()) {
        const int marca = q.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int r : cxGridPrincipalDBTableView1->rowsInViewOrder()) {
            if (q.valueAt(r, marca).toString() == QLatin1String("1"))
                marcadas.push_back(r);
        }
    }
    if (marcadas.empty()) {
        plat::messageDlg(
            QStringLiteral("ATENÇÃO! Não existem registros selecionados. Por favor verifique."),
            plat::MsgType::Error, plat::Btn::Ok);
        return false;
    }

    const int rotina = a.fieldByName(QStringLiteral("ID_ROTINA_COBRANCA")).index();
    const int acao = a.fieldByName(QStringLiteral("ACAO_REALIZAR")).index();
    const int comentario = a.fieldByName(QStringLiteral("COMENTARIO_REALIZADO")).index();
    const int dias = a.fieldByName(QStringLiteral("DIAS_PROXIMO_CONTATO")).index();
    const int id = a.fieldByName(QStringLiteral("ID_PARAM_REGUA_COBRANCA_ROTINA")).index();
    const QDate hoje = frame::ServerNow().date();
    QJsonArray listaAcoes;
    QString agenda;
    for (int r : acoes) {
        const QString texto = a.valueAt(r, comentario).toString();
        if (texto.trimmed().isEmpty()) {
            plat::messageDlg(QStringLiteral("Atenção! A Ação Realizar (") +
                                 a.valueAt(r, rotina).toString() + QLatin1Char('-') +
                                 a.valueAt(r, acao).toString() +
                                 QStringLiteral(") não possui comentário! Por favor verifique."),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return false;
        }
        const qint64 d = a.valueAt(r, dias).isNull() ? 0 : a.valueAt(r, dias).toInt();
        listaAcoes.append(
            QJsonObject{{QStringLiteral("o"), int(listaAcoes.size())},
                        {QStringLiteral("id"), a.valueAt(r, id).toString().toLongLong()},
                        {QStringLiteral("comentario"), texto},
                        {QStringLiteral("dias"), d}});
        if (d > 0)
            agenda = hoje.addDays(d).toString(QStringLiteral("dd/MM/yyyy"));
    }

    const int titulo = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    const int cheque = q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
    QJsonArray linhas;
    for (int r : marcadas) {
        linhas.append(QJsonObject{{QStringLiteral("o"), int(linhas.size())},
                                  {QStringLiteral("t"), chaveDaLinha(q.valueAt(r, titulo))},
                                  {QStringLiteral("c"), chaveDaLinha(q.valueAt(r, cheque))}});
    }
    auto insere = consulta(QString::fromUtf8(kRegistraAcoes));
    insere->paramByName(QStringLiteral("LINHAS"))
        .setAsString(QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
    insere->paramByName(QStringLiteral("ACOES"))
        .setAsString(QString::fromUtf8(QJsonDocument(listaAcoes).toJson(QJsonDocument::Compact)));
    insere->paramByName(QStringLiteral("DATA_OCORRENCIA")).setAsDate(plat::Clock::now().date());
    insere->paramByName(QStringLiteral("HOJE")).setAsDate(hoje);
    insere->execSql();

    if (agenda.isEmpty())
        return true;
    // The rows' "Agenda" shows the next contact; only the grid keeps it. The
    // cursor walks the rows and comes back without a row change of its own.
    plat::Field& campo = q.fieldByName(QStringLiteral("DATA_AGENDA"));
    percorreLinhas([&] {
        for (int r : marcadas) {
            q.setRecNo(r + 1);
            q.edit();
            campo.setAsString(agenda);
            q.post();
        }
    });
    return true;
}

bool TF_Consulta_Acompanhamento_Operacional::reabreComentariosERegua(plat::Panel* faixa) {
    gbComentarios->setVisible(true);
    const bool regua = CBCriterio->itemIndex() == 2;
    gbAcaoRealizar->setVisible(regua);
    if (!regua)
        return false;
    plat::Panel* painel = faixa ? faixa : pnlFiltroRegua[0];
    if (!painel->isEnabled())
        return false;
    SelecionaFaixaRegua(painel);
    return true;
}

// ------------------------------------------------------------------ viewers

namespace {

QString dataBr(const QDate& d) {
    return plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(d, QTime(0, 0)));
}

// Releases a window made for one viewing on every road out.
template <class F>
struct Liberador {
    F* form;
    ~Liberador() {
        if (form)
            form->release();
    }
};

}  // namespace

void TF_Consulta_Acompanhamento_Operacional::SpeedButton3Click() {
    if (!temLinhaAtual())
        return;
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (q.fieldByName(QStringLiteral("ESPECIE")).asString() == QLatin1String("CHE"))
        mostraCheque(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                     q.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).value());
    else
        mostraTitulo(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
}

void TF_Consulta_Acompanhamento_Operacional::mostraTitulo(const plat::Value& chave) {
    auto* lista = plat::Form::create<receivables::TF_Titulo_Receber_Novo>(this);
    receivables::F_Titulo_Receber_Novo = lista;
    const Liberador<receivables::TF_Titulo_Receber_Novo> libera{lista};
    plat::Query& t = *lista->Q_Titulo_Receber;
    t.close();
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("LIQUIDADO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("VENCIDO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    t.open();
    receivables::TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
    frame::SetControlsEnabled(d, false);
    d->B_Sair->setEnabled(true);
    for (plat::MenuItem* m : {d->Novo1, d->Grava1}) {
        m->setVisible(false);
        m->setShortCut(QString());
    }
    d->showModal();
}

void TF_Consulta_Acompanhamento_Operacional::mostraCheque(const plat::Value& empresa,
                                                          const plat::Value& cheque) {
    auto* registro = plat::Form::create<settlement::TF_Cheque>(this);
    const Liberador<settlement::TF_Cheque> libera{registro};
    plat::Query& c = *registro->Q_Cheque;
    c.close();
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(cheque);
    c.open();
    settlement::TF_Cheque_Detalhe* d = settlement::F_Cheque_Detalhe;
    frame::SetControlsEnabled(d, false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             d->DBEdit8, d->DBEdit20, d->DBEdit12, d->DBEdit7, d->DBEdit9, d->DBEdit2, d->DBEdit3,
             d->DBEdit6, d->b_Empresa, d->B_Especie, d->DBCheckBox1})
        w->setEnabled(false);
    d->B_Sair->setEnabled(true);
    d->showModal();
}

void TF_Consulta_Acompanhamento_Operacional::SpeedButton2Click() {
    if (!temLinhaAtual())
        return;
    TipoDaPermissao();
    auto* historico = plat::Form::create<settlement::TF_Historico_Cliente>(this);
    const Liberador<settlement::TF_Historico_Cliente> libera{historico};
    plat::Query& c = *historico->Q_Cliente;
    c.close();
    c.sql().setText(PermissaoUsuarioR == 1 ? Q_Historico_Cliente_Todos->sql().text()
                                           : Q_Historico_Cliente_Permissao->sql().text());
    for (const char* p : {"DIA_FINAL", "DIA_INICIAL", "DIAS_ATRASO", "REGIAO_VENDA",
                          "REPRESENTANTE", "TIPO_MOTIVO"})
        c.paramByName(QString::fromLatin1(p)).setAsInteger(0);
    c.paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    c.paramByName(QStringLiteral("CHAVE"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    c.open();
    historico->B_Novo->click();
}

void TF_Consulta_Acompanhamento_Operacional::b_VencimentoClick() {
    if (!temLinhaAtual())
        return;
    TF_Consulta_Inadimplente& f = *F_Consulta_Inadimplente;
    const int criterio = CBCriterio->itemIndex();
    const qint64 regiao = inteiro(CEdit3);
    const qint64 representante = inteiro(ceRepresentante);
    f.lbRegiao->setCaption(regiao == 0 ? QStringLiteral("<Todas>") : QString::number(regiao));
    f.lbNomeRegiao->setCaption(regiao == 0 ? QString() : lbRegiao->caption());
    f.lbRepresentante->setCaption(representante == 0 ? QStringLiteral("<Todos>")
                                                     : QString::number(representante));
    f.lbNomeRepresentante->setCaption(representante == 0 ? QString() : lbRepresentante->caption());
    const bool dias = criterio == 0;
    for (plat::Label* l : {f.lbDias1, f.lbDias, f.lbDias2})
        l->setVisible(dias);
    if (dias) {
        f.lbData->setCaption(QStringLiteral("Data:"));
        f.lbValorData->setCaption(dataBr(edtDataReferencia->date()));
        f.lbDias->setCaption(CurrencyEdit1->text().trimmed().isEmpty()
                                 ? QStringLiteral("0")
                                 : QString::number(inteiro(CurrencyEdit1)));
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
    q.paramByName(QStringLiteral("DIAS")).setAsInteger(inteiro(CurrencyEdit1));
    q.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
    q.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
    q.paramByName(QStringLiteral("CRITERIO")).setAsInteger(criterio);
    q.paramByName(QStringLiteral("CLIENTE"))
        .setValue(
            Q_Acompanhamento_Operacional->fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    q.open();
    f.showModal();
}

void TF_Consulta_Acompanhamento_Operacional::VerificaVencimentosAnteriores() {
    plat::Query& c = *Q_Vencimentos_Anteriores;
    c.close();
    plat::Query& q = *Q_Acompanhamento_Operacional;
    if (!q.active() || q.isEmpty()) {
        b_Vencimento->setEnabled(false);
        VencimentosAnteriores1->setEnabled(false);
        return;
    }
    const int criterio = CBCriterio->itemIndex();
    frame::ToggleSqlHints(c, {QStringLiteral("EMPRESA")}, !edtEmpresa->text().trimmed().isEmpty());
    frame::ToggleSqlHints(c, {QStringLiteral("DIAS_VENCIMENTO")}, criterio == 0);
    frame::ToggleSqlHints(c, {QStringLiteral("PERIODO_VENCIMENTO")}, criterio == 1);
    c.paramByName(QStringLiteral("REGIAO")).setAsInteger(inteiro(CEdit3));
    c.paramByName(QStringLiteral("REPRESENTANTE")).setAsInteger(inteiro(ceRepresentante));
    if (criterio == 0) {
        c.paramByName(QStringLiteral("DATA")).setAsDate(edtDataReferencia->date());
        c.paramByName(QStringLiteral("DIAS")).setAsInteger(inteiro(CurrencyEdit1));
    } else if (criterio == 1) {
        c.paramByName(QStringLiteral("INI_VENCIMENTO")).setAsDate(cxDateEdit1->date());
    }
    c.paramByName(QStringLiteral("CLIENTE"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
    c.open();
    const bool anteriores = !c.isEmpty();
    b_Vencimento->setEnabled(anteriores);
    VencimentosAnteriores1->setEnabled(anteriores);
}

void TF_Consulta_Acompanhamento_Operacional::ConsultaTtuloClick() {
    auto* dialogo = plat::Form::create<TF_Consulta_Acompanhamento_Operacional_Titulo>(
        this, Q_Acompanhamento_Operacional.get());
    const Liberador<TF_Consulta_Acompanhamento_Operacional_Titulo> libera{dialogo};
    dialogo->showModal();
}

}  // namespace console
