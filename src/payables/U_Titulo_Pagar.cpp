/*
 * Runs the list of payable titles: it builds the queries, the grid and the events, and colours the
 * rows. One query, Q_TituloPagar, serves both this list and the detail form, so the two share the
 * current record and its pending edits. The constructor prepares the objects, FormCreate adds the
 * detail form, and FormShow sets the filters and starts the first search. FormDestroy then
 * releases the detail and clears the global pointers.
 */
#include "payables/U_Titulo_Pagar.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "payables/TituloPagarSql.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace payables {

// FormDestroy clears it only if it still points to the form being destroyed, so another instance's
// pointer is not lost.
TF_Titulo_Pagar* F_Titulo_Pagar = nullptr;

namespace {

// Shared by the column's setup and by the filter that restores it, so both use one width.
constexpr int kLarguraPagFor = 40;

// The "PagFor" column's two marks: an open ring when no electronic payment
// of the title awaits the bank's answer, a full amber dot when one does.
QPixmap marcaPagFor(bool aguardando) {
    // The 9-pixel circle starts at 1.5 and its 1.5-pixel pen reaches 0.75 further out, from 0.75
    // to 11.25, so the ring is not cut off by the 12-pixel picture.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(aguardando ? QColor(0xB3, 0x6B, 0x00) : QColor(Qt::gray), 1.5));
    painter.setBrush(aguardando ? QBrush(QColor(0xFF, 0xA5, 0x00)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return p;
}

// Releasing the mouse over the grid puts the "PagFor" column back to its
// width, however the clerk dragged it.
class LarguraPagFor : public QObject {
  public:
    // Parented to the grid, which deletes it. It watches two viewports because a column is dragged
    // in the header, whose mouse events do not pass through the grid's own viewport.
    explicit LarguraPagFor(plat::DBGrid* grid) : QObject(grid), grid_(grid) {
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            // Looks the column up by field name at each release, so its position in the grid does
            // not matter.
            const auto& colunas = grid_->shownColumns();
            for (size_t i = 0; i < colunas.size(); ++i)
                if (colunas[i].fieldName == QLatin1String("RETORNO"))
                    grid_->setColumnWidth(int(i), kLarguraPagFor);
        }
        // Lets the event go on to the grid, so clicks and selection work as usual.
        return false;
    }

  private:
    plat::DBGrid* grid_;
};

}  // namespace

// The order counts: the grid needs the data source made by criaConsultas, and ligaEventos needs
// the buttons, search controls, grid and query to exist.
TF_Titulo_Pagar::TF_Titulo_Pagar(QWidget* owner) : forms::TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar"));
    setCaption(QStringLiteral("Título a Pagar"));
    criaConsultas();
    B_Recibo = ToolBar1->insertButton(QStringLiteral("B_Recibo"), QStringLiteral("&Recibo"),
                                      QStringLiteral("Recibo de pagamento ao fornecedor"), B_Sair);
    // The cheque request has no visible button: the clerks who know reach it.
    b_solicitacao =
        ToolBar1->insertButton(QStringLiteral("b_solicitacao"),
                               QStringLiteral("Solicitação de C&heque"), QString(), B_Sair);
    b_solicitacao->setVisible(false);
    b_solicitacao->setFixedWidth(2);
    criaPesquisa();
    criaGrade();
    ligaEventos();
    resize(1100, 700);
}

TF_Titulo_Pagar::~TF_Titulo_Pagar() {
    // The grid goes before the dataset it shows.
    delete Grid;
    Grid = nullptr;
}

void TF_Titulo_Pagar::criaConsultas() {
    Q_TituloPagar = std::make_unique<plat::Query>();
    Q_TituloPagar->setName(QStringLiteral("Q_TituloPagar"));
    Q_TituloPagar->sql().setText(sql::ListaTitulos());
    // Changes are held in the dataset and written through the update object, whose three
    // statements are set below.
    Q_TituloPagar->setCachedUpdates(true);
    Upd_TituloPagar.insertSql().setText(sql::InsereTitulo());
    Upd_TituloPagar.modifySql().setText(sql::ModificaTitulo());
    Upd_TituloPagar.deleteSql().setText(sql::ExcluiTitulo());
    Q_TituloPagar->setUpdateObject(&Upd_TituloPagar);
    DS_TituloPagar = std::make_unique<plat::DataSource>(Q_TituloPagar.get());

    Q_Empresa = std::make_unique<plat::Query>();
    Q_Empresa->setName(QStringLiteral("Q_Empresa"));
    Q_Empresa->sql().setText(sql::Empresas());
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());

    Q_BloqueiaAlteracaoTitulo = std::make_unique<plat::Query>();
    Q_BloqueiaAlteracaoTitulo->setName(QStringLiteral("Q_BloqueiaAlteracaoTitulo"));
    // The company parameter is filled in and the query opened in FormCreate.
    Q_BloqueiaAlteracaoTitulo->sql().setText(
        QStringLiteral("SELECT /*PRG #4043*/ ALTERA_TITULO_PAGAR FROM TALDA_FIN.PARAMETROS "
                       "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
}

void TF_Titulo_Pagar::criaGrade() {
    Grid = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    static const Coluna kColunas[] = {
        {"CODIGO_EMPRESA", "Empresa"},
        {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
        {"CODIGO_ESPECIE", "Espécie"},
        {"NUMERO_TITULO", "Número"},
        {"CODIGO_FORNECEDOR", "Fornecedor"},
        {"RAZAO_SOCIAL_FORNECEDOR", "Favorecido"},
        {"DATA_VENCIMENTO", "Vencimento"},
        {"CIFRA", "Moeda"},
        {"VALOR", "Valor"},
        {"SITUACAO", "Situação"},
        {"RETORNO", "PagFor"},
        {"VALOR_ATUALIZADO", "Valor Atualizado"},
        {"VALOR_PAGO", "Valor Pago"},
        {"NUMERO_TITULO_BANCO", "Nº Título Banco"},
        {"DATA_VENCIMENTO_ORIGINAL", "Vencto Original"},
        {"DATA_BAIXA", "Liquidação"},
        {"CODIGO_TIPO_BAIXA", "Tipo Baixa"},
        {"DESCRICAO_MODALIDADE_PAGAMENTO", "Modalidade Pagamento"},
        {"CODIGO_BANCO_PAGAMENTO", "Banco Pagamento"},
        {"CODIGO_AGENCIA_PAGAMENTO", "Agência Pagamento"},
        {"NUMERO_CONTA_PAGAMENTO", "Conta Corrente Pagamento"},
        {"DOCUMENTO_PAGAMENTO", "Documento Pagamento"},
        {"NUMERO_ORDEM_VENDA", "No. Ordem Venda"},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico"},
        {"NUMERO_REFERENCIA_CLIENTE", "No. Frigorífico Cliente"},
    };
    // Each column is read-only, as titles are edited in the detail form. Only RETORNO gets a fixed
    // width and pictures, the open ring first and the full dot second.
    std::vector<plat::GridColumn> colunas;
    for (const Coluna& c : kColunas) {
        plat::GridColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        col.readOnly = true;
        if (col.fieldName == QLatin1String("RETORNO")) {
            col.alignment = Qt::AlignCenter;
            col.width = kLarguraPagFor;
            col.images = {marcaPagFor(false), marcaPagFor(true)};
        }
        colunas.push_back(col);
    }
    Grid->setColumns(std::move(colunas));
    Grid->setReadOnly(true);
    Grid->setMultiSelect(true);
    Grid->onCellStyle = [this](int row, const plat::GridColumn& c, plat::CellStyle& style) {
        corLinha(row, c, style);
    };
    Grid->setDataSource(DS_TituloPagar.get());
    // Not kept in a variable: the grid owns it from its constructor on.
    new LarguraPagFor(Grid);
    bodyLayout()->addWidget(Grid, 1);
}

void TF_Titulo_Pagar::ligaEventos() {
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    B_Recibo->onClick = [this](QWidget&) { B_ReciboClick(); };
    b_solicitacao->onClick = [this](QWidget&) { b_solicitacaoClick(); };
    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    Combo_Empresa->onChange = [this](QWidget&) { Combo_EmpresaChange(); };
    // The box is captured by value, so each handler passes on its own check box and not the loop's
    // last one.
    for (plat::CheckBox* box : {CheckBox2, CheckBox4})
        box->onClick = [this, box](QWidget&) { statusClick(box); };
    // Goes through the button, so a double click does exactly what pressing it does.
    Grid->onDblClick = [this](QWidget&) { B_Altera->click(); };
    Grid->onTitleClick = [this](plat::DBGrid& g, const plat::GridColumn& c) {
        OnCliqueTitulo(g, c);
    };

    plat::Query& q = *Q_TituloPagar;
    q.beforeOpen = [this](plat::DataSet&) { Q_TituloPagarBeforeOpen(); };
    q.afterOpen = [this](plat::DataSet&) { Q_TituloPagarAfterOpen(); };
    q.afterInsert = [this](plat::DataSet&) { Q_TituloPagarAfterInsert(); };
    q.afterEdit = [this](plat::DataSet&) { Q_TituloPagarAfterEdit(); };
    q.beforePost = [this](plat::DataSet&) { Q_TituloPagarBeforePost(); };
    q.afterPost = [this](plat::DataSet&) { Q_TituloPagarAfterPost(); };
    q.beforeDelete = [this](plat::DataSet&) { Q_TituloPagarBeforeDelete(); };
}

// Text colour: red for an open title already due, blue for the other open
// ones, the default for settled titles; white in the selected row.
void TF_Titulo_Pagar::corLinha(int row, const plat::GridColumn&, plat::CellStyle& style) {
    // Values are read by row number through valueAt, without moving the query's cursor while the
    // grid paints. A result lacking either date field leaves the colours alone.
    const plat::Query& q = *Q_TituloPagar;
    const plat::Field* baixa = q.findField(QStringLiteral("DATA_BAIXA"));
    const plat::Field* vencimento = q.findField(QStringLiteral("DATA_VENCIMENTO"));
    if (!baixa || !vencimento)
        return;
    // recNo counts from 1 and grid rows from 0, so record 5 is row 4. The white applies only while
    // the grid has the focus.
    if (Grid->hasFocus() && row == q.recNo() - 1) {
        style.foreground = Qt::white;
        return;
    }
    if (!q.valueAt(row, baixa->index()).isNull())
        return;
    const QDate vence = q.valueAt(row, vencimento->index()).toDateTime().date();
    // Compares whole days and strictly: a title due on the 10th is still blue on the 10th and
    // turns red on the 11th. A missing due date counts as not overdue.
    style.foreground =
        vence.isValid() && vence < plat::Clock::now().date() ? QColor(Qt::red) : QColor(Qt::blue);
}

// ------------------------------------------------------------------ life

TF_Titulo_Pagar_Detalhe* TF_Titulo_Pagar::detalhe() const {
    return detalhe_.data();
}

// The detail form is created along with the list and given the same main table, so it works on the
// list's current record.
void TF_Titulo_Pagar::FormCreate() {
    forms::TF_EntryGrid2::FormCreate();
    detalhe_ = plat::Form::create<TF_Titulo_Pagar_Detalhe>(this);
    F_Titulo_Pagar_Detalhe = detalhe_;
    MainTable = Q_TituloPagar.get();
    detalhe_->MainTable = Q_TituloPagar.get();
    v_origem = QStringLiteral("O");
    // Keeps the statement's text as designed, before a search has run.
    sql_titulo_pagar = Q_TituloPagar->sql().text();
    plat::Query& b = *Q_BloqueiaAlteracaoTitulo;
    // Read here for the company current at creation; this handler does not follow a later change
    // of company.
    b.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    b.open();
}

// Sets the filter controls before the search reads them. Companies are closed and reopened so that
// the combo shows their present state.
void TF_Titulo_Pagar::FormShow() {
    Q_Empresa->close();
    Q_Empresa->open();
    Combo_Empresa->setKeyValue(plat::Value(0LL));
    ComboBox1->setItemIndex(0);
    ComboBox1Change();
    // The receipt button appears only where the setting is exactly "1"; a missing or different
    // value hides it.
    B_Recibo->setVisible(frame::ConfigValue(QStringLiteral("RECIBO_TITULO_PAGAR")).toString() ==
                         QLatin1String("1"));
    utiliza_devolucao = 0;
    v_origem = QStringLiteral("T");
    // The search sets the parameters the base show's opening needs.
    B_PesquisaClick();
    forms::TF_EntryGrid2::FormShow();
}

// Releases the detail form and clears its global pointer only when that pointer means this list's
// own detail.
void TF_Titulo_Pagar::FormDestroy() {
    if (detalhe_)
        detalhe_->release();
    if (F_Titulo_Pagar_Detalhe == detalhe_)
        F_Titulo_Pagar_Detalhe = nullptr;
    forms::TF_EntryGrid2::FormDestroy();
    if (F_Titulo_Pagar == this)
        F_Titulo_Pagar = nullptr;
}

// The base form sees the key first; F9 is tested on what it leaves in key, then zeroed as used.
void TF_Titulo_Pagar::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    forms::TF_EntryGrid2::FormKeyDown(key, shift);
    if (key == Qt::Key_F9) {
        key = 0;
        B_Pesquisa->click();
    }
}

// Writes the audit row only when the setting reads "0". The text is taken by reference and emptied
// in every case, row written or not, so the caller starts its next entry from nothing.
void TF_Titulo_Pagar::Registra_Log_Talda(QString& log, const QString& acao, const QString& form) {
    if (frame::ConfigValue(QStringLiteral("ATIVA_LOG_AUDITORIA")).toString() ==
        QLatin1String("0")) {
        try {
            plat::Query q;
            q.sql().setText(QStringLiteral(
                "INSERT INTO TALDA.LOG_TALDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
                "VALUES (SESSION_USER, LOCALTIMESTAMP(0), :FORM, :ACTION, :OBSERVACAO)"));
            q.paramByName(QStringLiteral("FORM")).setAsString(form);
            q.paramByName(QStringLiteral("ACTION")).setAsString(acao);
            q.paramByName(QStringLiteral("OBSERVACAO")).setAsString(log);
            q.execSql();
        } catch (const std::exception&) {
            // The audit row never stops the clerk's work.
        }
    }
    log.clear();
}

void TF_Titulo_Pagar::InserirTituloPagar(double) {
    plat::messageDlg(QStringLiteral("Teste"), plat::MsgType::Warning, plat::Btn::Ok);
}

}  // namespace payables
