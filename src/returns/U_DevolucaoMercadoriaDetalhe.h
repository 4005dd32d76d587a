#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Buttons.h"
#include "ui/DBGrid.h"
#include "ui/Form.h"

namespace returns {

class TF_DevolucaoMercadoria;

// "Detalhes": the order's earlier discounted returns, shown before a later
// return; "&Continuar >" runs the last check and the wizard.
class TF_DevolucaoMercadoriaDetalhe : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoriaDetalhe(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoriaDetalhe() override;

    std::unique_ptr<plat::Query> pdetalhe;  // parameter SEQUENCIAL_PEDIDO
    std::unique_ptr<plat::DataSource> DS_Detalhe;
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* SpeedButton1;  // "&Continuar >"
    plat::SpeedButton* B_Sair;

    void SpeedButton1Click();

  protected:
    void FormDestroy() override;
};

extern TF_DevolucaoMercadoriaDetalhe* F_DevolucaoMercadoriaDetalhe;

// The execution's transaction around the wizard: started, the wizard shown
// modally with `owner`, then committed when it concluded and rolled back
// when it was cancelled or anything failed (the failure is shown). The
// console's "&Executar" ends disabled.
void ExecutaAssistente(TF_DevolucaoMercadoria& console, QWidget* owner);

// Truncation towards zero, as the totals checks compare.
qint64 ParteInteira(double valor);

}  // namespace returns
