#pragma once

#include <QString>

namespace plat {

class GridView;

// A grid view's layout in a file of its own (INI text): for each column, by
// its name, its place, visibility, width, sort order and grouping level.
// Both raise plat::Error when the file cannot be written or read as a layout.

// Replaces whatever the file held.
void storeGridLayout(const GridView& view, const QString& path);
// Columns the file does not name keep their settings and come after those it
// names; names the view lacks are passed over.
void restoreGridLayout(GridView& view, const QString& path);

}  // namespace plat
