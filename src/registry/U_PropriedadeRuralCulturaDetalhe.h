#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Propriedade Rural Cultura": a crop planted on the property in a season,
// with its variety, planted area and estimated productivity.
class TF_PropriedadeRuralCulturaDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralCulturaDetalhe(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralCulturaDetalhe() override;

    static QString SqlCultura();
    // Makes the property's crop list this editor's table; propriedade gives
    // the property's key.
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> propriedade);

    plat::UpdateSql upd_Cultura;
    plat::DataSource dsCultura;

    plat::DBEdit *dbeCultura, *dbeVariedade, *dbeUnidadePlantio, *dbeUnidadeProdutividade,
        *dbeAreaPlantio, *dbeProdutividadeEstimada;
    plat::SpeedButton *sbCultura, *sbVariedade, *sbUnidadePlantio, *sbUnidadeProdutividade;
    plat::DBText *txtCultura, *txtVariedade, *txtUnidadePlantio, *txtUnidadeProdutividade;
    plat::DBRadioGroup* rgPeriodo;

    void dbeCulturaExit();
    void dbeVariedadeExit();
    void dbeUnidadePlantioExit();
    void dbeUnidadeProdutividadeExit();
    void Grava() override;

  private:
    void novaLinha();
    std::function<plat::Value()> propriedade_;
};

extern TF_PropriedadeRuralCulturaDetalhe* F_PropriedadeRuralCulturaDetalhe;

}  // namespace registry
