/*
 * Swaps two controls of the client screen for guarded ones and ties the discount to the export
 * flag. A click reaches nextCheckState, which asks permiteDesabilitarECF through antesDeMudar;
 * only a yes lets the base class change the box. The onClick handler then reads
 * EXPORTAR_MODULO_PDV back and locks or releases the discount. All of it works on the screen's own
 * qryCliente record, so the tab keeps no copy of the data.
 */
#include "registry/U_Entidade2_Cliente_ECF.h"

#include <QLayout>

#include "db/Query.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace registry {

namespace {

// Only the presence of a row counts: one uncancelled export with situation 'I' is enough to refuse
// the change. CHAVE is compared as text, so the parameter must have the form chaveExportacaoECF
// gives it.
const QString kSqlExportacaoIntegrada = QStringLiteral(
    "SELECT 1 FROM TALDA_PDV.TABELA_EXPORTAR_PONTO_VENDA PV\n"
    "  JOIN TALDA_PDV.TABELA_EXPORTAR E ON E.ID_TABELA_EXPORTAR = PV.ID_TABELA_EXPORTAR\n"
    "  JOIN TALDA_PDV.TABELA_BASE B ON B.ID_TABELA_BASE = E.ID_TABELA_BASE\n"
    " WHERE PV.DATA_CANCELAMENTO IS NULL AND PV.SITUACAO_INTEGRACAO = 'I'\n"
    "   AND E.CHAVE = CAST(:CHAVE AS varchar)\n"
    "   AND B.TABLE_OWNER_MORVANTI = 'TALDA_FIN' AND B.TABLE_NAME_MORVANTI = 'CLIENTE'\n"
    " LIMIT 1");

// Rows cancelled earlier fall outside the filter and keep their first date and user. The situation
// is not tested here; permiteDesabilitarECF runs this only after finding no integrated export.
const QString kSqlCancelaExportacao = QStringLiteral(
    "UPDATE TALDA_PDV.TABELA_EXPORTAR_PONTO_VENDA\n"
    "   SET DATA_CANCELAMENTO = SYSDATE(), USUARIO_CANCELAMENTO = SESSION_USER\n"
    " WHERE DATA_CANCELAMENTO IS NULL AND USUARIO_CANCELAMENTO IS NULL\n"
    "   AND ID_TABELA_EXPORTAR IN (\n"
    "       SELECT E.ID_TABELA_EXPORTAR FROM TALDA_PDV.TABELA_EXPORTAR E\n"
    "         JOIN TALDA_PDV.TABELA_BASE B ON B.ID_TABELA_BASE = E.ID_TABELA_BASE\n"
    "        WHERE E.CHAVE = CAST(:CHAVE AS varchar)\n"
    "          AND B.TABLE_OWNER_MORVANTI = 'TALDA_FIN' AND B.TABLE_NAME_MORVANTI = 'CLIENTE')");

const QColor kJanelaECF(Qt::white);
const QColor kBotaoECF(0xF0, 0xF0, 0xF0);

// The client code as the export tables key it: the number's plain digits.
QString chaveExportacaoECF(const plat::Field& codigo) {
    // Going through qint64 avoids the exponent that QString::number gives a large double: 1234567
    // stays "1234567" instead of "1.23457e+06". A null code gives a null string.
    return codigo.isNull() ? QString() : QString::number(qint64(codigo.asFloat()));
}

}  // namespace

void TDBCheckBoxConfirmada::nextCheckState() {
    // Starts as a refusal, so an exception in the callback leaves the box unchanged. A box without
    // a callback changes freely.
    bool permite = false;
    plat::guard([&] { permite = !antesDeMudar || antesDeMudar(); });
    if (permite)
        plat::DBCheckBox::nextCheckState();
}

namespace {

// Puts the new control where the old one stood.
void trocaControleECF(QWidget* antigo, QWidget* novo) {
    // replaceWidget hands back the old layout item, which the caller must delete; it is null when
    // the widget was not in the layout, and deleting null does nothing.
    if (QLayout* l = antigo->parentWidget() ? antigo->parentWidget()->layout() : nullptr)
        delete l->replaceWidget(antigo, novo);
    delete antigo;
}

}  // namespace

TAbaClienteECF::TAbaClienteECF(TF_Entidade2_Cliente& tela) : tela_(tela) {
    // The screen's plain box becomes one that asks before it changes, and the
    // discount a currency edit, whose lock the screen's general enabling
    // leaves alone.
    plat::DBCheckBox* antiga = tela.cbExportarModuloPDV;
    // Name, text and parent are read from the old box here, before trocaControleECF deletes it;
    // the screen's pointer is moved to the new box straight after.
    auto* nova =
        new TDBCheckBoxConfirmada(antiga->objectName(), antiga->text(), antiga->parentWidget());
    nova->valueChecked = QStringLiteral("1");
    nova->valueUnchecked = QStringLiteral("0");
    nova->setDataField(&tela.dsCliente, QStringLiteral("EXPORTAR_MODULO_PDV"));
    trocaControleECF(antiga, nova);
    tela.cbExportarModuloPDV = nova;
    auto* desconto = new plat::DBCurrencyEdit(tela.dbeDescontoVendaECF->objectName(),
                                              tela.dbeDescontoVendaECF->parentWidget());
    desconto->setDataField(&tela.dsCliente, QStringLiteral("DESCONTO_VENDA_ECF"));
    trocaControleECF(tela.dbeDescontoVendaECF, desconto);
    tela.dbeDescontoVendaECF = desconto;
    // Both callbacks hold this, so the tab object must outlive the clicks on the box.
    nova->antesDeMudar = [this] { return permiteDesabilitarECF(); };
    nova->onClick = [this](QWidget&) {
        habilitaDesabilitaECF(
            tela_.qryCliente.fieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).asInteger() == 1);
    };
}

void TAbaClienteECF::habilitaDesabilitaECF(bool habilitar) {
    plat::DBEdit* e = tela_.dbeDescontoVendaECF;
    e->setReadOnly(!habilitar);
    e->setColor(habilitar ? kJanelaECF : kBotaoECF);
    // The discount is zeroed only on a record in edit state; one being browsed or inserted keeps
    // its value.
    if (!habilitar && tela_.qryCliente.state() == plat::DataSet::State::Edit)
        tela_.qryCliente.fieldByName(QStringLiteral("DESCONTO_VENDA_ECF")).setValue(0);
}

bool TAbaClienteECF::permiteDesabilitarECF() {
    plat::DataSet& c = tela_.qryCliente;
    // The box has not changed yet, so the field still holds the old value: other than 1 means the
    // export is being switched on, and there is nothing to cancel.
    if (c.fieldByName(QStringLiteral("EXPORTAR_MODULO_PDV")).asInteger() != 1)
        return true;
    const QString chave = chaveExportacaoECF(c.fieldByName(QStringLiteral("CODIGO_CLIENTE")));
    plat::Query q;
    q.sql().setText(kSqlExportacaoIntegrada);
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.open();
    if (!q.isEmpty()) {
        QWidget* box = tela_.cbExportarModuloPDV;
        if (!box->hasFocus() && box->isVisible() && box->isEnabled())
            box->setFocus();
        plat::messageDlg(QStringLiteral("Este cliente já foi integrado no módulo PDV e esta opção "
                                        "não poderá ser alterada!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    plat::Query u;
    u.sql().setText(kSqlCancelaExportacao);
    u.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    u.execSql();
    return true;
}

}  // namespace registry
