/*
 * Edits one cheque of the workbench's Q_Cheque_Pre, typed by hand or taken from a cheque reader.
 * The controls are bound to that data set, so the handlers read and write its current record
 * through campo. FormShow fills a new cheque from the current title, applies the one-cheque rule
 * and lets aplicaLeitor decide which fields can be typed. A reader's packet and a typed bar code
 * both end in leCodigo, which spreads the code over the bank, agency, cheque and account fields.
 * The cheque screen has to set operacao and mostra_valor before it opens this form.
 */
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Leitor_Cheque.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"
#include "ui/Clock.h"

namespace settlement {

TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

using recebimento_interno::liberaEdicao;

// The fields are bound as they are created, so the workbench has to exist before this form;
// without it they get a null data source.
TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    setCaption(QStringLiteral("Detalhe Recebimento Cheque"));
    auto* p = new QWidget(body());
    auto* g = new QGridLayout(p);
    const recebimento_interno::ControlesDetalhe c{
        p, F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Cheque_Pre.get() : nullptr};
    DBEdit1 = c.edicao("DBEdit1", "CODIGO_BANCO");
    b_banco = new plat::SpeedButton(QStringLiteral("b_banco"), QStringLiteral("..."), p);
    DBEdit7 = c.edicao("DBEdit7", "CODIGO_AGENCIA");
    DBEdit2 = c.edicao("DBEdit2", "NUMERO_CONTA");
    DBEdit3 = c.edicao("DBEdit3", "NUMERO_CHEQUE");
    DBEdit9 = c.edicao("DBEdit9", "VALOR");
    DBEdit5 = c.edicao("DBEdit5", "PORTADOR");
    DBEdit12 = c.edicao("DBEdit12", "CODIGO_ESPECIE");
    B_Especie = new plat::SpeedButton(QStringLiteral("B_Especie"), QStringLiteral("..."), p);
    DBEdit4 = c.edicao("DBEdit4", "CODIGO_BARRA");
    B_CodigoBarra =
        new plat::SpeedButton(QStringLiteral("B_CodigoBarra"), QStringLiteral("Código Barra"), p);
    DBEdit10 = c.data("DBEdit10", "VENCIMENTO_ORIGINAL");
    DBEdit11 = c.data("DBEdit11", "VENCIMENTO");
    DBText1 = c.texto("DBText1", "CODIGO_CLIENTE");
    Label11 = new plat::Label(QStringLiteral("Label11"), QString(), p);
    LabelEmpenho = new plat::Label(QStringLiteral("LabelEmpenho"), QStringLiteral("Empenho"), p);
    DBText2 = c.texto("DBText2", "CODIGO_EMPENHO");
    DBText3 = c.texto("DBText3", "EMPENHO");
    B_Porta = new plat::SpeedButton(QStringLiteral("B_Porta"), QStringLiteral("Configurar"), p);
    ComLed1 = new plat::ComLed(QStringLiteral("ComLed1"), p);
    ComLed1->setToolTip(QStringLiteral("Leitor Desativado"));

    g->addWidget(c.rotulo(QStringLiteral("Cliente")), 0, 0);
    g->addWidget(DBText1, 0, 1);
    g->addWidget(Label11, 0, 2, 1, 3);
    g->addWidget(LabelEmpenho, 1, 0);
    g->addWidget(DBText2, 1, 1);
    g->addWidget(DBText3, 1, 2, 1, 3);
    g->addWidget(c.rotulo(QStringLiteral("Código Barra")), 2, 0);
    g->addWidget(DBEdit4, 2, 1, 1, 3);
    g->addWidget(B_CodigoBarra, 2, 4);
    g->addWidget(c.rotulo(QStringLiteral("Banco")), 3, 0);
    g->addWidget(DBEdit1, 3, 1);
    g->addWidget(b_banco, 3, 2);
    g->addWidget(c.texto("DBText4", "BANCO"), 3, 3, 1, 2);
    g->addWidget(c.rotulo(QStringLiteral("Agência")), 4, 0);
    g->addWidget(DBEdit7, 4, 1);
    g->addWidget(c.rotulo(QStringLiteral("Conta")), 4, 2);
    g->addWidget(DBEdit2, 4, 3);
    g->addWidget(c.rotulo(QStringLiteral("Cheque")), 5, 0);
    g->addWidget(DBEdit3, 5, 1);
    g->addWidget(c.rotulo(QStringLiteral("Valor")), 5, 2);
    g->addWidget(DBEdit9, 5, 3);
    g->addWidget(c.rotulo(QStringLiteral("Vencimento Original")), 6, 0);
    g->addWidget(DBEdit10, 6, 1);
    g->addWidget(c.rotulo(QStringLiteral("Vencimento")), 6, 2);
    g->addWidget(DBEdit11, 6, 3);
    g->addWidget(c.rotulo(QStringLiteral("Portador")), 7, 0);
    g->addWidget(DBEdit5, 7, 1, 1, 3);
    g->addWidget(c.rotulo(QStringLiteral("Espécie")), 8, 0);
    g->addWidget(DBEdit12, 8, 1);
    g->addWidget(B_Especie, 8, 2);
    g->addWidget(c.texto("DBText5", "DESCRICAO_ESPECIE"), 8, 3, 1, 2);
    g->addWidget(B_Porta, 9, 3);
    g->addWidget(ComLed1, 9, 4);
    bodyLayout()->addWidget(p);
    // The bank is first in tab order, but FormShow moves the focus to the bar code whenever that
    // field is enabled.
    FirstTabField = DBEdit1;

    // The reader is handed the port button and the led, so it is created after both.
    leitor = std::make_unique<TLeitorCheque>(this, B_Porta, ComLed1);
    leitor->onPacket = [this](const QString& pacote) { ComDataPacket1Packet(pacote); };

    DBEdit1->onExit = [this](QWidget&) { DBEdit1Exit(); };
    DBEdit12->onExit = [this](QWidget&) { DBEdit12Exit(); };
    DBEdit4->onExit = [this](QWidget&) { DBEdit4Exit(); };
    DBEdit10->onExit = [this](QWidget&) { DBEdit10Exit(); };
    DBEdit11->onExit = [this](QWidget&) { DBEdit11Exit(); };
    // F3 on the bank looks it up even while its button is off (reader mode).
    DBEdit1->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            b_bancoClick();
        }
    };
    // Unlike the bank's, this F3 obeys the state of its button.
    DBEdit12->onKeyDown = [this](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) {
            key = 0;
            if (B_Especie->isEnabled())
                B_EspecieClick();
        }
    };
    b_banco->onClick = [this](QWidget&) { b_bancoClick(); };
    B_Especie->onClick = [this](QWidget&) { B_EspecieClick(); };
    B_CodigoBarra->onClick = [this](QWidget&) { B_CodigoBarraClick(); };
    resize(640, 380);
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    // The reader goes first, while the form and the two controls it was given still exist.
    leitor.reset();
    if (F_Recebimento_Titulo_Cheque_Detalhe == this)
        F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
}

// Gives the field of the current cheque. The method is const, yet the field can be written,
// because the data set belongs to the workbench and not to this form.
plat::Field& TF_Recebimento_Titulo_Cheque_Detalhe::campo(const char* nome) const {
    return F_Recebimento_Titulo->Q_Cheque_Pre->fieldByName(QLatin1String(nome));
}

// Tells a new cheque from a stored one being changed. The length check of the bar code and the
// copy of the due date apply only to a new one.
bool TF_Recebimento_Titulo_Cheque_Detalhe::inserindo() const {
    return F_Recebimento_Titulo->Q_Cheque_Pre->state() == plat::DataSet::State::Insert;
}

// Runs when the form opens and again from B_NovoClick for each further cheque, so it has to bring
// every button and label up to date, not only set them once.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow() {
    TF_DetailGrid2::FormShow();
    TF_Recebimento_Titulo& t = *F_Recebimento_Titulo;
    TF_Recebimento_Titulo_Cheque& tela = *F_Recebimento_Titulo_Cheque;
    plat::Query& w = *t.Q_Recebimento_Titulo;
    plat::Query& c = *t.Q_Cheque_Pre;
    // A missing or zero setting keeps the label "Empenho"; any other number changes it to "Conta
    // Contábil".
    const plat::Value unificado = frame::ConfigValue(QStringLiteral("plano_contas_unificado"));
    LabelEmpenho->setCaption(!unificado.isNull() && unificado.toInt() != 0
                                 ? QStringLiteral("Conta Contábil")
                                 : QStringLiteral("Empenho"));
    // A new cheque takes client and commitment from the current title. The record has to be in
    // edit state, since the fields are written directly.
    if (tela.operacao == QLatin1String("N") && c.editing()) {
        campo("CODIGO_CLIENTE").setValue(w.fieldByName(QStringLiteral("CODIGO_CLIENTE")).value());
        campo("CODIGO_EMPENHO").setValue(w.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value());
        campo("NUMERO_COBRANCA").setValue(plat::Value(0));
        // Proposed only when the cheque screen found the list empty, so a further cheque does not
        // start with the full net again.
        if (mostra_valor)
            campo("VALOR").setValue(plat::Value(LiquidoTitulos(w)));
    }
    // Looks up the description by the commitment code, so it has to follow the copy of that code
    // above.
    if (c.editing())
        campo("EMPENHO").setValue(frame::LookupValue(
            QStringLiteral("TALDA_GER.EMPENHO"), QStringLiteral("DESCRICAO"),
            QStringLiteral("CODIGO_EMPENHO"), QString(), campo("CODIGO_EMPENHO").value()));
    // The client's name goes to a plain label and not to the record, which is why the save has to
    // clear it by hand.
    const plat::Value nome = frame::LookupValue(
        QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
        QStringLiteral("CODIGO_CLIENTE"), QString(), campo("CODIGO_CLIENTE").value());
    Label11->setCaption(nome.isNull() ? QString() : nome.toString());

    // While two or more titles are settled, one cheque pays them all.
    if (w.recordCount() < 2 || t.v_total_cheques_inserido < 1) {
        tela.SpeedButton1->setEnabled(true);
        B_Novo->setEnabled(true);
        Novo1->setEnabled(true);
    } else if (inserindo()) {
        // Discards the record just begun together with its pending update, so no empty cheque
        // stays in the list. The return skips the reader setup, as the form is closing.
        c.cancel();
        c.cancelUpdates();
        tela.SpeedButton1->setEnabled(false);
        closeForm();
        return;
    } else {
        B_Novo->setEnabled(false);
        Novo1->setEnabled(false);
    }

    // A missing setting counts as 0, which means no reader.
    const plat::Value usa = frame::ConfigValue(QStringLiteral("utiliza_leitor_cheque"));
    utiliza_leitor_cheque = usa.isNull() ? 0 : int(usa.toInt());
    // Decides whether the bar code can be typed, so it has to run before the focus is tried below.
    aplicaLeitor();
    if (DBEdit4->isEnabled() && isVisible())
        DBEdit4->setFocus();
}

// Without a reader the bank, agency, account and cheque number are typed and the bar code is
// locked. With a reader it is the other way round: those four are locked and filled from the code.
void TF_Recebimento_Titulo_Cheque_Detalhe::aplicaLeitor() {
    const bool usa = utiliza_leitor_cheque == 1;
    B_Porta->setVisible(usa);
    ComLed1->setVisible(usa);
    for (plat::DBEdit* e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3})
        liberaEdicao(e, !usa);
    b_banco->setEnabled(!usa);
    if (!usa) {
        liberaEdicao(DBEdit4, false);
        B_CodigoBarra->setEnabled(false);
        return;
    }
    // The reader could not be set up, so the bar code is opened for typing; the button that
    // unlocks it is then not needed.
    if (!leitor->ConfiguraLeitor(&Tipo_Leitor)) {
        liberaEdicao(DBEdit4, true);
        B_CodigoBarra->setEnabled(false);
        return;
    }
    // Type "L" leaves the bar code open all the time. With the other types it stays locked until
    // B_CodigoBarraClick opens it, and DBEdit4Exit locks it again.
    const bool digitado = Tipo_Leitor == QLatin1String("L");
    liberaEdicao(DBEdit4, digitado);
    B_CodigoBarra->setEnabled(!digitado);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormClose(plat::CloseAction& action) {
    TF_DetailGrid2::FormClose(action);
    // With action None the close was refused and the form stays open, so the reader has to stay
    // open too.
    if (action != plat::CloseAction::None && utiliza_leitor_cheque == 1)
        leitor->Fecha();
}

// The name is cleared only after the base has saved; an exception there leaves it on screen with
// the cheque.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick() {
    TF_DetailGrid2::B_GravaClick();
    Label11->clear();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick() {
    if (!B_Novo->isEnabled())
        return;
    // The right to insert is checked before the current cheque is saved and a new one is begun.
    checkInsertRight();
    Grava();
    Novo();
    FormShow();
    Label11->clear();
    if (F_Recebimento_Titulo_Cheque)
        F_Recebimento_Titulo_Cheque->operacao = QStringLiteral("N");
}

// Spreads one code over the cheque's fields, for the reader's packets and for a typed code alike.
// Text that LeCMC7 does not accept ends in a SilentAbort before any field is touched.
void TF_Recebimento_Titulo_Cheque_Detalhe::leCodigo(const QString& texto) {
    // A reading that is not valid changes nothing, and a typed one keeps the focus.
    const std::optional<CMC7> lido = LeCMC7(texto);
    if (!lido)
        throw plat::SilentAbort();
    try {
        const CMC7& c = *lido;
        campo("CODIGO_BANCO").setAsString(c.banco);
        // The bank's name is looked up from the code just set; no exit event comes, because the
        // user did not leave the field.
        DBEdit1Exit();
        campo("CODIGO_AGENCIA").setAsString(c.agencia);
        campo("NUMERO_CHEQUE").setAsString(c.cheque);
        campo("NUMERO_CONTA").setAsString(c.conta);
        // The code as LeCMC7 returns it takes the place of the typed text.
        campo("CODIGO_BARRA").setAsString(c.codigo);
    } catch (const plat::SilentAbort&) {
        // Passed on unchanged, so that a silent abort is not reported as a reading error. Other
        // errors show the message and end here; the fields set before them keep their new values.
        throw;
    } catch (const std::exception&) {
        plat::messageBox(QStringLiteral("Erro na leitura do cheque!"), QString(),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // The code brings no due date, so the user goes on from there.
    if (DBEdit10->isEnabled() && isVisible())
        DBEdit10->setFocus();
}

// Unlike the registry's detail, a reading also replaces a cheque being changed.
void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& packet) {
    // A packet is dropped when another form is active or the cheque is not in edit state, so a
    // reading cannot land in a record the user is not working on.
    if (plat::Form::activeForm() != this || !F_Recebimento_Titulo->Q_Cheque_Pre->editing())
        return;
    leCodigo(packet);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit() {
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!c.editing())
        return;
    // Only a code typed by hand is parsed here; a locked field was filled by the reader and has
    // already passed through leCodigo.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->isReadOnly()) {
        // Moves the typed text into the record first; otherwise the next line would read the old
        // code.
        DBEdit4->writePending();
        const QString digitado = campo("CODIGO_BARRA").asString();
        if (!digitado.isEmpty())
            leCodigo(digitado);
    }
    // Read again, since leCodigo may have replaced the text.
    const QString codigo = campo("CODIGO_BARRA").asString();
    // Applies only to a new cheque. An empty code passes, as a cheque may be entered without one;
    // 29 characters are refused on insert, but do not hold up a stored cheque being changed.
    if (inserindo() && !codigo.isEmpty() && codigo.size() != 30) {
        plat::messageDlg(
            QStringLiteral("Quantidade de caracteres inválida para o código de barras !"),
            plat::MsgType::Error, plat::Btn::Ok);
        if (DBEdit4->isEnabled() && isVisible())
            DBEdit4->setFocus();
        throw plat::SilentAbort();
    }
    // The button is enabled only in the mode where it unlocks the field, so the field is locked
    // again after this one entry.
    if (B_CodigoBarra->isEnabled())
        liberaEdicao(DBEdit4, false);
}

// Opens the bar code for one entry, for a cheque the reader does not read; DBEdit4Exit closes it
// again.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick() {
    liberaEdicao(DBEdit4, true);
    DBEdit4->setFocus();
}

// Writes the bank's name beside its code. leCodigo and b_bancoClick call it too, because they set
// the code without leaving the field.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit() {
    if (!F_Recebimento_Titulo->Q_Cheque_Pre->editing())
        return;
    campo("BANCO").setValue(frame::LookupValue(
        QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"), QStringLiteral("CODIGO_BANCO"),
        QString(), campo("CODIGO_BANCO").value()));
}

// Same pattern as the bank: the description follows the code, both when the field is left and
// after a choice in B_EspecieClick.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit() {
    if (!F_Recebimento_Titulo->Q_Cheque_Pre->editing())
        return;
    campo("DESCRICAO_ESPECIE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO_ESPECIE"),
                                     QString(), campo("CODIGO_ESPECIE").value()));
}

// A due date before today is reported and focused, but the save is not held.
bool TF_Recebimento_Titulo_Cheque_Detalhe::dataVencimento(plat::DBDateEdit* edit,
                                                          const char* nome) {
    // The typed date has to reach the record before it is compared.
    edit->writePending();
    const plat::Field& f = campo(nome);
    // Only the days are compared, so a cheque due today passes at any hour and one due yesterday
    // is reported. An empty date passes.
    if (f.isNull() || f.asDateTime().date() >= plat::Clock::now().date())
        return true;
    plat::messageDlg(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"),
                     plat::MsgType::Error, plat::Btn::Ok);
    if (edit->isEnabled() && isVisible())
        edit->setFocus();
    return false;
}

// While inserting, a valid original due date is copied to the current one. A stored cheque is left
// alone, so a due date that was moved later is not overwritten by leaving this field.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit10Exit() {
    if (!inserindo())
        return;
    if (dataVencimento(DBEdit10, "VENCIMENTO_ORIGINAL"))
        campo("VENCIMENTO").setValue(campo("VENCIMENTO_ORIGINAL").value());
}

// Checks on change as well as on insert; the result is not used, as nothing has to be copied from
// here.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit11Exit() {
    if (!F_Recebimento_Titulo->Q_Cheque_Pre->editing())
        return;
    dataVencimento(DBEdit11, "VENCIMENTO");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick() {
    DBEdit1->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(
        QStringLiteral("SELECT B.NOME \"Banco\", B.CODIGO_BANCO \"Código\" FROM TALDA_FIN.BANCO B\n"
                       " WHERE UPPER(B.NOME) LIKE :wordsearch ORDER BY B.NOME"));
    // The second column, the code, is returned, and the name only serves the search. WordSearch
    // goes with the :wordsearch parameter in the query.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    // No choice leaves the cheque's bank as it was.
    if (v.isNull())
        return;
    campo("CODIGO_BANCO").setValue(v);
    DBEdit1Exit();
    DBEdit1->setFocus();
}

// Works like the bank's search, but lists all species at once: the query has no search parameter,
// so WordSearch is off. The flag is set on both paths because the search form is shared and would
// keep the last value.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_EspecieClick() {
    DBEdit12->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(
        QStringLiteral("SELECT E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM "
                       "TALDA_FIN.ESPECIE_TITULO E\n"
                       " ORDER BY E.DESCRICAO"));
    p.ResultField = 2;
    p.WordSearch = false;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    campo("CODIGO_ESPECIE").setValue(v);
    DBEdit12Exit();
}

}  // namespace settlement
