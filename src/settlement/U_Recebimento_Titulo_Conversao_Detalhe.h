/*
 * Declares the dialog that edits one destination title of a conversion. Its public members are the
 * controls, mostly bound to fields of the conversion's dataset, and the handlers that run when a
 * control is entered or left or a search is asked for. The private helpers reach that dataset
 * through the global conversion screen, so the dialog holds no title data of its own.
 */
#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace settlement {

// "Detalhes Recebimento": one new title of a conversion, a promissory note by
// default. Its saves go into the conversion's work, which the conversion's
// OK commits.
class TF_Recebimento_Titulo_Conversao_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao_Detalhe() override;

    // Read from the configuration at each showing. Any value but 0 changes the Empenho caption to
    // Conta Contábil; exactly 1 also restricts that search to accounts.
    int plano_contas_unificado = 0;

    plat::DBEdit* DBEditLocal;  // CODIGO_EMPRESA_LOCAL
    plat::SpeedButton* b_Local;
    plat::DBEdit* DBEditEmpresa;  // CODIGO_EMPRESA
    plat::SpeedButton* b_empresa;
    // Company name, filled by EmpresaExit and not bound to the row.
    plat::Label* Label42;
    plat::DBEdit* DBEditNumero;   // NUMERO_TITULO
    plat::DBEdit* DBEditEspecie;  // CODIGO_ESPECIE
    plat::SpeedButton* B_Especie;
    plat::DBEdit* DBEditAgente;  // CODIGO_REPRESENTANTE
    plat::SpeedButton* b_representante;
    plat::Label* LabelEmpenho;
    plat::DBEdit* DBEditEmpenho;  // CODIGO_EMPENHO
    plat::SpeedButton* b_empenho;
    plat::DBEdit* DBEditEspecieCobranca;  // ID_ESPECIE_COBRANCA
    plat::SpeedButton* b_Especie_Cobranca;
    plat::DBEdit* DBEditBanco;  // CODIGO_BANCO
    plat::SpeedButton* b_banco;
    // Bank name, filled by BancoExit and empty when the title has no bank.
    plat::Label* Label36;
    plat::DBEdit* DBEditMoeda;  // CODIGO_INDICE
    plat::SpeedButton* b_indice;
    plat::DBDateEdit* DBEditEmissao;
    plat::DBDateEdit* DBEditVencimentoOriginal;
    plat::DBDateEdit* DBEditVencimento;
    plat::DBEdit* DBEditValor;
    plat::DBEdit* DBEditMulta;
    plat::DBEdit* DBEditMora;
    plat::DBEdit* DBEditDesconto;
    plat::DBDateEdit* DBEditDataDesconto;
    plat::DBEdit* DBEditDespesas;
    plat::DBEdit* DBEditTituloBanco;
    plat::DBMemo* DBMemo1;
    plat::Label* Label30;  // client name

    // These also run after a search, not only on leaving the edit, so they must not rely on where
    // the focus is.
    void LocalExit();
    void EmpresaExit();
    void EspecieExit();
    void AgenteExit();
    void EmpenhoExit();
    void EspecieCobrancaExit();
    void BancoExit();
    void MoedaExit();
    void VencimentoOriginalExit();
    void DescontoEnter();
    void DataDescontoEnter();
    void b_empenhoClick();

  protected:
    void FormShow() override;

  private:
    plat::Field& campo(const char* nome) const;
    bool editando() const;
    void descreve(const char* destino, const char* tabela, const char* coluna, const char* chave,
                  const char* origem);
    // saida runs only after a pick; foca tells whether edit takes the focus before the search
    // opens.
    void pesquisa(plat::DBEdit* edit, const QString& sql, int coluna, bool palavra,
                  void (TF_Recebimento_Titulo_Conversao_Detalhe::*saida)(), bool foca = true);
};

extern TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe;

}  // namespace settlement
