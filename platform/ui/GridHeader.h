#pragma once

#include <QHeaderView>

namespace plat {

class GridView;

// The titles of a grid view: each column's caption with its sort mark, and,
// in a banded view, a row of band captions above the columns of each band.
// Clicks on the band row neither sort nor resize.
class GridHeader : public QHeaderView {
  public:
    explicit GridHeader(GridView* view);

    QSize sizeHint() const override;
    // Height of the band row; 0 without bands.
    int bandRowHeight() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    bool inBandRow(const QMouseEvent* e) const;
    void paintBand(QPainter& painter, int band, int left, int right) const;

    GridView* view_;
    bool pressedBelow_ = false;  // the press that a release ends came below the band row
};

}  // namespace plat
