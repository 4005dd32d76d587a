#pragma once

#include <initializer_list>

class QGridLayout;
class QString;
class QWidget;
namespace forms {
class TF_Global_Form;
}
namespace plat {
class Label;
}

// The captioned rows the client's editors lay their controls out in.
namespace registry {

// A row of the window's body: the caption, then the controls side by side.
// The controls keep their width and the row ends in a stretch, or, with
// esticaControles, the controls share the row's width.
void LinhaRotulada(forms::TF_Global_Form& tela, const char* titulo,
                   std::initializer_list<QWidget*> controles, bool esticaControles = false);

// A row of a grid: the caption in the first column, the controls in the next
// ones; `linha` moves on to the next row. Returns the caption.
plat::Label* LinhaGrade(QGridLayout* grade, int& linha, const QString& titulo,
                        std::initializer_list<QWidget*> controles);

}  // namespace registry
