#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Detalhes do Arrendatário": a lessee contract of the property. Typing the
// validity proposes the due date from the server's date; the user may change
// it.
class TF_PropriedadeRuralDetalheArrendatario : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralDetalheArrendatario(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralDetalheArrendatario() override;

    static QString SqlArrendatario();
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> propriedade);

    plat::UpdateSql upd_Arrendatario;
    plat::DataSource dsArrendatario;
    plat::DBEdit *dbeValidade, *dbeNumeroRegistro, *dbeNome, *dbeValor;
    plat::DBDateEdit* dbeVencimento;

    void dbeValidadeExit();

  private:
    void novaLinha();
    std::function<plat::Value()> propriedade_;
};

extern TF_PropriedadeRuralDetalheArrendatario* F_PropriedadeRuralDetalheArrendatario;

}  // namespace registry
