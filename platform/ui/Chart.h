#pragma once

#include <QColor>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

// One point of a series: its place on the category axis, the text shown for
// it there, and its value.
struct ChartPoint {
    double x = 0;
    QString label;
    double y = 0;
};

// A one-series chart drawn with QPainter: a line over the categories in
// order of x (square markers, each value marked), or horizontal bars in
// the order given (the first at the top). The same drawing goes to the
// screen and to a printer.
class Chart : public QWidget {
  public:
    enum class Kind { Line, HorizontalBar };
    Chart(const QString& name, Kind kind, QWidget* parent);

    Kind kind() const { return kind_; }
    QString title;
    QString footer;
    QColor seriesColor = Qt::red;
    // pt-BR number pattern of the value marks and the value axis.
    QString valueFormat = QStringLiteral("#,##0");

    void setPoints(std::vector<ChartPoint> points);
    const std::vector<ChartPoint>& points() const { return points_; }

    // Draws the whole chart into the area.
    void paintChart(QPainter& painter, const QRectF& area) const;
    // One landscape page on the printer; raises plat::Error naming the
    // printer when it cannot start.
    void print(QPrinter& printer) const;
    // The print set-up through the module's dialogs, then the page on the
    // printer chosen; false when the set-up was cancelled.
    bool printWithSetup();

    // Where printWithSetup prints: the system's printer unless replaced
    // (tests print into a PDF file).
    using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
    static void setPrinterFactory(PrinterFactory factory);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void paintLine(QPainter& p, const QRectF& plot) const;
    void paintBars(QPainter& p, const QRectF& plot) const;

    Kind kind_;
    std::vector<ChartPoint> points_;
};

}  // namespace plat
