/*
 * Builds a warning window from top to bottom: a red message, a fixed hint on how to switch the
 * warning off, and a centred OK button that closes the form.
 */
#include "boleto/U_MensagemNossoNumero.h"

#include <QHBoxLayout>

namespace boleto {

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner) : forms::TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    setCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    // The message starts out empty, unlike the hint below it, so its text has to be set through
    // this public member before the form is shown.
    lblMensagem = new plat::Label(QStringLiteral("lblMensagem"), QString(), body());
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bodyLayout()->addWidget(lblMensagem);
    lblObservacao = new plat::Label(
        QStringLiteral("lblObservacao"),
        QStringLiteral("Para não exibir mais este aviso até a renovação da faixa, desmarque a "
                       "opção \"Exibir aviso de término da faixa\" no cadastro da conta corrente."),
        body());
    lblObservacao->setWordWrap(true);
    bodyLayout()->addWidget(lblObservacao);
    auto* linha = new QHBoxLayout;
    // The stretches on both sides of the button share the spare width equally, which keeps it
    // centred when the form is resized.
    linha->addStretch();
    btnOk = new plat::Button(QStringLiteral("btnOk"), QStringLiteral("&Ok"), body());
    btnOk->onClick = [this](QWidget&) { btnOkClick(); };
    linha->addWidget(btnOk);
    linha->addStretch();
    bodyLayout()->addLayout(linha);
    resize(460, 260);
}

void TF_MensagemNossoNumero::btnOkClick() {
    closeForm();
}

}  // namespace boleto
