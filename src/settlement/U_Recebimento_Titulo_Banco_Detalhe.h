#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"

namespace settlement {

// "Detalhes Recebimento Título": the amounts of one work row of the
// settlement workbench (gross or net, two increments and two discounts with
// their ledger accounts, date, remark). Tag tells the caller the outcome:
// 1 after "&Grava", 0 after "&Sair". During a goods return it only confirms
// the amounts the workbench computed.
class TF_Recebimento_Titulo_Banco_Detalhe : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco_Detalhe() override;

    int Tag = 0;

    plat::DBText* DBText1;  // species - number
    plat::DBText* DBText2;  // due date
    plat::DBText* DBText3;  // value
    plat::DBText* DBText4;  // open value
    plat::DBDateEdit* DBDateEdit1;
    plat::RadioButton* Radio_Bruto;
    plat::RadioButton* Radio_Liquido;
    plat::DBEdit* DBEdit1;   // VALOR_BRUTO
    plat::DBEdit* DBEdit6;   // VALOR_LIQUIDO
    plat::DBEdit* DBEdit7;   // ACRESCIMO1
    plat::DBEdit* DBEdit8;   // ACRESCIMO2
    plat::DBEdit* DBEdit9;   // DESCONTO1
    plat::DBEdit* DBEdit10;  // DESCONTO2
    plat::DBEdit* DBEdit11;  // CONTA_CA1
    plat::DBEdit* DBEdit12;  // CONTA_CA2
    plat::DBEdit* DBEdit13;  // CONTA_CD1
    plat::DBEdit* DBEdit14;  // CONTA_CD2
    plat::SpeedButton* b_ca1;
    plat::SpeedButton* b_ca2;
    plat::SpeedButton* b_cd1;
    plat::SpeedButton* b_cd2;
    plat::Label* Label_CA1;
    plat::Label* Label_CA2;
    plat::Label* Label_CD1;
    plat::Label* Label_CD2;
    plat::DBMemo* DBMemo1;

    // The date may be typed (the direct settlements).
    void habilitaData();
    // Gross and net and the four amounts cannot be typed.
    void bloqueiaValores();
    void Recalcula();
    // Deletes the current work row after asking; commits only outside a
    // goods return.
    void ExcluiTrabalho(plat::DataSet& table);

  protected:
    void FormShow() override;
    void FormClose(plat::CloseAction& action) override;
    void B_GravaClick() override;

  private:
    void B_SairClick();
    void escolheValor();
    void contaClick(plat::DBEdit* edit, plat::Label* label);
    void mostraConta(plat::DBEdit* edit, plat::Label* label);
    void checaValores(const plat::DataSet& w) const;
    bool devolucao() const;
    qint64 empresa() const;

    bool dataHabilitada_ = false;
    bool valoresBloqueados_ = false;
};

extern TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe;

}  // namespace settlement
