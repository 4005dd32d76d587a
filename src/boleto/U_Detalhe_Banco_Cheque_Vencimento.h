#pragma once

#include "boleto/ChequePosicao.h"
#include "ui/DataControls.h"

namespace boleto {

// Where the due date of a post-dated cheque is printed, and the text before it.
class TF_Detalhe_Banco_Cheque_Vencimento : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Vencimento(plat::DataSource* banco, QWidget* owner = nullptr);

    plat::DBEdit* edtDescricao;  // DESCRICAO_VENCIMENTO
};

}  // namespace boleto
