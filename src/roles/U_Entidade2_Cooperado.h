#pragma once

#include <memory>

#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "roles/TelaPapel.h"
#include "ui/Buttons.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"

namespace roles {

// The co-op member's screen of the entity detail: the party's row of
// TALDA_COOP.COOPERADO (admission, membership book, share capital, how the
// member is paid and the member's accounting account).
class TF_Entidade2_Cooperado : public TF_TelaPapel {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cooperado(QWidget* owner = nullptr);
    ~TF_Entidade2_Cooperado() override;

    plat::Query QryCooperado;
    plat::UpdateSql UpdCooperado;
    plat::DataSource DsqryCooperado{&QryCooperado};

    plat::DBText* lblEntidade;
    plat::DBText* lblCPF;
    plat::DBText* lblInscricao;
    plat::DBDateEdit* DBDateEdit1;  // admission
    plat::DBDateEdit* DBDateEdit2;  // leaving
    plat::DBEdit* DBEdit1;          // old code
    plat::DBCheckBox* cbFornecedorNaoCooperado;
    plat::DBRadioGroup* rgFormaPagamento;
    plat::Label* lblBanco;
    plat::DBEdit* DBEdit2;  // bank code
    plat::SpeedButton* b_banco;
    plat::DBText* txtNomeBanco;
    plat::Label *lblCodigoAgencia, *lblAgencia, *lblContaCorrente;
    plat::DBEdit* DBEdit3;   // agency code
    plat::DBEdit* DBEdit4;   // agency
    plat::DBEdit* DBEdit5;   // current account
    plat::DBEdit* DBEdit19;  // accounting account number
    plat::SpeedButton* b_conta;
    plat::DBText* txtContaContabil;
    plat::DBEdit* DBEdit6;           // payee
    plat::DBEdit* DBEdit7;           // registration number
    plat::DBEdit* DBEdit8;           // book
    plat::DBEdit* DBEdit9;           // page
    plat::DBCurrencyEdit* DBEdit10;  // share capital
    plat::DBMemo* DBMemo1;
    plat::DBRadioGroup* rgTipoPessoa;

    bool GravaCooperado();
    void rgFormaPagamentoClick();
    void b_bancoClick();
    void DBEdit2Exit();
    void b_contaClick();
    void DBEdit19Exit();

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void FormDestroy() override;
    TelaPapel& papel() override { return papel_; }

  private:
    void montaConsulta();
    void montaTela();
    void QryCooperadoAfterInsert();
    void QryCooperadoBeforePost();
    std::unique_ptr<plat::Query> contaDigitada();

    TelaPapel papel_{*this, QryCooperado, DsqryCooperado, registry::teCooperado};
};

extern TF_Entidade2_Cooperado* F_Entidade2_Cooperado;

// The hub's road to this screen.
plat::Form* CriaTelaCooperado();
void RegistraTelaCooperado();

}  // namespace roles
