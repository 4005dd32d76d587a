#pragma once

namespace wscontracts {

// The start-up steps of every contract unit, in the fixed order of the
// library's load: the frame's load calls it once, on the loading thread,
// before any entry point runs. Each unit's guard makes a second call harmless.
void registerAll();
// The shut-down steps, in the reverse order, when the library unloads.
void unregisterAll();

}  // namespace wscontracts
