#pragma once

#include "ui/Form.h"

namespace forms {

// A shared look-up dialog, created once at load and reused by every screen.
class TF_PesquisaGlobal : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

}  // namespace forms
