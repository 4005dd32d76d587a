/*
 * Lets a user give the reason, target situation and observation for blocking or releasing a
 * client, and looks situation codes up by word. The constructor sets the SQL, lays the fields out
 * and ties their events to the methods below; FormShow then reads the company's parameters and
 * sets the network check box according to v_tipo, so v_tipo must be set before the dialog is
 * shown. A code that is typed, picked or given to SetSituacaoAtual goes through edit_situacaoExit,
 * which refreshes the description. OK only closes the dialog with mrOk; nothing here writes to the
 * database.
 */
#include "settlement/U_Motivo_Bloqueio_Cliente.h"

#include <QGridLayout>

#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"

namespace settlement {

// Points to the dialog created last: the constructor sets it, and the destructor clears it only
// while it still names the dialog being destroyed.
TF_Motivo_Bloqueio_Cliente* F_Motivo_Bloqueio_Cliente = nullptr;

namespace {
constexpr int kMotivoBloqueioMaximo = 30;
}

QString DescricaoSituacaoBloqueio(const QString& codigo) {
    // A blank code has no description, so the table is not read for it.
    if (codigo.trimmed().isEmpty())
        return {};
    return frame::LookupValue(QStringLiteral("TALDA_FIN.SITUACAO_CLIENTE"),
                              QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_SITUACAO"),
                              QString(), codigo.trimmed())
        .toString();
}

plat::Value PesquisaSituacaoBloqueio() {
    // The search window is shared by the whole program and must exist before this call. Its query
    // is closed first because the SQL is replaced.
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT S.DESCRICAO \"Descrição\", S.CODIGO_SITUACAO \"Código\"\n"
                       "  FROM TALDA_FIN.SITUACAO_CLIENTE S\n"
                       " WHERE UPPER(S.DESCRICAO) LIKE :WordSearch\n"
                       " ORDER BY S.DESCRICAO"));
    // Column 2 is CODIGO_SITUACAO, so the choice comes back as the code although the list shows
    // the description first.
    p.ResultField = 2;
    p.WordSearch = true;
    return p.Open();
}

TF_Motivo_Bloqueio_Cliente::TF_Motivo_Bloqueio_Cliente(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Motivo_Bloqueio_Cliente"));
    setCaption(QStringLiteral("Informe o motivo..."));
    F_Motivo_Bloqueio_Cliente = this;
    Q_Motivos.setName(QStringLiteral("Q_Motivos"));
    Q_Motivos.sql().setText(QStringLiteral(
        "SELECT CODIGO_BLOQUEIO, MOTIVO_BLOQUEIO FROM TALDA_FIN.V_BLOQUEIO_DESBLOQUEIO_CLIENTE\n"
        " ORDER BY CODIGO_BLOQUEIO"));
    Q_Parametros.setName(QStringLiteral("Q_Parametros"));
    // The LEFT JOIN keeps the row of a company that has no finance parameters, and NVL turns its
    // missing switches into 0.
    Q_Parametros.sql().setText(
        QStringLiteral("SELECT NVL(F.UTILIZA_CISP, 0) UTILIZA_CISP, NVL(V.BLOQUEIO_REDE, 0) "
                       "BLOQUEIO_REDE, NVL(V.DESBLOQUEIO_REDE, 0) DESBLOQUEIO_REDE\n"
                       "  FROM TALDA_VEN.PARAMETROS V\n"
                       "  LEFT JOIN TALDA_FIN.PARAMETROS F ON F.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
                       " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    auto* campos = new QWidget(body());
    auto* g = new QGridLayout(campos);
    cbBloqueioCliente = new plat::DBLookupCombo(QStringLiteral("cbBloqueioCliente"), campos);
    cbBloqueioCliente->setListSource(&DS_Motivos, QStringLiteral("CODIGO_BLOQUEIO"),
                                     QStringLiteral("MOTIVO_BLOQUEIO"));
    edit_motivo = new plat::Edit(QStringLiteral("edit_motivo"), campos);
    edit_motivo->setCharCase(plat::CharCase::Upper);
    edit_motivo->setMaxLength(kMotivoBloqueioMaximo);
    edit_situacao = new plat::Edit(QStringLiteral("edit_situacao"), campos);
    b_situacao = new plat::SpeedButton(QStringLiteral("b_situacao"), QStringLiteral("..."), campos);
    lbDescricaoSituacao = new plat::Label(QStringLiteral("lbDescricaoSituacao"), QString(), campos);
    edtObservacao = new plat::Memo(QStringLiteral("edtObservacao"), campos);
    cxCheckBox1 = new plat::CheckBox(QStringLiteral("cxCheckBox1"), QString(), campos);
    // r counts the grid rows; it is raised in the call that places the last widget of a row, so a
    // new widget must go in before that call.
    int r = 0;
    g->addWidget(new plat::Label(QStringLiteral("lbMotivo"), QStringLiteral("Motivo"), campos), r,
                 0);
    g->addWidget(cbBloqueioCliente, r, 1, 1, 2);
    g->addWidget(edit_motivo, r++, 3);
    g->addWidget(
        new plat::Label(QStringLiteral("lbSituacao"), QStringLiteral("Situação Cliente"), campos),
        r, 0);
    g->addWidget(edit_situacao, r, 1);
    g->addWidget(b_situacao, r, 2);
    g->addWidget(lbDescricaoSituacao, r++, 3);
    g->addWidget(
        new plat::Label(QStringLiteral("lbObservacao"), QStringLiteral("Observação"), campos), r++,
        0);
    g->addWidget(edtObservacao, r++, 0, 1, 4);
    g->addWidget(cxCheckBox1, r++, 0, 1, 4);
    g->setColumnStretch(3, 1);
    bodyLayout()->addWidget(campos, 1);
    resize(560, 300);

    cbBloqueioCliente->onChange = [this](QWidget&) { cbBloqueioClienteClick(); };
    cbBloqueioCliente->onExit = [this](QWidget&) { cbBloqueioClienteExit(); };
    b_situacao->onClick = [this](QWidget&) { b_situacaoClick(); };
    edit_situacao->onExit = [this](QWidget&) { edit_situacaoExit(); };
    // F3 opens the same search as the "..." button. The key is set to 0 first, so it counts as
    // used.
    edit_situacao->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_situacaoClick();
        }
    };
}

void TF_Motivo_Bloqueio_Cliente::FormShow() {
    TFilter::FormShow();
    edit_motivo->clear();
    // The parameters are read again at each showing, for the company then current, while the
    // reasons below stay open from the first showing on.
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    Q_Parametros.open();
    if (!Q_Motivos.active())
        Q_Motivos.open();
    // A v_tipo other than "B" is taken as a release.
    const bool bloqueio = v_tipo == QLatin1String("B");
    const char* coluna = bloqueio ? "BLOQUEIO_REDE" : "DESBLOQUEIO_REDE";
    // isEmpty is tested first: without a parameter row there is no field to read and the network
    // option counts as off.
    const bool rede =
        !Q_Parametros.isEmpty() && Q_Parametros.fieldByName(QLatin1String(coluna)).asFloat() == 1;
    cxCheckBox1->setText(bloqueio ? QStringLiteral("Bloqueio em Rede de Lojas")
                                  : QStringLiteral("Desbloqueio em Rede de Lojas"));
    cxCheckBox1->setVisible(rede);
    // Where the option is on it starts checked. Where it is off the hidden box is unchecked, so
    // its state can be read without asking whether it was visible.
    cxCheckBox1->setChecked(rede);
}

void TF_Motivo_Bloqueio_Cliente::SetSituacaoAtual(const QString& codigo) {
    edit_situacao->setText(codigo);
    // Setting the text does not leave the field, so the exit step is run by hand to renew the
    // description.
    edit_situacaoExit();
}

void TF_Motivo_Bloqueio_Cliente::cbBloqueioClienteClick() {
    // Choosing a reason replaces what was typed in edit_motivo; the text can still be changed
    // afterwards.
    edit_motivo->setText(cbBloqueioCliente->currentText());
}

void TF_Motivo_Bloqueio_Cliente::cbBloqueioClienteExit() {
    // Only an empty reason is filled on leaving the combo, so a typed or edited one survives
    // tabbing through it.
    if (edit_motivo->text().isEmpty())
        edit_motivo->setText(cbBloqueioCliente->currentText());
}

void TF_Motivo_Bloqueio_Cliente::b_situacaoClick() {
    edit_situacao->setFocus();
    const plat::Value v = PesquisaSituacaoBloqueio();
    // Null means nothing was chosen, and the present code stays.
    if (!v.isNull())
        SetSituacaoAtual(v.toString());
}

void TF_Motivo_Bloqueio_Cliente::edit_situacaoExit() {
    lbDescricaoSituacao->setCaption(DescricaoSituacaoBloqueio(edit_situacao->text()));
}

void TF_Motivo_Bloqueio_Cliente::B_OKClick() {
    setModalResult(plat::mrOk);
}

TF_Motivo_Bloqueio_Cliente::~TF_Motivo_Bloqueio_Cliente() {
    // A newer dialog may have taken the pointer over; it must not lose it when an older one goes.
    if (F_Motivo_Bloqueio_Cliente == this)
        F_Motivo_Bloqueio_Cliente = nullptr;
}

}  // namespace settlement
