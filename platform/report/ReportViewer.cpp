#include "report/ReportViewer.h"

#include <QPainter>
#include <QScrollBar>

#include "report/Report.h"

namespace plat::report {

// The page being shown, painted at the viewer's scale.
class PageCanvas : public QWidget {
  public:
    explicit PageCanvas(ReportViewer* viewer) : QWidget(viewer), viewer_(viewer) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        Report* r = viewer_->report();
        if (!r || viewer_->pageCount() == 0)
            return;
        r->paintPage(viewer_->pageNo() - 1, p, viewer_->scale());
    }

  private:
    ReportViewer* viewer_;
};

ReportViewer::ReportViewer(const QString& name, QWidget* parent)
    : QScrollArea(parent), canvas_(new PageCanvas(this)) {
    setObjectName(name);
    setWidget(canvas_);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Dark);
}

void ReportViewer::setReport(Report* report) {
    report_ = report;
    generated_ = false;
    page_ = 0;
    refresh();
}

void ReportViewer::generate() {
    if (!report_ || generated_)
        return;
    if (onStatusChange)
        onStatusChange(QStringLiteral("Gerando páginas..."));
    report_->pages();
    generated_ = true;
    if (onStatusChange)
        onStatusChange(QStringLiteral("Páginas: %1").arg(pageCount()));
    refresh();
}

int ReportViewer::pageCount() const {
    return report_ ? const_cast<Report*>(report_)->pageCount() : 0;
}

void ReportViewer::gotoPage(int pageNo) {
    const int count = pageCount();
    if (count == 0)
        return;
    const int target = std::clamp(pageNo, 1, count) - 1;
    if (target == page_)
        return;
    page_ = target;
    refresh();
    verticalScrollBar()->setValue(0);
    if (onPageChange)
        onPageChange(page_ + 1);
}

void ReportViewer::setZoom(ZoomMode mode, int percent) {
    mode_ = mode;
    percent_ = percent;
    refresh();
}

double ReportViewer::scale() const {
    if (!report_)
        return 1;
    const QSizeF page = report_->pageSize();
    const double screen = logicalDpiX() / 96.0;  // report units are 1/96 inch
    switch (mode_) {
        case ZoomMode::PageWidth:
            return (viewport()->width() - 8) / page.width();
        case ZoomMode::WholePage:
            return std::min((viewport()->width() - 8) / page.width(),
                            (viewport()->height() - 8) / page.height());
        case ZoomMode::Percent:
            return screen * percent_ / 100.0;
    }
    return 1;
}

void ReportViewer::refresh() {
    if (!report_) {
        canvas_->resize(0, 0);
        return;
    }
    const QSizeF page = report_->pageSize();
    const double s = scale();
    canvas_->resize(int(page.width() * s), int(page.height() * s));
    canvas_->update();
}

void ReportViewer::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    if (mode_ != ZoomMode::Percent)
        refresh();
}

}  // namespace plat::report
