#include "frame/forms/U_RelatorioExportar.h"

#include <QGridLayout>

namespace forms {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* owner) : TF_Consult_Form5(owner) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setCaption(QStringLiteral("Exportar"));
    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setHint(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Formato"), body()), 0,
                    0);
    cxComboFormaExportar = new plat::ComboBox(QStringLiteral("cxComboFormaExportar"), body());
    cxComboFormaExportar->setDropDownList(true);
    cxComboFormaExportar->setItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    grid->addWidget(cxComboFormaExportar, 0, 1);
    grid->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Caminho"), body()), 1,
                    0);
    caminho = new plat::Edit(QStringLiteral("caminho"), body());
    grid->addWidget(caminho, 1, 1);
    b_arquivo = new plat::SpeedButton(QStringLiteral("b_arquivo"), QStringLiteral("..."), body());
    b_arquivo->onClick = [this](QWidget&) { b_arquivoClick(); };
    grid->addWidget(b_arquivo, 1, 2);
    bodyLayout()->addLayout(grid);
    bodyLayout()->addStretch();
}

void TF_RelatorioExportar::FormCreate() {
    TF_Consult_Form5::FormCreate();
    anterior_ = F_Print_Form5;
    F_Print_Form5 = plat::Form::create<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormDestroy() {
    if (F_Print_Form5)
        F_Print_Form5->release();
    F_Print_Form5 = anterior_;
    TF_Consult_Form5::FormDestroy();
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setItemIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick() {
    plat::FileDialogOptions dialogo;
    dialogo.defaultExt = QStringLiteral("xlsx");
    if (plat::Dialogs::current().saveFile(dialogo))
        caminho->setText(dialogo.fileName);
}

void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        plat::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por "
                                        "favor, verifique!"),
                         plat::MsgType::Information, plat::Btn::Ok);
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->text() == QLatin1String("PDF")) {
        if (ppRelatorio)
            F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

}  // namespace forms
