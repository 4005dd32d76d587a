#pragma once

#include "db/DataSource.h"
#include "db/Query.h"
#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace roles {

// One document of the cattle farmer, edited on the farmer screen's document
// list (the source it is given): description, type, validity, result and the
// attached PDF.
class TF_EntidadePecuaristaDocumentos : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_EntidadePecuaristaDocumentos(QWidget* owner, plat::DataSource* dtsDocumentos);
    ~TF_EntidadePecuaristaDocumentos() override;

    plat::Query Q_Tipo;
    plat::DataSource DS_Tipo{&Q_Tipo};
    plat::Query Q_Resultado;
    plat::DataSource DS_Resultado{&Q_Resultado};

    plat::DBText* txtCodigo;
    plat::DBEdit* edtDescricao;
    plat::DBLookupCombo* cbTipo;
    plat::DBEdit* edtArquivo;
    plat::SpeedButton* btnArquivo;
    plat::DBDateEdit* edtDataValidade;
    plat::DBDateEdit* edtDataEmissaoCertidao;
    plat::DBLookupCombo* cbResultado;

    void btnArquivoClick();

  protected:
    void FormShow() override;

  private:
    plat::DataSet& documento();
    plat::DataSource* dtsDocumentos_;
};

extern TF_EntidadePecuaristaDocumentos* F_EntidadePecuaristaDocumentos;

}  // namespace roles
