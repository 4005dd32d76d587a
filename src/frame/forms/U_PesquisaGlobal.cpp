#include "frame/forms/U_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Identifier.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace forms {

LazyForm<TF_PesquisaGlobal> F_PesquisaGlobal;

// ---------------------------------------------------------------- shared

TF_PesquisaBase::TF_PesquisaBase(QWidget* owner, const QString& name)
    : TF_Global_Form(owner),
      query_(std::make_unique<plat::Query>(QStringLiteral("Data_Base"))),
      source_(std::make_unique<plat::DataSource>(query_.get())) {
    setObjectName(name);
    setCaption(QStringLiteral("Pesquisa "));
    resize(560, 420);
    Query = query_.get();
    Query->setName(QStringLiteral("Query"));
    // The first rows show at once; the others come as the grid scrolls down.
    Query->setFetchSize(100);
    DataSource1 = source_.get();

    B_OK =
        ToolBar1->insertButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString(), nullptr);
    B_OK->onClick = [this](QWidget&) { setModalResult(plat::mrOk); };
    B_Cancela = ToolBar1->insertButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"),
                                       QString(), nullptr);
    B_Cancela->onClick = [this](QWidget&) { setModalResult(plat::mrCancel); };

    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                                     QStringLiteral("F3"), [this] { Pesquisa(); });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("&Cancela"),
                                   QStringLiteral("Esc"), [this] { B_Cancela->click(); });
    setPopupMenu(PopupMenu1);
    setKeyPreview(true);
}

void TF_PesquisaBase::setGrid(QWidget* grid) {
    grid_ = grid;
    dynamic_cast<plat::Control&>(*grid).onDblClick = [this](QWidget&) { GridDblClick(); };
    bodyLayout()->addWidget(grid, 1);
    PopupMenu2 = new plat::PopupMenu(QStringLiteral("PopupMenu2"), grid);
    OK1 = PopupMenu2->addItem(QStringLiteral("OK1"), QStringLiteral("&OK"), QStringLiteral("Enter"),
                              [this] { B_OK->click(); });
    plat::attachPopup(grid, PopupMenu2);
}

plat::DBGrid* TF_PesquisaBase::addDBGrid() {
    auto* grid = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    grid->setReadOnly(true);
    grid->setDataSource(DataSource1);
    setGrid(grid);
    return grid;
}

TF_PesquisaBase::~TF_PesquisaBase() {
    // A child widget would outlive the query and source it reads.
    delete grid_;
}

void TF_PesquisaBase::GridDblClick() {
    B_OK->click();
}

plat::Value TF_PesquisaBase::columnValue(int column) const {
    if (!Query->active() || Query->isEmpty())
        return {};
    if (column < 1 || column > Query->fieldCount())
        throw plat::Error(QStringLiteral("List index out of bounds (%1)").arg(column - 1));
    return Query->field(column - 1).value();
}

plat::Value TF_PesquisaBase::showModalFor(int column, std::vector<plat::Value>* row) {
    plat::Value result;
    try {
        if (showModal() == plat::mrOk && Query->active() && !Query->isEmpty()) {
            result = columnValue(column);
            for (int i = 0; row && i < Query->fieldCount(); ++i)
                row->push_back(Query->field(i).value());
        }
    } catch (...) {
        Query->close();
        throw;
    }
    Query->close();
    return result;
}

void TF_PesquisaBase::openStatement(const QStringList& lines) {
    Query->close();
    Query->sql().clear();
    for (const QString& line : lines)
        Query->sql().add(line);  // a line with breaks becomes several
    Query->open();
}

void TF_PesquisaBase::FormKeyPress(QChar& key) {
    QWidget* focused = activeControl();
    if (key != QChar(13) || !searchPanel_ || !focused || !searchPanel_->isAncestorOf(focused))
        return;
    key = QChar();
    Pesquisa();
    grid_->setFocus();
}

// ---------------------------------------------------------------- TF_PesquisaGlobal

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* owner)
    : TF_PesquisaBase(owner, QStringLiteral("F_PesquisaGlobal")) {
    DBGrid1 = addDBGrid();
    DBGrid1->onTitleClick = CliqueTituloGrid;

    Panel1 = new plat::Panel(QStringLiteral("Panel1"), body());
    // The word as wide as the dialog, with its button; how it matches below.
    auto* lines = new QVBoxLayout(Panel1);
    auto* row = new QHBoxLayout;
    auto* matching = new QHBoxLayout;
    lines->addLayout(row);
    lines->addLayout(matching);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), Panel1);
    RadioButton1 =
        new plat::RadioButton(QStringLiteral("RadioButton1"), QStringLiteral("Conteúdo"), Panel1);
    RadioButton2 = new plat::RadioButton(QStringLiteral("RadioButton2"),
                                         QStringLiteral("Iniciado por"), Panel1);
    RadioButton3 = new plat::RadioButton(QStringLiteral("RadioButton3"),
                                         QStringLiteral("Finalizado por"), Panel1);
    RadioButton1->setChecked(true);
    B_Pesquisa =
        new plat::Button(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), Panel1);
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    row->addWidget(Word_Search, 1);
    row->addWidget(B_Pesquisa);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3})
        matching->addWidget(w);
    matching->addStretch();
    bodyLayout()->insertWidget(0, Panel1);
    setSearchPanel(Panel1);
}

void TF_PesquisaGlobal::bindWord() {
    const QString word = Word_Search->text().trimmed().toUpper();
    const QString pattern = RadioButton2->isChecked() ? word + QLatin1Char('%')
                            : RadioButton3->isChecked()
                                ? QLatin1Char('%') + word
                                : QLatin1Char('%') + word + QLatin1Char('%');
    Query->paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    bindWord();
    Query->close();
    Query->open();
}

void TF_PesquisaGlobal::FormShow() {
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        bindWord();
    } else {
        DBGrid1->setFocus();
    }
    Query->close();
    Query->open();
}

plat::Value TF_PesquisaGlobal::Open() {
    Results.clear();
    return showModalFor(ResultField, &Results);
}

plat::Value TF_PesquisaGlobal::GetResults(int index) const {
    return index >= 1 && index <= int(Results.size()) ? Results[size_t(index - 1)] : plat::Value();
}

// ---------------------------------------------------------------- title click

namespace {

// The statement cut where the old run time's sorting cut it: the part before
// the first "where" (or "order by"), the condition after "where", and the
// order list after "order by".
struct SqlParts {
    QString head;
    QString condition;
    QString order;
};

SqlParts cutSql(const QString& text) {
    const QString lower = text.toLower();
    const qsizetype where = lower.indexOf(QLatin1String("where"));
    const qsizetype order = lower.indexOf(QLatin1String("order by"));
    SqlParts parts;
    parts.head = text.left(where >= 0 ? where : order >= 0 ? order : text.size());
    if (where >= 0) {
        const qsizetype from = where + 6;
        parts.condition = order > where ? text.mid(from, order - from) : text.mid(from);
    }
    if (order >= 0)
        parts.order = text.mid(order + 9);
    return parts;
}

}  // namespace

void CliqueTituloGrid(plat::DBGrid& grid, const plat::GridColumn& column) {
    auto* query = dynamic_cast<plat::Query*>(grid.dataSet());
    plat::Field* field = query ? query->findField(column.fieldName) : nullptr;
    if (!field)
        return;
    plat::WaitCursor wait;
    // The query keeps its parameters' types and values across a new text.
    const QString old = query->sql().text();
    const SqlParts parts = cutSql(old);
    QString text = parts.head;
    if (!parts.condition.trimmed().isEmpty())
        text += QStringLiteral(" where ") + parts.condition.trimmed();
    const QString quoted = plat::quoteIdentifier(field->fieldName());
    const QString direction =
        old.contains(QStringLiteral(" order by ") + quoted + QStringLiteral(" ASC /* ORDER ASC */"))
            ? QStringLiteral(" DESC /* ORDER DESC */")
            : QStringLiteral(" ASC /* ORDER ASC */");
    if (parts.order.trimmed() != quoted)
        text += QStringLiteral(" order by ") + quoted + direction;
    try {
        query->sql().setText(text);
        query->open();
    } catch (const std::exception&) {
        plat::messageDlg(QStringLiteral("Erro no filtro!"), plat::MsgType::Error, plat::Btn::Ok);
        query->sql().setText(old);
        query->open();
        throw plat::SilentAbort();
    }
}

}  // namespace forms
