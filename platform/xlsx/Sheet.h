#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace plat {
class DataSet;
}

namespace plat::xlsx {

// One cell of a sheet, in the spreadsheet's own types.
struct Cell {
    enum class Type { Empty, Text, Number, Integer, DateTime };
    Type type = Type::Empty;
    QString text;
    double number = 0;
    int64_t integer = 0;
    QDateTime dateTime;  // wall-clock value; shown as a date when its time is midnight
};

// A sheet of typed cells held in memory, to be written by writeXlsx or
// writeXls. Rows and columns count from 0 and grow as cells are set.
class Sheet {
  public:
    // The name as the formats take it: at most 31 characters, none of
    // []:*?/\ (replaced by '_'), no apostrophe first or last (the same), not
    // empty.
    explicit Sheet(const QString& name = QStringLiteral("Plan1"));

    const QString& name() const { return name_; }
    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double number);
    void setInteger(int row, int column, int64_t integer);
    void setDateTime(int row, int column, const QDateTime& dateTime);

    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return columns_; }
    // An empty cell when outside the sheet.
    const Cell& cell(int row, int column) const;
    const std::vector<Cell>& row(int row) const { return rows_[size_t(row)]; }

  private:
    Cell& at(int row, int column);

    QString name_;
    std::vector<std::vector<Cell>> rows_;
    int columns_ = 0;
};

// A date-time as the spreadsheet holds it: days since 30/12/1899 plus the
// time as a fraction of a day.
double serialDate(const QDateTime& value);
// The pattern a date-time cell shows with: "dd/mm/yyyy" at midnight,
// "hh:mm:ss" for a time alone (day 0), else both.
QString dateFormatOf(const QDateTime& value);

// Row 0: the display label of every field; then one row per record from the
// first: floating and decimal fields as numbers, whole numbers as integers,
// dates and times as date-times, any other field as its text; Nulls stay
// empty. The dataset is left past its last row.
Sheet sheetFromDataSet(DataSet& dataSet, const QString& sheetName);

}  // namespace plat::xlsx
