#pragma once

#include <functional>

#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// A data check box whose change may be refused before it happens.
class TDBCheckBoxConfirmada : public plat::DBCheckBox {
  public:
    using plat::DBCheckBox::DBCheckBox;
    // False refuses the change: the box and the field stay as they are.
    std::function<bool()> antesDeMudar;

  protected:
    void nextCheckState() override;
};

// The client screen's "ECF" tab: whether the client is exported to the
// point-of-sale module and his discount on fiscal-printer sales. Once the
// module has integrated the client the export stays on; switching it off
// before that cancels the pending exports in the party's transaction.
class TAbaClienteECF {
  public:
    explicit TAbaClienteECF(TF_Entidade2_Cliente& tela);

    // Editable discount, or read-only with the discount 0 in edit state.
    void habilitaDesabilitaECF(bool habilitar);
    // Whether the export flag may change now; cancels the pending exports
    // when it may and the client was exported.
    bool permiteDesabilitarECF();

  private:
    TF_Entidade2_Cliente& tela_;
};

}  // namespace registry
