#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Consult_Form.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Menus.h"

namespace returns {

class TF_DevolucaoDigitacaoPedido;

// "Detalhes da Devolução": what goods returns did to one receivable title
// and one order: the title's collection instructions, the order's returned
// items with their discounts and reasons, and the agent's commission account
// of the order. It writes nothing. Opened from the credit console's order
// viewer, where the title is the console's current row and the order the
// one the viewer shows.
class TF_AprovacaoTituloPagarDetalhe : public forms::TF_Consult_Form {
    Q_OBJECT
  public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* owner = nullptr);

    // The title comes from the credit console and the order from its viewer.
    bool titulo_historico = false;

    plat::Query Q_Detalhes;
    plat::DataSource DS_Detalhes{&Q_Detalhes};
    plat::Query Q_Instrucao;
    plat::DataSource DS_Instrucao{&Q_Instrucao};
    plat::Query Q_Comissao;
    plat::DataSource DS_Comissao{&Q_Comissao};
    plat::Query Q_ContaCorrente;
    plat::DataSource DS_ContaCorrente{&Q_ContaCorrente};

    plat::DBText* DBTextPedido;
    plat::DBText* DBTextNota;
    plat::DBText* DBTextTitulo;
    plat::DBText* DBTextAgente;
    plat::PageControl* PageControl1;
    plat::TabSheet* TS_Instrucoes;
    plat::TabSheet* TS_Itens;
    plat::TabSheet* TS_ContaCorrente;
    plat::DBGrid* DBGridInstrucao;
    plat::DBGrid* DBGridItens;
    plat::DBGrid* DBGridContaCorrente;
    plat::DBText* DBTextValorPedido;
    plat::DBText* DBTextComissao;
    plat::DBText* DBTextExtorno;
    plat::SpeedButton* B_TituloReceber;  // "&Título Receber"
    plat::SpeedButton* B_Pedido;         // "&Pedido"
    plat::PopupMenu* PopupMenu1;

    // The title's header and instructions, and the order's items and account.
    void AbreTitulo(double titulo);
    void AbrePedido(double pedido);
    void B_TituloReceberClick();

  protected:
    void FormShow() override;
    void FormDestroy() override;

  private:
    void criaCabecalho();
    void criaAbas();
    void criaRodape();
    double titulo_ = 0;
    // The order viewer that opened the window, whose order it shows.
    TF_DevolucaoDigitacaoPedido* entrada_;
};

extern TF_AprovacaoTituloPagarDetalhe* F_AprovacaoTituloPagarDetalhe;

}  // namespace returns
