#pragma once

#include "boleto/ChequePosicao.h"

namespace boleto {

// Where the first line of the amount in words is printed.
class TF_Detalhe_Banco_Cheque_Extenso : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Extenso(plat::DataSource* banco, QWidget* owner = nullptr);
};

}  // namespace boleto
