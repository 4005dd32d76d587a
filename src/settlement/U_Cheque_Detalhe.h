#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace settlement {

// "Cheque Pré-Datado": one received cheque, bound to the registry's query.
class TF_Cheque_Detalhe : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    TF_Cheque_Detalhe(QWidget* owner, plat::DataSource* cheque);
    ~TF_Cheque_Detalhe() override;

    plat::DBEdit* DBEdit8;  // company
    plat::SpeedButton* b_Empresa;
    plat::DBEdit* DBEdit20;  // title species
    plat::SpeedButton* B_Especie;
    plat::DBEdit* DBEdit12;         // client
    plat::DBEdit* DBEdit7;          // cheque number
    plat::DBEdit* DBEdit9;          // bank
    plat::DBEdit* DBEdit2;          // agency
    plat::DBEdit* DBEdit3;          // account
    plat::DBEdit* DBEdit6;          // value
    plat::DBCheckBox* DBCheckBox1;  // in custody
    plat::SpeedButton* B_Sair;
};

}  // namespace settlement
