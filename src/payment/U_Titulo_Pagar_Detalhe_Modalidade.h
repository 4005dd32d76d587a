#pragma once

#include <QDate>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "frame/forms/C_DetailGrid2.h"
#include "payment/BancoFornecedor.h"
#include "payment/CodBarBoleto.h"
#include "payment/PaineisModalidade.h"
#include "serial/ComLed.h"
#include "serial/PacketSplitter.h"
#include "serial/SerialPort.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace payment {

struct ListaModalidade;

// What the editor reads of the payable title it serves. The payables detail
// fills it: this folder stands below payables and cannot see its windows.
struct TituloDaModalidade {
    std::function<bool()> utilizaDevolucao;         // goods-return mode
    std::function<plat::Value(const char*)> campo;  // a column of the title
    plat::DataSource* dsTitulo = nullptr;           // the title's data source
    plat::DataSet* linhas = nullptr;                // the detail's Q_Titulo_Modalidade
};

// The controls every paying bank tab carries.
struct AbaBanco {
    plat::TabSheet* aba = nullptr;
    plat::DBEdit* valor = nullptr;
    plat::DBComboBox* modalidade = nullptr;       // fixed code sets
    plat::DBLookupCombo* modalidadeBd = nullptr;  // code sets read from the database
    plat::DBEdit* bancoFornecedor = nullptr;
    plat::SpeedButton* pesquisaBanco = nullptr;
    plat::DBText* nomeBanco = nullptr;
    plat::DBEdit* agencia = nullptr;
    plat::DBEdit* digitoAgencia = nullptr;
    plat::DBEdit* conta = nullptr;
    plat::DBEdit* digitoConta = nullptr;
    plat::DBEdit* favorecido = nullptr;
    plat::DBEdit* documento = nullptr;
    plat::DBRadioGroup* tipoPessoa = nullptr;
    plat::PageControl* paginas = nullptr;  // sub-pages of a tab that has them
};

// The controls of a paying bank's slip page: the entry of the typed or read
// code, its layout, the bar-code type and the review of the split fields.
struct PaginaBoletoCtl {
    PaginaBoleto pagina = PaginaBoleto::Nenhuma;
    plat::GroupBox* grupo = nullptr;
    plat::Edit* entrada = nullptr;  // never bound: the split writes the row
    plat::RadioGroup* leiaute = nullptr;
    plat::Label* rotuloLeiaute = nullptr;
    plat::SpeedButton* limpa = nullptr;
    plat::DBEdit* bancoFornecedor = nullptr;
    plat::Label* nomeBanco = nullptr;  // collection-title sub-tabs only
    plat::DBEdit* tipo = nullptr;      // ID_TIPO_CODBAR
    plat::Label* rotuloTipo = nullptr;
    plat::SpeedButton* pesquisaTipo = nullptr;
    plat::Panel* grade = nullptr;  // one panel per review row
};

// The controls of a utility and tax sub-tab (48-digit codes).
struct PaginaArrecadacaoCtl {
    int banco = 0;
    plat::GroupBox* grupo = nullptr;
    plat::RadioGroup* leiaute = nullptr;
    plat::DBEdit* codigo = nullptr;
    std::array<plat::DBEdit*, 4> blocos{};
    plat::DBEdit* vencimento = nullptr;
    plat::DBEdit* pagamento = nullptr;
    plat::DBEdit* valor = nullptr;
    plat::SpeedButton* limpaCodigo = nullptr;
    plat::SpeedButton* limpaBlocos = nullptr;
};

// The PIX controls of a paying bank's PIX page (or Banrisul's panel).
struct PixCtl {
    plat::DBRadioGroup* tipoChave = nullptr;  // TIPO_CHAVE, items "01".."04" (or "05")
    plat::DBMemo* chave = nullptr;            // CHAVE_PIX
    plat::DBRadioGroup* tipoConta = nullptr;  // TIPO_CONTA
    plat::DBRadioGroup* servico = nullptr;    // FINALIDADE_DOC
    plat::DBMemo* qrCode = nullptr;           // PIX_QRCODE
    bool limpaAoTrocarTipo = false;           // a new key type empties the key
};

// "Modalidade de Pagamento": one payment modality row of a payable title,
// edited on the tab of its paying bank. The row is the detail's; every
// control is bound to the detail's DS_Titulo_Modalidade.
class TF_Titulo_Pagar_Detalhe_Modalidade : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Titulo_Pagar_Detalhe_Modalidade(QWidget* owner, plat::DataSource* DS_Titulo_Modalidade,
                                       TituloDaModalidade titulo);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // ---- public fields
    QString leiaute_pagfor;
    double NovoCodBanco = 0;

    // ---- tool bar and bank strip
    plat::SpeedButton* B_AtualizaCadForn;
    plat::SpeedButton* B_Leitor;
    plat::Panel* Panel1;
    plat::DBEdit* DBEdit2;  // CODIGO_BANCO_MODALIDADE
    plat::SpeedButton* SpeedButton6;
    plat::SpeedButton* SpeedButton7;
    plat::DBText* DBText2;
    plat::PageControl* PageControl1;

    // ---- bank tabs, in the order they are shown or hidden
    plat::TabSheet* TabBrasil;
    plat::TabSheet* TabSantander;
    plat::TabSheet* tabBanrisul;
    plat::TabSheet* TabBradesco;
    plat::TabSheet* TabBradescoCNAB240;
    plat::TabSheet* TabItau;
    plat::TabSheet* TabReal;
    plat::TabSheet* TabHSBC;
    plat::TabSheet* TabUnibanco;
    plat::TabSheet* TabCitibank;
    plat::TabSheet* tabSofisa;
    plat::TabSheet* TbSSicoob;
    plat::TabSheet* tabSafra;
    std::map<plat::TabSheet*, AbaBanco> abas;

    // ---- controls other rules name
    plat::DBComboBox* dbFormaLancamento;  // BB
    plat::DBComboBox* DBComboBox1;        // Bradesco PAGFOR
    plat::DBComboBox* DBComboBox2;        // HSBC
    plat::DBComboBox* dbFormaLancamentoReal;
    plat::DBComboBox* dbFormaLancamentoUnb;
    plat::DBComboBox* dbFormaLancamentoCtb;
    plat::DBComboBox* dbFormaLancamentoItau;
    plat::DBComboBox* dbFormaLancamentoSantander;
    plat::DBComboBox* DBCBFormaLancamentoBradesco;  // Bradesco "CNAB 240"
    plat::DBLookupCombo* cmbBanrisulModalidade;
    plat::DBLookupCombo* cmbSafraModalidade;
    plat::DBLookupCombo* cmbSofisaModalidade;
    plat::DBLookupCombo* DBLkC_ModalidadeSicoob;
    plat::DBEdit* DBEdit1;  // VALOR on the Bradesco PAGFOR tab
    plat::DBEdit* dbeCodBancoForn;
    plat::SpeedButton* psqBancoBB1;
    plat::DBRadioGroup* rgpBanrisulCamaraCompensacao;
    plat::DBRadioGroup* ckb_Banrisul_tipo_chave_pix = nullptr;
    plat::DBMemo* edt_Banrisul_chave_pix = nullptr;
    plat::PageControl* pgFormaLancBradesco;
    plat::TabSheet* TabPix;
    plat::PageControl* pgFormaLancItau;
    plat::TabSheet* tbPIX;
    plat::TabSheet* TabCreditoCCItau;
    plat::Panel* pnlPagadorItau;
    plat::Panel* pnlObservacao = nullptr;

    // ---- PIX, by paying bank (341, 237 "CNAB 240", 637, 41)
    std::map<int, PixCtl> pix;
    plat::Panel* pnlBanrisulPix = nullptr;
    plat::DBRadioGroup* ckb_Banrisul_tipo_conta_pix = nullptr;

    // ---- look-up lists of the banks whose codes are data
    plat::Query Q_ModalidadePagFor;
    plat::DataSource DS_ModalidadePagFor{&Q_ModalidadePagFor};
    plat::Query Q_FinalidadeDocPagto;
    plat::DataSource DS_FinalidadeDocPagto{&Q_FinalidadeDocPagto};
    plat::Query Q_CompTipoServicoPagto;
    plat::DataSource DS_CompTipoServicoPagto{&Q_CompTipoServicoPagto};
    plat::Query Q_FinalidadeTedPagto;
    plat::DataSource DS_FinalidadeTedPagto{&Q_FinalidadeTedPagto};
    plat::Query Q_EmpresaLocal;  // the paying company, Itaú's payer

    // ---- slip pages and utility sub-tabs, by page and by paying bank
    std::map<PaginaBoleto, PaginaBoletoCtl> boletos;
    std::map<int, PaginaArrecadacaoCtl> arrecadacoes;
    // The review of a split: DESCRICAO_CAMPO, VALOR_CAMPO, NOME_CAMPO.
    plat::MemTable Q_Grid;
    plat::DataSource DS_Grid{&Q_Grid};

    // ---- operations
    void MostraTabBanco();
    void MostraPaineisModalidade();

    // slips typed or read (bar code or line), split by the bar-code type
    PaginaBoletoCtl* paginaBoletoAtual();
    void SetarCodBarraBoleto();
    void MontaGridCamposBoleto();
    void SetaValorCampoBoleto(bool todosCampos);
    int BuscaTipoCodBarPadrao(int banco);
    bool SaidaCodigoBoleto(PaginaBoletoCtl& p);
    void EnterCodigoBoleto(PaginaBoletoCtl& p);
    void CliqueLeiauteBoleto(PaginaBoletoCtl& p);
    void SaidaTipoCodBar(PaginaBoletoCtl& p);
    void PesquisaTipoCodBar(PaginaBoletoCtl& p);
    void SaidaBancoFornecedorTT(PaginaBoletoCtl& p);

    // utility and tax codes of 48 digits
    void SaidaCodigoArrecadacao(PaginaArrecadacaoCtl& p);
    void SaidaBlocoArrecadacao(PaginaArrecadacaoCtl& p, int indice);
    void AlternaEdicaoLinhaDigitavel(const QString& modo);
    void LimpaCodigoArrecadacao(PaginaArrecadacaoCtl& p);
    void LimpaBlocosArrecadacao(PaginaArrecadacaoCtl& p);
    void Grava() override;
    void B_GravaClick() override;
    void AplicaFormaLancamentoBB();
    // A pick in a fixed bank list: its code and changes, then the page.
    void EscolheModalidade(plat::DBComboBox* lista, int indice);
    // A pick in a look-up list: the shown text becomes the description.
    void EscolheModalidadeBd(plat::DBLookupCombo* lista);
    void SpeedButton6Click();
    void SpeedButton7Click();
    void DBEdit2Exit();
    void psqBancoBB1Click();
    void dbeCodBancoFornExit();

    // the serial bar-code reader of the slip sub-tabs
    plat::SerialPort ComPortLeitor;
    plat::PacketSplitter ComDataPacketLeitor;
    plat::Query Q_ParametroPerifericos;
    std::vector<std::pair<plat::ComLed*, plat::Label*>> luzesLeitor;  // ComLed1 … ComLedCtoSicoob
    void AbreLeitorCodBar();
    void ComDataPacketLeitorPacket(const QString& Str);
    void B_LeitorClick();

    // tax codes: INSS payment code, the Unibanco GPS lists, FGTS boxes
    void SaidaCodigoPagamentoInss();
    void SaidaCodigoPagamentoHsbc();
    void PesquisaCodigoPagamentoInss(plat::DBEdit* codigo);
    void psqCodPagGPSUnbClick();
    void psqTipoDocUnbClick();
    void PagamentoFgtsClick();

    // ---- supplier banks, favoured data, Bradesco DOC and DDA, Citibank branch
    plat::DBRadioGroup* rgTipoDocTed = nullptr;
    plat::DBRadioGroup* rgFinalidadeDocTed = nullptr;
    plat::DBRadioGroup* rgFinalidadeMesmaTitularidade = nullptr;
    plat::DBLookupCombo* ckb_Banrisul_tipo_do_pagamento = nullptr;
    plat::DBRadioGroup* rgTipoContaDocTed = nullptr;
    plat::DBEdit* edtHoraConsultaSaldo = nullptr;
    plat::DBEdit* DBEdit115 = nullptr;
    plat::DBRadioGroup* cxDBRadioGroup10 = nullptr;
    plat::DBRadioGroup* cxDBRadioGroup18 = nullptr;
    plat::Panel* Panel14 = nullptr;
    plat::Panel* pnlFilialCCCtb = nullptr;
    plat::DBEdit* dbeFilialCitiBank = nullptr;
    plat::SpeedButton* psqFilialCitiBank = nullptr;
    plat::Label* lblFilialCitiBank = nullptr;
    plat::Panel* pnlTipoServPagBB = nullptr;
    plat::DBEdit* DBEdit184 = nullptr;  // the Sicoob review's value
    plat::DBEdit* edtBancoFornecedor(const QString& nome) const;
    void SaidaBancoFornecedor(const EditBancoFornecedor& e);
    void PesquisaBancoFornecedor(const EditBancoFornecedor& e);
    void SaidaFavorecido();
    void SaidaFinalidadeHSBC();
    void rgTipoDocTedClick();
    void rgTipoDocTedExit();
    void rgFinalidadeDocTedExit();
    void edtHoraConsultaSaldoExit();
    void cxDBRadioGroup10Exit();
    void psqFilialCitiBankClick();
    void dbeFilialCitiBankExit();

    // PIX keys: typing, leaving the key, a new key type, Banrisul's choices.
    void ChavePixKeyPress(PixCtl& p, QChar& key);
    void SaidaChavePix(PixCtl& p);
    void DBM_chave_pixExit();
    void TrocaTipoChave(PixCtl& p);
    void ckb_Banrisul_tipo_chave_pixClick();
    void rgpBanrisulCamaraCompensacaoClick();
    // Copies the row's bank account or PIX key into the supplier's registry.
    void B_AtualizaCadFornClick();

    QString sqlTipoDocUnb() const { return SQL_TipoDocUnb; }
    QString sqlFilialCitiBank() const { return SQL_FilialCitiBank; }
    QString sqlBoleto() const { return SQL_Boleto; }

  protected:
    void FormCreate() override;
    void FormShow() override;

  private:
    // Built by the tabs' unit.
    void criaAbas();
    AbaBanco& criaAba(plat::TabSheet*& aba, const char* nome, const QString& legenda);
    void criaListaFixa(AbaBanco& a, plat::DBComboBox*& combo, const char* nome, int banco,
                       bool cnab240);
    void criaListaBd(AbaBanco& a, plat::DBLookupCombo*& combo, const char* nome);
    void criaSubPaginas();
    void criaBanrisul();
    void criaListasCodigos();
    void criaCamposTitulo();
    void criaPix();
    PixCtl& criaPaginaPix(int banco, QWidget* onde, const char* const nomes[5],
                          const std::vector<std::pair<const char*, const char*>>* servicos);
    void habilitaAtualizaFornecedor();
    void atualizaPixFornecedor(const plat::Value& fornecedor);
    void atualizaContaFornecedor(const plat::Value& fornecedor);

    void criaBarra();
    void criaFaixaBanco();
    void criaConsultas();
    void AbreListasBanco();
    void criaBoletos();
    PaginaBoletoCtl& criaBoleto(plat::TabSheet* aba, PaginaBoleto pagina, const char* sufixo,
                                const QStringList& nomes);
    void criaArrecadacoes();
    void ligaBoleto(PaginaBoletoCtl& p);
    void mostraGrade(PaginaBoletoCtl& p);
    void limpaEntradasBoleto();
    // sub-tabs and panels by modality
    void criaSubAbas();
    void criaPaineisTributo(plat::TabSheet* pagina, const QString& banco);
    plat::TabSheet* subAba(plat::TabSheet* aba, const QString& nome) const;
    plat::TabSheet* abaDoBanco(int banco) const;
    void aplicaVisao(const SituacaoLinha& s, const VisaoModalidade& v);
    void habilitaControle(const QString& nome, bool on);
    void mostraTributos(plat::TabSheet* pagina, const VisaoModalidade& v);
    void favorecidoPadrao();
    void pagadorItau();
    void chavePixDoFornecedor();
    void editaCampoGrade(int indice, const QString& valor);
    QDate emissaoTitulo() const;
    void mostraPagina(const ListaModalidade& lista, int indice);
    void restauraPagina();
    void bancoFornecedorSantander();
    void nomeBancoCredito();
    void verificaChavePix(bool todas);
    void gravaDevolucao();
    void preparaLinha();
    void travaDadosFornecedor();
    QString fornecedor(const char* coluna) const;
    plat::DataSet& linha() const;
    plat::Field& campo(const char* nome) const;
    bool inserindo() const;
    void criaLeitor();
    void criaLuzLeitor(QWidget* grupo, const char* luz, const char* rotulo);
    void mostraLeitor(bool ligado);
    void criaTributos();
    // A row of controls at the foot of a sub-tab or group.
    static plat::Panel* acrescentaPainel(QWidget* pai, const QString& nome);
    // nomes: panel, caption, code edit, look-up button, description
    void criaCodigoPagamento(plat::TabSheet* pagina, const QStringList& nomes, bool hsbc);
    void criaEditTributo(plat::Panel* painel, const QString& rotulo, const QString& edit,
                         const QString& legenda, const char* coluna);
    void criaGpsUnibanco();
    void criaFgts(plat::TabSheet* pagina, const char* caixa, const char* sufixo);

    void criaBancosFornecedor();
    plat::Value PesquisaBanco(bool soEletronico);
    void criaBradescoDoc();
    void criaDda();
    void criaFilialCitiBank();
    void criaTiposServico();
    void ligaBancoFornecedor(const EditBancoFornecedor& e, plat::DBEdit* edit,
                             plat::SpeedButton* pesquisa);
    plat::Value bancoFornecedorProposto(bool& achou);
    void mostraPainelDda();
    void depoisDosPaineis();
    // The PAGFOR and HSBC items' edits and groups; Banrisul's service type.
    void criaControlesModalidade();
    void criaServicoBanrisul();
    void AplicaControlesItem(const ListaModalidade& lista, int indice);
    void nomeiaBancoPagFor();

    plat::DataSource* ds_;
    TituloDaModalidade titulo_;
    QString SQL_TipoDocUnb;
    QString SQL_FilialCitiBank;
    QString SQL_Boleto;
    QString V_ModalidadePagamento;
    std::map<plat::DBComboBox*, std::pair<int, bool>> listas_;
    bool montandoGrade_ = false;  // the review's own inserts and moves
    std::map<plat::TabSheet*, std::vector<plat::Panel*>> paineisTributo;
    std::map<plat::TabSheet*, plat::Label*> rotulosExercicio;  // combo -> bank, layout
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;

}  // namespace payment
