/*
 * Builds captioned rows of controls: one function appends a self-contained row to a window's body,
 * the other fills the next line of a grid the caller already has.
 */
#include "registry/LinhaRotulada.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "frame/forms/C_Global_Form.h"
#include "ui/Containers.h"

namespace registry {

void LinhaRotulada(forms::TF_Global_Form& tela, const char* titulo,
                   std::initializer_list<QWidget*> controles, bool esticaControles) {
    auto* w = new QWidget(tela.body());
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new plat::Label(QString(), QString::fromUtf8(titulo), w));
    for (QWidget* c : controles) {
        // The row becomes the Qt parent, so the controls are shown, hidden and destroyed with it.
        c->setParent(w);
        h->addWidget(c, esticaControles ? 1 : 0);
    }
    if (!esticaControles)
        h->addStretch();
    tela.bodyLayout()->addWidget(w);
}

plat::Label* LinhaGrade(QGridLayout* grade, int& linha, const QString& titulo,
                        std::initializer_list<QWidget*> controles) {
    auto* rotulo = new plat::Label(QString(), titulo, grade->parentWidget());
    grade->addWidget(rotulo, linha, 0);
    int coluna = 1;
    for (QWidget* c : controles)
        grade->addWidget(c, linha, coluna++);
    // Taking the line by reference lets calls be chained without counting rows.
    ++linha;
    return rotulo;
}

}  // namespace registry
