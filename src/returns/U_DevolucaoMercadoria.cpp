/*
 * Runs the goods return window: the user picks an order or invoice, sees its items in the upper
 * grid, and collects the ones to return in a temporary work table shown in the lower grid. The
 * constructor builds queries first and controls after, and FormShow then empties the work table
 * and loads the parameters of the current company. The kind of return and its extent steer almost
 * everything else: which controls are visible, which buttons are enabled and whether the window
 * may close. Habilita_Botoes also records whether the order already has returns, a flag the upper
 * grid uses for its colours.
 */
#include "returns/U_DevolucaoMercadoria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "db/Database.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "returns/DevolucaoSql.h"
#include "returns/U_DesfazerDevolucaoMercadoria.h"
#include "ui/Dialogs.h"

namespace returns {

// Global pointer to the open window; FormDestroy resets it.
TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

namespace {

// Only names the query and stores its text. Parameters and opening are left to the methods that
// use it, and the caller owns the result.
std::unique_ptr<plat::Query> consulta(const QString& nome, const QString& texto) {
    auto q = std::make_unique<plat::Query>();
    q->setName(nome);
    q->sql().setText(texto);
    return q;
}

// The caption is read as UTF-8 because some captions have accents, as in the button for the
// payable title; the object name is plain ASCII.
plat::SpeedButton* botao(const char* nome, const char* legenda, QWidget* pai) {
    return new plat::SpeedButton(QString::fromLatin1(nome), QString::fromUtf8(legenda), pai);
}

}  // namespace

// The queries must exist before the controls, because criaControles hands the raw pointers of the
// data sources to the combo and the grids.
TF_DevolucaoMercadoria::TF_DevolucaoMercadoria(QWidget* owner) : plat::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoria"));
    setCaption(QStringLiteral("Devolução de Produtos"));
    criaConsultas();
    criaControles();
}

TF_DevolucaoMercadoria::~TF_DevolucaoMercadoria() = default;

void TF_DevolucaoMercadoria::criaConsultas() {
    Q_Empresa = consulta(QStringLiteral("Q_Empresa"), sql::empresas());
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());
    Q_ItemNota = consulta(QStringLiteral("Q_ItemNota"), sql::itensPedido());
    DS_ItemNota = std::make_unique<plat::DataSource>(Q_ItemNota.get());
    Q_Representante = consulta(QStringLiteral("Q_Representante"), sql::representante());
    Q_WorkItemPedido = consulta(QStringLiteral("Q_WorkItemPedido"), sql::workItemPedido());
    DS_WorkItemPedido = std::make_unique<plat::DataSource>(Q_WorkItemPedido.get());
    // Changes to the work list are held in the query and written through the two statements below,
    // not directly by the data set.
    Q_WorkItemPedido->setCachedUpdates(true);
    Q_WorkItemPedido->setUpdateObject(&Upd_WorkItemPedido);
    // Takes the values from QUANTIDADE_GRAVADA and DESCONTO_GRAVADO, not from the QUANTIDADE and
    // DESCONTO shown in the grid, so those two fields must be filled before a row is applied. The
    // product alone identifies the row: were a product in the table twice, both rows would be
    // changed.
    Upd_WorkItemPedido.modifySql().setText(
        QStringLiteral("UPDATE /*PRG#4327*/ TALDA_VEN.TEMP_ITEM_PEDIDO\n"
                       "   SET QUANTIDADE = :QUANTIDADE_GRAVADA, DESCONTO = :DESCONTO_GRAVADO\n"
                       " WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO"));
    Upd_WorkItemPedido.deleteSql().setText(
        QStringLiteral("DELETE /*PRG#4327*/ FROM TALDA_VEN.TEMP_ITEM_PEDIDO\n"
                       " WHERE SEQUENCIAL_PRODUTO = :OLD_SEQUENCIAL_PRODUTO"));
    Q_WorkItemPedido->beforePost = [this](plat::DataSet&) { Q_WorkItemPedidoBeforePost(); };
    Q_WorkItemPedido->afterPost = [this](plat::DataSet&) { Q_WorkItemPedidoAfterPost(); };
    Q_Parametros = consulta(QStringLiteral("Q_Parametros"), sql::parametros());
    Q_Parametro_Ven = consulta(QStringLiteral("Q_Parametro_Ven"), sql::parametroVen());
    Q_Titulo_Aberto = consulta(QStringLiteral("Q_Titulo_Aberto"), sql::tituloAberto());
    DS_Titulo_Aberto = std::make_unique<plat::DataSource>(Q_Titulo_Aberto.get());
    Q_InstrucaoTitulo = consulta(QStringLiteral("Q_InstrucaoTitulo"), sql::instrucaoTitulo());
}

// Creates the controls, places them, and connects the events last, so the initial values set along
// the way meet no handler.
void TF_DevolucaoMercadoria::criaControles() {
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QGridLayout;
    layout->addLayout(cabecalho);
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), this);
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("RAZAO_SOCIAL"));
    CurrencyEdit1 = new plat::CurrencyEdit(QStringLiteral("CurrencyEdit1"), this);
    CurrencyEdit1->setDisplayFormat(QStringLiteral("0"));
    Label4 = new plat::Label(QStringLiteral("Label4"), QStringLiteral("<Todos>"), this);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), this);
    DateEdit2 = new plat::DateEdit(QStringLiteral("DateEdit2"), this);
    SpeedButton2 = botao("SpeedButton2", "Atualizar", this);
    panel_pedido = new plat::Panel(QStringLiteral("panel_pedido"), this);
    auto* pedido = new QHBoxLayout(panel_pedido);
    pedido->addWidget(
        new plat::Label(QStringLiteral("Label11"), QStringLiteral("Pedido"), panel_pedido));
    edit_pedido = new plat::Edit(QStringLiteral("edit_pedido"), panel_pedido);
    pedido->addWidget(edit_pedido);
    CurrencyEdit2 = new plat::CurrencyEdit(QStringLiteral("CurrencyEdit2"), this);
    CurrencyEdit2->setDisplayFormat(QStringLiteral("0"));
    Edit1 = new plat::Edit(QStringLiteral("Edit1"), this);
    Edit2 = new plat::Edit(QStringLiteral("Edit2"), this);
    Label7 = new plat::Label(QStringLiteral("Label7"), QString(), this);
    Label10 = new plat::Label(QStringLiteral("Label10"), QString(), this);
    B_Cliente = botao("B_Cliente", "...", this);
    B_Nota = botao("B_Nota", "...", this);
    B_Pedido = botao("B_Pedido", "...", panel_pedido);
    pedido->addWidget(B_Pedido);
    cabecalho->addWidget(B_Cliente, 1, 2);
    cabecalho->addWidget(B_Nota, 4, 3);
    cabecalho->addWidget(DBLookupComboBox1, 0, 0, 1, 2);
    cabecalho->addWidget(CurrencyEdit1, 1, 0);
    cabecalho->addWidget(Label4, 1, 1);
    cabecalho->addWidget(DateEdit1, 2, 0);
    cabecalho->addWidget(DateEdit2, 2, 1);
    cabecalho->addWidget(SpeedButton2, 2, 2);
    cabecalho->addWidget(panel_pedido, 3, 0, 1, 3);
    cabecalho->addWidget(CurrencyEdit2, 4, 0);
    cabecalho->addWidget(Edit1, 4, 1);
    cabecalho->addWidget(Edit2, 4, 2);
    cabecalho->addWidget(Label7, 5, 0);
    cabecalho->addWidget(Label10, 5, 1);

    RG_TipoDevolucao =
        new plat::RadioGroup(QStringLiteral("RG_TipoDevolucao"), QStringLiteral("Tipo"), this);
    // Items are addressed by index from 0, and the rest of the class tests the kind by number. Add
    // a new kind at the end: one inserted in the middle would shift the meaning of every test
    // after it.
    RG_TipoDevolucao->setItems(
        {QStringLiteral("Devolução"), QStringLiteral("Refaturamento"), QStringLiteral("Instruções"),
         QStringLiteral("Bonificação"), QStringLiteral("Retorno de Bonificação"),
         QStringLiteral("Devolução Rejeitada"), QStringLiteral("Classificação"),
         QStringLiteral("Devolução com Título a Pagar"),
         QStringLiteral("Devolução com Abatimento Outra Venda")},
        3);
    RG_TipoDevolucao->setItemIndex(0);
    layout->addWidget(RG_TipoDevolucao);
    RG_Extensao =
        new plat::RadioGroup(QStringLiteral("RG_Extensao"), QStringLiteral("Extensão"), this);
    RG_Extensao->setItems({QStringLiteral("Parcial"), QStringLiteral("Integral")}, 2);
    RG_Extensao->setItemIndex(0);
    layout->addWidget(RG_Extensao);
    CheckBox1 =
        new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Quebra de Peso"), this);
    layout->addWidget(CheckBox1);

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(DS_ItemNota.get());
    DBGrid1->setMultiSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
                         {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 240},
                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Qtde")},
                         {QStringLiteral("PESO"), QStringLiteral("Peso")},
                         {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário")},
                         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total")}});
    // The column is ignored, so a returned item is red across its whole row. The decision is made
    // at painting time from the data and devolucaoAnterior_.
    DBGrid1->onCellStyle = [this](int linha, const plat::GridColumn&, plat::CellStyle& estilo) {
        if (itemDevolvido(linha))
            estilo.foreground = QColor(Qt::red);
    };
    layout->addWidget(DBGrid1);
    layout->addWidget(new plat::Label(QStringLiteral("Label_Legenda"),
                                      QStringLiteral("Item Devolvido (vermelho)   Item Não "
                                                     "Devolvido (preto)"),
                                      this));
    Lb_TotaisItens = new plat::Label(QStringLiteral("Lb_TotaisItens"), QString(), this);
    layout->addWidget(Lb_TotaisItens);
    auto* botoes = new QHBoxLayout;
    SpeedButton3 = botao("SpeedButton3", "Incluir", this);
    SpeedButton4 = botao("SpeedButton4", "Retirar", this);
    SpeedButton5 = botao("SpeedButton5", "&Executar", this);
    SpeedButton6 = botao("SpeedButton6", "&Desfazer", this);
    B_TituloPagar = botao("B_TituloPagar", "&Título Pagar", this);
    for (QWidget* b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, B_TituloPagar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), this);
    DBGrid2->setDataSource(DS_WorkItemPedido.get());
    DBGrid2->setColumns({{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Produto"), 240},
                         {QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und")},
                         {QStringLiteral("QUANTIDADE"), QStringLiteral("Peso")},
                         {QStringLiteral("DESCONTO"), QStringLiteral("Desc")},
                         {QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Unitário")},
                         {QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total")}});
    layout->addWidget(DBGrid2);
    Lb_TotaisWork = new plat::Label(QStringLiteral("Lb_TotaisWork"), QString(), this);
    layout->addWidget(Lb_TotaisWork);

    CurrencyEdit1->onExit = [this](QWidget&) { CurrencyEdit1Exit(); };
    CurrencyEdit2->onExit = [this](QWidget&) { CurrencyEdit2Exit(); };
    edit_pedido->onExit = [this](QWidget&) { edit_pedidoExit(); };
    DBLookupComboBox1->onExit = [this](QWidget&) { DBLookupComboBox1Exit(); };
    RG_TipoDevolucao->onClick = [this](QWidget&) { RG_TipoDevolucaoClick(); };
    RG_Extensao->onClick = [this](QWidget&) { RG_ExtensaoClick(); };
    // The weight loss box shares the handler of the extent group, since quebraPeso depends on
    // both.
    CheckBox1->onClick = [this](QWidget&) { RG_ExtensaoClick(); };
    SpeedButton2->onClick = [this](QWidget&) { AtualizaGrid(); };
    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    DBGrid1->onDblClick = [this](QWidget&) { SpeedButton3Click(); };
    SpeedButton4->onClick = [this](QWidget&) { SpeedButton4Click(); };
    DBGrid2->onDblClick = [this](QWidget&) { SpeedButton4Click(); };
    SpeedButton5->onClick = [this](QWidget&) { SpeedButton5Click(); };
    SpeedButton6->onClick = [this](QWidget&) { SpeedButton6Click(); };
    B_TituloPagar->onClick = [this](QWidget&) { B_TituloPagarClick(); };
    B_Cliente->onClick = [this](QWidget&) { B_ClienteClick(); };
    B_Nota->onClick = [this](QWidget&) { B_NotaClick(); };
    B_Pedido->onClick = [this](QWidget&) { B_PedidoClick(); };
    // F3 in a box opens its look-up.
    const std::pair<QWidget*, plat::SpeedButton*> pesquisas[] = {
        {CurrencyEdit1, B_Cliente}, {CurrencyEdit2, B_Nota}, {edit_pedido, B_Pedido}};
    // The cast holds only while each box in the list derives from plat::Edit. The handler copies
    // the button pointer, because the local list is gone by the time a key is pressed.
    for (const auto& [caixa, b] : pesquisas)
        static_cast<plat::Edit*>(caixa)->onKeyDown = [b](QWidget&, int& key,
                                                         Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3)
                b->click();
        };
}

// The extent counts only for kinds 0 and 1. For other kinds the group is hidden but keeps its
// selection, so testing integral() alone could report a full return for kind 7, for instance.
bool TF_DevolucaoMercadoria::devolucaoIntegral() const {
    return (tipo() == 0 || tipo() == 1) && integral();
}

// Weight loss applies to a partial return of kind 0 only; the tick alone is not enough.
bool TF_DevolucaoMercadoria::quebraPeso() const {
    return CheckBox1->isChecked() && tipo() == 0 && !integral();
}

// An empty text means that no agent is loaded, so comparisons with a letter such as R simply fail.
QString TF_DevolucaoMercadoria::composicao() const {
    if (!Q_Representante->active() || Q_Representante->isEmpty())
        return QString();
    return Q_Representante->fieldByName(QStringLiteral("COMPOSICAO")).asString();
}

// 0 stands for no company selected.
int TF_DevolucaoMercadoria::empresa() const {
    const plat::Value v = DBLookupComboBox1->keyValue();
    return v.isNull() ? 0 : int(v.toInt());
}

// Adds nothing up: it reads the column from the current row, so the statement itself must deliver
// the total in that column. A closed or empty list, or a column that does not exist, gives 0.
double TF_DevolucaoMercadoria::totalWork(const char* coluna) const {
    plat::Query& q = *Q_WorkItemPedido;
    if (!q.active() || q.isEmpty())
        return 0;
    plat::Field* f = q.findField(QString::fromLatin1(coluna));
    return f ? f->asFloat() : 0;
}

// Reads the given row by number and not the current record, because the grid paints rows the
// cursor is not on. Row numbers outside the list give false.
bool TF_DevolucaoMercadoria::itemDevolvido(int linha) const {
    plat::Query& q = *Q_ItemNota;
    if (!q.active() || linha < 0 || linha >= q.recordCount())
        return false;
    // For agents with composition R the item quantities are not compared: one earlier return marks
    // all the items of the order.
    if (composicao() == QLatin1String("R"))
        return devolucaoAnterior_;
    const double devolvida =
        q.valueAt(linha, q.fieldByName(QStringLiteral("QTDE_DEVOLVIDA")).index()).toDouble();
    const double peso = q.valueAt(linha, q.fieldByName(QStringLiteral("PESO")).index()).toDouble();
    // With a weight of 10, a returned quantity of 10 marks the item and 4 does not. The first test
    // keeps an item with weight 0 and nothing returned from counting as returned, since 0 >= 0 is
    // true.
    return devolvida > 0 && devolvida >= peso;
}

// Brings the window to its starting state, and the order counts: the work table is emptied before
// it is opened, and it is opened before the button rules read it.
void TF_DevolucaoMercadoria::FormShow() {
    utiliza_pedido = 0;
    const plat::Value atual = frame::CurrentCompany();
    Q_Parametro_Ven->close();
    Q_Parametro_Ven->paramByName(QStringLiteral("EMPRESA")).setValue(atual);
    Q_Parametro_Ven->open();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(atual);
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("EMPRESA")).setValue(atual);
    Q_Parametros->open();
    DateEdit1->setDate(QDate::currentDate());
    DateEdit2->setDate(QDate::currentDate());
    Q_ItemNota->close();
    // Deletes without a condition, so rows left from an earlier use do not show up in the new work
    // list.
    plat::Database::byName(QStringLiteral("Data_Base"))
        .execute(QStringLiteral("DELETE /*PRG#4327*/ FROM TALDA_VEN.TEMP_ITEM_PEDIDO"));
    AbreWork();
    SpeedButton3->setEnabled(false);
    SpeedButton4->setEnabled(Q_WorkItemPedido->recordCount() > 0);
    // Called by hand to set the invoice type and reload the parameters for the company just
    // selected, as if the user had left the combo.
    DBLookupComboBox1Exit();
    Edit2->setText(QStringLiteral("1"));
    Habilita_Botoes();
    Organiza_Componentes();
    utiliza_transacao = 1;
    // The order box is hidden only when the parameter is N. A company without a parameter row, or
    // with any other value, keeps it.
    const bool porPedido =
        Q_Parametro_Ven->isEmpty() ||
        Q_Parametro_Ven->fieldByName(QStringLiteral("DEVOLUCAO_MERCADORIA")).asString() !=
            QLatin1String("N");
    panel_pedido->setVisible(porPedido);
}

void TF_DevolucaoMercadoria::FormDestroy() {
    // The comparison protects a newer window: if the global already points to another instance,
    // destroying this one must not clear it.
    if (F_DevolucaoMercadoria == this)
        F_DevolucaoMercadoria = nullptr;
}

// Sets what depends on the company. The document type is NFe only when both the use flag and the
// environment flag are 1; in other cases, and when the company has no parameters, it is NF.
void TF_DevolucaoMercadoria::DBLookupComboBox1Exit() {
    const plat::Value nfe = frame::LookupValue(
        QStringLiteral("TALDA_VEN.PARAMETROS"),
        QStringLiteral("CASE WHEN UTILIZA_NFE = 1 AND IDENTIFICACAO_AMBIENTE_NFE = 1 THEN 'NFe' "
                       "ELSE 'NF' END"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), plat::Value(qint64(empresa())));
    Edit1->setText(nfe.isNull() ? QStringLiteral("NF") : nfe.toString());
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa());
    Q_Parametros->open();
}

// Client 0 means all clients. For a number that is not found the caption becomes blank, which
// tells it apart from the text for all.
void TF_DevolucaoMercadoria::CurrencyEdit1Exit() {
    const qint64 cliente = qint64(CurrencyEdit1->value().toDouble());
    if (cliente == 0) {
        Label4->setCaption(QStringLiteral("<Todos>"));
        return;
    }
    const plat::Value nome =
        frame::LookupValue(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                           QStringLiteral("CODIGO_CLIENTE"), QString(), plat::Value(cliente));
    Label4->setCaption(nome.isNull() ? QString() : nome.toString());
}

// Kinds 2 and 5 work without a list of chosen items, so the lower grid, its total and its two
// buttons disappear and the upper grid may take the space.
void TF_DevolucaoMercadoria::Organiza_Componentes() {
    const bool semLista = tipo() == 2 || tipo() == 5;
    for (QWidget* w :
         std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, DBGrid2, Lb_TotaisWork})
        w->setVisible(!semLista);
    // setFixedHeight pins both minimum and maximum to 152, so the maximum has to be lifted before
    // the grid can grow. The minimum of 152 remains.
    if (semLista)
        DBGrid1->setMaximumHeight(QWIDGETSIZE_MAX);
    else
        DBGrid1->setFixedHeight(152);
}

// Derives the button states again from the kind, the two lists and the returns already stored, so
// call it after any of these changes.
void TF_DevolucaoMercadoria::Habilita_Botoes() {
    const bool listados = Q_ItemNota->active() && !Q_ItemNota->isEmpty();
    // The box is offered for kind 0 unless an order is listed and the extent is full: a partial
    // return shows it, and a full one hides it once items are on screen.
    const bool mostraQuebra = tipo() == 0 && (!listados || !integral());
    CheckBox1->setVisible(mostraQuebra);
    // A hidden box is also unticked, so an old tick does not come back when the box is shown
    // again.
    if (!mostraQuebra)
        CheckBox1->setChecked(false);
    RG_Extensao->setVisible(tipo() == 0 || tipo() == 1);
    B_TituloPagar->setEnabled(false);
    const bool linhas = Q_WorkItemPedido->active() && !Q_WorkItemPedido->isEmpty();
    // With an empty work list only kind 2 can be executed, as it uses no list. With rows, a
    // category operation of B allows kind 4 alone; other operations put no limit here.
    if (!linhas)
        SpeedButton5->setEnabled(tipo() == 2);
    else
        SpeedButton5->setEnabled(v_operacao_categoria != QLatin1String("B") || tipo() == 4);
    if (tipo() == 7)
        RG_Extensao->setVisible(false);
    SpeedButton6->setEnabled(false);
    // The invoice has priority: with invoice 88 only returns of that invoice are counted, and with
    // invoice 0 the order number is used instead. COUNT gives a row even when nothing matches, so
    // the first field can be read without an empty test.
    const plat::Value devolucoes = [&] {
        auto q = std::make_unique<plat::Query>();
        q->sql().setText(QStringLiteral(
            "SELECT COUNT(*) FROM TALDA_VEN.DEVOLUCAO_PEDIDO D\n"
            " WHERE (CAST(:NOTA AS numeric) <> 0 AND D.SEQUENCIAL_NOTA_SAIDA = :NOTA)\n"
            "    OR (CAST(:NOTA AS numeric) = 0 AND D.SEQUENCIAL_PEDIDO_DEVOLVIDO = :PEDIDO)"));
        q->paramByName(QStringLiteral("NOTA")).setAsFloat(sequencial_nota_saida);
        q->paramByName(QStringLiteral("PEDIDO")).setAsFloat(sequencial_pedido);
        q->open();
        return q->field(0).value();
    }();
    devolucaoAnterior_ = devolucoes.toInt() > 0;
    if (devolucaoAnterior_) {
        // Compared for equality: in a LIKE pattern "_" would match any letter.
        const plat::Value permite = frame::LookupValue(
            QStringLiteral("TALDA_RH.FUNCIONARIO"),
            QStringLiteral("MAX(PERMITE_DESFAZER_DEV_PEDIDO)"), QStringLiteral("USERNAME"),
            QString(), plat::Value(frame::CurrentDbUser()));
        // Undoing needs both an earlier return and a permission of exactly 1 for the current user;
        // a user not found gives Null and leaves the button off.
        SpeedButton6->setEnabled(!permite.isNull() && permite.toInt() == 1);
    }
}

void TF_DevolucaoMercadoria::SpeedButton6Click() {
    auto* d = plat::Form::create<TF_DesfazerDevolucaoMercadoria>(this);
    F_DesfazerDevolucaoMercadoria = d;
    {
        // The inner block ends the life of libera before AtualizaGrid runs, so the dialog's
        // clean-up is over when the items are read again.
        const frame::LiberaJanela libera(d);
        d->showModal();
    }
    // The dialog may have removed returns, so the items and their state are read anew.
    AtualizaGrid();
}

// faltaInstrucao only ever sets the flag to true, so it must start as false here.
void TF_DevolucaoMercadoria::FormCloseQuery(bool& canClose) {
    bool pare = false;
    faltaInstrucao(pare);
    canClose = !pare;
}

// For kind 0 the titles of the listed order must already carry a
// collection instruction.
void TF_DevolucaoMercadoria::faltaInstrucao(bool& pare) {
    if (tipo() != 0 || !Q_ItemNota->active() || Q_ItemNota->isEmpty())
        return;
    auto q = std::make_unique<plat::Query>();
    q->sql().setText(
        QStringLiteral("SELECT COUNT(*) FROM TALDA_FIN.INSTRUCAO_TITULO I\n"
                       "  JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                       "    ON R.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_RECEBER\n"
                       " WHERE R.SEQUENCIAL_PEDIDO = :PEDIDO"));
    q->paramByName(QStringLiteral("PEDIDO"))
        .setValue(Q_ItemNota->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value());
    q->open();
    // One instruction is enough: with three titles and an instruction on one of them the count is
    // 1 and the window may close. Only a count of 0 shows the message and holds it open.
    if (q->field(0).asInteger() == 0) {
        plat::showMessage(QStringLiteral("É necessário gerar a Instrução! "));
        pare = true;
    }
}

}  // namespace returns
