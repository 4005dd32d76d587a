#pragma once

#include "boleto/ChequePosicao.h"
#include "db/Query.h"
#include "ui/DataControls.h"

namespace boleto {

// Where the year is printed, and with how many digits.
class TF_Detalhe_Banco_Cheque_Ano : public TF_Cheque_Posicao {
    Q_OBJECT
  public:
    explicit TF_Detalhe_Banco_Cheque_Ano(plat::DataSource* banco, QWidget* owner = nullptr);

    plat::Query Q_Caracteres;
    plat::DataSource DS_Caracteres{&Q_Caracteres};
    plat::DBLookupCombo* cbCaracteres;  // ANO_QUANTIDADE_CASAS

  protected:
    void FormShow() override;
};

}  // namespace boleto
