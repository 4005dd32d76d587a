#include "xlsx/Sheet.h"

#include "db/DataSet.h"
#include "db/Field.h"

namespace plat::xlsx {

Sheet::Sheet(const QString& name)
    : name_(name.isEmpty() ? QStringLiteral("Plan1") : name.left(31)) {
    for (QChar& ch : name_)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = QLatin1Char('_');
    // Nor may it start or end with an apostrophe.
    if (name_.startsWith(QLatin1Char('\'')))
        name_[0] = QLatin1Char('_');
    if (name_.endsWith(QLatin1Char('\'')))
        name_[name_.size() - 1] = QLatin1Char('_');
}

Cell& Sheet::at(int row, int column) {
    if (row >= int(rows_.size()))
        rows_.resize(size_t(row) + 1);
    std::vector<Cell>& cells = rows_[size_t(row)];
    if (column >= int(cells.size()))
        cells.resize(size_t(column) + 1);
    columns_ = std::max(columns_, column + 1);
    return cells[size_t(column)];
}

void Sheet::setText(int row, int column, const QString& text) {
    Cell& c = at(row, column) = Cell();
    c.type = Cell::Type::Text;
    c.text = text;
}

void Sheet::setNumber(int row, int column, double number) {
    Cell& c = at(row, column) = Cell();
    c.type = Cell::Type::Number;
    c.number = number;
}

void Sheet::setInteger(int row, int column, int64_t integer) {
    Cell& c = at(row, column) = Cell();
    c.type = Cell::Type::Integer;
    c.integer = integer;
}

void Sheet::setDateTime(int row, int column, const QDateTime& dateTime) {
    Cell& c = at(row, column) = Cell();
    c.type = Cell::Type::DateTime;
    c.dateTime = dateTime;
}

const Cell& Sheet::cell(int row, int column) const {
    static const Cell empty;
    if (row < 0 || row >= int(rows_.size()))
        return empty;
    const std::vector<Cell>& cells = rows_[size_t(row)];
    return column >= 0 && column < int(cells.size()) ? cells[size_t(column)] : empty;
}

double serialDate(const QDateTime& value) {
    const double fraction = double(value.time().msecsSinceStartOfDay()) / 86400000.0;
    return double(QDate(1899, 12, 30).daysTo(value.date())) + fraction;
}

QString dateFormatOf(const QDateTime& value) {
    if (value.date() == QDate(1899, 12, 30))
        return QStringLiteral("hh:mm:ss");
    if (value.time() == QTime(0, 0))
        return QStringLiteral("dd/mm/yyyy");
    return QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

Sheet sheetFromDataSet(DataSet& dataSet, const QString& sheetName) {
    Sheet sheet(sheetName);
    const int columns = dataSet.fieldCount();
    for (int c = 0; c < columns; ++c)
        sheet.setText(0, c, dataSet.field(c).displayLabel());
    int row = 1;
    for (dataSet.first(); !dataSet.eof(); dataSet.next(), ++row) {
        for (int c = 0; c < columns; ++c) {
            const Field& f = dataSet.field(c);
            if (f.isNull())
                continue;
            if (f.dataType() == FieldType::Integer)
                sheet.setInteger(row, c, f.asInteger());
            else if (f.isNumeric())
                sheet.setNumber(row, c, f.asFloat());
            else if (f.isDateTime())
                sheet.setDateTime(row, c, f.asDateTime());
            else if (f.dataType() != FieldType::Blob)
                sheet.setText(row, c, f.asString());
        }
    }
    return sheet;
}

}  // namespace plat::xlsx
