// The contract units' registrations, made when first wanted: the module's
// load leaves them here, and the first reader of the registries, the journal
// or the namespace roles runs them (nothing of them is wanted before the
// module's first window is painted).
#pragma once

#include <functional>

namespace plat::soap {

// Keeps the registrations for the first use (after running any left before).
void registerOnFirstUse(std::function<void()> registrations);
// Runs the registrations left, once. The registrations' own calls, and
// calls from other threads while they run, wait or pass as they should:
// the second finds nothing left.
void runPendingRegistrations();
// Forgets registrations never run; true when there were some.
bool dropPendingRegistrations();

}  // namespace plat::soap
