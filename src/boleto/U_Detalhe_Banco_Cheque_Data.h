#pragma once

#include "boleto/ChequePosicao.h"

namespace boleto {

// Where the city and the date are printed.
class TF_Detalhe_Banco_Cheque_Data : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Data(plat::DataSource* banco, QWidget* owner = nullptr);
};

}  // namespace boleto
