#include "frame/forms/C_BotoesCaixa.h"

#include <QBoxLayout>

#include "ui/Choices.h"

namespace forms {

void CriaBotoesCaixa(QWidget* pai, QBoxLayout* linha, plat::RadioButton*& maiuscula,
                     plat::RadioButton*& minuscula, plat::RadioButton*& identico) {
    maiuscula =
        new plat::RadioButton(QStringLiteral("RadioMaiuscula"), QStringLiteral("&Maiúsculas"), pai);
    minuscula =
        new plat::RadioButton(QStringLiteral("RadioMinuscula"), QStringLiteral("Mi&núsculas"), pai);
    identico =
        new plat::RadioButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), pai);
    for (plat::RadioButton* b : {maiuscula, minuscula, identico})
        linha->addWidget(b);
}

QString NaCaixaEscolhida(const QString& texto, const plat::RadioButton* maiuscula,
                         const plat::RadioButton* minuscula) {
    if (maiuscula->isChecked())
        return texto.toUpper();
    if (minuscula->isChecked())
        return texto.toLower();
    return texto;
}

}  // namespace forms
