// The library itself: what runs when the host loads and unloads it. Only the
// shared library is built with this file; the tests start the frame by hand.
#include "module/Library.h"

namespace {

struct LoadTime {
    LoadTime() { frame::libraryLoad(); }
    ~LoadTime() { frame::libraryUnload(); }
} loadTime;

}  // namespace
