/*
 * Declares an editor that works on a query it does not own: LigaConsulta attaches it to dsSocio,
 * and until then the edits have no data behind them.
 */
#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// A partner of the property with his share of the capital.
class TF_PropriedadeRuralSocioDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralSocioDetalhe(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralSocioDetalhe() override;

    static QString SqlSocio();
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> propriedade);

    plat::UpdateSql upd_Socio;
    plat::DataSource dsSocio;
    plat::DBEdit *dbeNome, *dbeDocumento, *dbePercentual;

  private:
    void novaLinha();
    // Gives the key of the owning property when a partner is inserted; it may be empty, and then
    // novaLinha leaves that id unset.
    std::function<plat::Value()> propriedade_;
};

extern TF_PropriedadeRuralSocioDetalhe* F_PropriedadeRuralSocioDetalhe;

}  // namespace registry
