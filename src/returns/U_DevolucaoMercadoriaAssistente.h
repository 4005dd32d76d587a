#pragma once

#include <QStackedWidget>
#include <array>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"
#include "ui/Form.h"

namespace returns {

class TF_DevolucaoMercadoria;

// "Assistente - Devolução Mercadoria": the goods-return wizard. It records
// the return the console prepared inside the transaction the execution
// opened, page by page as the return's kind needs: the reason, the return
// document and the order update, then the instruction, settlement,
// receivable- or payable-title step. Concluding and cancelling leave their
// answer in the console's `transacao`; the execution commits or rolls back.
class TF_DevolucaoMercadoriaAssistente : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoriaAssistente(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoriaAssistente() override;

    static constexpr int kPaginas = 12;

    QStackedWidget* Notebook;
    // Each page's bottom row: "&Cancelar", "< &Voltar" and "&Avançar >" or
    // "&Concluir".
    std::array<plat::Button*, kPaginas> B_Cancelar{};
    std::array<plat::Button*, kPaginas> B_Voltar{};
    std::array<plat::Button*, kPaginas> B_Avancar{};

    plat::Edit* Edit_Motivo;  // page 6
    plat::Label* Lb_Motivo;
    plat::SpeedButton* B_PesquisaMotivo;
    plat::SpeedButton* B_CadastroMotivo;
    plat::Edit* Edit_PedidoAbatimento;  // page 10
    plat::SpeedButton* B_PesquisaPedido;
    plat::Button* B_AtualizaPedido;  // page 0
    plat::Button* B_Instrucao1;
    plat::Button* B_Instrucao2;
    plat::Button* B_BaixaTitulo;  // page 3
    plat::Button* B_GerarPedido;  // page 4
    plat::Button* B_Instrucao5;
    plat::Button* B_TituloReceber;  // page 7
    plat::Button* B_Exporta;        // page 8
    plat::Button* B_ExportaManual;
    plat::Button* B_Instrucao9;
    plat::Button* B_TituloPagar9;
    plat::RadioGroup* RG_Fechamento;  // page 11: "Instrução", "Título a Pagar"

    // The re-billed order record the order entry edits.
    plat::Query Q_Pedido;
    plat::UpdateSql UPD_Pedido;
    plat::DataSource DS_Pedido{&Q_Pedido};

    QString tipo_devolucao;
    double sequencial_pedido_abatimento = 0;
    bool atualiza_item = false;
    double pedido = 0;
    double gerou_titulo = 0;
    bool titulo_devolucao = false;

    int pagina() const { return Notebook->currentIndex(); }

    void Edit_MotivoExit();
    void Edit_PedidoAbatimentoExit();
    void B_PesquisaMotivoClick();
    void B_PesquisaPedidoClick();
    void AtualizaPedidoClick();
    void AvancarClick(int pagina);
    void VoltarClick(int pagina);
    void CancelarClick(int pagina);
    void InstrucaoClick();
    void InstrucaoIntegralClick();
    void BaixaTituloClick();
    void TituloReceberClick();
    void TituloPagarClick(int pagina);
    // The reasons registry, modal.
    void CadastroMotivoClick();
    void GerarPedidoClick();
    void ExportaManualClick();
    // Page 8: the shipped boxes of the returned order moved to the new one.
    void ExportaClick();
    // Opens the order record on an order, its entry and defaults hooked;
    // a viewer reads the order whatever its situation.
    void AbrePedido(double chave, bool visualiza = false);

  protected:
    void FormShow() override;
    void FormDestroy() override;

  private:
    TF_DevolucaoMercadoria& console() const;
    void criaPaginas();
    plat::Panel* pagina(int indice, const QString& prompt);
    void vaiPara(int indice);
    void conclui();
    // Runs a step that opens another screen: its error is shown, and the
    // page's buttons are set as after the step in every case.
    void passo(const std::function<void()>& abre, const std::function<void()>& depois);
    QString instrucaoPreset() const;
    double pedidoInstrucao() const;
    void entraTituloPagar();
    bool pedidoAbatimentoValido(double chave) const;
    QString operacaoCategoria() const;
};

// The wizard that is running, if any; the title detail reads its flag.
extern TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente;

// Whether the receivable title being entered belongs to a running goods return.
bool TituloDevolucaoEmAndamento();

}  // namespace returns
