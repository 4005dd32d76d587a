#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/RichEdit.h"

namespace plat {
class DataSource;
}

namespace console {

// "Acompanhamento da Cobrança": the editor of one collection comment of the
// follow-up console, bound to the console's comment list. It edits the
// comment's whole text, although the list holds only its beginning, and the
// date of the next follow-up, written only while the box is ticked.
class TF_AcompanhamentoCobranca : public forms::TF_DetailGrid5 {
    Q_OBJECT
  public:
    TF_AcompanhamentoCobranca(QWidget* owner, plat::DataSource* comentarios);

    plat::DBRichEdit* DBRichEdit1;  // "Comentários"
    plat::CheckBox* cbProxAcompanhamento;
    plat::DBDateEdit* DBEDATA_PROX_OCORRENCIA;

    // The date edit open (window colour) or closed (button-face colour).
    void HabilitaProxAcompanhamento(bool on);
    // A comment without a text is refused with its message; then saved.
    void Grava() override;

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar& key) override;

  private:
    // An existing comment is edited from its whole text in the database.
    void LeComentarioIntegral();
};

}  // namespace console
