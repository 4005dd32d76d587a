#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_DetailGrid7.h"
#include "ui/GridView.h"

namespace receivables {

// "Detalhes Inconsistência": the problems met issuing a title's boletos, for
// the title current in the title list. The title list creates it and owns it.
class TF_Titulo_Receber_Inconsistencias : public forms::TCF_DetailGrid7 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Inconsistencias() override;

    std::unique_ptr<plat::Query> Q_Inconsistencias;
    std::unique_ptr<plat::DataSource> DS_Inconsistencias;
    plat::GridView* grdInconsistencias;

  protected:
    void FormShow() override;
    void FormDestroy() override;
};

extern TF_Titulo_Receber_Inconsistencias* F_Titulo_Receber_Inconsistencias;

// Clears the title's recorded problems before its boletos are issued again.
void apagaInconsistencias(double chave);

}  // namespace receivables
