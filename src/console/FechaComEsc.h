#pragma once

namespace plat {
class Form;
}

namespace console {

// Escape closes the window the way its own exit does, so that a window
// holding something not yet saved asks about it first: the rule of the
// console's dialogs whose base gives Escape no meaning of its own.
void FechaComEsc(plat::Form& janela);

}  // namespace console
