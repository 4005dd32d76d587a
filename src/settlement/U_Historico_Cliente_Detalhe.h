#pragma once

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"
#include "ui/GridView.h"
#include "ui/Menus.h"

namespace frame {
class TNumEdit;
}
namespace registry {
class TF_Entidade2_Cliente;
}

namespace settlement {

// "Histórico": one client's credit position and history. The client is the
// current row of the credit list's client query, which stays the console's
// main dataset and feeds its header; the credit box, the rights, the period
// and the network selection (key list 1) are the console's own.
class TF_Historico_Cliente_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe(QWidget* owner = nullptr);
    ~TF_Historico_Cliente_Detalhe() override;

    // Set by the opener before showing.
    plat::Value v_DEFAULT_COMPANY;
    double v_utiliza_bloqueio_entidade = 0;
    // Set at each show.
    QDate DataConsole;
    int vUtilizaLimiteCreditoRpl = 0;

    // The list's client row: its query and the data source the header binds to.
    void setMainTable(plat::DataSource* source);
    plat::DataSource* fonteCliente() const { return fonte_; }

    plat::Query Q_Permissao;
    plat::Query Q_ParametrosVendas;
    plat::Query Q_Parametros;
    plat::Query Q_Cliente;
    plat::DataSource DS_Q_Cliente{&Q_Cliente};
    plat::Query Q_Credito_Cliente;
    plat::DataSource DS_Credito_Cliente{&Q_Credito_Cliente};
    plat::Query qryMatrizFilial;
    plat::Query Q_Titulo;
    plat::DataSource DS_Titulo{&Q_Titulo};
    // Writes the credit settings back; inserts and deletes never happen.
    plat::UpdateSql UPD_Cliente;
    plat::Query Q_Historico_Alteracao;
    plat::DataSource DS_Historico_Alteracao{&Q_Historico_Alteracao};
    plat::Query Q_HistoricoPontualidade;
    plat::DataSource DS_HistoricoPontualidade{&Q_HistoricoPontualidade};

    plat::SpeedButton* bt_Grafico;
    plat::SpeedButton* b_detalhe;
    plat::SpeedButton* SpeedButton1;  // "Detalhe &Cliente"
    plat::SpeedButton* b_analise;
    plat::SpeedButton* B_Detalhes_Itens_Notas;

    plat::Label* lbCNPJ;
    plat::DBRadioGroup* rgTipoPessoa;
    plat::DateEdit* dtInicial;
    plat::DateEdit* dtFinal;
    plat::SpeedButton* B_Executar;  // "Filtrar"
    plat::CheckBox* ckbxConsiderarRede;

    plat::GroupBox* gbCredito;  // "Situação do Cliente"
    plat::Label* lbLimitePedido;
    plat::Label* lbCabecalhoCliente;
    plat::Label* lbCabecalhoRede;
    plat::DBText* txCreditoCliente;
    plat::DBText* txDebitoCliente;
    plat::DBText* txDisponivelCliente;
    plat::DBText* txLimitePedidoCliente;
    plat::DBText* txPedidosCliente;
    plat::DBText* txCreditoRede;
    plat::DBText* txDisponivelRede;
    plat::DBText* txLimitePedidoRede;
    plat::DBText* txPedidosRede;
    plat::DBCheckBox* ckIgnorarLimiteMatriz;
    plat::Panel* pnlObservacao;
    plat::DBMemo* mmObservacaoAtualizacao;
    plat::Button* btnAtualizaLimiteCredito;
    plat::DBText* txDescricaoSituacao;

    plat::PageControl* PageControl1;
    plat::TabSheet* tsEndereco;
    plat::TabSheet* tsRede;
    plat::TabSheet* tsAgentes;
    plat::TabSheet* tsFaturamento;
    plat::TabSheet* tsProdutos;
    plat::TabSheet* tsOcorrencias;
    plat::TabSheet* tsTitulos;
    plat::TabSheet* tsEstatisticas;
    plat::TabSheet* tsCreditoBloqueio;
    plat::TabSheet* tsHistoricoAlteracao;
    plat::TabSheet* tsBloqueiosEntidades;
    plat::TabSheet* tsSocios;
    plat::TabSheet* tsCISP;
    plat::TabSheet* tsSerasa;
    plat::DBGrid* grdTitulos;
    plat::CheckBox* ckAtrasados;  // "Atrasados" of the titles tab
    frame::TNumEdit* edAtrasoInicial;
    frame::TNumEdit* edAtrasoFinal;

    // "Cadastro" of "Crédito/Bloqueio": the client's credit settings.
    plat::GroupBox* gbCadastro;
    plat::DBEdit* edtLimiteCredito;
    plat::DBEdit* edtSituacaoCliente;
    plat::SpeedButton* b_situacao;
    plat::DBText* txSituacaoCliente;
    plat::DBComboBox* DBComboLimitePor;
    plat::DBEdit* edtLimitePedido;
    plat::DBCheckBox* DBCheckBox1;  // "Percentual mora diária"
    plat::DBEdit* DBEdit2;          // the daily interest
    plat::DBCheckBox* DBCheckBox4;  // "Bloqueio Automático"
    plat::DBEdit* edtDiasBloqueio;
    plat::DBCheckBox* ckBloqueioLimite;
    plat::DBCheckBox* ckParticipaCredito;
    plat::DBEdit* edtGrauRecebimento;
    plat::DBCheckBox* ckIsentaPontualidade;
    plat::DBCheckBox* ckbIgnorarLimiteCreditoMatriz;
    plat::Panel* pnlLimiteSolicitado;
    plat::DBEdit* edtValorSolicitado;
    plat::Label* lbMotivoAlt;
    plat::DBText* txMotivoAlt;
    plat::Label* lbPrazoAvaliacao;
    plat::DBText* txPrazoAvaliacao;
    plat::Label* lbUsuarioAlt;
    plat::DBText* txUsuarioAlt;
    plat::SpeedButton* b_altera;
    plat::SpeedButton* b_gravar;
    plat::SpeedButton* SpdB_SolicitarCredito;
    plat::SpeedButton* btnDescongelar;
    plat::GroupBox* gbHistoricoPontualidade;
    plat::DBGrid* grdHistoricoPontualidade;
    // "Histório Alteração Crédito".
    plat::DateEdit* dtHistoricoInicial;
    plat::DateEdit* dtHistoricoFinal;
    plat::SpeedButton* B_FiltroHistorico;
    plat::DBGrid* grdHistoricoAlteracao;

    void Ajusta_Limite_Matriz();
    void Carrega_Credito_Cliente();
    void Abre_Aba_Ativa(bool forcar);
    void PageControl1Change();
    void B_ExecutarClick();
    void ckbxConsiderarRedeMouseUp();
    void btnAtualizaLimiteCreditoClick();
    void b_detalheClick();
    // Opens the current order row, invoiced, in the re-billed order entry
    // as a viewer; no control is bound to it.
    void b_pedidoClick();
    void SpeedButton1Click();
    void b_analiseClick();
    void FormShowCliente(registry::TF_Entidade2_Cliente& cliente);

    void b_alteraClick();
    void b_gravarClick();
    void Habilita_Limite_Credito();
    void Q_ClienteBeforePost();
    void b_situacaoClick();
    void edtSituacaoClienteExit();
    void DBCheckBox1Click();
    void DBCheckBox4Click();
    // False when the daily interest is refused.
    bool DBEdit2Exit();
    void DBComboLimitePorChange();
    void ckbIgnorarLimiteCreditoMatrizClick();
    void B_FiltroHistoricoClick();
    double Valor_Limite_Solicitado(const plat::Value& codigo);
    void Posiciona_Limite_Solicitado(const plat::Value& codigo);
    void SpdB_SolicitarCreditoClick();
    void btnDescongelarClick();

    // History tabs: "Faturamento", "Produtos", "Títulos", "Estatísticas",
    // "Rede", "Agentes de Vendas" and "Sócios", over key list 1 and the period.
    plat::Query Q_Pedido;
    plat::DataSource DS_Pedido{&Q_Pedido};
    plat::Query Q_Produtos;
    plat::DataSource DS_Produtos{&Q_Produtos};
    plat::Query Q_Titulo_Estat;
    plat::DataSource DS_Titulo_Estat{&Q_Titulo_Estat};
    plat::Query Q_Cheque_Estat;
    plat::DataSource DS_Cheque_Estat{&Q_Cheque_Estat};
    plat::Query Q_DadosCredito;
    plat::DataSource DS_DadosCredito{&Q_DadosCredito};
    plat::Query Q_Rede;
    plat::DataSource DS_Rede{&Q_Rede};
    plat::Query Q_Representante;
    plat::DataSource DS_Representante{&Q_Representante};
    plat::Query Q_Proprietario;
    plat::DataSource DS_Proprietario{&Q_Proprietario};
    plat::DBGrid* grdPedido;
    plat::DBGrid* grdProdutos;
    plat::DBGrid* grdRede;
    plat::DBGrid* grdRepresentante;
    plat::DBGrid* grdProprietario;
    plat::CheckBox* ckLiquidados;
    plat::CheckBox* ckAbertos;
    plat::Label* lbAtrasoAte;
    plat::SpeedButton* B_Comentario;
    plat::DBText* txQuantidadeTitulo;
    plat::DBText* txTotalAberto;
    plat::Label* lbMatriz;
    plat::SpeedButton* B_DetalhesRede;  // hidden, no action
    plat::Label* lbMaiorAcumulo;
    void abreAbaHistorico(bool forcar);
    void fechaAbasHistorico();
    void bt_GraficoClick();
    void B_Detalhes_Itens_NotasClick();
    void B_ComentarioClick();
    void ckLiquidadosClick();
    void ckAtrasadosClick();
    void abreRede();
    // The console date against which the title grid paints overdue cells.
    void corTitulo(int row, const plat::GridColumn& column, plat::CellStyle& style);

    // The pause between two tries of the credit refresh (1000 ms).
    static std::function<void(int ms)> Espera;

  protected:
    void FormShow() override;
    // Credit settings being changed are not dropped on the way out: the user
    // is asked whether to save them first.
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;

  private:
    // The settings as "&Alterar" found them (with the defaults it fills in):
    // leaving asks only when the user changed one of them since.
    QStringList valoresAoAlterar_;
    QStringList valoresCliente();
    void montaCabecalho();
    void montaCredito();
    void montaAbas();
    void montaCadastro();
    void montaHistoricoAlteracao();
    // The settings group at rest: nothing editable but by "&Alterar".
    void estadoNavegacao();
    // Posts and writes the client's credit settings that changed, then reads
    // the row again; when another session changed it meanwhile, says so,
    // reads it again and writes nothing. semConferir: settings the caller
    // knows the database itself has just written.
    void gravaCliente(const QStringList& semConferir);
    void abreHistoricoPontualidade();
    void abreHistoricoAlteracao();
    void periodoHistoricoAlteracao();
    void visibilidadeMotivo();
    double permissao(const char* coluna) const;
    double parametroVendas(const char* coluna) const;
    double parametro(const char* coluna) const;
    // Leaves out the company's automatic-block situation.
    QString condicaoSituacao() const;
    void abreCliente();
    void periodoInicial();
    // Key list 1: the client, or every code of the network query.
    void preencheListaClientes();
    void abreMatrizFilial();
    void atualizaCreditoReplicado(const plat::Value& codigo);
    void mostraTitulo(const plat::Value& chave);
    void mostraCheque(const plat::Value& empresa, const plat::Value& chave);
    plat::Value campoLista(const char* campo) const;

    void montaAbasHistorico();
    void montaTitulos();
    void montaEstatisticas();
    QString periodoGrafico() const;
    plat::DataSource* fonte_ = nullptr;
    QWidget* cabecalho_ = nullptr;

    // ---- blocking and releasing the client, and the blocks of the party's roles.
  public:
    plat::Query Q_Bloqueio;
    plat::DataSource DS_Bloqueio{&Q_Bloqueio};
    plat::Query Q_Verifica;
    plat::Query Q_TitulosVencidosRede;
    plat::Query Q_ChequesDevolvidosRede;
    plat::Query Q_Bloqueio_Entidade;
    plat::DataSource DS_Bloqueio_Entidade{&Q_Bloqueio_Entidade};
    plat::GroupBox* gbBloqueio;
    plat::SpeedButton* b_bloquear;  // "&Bloquear / Inativar"
    plat::DBGrid* grdBloqueio;
    plat::SpeedButton* b_bloquear_entidade;
    plat::DBGrid* grdBloqueioEntidade;

    void Verifica_Bloqueio();
    void b_bloquearClick();
    void b_bloquear_entidadeClick();

  private:
    void montaBloqueio();
    void mostraBloqueio();
    void abreBloqueio();
    void abreBloqueioEntidade();
    bool ultimoBloqueado() const;
    double ultimoTipoMotivo() const;
    // False when the user stops a release of a network with overdue titles
    // or returned cheques; comVencidos says whether he went on past them.
    bool confirmaRedeDesbloqueio(int& comVencidos);
    QString situacaoLiberacao() const;
    void desbloqueioAprovacao(int comVencidos);
    void bloqueioMotivo();
    // After the server's work: the new situation (and a zero limit) in the
    // client record, written as "&Gravar" writes it.
    void gravaSituacaoBloqueio(const QString& situacao, bool zeraLimite);

    // ---- occurrences, CISP alerts and the Serasa portfolio monitoring.
  public:
    plat::Query Q_Ocorrencia;
    plat::DataSource DS_Ocorrencia{&Q_Ocorrencia};
    plat::UpdateSql UPD_Ocorrencia;
    plat::RadioGroup* rgFiltroOcorrencia;  // "Filtrar"
    plat::SpeedButton* btnArquivo;         // "&Abrir Anexo"
    plat::DBGrid* grdOcorrencia;
    plat::PopupMenu* pmOcorrencia;
    plat::Query Q_Cisp_Alerta;
    plat::DataSource DS_Cisp_Alerta{&Q_Cisp_Alerta};
    plat::DBGrid* grdCisp;
    plat::CheckBox* cbInclusao;
    plat::CheckBox* cbExclusao;
    plat::Label* lbMaiorAcumuloCisp;
    plat::Query Q_CarteiraSerasa;
    plat::DataSource DS_CarteiraSerasa{&Q_CarteiraSerasa};
    plat::Query Q_CarteiraSerasaDetalhe;
    plat::GridView* grdSerasaBloco;
    plat::DBGrid* grdSerasaDetalhe;
    // The decoded line of the focused block, rebuilt for each block.
    std::unique_ptr<plat::MemTable> mtSerasaDetalhe;
    std::unique_ptr<plat::DataSource> dsSerasaDetalhe;

    void Atualiza_Ocorrencia();
    void Filtra_Ocorrencias();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void btnArquivoClick();
    void cbInclusaoClick();
    void tsGerenciamentoCarteiraShow();
    void grdSerasaBlocoTableViewCanFocusRecord();
    static QString Formata_Data_Serasa(const QString& tipo, const QString& formato,
                                       const QString& valor);
    // Where an attachment is written before the desktop opens it: a folder
    // of the user's own.
    static QString PastaAnexos();

  private:
    void montaOcorrencias();
    void montaCisp();
    void montaSerasa();
    void mostraBureau();
    void filtraBureau();
    void limpaSerasaDetalhe();
    bool ocorrenciaSefaz() const;
};

extern TF_Historico_Cliente_Detalhe* F_Historico_Cliente_Detalhe;

}  // namespace settlement
