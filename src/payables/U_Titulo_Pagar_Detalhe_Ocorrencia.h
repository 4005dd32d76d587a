#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/DataControls.h"
#include "ui/Edits.h"

namespace payables {

class TF_Titulo_Pagar_Detalhe;

// "Detalhes Ocorrências": one occurrence of the title open in the detail (a
// row of its Q_HistoricoOcorrencia): the kind, the complement the kind asks
// for and a remark. Inside a goods return the save writes into the return's
// transaction and leaves the commit to it.
class TF_Titulo_Pagar_Detalhe_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe_Ocorrencia(TF_Titulo_Pagar_Detalhe* detalhe);

    plat::DBDateEdit* DBDateEdit1;  // date
    plat::DBEdit* DBEdit1;          // kind
    plat::SpeedButton* SpeedButton1;
    plat::DBText* DBText1;  // kind's description
    plat::MaskEdit* edtComplemento;
    plat::DBMemo* DBMemo1;  // remark

    void OcorrenciaExit();
    void PesquisaOcorrencia();
    void Grava() override;
    // The kind's field focused, where it can take the focus.
    void FocaOcorrencia();

  protected:
    void FormShow() override;
    void B_NovoClick() override;

  private:
    plat::DataSet& linha() const;
    void criaControles();

    TF_Titulo_Pagar_Detalhe* detalhe_;
};

// "Observação": an occurrence's remark, read only.
class TF_Titulo_Pagar_Ocorrencia : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Ocorrencia(QWidget* owner);
    plat::Memo* Memo1;
};

}  // namespace payables
