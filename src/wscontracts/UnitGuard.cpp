#include "wscontracts/UnitGuard.h"

namespace wscontracts {

bool UnitGuard::enter() {
    return counter_.fetch_sub(1) == 0;
}

bool UnitGuard::leave() {
    return counter_.fetch_add(1) == -1;
}

}  // namespace wscontracts
