#include "frame/forms/U_Preview.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QScrollBar>

#include "report/Printing.h"
#include "report/Report.h"
#include "ui/Menus.h"

namespace forms {

using plat::report::ReportViewer;

TF_Preview::TF_Preview(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    setCaption(QStringLiteral("Visualização"));
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QString(),
                                    nullptr);
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QString(), nullptr);
    B_Primeira = ToolBar1->insertButton(QStringLiteral("B_Primeira"), QStringLiteral("|<"),
                                        QStringLiteral("Primeira página"), nullptr);
    B_Anterior = ToolBar1->insertButton(QStringLiteral("B_Anterior"), QStringLiteral("<"),
                                        QStringLiteral("Página anterior"), nullptr);
    NumEdit1 = new frame::TNumEdit(QStringLiteral("NumEdit1"), ToolBar1);
    NumEdit1->setDecimals(0);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setMaximumWidth(60);
    ToolBar1->layout()->addWidget(NumEdit1);
    B_Proxima = ToolBar1->insertButton(QStringLiteral("B_Proxima"), QStringLiteral(">"),
                                       QStringLiteral("Próxima página"), nullptr);
    B_Ultima = ToolBar1->insertButton(QStringLiteral("B_Ultima"), QStringLiteral(">|"),
                                      QStringLiteral("Última página"), nullptr);
    cbZoom = new plat::ComboBox(QStringLiteral("cbZoom"), ToolBar1);
    cbZoom->setItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                      QStringLiteral("Tamanho Normal"), QStringLiteral("10%"),
                      QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%"), QStringLiteral("150%")});
    ToolBar1->layout()->addWidget(cbZoom);
    ppViewer1 = new ReportViewer(QStringLiteral("ppViewer1"), body());
    L_Status = new plat::Label(QStringLiteral("L_Status"), QString(), body());
    bodyLayout()->setContentsMargins(0, 0, 0, 0);
    bodyLayout()->addWidget(ppViewer1, 1);
    bodyLayout()->addWidget(L_Status);

    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    B_Primeira->onClick = [this](QWidget&) { ppViewer1->firstPage(); };
    B_Anterior->onClick = [this](QWidget&) { ppViewer1->priorPage(); };
    B_Proxima->onClick = [this](QWidget&) { ppViewer1->nextPage(); };
    B_Ultima->onClick = [this](QWidget&) { ppViewer1->lastPage(); };
    cbZoom->onChange = [this](QWidget&) { zoomChanged(); };
    ppViewer1->onPageChange = [this](int page) { NumEdit1->setText(QString::number(page)); };
    ppViewer1->onStatusChange = [this](const QString& status) { L_Status->setCaption(status); };
    NumEdit1->onEnter = [this](QWidget&) {
        if (!Executed) {
            Executed = true;
            ppViewer1->generate();  // every page, once
        }
    };
    NumEdit1->onExit = [this](QWidget&) { goToTypedPage(); };
    NumEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers m) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            goToTypedPage();
            key = 0;
        } else if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
                   key == Qt::Key_End || key == Qt::Key_Up || key == Qt::Key_Down) {
            pageKey(key, m);
            key = 0;
        }
    };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    PopupMenu1->addItem(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"),
                        QStringLiteral("Ctrl+P"), [this] { B_Imprime->click(); });
    PopupMenu1->addItem(QStringLiteral("Pagina1"), QStringLiteral("&Página"),
                        QStringLiteral("Ctrl+G"), [this] { NumEdit1->setFocus(); });
    PopupMenu1->addItem(QStringLiteral("Zoom1"), QStringLiteral("&Zoom"), QStringLiteral("Ctrl+Z"),
                        [this] { cbZoom->setFocus(); });
    PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                        [this] { B_Sair->click(); });
    setPopupMenu(PopupMenu1);
}

void TF_Preview::FormShow() {
    Executed = false;
    cbZoom->setItemIndex(0);
    // Where no window manager maximises it, the window keeps its own size:
    // most of the screen, so that a page is readable either way.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        setGeometry(area.adjusted(area.width() / 20, area.height() / 20, -area.width() / 20,
                                  -area.height() / 20));
    }
    showMaximized();
}

void TF_Preview::Mostra(plat::report::Report& report, QWidget* owner, const QString& caption) {
    auto* preview = plat::Form::create<TF_Preview>(owner);
    try {
        if (!caption.isEmpty())
            preview->setCaption(caption);
        preview->Execute(report);
    } catch (...) {
        preview->release();
        throw;
    }
    preview->release();
}

void TF_Preview::Execute(plat::report::Report& report) {
    ppViewer1->setReport(&report);
    ppViewer1->setZoom(ReportViewer::ZoomMode::PageWidth);
    NumEdit1->setText(QStringLiteral("1"));
    showModal();
}

void TF_Preview::zoomChanged() {
    const QString z = cbZoom->text();
    if (z == QLatin1String("Largura da Página")) {
        ppViewer1->setZoom(ReportViewer::ZoomMode::PageWidth);
    } else if (z == QLatin1String("Página Inteira")) {
        ppViewer1->setZoom(ReportViewer::ZoomMode::WholePage);
    } else if (z == QLatin1String("Tamanho Normal")) {
        ppViewer1->setZoom(ReportViewer::ZoomMode::Percent, 100);
    } else if (z.endsWith(QLatin1Char('%'))) {
        ppViewer1->setZoom(ReportViewer::ZoomMode::Percent, z.chopped(1).toInt());
    }
    NumEdit1->setFocus();
}

void TF_Preview::goToTypedPage() {
    const auto page = static_cast<int>(NumEdit1->Value());
    if (page > 0)
        ppViewer1->gotoPage(page);
    NumEdit1->setText(QString::number(ppViewer1->pageNo()));
}

void TF_Preview::pageKey(int key, Qt::KeyboardModifiers modifiers) {
    QScrollBar* bar = ppViewer1->verticalScrollBar();
    const int step = bar->singleStep();
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
        case Qt::Key_PageUp:
            if (bar->value() == bar->minimum() && ppViewer1->pageNo() > 1) {
                ppViewer1->priorPage();
                bar->setValue(bar->maximum());
            } else {
                bar->setValue(bar->value() - 10 * step);
            }
            break;
        case Qt::Key_PageDown:
            if (bar->value() == bar->maximum() && ppViewer1->pageNo() < ppViewer1->pageCount()) {
                ppViewer1->nextPage();
            } else {
                bar->setValue(bar->value() + 10 * step);
            }
            break;
        case Qt::Key_End:
            if (ctrl)
                ppViewer1->lastPage();
            bar->setValue(bar->maximum());
            break;
        case Qt::Key_Home:
            if (ctrl)
                ppViewer1->firstPage();
            bar->setValue(bar->minimum());
            break;
        case Qt::Key_Up:
            bar->setValue(bar->value() - step);
            break;
        case Qt::Key_Down:
            bar->setValue(bar->value() + step);
            break;
        default:
            break;
    }
}

void TF_Preview::B_ImprimeClick() {
    plat::report::Report* report = ppViewer1->report();
    if (!report)
        return;
    plat::PrintSetup setup;
    setup.maxPage = report->pageCount();
    setup.toPage = setup.maxPage;
    if (!plat::Dialogs::current().printSetup(setup))
        return;
    plat::report::printReport(*report, &setup);
}

}  // namespace forms
