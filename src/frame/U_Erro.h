#pragma once

#include <exception>

#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Edits.h"
#include "ui/Form.h"
#include "ui/Menus.h"

namespace frame {

// The error dialog every unhandled error ends in: the database writes the
// user's text from the raw one, which stays available as technical detail.
// An accounting-posting refusal ("CTB_ONLINE") shows the recorded
// inconsistencies instead; a row held by another session is said so.
class TF_Erro : public plat::Form {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* owner = nullptr);

    plat::Image* Image1;
    plat::Image* Image2;
    plat::Memo* Memo1;
    plat::SpeedButton* SpeedButton1;
    plat::PopupMenu* PopupMenu1;
    plat::MenuItem* Copiarinformaestcnicas1;
    plat::MenuItem* Fechar1;

    // The application's handler of unhandled errors.
    void Translate(const std::exception& error);
    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();
    const QString& mensagemTecnica() const { return sMensagemTecnica; }

  private:
    void showTranslated(const QString& raw, const QString& lookupText);
    void accountingRefusal(const QString& raw, const QString& detail);

    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;

}  // namespace frame
