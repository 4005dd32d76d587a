#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace receivables {

// "Detalhes Instrução": the editor of one collection instruction of the
// title shown in the title detail. Created with the detail form and owned
// by it; its controls show the detail's instruction list.
class TF_Titulo_Receber_Novo_Detalhe_Instrucao : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Instrucao(QWidget* owner = nullptr);

    plat::DBDateEdit* DBDateEdit1;  // the instruction's date
    plat::DBEdit* DBEdit1;          // instruction code
    plat::SpeedButton* b_instrucao;
    plat::DBEdit* DBEdit2;  // complement
    plat::DBText* DBText3;  // description
    plat::DBMemo* DBMemo1;  // observation

    // The code's checks: a valid instruction for receivables the user may
    // give, and what its complement takes.
    void DBEdit1Exit();
    void b_instrucaoClick();
    // The complement's mask in the old notation ("" when none).
    QString complementoMascara() const { return mascara_; }

  protected:
    void FormShow() override;
    void FormDestroy() override;
    void Novo() override;
    void B_NovoClick() override;

  private:
    plat::DataSet* titulo() const;
    void defineMascara(const QString& mascara);
    QString mascara_;
};

extern TF_Titulo_Receber_Novo_Detalhe_Instrucao* F_Titulo_Receber_Novo_Detalhe_Instrucao;

}  // namespace receivables
