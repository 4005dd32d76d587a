#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Choices.h"
#include "ui/Form.h"

namespace returns {

// "Devolução de Mercadoria": the goods-return console, the shared state of
// one return. The screens the return wizard opens read the return's kind
// and extent, its client and order, its totals and its pending titles from
// this form's global instance.
class TF_DevolucaoMercadoria : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoria(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    plat::RadioGroup* RadioGroup1;  // kind of return
    plat::RadioGroup* RadioGroup2;  // "Parcial", "Integral"
    plat::CheckBox* CheckBox1;      // "Quebra de Peso"

    std::unique_ptr<plat::Query> Q_Representante;   // COMPOSICAO
    std::unique_ptr<plat::Query> Q_WorkItemPedido;  // the return's totals
    std::unique_ptr<plat::Query> Q_Parametros;      // codigo_instrucao_integral
    // The client's pending titles, as the settlement workbench lists them
    // during a return; parameters DATA_BASE, EMPRESA (0 = every company),
    // LOCAL (0 = every local company).
    std::unique_ptr<plat::Query> Q_Titulo_Aberto;
    std::unique_ptr<plat::DataSource> DS_Titulo_Aberto;
    // The order's unsettled titles, as the instruction batch lists them
    // during a return; parameter SEQUENCIAL_PEDIDO.
    std::unique_ptr<plat::Query> Q_InstrucaoTitulo;

    double pedido_plataforma = 0;
    double id_devolucao_pedido = 0;
    double sequencial_pedido = 0;
    double codigo_cliente = 0;

    // Kinds 0 "Devolução" and 1 "Refaturamento" with extent "Integral".
    bool devolucaoIntegral() const;

  protected:
    void FormDestroy() override;
};

// The return console that is running, if any.
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

}  // namespace returns
