/*
 * Applies cached changes; commitUpdates runs only after success, cancelUpdates before the rethrow.
 */
#include "frame/GravaPendentes.h"

#include "db/DataSet.h"

namespace frame {

void GravaPendentes(plat::DataSet& q) {
    try {
        q.applyUpdates();
    } catch (...) {
        q.cancelUpdates();
        throw;
    }
    q.commitUpdates();
}

}  // namespace frame
