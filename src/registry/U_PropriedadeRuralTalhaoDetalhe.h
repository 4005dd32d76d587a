#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Propriedade Rural Talhão": a plot of the property with its area and the
// crop and variety planted before and now.
class TF_PropriedadeRuralTalhaoDetalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralTalhaoDetalhe(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralTalhaoDetalhe() override;

    static QString SqlTalhao();
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> propriedade);

    plat::UpdateSql upd_Talhao;
    plat::DataSource dsTalhao;

    plat::DBEdit *dbeNome, *dbeArea, *dbeUnidadeArea, *dbeCoordenada, *dbeCulturaAnterior,
        *dbeCulturaAtual, *dbeVariedadeAnterior, *dbeVariedadeAtual;
    plat::SpeedButton *sbUnidadeArea, *sbCulturaAnterior, *sbCulturaAtual, *sbVariedadeAnterior,
        *sbVariedadeAtual;
    plat::DBText *txtUnidadeArea, *txtCulturaAnterior, *txtCulturaAtual, *txtVariedadeAnterior,
        *txtVariedadeAtual;

    // Exit of a code edit: its description by the code.
    void DescreveCodigo(const QString& campo);
    void Grava() override;

  private:
    void novaLinha();
    std::function<plat::Value()> propriedade_;
};

extern TF_PropriedadeRuralTalhaoDetalhe* F_PropriedadeRuralTalhaoDetalhe;

}  // namespace registry
