#pragma once

#include <QString>

class QBoxLayout;
class QWidget;

namespace plat {
class RadioButton;
}

namespace forms {

// The case buttons of a word search ("&Maiúsculas", "Mi&núsculas",
// "&Idêntico"), made in pai and added in that order to linha; none checked.
void CriaBotoesCaixa(QWidget* pai, QBoxLayout* linha, plat::RadioButton*& maiuscula,
                     plat::RadioButton*& minuscula, plat::RadioButton*& identico);

// The typed text in the case the buttons choose; as typed for "Idêntico".
QString NaCaixaEscolhida(const QString& texto, const plat::RadioButton* maiuscula,
                         const plat::RadioButton* minuscula);

}  // namespace forms
