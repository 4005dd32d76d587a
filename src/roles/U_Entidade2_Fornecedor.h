#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/TelaPapel.h"
#include "roles/U_Entidade2_Fornecedor_Armazem.h"
#include "roles/U_Entidade2_Fornecedor_Banco.h"
#include "roles/U_Entidade2_Fornecedor_Bloqueio.h"
#include "roles/U_Entidade2_Fornecedor_Contabilidade.h"
#include "roles/U_Entidade2_Fornecedor_Fornecimento.h"
#include "roles/U_Entidade2_Fornecedor_Recebimento.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"

namespace roles {

// The supplier's screen of the entity detail: the party's row of
// TALDA_MAT.FORNECEDOR (how it is paid, its type, fiscal data, performance
// indices, how its goods are received, its account) and the tabs of what
// hangs on the supplier code. Anything attached to the supplier first
// stores the row, so it always has its code in the database.
class TF_Entidade2_Fornecedor : public TF_TelaPapel, public FornecedorDaAba {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Fornecedor(QWidget* owner = nullptr);
    ~TF_Entidade2_Fornecedor() override;

    plat::Query QryFornecedor;
    plat::UpdateSql UpdFornecedor;
    plat::DataSource DsFornecedor{&QryFornecedor};
    plat::Query Q_NaturezaEstabelecimento;
    plat::DataSource DS_NaturezaEstabelecimento{&Q_NaturezaEstabelecimento};

    QString MASK_CNPJ;

    plat::SpeedButton* B_BloquearCompra;
    plat::DBText* lblEntidade;
    plat::PageControl* PageControl1;
    plat::TabSheet *TS_Informacoes, *TS_Recebimento, *TS_Fiscal, *TS_Indices, *TS_Fornecimento,
        *TS_Contabilidade, *TS_HistoricoBloqueio, *TS_Ocorrencia, *TS_Armazem, *TS_ContasBancarias;

    // "Informações"
    registry::TDBMaskEdit* edtCGCMatriz;
    plat::DBEdit* edtVendedor;
    plat::DBRadioGroup* rgFormaLancamento;
    plat::DBEdit* edtBanco;
    plat::SpeedButton* btnBanco;
    plat::DBText* txtBanco;
    plat::DBEdit *edtAgencia, *edtDigitoAgencia, *edtConta, *edtDigitoConta;
    plat::DBRadioGroup* rgTipoConta;
    plat::DBRadioGroup* rgTipoChave;
    plat::DBMemo* mmChavePix;
    plat::DBEdit* edtLayoutOrdem;
    plat::SpeedButton* btnLayoutOrdem;
    plat::DBText* txtLayoutOrdem;
    plat::DBEdit* edtTipo;
    plat::SpeedButton* btnTipo;
    plat::DBText* txtTipo;
    plat::DBRadioGroup* rgFormaEnvioCotacao;
    plat::Panel* pnlPessoaFisica;
    plat::DBEdit* edtOrgaoEmissorRG;
    registry::TDBMaskEdit* edtInss;
    plat::GroupBox* gbSefip;
    registry::TDBMaskEdit* edtCBO;
    plat::DBRadioGroup* rgSituacao;
    plat::DBCheckBox* cbPrazoFixo;
    plat::DBRadioGroup* rgTipoFornecedor;
    // "Fiscal"
    plat::DBRadioGroup* rgFormaCalculoDifal;
    plat::DBCheckBox *cbRetencaoIVA, *cbLiminar, *cbPrevidencia;
    plat::DBLookupCombo* cbNatureza;
    // "Índices de desempenho"
    plat::DBEdit *edtPrecoJusto, *edtQualidade, *edtPontualidade, *edtAtendimento, *edtIndice;
    plat::DBCheckBox *cbChequeDevolvido, *cbChequeRoubado, *cbProtesto, *cbAcaoJudicial,
        *cbPontualidadePagtos;
    plat::DBRadioGroup *rgBalancoAtual, *rgBalancoUltimo, *rgBalancoPenultimo;
    // "Contabilidade"
    plat::DBEdit* edtContaContabil;
    plat::DBText* txtContaContabil;
    plat::DBEdit* edtHistorico;
    plat::DBText* txtHistorico;

    std::unique_ptr<AbaRecebimento> Recebimento;
    std::unique_ptr<AbaFornecimento> Fornecimento;
    std::unique_ptr<AbaBloqueioFornecedor> Bloqueio;
    std::unique_ptr<AbaArmazemFornecedor> Armazem;
    std::unique_ptr<AbaContasBancarias> ContasBancarias;
    std::unique_ptr<AbaContabilidadeFornecedor> Contabilidade;

    // Stores the supplier row (its code the party's on the first save, the
    // party's identity copied) and the party's relationship row; raises on
    // failure with the row back in edit.
    bool GravaFornecedor();
    // What every action that attaches something to the supplier runs first:
    // a row that is missing or being changed is stored. False: the action
    // stops (the reason has been shown).
    bool GravaAntesDoSatelite() override;
    // The stored supplier code; null while the row is not stored.
    QVariant CodigoFornecedor() const override;
    // An inactive party is only looked at.
    bool SomenteLeitura() const override;
    void AtualizaGridFamiliaGrupo();
    void AtualizaGridMaterial();

    // The PIX key's check on leaving its box and before "&Grava".
    void ChavePixExit();
    void rgTipoChaveClick();
    void BancoExit();
    void LayoutOrdemExit();
    void TipoExit();
    void PageControl1Change();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    void B_GravaClick() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaTela();
    void montaInformacoes(QWidget* pagina);
    void montaFiscal(QWidget* pagina);
    void montaIndices(QWidget* pagina);
    void montaContabilidade(QWidget* pagina);
    void QryFornecedorNewRecord();
    void QryFornecedorAfterInsert();
    void QryFornecedorBeforePost();
    void confereModelos();
    void confereContaContabil();
    void confereTipo();
    void confereBancoEPix();
    [[noreturn]] void recusa(const QString& mensagem, plat::TabSheet* aba, QWidget* foco);
    void recusaChave(const QString& tipo, const QString& chave, plat::TabSheet* pagina);
    void copiaIdentidade();
    void preparaGravacao();
    void ChavePixKeyPress(QChar& key);
    void ajustaAgencia();
    void pesquisaBanco();
    void pesquisaLayoutOrdem();
    void pesquisaTipo();

    TelaPapel papel_{*this, QryFornecedor, DsFornecedor, registry::teFornecedor};
    int escutaAgencia_ = 0;
    int tamanhoChave_ = 77;
    bool semDireito_ = false;  // the user may not change the supplier registry
};

extern TF_Entidade2_Fornecedor* F_Entidade2_Fornecedor;

// The hub's road to this screen.
plat::Form* CriaTelaFornecedor();
void RegistraTelaFornecedor();

}  // namespace roles
