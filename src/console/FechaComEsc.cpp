/*
 * A pop-up menu whose single item has Esc as its shortcut turns that key into the form's closeForm
 * call.
 */
#include "console/FechaComEsc.h"

#include "ui/Form.h"
#include "ui/Menus.h"

namespace console {

void FechaComEsc(plat::Form& janela) {
    auto* menu = new plat::PopupMenu(QStringLiteral("PopupMenuEsc"), &janela);
    menu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                  [&janela] { janela.closeForm(); });
    janela.setPopupMenu(menu);
}

}  // namespace console
