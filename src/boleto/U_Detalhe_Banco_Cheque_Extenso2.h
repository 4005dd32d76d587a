#pragma once

#include "boleto/ChequePosicao.h"

namespace boleto {

// Where the second line of the amount in words is printed.
class TF_Detalhe_Banco_Cheque_Extenso2 : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Extenso2(plat::DataSource* banco, QWidget* owner = nullptr);
};

}  // namespace boleto
