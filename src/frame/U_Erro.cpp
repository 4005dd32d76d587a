/*
 * Turns an exception into what the user sees in a frameless modal dialog. Translate chooses the
 * path: text containing CTB_ONLINE goes to accountingRefusal, an abandoned lock wait gets a fixed
 * sentence, and the rest reaches showTranslated, which asks the database for the wording.
 * Whichever path shows this dialog sets sMensagemTecnica first, because the copy command reads it
 * while the dialog is open. accountingRefusal falls back to showTranslated when there was no
 * inconsistency to show.
 */
#include "frame/U_Erro.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Application.h"
#include "ui/Buttons.h"

namespace frame {

TF_Erro* F_Erro = nullptr;

TF_Erro::TF_Erro(QWidget* owner) : plat::Form(owner) {
    setObjectName(QStringLiteral("F_Erro"));
    setCaption(QStringLiteral("Mensagem"));
    setWindowFlag(Qt::FramelessWindowHint);
    resize(479, 208);
    auto* grid = new QGridLayout(this);
    Image1 = new plat::Image(QStringLiteral("Image1"), this);
    Image1->setPicture(
        style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48).toImage());
    Image2 = new plat::Image(QStringLiteral("Image2"), this);
    Image2->setPicture(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16).toImage());
    Memo1 = new plat::Memo(QStringLiteral("Memo1"), this);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette p = Memo1->palette();
    p.setColor(QPalette::Text, QColor(0, 0, 128));
    Memo1->setPalette(p);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&OK"), this);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Copiarinformaestcnicas1 = PopupMenu1->addItem(
        QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"),
        QString(), [this] { Copiarinformaestcnicas1Click(); });
    // Enter closes the dialog.
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"),
                                  QStringLiteral("Enter"), [this] { SpeedButton1Click(); });
    // The menu hangs on the memo as well as on the form, so the copy command is reachable from the
    // message text and from the area around it.
    plat::attachPopup(Memo1, PopupMenu1);
    setPopupMenu(PopupMenu1);
    grid->addWidget(Image1, 0, 0, Qt::AlignTop);
    grid->addWidget(Memo1, 0, 1);
    grid->addWidget(Image2, 1, 0);
    grid->addWidget(SpeedButton1, 1, 1, Qt::AlignRight);
}

void TF_Erro::SpeedButton1Click() {
    setModalResult(plat::mrOk);
}

// Both texts go into one two-argument arg() call, which fills the placeholders in a single pass;
// with chained calls a "%2" inside the displayed message would be taken for a placeholder.
void TF_Erro::Copiarinformaestcnicas1Click() {
    plat::setClipboardText(
        QStringLiteral("****** Mensagem Exibida ******\n%1\n\n****** Mensagem Técnica ******\n%2")
            .arg(Memo1->text(), sMensagemTecnica));
}

void TF_Erro::Translate(const std::exception& error) {
    const auto* platError = dynamic_cast<const plat::Error*>(&error);
    const auto* dbError = dynamic_cast<const plat::DbError*>(&error);
    const QString raw = platError ? platError->message() : QString::fromUtf8(error.what());
    // Tested before the lock case, so a text with this marker takes the accounting path whatever
    // else the error carries. An exception that is no DbError has no detail, and an empty one is
    // recorded.
    if (raw.contains(QLatin1String("CTB_ONLINE"))) {
        accountingRefusal(raw, dbError ? dbError->detail() : QString());
        return;
    }
    // The row is held by another session and the statement was given up.
    if (dbError && dbError->lockNotAvailable()) {
        sMensagemTecnica = raw;
        Memo1->setText(QStringLiteral("Registro em uso por outro usuário"));
        showModal();
        return;
    }
    // The server names a constraint without its schema; the look-up knows it
    // by the qualified name.
    QString lookupText = raw;
    // The qualified name is added to the look-up text alone; raw is handed over separately, so the
    // technical detail keeps the server's own wording.
    if (dbError && !dbError->constraintName().isEmpty())
        lookupText += QStringLiteral(" (%1)").arg(dbError->qualifiedConstraintName());
    showTranslated(raw, lookupText);
}

void TF_Erro::showTranslated(const QString& raw, const QString& lookupText) {
    sMensagemTecnica = raw;
    // Starts as the raw text and is replaced when the look-up returns a non-null message, so a
    // null answer or a failed query still leaves something to show.
    QString text = raw;
    try {
        plat::Query q(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("select pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.paramByName(QStringLiteral("1")).setAsString(lookupText);
        q.open();
        if (!q.fieldByName(QStringLiteral("mensagem")).isNull())
            text = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception& e) {
        // Without the translation the user still reads the original error.
        sMensagemTecnica +=
            QStringLiteral("\n\n(tradução indisponível: %1)").arg(QString::fromUtf8(e.what()));
    }
    Memo1->setText(text);
    showModal();
}

// Records the detail through the database package, shows the rows that came of it, then clears
// them. The recording runs outside the try: if it fails, no form exists yet and there is nothing
// to release.
void TF_Erro::accountingRefusal(const QString& raw, const QString& detail) {
    plat::Query block(QStringLiteral("Data_Base"));
    block.sql().setText(
        QStringLiteral("CALL PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia(:detalhe)"));
    block.paramByName(QStringLiteral("detalhe")).setAsMemo(detail);
    block.execSql();
    auto reset = [] {
        plat::Query q(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("CALL PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia()"));
        q.execSql();
        q.sql().setText(QStringLiteral("DELETE FROM TALDA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        q.execSql();
    };
    bool shown = false;
    auto* form = plat::Form::create<TF_ProcessarContabilizacaoInconsistencia>();
    try {
        form->Q_Inconsistencia->close();
        form->Q_Inconsistencia->open();
        if (!form->Q_Inconsistencia->isEmpty()) {
            form->showModal();
            shown = true;
        }
    } catch (...) {
        // Does the same clean-up as the normal path, so the recorded rows do not turn up at the
        // next refusal, then passes the original exception on.
        form->release();
        reset();
        throw;
    }
    form->release();
    reset();
    // A refusal that recorded nothing must still tell the user the operation failed.
    if (!shown)
        showTranslated(raw, raw);
}

}  // namespace frame
