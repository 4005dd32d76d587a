#pragma once

#include <functional>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/Choices.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace boleto {
class TF_Titulo_Receber_Novo_Detalhe_Boleto;
}

namespace receivables {

class TF_Titulo_Receber_Novo;

// "Detalhes do Título a Receber": the record editor of one receivable title.
// It has no dataset of its own for the title: every control binds to the
// list's DS_Titulo_Receber and MainTable is the list's Q_Titulo_Receber. The
// show sequence decides what may be edited (the layouts); a caller that
// disabled the controls before showing it, or a list in consultation, gets
// view mode, where nothing can be changed or saved.
class TF_Titulo_Receber_Novo_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    // The list owns the form; its data source must exist already.
    explicit TF_Titulo_Receber_Novo_Detalhe(TF_Titulo_Receber_Novo* lista);
    ~TF_Titulo_Receber_Novo_Detalhe() override;

    // ---- tool bar
    plat::SpeedButton* b_parcela;
    plat::SpeedButton* B_EnviarAprovacao;

    // ---- header
    plat::DBEdit* DBEdit11;  // local company
    plat::SpeedButton* b_Local;
    plat::DBEdit* DBEdit30;  // company
    plat::SpeedButton* b_empresa;
    plat::DBEdit* DBEdit12;  // title species
    plat::SpeedButton* B_Especie;
    plat::DBEdit* DBEdit1;  // title number
    plat::DBEdit* DBEdit2;  // client
    plat::SpeedButton* b_cliente;
    plat::Label* Label32;  // the client's CNPJ
    plat::DBEdit* edtCedente;
    plat::SpeedButton* btnCedente;
    plat::DBEdit* DBEdit14;  // issuer
    plat::SpeedButton* b_emitente;
    plat::DBEdit* DBEdit16;  // agent
    plat::SpeedButton* b_representante;
    plat::Label* LabelEmpenho;  // "Empenho" or "Conta Contábil"
    plat::DBEdit* DBEdit3;      // account
    plat::SpeedButton* b_empenho;
    plat::Label* LabelObjetoCusto;
    plat::DBEdit* DBEdit15;  // cost object
    plat::SpeedButton* b_objeto_custo;
    plat::DBText* DBTextObjetoCusto;
    plat::DBEdit* DBEdit8;  // collection species
    plat::SpeedButton* b_Especie_Cobranca;
    plat::DBEdit* DBEdit27;  // bank
    plat::SpeedButton* b_banco;
    plat::Label* LabelConta;
    plat::DBEdit* DBEdit17;  // account number
    plat::SpeedButton* b_conta_corrente;
    plat::DBText* DBTextContaCorrente;
    plat::DBRadioGroup* DBRadioGroup1;  // the origin choice
    plat::Label* LabelDocumento;        // "Documento Origem"
    plat::DBText* DBTextDocumento;
    plat::Label* Label36;  // "Aprovação" or "Reprovação"
    plat::Panel* Panel8;   // correspondent bank
    plat::Panel* pnlSituacaoAprovacao;

    // ---- tabs
    plat::PageControl* PageControl1;
    plat::TabSheet* TabSheet1;  // "Documento"
    plat::TabSheet* TabSheet5;  // "Instruções"
    plat::TabSheet* TabBoleto;
    plat::TabSheet* TabSheet4;  // "Negociação"
    plat::TabSheet* TabSheet2;  // "Histórico Recebimento"
    plat::TabSheet* TabConversao;
    plat::TabSheet* TabSerasa;
    plat::TabSheet* TabSheet7;  // "Lucros e Perdas"
    plat::TabSheet* TabSheet3;  // "Observações"
    plat::TabSheet* TabSheet6;  // "Comentários"
    plat::TabSheet* TabSheet8;  // "Comissão"
    plat::TabSheet* TabSheet9;  // "Hist. Cancelamento Baixa"

    // ---- "Documento"
    plat::Label* LabelEmissao;      // "Emissão" or "Movimento"
    plat::DBDateEdit* DBDateEdit1;  // issue date
    plat::DBDateEdit* DBDateEdit2;  // original due date
    plat::DBDateEdit* DBDateEdit3;  // due date
    plat::DBEdit* DBEdit4;          // value
    plat::DBEdit* DBEdit5;          // fine
    plat::DBEdit* DBEdit6;          // late interest
    plat::DBEdit* DBEdit7;          // discount
    plat::DBDateEdit* DBDateEdit4;  // discount date
    plat::DBEdit* DBEdit9;          // expenses
    plat::DBEdit* DBEdit10;         // bank's title number
    plat::DBEdit* DBEdit13;         // currency
    plat::SpeedButton* b_indice;
    plat::Label* LabelCotacaoDia;
    plat::DBText* DBTextCotacaoDia;
    plat::DBText* DBTextMoeda1;
    plat::DBText* DBTextMoeda2;
    plat::DBMemo* DBMemo1;  // observation
    plat::Panel* pnlFechamentoCambio;
    plat::DBDateEdit* DBDateEdit5;  // exchange closing date
    plat::DBEdit* DBEdit18;         // exchange closing value

    // ---- "Lucros e Perdas"
    plat::DBLookupCombo* DBLookupComboBox3;  // the profit-or-loss index
    std::unique_ptr<plat::Query> Q_IndiceLucroPerda;
    std::unique_ptr<plat::DataSource> DS_IndiceLucroPerda;

    // ---- "Boleto"
    plat::DBGrid* grdBoleto;
    plat::Panel* pnlBoletoBotao;
    plat::SpeedButton* btnVisualizaBoleto;
    plat::SpeedButton* btnEnvia;
    plat::SpeedButton* btnNovoBoleto;
    plat::SpeedButton* btnComplementar;
    plat::SpeedButton* btnSubstituirBoleto;
    plat::SpeedButton* btnVisualizaBoletoSerasa;
    plat::Panel* pnlTransferenciaComissao;

    // ---- datasets
    std::unique_ptr<plat::Query> Q_Documento;
    std::unique_ptr<plat::DataSource> DS_Documento;
    std::unique_ptr<plat::Query> Q_Parametros;
    std::unique_ptr<plat::Query> Q_Parametro;
    std::unique_ptr<plat::Query> Q_ContaContabil;
    std::unique_ptr<plat::Query> qryTituloReceberBoleto;
    std::unique_ptr<plat::DataSource> DS_TituloReceberBoleto;
    std::unique_ptr<plat::Query> Q_ParametrosVenda;
    // The tabs' queries; each is filled by the tab's own work.
    std::unique_ptr<plat::Query> Q_Baixa;
    std::unique_ptr<plat::Query> Q_Bordero;
    std::unique_ptr<plat::Query> Q_Instrucao;
    std::unique_ptr<plat::Query> Q_Observacao;
    std::unique_ptr<plat::Query> Q_ConfigTalda;
    std::unique_ptr<plat::Query> Q_Resumo;
    std::unique_ptr<plat::Query> Q_Cotacao;  // the exchange figures of a new title
    std::unique_ptr<plat::Query> Q_Comissao;
    std::unique_ptr<plat::Query> Q_HistCancelamentoBaixa;

    // ---- the history tabs: settlements and their summary, bordereau,
    // conversions, Serasa PEFIN, commission and cancelled write-offs
    std::unique_ptr<plat::DataSource> DSQ_Baixa;
    std::unique_ptr<plat::DataSource> DS_Resumo;
    std::unique_ptr<plat::DataSource> DS_Bordero;
    std::unique_ptr<plat::Query> Q_Conversao;
    std::unique_ptr<plat::Query> Q_Origem;
    std::unique_ptr<plat::DataSource> DS_Origem;
    std::unique_ptr<plat::Query> Q_Destino;
    std::unique_ptr<plat::DataSource> DS_Destino;
    std::unique_ptr<plat::Query> Q_OrigemSerasa;
    std::unique_ptr<plat::DataSource> DS_OrigemSerasa;
    std::unique_ptr<plat::Query> Q_BoletoSerasa;
    std::unique_ptr<plat::UpdateSql> Upd_BoletoSerasa;
    std::unique_ptr<plat::DataSource> DS_BoletoSerasa;
    std::unique_ptr<plat::DataSource> DS_Comissao;
    std::unique_ptr<plat::Query> Q_Comissao_Transferida;
    std::unique_ptr<plat::DataSource> DS_HistCancelamentoBaixa;
    plat::DBGrid* DBGrid1 = nullptr;  // settlement history
    plat::Panel* Panel4;              // the summary below it
    plat::Panel* pMoedaNacional;
    plat::Panel* pCotacao;
    plat::Panel* pMoedaEstrangeira;
    plat::Label* lbMoedaNacional;
    plat::Label* lbMoedaEstrangeira;
    plat::Label* LbNacional;
    plat::Label* LbEstrangeira1;
    plat::Label* LbEstrangeira2;
    QChar layoutResumo = QLatin1Char('A');  // the summary's layout, A to E
    plat::RadioButton* cxRB_Factoring;
    plat::RadioButton* cxRB_Banco;
    plat::CheckBox* cbRetornadoCarteira;
    plat::DBGrid* grdOrigem = nullptr;
    plat::DBGrid* grdDestino = nullptr;
    plat::DBGrid* grdOrigemSerasa = nullptr;
    plat::DBGrid* grdBoletoSerasa = nullptr;
    plat::DBGrid* Grd_Comissao = nullptr;
    plat::Panel* Pnl_ComissaoConversao;
    plat::Label* lbComissaoConversao;
    plat::DBGrid* Grd_HistCancelamentoBaixa = nullptr;
    void Q_BorderoAfterOpen();
    // The summary's captions and rows for the title (the show sequence).
    void PreparaResumo();

    // ---- the header's look-ups and exit checks
    void DBEdit2Exit();      // client
    void edtCedenteExit();   // assignor
    void DBEdit14Exit();     // issuer
    void DBEdit16Exit();     // agent
    void DBEdit12Exit();     // title species
    void DBEdit8Exit();      // collection species
    void DBEdit4Exit();      // value
    void DBEdit15Exit();     // cost object
    void DBEdit13Exit();     // currency
    void DBDateEdit2Exit();  // original due date
    void DBEdit7Enter();     // discount
    void DBEdit7Exit();      // discount, and the exchange-closing value
    void DBLookupComboBox3Exit();
    void DBEdit17Change();
    void DBEdit17Exit();  // account number
    void LimpaContaCorrente();
    // The chosen account's column (1-based), Null on cancel.
    plat::Value pesquisaContaCorrente(int colunaRetorno);
    double CotacaoIndice(const plat::Value& indice);
    QString CifraIndice(const plat::Value& indice);

    // ---- public fields
    int plano_contas_unificado = 0;
    int nUtilizaEmpresaLocal = 0;
    double old_banco = 0;
    double old_conta = 0;
    double new_banco = 0;
    double new_conta = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;
    bool PesquisarConta = false;
    double mora = 0;
    double multa = 0;
    int gerou_parcela = 0;
    int gerou_abatimento_integral = 0;
    bool ImpressaoBoletoPelaTelaTituloReceber = false;
    bool vErroHomologacao = false;
    bool vMostrouTelaImpressaoBoleto = false;

    // ---- the form's own operations
    void LiberaEdicao(bool liberar);
    void FocaPrimeiroCampo();
    void AjustaDataEmissao();
    void DBRadioGroup1Change();
    void verifica_conta_contabil(double codigo_empenho);
    void AtualizaTituloReceber();
    void B_SairClick();
    // Whether this showing is a consultation: nothing may be changed or saved.
    bool modoConsulta() const { return modoConsulta_; }
    // Locks every editor and action but the exit, the tabs, the grids and
    // the boleto actions; what runs while consulting calls it after
    // enabling anything.
    void aplicaModoConsulta();

    // ---- the header's checks and the tabs' rules, run by the show sequence
    // and the record's life cycle
    void DBEdit11Exit();
    void DBEdit30Exit();
    void DBEdit3Exit();
    void DBEdit27Enter();
    void DBEdit27Exit();
    void ValidaContaCorrente();
    bool PossuiInstrucaoCampo(const QString& codigo);
    void HabilitaDesconto(bool habilitar);
    void AjustaDataDesconto();
    void HabilitaEmpresaLocal(bool habilitar);
    void ConfiguraPaineisMoeda(bool estrangeira);
    // The approval button and panel of a manual title, when its company asks
    // for approval; the panel's colours by the state.
    void ConfiguraAprovacao();
    void PintaSituacaoAprovacao();
    // Sends the title for approval (its report stored as a PDF) or brings it
    // back to editing; the state is committed at once.
    void B_EnviarAprovacaoClick();
    // Further instalments of the title through the instalment dialog; the
    // list is reopened on the last one.
    void b_parcelaClick();
    void RestringeBoletoAutorizado();
    void PageControl1Change();

    // ---- the "Boleto" tab's actions and the Serasa notice's boleto
    std::unique_ptr<plat::Query> Q_InstrucaoValor;
    std::unique_ptr<plat::Query> Q_VerficaConversao;
    std::unique_ptr<plat::Query> Q_RetiradaBanco;
    // Refuses a title whose outgoing invoice is not authorised: raised in
    // batch mode, an error box and an abort otherwise.
    void VerificaSituacaoNota(double p_sequencial_titulo_receber);
    // The five boleto buttons by the title's species, invoice and origin.
    void HabilitaBotoesBoleto();
    // Opens the title's newest stored boleto.
    void btnVisualizaBoletoClick();
    void btnEnviaClick();
    void btnNovoBoletoClick();
    void btnComplementarClick();
    void btnSubstituirBoletoClick();
    void btnVisualizaBoletoSerasaClick();

    // ---- the "Instruções", "Observações" and "Comentários" tabs
    std::unique_ptr<plat::Query> Q_Comentario;
    std::unique_ptr<plat::Query> QParametroVenda;
    std::unique_ptr<plat::UpdateSql> Upd_Instrucao;
    std::unique_ptr<plat::UpdateSql> Upd_Observacao;
    std::unique_ptr<plat::UpdateSql> Upd_Comentario;
    std::unique_ptr<plat::DataSource> DSQ_Instrucao_Titulo;
    std::unique_ptr<plat::DataSource> DS_Observacao;
    std::unique_ptr<plat::DataSource> Ds_Comentario;
    plat::DBGrid* DBGrid2 = nullptr;  // instructions
    plat::PopupMenu* PopupMenuInstrucao;
    plat::MenuItem* Adiciona2;
    plat::MenuItem* Exclui2;
    plat::SpeedButton* b_add_instrucao;
    plat::SpeedButton* b_mod_Instrucao;
    plat::SpeedButton* b_del_instrucao;
    plat::DBGrid* DBGrid3 = nullptr;  // observations
    plat::SpeedButton* b_add_pagar;
    plat::SpeedButton* b_modifica_pagar;
    plat::SpeedButton* b_exclui_pagar;
    plat::DBGrid* DBGrid4 = nullptr;  // comments
    plat::SpeedButton* b_add_adiciona;
    plat::SpeedButton* b_Mod_Comentario;
    plat::SpeedButton* b_Del_comentario;
    void b_add_instrucaoClick();
    void b_mod_InstrucaoClick();
    void b_del_instrucaoClick();
    void DBGrid2DblClick();
    void b_add_pagarClick();
    void b_modifica_pagarClick();
    void b_exclui_pagarClick();
    void b_add_adicionaClick();
    void b_Mod_ComentarioClick();
    void b_Del_comentarioClick();
    void DBGrid4DblClick();
    // The instruction buttons by the current row.
    void Q_InstrucaoAfterScroll();
    // Reopens the comments (the tab became active).
    void AbreComentarios();

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_NovoClick() override;
    void B_GravaClick() override;

  private:
    void criaBarra();
    void criaCabecalho(QWidget* parent);
    void criaDocumento();
    void criaAbas();
    void criaHistorico();
    void criaLucroPerda();
    void criaResumo(QWidget* parent);
    void abreResumo();
    void abreCotacao();
    void ligaCabecalho();
    void saiParte(QWidget* editor, const char* codigo, const char* tabela, const char* chave,
                  const char* nome, const char* papel, bool sempre);
    // Refuses the exit: the message, the focus back in the editor, nothing more.
    [[noreturn]] void recusa(QWidget* editor, const QString& texto, plat::MsgType tipo);
    void pesquisa(plat::SpeedButton* botao, QWidget* editor, const char* campo,
                  const QString& texto, int resultado, bool palavra,
                  const std::function<void(plat::Query&)>& parametros = {});
    void ligaEventos();
    TF_Titulo_Receber_Novo& lista() const { return *lista_; }
    plat::Query& titulo() const;
    plat::Field& campo(const char* name) const;
    void abreConsulta(plat::Query& q);
    void aplicaLayout();
    void layoutAberto();
    void layoutPrevisao(bool clienteLivre);
    void layoutRestrito();
    bool usuarioAlteraTitulo();
    void empresaPorReplicacao();
    // Writable (white) or read-only (grey); never writable while consulting.
    void escreve(QWidget* edit, bool writable);
    // Enabled or not; never enabled while consulting.
    void habilita(QWidget* control, bool on);
    QAbstractButton* botaoOrigem(int i) const;
    bool modoDevolucao() const;
    // The boleto actions' own parts.
    // The instruction, observation and comment tabs' own parts.
    void criaConsultasNotas();
    void criaAbasNotas();
    void instrucaoAntesGravar(plat::DataSet& q);
    void instrucaoAntesExcluir(plat::DataSet& q);
    void instrucaoDepoisIncluir(plat::DataSet& q);
    void observacaoDepoisIncluir(plat::DataSet& q);
    void observacaoDepoisGravar(plat::DataSet& q);
    void comentarioDepoisIncluir(plat::DataSet& q);
    bool podeExcluirComentario();
    void preparaEdicaoInstrucao(bool sempreGrava);
    int aprovacaoPagamento_ = 0;
    void criaConsultasBoleto();
    void ligaBotoesBoleto();
    void novoBoletoLote();
    void emiteBoletoLinha(boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto*& dialogo);
    bool possuiHistoricoRecebimento();
    bool valorOriginalModificado();
    bool nascidoDeBoleto();
    qint64 retiradaBanco();
    void abreDialogoComplementar(const QString& origem);
    bool semBoletoPerguntaSeGera();
    void gravaSeEditando();
    void descartaTituloSerasa(qint64 item, qint64 titulo);

    TF_Titulo_Receber_Novo* lista_;
    bool modoConsulta_ = false;
    QStringList origens_;  // the origin choice's values, in order
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;

}  // namespace receivables
