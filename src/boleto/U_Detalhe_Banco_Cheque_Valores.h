#pragma once

#include "boleto/ChequePosicao.h"

namespace boleto {

// Where the amount in figures is printed.
class TF_Detalhe_Banco_Cheque_Valores : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Valores(plat::DataSource* banco, QWidget* owner = nullptr);
};

}  // namespace boleto
