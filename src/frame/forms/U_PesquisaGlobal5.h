#pragma once

#include "ui/Form.h"

namespace forms {

// A shared look-up dialog, created once at load and reused by every screen.
class TF_PesquisaGlobal5 : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

}  // namespace forms
