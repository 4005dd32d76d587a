#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace settlement {

// "Detalhes Ocorrência": one credit occurrence of the console's list, with
// its text, its kind and an attached file.
class TF_Historico_Cliente_Detalhe_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Historico_Cliente_Detalhe_Ocorrencia(QWidget* owner = nullptr);
    ~TF_Historico_Cliente_Detalhe_Ocorrencia() override;

    // Binds the controls to the console's occurrence list.
    void setFonte(plat::DataSource* fonte);
    // Date, kind and text writable or read-only.
    void setEditavel(bool editavel);

    plat::DBEdit* edtData;
    plat::DBMemo* mmHistorico;
    plat::DBRadioGroup* rgTipoConsulta;
    plat::SpeedButton* B_AnexarArquivo;
    plat::DBEdit* edtNomeArquivo;

    void B_AnexarArquivoClick();
    void Novo() override;

  protected:
    void FormShow() override;
};

extern TF_Historico_Cliente_Detalhe_Ocorrencia* F_Historico_Cliente_Detalhe_Ocorrencia;

}  // namespace settlement
