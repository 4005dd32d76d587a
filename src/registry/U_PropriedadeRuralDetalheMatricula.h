/*
 * Declares an editor that is constructed first and then bound by LigaConsulta to a caller's query,
 * whose rows its edits show through dsMatricula and whose changes go out through upd_Matricula.
 */
#pragma once

#include <functional>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

// "Detalhes Matrícula": a land registration of the property, areas in
// hectares.
class TF_PropriedadeRuralDetalheMatricula : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_PropriedadeRuralDetalheMatricula(QWidget* owner = nullptr);
    ~TF_PropriedadeRuralDetalheMatricula() override;

    static QString SqlMatricula();
    void LigaConsulta(plat::Query& q, std::function<plat::Value()> propriedade);

    plat::UpdateSql upd_Matricula;
    plat::DataSource dsMatricula;
    plat::DBEdit *dbeNumero, *dbeAreaPlantada, *dbeAreaTotal;

  private:
    void novaLinha();
    // Kept as a function so that each insert asks for the property's key afresh.
    std::function<plat::Value()> propriedade_;
};

extern TF_PropriedadeRuralDetalheMatricula* F_PropriedadeRuralDetalheMatricula;

}  // namespace registry
