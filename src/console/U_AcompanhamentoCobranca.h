#pragma once

#include "frame/forms/C_ComentarioCobranca.h"

namespace console {

// "Acompanhamento da Cobrança": the editor of one collection comment of the
// follow-up console, bound to the console's comment list. It edits the
// comment's whole text, although the list holds only its beginning, and the
// date of the next follow-up, written only while the box is ticked.
class TF_AcompanhamentoCobranca : public forms::TF_ComentarioCobranca {
    Q_OBJECT
  public:
    TF_AcompanhamentoCobranca(QWidget* owner, plat::DataSource* comentarios);

    // A comment without a text is refused with its message; then saved.
    void Grava() override;

  protected:
    void FormShow() override;

  private:
    // An existing comment is edited from its whole text in the database.
    void LeComentarioIntegral();
};

}  // namespace console
