#pragma once

#include <QWidget>

namespace plat {

class GridView;

// The strip under a grid view's rows with each column's footer summary,
// kept under its column as the columns move, resize and scroll.
class GridFooter : public QWidget {
  public:
    explicit GridFooter(GridView* view);
    int rowHeight() const;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    GridView* view_;
};

}  // namespace plat
