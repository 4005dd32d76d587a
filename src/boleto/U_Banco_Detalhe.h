#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/forms/C_DetailGrid2.h"
#include "ui/DBGrid.h"
#include "ui/DataControls.h"

namespace boleto {

class TF_Banco;
class TF_TipoCodBar;
class TF_Banco_Detalhe_Extrato_Bancario;

// "Detalhes do Banco": one bank of the register with its electronic-payment
// settings, cheque layout, bar-code types, statement-text mapping and
// financial products. The bank's own controls edit the list's current row;
// the child lists are read again on every show, and a child editor only opens
// once the bank row is stored.
class TF_Banco_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Banco_Detalhe(TF_Banco* lista);
    ~TF_Banco_Detalhe() override;

    TF_Banco* F_Banco;

    // Header
    plat::DBEdit* DBEdit1;  // CODIGO_BANCO
    plat::DBEdit* DBEdit2;  // NOME
    plat::DBEdit* DBEdit3;  // HOME_PAGE
    plat::DBCheckBox* chkBancoCorrespondente;
    plat::PageControl* PageControl1;

    // "Pagamento Eletrônico"
    plat::TabSheet* TabPagamentoEletronico;
    plat::DBEdit* edtRemessa;
    plat::DBEdit* edtRetorno;
    plat::DBComboBox* cbLeiaute;
    plat::DBEdit* edtCodigoISPB;
    plat::DBEdit* edtVersaoLeiaute;
    plat::DBEdit* edtDensidade;
    plat::DBEdit* edtNumeroInicial;

    // "Cheque"
    plat::TabSheet* TabCheque;
    plat::Button* b_valor;
    plat::Button* b_extenso1;
    plat::Button* b_extenso2;
    plat::Button* b_nominal;
    plat::Button* b_cidade;
    plat::Button* b_ano;
    plat::Button* btVencimento;
    plat::DBEdit* edtQuantidadeCheques;
    plat::DBEdit* edtQuantidadeLinhas;
    plat::DBEdit* edtLargura;
    plat::DBEdit* edtDigitoImpressora;

    // "Tipos de Códigos de Barra"
    plat::TabSheet* TabTipoCodBar;
    plat::Query Q_TipoCodBar;
    plat::UpdateSql UPD_TipoCodBar;
    plat::DataSource DS_TipoCodBar{&Q_TipoCodBar};
    plat::DBGrid* DBGrid1;
    plat::SpeedButton* bt_AdicionaTpCodBar;
    plat::SpeedButton* bt_ModificaTpCodBar;
    plat::SpeedButton* bt_ExcluirTpCodBar;
    plat::SpeedButton* b_copiaTpCodBar;
    plat::PopupMenu* PopupTipoCodBar;
    plat::Panel* pnlLegendaPadrao;
    plat::Label* lblLegendaPadrao;

    // "Extrato Bancário"
    plat::TabSheet* TabExtrato;
    plat::Query Q_HistConcBanco;
    plat::UpdateSql UPD_HistConcBanco;
    plat::DataSource DS_HistConcBanco{&Q_HistConcBanco};
    plat::DBGrid* DBGrid3;
    plat::SpeedButton* b_adiciona;
    plat::SpeedButton* b_modifica;
    plat::SpeedButton* b_exclui;
    plat::PopupMenu* PopupExtrato;

    // "Produtos Financeiros"
    plat::TabSheet* TabProdutos;
    plat::Query Q_ProdutoFinanceiro;
    plat::UpdateSql UPD_ProdutoFinanceiro;
    plat::DataSource DS_ProdutoFinanceiro{&Q_ProdutoFinanceiro};
    plat::DBGrid* DBGrid2;
    plat::SpeedButton* SpeedButton2;  // "Adiciona"
    plat::SpeedButton* SpeedButton4;  // "Exclui"

    TF_TipoCodBar* F_TipoCodBar = nullptr;
    TF_Banco_Detalhe_Extrato_Bancario* F_Banco_Detalhe_Extrato_Bancario = nullptr;

    // The code, the name and the correspondent flag of a bank that has an
    // account under boleto homologation (its own or as a correspondent).
    bool IdentidadeBloqueada() const { return identidadeBloqueada_; }

    void DBEdit1Exit();
    void edtCodigoISPBKeyPress(QChar& key);
    void edtCodigoISPBChange();
    void SpeedButton2Click();
    void SpeedButton4Click();
    void bt_AdicionaTpCodBarClick();
    void bt_ModificaTpCodBarClick();
    void bt_ExcluirTpCodBarClick();
    void b_copiaTpCodBarClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void b_valorClick();
    void b_extenso1Click();
    void b_extenso2Click();
    void b_nominalClick();
    void b_cidadeClick();
    void b_anoClick();
    void btVencimentoClick();

    // Saves a bank row being edited or inserted and puts it back into editing.
    void GravaBancoAntesDoFilho();
    // The code of the bank being edited (Null while a new one has none).
    plat::Value CodigoBanco() const;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

  private:
    void montaCabecalho();
    void montaPagamentoEletronico();
    void montaCheque();
    void montaTipoCodBar();
    void montaExtrato();
    void montaProdutos();
    void aplicaBloqueioIdentidade();
    void Q_TipoCodBarAfterInsert();
    void Q_TipoCodBarBeforePost();
    void Q_HistConcBancoAfterInsert();
    void Q_HistConcBancoBeforePost();
    void Q_ProdutoFinanceiroAfterInsert();
    void aplicaProdutos();
    template <class Dialog>
    void abrePosicao();

    bool identidadeBloqueada_ = false;
};

}  // namespace boleto
