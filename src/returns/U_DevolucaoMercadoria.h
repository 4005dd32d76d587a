#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"
#include "ui/Form.h"

namespace returns {

// "Devolução de Produtos": the goods-return console. The user lists the
// items of one order or invoice, moves those to return into the session's
// work list and executes; the execution runs the return wizard inside one
// transaction. It is also the shared state of the running return: the
// wizard and the screens it opens read the return's kind and extent, its
// client and order, its totals and its pending titles from this form's
// global instance.
class TF_DevolucaoMercadoria : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_DevolucaoMercadoria(QWidget* owner = nullptr);
    ~TF_DevolucaoMercadoria() override;

    plat::DBLookupCombo* DBLookupComboBox1;  // company, 0 "<Todas>"
    plat::CurrencyEdit* CurrencyEdit1;       // client, 0 every client
    plat::Label* Label4;                     // the client's name
    plat::DateEdit* DateEdit1;
    plat::DateEdit* DateEdit2;
    plat::Panel* panel_pedido;
    plat::Edit* edit_pedido;            // order number
    plat::CurrencyEdit* CurrencyEdit2;  // invoice number
    plat::Edit* Edit1;                  // invoice species
    plat::Edit* Edit2;                  // invoice series
    plat::Label* Label7;                // invoice date
    plat::Label* Label10;               // invoice client
    plat::RadioGroup* RG_TipoDevolucao;
    plat::RadioGroup* RG_Extensao;  // "Parcial", "Integral"
    plat::CheckBox* CheckBox1;      // "Quebra de Peso"
    plat::DBGrid* DBGrid1;          // the order's or invoice's items
    plat::DBGrid* DBGrid2;          // the work list
    plat::Label* Lb_TotaisItens;
    plat::Label* Lb_TotaisWork;
    plat::SpeedButton* SpeedButton2;  // refresh
    plat::SpeedButton* SpeedButton3;  // move into the work list
    plat::SpeedButton* SpeedButton4;  // remove from the work list
    plat::SpeedButton* SpeedButton5;  // "&Executar"
    plat::SpeedButton* SpeedButton6;  // "&Desfazer"
    plat::SpeedButton* B_TituloPagar;
    plat::SpeedButton* B_Cliente;  // look-ups of the client, invoice and order boxes
    plat::SpeedButton* B_Nota;
    plat::SpeedButton* B_Pedido;

    std::unique_ptr<plat::Query> Q_Empresa;
    std::unique_ptr<plat::DataSource> DS_Empresa;
    std::unique_ptr<plat::Query> Q_ItemNota;
    std::unique_ptr<plat::DataSource> DS_ItemNota;
    std::unique_ptr<plat::Query> Q_Representante;   // COMPOSICAO, DESCONTO
    std::unique_ptr<plat::Query> Q_WorkItemPedido;  // the work list and its totals
    std::unique_ptr<plat::DataSource> DS_WorkItemPedido;
    plat::UpdateSql Upd_WorkItemPedido;
    std::unique_ptr<plat::Query> Q_Parametros;     // the company's instruction codes
    std::unique_ptr<plat::Query> Q_Parametro_Ven;  // the sales parameters
    // The client's pending titles, as the settlement workbench lists them
    // during a return; parameters DATA_BASE, EMPRESA (0 = every company),
    // LOCAL (0 = every local company).
    std::unique_ptr<plat::Query> Q_Titulo_Aberto;
    std::unique_ptr<plat::DataSource> DS_Titulo_Aberto;
    // The order's unsettled titles, as the instruction batch lists them
    // during a return; parameter SEQUENCIAL_PEDIDO.
    std::unique_ptr<plat::Query> Q_InstrucaoTitulo;

    double sequencial_pedido = 0;
    double sequencial_nota_saida = 0;
    double pedido_plataforma = 0;
    double sequencial_pedido_agrupado = 0;
    double codigo_cliente = 0;
    double cliente_pedido = 0;
    double valor_nota = 0;
    double total_nota_pedido = 0;
    int quant_nota = 0;
    double total_devolucao = 0;
    double valor_devolvido = 0;
    double total_nota_desconto = 0;
    double desc_comercial = 0;
    double desc_comercial_rateado = 0;
    double total_desc_comercial_rateado = 0;
    bool verifica_desconto = false;
    QString v_operacao_categoria;
    QString v_razao_cliente;
    QString placa;
    QString lacre;
    double transportadora = 0;
    double id_devolucao_pedido = 0;
    bool transacao = false;
    int utiliza_transacao = 1;

    // Kinds 0 "Devolução" and 1 "Refaturamento" with extent "Integral".
    bool devolucaoIntegral() const;
    int tipo() const { return RG_TipoDevolucao->itemIndex(); }
    bool integral() const { return RG_Extensao->itemIndex() == 1; }
    bool quebraPeso() const;
    QString composicao() const;
    // The company chosen (0: every company).
    int empresa() const;
    // A total of the work list (0 when empty).
    double totalWork(const char* coluna) const;

    void AtualizaGrid();
    void Organiza_Componentes();
    void Habilita_Botoes();
    void edit_pedidoExit();
    void CurrencyEdit1Exit();
    void CurrencyEdit2Exit();
    void DBLookupComboBox1Exit();
    void RG_TipoDevolucaoClick();
    void RG_ExtensaoClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_TituloPagarClick();
    void B_ClienteClick();
    void B_NotaClick();
    void B_PedidoClick();
    // The item list's totals under its grid.
    void mostraTotaisItens();
    // Re-reads the work list and sets its grid's editable columns.
    void AbreWork();
    // Deletes the session's work rows and re-reads both lists.
    void EsvaziaWork();
    // The first grouped order of a platform order (the order itself when none).
    double pedidoAgrupado(double pedido) const;
    // Whether an item row is drawn as returned ("Item Devolvido", red).
    bool itemDevolvido(int linha) const;

  protected:
    void FormShow() override;
    void FormDestroy() override;
    void FormCloseQuery(bool& canClose) override;

  private:
    void criaControles();
    void criaConsultas();
    bool pedidoPai();
    bool moveItem();
    void gravaItem(double sequencialProduto, double quantidade, double desconto);
    void colunasEditaveis();
    // The save rules of an edited work row, and its write to the work table.
    double regrasDesconto(double produto, double quantidade, double unitario, double desconto);
    void Q_WorkItemPedidoBeforePost();
    void Q_WorkItemPedidoAfterPost();
    void faltaInstrucao(bool& pare);

    int utiliza_pedido = 0;
    bool devolucaoAnterior_ = false;  // the invoice or order has return documents
};

// The return console that is running, if any.
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

}  // namespace returns
