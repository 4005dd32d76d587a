#pragma once

#include <exception>

#include "ui/Form.h"

namespace frame {

// The error dialog every unhandled error ends in.
class TF_Erro : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* owner = nullptr);
    // The application's handler of unhandled errors.
    void Translate(const std::exception& error);
};

extern TF_Erro* F_Erro;

}  // namespace frame
