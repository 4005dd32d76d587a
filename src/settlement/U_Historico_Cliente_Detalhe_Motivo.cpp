/*
 * Small dialog that asks for the reason of a credit-limit change and the date until which it is
 * under evaluation. The memo is trimmed while the user types, and the confirm button checks both
 * entries in turn, stopping at the first failure with a warning and the focus on the editor
 * concerned. Only when every check passes is the modal result set to OK.
 */
#include "settlement/U_Historico_Cliente_Detalhe_Motivo.h"

#include <QGridLayout>

#include "frame/U_TALDA.h"
#include "ui/Dialogs.h"

namespace settlement {

namespace {
constexpr int kMotivoMaximo = 100;
}

TF_Historico_Cliente_Detalhe_Motivo::TF_Historico_Cliente_Detalhe_Motivo(QWidget* owner)
    : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe_Motivo"));
    setCaption(QStringLiteral("Motivo Alteração Limite Crédito"));
    B_Confirmar =
        ToolBar1->insertButton(QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"),
                               QStringLiteral("Confirma o Motivo"), B_Sair);
    B_Sair->setHint(QStringLiteral("Sair do Formulário"));
    B_Confirmar->onClick = [this](QWidget&) { B_ConfirmarClick(); };
    auto* g = new QGridLayout;
    g->addWidget(new plat::Label(QStringLiteral("lbMotivo"), QStringLiteral("Motivo"), body()), 0,
                 0);
    edtMotivo = new plat::Memo(QStringLiteral("edtMotivo"), body());
    // The memo has no length limit of its own: cut what goes past it.
    QObject::connect(edtMotivo, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = edtMotivo->text();
        // Keeps the first 100 characters, so typing in the middle of a full memo drops its tail.
        // setText fires textChanged again: a paste of 130 is cut to 100, and the second pass finds
        // 100 > 100 false and ends there.
        if (t.size() > kMotivoMaximo)
            edtMotivo->setText(t.left(kMotivoMaximo));
    });
    g->addWidget(edtMotivo, 1, 0, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("lbPrazoAvaliacao"),
                                 QStringLiteral("Em avaliação até"), body()),
                 2, 0);
    edtPrazoAvaliacao = new plat::DateEdit(QStringLiteral("edtPrazoAvaliacao"), body());
    g->addWidget(edtPrazoAvaliacao, 2, 1);
    bodyLayout()->addLayout(g);
    resize(420, 240);
}

// Warns first and moves the focus afterwards, so that it ends on the editor to correct; a hidden
// editor is left alone.
void TF_Historico_Cliente_Detalhe_Motivo::aviso(const QString& texto, QWidget* foco) {
    plat::messageDlg(texto, plat::MsgType::Warning, plat::Btn::Ok);
    if (foco->isVisible())
        foco->setFocus();
}

void TF_Historico_Cliente_Detalhe_Motivo::B_ConfirmarClick() {
    // The editor being left hands over its value.
    if (edtPrazoAvaliacao->hasFocus())
        edtPrazoAvaliacao->runExit();
    // 9 characters are refused and 10 pass; with the cut in the constructor, an accepted reason
    // has 10 to 100.
    if (edtMotivo->text().size() < 10) {
        aviso(QStringLiteral("Atenção! O Motivo alteração limite de crédito deverá possuir no "
                             "mínimo 10 caracteres. Por favor verifique."),
              edtMotivo);
        return;
    }
    // Must come before the comparison below: an invalid date sorts before any valid one and would
    // get the message about past dates instead.
    if (edtPrazoAvaliacao->isBlank() || !edtPrazoAvaliacao->date().isValid()) {
        aviso(QStringLiteral(
                  "Atenção! É obrigatório informar a Data de avaliação. Por favor verifique."),
              edtPrazoAvaliacao);
        return;
    }
    // Compares with the server's date rather than the workstation's clock. Today is accepted;
    // yesterday is not.
    if (edtPrazoAvaliacao->date() < frame::ServerNow().date()) {
        aviso(QStringLiteral("Atenção! A Data de avaliação não poderá ser menor que a data "
                             "atual. Por favor verifique."),
              edtPrazoAvaliacao);
        return;
    }
    setModalResult(plat::mrOk);
}

}  // namespace settlement
