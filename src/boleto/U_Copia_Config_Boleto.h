#pragma once

#include "db/Query.h"
#include "frame/NumEdit.h"
#include "frame/forms/C_Filter.h"

namespace boleto {

// "Copiar Configuração do Boleto de um Banco para Outro": copies one
// bar-code type with its field rows to another (or the same) bank, all or
// nothing.
class TF_Copia_Config_Boleto : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Copia_Config_Boleto(QWidget* owner = nullptr);

    qint64 codigoBancoOrigem = 0;
    qint64 idTipoCodBarOrigem = 0;
    plat::Label* L_BancoOrigem;
    plat::Label* L_TipoCodBarOrigem;
    frame::TNumEdit* edtBanco;
    plat::SpeedButton* b_banco;
    plat::Label* L_NomeBancoDestino;
    plat::Query Q_ExecCopia;

    void b_bancoClick();
    void edtBancoExit();
    void B_OKClick() override;

  private:
    void copia();
};

}  // namespace boleto
