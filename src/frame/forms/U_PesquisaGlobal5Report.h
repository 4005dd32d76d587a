#pragma once

#include "ui/Form.h"

namespace forms {

// A shared look-up dialog, created once at load and reused by every screen.
class TF_PesquisaGlobal5Report : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

}  // namespace forms
