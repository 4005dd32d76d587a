/*
 * Settles title work rows against cheques entered on the same screen. The titles and their total
 * come from the work table and the cheques from the workbench's Q_Cheque_Pre; two detail forms,
 * created in FormCreate, edit one row of each. FormShow opens the screen's transaction before
 * anything can be changed. B_OKClick compares the two sums, has gravaRecebimento write the
 * receipts when operacao_cheque is "N", and then confirms the transaction. A cancel, or a close
 * without OK, undoes the transaction and drops the cheque list. The workbench F_Recebimento_Titulo
 * has to exist before the screen is shown, because the handlers work on its queries.
 */
#include "settlement/U_Recebimento_Titulo_Cheque.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"
#include "settlement/ValoresLiquidacao.h"
#include "ui/Menus.h"

namespace settlement {

TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque = nullptr;

namespace {

// A null amount counts as zero, so a row with no increment or discount can be summed without a
// test.
plat::Currency moedaCheque(const plat::Value& v) {
    return v.isNull() ? plat::Currency() : v.toCurrency();
}

// Reads by row number, counted from 0, and leaves the current record where it is, so it can be
// called inside a loop that moves the cursor.
plat::Currency valorTrabalhoCheque(const plat::DataSet& w, int linha, const char* coluna) {
    return moedaCheque(w.valueAt(linha, w.fieldByName(QLatin1String(coluna)).index()));
}

// The result is filled by position: gross, the two increments, the two discounts. The order has to
// match the members of ValoresBaixa.
ValoresBaixa valoresTrabalhoCheque(const plat::DataSet& w, int linha) {
    return {valorTrabalhoCheque(w, linha, "VALOR_BRUTO"),
            valorTrabalhoCheque(w, linha, "ACRESCIMO1"),
            valorTrabalhoCheque(w, linha, "ACRESCIMO2"), valorTrabalhoCheque(w, linha, "DESCONTO1"),
            valorTrabalhoCheque(w, linha, "DESCONTO2")};
}

// The gross each title's receipt takes.
std::vector<BaixaDocumento> baixasTrabalhoCheque(const plat::DataSet& w) {
    std::vector<BaixaDocumento> baixas;
    const int chave = w.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    // One entry per work row, with no merging: a title that stood in two rows would give two
    // entries.
    for (int r = 0; r < w.recordCount(); ++r)
        baixas.push_back({w.valueAt(r, chave).toInt(), valoresTrabalhoCheque(w, r).bruto});
    return baixas;
}

}  // namespace

// Computes each net from the row's gross, increments and discounts instead of reading the stored
// VALOR_LIQUIDO. B_OKClick compares this sum with the cheques, and the cheque detail proposes it
// as the value of the first cheque. Rows with nets of 100.00 and 50.50 give 150.50; a closed data
// set gives zero.
plat::Currency LiquidoTitulos(const plat::DataSet& trabalho) {
    plat::Currency total;
    if (!trabalho.active())
        return total;
    for (int r = 0; r < trabalho.recordCount(); ++r)
        total += ValorLiquido(valoresTrabalhoCheque(trabalho, r));
    return total;
}

TF_Recebimento_Titulo_Cheque::TF_Recebimento_Titulo_Cheque(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Cheque"));
    setCaption(QStringLiteral("Detalhes Recebimento"));
    // Without the title bar's close button the user leaves through OK or cancel; FormClose still
    // covers a close that comes another way.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    TF_Recebimento_Titulo* t = F_Recebimento_Titulo;

    const GradeTrabalho trabalho = MontaGradeTrabalho(
        body(), QStringLiteral("Títulos"), ColunasValoresTrabalho(QStringLiteral("Valor")));
    auto* grupo = trabalho.grupo;
    DBGrid1 = trabalho.grade;
    QHBoxLayout* bt = AcoesTrabalho(trabalho, b_modifica, b_exclui, QStringLiteral("Modifica"),
                                    QStringLiteral("Exclui"));
    // The sum is made in the database, so it shows a change to a work row only after the query is
    // closed and opened again, as the handlers below do.
    Q_Total = std::make_unique<plat::Query>();
    Q_Total->setName(QStringLiteral("Q_Total"));
    // The work rows' nets follow the one net rule wherever they are written.
    Q_Total->sql().setText(
        QStringLiteral("SELECT SUM(W.VALOR_LIQUIDO) VALOR FROM WORK_RECEBIMENTO W"));
    // Set on opening, so that each reopening of the total gets the format again.
    Q_Total->afterOpen = [](plat::DataSet& ds) {
        ds.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00"));
    };
    // Takes a bare pointer to Q_Total. The member is declared after the query, so it is destroyed
    // before it.
    DS_Total = std::make_unique<plat::DataSource>(Q_Total.get());
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), grupo);
    DBText1->setDataField(DS_Total.get(), QStringLiteral("VALOR"));
    bt->addWidget(new plat::Label(QString(), QStringLiteral("Total"), grupo));
    bt->addWidget(DBText1);
    bodyLayout()->addWidget(grupo, 1);

    // The account box is laid out before the handlers at the end of the constructor are hung on
    // its Edit3 and b_conta.
    auto* painel = new QWidget(body());
    montaConta(painel, new QGridLayout(painel), 1, 1);
    bodyLayout()->addWidget(painel);

    auto* cheques =
        new plat::GroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Cheques"), body());
    auto* lc = new QVBoxLayout(cheques);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), cheques);
    DBGrid2->setColumns({{QStringLiteral("CODIGO_BANCO"), QStringLiteral("Banco"), 50},
                         {QStringLiteral("CODIGO_AGENCIA"), QStringLiteral("Agência"), 60},
                         {QStringLiteral("NUMERO_CONTA"), QStringLiteral("Conta"), 90},
                         {QStringLiteral("NUMERO_CHEQUE"), QStringLiteral("Cheque"), 80},
                         {QStringLiteral("CLIENTE"), QStringLiteral("Sacado"), 200},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90}});
    // Cheques are changed only through the detail form, where the lookups and date checks run.
    DBGrid2->setReadOnly(true);
    // With no workbench at construction the grid is left without a data source.
    if (t)
        DBGrid2->setDataSource(t->DS_Cheque_Pre.get());
    lc->addWidget(DBGrid2);
    auto* bc = new QHBoxLayout();
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona"), cheques);
    SpeedButton2 =
        new plat::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Modifica"), cheques);
    SpeedButton3 =
        new plat::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Exclui"), cheques);
    lbTotalCheque =
        new plat::Label(QStringLiteral("lbTotalCheque"), QStringLiteral("0.00"), cheques);
    bc->addWidget(SpeedButton1);
    bc->addWidget(SpeedButton2);
    bc->addWidget(SpeedButton3);
    bc->addStretch();
    bc->addWidget(lbTotalCheque);
    lc->addLayout(bc);
    bodyLayout()->addWidget(cheques, 1);

    // Each opening draws one new number, so gravaRecebimento reopens it for every receipt row.
    Q_Sequence = std::make_unique<plat::Query>();
    Q_Sequence->setName(QStringLiteral("Q_Sequence"));
    Q_Sequence->sql().setText(QStringLiteral(
        "SELECT NEXTVAL('TALDA_FIN.sq_recebimento_titulo_cheque') SEQUENCE FROM DUAL"));

    // The shortcuts go through the buttons. Adding and deleting test the button first, so Ins
    // cannot add a cheque while regraUmCheque has the button off. Modifying needs no such test,
    // because SpeedButton2Click returns on an empty list.
    auto* menuCheques = new plat::PopupMenu(QStringLiteral("PopupMenu2"), DBGrid2);
    menuCheques->addItem(QStringLiteral("Adiciona2"), QStringLiteral("Adiciona"),
                         QStringLiteral("Ins"), [this] {
                             if (SpeedButton1->isEnabled())
                                 SpeedButton1->click();
                         });
    menuCheques->addItem(QStringLiteral("Modifica2"), QStringLiteral("Modifica"),
                         QStringLiteral("Enter"), [this] { SpeedButton2->click(); });
    menuCheques->addItem(QStringLiteral("Exclui2"), QStringLiteral("Exclui"),
                         QStringLiteral("Ctrl+Del"), [this] {
                             if (SpeedButton3->isEnabled())
                                 SpeedButton3->click();
                         });
    plat::attachPopup(DBGrid2, menuCheques);
    DBGrid2->onDblClick = [this](QWidget&) { SpeedButton2->click(); };

    // Leaving the field reports an invalid account; FormShow makes the same check silently by
    // passing false.
    Edit3->onExit = [this](QWidget&) { Edit3Exit(true); };
    b_conta->onClick = [this](QWidget&) { b_contaClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    resize(760, 560);
}

// The global is cleared only when it still points here, so a newer instance keeps its pointer.
TF_Recebimento_Titulo_Cheque::~TF_Recebimento_Titulo_Cheque() {
    if (F_Recebimento_Titulo_Cheque == this)
        F_Recebimento_Titulo_Cheque = nullptr;
}

// Both details are created with this screen as owner, and the globals then refer to these
// instances. The cheque detail binds its fields to the workbench's cheque list in its constructor,
// so the workbench has to be there by now.
void TF_Recebimento_Titulo_Cheque::FormCreate() {
    forms::TFilter::FormCreate();
    F_Recebimento_Titulo_Banco_Detalhe =
        plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Cheque_Detalhe =
        plat::Form::create<TF_Recebimento_Titulo_Cheque_Detalhe>(this);
}

void TF_Recebimento_Titulo_Cheque::FormShow() {
    forms::TFilter::FormShow();
    // The form can be shown more than once; a flag left true from the last time would stop
    // FormClose from undoing this one.
    encerrado_ = false;
    transacao_.abreTela();
    // Turns back on what regraUmCheque may have turned off in an earlier showing. With another
    // operacao_cheque the buttons stay as they are.
    if (operacao_cheque == QLatin1String("N")) {
        SpeedButton1->setEnabled(true);
        SpeedButton3->setEnabled(true);
        b_exclui->setEnabled(true);
    }
    Q_Total->close();
    Q_Total->open();
    Valor_Total_Cheque();
    // The settlement type proposes an account, which is checked without a message. Only a valid
    // one reaches liberaConta.
    const PropostaTipoBaixa proposta = propostaDoTipo();
    Edit3->setText(proposta.conta);
    if (!Edit3Exit(false))
        return;
    liberaConta(proposta.alteraConta);
}

// Validates the typed account and shows its data. An invalid number shows an empty
// ContaRecebimento, so the data of the previous account does not stay beside the new number.
bool TF_Recebimento_Titulo_Cheque::Edit3Exit(bool comSender) {
    const std::optional<ContaRecebimento> conta =
        leConta(F_Recebimento_Titulo->empresaReferencia());
    mostraConta(conta.value_or(ContaRecebimento()));
    if (conta)
        return true;
    if (comSender) {
        plat::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        // The focus goes back only where the field can take it: it may be locked, or the form not
        // yet visible.
        if (Edit3->isEnabled() && isVisible())
            Edit3->setFocus();
    }
    return false;
}

// An account picked in the search takes the same path as a typed one, so its data is shown and
// checked alike.
void TF_Recebimento_Titulo_Cheque::b_contaClick() {
    if (pesquisaConta(F_Recebimento_Titulo->empresaReferencia(), true))
        Edit3Exit(true);
}

// Adds up one column without moving the cursor, so the cheque selected in the grid stays selected.
// Nulls are skipped and a closed query gives zero.
plat::Currency TF_Recebimento_Titulo_Cheque::soma(plat::Query& q, const char* campo) {
    plat::Currency total;
    if (!q.active())
        return total;
    const int col = q.fieldByName(QLatin1String(campo)).index();
    for (int r = 0; r < q.recordCount(); ++r) {
        const plat::Value v = q.valueAt(r, col);
        if (!v.isNull())
            total += v.toCurrency();
    }
    return total;
}

// The label is not bound to the data, so whatever changes the cheque list has to call this
// afterwards.
void TF_Recebimento_Titulo_Cheque::Valor_Total_Cheque() {
    lbTotalCheque->setCaption(plat::fmt::formatFloat(
        QStringLiteral(",0.00"), soma(*F_Recebimento_Titulo->Q_Cheque_Pre, "VALOR")));
}

// While two or more titles are settled, one cheque pays them all.
void TF_Recebimento_Titulo_Cheque::regraUmCheque() {
    const plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    const plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    const bool varios = w.active() && w.recordCount() > 1;
    const bool temCheque = c.active() && c.recordCount() > 0;
    // With three titles and one cheque the button goes off. It comes back when the cheque is
    // deleted or the titles are down to one, which is why both deletions call this method.
    SpeedButton1->setEnabled(!(varios && temCheque));
}

// The detail's FormShow reads operacao and mostra_valor, so both are set before it opens. Only the
// first cheque gets the titles' net proposed: for a net of 300.00 it starts at 300.00, and a
// second one starts with no proposed value.
void TF_Recebimento_Titulo_Cheque::SpeedButton1Click() {
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    operacao = QStringLiteral("N");
    F_Recebimento_Titulo_Cheque_Detalhe->mostra_valor = !c.active() || c.isEmpty();
    try {
        F_Recebimento_Titulo_Cheque_Detalhe->NovoRegistro(c);
    } catch (...) {
        // The detail can save one cheque and fail on the next, so the button and the total are
        // brought up to date before the error goes on.
        regraUmCheque();
        Valor_Total_Cheque();
        throw;
    }
    regraUmCheque();
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton2Click() {
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!c.active() || c.isEmpty())
        return;
    // "A" keeps the detail from filling client, commitment and value over those of the cheque
    // being changed.
    operacao = QStringLiteral("A");
    const bool novo = operacao_cheque == QLatin1String("N");
    F_Recebimento_Titulo_Cheque_Detalhe->B_Novo->setEnabled(novo);
    F_Recebimento_Titulo_Cheque_Detalhe->Novo1->setEnabled(novo);
    F_Recebimento_Titulo_Cheque_Detalhe->AlteraRegistro(c);
    Valor_Total_Cheque();
}

void TF_Recebimento_Titulo_Cheque::SpeedButton3Click() {
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    if (!c.active() || c.isEmpty())
        return;
    F_Recebimento_Titulo_Cheque_Detalhe->ExcluiRegistro(c);
    regraUmCheque();
    Valor_Total_Cheque();
}

// Edits the current work row, then reopens Q_Total so the total reads the new amounts.
void TF_Recebimento_Titulo_Cheque::b_modificaClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w.active() || w.isEmpty())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(w);
    Q_Total->close();
    Q_Total->open();
}

void TF_Recebimento_Titulo_Cheque::b_excluiClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w.active() || w.isEmpty())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiTrabalho(w);
    Q_Total->close();
    Q_Total->open();
    // Deleting a title can leave just one, and then further cheques are allowed again.
    regraUmCheque();
}

void TF_Recebimento_Titulo_Cheque::B_OKClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    // Compared as the user reads them: at cents.
    const QString titulos = plat::fmt::formatFloat(QStringLiteral(",##0.00"), LiquidoTitulos(w));
    const QString cheques = plat::fmt::formatFloat(QStringLiteral(",##0.00"), soma(c, "VALOR"));
    // The formatted texts are compared, so a difference below a cent does not block: 100.004 and
    // 100.00 both read 100.00 and pass, while 100.01 against 100.00 is refused. The refusal leaves
    // the screen open with everything as typed.
    if (titulos != cheques) {
        plat::messageDlg(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Cheque(s) não "
                                        "podem ser diferentes !\nProcessamento Cancelado."),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // With another operacao_cheque no receipt is written; only the changes made on the screen are
    // confirmed.
    if (operacao_cheque == QLatin1String("N"))
        gravaRecebimento();
    // Set before the commit, so that FormClose does not run Cancelar_Operacao on top of a commit
    // that failed.
    encerrado_ = true;
    try {
        transacao_.confirmaTela();
    } catch (...) {
        // A commit that fails undoes the whole receipt: the screen goes with it,
        // and the cheque list forgets its cheques.
        DescartaLista(*F_Recebimento_Titulo->Q_Cheque_Pre);
        setModalResult(plat::mrCancel);
        throw;
    }
    // Clicked only once the commit has gone through; a failure has already left the method above.
    F_Recebimento_Titulo->b_executa->click();
    setModalResult(plat::mrOk);
}

// One receipt row per title and one link per title and cheque, all or
// nothing, for titles that still have open what their receipts take. A
// refusal or an error undoes only what this wrote: the cheques stay for the
// user to correct or cancel.
void TF_Recebimento_Titulo_Cheque::gravaRecebimento() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    plat::Query& c = *F_Recebimento_Titulo->Q_Cheque_Pre;
    TransacaoLiquidacao ok("recebimento_titulo_cheque_ok");
    ok.executa([&] {
        // Comes before any write, with the gross of each work row, so that a refused title stops
        // the operation before a receipt exists.
        TravaTitulos(ok.banco(), baixasTrabalhoCheque(w));
        // Edits still pending on the work rows are written inside this transaction, so they are
        // undone together with the receipts.
        if (w.updatesPending())
            w.applyUpdates();
        w.commitUpdates();
        plat::Query ins;
        ins.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE\n"
            "  (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,\n"
            "   CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
            "   DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\n"
            "VALUES (:ID_RECEBIMENTO_TITULO_CHEQUE, :SEQUENCIAL_TITULO_RECEBER, "
            ":CONTA_ACRESCIMO1,\n"
            "   :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, "
            ":DESCONTO1,\n"
            "   :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)"));
        // A link draws its own key inside the insert, while the receipt's key is fetched
        // beforehand because its links repeat it.
        plat::Query link;
        link.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.LINK_RECEBIMENTO_CHEQUE\n"
            "  (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_CHEQUE_PRE)\n"
            "VALUES (NEXTVAL('TALDA_FIN.SQ_LINK_RECEBIMENTO_CHEQUE'), "
            ":ID_RECEBIMENTO_TITULO_CHEQUE,\n"
            "        :SEQUENCIAL_CHEQUE_PRE)"));
        const int colCheque = c.fieldByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).index();
        // The titles are walked with the cursor, since the fields below read the current record.
        // The cheques are read by row number, so their list keeps its position.
        for (w.first(); !w.eof(); w.next()) {
            Q_Sequence->close();
            Q_Sequence->open();
            const qint64 id = Q_Sequence->field(0).asInteger();
            ins.paramByName(QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE")).setAsInteger(id);
            // Parameters carry the names of the work columns. A null is bound as zero, the ledger
            // accounts included. VALOR_LIQUIDO is left out of the list because it is computed
            // afresh below.
            for (const char* n :
                 {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA",
                  "VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                  "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"}) {
                const plat::Field& f = w.fieldByName(QLatin1String(n));
                ins.paramByName(QLatin1String(n))
                    .setAsCurrency(f.isNull() ? plat::Currency() : f.asCurrency());
            }
            // Uses the same rule as LiquidoTitulos, so the stored nets add up to the sum compared
            // with the cheques. recNo counts from 1 and the row from 0: record 1 reads row 0.
            ins.paramByName(QStringLiteral("VALOR_LIQUIDO"))
                .setAsCurrency(ValorLiquido(valoresTrabalhoCheque(w, w.recNo() - 1)));
            ins.paramByName(QStringLiteral("DATA"))
                .setAsDateTime(w.fieldByName(QStringLiteral("DATA")).asDateTime());
            ins.execSql();
            link.paramByName(QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE")).setAsInteger(id);
            // Links every cheque to this title: one title paid with three cheques gives three
            // links, four titles paid with one cheque give four.
            for (int r = 0; r < c.recordCount(); ++r) {
                link.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"))
                    .setValue(c.valueAt(r, colCheque));
                link.execSql();
            }
        }
    });
    // The loop left the cursor past the last row; the grid goes back to the first.
    w.first();
}

// The flag is set after the undo, so FormClose does not undo a second time. If the undo throws,
// the flag stays false and closing the form tries again.
void TF_Recebimento_Titulo_Cheque::B_CancelaClick() {
    Cancelar_Operacao();
    encerrado_ = true;
    setModalResult(plat::mrCancel);
}

// Everything since the screen opened goes, the cheques saved on it with the
// rest. The work rows stay in the work table; the next settlement clears them.
void TF_Recebimento_Titulo_Cheque::Cancelar_Operacao() {
    transacao_.desfazTela();
    // The rollback does not empty the list held in memory, so it is dropped here; otherwise it
    // would still show cheques that were undone.
    DescartaLista(*F_Recebimento_Titulo->Q_Cheque_Pre);
}

// Catches a close that went through neither OK nor cancel: the open transaction is undone instead
// of being left pending.
void TF_Recebimento_Titulo_Cheque::FormClose(plat::CloseAction& action) {
    forms::TFilter::FormClose(action);
    if (!encerrado_ && modalResult() != plat::mrOk)
        Cancelar_Operacao();
}

void TF_Recebimento_Titulo_Cheque::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    // F4 is swallowed with any modifier, Alt+F4 included, before the base form sees it.
    if (key == Qt::Key_F4) {
        key = 0;
        return;
    }
    forms::TFilter::FormKeyDown(key, shift);
}

}  // namespace settlement
