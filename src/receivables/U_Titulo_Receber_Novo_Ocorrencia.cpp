/*
 * Edits one occurrence record through controls bound to the caller's data source, with
 * sender_titulo deciding whether a lawyer must be given. The caller sets sender_titulo before the
 * form is shown, because FormShow opens or closes the lawyer's controls from it and Grava tests it
 * again. A lawyer typed in DBEdit1 or picked in the search ends in DBEdit1Exit, which looks up the
 * name for the label.
 */
#include "receivables/U_Titulo_Receber_Novo_Ocorrencia.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/DataSet.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal2.h"
#include "ui/Dialogs.h"

namespace receivables {

namespace {

// Background of the lawyer's code box while it is disabled.
const QColor kPrata(192, 192, 192);

}  // namespace

TF_Titulo_Receber_Novo_Ocorrencia::TF_Titulo_Receber_Novo_Ocorrencia(QWidget* owner,
                                                                     plat::DataSource* fonte)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Ocorrencia"));
    setCaption(QStringLiteral("Ocorrencia Título a Receber"));

    auto* painel = new QWidget(body());
    auto* grade = new QGridLayout(painel);
    grade->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Advogado"), painel),
                     0, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    DBEdit1->setMaximumWidth(90);
    grade->addWidget(DBEdit1, 0, 1);
    p_fornecedor =
        new plat::SpeedButton(QStringLiteral("p_fornecedor"), QStringLiteral("..."), painel);
    p_fornecedor->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(p_fornecedor, 0, 2);
    lbFornecedor = new plat::Label(QStringLiteral("lbFornecedor"), QString(), painel);
    grade->addWidget(lbFornecedor, 0, 3);
    grade->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Usuário"), painel),
                     1, 0);
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), painel);
    DBEdit2->setReadOnly(true);
    // With no focus policy the user name is passed over by Tab and by mouse clicks.
    DBEdit2->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(DBEdit2, 1, 1, 1, 3);
    grade->addWidget(
        new plat::Label(QStringLiteral("Label3"), QStringLiteral("Ocorrência"), painel), 2, 0,
        Qt::AlignTop);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    grade->addWidget(DBMemo1, 2, 1, 1, 3);
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(2, 1);
    bodyLayout()->addWidget(painel, 1);

    // Without a data source the controls are still built but stay unbound.
    if (fonte) {
        DBEdit1->setDataField(fonte, QStringLiteral("CODIGO_FORNECEDOR"));
        DBEdit2->setDataField(fonte, QStringLiteral("USUARIO"));
        DBMemo1->setDataField(fonte, QStringLiteral("OCORRENCIA"));
    }
    p_fornecedor->onClick = [this](QWidget&) { p_fornecedorClick(); };
    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
    DBEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            // Setting the key to 0 marks F3 as used up here, so that it is not handled a second
            // time.
            key = 0;
            p_fornecedor->click();
        }
    };
    // Each action records one occurrence: there is no next one to start.
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    resize(560, 300);
}

// The label is not bound to the dataset, so a name left from an earlier show has to be cleared
// here. FirstTabField is chosen before the inherited FormShow runs, and falls to the memo when the
// lawyer's box is disabled and could not take the focus.
void TF_Titulo_Receber_Novo_Ocorrencia::FormShow() {
    const bool juridico = sender_titulo == 1;
    DBEdit1->setEnabled(juridico);
    p_fornecedor->setEnabled(juridico);
    DBEdit1->setColor(juridico ? QColor(Qt::white) : kPrata);
    lbFornecedor->clear();
    if (juridico)
        FirstTabField = DBEdit1;
    else
        FirstTabField = DBMemo1;
    TF_DetailGrid2::FormShow();
}

void TF_Titulo_Receber_Novo_Ocorrencia::Grava() {
    // Both calls come before the checks because these read the dataset, not the controls: text
    // still waiting in the memo would otherwise count as missing.
    ExecutaOnExit();
    DBMemo1->writePending();
    // Throwing is what keeps the inherited Grava from being reached. The abort is silent because
    // the user has already read the message.
    auto recusa = [](const QString& mensagem, QWidget* campo) {
        plat::messageDlg(mensagem, plat::MsgType::Warning, plat::Btn::Ok);
        if (campo->isEnabled())
            campo->setFocus();
        throw plat::SilentAbort();
    };
    if (MainTable && MainTable->active()) {
        // A lawyer code of 0 counts as not given, the same as null; the text is trimmed, so one
        // made only of spaces is refused too.
        const plat::Field& advogado = MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR"));
        if (sender_titulo == 1 && (advogado.isNull() || advogado.asInteger() == 0))
            recusa(QStringLiteral("É necessário informar o Advogado!"), DBEdit1);
        if (MainTable->fieldByName(QStringLiteral("OCORRENCIA")).asString().trimmed().isEmpty())
            recusa(QStringLiteral("É necessário digitar a ocorrência!"), DBMemo1);
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Receber_Novo_Ocorrencia::p_fornecedorClick() {
    // The method is public and can be called without the button, so the disabled state is tested
    // here as well.
    if (!p_fornecedor->isEnabled())
        return;
    DBEdit1->setFocus();
    const plat::Value v = forms::F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\" "
                       "FROM TALDA_MAT.FORNECEDOR F"),
        1, 2, 1, forms::pgWordSearch);
    // A search that returns null leaves the lawyer as it was.
    if (v.isNull() || !MainTable)
        return;
    // The dataset must be in an editing state before the field is set; if it already is, edit() is
    // not called again.
    if (!MainTable->editing())
        MainTable->edit();
    MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).setValue(v);
    // Setting the field from code does not make the user leave the box, so the exit handler is
    // called directly to refresh the name.
    DBEdit1Exit();
}

void TF_Titulo_Receber_Novo_Ocorrencia::DBEdit1Exit() {
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) {
        lbFornecedor->clear();
        return;
    }
    // A code that is not a whole number, such as "12a", skips the lookup and gives an empty name;
    // so does a number with no supplier behind it. Neither is refused here.
    bool numero = false;
    const qint64 fornecedor = codigo.toLongLong(&numero);
    const plat::Value nome =
        numero ? frame::LookupValue(QStringLiteral("TALDA_MAT.FORNECEDOR"),
                                    QStringLiteral("RAZAO_SOCIAL"),
                                    QStringLiteral("CODIGO_FORNECEDOR"), QString(),
                                    plat::Value(static_cast<long long>(fornecedor)))
               : plat::Value();
    lbFornecedor->setCaption(nome.isNull() ? QString() : nome.toString());
}

}  // namespace receivables
