#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Buttons.h"
#include "ui/DataControls.h"

namespace payables {

class TF_Titulo_Pagar_Detalhe;

// "Título Pagar Detalhe Anexos": one attached file of the title open in the
// detail (a row of its Q_TituloPagarAnexos): the file chosen and its
// description. The row reaches the database when it is posted, the file's
// bytes right after it; changing only the description keeps the bytes.
// Inside a goods return the save writes into the return's transaction.
class TF_Titulo_Pagar_Detalhe_Anexos : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_Detalhe_Anexos(TF_Titulo_Pagar_Detalhe* detalhe);

    // The file chosen in this editing; empty when none was.
    QString arquivoAnexado;
    plat::DBEdit* edtArquivo;
    plat::SpeedButton* btnArquivo;
    plat::DBMemo* mmDescricao;

    void EscolheArquivo();
    void Grava() override;
    void FocaArquivo();

  protected:
    void FormShow() override;
    void B_NovoClick() override;

  private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
};

}  // namespace payables
