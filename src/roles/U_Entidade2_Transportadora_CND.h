#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/DataControls.h"

namespace roles {

class AbaApolices;

// "Certidão de Negatividade de Débitos": one debt-clearance certificate of
// the carrier. Its save commits, as its base's does.
class TF_Entidade2_Transportadora_CND : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_Entidade2_Transportadora_CND(QWidget* owner, AbaApolices& aba);
    ~TF_Entidade2_Transportadora_CND() override;

    plat::DBText* txtCodigo;
    plat::DBEdit *edtNome, *edtProtocolo;
    plat::DBDateEdit* edtDataValidade;
};

extern TF_Entidade2_Transportadora_CND* F_Entidade2_Transportadora_CND;

}  // namespace roles
