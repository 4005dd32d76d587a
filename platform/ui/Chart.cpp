#include "ui/Chart.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/Error.h"
#include "core/Fmt.h"
#include "ui/Dialogs.h"

namespace plat {

namespace {

Chart::PrinterFactory& chartPrinterFactory() {
    static Chart::PrinterFactory f;
    return f;
}

// A round step for about five divisions of the range.
double chartPassoEixo(double amplitude) {
    if (amplitude <= 0)
        return 1;
    const double bruto = amplitude / 5;
    const double base = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (bruto <= m * base)
            return m * base;
    return 10 * base;
}

}  // namespace

Chart::Chart(const QString& name, Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    setObjectName(name);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(320, 200);
}

void Chart::setPoints(std::vector<ChartPoint> points) {
    points_ = std::move(points);
    if (kind_ == Kind::Line)
        std::stable_sort(points_.begin(), points_.end(),
                         [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    update();
}

void Chart::setPrinterFactory(PrinterFactory factory) {
    chartPrinterFactory() = std::move(factory);
}

void Chart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintChart(p, rect());
}

void Chart::paintChart(QPainter& p, const QRectF& area) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF fm(p.font());
    const double linha = fm.height();
    QRectF resto = area.adjusted(linha, linha / 2, -linha, -linha / 2);
    if (!title.isEmpty()) {
        QFont f = p.font();
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(resto.left(), resto.top(), resto.width(), linha * 1.5), Qt::AlignCenter,
                   title);
        p.setFont(QFont(f.family(), f.pointSize()));
        resto.setTop(resto.top() + linha * 2);
    }
    if (!footer.isEmpty()) {
        p.drawText(QRectF(resto.left(), resto.bottom() - linha, resto.width(), linha),
                   Qt::AlignCenter, footer);
        resto.setBottom(resto.bottom() - linha * 1.5);
    }
    if (kind_ == Kind::Line)
        paintLine(p, resto);
    else
        paintBars(p, resto);
    p.restore();
}

void Chart::paintLine(QPainter& p, const QRectF& area) const {
    const QFontMetricsF fm(p.font());
    const double linha = fm.height();
    double minimo = 0;
    double maximo = 0;
    for (const ChartPoint& c : points_) {
        minimo = std::min(minimo, c.y);
        maximo = std::max(maximo, c.y);
    }
    const double passo = chartPassoEixo(maximo - minimo);
    minimo = std::floor(minimo / passo) * passo;
    maximo = std::ceil(maximo / passo) * passo;
    if (maximo <= minimo)
        maximo = minimo + passo;
    double largura = 0;
    for (double v = minimo; v <= maximo + passo / 2; v += passo)
        largura = std::max(largura, fm.horizontalAdvance(fmt::formatFloat(valueFormat, v)));
    const QRectF plot = area.adjusted(largura + linha / 2, linha * 1.5, -linha, -linha * 1.5);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    auto yDe = [&](double v) {
        return plot.bottom() - (v - minimo) / (maximo - minimo) * plot.height();
    };
    p.setPen(QColor(220, 220, 220));
    for (double v = minimo; v <= maximo + passo / 2; v += passo) {
        const double y = yDe(v);
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), y - linha / 2, largura, linha),
                   Qt::AlignRight | Qt::AlignVCenter, fmt::formatFloat(valueFormat, v));
        p.setPen(QColor(220, 220, 220));
    }
    p.setPen(Qt::black);
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    const size_t n = points_.size();
    if (n == 0)
        return;
    auto xDe = [&](size_t i) {
        return n == 1 ? plot.center().x()
                      : plot.left() + plot.width() * (double(i) + 0.5) / double(n);
    };
    QPainterPath caminho;
    for (size_t i = 0; i < n; ++i) {
        const QPointF ponto(xDe(i), yDe(points_[i].y));
        if (i == 0)
            caminho.moveTo(ponto);
        else
            caminho.lineTo(ponto);
        p.drawText(QRectF(ponto.x() - plot.width() / double(n) / 2, plot.bottom() + 2,
                          plot.width() / double(n), linha),
                   Qt::AlignHCenter | Qt::AlignTop, points_[i].label);
    }
    p.setPen(QPen(seriesColor, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(caminho);
    p.setBrush(seriesColor);
    for (size_t i = 0; i < n; ++i) {
        const QPointF ponto(xDe(i), yDe(points_[i].y));
        p.setPen(seriesColor);
        p.drawRect(QRectF(ponto.x() - 3, ponto.y() - 3, 6, 6));
        p.setPen(Qt::black);
        p.drawText(QRectF(ponto.x() - 60, ponto.y() - linha - 4, 120, linha),
                   Qt::AlignHCenter | Qt::AlignBottom, fmt::formatFloat(valueFormat, points_[i].y));
    }
}

void Chart::paintBars(QPainter& p, const QRectF& area) const {
    const QFontMetricsF fm(p.font());
    const double linha = fm.height();
    double maximo = 0;
    double rotulos = 0;
    double marcas = 0;
    for (const ChartPoint& c : points_) {
        maximo = std::max(maximo, c.y);
        rotulos = std::max(rotulos, fm.horizontalAdvance(c.label));
        marcas = std::max(marcas, fm.horizontalAdvance(fmt::formatFloat(valueFormat, c.y)));
    }
    rotulos = std::min(rotulos, area.width() / 2);
    const QRectF plot = area.adjusted(rotulos + linha / 2, 0, -(marcas + linha), 0);
    p.setPen(Qt::black);
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    const size_t n = points_.size();
    if (n == 0 || plot.width() <= 0)
        return;
    const double faixa = plot.height() / double(n);
    for (size_t i = 0; i < n; ++i) {
        const ChartPoint& c = points_[i];
        const double topo = plot.top() + faixa * double(i);
        const double comprimento = maximo > 0 ? std::max(0.0, c.y) / maximo * plot.width() : 0;
        const QRectF barra(plot.left(), topo + faixa * 0.15, comprimento, faixa * 0.7);
        p.fillRect(barra, seriesColor);
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), topo, rotulos, faixa), Qt::AlignRight | Qt::AlignVCenter,
                   fm.elidedText(c.label, Qt::ElideRight, rotulos));
        p.drawText(QRectF(barra.right() + 4, topo, marcas + linha, faixa),
                   Qt::AlignLeft | Qt::AlignVCenter, fmt::formatFloat(valueFormat, c.y));
    }
}

void Chart::print(QPrinter& printer) const {
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        throw Error(
            printFailureMessage(printer, title.isEmpty() ? QStringLiteral("o gráfico") : title));
    paintChart(
        p, printer.pageLayout()
               .paintRectPixels(printer.resolution())
               .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft()));
    p.end();
}

bool Chart::printWithSetup() {
    PrintSetup setup;
    if (!Dialogs::current().printSetup(setup))
        return false;
    std::unique_ptr<QPrinter> printer = chartPrinterFactory()
                                            ? chartPrinterFactory()()
                                            : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!applyPrintSetup(*printer, setup))
        throw Error(
            printFailureMessage(setup, title.isEmpty() ? QStringLiteral("o gráfico") : title));
    print(*printer);
    return true;
}

}  // namespace plat
