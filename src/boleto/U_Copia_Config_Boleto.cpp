/*
 * Dialog that copies a bar-code type to the bank the user picks. The destination code is typed or
 * found through the global search, and leaving the field shows that bank's name. OK runs copia(),
 * which checks that the bank exists and then calls the database function inside a transaction.
 * idTipoCodBarOrigem identifies what is copied and is not assigned here, so whoever opens the
 * dialog must set it before OK is pressed.
 */
#include "boleto/U_Copia_Config_Boleto.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Field.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "ui/Dialogs.h"

namespace boleto {

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

}  // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Copia_Config_Boleto"));
    setCaption(QStringLiteral("Copiar Configuração do Boleto de um Banco para Outro"));
    auto* fields = new QWidget(body());
    auto* grid = new QGridLayout(fields);
    L_BancoOrigem = new plat::Label(QStringLiteral("L_BancoOrigem"), QString(), fields);
    L_TipoCodBarOrigem = new plat::Label(QStringLiteral("L_TipoCodBarOrigem"), QString(), fields);
    edtBanco = new frame::TNumEdit(QStringLiteral("edtBanco"), fields);
    edtBanco->setDecimals(0);
    b_banco = new plat::SpeedButton(QStringLiteral("b_banco"), QStringLiteral("..."), fields);
    L_NomeBancoDestino = new plat::Label(QStringLiteral("L_NomeBancoDestino"), QString(), fields);
    grid->addWidget(
        new plat::Label(QStringLiteral("Label1"), QStringLiteral("Banco Origem"), fields), 0, 0);
    grid->addWidget(L_BancoOrigem, 0, 1, 1, 3);
    grid->addWidget(
        new plat::Label(QStringLiteral("Label2"), QStringLiteral("Tipo CodBar Origem"), fields), 1,
        0);
    grid->addWidget(L_TipoCodBarOrigem, 1, 1, 1, 3);
    grid->addWidget(
        new plat::Label(QStringLiteral("Label3"), QStringLiteral("Banco Destino"), fields), 2, 0);
    grid->addWidget(edtBanco, 2, 1);
    grid->addWidget(b_banco, 2, 2);
    grid->addWidget(L_NomeBancoDestino, 2, 3);
    grid->setColumnStretch(3, 1);
    bodyLayout()->addWidget(fields);
    bodyLayout()->addStretch();
    resize(520, 200);

    // The copy is a database function called from a SELECT, so opening this query is what performs
    // it. The parameters are filled in copia() just before that.
    Q_ExecCopia.setName(QStringLiteral("Q_ExecCopia"));
    Q_ExecCopia.sql().setText(QStringLiteral(
        "SELECT PKG_BANCO.COPIA_TIPO_CODBAR(:id_tipo_codbar_origem, :Codigo_Banco_Destino) "
        "ID_TIPO_CODBAR"));

    b_banco->onClick = [this](QWidget&) { b_bancoClick(); };
    edtBanco->onExit = [this](QWidget&) { edtBancoExit(); };
    // Plain F3 opens the bank search; with Shift, Ctrl or Alt held it does nothing here. key is a
    // reference, and it is set to 0 before the search opens so that code reading it afterwards no
    // longer sees F3.
    edtBanco->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_F3 && shift == Qt::NoModifier) {
            key = 0;
            b_bancoClick();
        }
    };
}

void TF_Copia_Config_Boleto::b_bancoClick() {
    edtBanco->setFocus();
    // The search form is a shared global instance, so its query is closed and all the settings
    // this search relies on are set again on each use.
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT B.NOME \"Nome\", B.CODIGO_BANCO \"Código\"\n"
                       "  FROM TALDA_FIN.BANCO B\n"
                       " WHERE UPPER(B.NOME) LIKE :WordSearch\n"
                       " ORDER BY B.NOME"));
    // Points at the second selected column, CODIGO_BANCO, whose value is read as the integer code
    // below. Keep it in step with the column order of the SELECT.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value escolhido = p.Open();
    if (escolhido.isNull())
        return;
    // The name lookup is called directly, so the label matches the chosen code without waiting for
    // the user to leave the field.
    edtBanco->setValue(static_cast<long double>(escolhido.toInt()));
    edtBancoExit();
}

void TF_Copia_Config_Boleto::edtBancoExit() {
    const qint64 codigo = static_cast<qint64>(edtBanco->Value());
    // An empty name stands both for code 0 and for a code with no bank. No message is shown at
    // this point; copia() is where an unknown bank is refused.
    if (codigo == 0) {
        L_NomeBancoDestino->setCaption(QString());
        return;
    }
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT NOME FROM TALDA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    q.paramByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(codigo);
    q.open();
    L_NomeBancoDestino->setCaption(q.isEmpty() ? QString()
                                               : q.fieldByName(QStringLiteral("NOME")).asString());
}

void TF_Copia_Config_Boleto::copia() {
    const qint64 destino = static_cast<qint64>(edtBanco->Value());
    plat::Query existe;
    existe.sql().setText(QStringLiteral(
        "SELECT COUNT(*) QUANTIDADE FROM TALDA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO_BANCO"));
    existe.paramByName(QStringLiteral("CODIGO_BANCO")).setAsInteger(destino);
    existe.open();
    // COUNT(*) returns one row even when nothing matches, so the field can be read without testing
    // for an empty result.
    if (existe.fieldByName(QStringLiteral("QUANTIDADE")).asInteger() == 0) {
        plat::messageBox(QStringLiteral("Banco Destino informado (") + edtBanco->text() +
                             QStringLiteral(") não encontrado !") + QStringLiteral("\r") +
                             QStringLiteral("Informe um Banco válido!"),
                         kAdvertencia, plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    plat::Database& db = Q_ExecCopia.database();
    // A transaction that is already open is joined, not nested, so the commit or rollback below
    // also settles whatever was pending in it.
    if (!db.inTransaction())
        db.startTransaction();
    try {
        Q_ExecCopia.close();
        Q_ExecCopia.paramByName(QStringLiteral("id_tipo_codbar_origem"))
            .setAsInteger(idTipoCodBarOrigem);
        Q_ExecCopia.paramByName(QStringLiteral("Codigo_Banco_Destino")).setAsInteger(destino);
        Q_ExecCopia.open();
        Q_ExecCopia.close();
    } catch (const std::exception& e) {
        // A failed copy is reported and not rethrown, so B_OKClick then carries on as it does
        // after a success.
        plat::messageBox(QStringLiteral("Problemas ao Copiar Tipo. Processo Cancelado!\r\r") +
                             QString::fromUtf8(e.what()),
                         kAdvertencia, plat::MsgType::Warning, plat::Btn::Ok);
        if (db.inTransaction())
            db.rollback();
    }
    // After a rollback no transaction is open, so this commits only when the copy went through.
    if (db.inTransaction())
        db.commit();
}

void TF_Copia_Config_Boleto::B_OKClick() {
    try {
        // The base handler runs on every path, including a refused bank. An exception that copia()
        // lets through, such as one from the bank check, is passed on after it.
        copia();
    } catch (...) {
        TFilter::B_OKClick();
        throw;
    }
    TFilter::B_OKClick();
}

}  // namespace boleto
