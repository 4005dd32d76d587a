#pragma once

#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "core/Currency.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Menus.h"

class QVBoxLayout;

namespace payment {
class TF_Titulo_Pagar_Detalhe_Modalidade;
}

namespace payables {

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar_Detalhe_Anexos;

// An occurrence kind as the occurrence rules read it.
struct TipoOcorrenciaPagar {
    QString tipoComplemento;
    QString descricao;
    QString campoModificacao;
    int temComplemento = 0;
    int atualizaTitulo = 0;
    int permissao = 0;  // the session user may use the kind
};
class TF_GerarParcelasContasPagar;

// "Título Pagar Detalhe": the editor of one payable title, the current row of
// the list's Q_TituloPagar. A header with the title's identity over thirteen
// tabs; the tabs of costs, modality rows, occurrences, attachments, payment
// history, invoices, conversions and approvals are filled by their own units.
class TF_Titulo_Pagar_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe(TF_Titulo_Pagar* lista);
    ~TF_Titulo_Pagar_Detalhe() override;
    TF_Titulo_Pagar* lista() const { return lista_; }

    // ---- public fields
    bool AtivaOuDesativa = false;  // true: the title may be changed
    QString sql_baixa;
    int oldOrigem = 0;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;

    // ---- tool bar and tabs
    plat::SpeedButton* b_parcela;
    plat::PageControl* PageControl1;
    plat::TabSheet* TabSheet1;  // "Documento"
    plat::TabSheet* TabSheet2;  // "Distribuição Financeira"
    plat::TabSheet* tbFavorecido;
    plat::TabSheet* TabSheet4;  // "Modalidade Pagamento"
    plat::TabSheet* TabSheet3;  // "Histórico Pagamento"
    plat::TabSheet* TabSheet5;  // "Ocorrências"
    plat::TabSheet* tabAnexos;
    plat::TabSheet* TabSheet6;  // "Nota Entrada" / "Compensação"
    plat::TabSheet* TabSheet7;  // "Histórico Cancelamento PagFor"
    plat::TabSheet* tbs_Conversao;
    plat::TabSheet* tabTitulosAdiantamento;
    plat::TabSheet* tbHistoricoCancelamentoBaixa;
    plat::TabSheet* tbsHistoricoAprovacao;

    // ---- header
    plat::DBRadioGroup* RG_Origem;
    plat::DBEdit* DBEdit13;  // collection place
    plat::DBEdit* DBEdit20;  // company
    plat::SpeedButton* b_empresa;
    plat::DBEdit* DBEdit15;  // species code
    plat::DBEdit* DBEdit1;   // number
    plat::DBEdit* DBEdit2;   // supplier

    // ---- "Documento"
    plat::Label* Label6;            // emission date caption
    plat::DBDateEdit* DBDateEdit1;  // emission
    plat::DBDateEdit* DBDateEdit2;  // original due date
    plat::DBDateEdit* DBDateEdit3;  // due date
    plat::DBEdit* DBEdit7;          // value
    plat::DBEdit* DBEdit4;          // currency
    plat::DBEdit* DBEdit8;          // fine
    plat::DBEdit* dbMultaPerc;
    plat::DBEdit* DBEdit9;  // daily interest
    plat::DBEdit* dbMoraPerc;
    plat::DBEdit* DBEdit12;         // interest amount
    plat::DBEdit* DBEdit14;         // expenses
    plat::DBEdit* DBEdit5;          // discount
    plat::DBComboBox* DBComboBox1;  // "%" / "$"
    plat::DBDateEdit* DBDateEdit4;  // discount date
    plat::DBEdit* DBEdit16;         // daily discount
    plat::DBEdit* dbEdtTaxaBoleto;
    plat::Label* Label45;  // "Cotação Dia"
    plat::DBText* DBText28;
    plat::Panel* pnlFechamentoCambio;
    plat::DBDateEdit* DBDateEdit5;  // exchange closing date
    plat::DBEdit* DBEdit3;          // exchange closing rate
    plat::PageControl* pgcObservacao;
    plat::DBMemo* DBMemo1;  // "Observação"
    plat::DBMemo* DBMemo2;  // "Observação Pagamento Eletrônico"

    // ---- "Histórico Pagamento" currency panels
    plat::Panel* pLegenda;
    plat::Panel* pMoedaNacional;
    plat::Panel* pCotacao;
    plat::Panel* pMoedaEstrangeira;
    plat::Label* lbMoedaNacional;
    plat::Label* lbMoedaEstrangeira;

    // ---- datasets
    std::unique_ptr<plat::Query> Q_Total;
    std::unique_ptr<plat::Query> Q_Custo_Titulo_Pagar;
    std::unique_ptr<plat::Query> Q_Cotacao;
    std::unique_ptr<plat::Query> Q_ValorAtualizado;
    std::unique_ptr<plat::Query> Q_Parametros;
    std::unique_ptr<plat::Query> Q_Conversao;
    std::unique_ptr<plat::Query> Q_HistoricoCancelamentoPagFor;
    std::unique_ptr<plat::DataSource> DS_HistoricoCancelamentoPagFor;
    plat::DBGrid* DBGrid6;

    // ---- operations
    // Saves keeping the title open: post, apply, clear the cache, edit
    // again; no transaction of its own.
    void Gravar(plat::DataSet& dataset);
    // The stored title read again into the open record, without writing it.
    void RecarregaTituloPagar();
    void ReabreTotal();
    int QuantidadeCustos();
    void GeraCustoTituloPagar();
    bool Verifica_Rateio();
    void AtivaDesativaControle();
    void desabilita_origem_avulso();
    void habilita_origem_previsao();
    void AjustaOrigens();
    void TravaEmpresa();
    void TravaDataEmissao();
    void FocaDataDesconto();
    void FocaEspecie();

    // ---- net value, currency and exchange
    void Calcula_Valor_Liquido();
    plat::Currency ValorLiquidoCalculado();
    double CotacaoIndiceHoje(const plat::Value& indice);
    QString CifraDoIndice(const plat::Value& indice);
    void MostraFechamentoCambio();
    void ConfiguraPaineisMoeda(bool estrangeira);
    // The history tab's currency panels laid out for the title's index.
    void AtualizaPaineisMoeda();
    void PageControl1Change();
    void ValorExit();
    void IndiceExit();
    void JurosMultaExit();
    void JurosMoraExit();
    void ValorJurosExit();
    void DescontoExit();
    void TipoDescontoExit();
    void DescontoDiarioExit();
    void TaxaBoletoExit();
    void DataDescontoExit();

    // ---- "Modalidade Pagamento": the title's payment rows, edited in the
    // modality editor (U_Titulo_Pagar_Detalhe_AbaModalidade.cpp)
    std::unique_ptr<plat::Query> Q_Titulo_Modalidade;
    std::unique_ptr<plat::UpdateSql> Upd_Titulo_Modalidade;
    std::unique_ptr<plat::DataSource> DS_Titulo_Modalidade;
    std::unique_ptr<plat::Query> Q_Total_Modalidade;
    std::unique_ptr<plat::Query> Q_Baixa;
    plat::DBGrid* DBGrid3;
    plat::SpeedButton* SpeedButton1;  // "Ad&iciona"
    plat::SpeedButton* SpeedButton2;  // "&Modifica"
    plat::SpeedButton* SpeedButton3;  // "Excl&ui"
    plat::DBText* DBText_ValorCarteira;
    QPointer<payment::TF_Titulo_Pagar_Detalhe_Modalidade> F_Modalidade;
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void AbreModalidades();
    void Q_Titulo_ModalidadeAfterOpen();
    void Q_Titulo_ModalidadeAfterInsert();
    void Q_Titulo_ModalidadeBeforePost();
    // Settlements of the title that no modality row paid, reversals negative.
    plat::Currency SomaPagamentosSemModalidade();

    // ---- header look-ups, exit rules and origin (_Cabecalho)
    plat::SpeedButton* B_Local;
    plat::SpeedButton* B_Especie;
    plat::SpeedButton* b_Fornecedor;
    plat::Label* Label40;  // "Contrato"
    plat::DBEdit* DBEdit18;
    plat::SpeedButton* B_Contrato;
    plat::Label* lblDocumento;
    plat::DBEdit* dbdtDocumento;
    plat::SpeedButton* b_Matricula;
    plat::Label* Label32;  // emission caption of invoice origins
    plat::SpeedButton* b_indice;
    plat::DBEdit* DBEdit10;  // bank
    plat::SpeedButton* b_Banco;
    plat::DBEdit* DBEdit11;  // bank number
    plat::DBEdit* edtFavorecido;
    plat::SpeedButton* btnFavorecido;
    plat::Label* lblCNPJ;
    plat::DBEdit* edtCGCFavorecido;
    std::unique_ptr<plat::Query> Q_Aux;
    // The invoices the title pays; built with its grid (_NotasEntrada).
    std::unique_ptr<plat::Query> Q_NotaEntrada;
    void EmpresaExit();
    void LocalExit();
    void EspecieExit();
    void NumeroExit();
    void FornecedorExit();
    void BancoExit();
    void ContratoExit();
    void FavorecidoExit();
    void VencimentoOriginalExit();
    void VencimentoExit();
    void AplicaLocalCobranca();
    void VerificaEmpresaPermitida(const plat::Value& empresa, QWidget* controle);
    void MascaraFavorecido();
    void RG_OrigemEnter();
    void RG_OrigemChange();
    void RG_OrigemClick();
    void RG_OrigemExit();

    // ---- editability (_Edicao)
    void RegraReplicacao();
    // The showing's rules in their order; each one overrides what came before.
    void RegrasAntesDoModo();      // new title, approval switch, legacy integration
    void RegrasDoModo();           // integrated invoicing method
    void RegrasMoedaEmpresa();     // currency once paid, company of a new title
    void RegrasItensOrigem();      // conversion and payroll items, payroll titles
    void RegraAdiantamento();      // advances
    void RegraListaETributacao();  // change from the list, incoming tax entry
    void RegraNotaEntrada();       // invoice titles and the colours
    void RegraReleitura();
    void RegraFechamento();

    // ---- cost apportionment (_Rateio)
    plat::SpeedButton* b_adiciona;
    plat::SpeedButton* b_modifica;
    plat::SpeedButton* b_exclui;
    plat::DBGrid* DBGrid2;
    plat::Label* lbValorTitulo;
    plat::Label* lbDistribuido;
    plat::Label* lbADistribuir;
    plat::Panel* Panel12;
    plat::Edit* edtTabelaRateio;
    plat::SpeedButton* b_TabelaRateio;
    plat::Label* lbTabelaRateio;
    plat::SpeedButton* b_AplicaTabela;
    std::unique_ptr<plat::Query> Q_Total_Custo;
    std::unique_ptr<plat::DataSource> DS_Custo_Titulo_Pagar;
    plat::UpdateSql Upd_Custo_Titulo_Pagar;
    int v_nota_entrada_fechado = 0;
    TF_Titulo_Pagar_Detalhe_Custo* F_Custo = nullptr;
    TF_GerarParcelasContasPagar* F_Parcelas = nullptr;
    bool VerificaPermissaoDistribuicao(int acao);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_parcelaClick();
    void AplicaTabelaRateio();
    void TabelaRateioExit();
    void ReabreTotalCusto();
    // The blocks that end in a commit write into a goods return's transaction
    // instead, leaving the commit to the return.
    void FimDoBloco();
    bool CustoDaNotaTravado();
    bool Devolucao() const;

    // ---- "Histórico Pagamento" (_Historico): payments, reversals, balances
    std::unique_ptr<plat::DataSource> DS_Baixa;
    std::unique_ptr<plat::Query> Q_ConfigTalda;
    std::unique_ptr<plat::Query> Q_Resumo;
    std::unique_ptr<plat::DataSource> DS_Resumo;
    std::unique_ptr<plat::Query> Q_Cifras;
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* b_imprimir;
    plat::MenuItem* MenuItem6;
    plat::Label* LbNacional;
    plat::Label* LbEstrangeira1;
    plat::Label* LbEstrangeira2;
    plat::DBText* DBText_LiquidadoN;
    plat::DBText* DBText27;  // first foreign settled total
    plat::DBText* DBText41;
    plat::DBText* DBText15;  // second foreign settled total
    plat::DBText* DBText43;
    plat::DBText* DBText_EmAberto;
    void AbreHistorico();
    void Q_BaixaAfterOpen();
    void LegendasMoeda();
    void RestauraLegendasMoeda();
    void b_imprimirClick();
    QColor CorDaBaixa(int row) const;

    // ---- "Ocorrências" and "Hist. Cancelamento Baixa" (_Ocorrencias)
    std::unique_ptr<plat::Query> Q_HistoricoOcorrencia;
    std::unique_ptr<plat::UpdateSql> Upd_HistoricoOcorrencia;
    std::unique_ptr<plat::DataSource> DS_HistoricoOcorrencia;
    std::unique_ptr<plat::Query> Q_HistoricoCancelamento;
    std::unique_ptr<plat::DataSource> DS_HistoricoCancelamento;
    plat::DBGrid* DBGrid4;
    plat::DBGrid* DBGrid_Cancelamento;
    plat::SpeedButton* b_add_ocorrencia;
    plat::SpeedButton* b_del_ocorrencia;
    TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Ocorrencia = nullptr;
    void AbreOcorrencias();
    std::optional<TipoOcorrenciaPagar> TipoOcorrencia(const plat::Value& id);
    void MensagemPermissaoOcorrencia(const QString& descricao);
    void Q_HistoricoOcorrenciaAfterInsert();
    void Q_HistoricoOcorrenciaBeforePost();
    void Q_HistoricoOcorrenciaAfterPost();
    void Q_HistoricoOcorrenciaBeforeDelete();
    void b_add_ocorrenciaClick();
    void b_del_ocorrenciaClick();
    void MostraObservacaoOcorrencia();

    // ---- "Anexos" (_AbaAnexos): files attached to the title
    std::unique_ptr<plat::Query> Q_TituloPagarAnexos;
    std::unique_ptr<plat::UpdateSql> UPD_TituloPagarAnexos;
    std::unique_ptr<plat::DataSource> DS_TituloPagarAnexos;
    plat::DBGrid* cxGridAnexos;
    plat::SpeedButton* B_AdicionaAnexos;
    plat::SpeedButton* B_ModificaAnexos;
    plat::SpeedButton* B_ExcluiAnexos;
    TF_Titulo_Pagar_Detalhe_Anexos* F_Anexos = nullptr;
    void AbreAnexos();
    void Q_TituloPagarAnexosAfterPost();
    void B_AdicionaAnexosClick();
    void B_ModificaAnexosClick();
    void B_ExcluiAnexosClick();
    void AbreAnexoTitulo();
    // Where opened attachments are copied, a folder of the user's alone.
    static QString PastaAnexosPagar();

    // ---- "Nota Entrada"/"Compensação", "Títulos de Adiantamento",
    // "Histórico Aprovação" (_Documentos). Q_Total is the advance's balance.
    std::unique_ptr<plat::DataSource> DS_Total;
    std::vector<plat::DBText*> TextosAdiantamento;
    std::unique_ptr<plat::Query> Q_TitulosAdiantamento;
    std::unique_ptr<plat::DataSource> DS_TitulosAdiantamento;
    plat::DBGrid* grdTitulosAdiantamento;
    plat::DBText* DBText_TotalPago;
    std::unique_ptr<plat::Query> Q_HistoricoAprovacao;
    std::unique_ptr<plat::DataSource> DS_HistoricoAprovacao;
    plat::DBGrid* grdHistoricoAprovacao;
    // Controls on these tabs' datasets, which go before the window's children.
    std::vector<QWidget*> ControlesDocumentos;
    void AbreDocumentos();

    // ---- the invoices the title pays and the titles this advance paid
    // (_NotasEntrada)
    std::unique_ptr<plat::DataSource> DS_NotaEntrada;
    std::unique_ptr<plat::Query> Q_TipoBaixa;
    std::unique_ptr<plat::DataSource> DS_TipoBaixa;
    plat::DBGrid* grdNotaEntrada;
    plat::DBGrid* grdTipoBaixa;
    plat::Label* lblTotalNotaEntrada;  // sum of "Valor Pago"
    plat::Label* lblTotalTipoBaixa;    // sum of "Valor Pago"
    plat::SpeedButton* B_VencimentosNotaEntrada;
    plat::SpeedButton* B_AnexosNotaEntrada;
    void Q_NotaEntradaAfterOpen(plat::DataSet& d);
    // SEQUENCIAL_NOTA_ENTRADA of the invoice grid's current row; null without one.
    plat::Value NotaEntradaAtual() const;
    void B_VencimentosNotaEntradaClick();
    void B_AnexosNotaEntradaClick();

    // ---- "Conversão" (_Conversao)
    std::unique_ptr<plat::Query> Q_ConversaoOrigem;
    std::unique_ptr<plat::DataSource> DS_ConversaoOrigem;
    std::unique_ptr<plat::Query> Q_ConversaoDestino;
    std::unique_ptr<plat::DataSource> DS_ConversaoDestino;
    plat::DBGrid* grdConversaoOrigem = nullptr;
    plat::DBGrid* grdConversaoDestino = nullptr;
    void AbreConversao();
    void EstiloConversao(const plat::DBGrid& grade, int row, plat::CellStyle& style) const;

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;
    void B_NovoClick() override;

  private:
    void criaAbaModalidade();
    void criaHistorico();
    void criaOcorrencias();
    void criaAnexos();
    void criaDocumentos();
    void criaNotasEntrada(QVBoxLayout* aba);
    void criaConversao();
    plat::DBGrid* gradeConversao(const char* nome, QWidget* pai, plat::DataSource* ds);
    void salvaTituloNovo();
    void criaPaineisHistorico();
    void abreBaixa();
    void salvaTituloAberto();
    void reabreModalidades();
    void criaBarra();
    void criaCabecalho(QWidget* parent);
    void criaDocumento(QWidget* parent);
    void criaAbas();
    void criaConsultas();
    void ligaValores();
    void reabreAbas();
    void presetDevolucao();
    void arrumaContrato();
    bool prazoMinimoRecusa();
    bool editando() const;
    plat::Query& titulo() const;
    plat::Field& campo(const char* nome) const;
    // The origin radio's item of that origin code.
    QWidget* itemOrigem(const char* valor) const;
    QWidget* itemOrigemNa(int posicao) const;
    void criaFavorecido();
    void criaPesquisas();
    void criaLookups();
    void criaRateio();
    void custoAntesDoPost(plat::DataSet& custo);
    void custoNovo(plat::DataSet& custo);
    bool valorAlterado();

    TF_Titulo_Pagar* lista_;
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

}  // namespace payables
