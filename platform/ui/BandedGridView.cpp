#include "ui/BandedGridView.h"

namespace plat {

BandedGridView::BandedGridView(const QString& name, QWidget* parent) : GridView(name, parent) {}

void BandedGridView::setBands(std::vector<GridBand> bands) {
    bands_ = std::move(bands);
    bandsChanged();
}

const GridBand* BandedGridView::band(int i) const {
    return i >= 0 && i < bandCount() ? &bands_[size_t(i)] : nullptr;
}

void BandedGridView::setBandVisible(int i, bool visible) {
    bands_[size_t(i)].visible = visible;
    bandsChanged();
}

void BandedGridView::setBandCaption(int i, const QString& caption) {
    bands_[size_t(i)].caption = caption;
    bandsChanged();
}

}  // namespace plat
