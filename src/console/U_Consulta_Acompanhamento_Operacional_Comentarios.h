#pragma once

#include "frame/forms/C_Global_Form.h"
#include "ui/DataControls.h"

namespace plat {
class DataSource;
}

namespace console {

// "Comentários sobre cobrança": a short comment (up to 1024 characters)
// added to the follow-up console's comment list. Shown, it starts a new
// comment; OK writes it, Cancel drops it; closed otherwise with a text
// typed, it asks whether to write it.
class TF_Consulta_Acompanhamento_Operacional_Comentarios : public forms::TF_Global_Form {
    Q_OBJECT
  public:
    TF_Consulta_Acompanhamento_Operacional_Comentarios(QWidget* owner,
                                                       plat::DataSource* comentarios);

    static constexpr int kTamanhoMaximo = 1024;

    plat::DBMemo* DBMemo1;
    plat::SpeedButton* B_OK;
    plat::SpeedButton* B_Cancela;

    void B_OKClick();
    void B_CancelaClick();

  protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(plat::CloseAction& action) override;

  private:
    void termina(int resultado);
    // Writes the comment typed; refuses an empty one with its message.
    void grava();
    plat::DataSource* comentarios_;
};

}  // namespace console
