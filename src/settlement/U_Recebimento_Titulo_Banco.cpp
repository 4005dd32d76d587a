/*
 * Receives the selected titles into a bank account: one bank movement for the net total, plus one
 * receipt per row of WORK_RECEBIMENTO. FormShow opens the transaction mark and fills in the
 * proposed account and history; the exit handlers then turn what is typed into descriptions, a
 * default species and seq_conta. B_OKClick repeats the account and document checks before
 * gravaRecebimento writes, and FormClose keeps or undoes the result according to the modal result.
 * The title and movement datasets belong to the workbench form F_Recebimento_Titulo, which must
 * exist for as long as this screen is in use.
 */
#include "settlement/U_Recebimento_Titulo_Banco.h"

#include <QGridLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"

namespace settlement {

TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

using recebimento_interno::configuracaoLigada;
using recebimento_interno::liberaEdicao;

namespace {

// UTF-8 bytes because of the accents, so recusaDocumento decodes it with fromUtf8; read as Latin-1
// it would come out garbled.
const char* const kDocumentoRepetido =
    "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !";

// What the client pays for the work rows, each by the net rule.
plat::Currency somaLiquido(plat::DataSet& w) {
    plat::Currency total;
    // An inactive dataset sums to zero. The walk uses the caller's own cursor, which is left at
    // the end of the data, so nothing after it may count on the row that was current before.
    if (w.active())
        for (w.first(); !w.eof(); w.next())
            total += ValorLiquido(ValoresDoTrabalho(w));
    return total;
}

// Another receipt wrote the same document for the account and species after
// this one looked.
bool documentoRepetido(const plat::DbError& e) {
    // 23505 is PostgreSQL's code for a unique violation. The constraint name is tested too, so
    // that another duplicate, such as a repeated key, is not reported to the user as a repeated
    // document.
    return e.sqlState() == QLatin1String("23505") &&
           e.constraintName() == QLatin1String("uk_movimento_bancario_documento");
}

}  // namespace

// Builds the fields and the grid of selected titles, then hangs the handlers on them.
// Q_Work_Recebimento only receives its text here; baixas and gravaRecebimento open it when they
// need the rows.
TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(QWidget* owner) : forms::TFilter(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco"));
    setCaption(QStringLiteral("Recebimento Título"));
    // With no close button in the title bar, the user is led to leave through the screen's own
    // buttons, which set the modal result that FormClose reads.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    auto rotulo = [painel](const char* nome, const QString& texto) {
        return new plat::Label(QLatin1String(nome), texto, painel);
    };
    montaConta(painel, g, 2, 3);
    g->addWidget(rotulo("Label2", QStringLiteral("Histórico")), 1, 0);
    Edit5 = new plat::Edit(QStringLiteral("Edit5"), painel);
    g->addWidget(Edit5, 1, 1);
    b_historico =
        new plat::SpeedButton(QStringLiteral("b_historico"), QStringLiteral("..."), painel);
    g->addWidget(b_historico, 1, 2);
    Label13 = rotulo("Label13", QString());
    g->addWidget(Label13, 3, 3, 1, 2);
    g->addWidget(rotulo("Label3", QStringLiteral("Espécie")), 2, 0);
    Edit6 = new plat::Edit(QStringLiteral("Edit6"), painel);
    g->addWidget(Edit6, 2, 1);
    b_especie = new plat::SpeedButton(QStringLiteral("b_especie"), QStringLiteral("..."), painel);
    g->addWidget(b_especie, 2, 2);
    g->addWidget(rotulo("Label4", QStringLiteral("Documento")), 3, 0);
    Edit7 = new plat::Edit(QStringLiteral("Edit7"), painel);
    g->addWidget(Edit7, 3, 1);
    g->addWidget(rotulo("Label5", QStringLiteral("Data")), 4, 0);
    DateEdit1 = new plat::DateEdit(QStringLiteral("DateEdit1"), painel);
    g->addWidget(DateEdit1, 4, 1);
    g->addWidget(rotulo("Label7", QStringLiteral("Total")), 5, 0);
    Label9 = rotulo("Label9", QString());
    g->addWidget(Label9, 5, 1);
    Label14 = rotulo("Label14", QString());
    g->addWidget(Label14, 5, 2, 1, 2);
    bodyLayout()->addWidget(painel);

    const GradeTrabalho trabalho =
        MontaGradeTrabalho(body(), QStringLiteral("Títulos Selecionados"),
                           ColunasValoresTrabalho(QStringLiteral("Bruto")));
    DBGrid1 = trabalho.grade;
    AcoesTrabalho(trabalho, b_modifica, b_exclui, QStringLiteral("&Modifica"),
                  QStringLiteral("&Exclui"));
    bodyLayout()->addWidget(trabalho.grupo, 1);

    Q_Work_Recebimento = std::make_unique<plat::Query>();
    Q_Work_Recebimento->setName(QStringLiteral("Q_Work_Recebimento"));
    // gravaRecebimento copies these columns into its INSERT by name, so each column listed here
    // needs a parameter of the same name there, and the two lists must change together.
    Q_Work_Recebimento->sql().setText(QStringLiteral(
        "SELECT /*PRG# 2332*/ SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER,\n"
        "       CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,\n"
        "       ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1,\n"
        "       CONTA_DESCONTO2\n"
        "  FROM WORK_RECEBIMENTO"));

    // The true means that a user action set off the check, so a failure is announced; FormShow
    // passes false to Edit5Exit to stay quiet.
    Edit3->onExit = [this](QWidget&) { Edit3Exit(true); };
    Edit5->onExit = [this](QWidget&) { Edit5Exit(true); };
    Edit7->onExit = [this](QWidget&) { Edit7Exit(true); };
    recebimento_interno::pesquisaComF3(Edit5, b_historico);
    recebimento_interno::pesquisaComF3(Edit6, b_especie);
    b_conta->onClick = [this](QWidget&) { b_contaClick(); };
    b_historico->onClick = [this](QWidget&) { b_historicoClick(); };
    b_especie->onClick = [this](QWidget&) { b_especieClick(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    b_exclui->onClick = [this](QWidget&) { b_excluiClick(); };
    resize(720, 480);
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    // The test keeps the destruction of one instance from clearing a global that already points to
    // another.
    if (F_Recebimento_Titulo_Banco == this)
        F_Recebimento_Titulo_Banco = nullptr;
}

void TF_Recebimento_Titulo_Banco::FormCreate() {
    forms::TFilter::FormCreate();
    // The dialog's constructor binds its fields to the workbench's data source, so
    // F_Recebimento_Titulo must be set by now; otherwise the fields stay unbound.
    F_Recebimento_Titulo_Banco_Detalhe =
        plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
}

// The amounts dialog it owns is released before this event, and clears its
// global as it goes.
void TF_Recebimento_Titulo_Banco::FormDestroy() {
    forms::TFilter::FormDestroy();
}

void TF_Recebimento_Titulo_Banco::FormShow() {
    forms::TFilter::FormShow();
    // During a goods return the return's transaction is open: a savepoint
    // marks what this screen adds, so cancelling keeps the return's work.
    transacao_.abre();
    // With this setting on, the number is drawn when the screen shows, because it is offered as
    // the document and reused by gravaRecebimento as the movement's key.
    if (configuracaoLigada("gera_doc_sequencial_bancario")) {
        seq_movimento_bancario =
            double(frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_movimento_bancario")));
        // The cast to an integer matters: QString::number on a double keeps six significant
        // digits, so 1234567 would appear as 1.23457e+06.
        Edit7->setText(QString::number(qint64(seq_movimento_bancario)));
    }
    // This comes before the proposal is applied, which may lock some of these again: liberaConta
    // decides on the account, and Edit5Exit on the species and its button.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
        w->setEnabled(true);
    const PropostaTipoBaixa proposta = propostaDoTipo();
    // Only the text is set here. seq_conta follows when Edit3Exit runs, at the latest when the
    // user confirms.
    Edit3->setText(proposta.conta);
    liberaConta(proposta.alteraConta);
    Edit5->setText(proposta.historico);
    // Called quietly because a proposal may carry no history. In that case the label shows "-" and
    // the species stays open as set above.
    Edit5Exit(false);
    liberaEdicao(Edit5, proposta.alteraHistorico);
    b_historico->setEnabled(proposta.alteraHistorico);
}

// Resolves the typed account for the location chosen in the workbench. A bad account ends in
// SilentAbort whether or not a message is shown, so B_OKClick goes no further than this call.
void TF_Recebimento_Titulo_Banco::Edit3Exit(bool comSender) {
    const std::optional<ContaRecebimento> conta = leConta(F_Recebimento_Titulo->localEscolhido());
    if (!conta) {
        if (comSender)
            plat::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"),
                             plat::MsgType::Error, plat::Btn::Ok);
        if (Edit3->isEnabled())
            Edit3->setFocus();
        throw plat::SilentAbort();
    }
    // Both the duplicate lookup in Edit7Exit and the movement row use this key, not the text in
    // the field.
    seq_conta = conta->sequencial;
    mostraConta(*conta);
}

// Looks up the history and lets it dictate the species. Unlike Edit3Exit it returns normally on a
// blank code, leaving B_OKClick to refuse it. An unknown code empties the description and the
// species, and closes the species to editing, so B_OKClick stops at the blank species.
void TF_Recebimento_Titulo_Banco::Edit5Exit(bool comSender) {
    const QString codigo = Edit5->text().trimmed();
    if (codigo.isEmpty()) {
        if (comSender)
            plat::messageDlg(QStringLiteral("Histórico Inexistente !"), plat::MsgType::Error,
                             plat::Btn::Ok);
        Label13->setCaption(QStringLiteral("-"));
        if (Edit5->isEnabled() && isVisible())
            Edit5->setFocus();
        return;
    }
    plat::Query q;
    // The column is cast to text, so a typed "12a" simply finds no row instead of failing a
    // conversion. The match is therefore literal: "007" does not find code 7.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2332*/ H.DESCRICAO, H.CODIGO_ESPECIE_MOVIMENTO, H.PERMITE_ALTERAR_ESPECIE\n"
        "  FROM TALDA_FIN.HISTORICO_BANCARIO H\n"
        " WHERE CAST(H.CODIGO_HISTORICO_BANCARIO AS varchar) = :CODIGO"));
    q.paramByName(QStringLiteral("CODIGO")).setAsString(codigo);
    q.open();
    Label13->setCaption(q.isEmpty() ? QString() : q.field(0).asString());
    Edit6->setText(q.isEmpty() ? QString() : q.field(1).asString());
    // No row, a null flag and 0 all mean that the species may not be changed.
    const bool altera = !q.isEmpty() && !q.field(2).isNull() && q.field(2).asInteger() != 0;
    liberaEdicao(Edit6, altera);
    b_especie->setEnabled(altera);
}

// Early look for the same document under the same account and species, made only when the
// numbering setting is on. A repeat that gets past it is caught through the unique constraint in
// gravaRecebimento.
void TF_Recebimento_Titulo_Banco::Edit7Exit(bool comSender) {
    (void)comSender;
    if (!configuracaoLigada("gera_doc_sequencial_bancario"))
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2332*/ 1 FROM TALDA_FIN.MOVIMENTO_BANCARIO M\n"
                       " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND M.DOCUMENTO = :DOCUMENTO\n"
                       "   AND M.CODIGO_ESPECIE_MOVIMENTO = :ESPECIE LIMIT 1"));
    q.paramByName(QStringLiteral("CONTA")).setAsFloat(seq_conta);
    q.paramByName(QStringLiteral("DOCUMENTO")).setAsString(Edit7->text().trimmed());
    q.paramByName(QStringLiteral("ESPECIE")).setAsString(Edit6->text().trimmed());
    q.open();
    if (q.isEmpty())
        return;
    recusaDocumento();
}

void TF_Recebimento_Titulo_Banco::recusaDocumento() {
    plat::messageDlg(QString::fromUtf8(kDocumentoRepetido), plat::MsgType::Error, plat::Btn::Ok);
    Edit7->setFocus();
    throw plat::SilentAbort();
}

void TF_Recebimento_Titulo_Banco::b_contaClick() {
    // The exit check runs after a successful search so that seq_conta and the account shown follow
    // the new text.
    if (pesquisaConta(F_Recebimento_Titulo->localEscolhido(), false))
        Edit3Exit(true);
}

void TF_Recebimento_Titulo_Banco::b_historicoClick() {
    Edit5->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(QStringLiteral(
        "SELECT /*PRG# 2332*/ H.DESCRICAO \"Descrição\", H.CODIGO_HISTORICO_BANCARIO \"Código\"\n"
        "  FROM TALDA_FIN.HISTORICO_BANCARIO H WHERE UPPER(H.DESCRICAO) LIKE :wordsearch\n"
        " ORDER BY H.DESCRICAO"));
    // ResultField counts from 1: here 2 returns "Código", while the species search uses 1 for its
    // first column.
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    if (v.isNull())
        return;
    Edit5->setText(v.toString());
    // Setting the text alone would leave the old description and species in place.
    Edit5Exit(true);
}

void TF_Recebimento_Titulo_Banco::b_especieClick() {
    Edit6->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(QStringLiteral(
        "SELECT /*PRG# 2332*/ E.CODIGO_ESPECIE_MOVIMENTO \"Espécie\", E.TIPO \"Tipo\"\n"
        "  FROM TALDA_FIN.ESPECIE_MOVIMENTO E WHERE E.TIPO = 'C'\n"
        " ORDER BY E.CODIGO_ESPECIE_MOVIMENTO"));
    p.ResultField = 1;
    // This query has no :wordsearch parameter, so the word search is switched off.
    p.WordSearch = false;
    const plat::Value v = p.Open();
    if (!v.isNull())
        Edit6->setText(v.toString());
}

void TF_Recebimento_Titulo_Banco::totaliza() {
    const plat::Currency total = somaLiquido(*F_Recebimento_Titulo->Q_Recebimento_Titulo);
    Label9->setCaption(plat::fmt::formatFloat(QStringLiteral("#,###,###,##0.00"), total));
}

void TF_Recebimento_Titulo_Banco::b_modificaClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w.active() || w.isEmpty())
        return;
    F_Recebimento_Titulo_Banco_Detalhe->AlteraRegistro(w);
    totaliza();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w.active() || w.isEmpty())
        return;
    // The dialog picks the way to delete, since a goods return must keep its transaction open.
    F_Recebimento_Titulo_Banco_Detalhe->ExcluiTrabalho(w);
    totaliza();
}

// The account is checked first because Edit7Exit searches with the seq_conta it sets. Both may
// throw, which leaves the screen open with nothing written.
void TF_Recebimento_Titulo_Banco::B_OKClick() {
    Edit3Exit(true);
    Edit7Exit(true);
    // The document is not among the required fields, so it may be blank.
    if (Edit3->text().trimmed().isEmpty() || Edit6->text().trimmed().isEmpty() ||
        DateEdit1->isBlank() || Edit5->text().trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Falta Dados !"), plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    if (!w.active() || w.isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há títulos para receber !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    gravaRecebimento();
    F_Recebimento_Titulo->Reativa_Sql();
    // Set last, so that a failure in the lines above never leaves mrOk behind; FormClose keeps the
    // writes only when it finds that value.
    setModalResult(plat::mrOk);
}

// The movement and one receipt per work row, all or nothing.
void TF_Recebimento_Titulo_Banco::gravaRecebimento() {
    plat::Query& w = *F_Recebimento_Titulo->Q_Recebimento_Titulo;
    plat::Query& m = *F_Recebimento_Titulo->Q_Movimento;
    // The movement's value comes from the workbench rows and the receipts from WORK_RECEBIMENTO,
    // both through ValorLiquido. They agree as long as the two hold the same amounts.
    const plat::Currency total = somaLiquido(w);
    w.last();
    transacao_.inicia();
    try {
        // Done inside the transaction and before the first write, with each title and the gross to
        // be taken from it.
        TravaTitulos(transacao_.banco(), baixas());
        if (!m.active())
            m.open();
        m.append();
        // The number drawn by FormShow is used again: if 4711 was offered as the document, the
        // movement's key is 4711 too, even if the user then typed another document. Otherwise a
        // new number is drawn here.
        const qint64 movimento =
            configuracaoLigada("gera_doc_sequencial_bancario") && seq_movimento_bancario > 0
                ? qint64(seq_movimento_bancario)
                : frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_movimento_bancario"));
        auto set = [&m](const char* c, const plat::Value& v) {
            m.fieldByName(QLatin1String(c)).setValue(v);
        };
        set("SEQUENCIAL_MOVIMENTO_BANCARIO", plat::Value(static_cast<long long>(movimento)));
        set("SEQUENCIAL_CONTA_CORRENTE", plat::Value(static_cast<long long>(seq_conta)));
        set("DATA", plat::Value(QDateTime(DateEdit1->date(), QTime(0, 0))));
        set("CODIGO_HISTORICO", plat::Value(Edit5->text().trimmed().toLongLong()));
        set("CODIGO_ESPECIE_MOVIMENTO", plat::Value(Edit6->text().trimmed()));
        set("DOCUMENTO", plat::Value(Edit7->text().trimmed()));
        set("ORIGEM", plat::Value(QStringLiteral("R")));
        set("VALOR", plat::Value(total));
        m.post();
        // The movement has to reach the database before the receipts, which carry its key.
        m.applyUpdates();
        m.commitUpdates();

        plat::Query u;
        // There is no WHERE: all the work rows get the movement's key and date, and the receipts
        // below take both from there.
        u.sql().setText(
            QStringLiteral("UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = "
                           ":MOVIMENTO, DATA = :DATA"));
        u.paramByName(QStringLiteral("MOVIMENTO")).setAsInteger(movimento);
        u.paramByName(QStringLiteral("DATA"))
            .setAsDateTime(QDateTime(DateEdit1->date(), QTime(0, 0)));
        u.execSql();

        plat::Query& r = *Q_Work_Recebimento;
        // Reopened because the rows read earlier by baixas predate the key and date just stamped.
        r.close();
        r.open();
        plat::Query ins;
        ins.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.RECEBIMENTO_TITULO /*PRG# 2332*/\n"
            "  (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,\n"
            "   CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
            "   DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)\n"
            "VALUES (:SEQUENCIAL_MOVIMENTO_BANCARIO, :SEQUENCIAL_TITULO_RECEBER, "
            ":CONTA_ACRESCIMO1,\n"
            "   :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, "
            ":DESCONTO1,\n"
            "   :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2)"));
        for (r.first(); !r.eof(); r.next()) {
            for (int i = 0; i < r.fieldCount(); ++i) {
                const plat::Field& f = r.field(i);
                plat::Param& p = ins.paramByName(f.fieldName());
                // The date has its own branch because the rest, keys and codes included, passes as
                // currency. A null becomes 0, so a row with no discount account is stored with
                // account 0. A text column would need a branch of its own.
                if (f.fieldName().compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0)
                    p.setAsDateTime(f.asDateTime());
                else if (f.isNull())
                    p.setAsInteger(0);
                else
                    p.setAsCurrency(f.asCurrency());
            }
            // Replaces the value just copied by the loop, so that the stored net follows the same
            // rule as the movement's total.
            ins.paramByName(QStringLiteral("VALOR_LIQUIDO"))
                .setAsCurrency(ValorLiquido(ValoresDoTrabalho(r)));
            ins.execSql();
        }
        transacao_.confirma();
    } catch (const plat::DbError& e) {
        // Drops the appended movement from the dataset, which outlives this screen's attempt;
        // otherwise the next OK would find it still pending.
        if (m.active())
            m.cancelUpdates();
        transacao_.desfaz();
        // Asked only after the undo, so the message does not wait on the user with the
        // transaction's work pending. recusaDocumento never returns, and its SilentAbort replaces
        // the database error.
        if (documentoRepetido(e))
            recusaDocumento();
        throw;
    } catch (...) {
        // Failures other than database errors need the same undo, then go on unchanged to the
        // caller.
        if (m.active())
            m.cancelUpdates();
        transacao_.desfaz();
        throw;
    }
}

// Each title of the work table and the gross its receipt takes from it.
std::vector<BaixaDocumento> TF_Recebimento_Titulo_Banco::baixas() {
    // Reopened to read the rows as they stand at the moment of confirming.
    plat::Query& r = *Q_Work_Recebimento;
    r.close();
    r.open();
    std::vector<BaixaDocumento> lista;
    for (r.first(); !r.eof(); r.next())
        lista.push_back({r.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger(),
                         ValoresDoTrabalho(r).bruto});
    r.close();
    return lista;
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick() {
    // FormClose sees a result other than mrOk and undoes the transaction; the lines below drop the
    // changes still pending in the workbench's rows.
    setModalResult(plat::mrCancel);
    if (F_Recebimento_Titulo->Q_Recebimento_Titulo->active())
        F_Recebimento_Titulo->Q_Recebimento_Titulo->cancelUpdates();
}

void TF_Recebimento_Titulo_Banco::FormClose(plat::CloseAction& action) {
    forms::TFilter::FormClose(action);
    // The OK keeps what the screen wrote; anything else undoes it.
    if (modalResult() != plat::mrOk)
        transacao_.desfaz();
    // Runs after both outcomes, closing what abre started in FormShow.
    transacao_.encerra();
}

}  // namespace settlement
