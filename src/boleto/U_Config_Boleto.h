#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace boleto {

class TF_TipoCodBar;

// True when the name is a column of the payment-modality row, the only
// places a bar-code piece can go.
bool NomeCampoValido(const QString& nome);

// "Detalhes Pagamento Eletrônico": one field row of a bar-code type: which
// column of the payment-modality row takes the piece, where it starts and how
// long it is, in the bar code or in the typed line.
class TF_Config_Boleto : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Config_Boleto(TF_TipoCodBar* tipo);

    plat::DBEdit* DBEdit1;  // ORDEM
    plat::DBEdit* DBEdit2;  // NOME_CAMPO
    plat::DBEdit* DBEdit3;  // DESCRICAO
    plat::DBEdit* DBEdit4;  // POSICAO
    plat::DBEdit* DBEdit5;  // TAMANHO
    plat::DBRadioGroup* rgTipo;
    plat::SpeedButton* B_Campo;

    void B_CampoClick();
    void DBEdit2Exit();

  protected:
    void FormShow() override;
};

}  // namespace boleto
