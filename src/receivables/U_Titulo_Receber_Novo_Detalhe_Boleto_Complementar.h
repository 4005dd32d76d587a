#pragma once

#include "core/Value.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_Consult_Form5.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace boleto {

// "Título a Receber Detalhe - Boleto Complementar" (or "- Boleto Substituto"):
// turns the title current in the title detail form into a new title that
// carries its own boleto. The database makes the new title and its
// conversion items; the dialog collects their number, ledger account,
// collection species, bank, account, due date and value basis, can undo the
// conversion, shows the new title and issues or prints its boleto.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar : public forms::TF_Consult_Form5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(QWidget* owner = nullptr);
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar() override;

    // "C" complementary, "S" substitute; set by the caller before showing.
    QString v_origem_processo;
    QString v_numero_titulo;
    double v_sequencial_conta_corrente = 0;
    double OldCodBanco = 0;
    double NewCodBanco = 0;
    double mora = 0;
    double multa = 0;
    QString FSQLPlugBoleto;

    plat::Label* lblCliente;
    plat::Edit* edtTitulo;
    plat::Edit* edtContaContabil;
    plat::SpeedButton* btnContaContabil;
    plat::Label* txtDescricaoContaContabil;
    plat::Edit* edtEspecieCobranca;
    plat::SpeedButton* btnEspecieCobranca;
    plat::Label* txtDescricaoEspecieCobranca;
    plat::Edit* edtBanco;
    plat::SpeedButton* btnBanco;
    plat::Label* txtDescricaoBanco;
    plat::Edit* edtContaCorrente;
    plat::SpeedButton* btnContaCorrente;
    plat::Label* txtDescricaoContaCorrente;
    plat::DateEdit* edtDataVencimento;
    plat::RadioGroup* cxRadioGroupValor;  // 0 "Aberto" (VA), 1 "Atualizado" (VT)
    plat::Label* txtValor;
    plat::SpeedButton* B_Gravar;

    plat::Query Q_NumeroTitulo;
    plat::Query Q_LocalizaTitulo;
    plat::Query Q_TituloReceberGerado;
    plat::DataSource DS_TituloReceberGerado;
    plat::Query Q_VerificaBoleto;
    plat::Query Q_ParametrosPlugBoleto;
    plat::Query Q_Obs_Banco;
    plat::Query Q_SolicitaPlugBoleto;

    void B_GravarClick();
    void b_imprimeClick();
    void b_detalheClick();
    void cxRadioGroupValorClick();
    void btnContaContabilClick();
    void btnEspecieCobrancaClick();
    void btnBancoClick();
    void btnContaCorrenteClick();
    void edtContaContabilExit();
    void edtEspecieCobrancaExit();
    void edtBancoEnter();
    void edtBancoExit();
    void edtContaCorrenteEnter();
    void edtContaCorrenteExit();
    void Q_TituloReceberGeradoAfterOpen();
    // The account look-up; the chosen row's column, or Null.
    plat::Value pesquisaContaCorrente(int colunaRetorno);
    QString TipoParametrizacao(double ATituloReceber);
    void habilitaQueriesPlugBoleto();
    void fechaQueriesPlugBoleto();
    void GeraNumeroTituloComplementar(double titulo);
    void LimpaContaCorrente();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void reabreGerado();
    bool convertido() const;
    void mostraValor();
    void desfaz();
    void converte();
    // Ends the action with the message, the focus on the edit.
    [[noreturn]] void recusa(QWidget* edit, const QString& texto);
    plat::Value pesquisa(const QString& sql, int coluna);
    QString restricaoEmpresaLocal(const QString& contaAlias) const;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar*
    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;

// "Detalhes Título Receber": the title a conversion generated, read only.
class TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza : public forms::TF_Consult_Form5 {
    Q_OBJECT
  public:
    TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QWidget* owner, plat::DataSource& fonte);
};

}  // namespace boleto
