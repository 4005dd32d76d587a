#include "frame/forms/C_Global_Form.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "ui/DBGrid.h"

namespace forms {

bool FormularioCriado = false;
QString NomeFormularioAtivo;

TF_Global_Form::TF_Global_Form(QWidget* owner) : plat::Form(owner) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new plat::Panel(QStringLiteral("Panel_ToolBar"), this);
    Panel_ToolBar->setColor(Qt::white);
    Panel_ToolBar->setFixedHeight(37);
    auto* bar = new QVBoxLayout(Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    Panel_TopToolBar = new plat::Panel(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar);
    Panel_TopToolBar->setColor(Qt::white);
    Panel_TopToolBar->setFixedHeight(2);
    ToolBar1 = new plat::ToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar);
    ToolBar1->setFixedHeight(33);
    ToolBar1->addStretch();
    Bevel_Panel = new plat::Bevel(QStringLiteral("Bevel_Panel"), Panel_ToolBar);
    bar->addWidget(Panel_TopToolBar);
    bar->addWidget(ToolBar1);
    bar->addWidget(Bevel_Panel);
    layout->addWidget(Panel_ToolBar);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("Body"));
    bodyLayout_ = new QVBoxLayout(body_);
    layout->addWidget(body_, 1);
}

void TF_Global_Form::showEvent(QShowEvent* e) {
    if (!centred_ && !parentWidget()) {
        centred_ = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    plat::Form::showEvent(e);
}

void enterAsTab(plat::Form& form, QChar& key, bool memosKeepEnter) {
    if (key != QChar(13))
        return;
    QWidget* focused = form.activeControl();
    if (auto* grid = dynamic_cast<plat::DBGrid*>(focused)) {
        const int next = grid->selectedIndex() + 1;
        grid->setSelectedIndex(next < int(grid->shownColumns().size()) ? next : 0);
        return;  // the grid gets the key as well
    }
    if (memosKeepEnter && qobject_cast<QPlainTextEdit*>(focused))
        return;
    key = QChar();
    form.selectNext(focused);
}

}  // namespace forms
