/*
 * Modal dialog that gathers what a manual client release needs: a reason, a situation code, a note
 * and the credit limit to request. It saves nothing itself: an accepted OK sets the modal result
 * and leaves the entries in the public controls. The reason combo feeds an editable text field,
 * and the situation description is looked up again whenever the code editor is left or filled by
 * the search.
 */
#include "settlement/U_Historico_Cliente_Detalhe_Desbloqueio_Manual.h"

#include <QGridLayout>
#include <QIntValidator>

#include "settlement/U_Motivo_Bloqueio_Cliente.h"
#include "ui/Dialogs.h"

namespace settlement {

// Points to the instance constructed last and is null once that one is destroyed, so test it
// before use.
TF_Historico_Cliente_Detalhe_Desbloqueio_Manual* F_Historico_Cliente_Detalhe_Desbloqueio_Manual =
    nullptr;

TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::TF_Historico_Cliente_Detalhe_Desbloqueio_Manual(
    QWidget* owner)
    : TFilter(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe_Desbloqueio_Manual"));
    setCaption(QStringLiteral("Desbloqueio Manual de Clientes"));
    F_Historico_Cliente_Detalhe_Desbloqueio_Manual = this;
    Q_Motivos.setName(QStringLiteral("Q_Motivos"));
    Q_Motivos.sql().setText(QStringLiteral(
        "SELECT CODIGO_BLOQUEIO, MOTIVO_BLOQUEIO FROM TALDA_FIN.V_BLOQUEIO_DESBLOQUEIO_CLIENTE\n"
        " WHERE TIPO_MOTIVO = 1 ORDER BY CODIGO_BLOQUEIO"));

    auto* campos = new QWidget(body());
    auto* g = new QGridLayout(campos);
    // Running grid row: only the last widget of a row uses r++. The notices take rows 0 and 1, the
    // reason 2, the situation 3, the note 4 and 5, the limit 6; without that r++ the next row
    // would land on top of the current one.
    int r = 0;
    g->addWidget(new plat::Label(QStringLiteral("lbAviso1"),
                                 QStringLiteral("Atenção o Cliente será liberado,"), campos),
                 r++, 0, 1, 4);
    g->addWidget(new plat::Label(QStringLiteral("lbAviso2"),
                                 QStringLiteral("porém ficará sem limite de crédito até que este "
                                                "seja aprovado"),
                                 campos),
                 r++, 0, 1, 4);
    CbBloqueioCliente = new plat::DBLookupCombo(QStringLiteral("CbBloqueioCliente"), campos);
    CbBloqueioCliente->setListSource(&DS_Motivos, QStringLiteral("CODIGO_BLOQUEIO"),
                                     QStringLiteral("MOTIVO_BLOQUEIO"));
    Edt_Motivo = new plat::Edit(QStringLiteral("Edt_Motivo"), campos);
    Edt_Motivo->setCharCase(plat::CharCase::Upper);
    Edt_Motivo->setMaxLength(30);
    g->addWidget(
        new plat::Label(QStringLiteral("lbMotivo"), QStringLiteral("Motivo Liberação"), campos), r,
        0);
    g->addWidget(CbBloqueioCliente, r, 1, 1, 2);
    g->addWidget(Edt_Motivo, r++, 3);
    Edt_Situacao = new plat::Edit(QStringLiteral("Edt_Situacao"), campos);
    // The upper bound of nine digits fits in an int, and the editor, as parent, deletes the
    // validator.
    Edt_Situacao->setValidator(new QIntValidator(0, 999999999, Edt_Situacao));
    b_situacao = new plat::SpeedButton(QStringLiteral("b_situacao"), QStringLiteral("..."), campos);
    lbDescricaoSituacao = new plat::Label(QStringLiteral("lbDescricaoSituacao"), QString(), campos);
    g->addWidget(
        new plat::Label(QStringLiteral("lbSituacao"), QStringLiteral("Situação Cliente"), campos),
        r, 0);
    g->addWidget(Edt_Situacao, r, 1);
    g->addWidget(b_situacao, r, 2);
    g->addWidget(lbDescricaoSituacao, r++, 3);
    g->addWidget(new plat::Label(QStringLiteral("lbObservacao"),
                                 QStringLiteral("Observação Liberação"), campos),
                 r++, 0);
    edtObservacao = new plat::Memo(QStringLiteral("edtObservacao"), campos);
    g->addWidget(edtObservacao, r++, 0, 1, 4);
    Edt_LimiteSolicitado = new plat::CurrencyEdit(QStringLiteral("Edt_LimiteSolicitado"), campos);
    Edt_LimiteSolicitado->setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    Lbl_LimiteAguardandoAprovacao =
        new plat::Label(QStringLiteral("Lbl_LimiteAguardandoAprovacao"), QString(), campos);
    g->addWidget(new plat::Label(QStringLiteral("lbLimiteSolicitado"),
                                 QStringLiteral("Limite Solicitado"), campos),
                 r, 0);
    g->addWidget(Edt_LimiteSolicitado, r, 1, 1, 2);
    g->addWidget(Lbl_LimiteAguardandoAprovacao, r++, 3);
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(campos, 1);
    resize(560, 320);

    CbBloqueioCliente->onChange = [this](QWidget&) { CbBloqueioClienteClick(); };
    CbBloqueioCliente->onExit = [this](QWidget&) { CbBloqueioClienteExit(); };
    b_situacao->onClick = [this](QWidget&) { b_situacaoClick(); };
    Edt_Situacao->onExit = [this](QWidget&) { Edt_SituacaoExit(); };
    Edt_Situacao->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // The key comes by reference; zeroing it marks F3 as used before the search starts.
            key = 0;
            b_situacaoClick();
        }
    };
}

void TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::CbBloqueioClienteClick() {
    // Each change of the combo replaces the reason, including text the user has edited by hand.
    Edt_Motivo->setText(CbBloqueioCliente->currentText());
}

void TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::CbBloqueioClienteExit() {
    // Fills only an empty reason, so tabbing through the combo keeps an edited text, while a
    // cleared one gets the combo's text back.
    if (Edt_Motivo->text().isEmpty())
        Edt_Motivo->setText(CbBloqueioCliente->currentText());
}

void TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::b_situacaoClick() {
    Edt_Situacao->setFocus();
    const plat::Value v = PesquisaSituacaoBloqueio();
    // A null result means nothing was chosen: the previous code and its description stay.
    if (v.isNull())
        return;
    Edt_Situacao->setText(v.toString());
    // Setting the text from code does not leave the editor, so the exit handler is called
    // directly; otherwise the label would still describe the old code.
    Edt_SituacaoExit();
}

void TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::Edt_SituacaoExit() {
    lbDescricaoSituacao->setCaption(DescricaoSituacaoBloqueio(Edt_Situacao->text()));
}

void TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::B_OKClick() {
    // OK can arrive while the limit editor still has the focus, for instance from the keyboard;
    // running its exit first lets value() below see the amount just typed.
    if (Edt_LimiteSolicitado->hasFocus())
        Edt_LimiteSolicitado->runExit();
    // A default Currency is zero, so 0 and -5 are refused and 150 passes. Returning without a
    // modal result keeps the dialog open.
    if (!(Edt_LimiteSolicitado->value() > plat::Currency())) {
        plat::messageDlg(
            QStringLiteral("Atenção! O Campo Limite Solicitado deve ser maior que 0 (Zero)."),
            plat::MsgType::Warning, plat::Btn::Ok);
        if (Edt_LimiteSolicitado->isVisible() && Edt_LimiteSolicitado->isEnabled())
            Edt_LimiteSolicitado->setFocus();
        return;
    }
    setModalResult(plat::mrOk);
}

TF_Historico_Cliente_Detalhe_Desbloqueio_Manual::
    ~TF_Historico_Cliente_Detalhe_Desbloqueio_Manual() {
    // If a second dialog was created while this one lived, the pointer already belongs to the
    // second and must survive this destructor.
    if (F_Historico_Cliente_Detalhe_Desbloqueio_Manual == this)
        F_Historico_Cliente_Detalhe_Desbloqueio_Manual = nullptr;
}

}  // namespace settlement
