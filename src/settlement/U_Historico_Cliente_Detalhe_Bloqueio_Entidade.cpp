/*
 * Lets the user pick one of a party's roles and type a reason, and shows whether confirming would
 * block or release that role. AbreTipos stores the party, loads its roles and selects the first;
 * from then on every change or exit of the combo reruns Q_Ultimo and rewrites the action caption
 * through Bloqueado(). OK just closes the dialog with mrOk: nothing is written to the database
 * here.
 */
#include "settlement/U_Historico_Cliente_Detalhe_Bloqueio_Entidade.h"

#include <QGridLayout>

#include "db/Field.h"

namespace settlement {

TF_Historico_Cliente_Detalhe_Bloqueio_Entidade::TF_Historico_Cliente_Detalhe_Bloqueio_Entidade(
    QWidget* owner)
    : TFilter(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe_Bloqueio_Entidade"));
    setCaption(QStringLiteral("Detalhes Bloqueio"));
    Q_Tipos.setName(QStringLiteral("Q_Tipos"));
    Q_Tipos.sql().setText(
        QStringLiteral("SELECT T.ID_TIPO_ENTIDADE, T.DESCRICAO\n"
                       "  FROM TALDA_VEN.TIPO_ENTIDADE T\n"
                       "  JOIN TALDA_VEN.RELACIONAMENTO_ENTIDADE R ON R.ID_TIPO_ENTIDADE = "
                       "T.ID_TIPO_ENTIDADE\n"
                       " WHERE R.ID_ENTIDADE = :ID_ENTIDADE\n"
                       " ORDER BY T.DESCRICAO"));
    Q_Ultimo.setName(QStringLiteral("Q_Ultimo"));
    // The id breaks ties, so of two rows with the same DATA the one with the higher
    // ID_HISTORICO_BLOQUEIO counts as the latest.
    Q_Ultimo.sql().setText(
        QStringLiteral("SELECT H.TIPO FROM TALDA_VEN.HISTORICO_BLOQUEIO_ENTIDADE H\n"
                       " WHERE H.ID_ENTIDADE = :ID_ENTIDADE\n"
                       "   AND H.ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE\n"
                       " ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC\n"
                       " LIMIT 1"));
    auto* campos = new QWidget(body());
    auto* g = new QGridLayout(campos);
    cbTipoEntidade = new plat::DBLookupCombo(QStringLiteral("cbTipoEntidade"), campos);
    // The list shows DESCRICAO, but keyValue() gives ID_TIPO_ENTIDADE, which is what Q_Ultimo
    // takes as its parameter.
    cbTipoEntidade->setListSource(&DS_Tipos, QStringLiteral("ID_TIPO_ENTIDADE"),
                                  QStringLiteral("DESCRICAO"));
    edMotivo = new plat::Edit(QStringLiteral("edMotivo"), campos);
    edMotivo->setMaxLength(200);
    lbAcao = new plat::Label(QStringLiteral("lbAcao"), QString(), campos);
    g->addWidget(
        new plat::Label(QStringLiteral("lbTipoEntidade"), QStringLiteral("Tipo Entidade"), campos),
        0, 0);
    g->addWidget(cbTipoEntidade, 0, 1);
    g->addWidget(new plat::Label(QStringLiteral("lbMotivo"), QStringLiteral("Motivo"), campos), 1,
                 0);
    g->addWidget(edMotivo, 1, 1);
    g->addWidget(new plat::Label(QStringLiteral("lbAcaoTitulo"), QStringLiteral("Ação"), campos), 2,
                 0);
    g->addWidget(lbAcao, 2, 1);
    g->setColumnStretch(1, 1);
    bodyLayout()->addWidget(campos, 1);
    resize(460, 180);
    // The choice (its close-up) and leaving the combo both read the role's state.
    cbTipoEntidade->onChange = [this](QWidget&) { cbTipoEntidadeExit(); };
    cbTipoEntidade->onExit = [this](QWidget&) { cbTipoEntidadeExit(); };
}

void TF_Historico_Cliente_Detalhe_Bloqueio_Entidade::AbreTipos(const plat::Value& idEntidade) {
    // Kept before anything else because cbTipoEntidadeExit reads it, both at the end of this
    // method and on later role changes.
    idEntidade_ = idEntidade;
    Q_Tipos.close();
    Q_Tipos.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade);
    Q_Tipos.open();
    // A party without roles leaves the key null. The comparison with null in Q_Ultimo then matches
    // no row, and the caption falls back to "Bloquear".
    cbTipoEntidade->setKeyValue(
        Q_Tipos.isEmpty() ? plat::Value()
                          : Q_Tipos.fieldByName(QStringLiteral("ID_TIPO_ENTIDADE")).value());
    cbTipoEntidadeExit();
}

void TF_Historico_Cliente_Detalhe_Bloqueio_Entidade::cbTipoEntidadeExit() {
    Q_Ultimo.close();
    Q_Ultimo.paramByName(QStringLiteral("ID_ENTIDADE")).setValue(idEntidade_);
    Q_Ultimo.paramByName(QStringLiteral("ID_TIPO_ENTIDADE")).setValue(cbTipoEntidade->keyValue());
    Q_Ultimo.open();
    lbAcao->setCaption(Bloqueado() ? QStringLiteral("Desbloquear") : QStringLiteral("Bloquear"));
}

bool TF_Historico_Cliente_Detalhe_Bloqueio_Entidade::Bloqueado() const {
    // The tests run in this order so that TIPO is read just when there is a row. A latest row of
    // 'B' gives "Desbloquear"; another type, or no history, gives "Bloquear".
    return Q_Ultimo.active() && !Q_Ultimo.isEmpty() &&
           Q_Ultimo.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("B");
}

void TF_Historico_Cliente_Detalhe_Bloqueio_Entidade::B_OKClick() {
    setModalResult(plat::mrOk);
}

}  // namespace settlement
