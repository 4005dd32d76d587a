#pragma once

#include <memory>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Form.h"
#include "ui/DBGrid.h"

namespace payables {

// "Vencimentos da Nota de Entrada": the payable titles of one incoming
// invoice, by its own key or through its due-date rows, read only.
class TF_Titulo_Pagar_Vencimentos_Notas_Entrada : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Vencimentos_Notas_Entrada(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() override;

    plat::Value pb_Sequencial_Nota_Entrada;
    std::unique_ptr<plat::Query> Q_VencimentosNotaEntrada;
    std::unique_ptr<plat::DataSource> DS_VencimentosNotaEntrada;
    plat::DBGrid* grdVencimentos;

  protected:
    void FormShow() override;
};

}  // namespace payables
