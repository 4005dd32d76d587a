#pragma once

#include "frame/forms/C_Filter.h"
#include "ui/Choices.h"
#include "ui/Containers.h"

namespace forms {

// The choice between an analytic and a synthetic report (exactly one is
// always ticked), and whether comments print.
class TF_Tipos_Relatorio : public TFilter {
    Q_OBJECT
  public:
    explicit TF_Tipos_Relatorio(QWidget* owner = nullptr);

    plat::GroupBox* GroupBox1;
    plat::CheckBox* CheckBox1;  // Analítico
    plat::CheckBox* CheckBox2;  // Sintético
    plat::CheckBox* CheckBox3;  // Imprimir Comentários
    QString resultado;

    void B_OKClick() override;
    void B_CancelaClick() override;

  private:
    void analitico();
    void sintetico();
    bool updating_ = false;
};

}  // namespace forms
