#pragma once

#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/Pesquisa.h"
#include "frame/forms/C_DetailGrid2.h"
#include "returns/PedidoRefaturado.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace returns {

class TF_DevolucaoMercadoriaAssistente;

// "Digitação Pedido": the new order that re-bills the goods of a return,
// typed over the wizard's order record, with the client's credit, the
// returned items and their price checks; saving writes the shipping list.
// It also opens read-only as a viewer of an invoiced order. It never starts,
// commits or rolls back a transaction: its saves stay in the return's.
class TF_DevolucaoDigitacaoPedido : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_DevolucaoDigitacaoPedido(TF_DevolucaoMercadoriaAssistente* assistente,
                                         QWidget* owner = nullptr);
    ~TF_DevolucaoDigitacaoPedido() override;

    bool Historico_Pedido = false;
    bool efetivado = false;
    QString vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    int sequencial_linha = 0;

    // Header: code edits and the names beside them.
    plat::DBEdit* dbEmpresa;
    plat::DBText* lbEmpresa;
    plat::DBText* dbPedido;
    plat::DBEdit* dbRegiao;
    plat::DBText* lbRegiao;
    plat::DBText* dbData;
    plat::CheckBox* CK_DataEntrega;
    plat::DBDateEdit* dbDataEntrega;
    plat::DBEdit* dbEquipeVenda;
    plat::DBText* lbEquipeVenda;
    plat::DBEdit* dbRepresentante;
    plat::DBText* lbRepresentante;
    plat::DBEdit* dbCliente;
    plat::DBText* lbCliente;
    plat::DBEdit* dbSecao;
    plat::DBText* lbSecao;
    plat::DBEdit* dbCategoria;
    plat::DBText* lbCategoria;
    plat::DBEdit* dbTabela;
    plat::DBText* lbTabela;
    plat::DBEdit* dbCondicao;
    plat::DBText* lbCondicao;
    plat::DBEdit* dbEspecie;
    plat::DBText* lbEspecie;
    plat::SpeedButton* B_Empresa;
    plat::SpeedButton* B_Regiao;
    plat::SpeedButton* B_EquipeVenda;
    plat::SpeedButton* B_Representante;
    plat::SpeedButton* B_Cliente;
    plat::SpeedButton* B_Secao;
    plat::SpeedButton* B_Categoria;
    plat::SpeedButton* B_Tabela;
    plat::SpeedButton* B_Condicao;
    plat::SpeedButton* B_Especie;
    QWidget* LinhaRegiao;
    QWidget* LinhaEquipe;
    QWidget* LinhaSecao;

    // The client's credit.
    plat::GroupBox* GB_Situacao;
    plat::Query Q_Credito;
    plat::DataSource DS_Credito{&Q_Credito};

    plat::PageControl* PageControl1;
    plat::TabSheet* TS_Produtos;
    plat::TabSheet* TS_Observacoes;
    plat::TabSheet* TS_Descontos;
    plat::DBMemo* MemoNota;
    plat::DBMemo* MemoExpedicao;
    plat::Memo* MemoRomaneio;
    plat::DBEdit* dbDescontoPromocional;
    plat::DBEdit* dbDescontoEspecial;
    plat::DBEdit* dbDescontoFinanceiro;

    // The items.
    plat::Query Q_Itens;
    plat::UpdateSql UPD_Itens;
    plat::DataSource DS_Itens{&Q_Itens};
    plat::Query Q_Peso;
    plat::DBGrid* GridItens;
    plat::Label* LbTotalPedido;
    plat::Label* LbPesoPedido;
    plat::SpeedButton* B_AdicionaItens;
    plat::SpeedButton* B_Composicao;
    plat::SpeedButton* B_ExcluiItem;
    plat::SpeedButton* B_Devolucao;  // the return viewer, in viewer mode

    plat::Query Q_VerificaPermissao;

    // What the order checks read of this screen.
    EntradaPedido entrada() const;

    void Edt_EmpresaExit();
    void Edt_RegiaoExit();
    void Edt_EquipeExit();
    void Edt_TabelaExit();
    void Edt_CondicaoExit();
    void Edt_EspecieExit();
    void Edt_RepresentanteExit();
    void Edt_ClienteExit();
    void Edt_SecaoExit();
    void Edt_CategoriaExit();
    void B_AdicionaItensClick();
    void B_ComposicaoClick();
    // The return viewer on the credit console's title and this order.
    void B_DevolucaoClick();
    void ExcluiItem();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void FormDestroy() override;

  private:
    TF_DevolucaoMercadoriaAssistente* assistente_;
    bool representanteDigitando_ = false;
    double codigoRepresentanteConectado_ = 0;
    QString tipoRepresentante_;
    int temSecao_ = 0;
    std::vector<frame::PesquisaCampo> pesquisas_;

    plat::DataSet& pedido() const;
    void criaCabecalho();
    void criaPesquisas();
    void criaItens();
    void preparaTela();
    void representanteDoUsuario();
    void abreCliente(const plat::Value& entidade);
    void abreCredito();
    void descontos();
    void habilitaEdit(plat::DBEdit* edit, plat::SpeedButton* botao, bool habilitado);
    void edita();
    void gravaPedido();
    bool fechaPedido();
    void gravaRomaneio();
    void excluiPedido(bool comItens);
    void abreItens();
    void insereItem(const plat::Value& produto, const plat::Value& tipoUnidade,
                    const plat::Value& quantidade, const plat::Value& valorUnitario,
                    plat::DataSet* trabalho);
    void Q_ItensBeforePost();
    void Q_ItensAfterPost();
    void precoTabela();
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;

// x rounded to cents, ties to even.
double Arredonda(double x);

}  // namespace returns
