/*
 * Runs the dialog that previews or prints the boleto of one title, on a user's click or as a step
 * of a batch. Both buttons go through emite, which checks the typed data, copies the choices to
 * the service and the title form, then emits a boleto through EmiteBoleto or reprints the one
 * already made. The service is a child object created in FormCreate and released in FormDestroy,
 * so emission needs a dialog between those two calls. ImpressaoBoletoPelaTelaTituloReceber decides
 * how a failed emission ends: a message and SilentAbort for a user, a closed dialog in a batch.
 */
#include "boleto/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QLabel>
#include <QVBoxLayout>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

namespace boleto {

// Null until FormCreate has run, and again after the same dialog's FormDestroy.
TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

// Built on first use, so setEmissor works even while other globals are still being initialised. It
// starts empty, which sends EmiteBoleto to the service.
Emissor& emissorInstalado() {
    static Emissor emissor;
    return emissor;
}

// The service owned by a dialog: looked up by name, so the dialog's header
// needs no member of its type.
TF_eDocImpressaoBoleto* servicoDe(QWidget* dialogo) {
    return dialogo->findChild<TF_eDocImpressaoBoleto*>(QStringLiteral("F_eDocImpressaoBoleto"),
                                                       Qt::FindDirectChildrenOnly);
}

}  // namespace

// Hands back the previous emitter so that the caller can put it back with a second call.
Emissor setEmissor(Emissor emissor) {
    Emissor anterior = std::move(emissorInstalado());
    emissorInstalado() = std::move(emissor);
    return anterior;
}

bool EmiteBoleto(TF_eDocImpressaoBoleto& servico, const QString& Origem, const QString& Operacao,
                 int OpcaoValor, const QDateTime& DataBase, const QString& Justificativa,
                 bool regerar, bool Enviar, bool SomenteLinhaDigitavel) {
    // An installed emitter replaces GerarBoleto entirely, and its result becomes NovoBoletoGerado
    // in emite.
    if (const Emissor& e = emissorInstalado())
        return e(servico, Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar, Enviar,
                 SomenteLinhaDigitavel);
    return servico.GerarBoleto(Origem, Operacao, OpcaoValor, DataBase, Justificativa, regerar,
                               Enviar, SomenteLinhaDigitavel);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner)
    : forms::TF_Print_Form5(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    setCaption(QStringLiteral("Impressão Boleto"));
    QVBoxLayout* corpo = bodyLayout();
    corpo->addWidget(new QLabel(QStringLiteral("Data Base"), body()));
    edtDataBase = new plat::DateEdit(QStringLiteral("edtDataBase"), body());
    corpo->addWidget(edtDataBase);
    rdgValorDocumento = new plat::RadioGroup(QStringLiteral("rdgValorDocumento"),
                                             QStringLiteral("Valor Documento"), body());
    // The order matters: the index is passed on as OpcaoValor, and index 2 is the one that ties
    // the base date to the due date.
    rdgValorDocumento->setItems({QStringLiteral("Valor Original"),
                                 QStringLiteral("Valor Em Aberto"),
                                 QStringLiteral("Valor Atualizado")});
    rdgValorDocumento->setItemIndex(0);
    corpo->addWidget(rdgValorDocumento);
    corpo->addWidget(new QLabel(QStringLiteral("Justificativa"), body()));
    mmJustificativa = new plat::Memo(QStringLiteral("mmJustificativa"), body());
    corpo->addWidget(mmJustificativa, 1);
    // Set before the base form's creation, which guards them against a
    // second click while one runs.
    B_Visualiza->onClick = [this](QWidget&) { B_VisualizaClick(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    rdgValorDocumento->onClick = [this](QWidget&) { rdgValorDocumentoClick(); };
    resize(420, 320);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate() {
    forms::TF_Print_Form5::FormCreate();
    // Both flags start false, so a caller that wants batch behaviour has to set
    // ImpressaoBoletoPelaTelaTituloReceber after this has run.
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (receivables::F_Titulo_Receber_Novo_Detalhe)
        receivables::F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    // The dialog is passed as owner because servicoDe searches its direct children; emite
    // dereferences the result without a test, so this creation must come first.
    plat::Form::create<TF_eDocImpressaoBoleto>(this);
    F_Titulo_Receber_Novo_Detalhe_Boleto = this;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormDestroy() {
    // The service is let go before the base form tears itself down; the lookup may find nothing,
    // hence the test.
    if (TF_eDocImpressaoBoleto* s = servicoDe(this))
        s->release();
    forms::TF_Print_Form5::FormDestroy();
    // A later instance may have taken over the global, and its pointer must survive the end of
    // this one.
    if (F_Titulo_Receber_Novo_Detalhe_Boleto == this)
        F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow() {
    forms::TF_Print_Form5::FormShow();
    // The caller's enabling routine has chosen the base date; the form only
    // empties what the user types.
    mmJustificativa->clear();
    // The date rules act on option 2 alone, so a freshly shown dialog starts without a lower bound
    // on the base date.
    rdgValorDocumento->setItemIndex(0);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    // Clearing first leaves list 10 holding this title and no earlier one. The sequential travels
    // as a double and is stored as an integer, so 1234.0 goes in as 1234.
    frame::ClearInList(10);
    frame::AddToInList(10, plat::Value(qint64(vSequencialTitulo)));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) {
    // True means the option is locked: the date is emptied and read-only, and the value stays at
    // the original one. False fills in the server's date and opens both fields. emite later reads
    // the read-only state to decide whether a date and a justification are required.
    if (habilitar) {
        edtDataBase->clear();
        frame::SetEditsWritable(edtDataBase, false);
        edtDataBase->setFocusPolicy(Qt::NoFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(false);
    } else {
        edtDataBase->setDate(frame::ServerNow().date());
        frame::SetEditsWritable(edtDataBase, true);
        edtDataBase->setFocusPolicy(Qt::StrongFocus);
        rdgValorDocumento->setItemIndex(0);
        rdgValorDocumento->setEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    // The registered dialog takes precedence over the object called, so a call on another instance
    // still changes the one in use.
    TF_Titulo_Receber_Novo_Detalhe_Boleto* d =
        F_Titulo_Receber_Novo_Detalhe_Boleto ? F_Titulo_Receber_Novo_Detalhe_Boleto : this;
    // The argument is inverted because habilitaOpcaoValorDocumento locks on true.
    d->habilitaOpcaoValorDocumento(!habilitar);
    d->mmJustificativa->setEnabled(habilitar);
    d->mmJustificativa->setColor(habilitar ? QColor(Qt::white)
                                           : d->palette().color(QPalette::Button));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick() {
    if (rdgValorDocumento->itemIndex() != 2 || !receivables::F_Titulo_Receber_Novo)
        return;
    const plat::Query& t = *receivables::F_Titulo_Receber_Novo->Q_Titulo_Receber;
    const QDate hoje = frame::ServerNow().date();
    const QDate original =
        t.active() ? t.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).asDateTime().date()
                   : QDate();
    // Proposes the later of the original due date and today. With today at 10 May, a due date of
    // 20 May gives 20 May, while 1 May, a null date or a closed query gives 10 May.
    edtDataBase->setDate(original.isValid() && original >= hoje ? original : hoje);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBase() {
    // Applies the same lower bound that rdgValorDocumentoClick proposes, since the user can still
    // edit the date afterwards. With today at 10 May and a due date of 20 May, 19 May is refused;
    // with a due date of 1 May, 9 May is refused and 10 May passes.
    if (rdgValorDocumento->itemIndex() != 2 || !receivables::F_Titulo_Receber_Novo)
        return;
    const plat::Query& t = *receivables::F_Titulo_Receber_Novo->Q_Titulo_Receber;
    const QDate hoje = frame::ServerNow().date();
    const QDate original =
        t.active() ? t.fieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL")).asDateTime().date()
                   : QDate();
    const QDate base = edtDataBase->date();
    QString recusa;
    if (original.isValid() && original >= hoje && base < original)
        recusa = QStringLiteral("A Data Base não pode ser menor que a data de vencimento!");
    else if ((!original.isValid() || original < hoje) && base < hoje)
        recusa = QStringLiteral("A Data Base não pode ser menor que a data corrente!");
    if (recusa.isEmpty())
        return;
    // In a batch the refusal travels as the exception's text, with no box to answer; for a user
    // the box is shown here and SilentAbort merely stops the action.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw plat::Error(recusa);
    plat::messageDlg(recusa, plat::MsgType::Information, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick() {
    emite(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick() {
    emite(false);
}

// In a batch the run ends with the dialog closed, whatever happened.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::encerraLote() {
    TF_eDocImpressaoBoleto* servico = servicoDe(this);
    // The divergence flag is copied out before closing, because the service that holds it belongs
    // to this dialog.
    if (receivables::F_Titulo_Receber_Novo_Detalhe && servico)
        receivables::F_Titulo_Receber_Novo_Detalhe->vErroHomologacao =
            servico->VDivergenciaHomologacao;
    closeForm();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::emite(bool visualizar) {
    TF_eDocImpressaoBoleto& servico = *servicoDe(this);
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    servico.ImpressaoBoletoPelaTelaTituloReceber = lote;
    // Each title of a batch must be emitted anew, so the result left by the previous one must not
    // lead to a reprint.
    if (lote)
        NovoBoletoGerado = false;
    // A read-only date marks the locked mode, where neither date nor justification is asked for.
    // Otherwise nine characters of justification are refused and ten pass.
    if (!edtDataBase->isReadOnly()) {
        QString aviso;
        if (!edtDataBase->date().isValid())
            aviso =
                QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        else if (mmJustificativa->text().size() < 10)
            aviso = QStringLiteral(
                "ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor "
                "verifique.");
        if (!aviso.isEmpty()) {
            plat::messageDlg(aviso, plat::MsgType::Warning, plat::Btn::Ok);
            if (lote)
                return;
            throw plat::SilentAbort();
        }
    }
    // In locked mode the emptied date becomes a null QDateTime; a chosen date is sent as midnight
    // of that day.
    const QDateTime dataBase =
        edtDataBase->date().isValid() ? QDateTime(edtDataBase->date(), QTime(0, 0)) : QDateTime();
    const QString justificativa = mmJustificativa->text();
    const int opcao = rdgValorDocumento->itemIndex();
    if (receivables::TF_Titulo_Receber_Novo* l = receivables::F_Titulo_Receber_Novo) {
        l->ImprimeVisualiza = visualizar ? QStringLiteral("V") : QStringLiteral("I");
        l->ImpressaoBoletoDataBase = dataBase;
        l->ImpressaoBoletoJustificativa = justificativa;
        l->ImpressaoBoletoValorDocumento = opcao;
    }
    servico.Imprimir = visualizar ? 0 : 1;
    try {
        ValidaDataBase();
        // Previewing and then printing in the same dialog emits once: the first click sets
        // NovoBoletoGerado when emission succeeds, and the second reprints that boleto.
        if (NovoBoletoGerado) {
            servico.ImprimeBoletoGerado(SequencialTitulo, visualizar);
        } else {
            NovoBoletoGerado = EmiteBoleto(servico, QStringLiteral("M"),
                                           visualizar ? QStringLiteral("V") : QStringLiteral("I"),
                                           opcao, dataBase, justificativa, true, true, false);
        }
        // Reached when no exception was thrown, whatever EmiteBoleto returned; from here on the
        // value option is fixed.
        rdgValorDocumento->setEnabled(false);
        if (lote)
            encerraLote();
    } catch (const plat::SilentAbort&) {
        // Has its own handler so that a stop already explained to the user does not bring up a
        // second, error box.
        if (!lote)
            throw;
        encerraLote();
    } catch (const std::exception& e) {
        if (!lote) {
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        // A batch has nobody to answer a box, so the error is noted against the title before the
        // dialog closes.
        if (receivables::F_Titulo_Receber_Novo)
            receivables::F_Titulo_Receber_Novo->InsereInconsistencia(SequencialTitulo,
                                                                     QString::fromUtf8(e.what()));
        encerraLote();
    }
}

}  // namespace boleto
