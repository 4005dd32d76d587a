#pragma once

#include "frame/forms/C_DetailGrid2.h"
#include "ui/DataControls.h"

namespace registry {

class TF_Entidade2_Cliente;

// "Detalhes Ocorrência": one note of the client's history (a credit-bureau
// consultation or another occurrence), with an optional attached file.
// Occurrences written by the taxpayer-registry look-up ('Z') are read only.
class TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia : public forms::TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia(QWidget* owner = nullptr);
    ~TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia() override;

    // The client screen's list: its statements and insert defaults.
    static void LigaConsulta(TF_Entidade2_Cliente& tela);

    plat::DBEdit* dedtData;
    plat::DBRadioGroup* rgTipoOcorrencia;
    plat::DBMemo* memHistorico;
    plat::DBEdit* edtArquivo;
    plat::SpeedButton* btnArquivo;

    // Date, type and history open or closed together.
    void LiberaEdicao(bool liberar);
    void btnArquivoClick();

  protected:
    void FormShow() override;
    void B_NovoClick() override;
};

extern TF_Entidade2_Cliente_Detalhe_Historico_Ocorrencia*
    F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia;

}  // namespace registry
