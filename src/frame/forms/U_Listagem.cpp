#include "frame/forms/U_Listagem.h"

#include <cmath>

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/BandedGridView.h"
#include "ui/ColumnWidth.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"
#include "ui/GridView.h"

namespace forms {

using namespace plat::report;

namespace {

struct Column {
    QString title;
    QString field;
    double width;
    Qt::Alignment titleAlignment;
    Qt::Alignment alignment;
};

// Room between a column's text and its neighbour's.
constexpr double kListagemGap = 6;

// The column's width on the page: the screen's, or what its title and its
// widest value (of the rows at hand) take in the report's fonts when more.
double listagemWidth(const Column& c, const Label& label, const DataText& text,
                     const plat::DataSet* ds) {
    double needed = textWidth(label.font, c.title);
    const plat::Field* f = ds ? ds->findField(c.field) : nullptr;
    if (f && ds->active()) {
        const int rows = std::min(ds->fetchedCount(), plat::kRowsMeasuredForWidth);
        for (int row = 0; row < rows; ++row)
            needed = std::max(needed,
                              textWidth(text.font, f->displayTextOf(ds->valueAt(row, f->index()))));
    }
    return std::max(c.width, std::ceil(needed + kListagemGap));
}

// Lays the columns out on the report, turning it to landscape once when they
// do not fit in portrait; returns the titles of those that fit in neither.
QStringList layColumns(TF_Relatorio_Default& report, Band& header, Band& detail, plat::DataSet* ds,
                       const std::vector<Column>& columns) {
    QStringList left;
    double x = 0;
    for (Column c : columns) {
        Label& label = header.addLabel(QStringLiteral("QRLabel_%1").arg(c.field),
                                       QRectF(x, 2, c.width, 16), c.title);
        label.font.setBold(true);
        label.alignment = c.titleAlignment;
        DataText& text = detail.addDataText(QStringLiteral("QRDBText_%1").arg(c.field),
                                            QRectF(x, 1, c.width, 16), ds, c.field);
        text.alignment = c.alignment;
        // The gap stays at the column's right: a text aligned right there
        // never touches the next column's.
        c.width = listagemWidth(c, label, text, ds);
        label.setWidth(c.width - kListagemGap);
        text.setWidth(c.width - kListagemGap);
        if (x + c.width > detail.width() && report.orientation == Report::Orientation::Portrait) {
            report.orientation = Report::Orientation::Landscape;
            for (Item* i : std::initializer_list<Item*>{report.QRLabel5, report.QRSysData1,
                                                        report.QRLabel6, report.QRSysData2}) {
                i->moveBy(328, 0);
            }
        }
        if (x + c.width > detail.width()) {
            header.remove(&label);
            detail.remove(&text);
            left << c.title;
            continue;
        }
        x += c.width;
    }
    if (!left.isEmpty()) {
        plat::messageDlg(
            QStringLiteral(
                "As colunas abaixo não cabem na largura da página e ficaram fora da listagem:\n%1")
                .arg(left.join(QStringLiteral(", "))),
            plat::MsgType::Information, plat::Btn::Ok);
    }
    return left;
}

bool numeric(const plat::Field* f) {
    return f && f->isNumeric();
}

std::vector<Column> fromDBGrid(plat::DBGrid& grid, bool rightAlignNumbers) {
    std::vector<Column> out;
    const auto& shown = grid.shownColumns();
    for (size_t i = 0; i < shown.size(); ++i) {
        const plat::GridColumn& g = shown[i];
        plat::Field* f = grid.fieldOf(int(i));
        Column c{!g.title.isEmpty() ? g.title
                 : f                ? f->displayLabel()
                                    : g.fieldName,
                 g.fieldName, double(g.width), g.titleAlignment,
                 g.alignment ? g.alignment : Qt::AlignLeft};
        if (rightAlignNumbers)
            c.titleAlignment = c.alignment = numeric(f) ? Qt::AlignRight : Qt::AlignLeft;
        out.push_back(c);
    }
    return out;
}

std::vector<Column> fromView(plat::GridView& view, bool onlyShown) {
    std::vector<Column> out;
    for (int i = 0; i < view.columnCount(); ++i) {
        if (onlyShown && !view.columnShown(i))
            continue;
        plat::Field* f = view.fieldOf(i);
        const bool right = f && (f->isNumeric() || f->dataType() == plat::FieldType::String ||
                                 f->dataType() == plat::FieldType::Memo || f->isDateTime());
        const Qt::Alignment a = right ? Qt::AlignRight : Qt::AlignLeft;
        out.push_back(
            {view.captionOf(i), view.column(i).fieldName, double(view.columnWidth(i)), a, a});
    }
    return out;
}

}  // namespace

TF_Listagem::TF_Listagem() {
    ColumnHeaderBand1 = &addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 18);
}

void TF_Listagem::CriaRelatorio(plat::DBGrid& Grid) {
    dataSet = Grid.dataSet();
    if (!dataSet)
        return;
    omitidas =
        layColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, fromDBGrid(Grid, false));
}

TF_Listagem5::TF_Listagem5() {
    ColumnHeaderBand1 = &addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 20);
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 18);
}

void TF_Listagem5::CriaRelatorio(plat::DBGrid& Grid) {
    dataSet = Grid.dataSet();
    if (!dataSet)
        return;
    omitidas = layColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, fromDBGrid(Grid, true));
}

void TF_Listagem5::CriaRelatorio(plat::GridView& View) {
    dataSet = View.dataSet();
    if (!dataSet)
        return;
    omitidas = layColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, fromView(View, false));
}

void TF_Listagem5::CriaRelatorio(plat::BandedGridView& View) {
    dataSet = View.dataSet();
    if (!dataSet)
        return;
    omitidas = layColumns(*this, *ColumnHeaderBand1, *DetailBand1, dataSet, fromView(View, true));
}

}  // namespace forms
