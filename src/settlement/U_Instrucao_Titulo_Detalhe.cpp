/*
 * Edits the complement and observation of the row under way in the batch's instruction list, and
 * lets the dialog end with OK only when the complement suits the instruction's type. The controls
 * are bound to the batch's DS_Instrucao, so typed values go straight into that row; nothing here
 * posts it. FormShow stamps the date, B_OKClick flushes the controls and checks the value, and the
 * modal result reports the outcome. The batch form must exist before this dialog is built, or its
 * controls stay unbound.
 */
#include "settlement/U_Instrucao_Titulo_Detalhe.h"

#include <QDate>
#include <QGridLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Instrucao_Titulo.h"
#include "ui/Dialogs.h"

namespace settlement {

// The constructor does not set this pointer; whoever creates the dialog does. The destructor only
// clears it.
TF_Instrucao_Titulo_Detalhe* F_Instrucao_Titulo_Detalhe = nullptr;

namespace {

// A complement of type 'D': a real calendar date typed as dd/mm/yyyy.
bool dataValida(const QString& texto) {
    const QString t = texto.trimmed();
    // The parse rejects days that do not exist, such as 31/02/2024, and empty text. The year test
    // then stops 01/01/0024, which is a valid date in year 24.
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid() && d.year() >= 1000;
}

}  // namespace

TF_Instrucao_Titulo_Detalhe::TF_Instrucao_Titulo_Detalhe(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Instrucao_Titulo_Detalhe"));
    setCaption(QStringLiteral("Detalhes Instrução"));
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    g->addWidget(new plat::Label(QStringLiteral("Label1"), QStringLiteral("Data"), painel), 0, 0);
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), painel);
    g->addWidget(DBDateEdit1, 0, 1);
    g->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Complemento"), painel),
                 1, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    DBEdit1->setMaxLength(30);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Observação"), painel), 2,
                 0);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    g->addWidget(DBMemo1, 3, 0, 1, 2);
    bodyLayout()->addWidget(painel);

    // Binding happens once, here. A batch form created later would not be picked up by this
    // instance.
    if (F_Instrucao_Titulo) {
        plat::DataSource* fonte = F_Instrucao_Titulo->DS_Instrucao.get();
        DBDateEdit1->setDataField(fonte, QStringLiteral("DATA"));
        DBEdit1->setDataField(fonte, QStringLiteral("COMPLEMENTO"));
        DBMemo1->setDataField(fonte, QStringLiteral("OBSERVACAO"));
    }

    // The shortcuts click the buttons instead of calling the handlers, so a disabled button also
    // disables its key.
    PopupMenu1 = new plat::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Ok1 = PopupMenu1->addItem(QStringLiteral("Ok1"), QStringLiteral("&OK"), QStringLiteral("Ins"),
                              [this] {
                                  if (B_OK->isEnabled())
                                      B_OK->click();
                              });
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("&Cancela"),
                                   QStringLiteral("Esc"), [this] {
                                       if (B_Cancela->isEnabled())
                                           B_Cancela->click();
                                   });
    setPopupMenu(PopupMenu1);
    resize(420, 260);
}

TF_Instrucao_Titulo_Detalhe::~TF_Instrucao_Titulo_Detalhe() {
    // The test keeps an instance that is going away from clearing the pointer to another one.
    if (F_Instrucao_Titulo_Detalhe == this)
        F_Instrucao_Titulo_Detalhe = nullptr;
}

void TF_Instrucao_Titulo_Detalhe::FormShow() {
    TFilter::FormShow();
    if (DBEdit1->isEnabled() && !DBEdit1->isReadOnly())
        DBEdit1->setFocus();
    // The instruction's date is the server's day, never the workstation's.
    if (F_Instrucao_Titulo) {
        plat::Query& q = *F_Instrucao_Titulo->Q_Instrucao;
        // The date is set only while the row is being inserted or edited. The time is cut to
        // midnight, so 14:35 on the server is stored as 00:00 of that day.
        if (q.editing())
            q.fieldByName(QStringLiteral("DATA"))
                .setValue(plat::Value(QDateTime(frame::ServerNow().date(), QTime(0, 0))));
    }
    // The date is shown but cannot be typed over.
    DBDateEdit1->setEnabled(false);
}

void TF_Instrucao_Titulo_Detalhe::B_OKClick() {
    if (!F_Instrucao_Titulo)
        return;
    // The Ins key can trigger OK while the cursor is still in a control. Flushing both first makes
    // the field read below hold what the user sees.
    DBEdit1->writePending();
    DBMemo1->writePending();
    plat::Query& lista = *F_Instrucao_Titulo->Q_Instrucao;
    plat::Field& complemento = lista.fieldByName(QStringLiteral("COMPLEMENTO"));

    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2360*/ codigo_instrucao_cobranca, tipo_complemento\n"
                       "  FROM TALDA_fin.instrucao_cobranca\n"
                       " WHERE codigo_instrucao_cobranca = :codigo_instrucao_cobranca"));
    // The type is looked up from the code now in the batch's header, so that edit must still hold
    // the instruction the row is for.
    const QString codigo = F_Instrucao_Titulo->Edit_Instrucao->text().trimmed();
    bool numero = false;
    const qint64 c = codigo.toLongLong(&numero);
    if (!numero)
        throw plat::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido.").arg(codigo));
    q.paramByName(QStringLiteral("codigo_instrucao_cobranca")).setAsInteger(c);
    q.open();
    // An unknown code gives an empty type, which matches neither check below, so the complement
    // passes as free text.
    const QString tipo =
        q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("tipo_complemento")).asString();
    const QString texto = complemento.isNull() ? QString() : complemento.asString();

    // Shows the reason and returns to the complement. It does not end B_OKClick, so each caller
    // must return right after it to keep the dialog open.
    auto recusa = [this](const QString& mensagem) {
        plat::messageDlg(mensagem, plat::MsgType::Error, plat::Btn::Ok);
        if (DBEdit1->isEnabled() && DBEdit1->isVisible())
            DBEdit1->setFocus();
    };
    // Text that is not a number raises ConvertError, while a negative one is refused with a
    // message: 0 passes and -0.01 does not. Either way the modal result is not set.
    if (tipo == QLatin1String("N")) {
        const std::optional<double> v = plat::fmt::strToFloat(texto.trimmed());
        if (!v)
            throw plat::ConvertError(
                QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
        if (*v < 0) {
            recusa(QStringLiteral("Não são permitidos valores negativos!"));
            return;
        }
    } else if (tipo == QLatin1String("D")) {
        // Checked here: a statement that fails would abort the goods
        // return's transaction this dialog may be running in.
        if (!dataValida(texto)) {
            recusa(QStringLiteral("Data inválida. Por favor, verifique!"));
            return;
        }
    }
    // With more than one title selected, the text of the edit is set on the row explicitly, which
    // needs the list in edit state. With a single title the value flushed by writePending stands.
    if (F_Instrucao_Titulo->DBGrid1->selectedRows().size() > 1) {
        if (!lista.editing())
            lista.edit();
        complemento.setValue(plat::Value(DBEdit1->text()));
    }
    // Only a complement that passed closes the dialog.
    TFilter::B_OKClick();
    // Set after the inherited handler, so that mrOk is the last result written.
    setModalResult(plat::mrOk);
}

// Cancelling checks nothing, so an invalid complement never keeps the user in the dialog. This
// override does not undo values the bound controls have already written to the row.
void TF_Instrucao_Titulo_Detalhe::B_CancelaClick() {
    TFilter::B_CancelaClick();
    setModalResult(plat::mrCancel);
}

}  // namespace settlement
