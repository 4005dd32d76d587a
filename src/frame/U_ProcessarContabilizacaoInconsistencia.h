#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Form5.h"
#include "report/Report.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

namespace frame {

// The accounting-posting inconsistencies recorded for the posting the
// database just refused.
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5 {
    Q_OBJECT
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* owner = nullptr);

    std::unique_ptr<plat::Query> Q_Inconsistencia;
    plat::DataSource DS_Inconsistencia;
    plat::DBGrid* cxGrid1;
    plat::Label* LabelTotal;
    plat::SpeedButton* B_Imprime;
    std::unique_ptr<plat::report::Report> Relatorio;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    virtual void B_ImprimeClick();

  protected:
    void FormCreate() override;

  private:
    void montaRelatorio();
};

}  // namespace frame
