#pragma once

namespace plat {
class DataSet;
}

namespace frame {

// Writes a cached-updates data set's pending changes at once. A refused write
// drops them all (the rows go back to what was read) and raises; no commit.
void GravaPendentes(plat::DataSet& q);

}  // namespace frame
