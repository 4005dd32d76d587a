#pragma once

#include "ui/Form.h"

namespace forms {

// A shared look-up dialog, created once at load and reused by every screen.
class TF_PesquisaGlobal2 : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

}  // namespace forms
