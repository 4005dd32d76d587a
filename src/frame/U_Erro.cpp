#include "frame/U_Erro.h"

#include "core/Error.h"
#include "ui/Dialogs.h"

namespace frame {

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner) : plat::Form(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(QStringLiteral("Mensagem"));
}

void TF_Erro::Translate(const std::exception& error) {
    const auto* e = dynamic_cast<const plat::Error*>(&error);
    plat::messageBox(e ? e->message() : QString::fromUtf8(error.what()), QStringLiteral("Mensagem"),
                     plat::MsgType::Error, plat::Btn::Ok);
}

}  // namespace frame
