/*
 * Lays out two spin boxes bound to whichever two columns the caller names, so the same layout
 * serves different pairs of bank columns. The constructor does the binding; showing the form then
 * places the focus, and leaving it takes the focus away first.
 */
#include "boleto/ChequePosicao.h"

#include "ui/Containers.h"

namespace boleto {

TF_Cheque_Posicao::TF_Cheque_Posicao(const QString& name, const QString& caption,
                                     plat::DataSource* banco, const QString& linha,
                                     const QString& coluna, QWidget* owner)
    : TF_Single_Form(owner), DS_Banco(banco) {
    setObjectName(name);
    setCaption(caption);
    auto* painel = new QWidget(body());
    campos_ = new QGridLayout(painel);
    SpinLinha = new plat::DBSpinEdit(QStringLiteral("SpinLinha"), painel);
    SpinLinha->setDataField(banco, linha);
    SpinColuna = new plat::DBSpinEdit(QStringLiteral("SpinColuna"), painel);
    SpinColuna->setDataField(banco, coluna);
    campos_->addWidget(new plat::Label(QStringLiteral("lblLinha"), QStringLiteral("Linha"), painel),
                       0, 0);
    campos_->addWidget(SpinLinha, 0, 1);
    campos_->addWidget(
        new plat::Label(QStringLiteral("lblColuna"), QStringLiteral("Coluna"), painel), 1, 0);
    campos_->addWidget(SpinColuna, 1, 1);
    bodyLayout()->addWidget(painel);
    // The stretch takes the spare height, so the grid keeps its natural size at the top.
    bodyLayout()->addStretch();
    resize(300, 170);
}

void TF_Cheque_Posicao::FormShow() {
    TF_Single_Form::FormShow();
    if (focaLinha_)
        SpinLinha->setFocus();
}

void TF_Cheque_Posicao::B_SairClick() {
    // Has to come before the base click: losing the focus hands over a number still being typed.
    defocusControl();
    TF_Single_Form::B_SairClick();
}

}  // namespace boleto
