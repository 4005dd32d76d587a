#pragma once

#include "core/Currency.h"
#include "core/Value.h"
#include "frame/forms/C_Filter.h"
#include "ui/Edits.h"

namespace registry {

// "Simulador de Crédito": how much of a crop a credit value buys on a base
// date, per hectare of the crop's average productivity and in kilograms.
class TF_Simulador_Credito : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Simulador_Credito(QWidget* owner = nullptr);

    // The value simulated; "&OK" stores what was typed.
    plat::Currency Valor;

    plat::Edit* edValor;
    plat::DateEdit* edDataBase;
    plat::Edit* edCultura;
    plat::SpeedButton* sbCultura;
    plat::Label* lblCultura;
    plat::Edit* edQuantidade;
    plat::Label* lblUnidade;
    plat::Edit* edHA;
    plat::Edit* edKG;

    void edCulturaExit();
    void sbCulturaClick();
    void CalculaQuantidade();
    void CalculaConversao();
    void B_OKClick() override;

  protected:
    void FormShow() override;

  private:
    plat::Currency valorDigitado() const;
    plat::Value idCultura_;
    double produtividade_ = 0;
    double fatorKg_ = 0;
};

}  // namespace registry
