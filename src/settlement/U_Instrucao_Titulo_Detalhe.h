#pragma once

#include "frame/forms/C_Filter.h"
#include "ui/DataControls.h"
#include "ui/Menus.h"

namespace settlement {

// "Detalhes Instrução": the complement and observation of the instruction
// row the batch is adding, checked against the instruction's complement
// type ('N' a number not below zero, 'D' a date, 'C' and 'V' free) before
// the batch posts the row. Its controls edit the batch's instruction list.
class TF_Instrucao_Titulo_Detalhe : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo_Detalhe(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo_Detalhe() override;

    plat::DBDateEdit* DBDateEdit1;  // "Data"
    plat::DBEdit* DBEdit1;          // "Complemento"
    plat::DBMemo* DBMemo1;          // "Observação"
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Ok1;
    plat::MenuItem* Cancela1;

    void B_OKClick() override;
    void B_CancelaClick() override;

  protected:
    void FormShow() override;
};

extern TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe;

}  // namespace settlement
