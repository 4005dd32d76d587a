#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Form.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"

namespace returns {

// "Desfazer Devolução": the return documents already recorded for the
// console's invoice (or platform order), the items of the current one, and
// the undo of the documents the user selects. Each document is undone and
// kept on its own: those undone before a failure stay undone.
class TF_DesfazerDevolucaoMercadoria : public forms::TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_DesfazerDevolucaoMercadoria(QWidget* owner = nullptr);

    plat::Label* Lb_Nota;             // "Nota Fiscal"
    plat::Label* Lb_Pedido;           // "Pedido"
    plat::Label* Lb_Cliente;          // "Cliente"
    plat::DBGrid* DBGrid1;            // the documents, several may be selected
    plat::DBGrid* DBGrid2;            // the items of the current document
    plat::SpeedButton* SpeedButton1;  // "&Executar"

    plat::Query Q_DevolucaoPedido;
    plat::DataSource DS_DevolucaoPedido{&Q_DevolucaoPedido};
    plat::Query Q_ItemDevolucaoPedido;
    plat::DataSource DS_ItemDevolucaoPedido{&Q_ItemDevolucaoPedido};
    plat::Query Q_PedidoAgrupado;

    // Reads the documents again, and the items of the current one.
    void AbreDevolucoes();
    void AbreItens();
    void SpeedButton1Click();

  protected:
    void FormShow() override;
    void FormDestroy() override;

  private:
    void mostraCabecalho();
    double nota_ = 0;
    double pedido_ = 0;
};

// The undo dialog the console opened, if any.
extern TF_DesfazerDevolucaoMercadoria* F_DesfazerDevolucaoMercadoria;

}  // namespace returns
