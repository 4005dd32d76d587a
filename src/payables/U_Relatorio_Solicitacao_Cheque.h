#pragma once

#include "db/Query.h"
#include "frame/forms/U_Relatorio_Default.h"

namespace payables {

// "Solicitação de Cheque": the titles of key list 0, one line each, with the
// late interest and the discount they carry today. Printed straight to the
// printer the user chose.
class TF_Relatorio_Solicitacao_Cheque : public forms::TF_Relatorio_Default {
  public:
    TF_Relatorio_Solicitacao_Cheque();

    plat::Query Q_Relatorio;
    plat::report::Band* DetailBand1;
};

}  // namespace payables
