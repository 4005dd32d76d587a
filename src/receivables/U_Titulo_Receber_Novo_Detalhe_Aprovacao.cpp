/*
 * Drives the approval status of a manual title from the detail form, and the making of its
 * instalments. ConfiguraAprovacao decides whether the approval button and status panel appear and
 * hands the colours to PintaSituacaoAprovacao. B_EnviarAprovacaoClick stores the new status in the
 * database and then copies it into the open dataset, so form and table agree without a reload.
 * b_parcelaClick saves the title, runs the instalment dialog and reopens the dataset on the title
 * that dialog left. All of them read the row through titulo() and campo(), so an open, non-empty
 * dataset comes first.
 */
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QLabel>

#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "receivables/U_GerarParcelasContasReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Interno.h"
#include "ui/Dialogs.h"

// The approval of a manual title and its further instalments.

namespace receivables {

namespace {

// The two captions are also state: B_EnviarAprovacaoClick compares the button's text with kEnviar
// to learn which way to go. A caption set from any other string would make the click act as a
// return to editing.
const QString kEnviar = QStringLiteral("Enviar Aprovação");
const QString kRetornar = QStringLiteral("Retornar Edição");
const QString kDicaEnviar = QStringLiteral("Enviar Título para Aprovação");
const QString kDicaRetornar = QStringLiteral("Retornar Enviar Título Edição");

// A colour as Windows stores it: red in the low byte, blue in the high one.
QColor corWindows(quint32 valor) {
    // The masks peel off one byte at a time from the low end. For 1023488, which is 0x0F9E00, this
    // gives red 0, green 158 and blue 15.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

}  // namespace

// Shows or hides the approval controls for the current row, and picks the button's caption and
// hint from the status. It does nothing while the form is hidden, so it has to be called again
// once the form is visible.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    if (!isVisible())
        return;
    const plat::Query& t = titulo();
    const bool exige =
        Q_Parametros->active() && !Q_Parametros->isEmpty() &&
        Q_Parametros->fieldByName(QStringLiteral("OBRIG_APROV_RECEBER_MANUAIS")).asInteger() == 1;
    // The order of the tests matters: the row's fields are read only after the dataset is known to
    // be open and not empty. A parameter set without a row counts as approval not required.
    const bool mostra = exige && t.active() && !t.isEmpty() && campo("MANUAL").asInteger() == 1 &&
                        DBRadioGroup1->itemIndex() == 0;
    B_EnviarAprovacao->setVisible(mostra);
    pnlSituacaoAprovacao->setVisible(mostra);
    if (!mostra)
        return;
    PintaSituacaoAprovacao();
    const QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    // A blank status is treated as P, here and in PintaSituacaoAprovacao, so a title that never
    // entered approval offers the sending caption.
    const bool pendente = situacao.isEmpty() || situacao == QLatin1String("P");
    B_EnviarAprovacao->setText(pendente ? kEnviar : kRetornar);
    B_EnviarAprovacao->setHint(pendente ? kDicaEnviar : kDicaRetornar);
}

// Colours the panel by status and gives its text a contrasting colour: black on yellow for N,
// white on the others. Label36 is reset first because R changes its caption, which would otherwise
// stay after moving to another status.
void TF_Titulo_Receber_Novo_Detalhe::PintaSituacaoAprovacao() {
    Label36->setCaption(QStringLiteral("Aprovação"));
    QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    if (situacao.isEmpty())
        situacao = QStringLiteral("P");
    QColor texto = Qt::white;
    QColor fundo;
    if (situacao == QLatin1String("N")) {
        texto = Qt::black;
        fundo = QColor(255, 255, 0);
    } else if (situacao == QLatin1String("A")) {
        fundo = corWindows(1023488);
    } else if (situacao == QLatin1String("R")) {
        Label36->setCaption(QStringLiteral("Reprovação"));
        fundo = QColor(255, 0, 0);
    } else {
        // P lands here, and so does any code not tested above. The value splits into red 43, green
        // 120 and blue 228.
        fundo = corWindows(14972971);
    }
    pnlSituacaoAprovacao->setColor(fundo);
    // The text label is looked up by object name among the panel's children; when it is not found,
    // only the panel's colour changes.
    if (auto* descricao =
            pnlSituacaoAprovacao->findChild<QLabel*>(QStringLiteral("DBTextSituacaoAprovacao"))) {
        QPalette p = descricao->palette();
        p.setColor(QPalette::WindowText, texto);
        descricao->setPalette(p);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick() {
    if (modoConsulta_ || !B_EnviarAprovacao->isEnabled())
        return;
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    // Pending changes are saved before the status moves, except in modoDevolucao. Grava may leave
    // the dataset closed, empty or out of edit mode, so all three are checked before editing
    // resumes.
    if (t.editing()) {
        if (frame::IsDataSetModified(&t) && !modoDevolucao())
            Grava();
        if (t.active() && !t.isEmpty() && !t.editing())
            t.edit();
    }
    if (!campo("DATA_BAIXA").isNull()) {
        plat::messageDlg(QStringLiteral("Operação não permitida! O Título já foi baixado."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // Status N ends the click here, so the way back to editing is open to A and R but not to a
    // title still waiting for a decision.
    const QString situacao = campo("SITUACAO_APROVACAO").asString().trimmed();
    if (situacao == QLatin1String("N")) {
        plat::messageDlg(QStringLiteral("Existem Solicitações Pendentes de Aprovação para este "
                                        "Título! Aguarde passar pelo processo de Aprovação para "
                                        "Reabrir e realizar novas alterações!."),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    const bool envio = B_EnviarAprovacao->text() == kEnviar;
    const QString pergunta =
        situacao == QLatin1String("A")
            ? QStringLiteral("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?")
            : QStringLiteral("Deseja ") +
                  (envio ? QStringLiteral("Enviar para Aprovação")
                         : QStringLiteral("Retornar para Edição")) +
                  QStringLiteral(" o Título à Receber?");
    if (plat::messageDlg(pergunta, plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // Sending stores N and returning stores P. An approved title whose caption is kRetornar
    // therefore goes from A to P, and the UPDATE empties its approval date and user as well.
    const QString nova = envio ? QStringLiteral("N") : QStringLiteral("P");
    try {
        const qint64 chave = campo("CHAVE").asInteger();
        plat::Query u;
        u.sql().setText(QStringLiteral(
            "UPDATE TALDA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = :SITUACAO_APROVACAO, "
            "DATA_APROVACAO = NULL, USUARIO_APROVACAO = NULL "
            "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
        u.paramByName(QStringLiteral("SITUACAO_APROVACAO")).setAsString(nova);
        u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
        u.execSql();
        // The block ended in COMMIT: whatever the session holds goes too.
        plat::Database& db = frame::db();
        if (db.inTransaction())
            db.commit();
        if (envio)
            lista().GeraRelatorio(1, frame::ServerNow().date(), double(chave));

        B_EnviarAprovacao->setText(envio ? kRetornar : kEnviar);
        B_EnviarAprovacao->setHint(envio ? kDicaRetornar : kDicaEnviar);
        // The field writes below need edit mode. They repeat in the dataset what the UPDATE has
        // already stored, and come before PintaSituacaoAprovacao because it reads the status from
        // that row.
        if (!t.editing())
            t.edit();
        campo("SITUACAO_APROVACAO").setAsString(nova);
        campo("DESCRICAO_SITUACAO_APROVACAO")
            .setAsString(envio ? QStringLiteral("Aguardando Aprovação")
                               : QStringLiteral("Pendente"));
        campo("USUARIO_APROVA").clear();
        campo("DATA_APROVA").clear();
        campo("SITUACAO_APROVA").setAsString(nova);
        PintaSituacaoAprovacao();
        LiberaEdicao(!envio);
    } catch (const plat::SilentAbort&) {
        // A silent abort passes through without the failure message that the next handler shows.
        throw;
    } catch (const std::exception& e) {
        // plat::Error carries its text as message(); for other exceptions the what() bytes are
        // read as UTF-8.
        const auto* erro = dynamic_cast<const plat::Error*>(&e);
        plat::messageDlg(
            QStringLiteral("Falha ao enviar o Título à Receber para Aprovação. Erro: ") +
                (erro ? erro->message() : QString::fromUtf8(e.what())),
            plat::MsgType::Error, plat::Btn::Ok);
    }
}

// Saves the title, opens the instalment dialog with its due date and value, and afterwards loads
// either the title the dialog reports or the same one again.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick() {
    if (modoConsulta_ || !b_parcela->isEnabled())
        return;
    plat::Query& t = titulo();
    if (!t.active() || t.isEmpty())
        return;
    if (DBEdit4->text().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Valor deve ser digitado !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        DBEdit4->setFocus();
        return;
    }
    if (t.editing())
        Grava();
    TF_GerarParcelasContasReceber& parcelas = *F_GerarParcelasContasReceber;
    parcelas.Label3->setCaption(campo("DATA_VENCIMENTO_ORIGINAL")
                                    .asDateTime()
                                    .date()
                                    .toString(QStringLiteral("dd/MM/yyyy")));
    parcelas.Label7->setCaption(
        plat::fmt::formatFloat(QStringLiteral("##,###,##0.00"), campo("VALOR").asCurrency()));
    parcelas.Edit1->setText(QStringLiteral("1"));
    parcelas.pnlValorContrato->setVisible(false);
    parcelas.RadioGroup1->setItemIndex(1);
    parcelas.showModal();

    // The key is settled before t.close(), since campo("CHAVE") needs the open row. With
    // v_new_sequencial at 0 the title on screen is reloaded; with 57, title 57 is loaded instead.
    const qint64 chave = parcelas.v_new_sequencial != 0 ? qint64(parcelas.v_new_sequencial)
                                                        : campo("CHAVE").asInteger();
    t.close();
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        t.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    t.open();
    // Edit mode is entered only if the reload found a row.
    if (!t.isEmpty())
        t.edit();
    PageControl1->setActivePage(TabSheet1);
    DBDateEdit2->setFocus();
    gerou_parcela = 1;
}

}  // namespace receivables
