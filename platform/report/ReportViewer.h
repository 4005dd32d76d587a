#pragma once

#include <QScrollArea>
#include <functional>

namespace plat::report {

class Report;
class PageCanvas;

// Shows a report's pages on screen, one page at a time, at a zoom.
class ReportViewer : public QScrollArea {
  public:
    enum class ZoomMode { PageWidth, WholePage, Percent };

    ReportViewer(const QString& name, QWidget* parent);

    void setReport(Report* report);
    Report* report() const { return report_; }
    // Lays every page out once (nothing happens the second time).
    void generate();
    int pageCount() const;
    int pageNo() const { return page_ + 1; }  // 1-based; 0 without pages
    void gotoPage(int pageNo);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(pageNo() - 1); }
    void nextPage() { gotoPage(pageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    void setZoom(ZoomMode mode, int percent = 100);
    ZoomMode zoomMode() const { return mode_; }
    // Screen pixels per report unit.
    double scale() const;

    std::function<void(int pageNo)> onPageChange;
    std::function<void(const QString& status)> onStatusChange;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void refresh();

    Report* report_ = nullptr;
    PageCanvas* canvas_;
    int page_ = 0;
    ZoomMode mode_ = ZoomMode::PageWidth;
    int percent_ = 100;
    bool generated_ = false;
};

}  // namespace plat::report
