#pragma once

#include "ui/GridView.h"

namespace plat {

// A grid view whose columns sit under bands: a row of band captions above the
// column titles, each over the columns of its band (GridViewColumn::band).
// Hiding a band hides its columns.
class BandedGridView : public GridView {
  public:
    BandedGridView(const QString& name, QWidget* parent);

    void setBands(std::vector<GridBand> bands);
    int bandCount() const override { return int(bands_.size()); }
    const GridBand* band(int i) const override;
    void setBandVisible(int i, bool visible);
    void setBandCaption(int i, const QString& caption);

  private:
    std::vector<GridBand> bands_;
};

}  // namespace plat
