#pragma once

#include "boleto/ChequePosicao.h"

namespace boleto {

// Where the payee is printed.
class TF_Detalhe_Banco_Cheque_Nominal : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Nominal(plat::DataSource* banco, QWidget* owner = nullptr);
};

}  // namespace boleto
