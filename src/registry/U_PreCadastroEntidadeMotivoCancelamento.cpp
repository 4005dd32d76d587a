/*
 * Asks for the reason a client's pre-registration is cancelled and closes with OK once the reason
 * is long enough and the user has confirmed. The toolbar button and the popup item lead to the
 * same check. The text stays in the memo for the caller to read after mrOk; a declined
 * confirmation empties it and closes with mrCancel.
 */
#include "registry/U_PreCadastroEntidadeMotivoCancelamento.h"

#include <QLabel>

#include "ui/Dialogs.h"

namespace registry {

TF_PreCadastroEntidadeMotivoCancelamento::TF_PreCadastroEntidadeMotivoCancelamento(QWidget* owner)
    : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_PreCadastroEntidadeMotivoCancelamento"));
    setCaption(QStringLiteral("Motivo Cancelamento Pré Cadastro de Cliente"));
    B_Confirmar = ToolBar1->addButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                                      QStringLiteral("Confirmar o cancelamento"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                 QStringLiteral("Fechar a janela"));
    bodyLayout()->addWidget(new QLabel(QStringLiteral("Motivo Cancelamento"), body()));
    mmMotivoCancelamento = new plat::Memo(QStringLiteral("mmMotivoCancelamento"), body());
    bodyLayout()->addWidget(mmMotivoCancelamento, 1);
    // Typed letters are kept in upper case.
    mmMotivoCancelamento->onKeyPress = [](QWidget&, QChar& key) {
        // The range covers plain a to z, so 'b' becomes 'B' while an accented letter such as 'ç'
        // passes through as typed.
        if (key >= QLatin1Char('a') && key <= QLatin1Char('z'))
            key = key.toUpper();
    };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    PopupMenu1->addItem(QStringLiteral("Confirmar1"), QStringLiteral("&Confirmar"), QString(),
                        [this] { B_ConfirmarClick(); });
    plat::attachPopup(this, PopupMenu1);
    B_Confirmar->onClick = [this](QWidget&) { B_ConfirmarClick(); };
    B_Sair->onClick = [this](QWidget&) { setModalResult(plat::mrCancel); };
    resize(460, 220);
}

void TF_PreCadastroEntidadeMotivoCancelamento::FormShow() {
    // Each showing starts blank, so a reason typed earlier in the same window is not carried over
    // to another cancellation.
    mmMotivoCancelamento->clear();
    mmMotivoCancelamento->setFocus();
}

void TF_PreCadastroEntidadeMotivoCancelamento::B_ConfirmarClick() {
    // Surrounding blanks do not count towards the minimum; the trimmed copy serves the checks, and
    // the memo keeps the text as typed.
    const QString motivo = mmMotivoCancelamento->text().trimmed();
    if (motivo.isEmpty()) {
        plat::messageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve ser preenchido. "
                                        "Por favor verifique."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // "DESISTIU" has 8 characters and is refused; "SEM MOTIVO" has 10 and passes. A refusal leaves
    // the window open with the text intact.
    if (motivo.size() < 10) {
        plat::messageDlg(QStringLiteral("ATENÇÃO! O Motivo de Cancelamento deve conter no mínimo "
                                        "10 (dez) caracteres. Por favor verifique."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    if (plat::messageDlg(
            QStringLiteral("Deseja Confirmar o cancelamento do Pré Cadastro de Cliente?"),
            plat::MsgType::Confirmation, plat::Btn::OkCancel) == plat::mrOk) {
        setModalResult(plat::mrOk);
        return;
    }
    mmMotivoCancelamento->clear();
    setModalResult(plat::mrCancel);
}

}  // namespace registry
