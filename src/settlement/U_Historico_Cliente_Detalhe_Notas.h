#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Consult_Form.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

namespace settlement {

// "Detalhes": the items of one outgoing invoice with the quantity returned
// of each product and the invoice's totals. The opener binds
// :SEQUENCIAL_NOTA_SAIDA; the items open when the window shows.
class TF_Historico_Cliente_Detalhe_Notas : public forms::TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe_Notas(QWidget* owner = nullptr);

    plat::Query Q_Itens_Nota;
    plat::DataSource DS_Itens_Nota{&Q_Itens_Nota};
    plat::DBGrid* grdItens;
    plat::Label* lbTotalQuantidade;
    plat::Label* lbTotalPeso;
    plat::Label* lbTotalValor;

  protected:
    void FormShow() override;
};

extern TF_Historico_Cliente_Detalhe_Notas* F_Historico_Cliente_Detalhe_Notas;

}  // namespace settlement
