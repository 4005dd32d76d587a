#include "frame/forms/U_Tipos_Relatorio.h"

#include <QVBoxLayout>

namespace forms {

TF_Tipos_Relatorio::TF_Tipos_Relatorio(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Tipos_Relatorio"));
    setCaption(QStringLiteral("Tipos de Relatório"));
    GroupBox1 = new plat::GroupBox(QStringLiteral("GroupBox1"), QStringLiteral("Imprime"), body());
    auto* box = new QVBoxLayout(GroupBox1);
    CheckBox1 =
        new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Analítico"), GroupBox1);
    CheckBox2 =
        new plat::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Sintético"), GroupBox1);
    CheckBox3 = new plat::CheckBox(QStringLiteral("CheckBox3"),
                                   QStringLiteral("Imprimir Comentários"), GroupBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox2, CheckBox3})
        box->addWidget(w);
    bodyLayout()->addWidget(GroupBox1);
    CheckBox1->setChecked(true);
    CheckBox3->setChecked(true);
    CheckBox1->onClick = [this](QWidget&) { analitico(); };
    CheckBox2->onClick = [this](QWidget&) { sintetico(); };
    CheckBox3->onClick = [this](QWidget&) { analitico(); };
}

void TF_Tipos_Relatorio::analitico() {
    if (updating_)
        return;
    updating_ = true;
    if (CheckBox1->isChecked()) {
        CheckBox2->setChecked(false);
        CheckBox3->setEnabled(true);
    } else if (!CheckBox2->isChecked()) {
        CheckBox2->setChecked(true);  // one type is always chosen
        CheckBox3->setChecked(false);
        CheckBox3->setEnabled(false);
    }
    updating_ = false;
}

void TF_Tipos_Relatorio::sintetico() {
    if (updating_)
        return;
    updating_ = true;
    if (CheckBox2->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox3->setChecked(false);
        CheckBox3->setEnabled(false);
    } else if (!CheckBox1->isChecked()) {
        CheckBox1->setChecked(true);
        CheckBox3->setEnabled(true);
    }
    updating_ = false;
}

void TF_Tipos_Relatorio::B_OKClick() {
    TFilter::B_OKClick();
    resultado = QStringLiteral("mrOK");
    setModalResult(plat::mrOk);
}

void TF_Tipos_Relatorio::B_CancelaClick() {
    TFilter::B_CancelaClick();
    resultado = QStringLiteral("mrCancel");
    setModalResult(plat::mrCancel);
}

}  // namespace forms
