/*
 * Edits the amounts, accounts and notes of one title to be received, directly on the workbench's
 * current row. FormShow decides which fields are open from the company's parameters, the goods
 * return state and the two switches set by habilitaData and bloqueiaValores. Leaving an amount
 * field recalculates net from gross or gross from net, according to the radio button. B_GravaClick
 * checks the row and saves it, except during a goods return, and Tag ends as 1 for a confirmed
 * exit and 0 for a plain one.
 */
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QGridLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "settlement/TransacaoLiquidacao.h"
#include "settlement/U_Recebimento_Titulo.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"

namespace settlement {

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

const QColor kCinzaDetalhe(192, 192, 192);

// Reads a null amount as zero, so the sums and comparisons below need no null test of their own.
plat::Currency valor(const plat::DataSet& ds, const char* campo) {
    const plat::Field& f = ds.fieldByName(QLatin1String(campo));
    return f.isNull() ? plat::Currency() : f.asCurrency();
}

// State and colour change together, so a closed field is grey and an open one white.
void pinta(plat::Edit* e, bool habilitado) {
    e->setEnabled(habilitado);
    e->setColor(habilitado ? QColor(Qt::white) : kCinzaDetalhe);
}

// Shows the reason and then throws, so code after a call can rely on the check having passed. In
// B_GravaClick this stops the save with the dialog still open.
[[noreturn]] void recusaValor(const char* mensagem) {
    plat::messageDlg(QString::fromUtf8(mensagem), plat::MsgType::Error, plat::Btn::Ok);
    throw plat::SilentAbort();
}

// Accepts accounts of the company itself and of a company that lists it as a branch. If FILIAL
// links company 1 to branch 5, a search for 5 finds the accounts of both 5 and 1. The enclosing
// query must give its account table the alias C.
const char* const kCondicaoEmpresa =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
    "(SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

}  // namespace

// Its owner releases it first (owned forms go before their owner's destroy
// event): the global must not outlive it.
TF_Recebimento_Titulo_Banco_Detalhe::~TF_Recebimento_Titulo_Banco_Detalhe() {
    if (F_Recebimento_Titulo_Banco_Detalhe == this)
        F_Recebimento_Titulo_Banco_Detalhe = nullptr;
}

// Lays out the fields, binds them to the workbench's row and wires the recalculation and account
// lookups. Without a workbench the fields are created but stay unbound.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(QWidget* owner)
    : forms::TF_DetailGrid2(owner) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo_Banco_Detalhe"));
    setCaption(QStringLiteral("Detalhes Recebimento Título"));
    plat::DataSource* fonte =
        F_Recebimento_Titulo ? F_Recebimento_Titulo->DS_Recebimento_Titulo.get() : nullptr;

    auto* painel = new QWidget(body());
    auto* g = new QGridLayout(painel);
    auto rotulo = [painel](const char* nome, const QString& texto) {
        return new plat::Label(QLatin1String(nome), texto, painel);
    };
    g->addWidget(rotulo("Label1", QStringLiteral("Título")), 0, 0);
    DBText1 = new plat::DBText(QStringLiteral("DBText1"), painel);
    g->addWidget(DBText1, 0, 1);
    g->addWidget(rotulo("Label2", QStringLiteral("Vencimento")), 0, 2);
    DBText2 = new plat::DBText(QStringLiteral("DBText2"), painel);
    g->addWidget(DBText2, 0, 3);
    g->addWidget(rotulo("Label3", QStringLiteral("Valor")), 1, 0);
    DBText3 = new plat::DBText(QStringLiteral("DBText3"), painel);
    g->addWidget(DBText3, 1, 1);
    g->addWidget(rotulo("Label4", QStringLiteral("Valor em Aberto")), 1, 2);
    DBText4 = new plat::DBText(QStringLiteral("DBText4"), painel);
    g->addWidget(DBText4, 1, 3);
    g->addWidget(rotulo("Label5", QStringLiteral("Data")), 2, 0);
    DBDateEdit1 = new plat::DBDateEdit(QStringLiteral("DBDateEdit1"), painel);
    g->addWidget(DBDateEdit1, 2, 1);

    Radio_Bruto =
        new plat::RadioButton(QStringLiteral("Radio_Bruto"), QStringLiteral("&Bruto"), painel);
    // Gross is the starting choice: the user types the gross and the net is derived from it.
    Radio_Bruto->setChecked(true);
    g->addWidget(Radio_Bruto, 3, 0);
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), painel);
    g->addWidget(DBEdit1, 3, 1);
    Radio_Liquido =
        new plat::RadioButton(QStringLiteral("Radio_Liquido"), QStringLiteral("&Líquido"), painel);
    g->addWidget(Radio_Liquido, 3, 2);
    DBEdit6 = new plat::DBEdit(QStringLiteral("DBEdit6"), painel);
    g->addWidget(DBEdit6, 3, 3);

    // Makes one line of amount, account, search button and account description, and hands the
    // widgets back through the reference parameters. An empty text leaves the caption out, as in
    // the second line of each pair.
    auto linha = [&](int row, const QString& texto, const char* valorNome, const char* contaNome,
                     const char* botaoNome, const char* labelNome, plat::DBEdit*& v,
                     plat::DBEdit*& c, plat::SpeedButton*& b, plat::Label*& l) {
        if (!texto.isEmpty())
            g->addWidget(new plat::Label(QString(), texto, painel), row, 0);
        v = new plat::DBEdit(QLatin1String(valorNome), painel);
        g->addWidget(v, row, 1);
        c = new plat::DBEdit(QLatin1String(contaNome), painel);
        g->addWidget(c, row, 2);
        b = new plat::SpeedButton(QLatin1String(botaoNome), QStringLiteral("..."), painel);
        // The button takes no focus, so clicking it does not pull the focus out of a field and set
        // off that field's exit handler.
        b->setFocusPolicy(Qt::NoFocus);
        g->addWidget(b, row, 3);
        l = new plat::Label(QLatin1String(labelNome), QString(), painel);
        g->addWidget(l, row, 4);
    };
    linha(4, QStringLiteral("Acréscimo"), "DBEdit7", "DBEdit11", "b_ca1", "Label_CA1", DBEdit7,
          DBEdit11, b_ca1, Label_CA1);
    linha(5, QString(), "DBEdit8", "DBEdit12", "b_ca2", "Label_CA2", DBEdit8, DBEdit12, b_ca2,
          Label_CA2);
    linha(6, QStringLiteral("Desconto"), "DBEdit9", "DBEdit13", "b_cd1", "Label_CD1", DBEdit9,
          DBEdit13, b_cd1, Label_CD1);
    linha(7, QString(), "DBEdit10", "DBEdit14", "b_cd2", "Label_CD2", DBEdit10, DBEdit14, b_cd2,
          Label_CD2);
    g->addWidget(rotulo("Label6", QStringLiteral("Observações")), 8, 0, Qt::AlignTop);
    DBMemo1 = new plat::DBMemo(QStringLiteral("DBMemo1"), painel);
    g->addWidget(DBMemo1, 8, 1, 1, 4);
    g->setColumnStretch(4, 1);
    bodyLayout()->addWidget(painel, 1);

    if (fonte) {
        DBText1->setDataField(fonte, QStringLiteral("NUMERO_TITULO"));
        DBText2->setDataField(fonte, QStringLiteral("DATA_VENCIMENTO"));
        DBText3->setDataField(fonte, QStringLiteral("VALOR"));
        DBText4->setDataField(fonte, QStringLiteral("VALOR_ABERTO"));
        DBDateEdit1->setDataField(fonte, QStringLiteral("DATA"));
        DBEdit1->setDataField(fonte, QStringLiteral("VALOR_BRUTO"));
        DBEdit6->setDataField(fonte, QStringLiteral("VALOR_LIQUIDO"));
        DBEdit7->setDataField(fonte, QStringLiteral("ACRESCIMO1"));
        DBEdit8->setDataField(fonte, QStringLiteral("ACRESCIMO2"));
        DBEdit9->setDataField(fonte, QStringLiteral("DESCONTO1"));
        DBEdit10->setDataField(fonte, QStringLiteral("DESCONTO2"));
        // These rows name the accounts CONTA_CA1 to CONTA_CD2, whereas WORK_RECEBIMENTO has
        // CONTA_ACRESCIMO1 and so on; keep the two sets of names apart when changing either.
        DBEdit11->setDataField(fonte, QStringLiteral("CONTA_CA1"));
        DBEdit12->setDataField(fonte, QStringLiteral("CONTA_CA2"));
        DBEdit13->setDataField(fonte, QStringLiteral("CONTA_CD1"));
        DBEdit14->setDataField(fonte, QStringLiteral("CONTA_CD2"));
        DBMemo1->setDataField(fonte, QStringLiteral("OBSERVACAO"));
    }
    // The date starts closed; FormShow opens it only if habilitaData was called and no goods
    // return is under way.
    DBDateEdit1->setEnabled(false);

    // These six are the gross, the net and the four amounts that separate them, so a change in one
    // of them can alter the derived value.
    for (plat::DBEdit* e : {DBEdit1, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10})
        e->onExit = [this](QWidget&) { Recalcula(); };
    const std::pair<plat::DBEdit*, plat::Label*> contas[] = {
        {DBEdit11, Label_CA1}, {DBEdit12, Label_CA2}, {DBEdit13, Label_CD1}, {DBEdit14, Label_CD2}};
    // Matched by position with contas: the button at index 2, b_cd1, serves DBEdit13 and
    // Label_CD1.
    const plat::SpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    for (int i = 0; i < 4; ++i) {
        plat::DBEdit* e = contas[i].first;
        plat::Label* l = contas[i].second;
        auto* b = const_cast<plat::SpeedButton*>(botoes[i]);
        // The pointers are captured by value because the arrays they come from end with the
        // constructor.
        e->onExit = [this, e, l](QWidget&) { mostraConta(e, l); };
        recebimento_interno::pesquisaComF3(e, b);
        b->onClick = [this, e, l](QWidget&) { contaClick(e, l); };
    }
    Radio_Bruto->onClick = [this](QWidget&) { escolheValor(); };
    Radio_Liquido->onClick = [this](QWidget&) { escolheValor(); };
    B_Sair->onClick = [this](QWidget&) { B_SairClick(); };
    resize(620, 420);
}

// Read from the workbench on each call, not stored, so a dialog created earlier still follows the
// current state. With no workbench it counts as no return.
bool TF_Recebimento_Titulo_Banco_Detalhe::devolucao() const {
    return F_Recebimento_Titulo && F_Recebimento_Titulo->devolucao;
}

// The location chosen in the workbench serves as the company in the parameter and account queries;
// with no workbench it is 0.
qint64 TF_Recebimento_Titulo_Banco_Detalhe::empresa() const {
    return F_Recebimento_Titulo ? F_Recebimento_Titulo->localEscolhido() : 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::habilitaData() {
    // Only records the permission. It shows at the next FormShow, so call it before the dialog
    // opens; nothing here takes it back.
    dataHabilitada_ = true;
}

void TF_Recebimento_Titulo_Banco_Detalhe::bloqueiaValores() {
    // Closes the amounts at the next FormShow and also makes checaValores skip its checks. Like
    // the date switch, it stays on for the life of the dialog.
    valoresBloqueados_ = true;
}

// Opens the one amount the user may type, gross or net, and closes the derived one. With the
// amounts blocked or during a goods return both stay closed. No amount changes here; Recalcula
// acts on the new choice when it next runs.
void TF_Recebimento_Titulo_Banco_Detalhe::escolheValor() {
    const bool bruto = Radio_Bruto->checked();
    const bool livre = !valoresBloqueados_ && !devolucao();
    pinta(DBEdit1, bruto && livre);
    pinta(DBEdit6, !bruto && livre);
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow() {
    // Anything but a confirmed save must end with 0, so the mark of an earlier use is cleared
    // first.
    Tag = 0;
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);
    // During a goods return the dialog only confirms what the workbench
    // computed: nothing typed here would reach the settlement.
    const bool livre = !devolucao();
    pinta(DBDateEdit1, dataHabilitada_ && livre);
    escolheValor();
    plat::Query q;
    // The column order matters because it is read by index: 0 to 3 allow the accounts and 4 to 7
    // the amounts, each in the order addition 1, addition 2, discount 1, discount 2.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2331*/ P.REC_ACRESCIMO1_PERMITE_CONTA, P.REC_ACRESCIMO2_PERMITE_CONTA,\n"
        "       P.REC_DESCONTO1_PERMITE_CONTA, P.REC_DESCONTO2_PERMITE_CONTA,\n"
        "       P.REC_ACRESCIMO1_PERMITE_VALOR, P.REC_ACRESCIMO2_PERMITE_VALOR,\n"
        "       P.REC_DESCONTO1_PERMITE_VALOR, P.REC_DESCONTO2_PERMITE_VALOR\n"
        "  FROM TALDA_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa());
    q.open();
    // Only an explicit 1 opens a field; a company with no parameter row, or a null flag, keeps it
    // closed.
    auto permite = [&q](int i) {
        return !q.isEmpty() && !q.field(i).isNull() && q.field(i).asInteger() == 1;
    };
    plat::DBEdit* contas[] = {DBEdit11, DBEdit12, DBEdit13, DBEdit14};
    plat::SpeedButton* botoes[] = {b_ca1, b_ca2, b_cd1, b_cd2};
    plat::DBEdit* valores[] = {DBEdit7, DBEdit8, DBEdit9, DBEdit10};
    // One index ties the three arrays to the query. For i = 2, column 2 governs DBEdit13 and
    // b_cd1, and column 6 governs the amount in DBEdit9.
    for (int i = 0; i < 4; ++i) {
        pinta(contas[i], livre && permite(i));
        botoes[i]->setEnabled(livre && permite(i));
        pinta(valores[i], livre && !valoresBloqueados_ && permite(4 + i));
    }
    DBMemo1->setReadOnly(!livre);
    // The descriptions are looked up by separate queries, not bound to the row, so they must be
    // refreshed for the row now shown.
    mostraConta(DBEdit11, Label_CA1);
    mostraConta(DBEdit12, Label_CA2);
    mostraConta(DBEdit13, Label_CD1);
    mostraConta(DBEdit14, Label_CD2);
    // Picks the first field by the date's state and the radio button, before the base FormShow
    // runs.
    if (DBDateEdit1->isEnabled())
        FirstTabField = DBDateEdit1;
    else if (Radio_Bruto->checked())
        FirstTabField = DBEdit1;
    else
        FirstTabField = DBEdit6;
    TF_DetailGrid2::FormShow();
}

// Keeps gross and net consistent, deriving the one that is not being typed. It changes nothing
// without an open, non-empty table in edit state, so browsing a row does not alter it.
void TF_Recebimento_Titulo_Banco_Detalhe::Recalcula() {
    if (!MainTable || !MainTable->active() || MainTable->isEmpty())
        return;
    plat::DataSet& w = *MainTable;
    if (!w.editing())
        return;  // nothing being edited: viewing only
    ValoresBaixa v = ValoresDoTrabalho(w);
    if (Radio_Bruto->checked()) {
        w.fieldByName(QStringLiteral("VALOR_LIQUIDO")).setAsCurrency(ValorLiquido(v));
    } else {
        // The gross that the net rule turns into the typed net.
        v.bruto = plat::Currency();
        // With the gross at zero, the net rule yields just the effect of additions and discounts.
        // If that is 6 and the typed net is 106, the gross becomes 106 - 6 = 100. This holds only
        // while the rule adds that effect to the gross without depending on it.
        w.fieldByName(QStringLiteral("VALOR_BRUTO"))
            .setAsCurrency(valor(w, "VALOR_LIQUIDO") - ValorLiquido(v));
    }
}

// A receipt takes at most what is open of its title (what is paid above it
// is an addition, with its account) and never pays money back. A settled
// row whose amounts cannot change here (the correction of its accounts) is
// not judged again.
void TF_Recebimento_Titulo_Banco_Detalhe::checaValores(const plat::DataSet& w) const {
    if (valoresBloqueados_)
        return;
    const std::pair<const char*, const char*> naoNegativos[] = {
        {"ACRESCIMO1", "Acréscimo 1 não pode ser negativo !"},
        {"ACRESCIMO2", "Acréscimo 2 não pode ser negativo !"},
        {"DESCONTO1", "Desconto 1 não pode ser negativo !"},
        {"DESCONTO2", "Desconto 2 não pode ser negativo !"},
        {"VALOR_BRUTO", "Valor Bruto não pode ser negativo !"}};
    // The first negative amount in the list stops the check, so the user sees one message at a
    // time. Zero and null pass.
    for (const auto& [campo, mensagem] : naoNegativos)
        if (valor(w, campo) < plat::Currency())
            recusaValor(mensagem);
    const plat::Field& aberto = w.fieldByName(QStringLiteral("VALOR_ABERTO"));
    // With 100.00 open, a gross of 100.00 passes and 100.01 is refused. A null open amount sets no
    // upper limit.
    if (!aberto.isNull() && valor(w, "VALOR_BRUTO") > aberto.asCurrency())
        recusaValor(
            "Valor Bruto maior que o Valor em Aberto ! Lance o excedente como Acréscimo, com a "
            "sua conta.");
    // A net of exactly zero is accepted, as when discounts cancel the whole gross.
    if (valor(w, "VALOR_LIQUIDO") < plat::Currency())
        recusaValor("Valor Líquido não pode ser negativo !");
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_GravaClick() {
    plat::DataSet& w = *MainTable;
    // The focused field is left before the calculation, so that an amount still being typed is
    // taken into account.
    defocusControl();
    Recalcula();
    w.fieldByName(QStringLiteral("ACRESCIMOS"))
        .setAsCurrency(valor(w, "ACRESCIMO1") + valor(w, "ACRESCIMO2"));
    w.fieldByName(QStringLiteral("DESCONTOS"))
        .setAsCurrency(valor(w, "DESCONTO1") + valor(w, "DESCONTO2"));
    // Pairs each addition and discount with the field holding its account. An amount above zero
    // requires an account: 0.01 with a blank account is refused, while zero with a blank account
    // passes.
    const struct {
        const char* valor;
        plat::DBEdit* conta;
        const char* mensagem;
    } checagens[] = {{"ACRESCIMO1", DBEdit11, "Falta Conta Acréscimo 1 !"},
                     {"ACRESCIMO2", DBEdit12, "Falta Conta Acréscimo 2 !"},
                     {"DESCONTO1", DBEdit13, "Falta Conta Desconto 1 !"},
                     {"DESCONTO2", DBEdit14, "Falta Conta Desconto 2 !"}};
    for (const auto& c : checagens) {
        if (valor(w, c.valor) > plat::Currency() && c.conta->text().trimmed().isEmpty())
            recusaValor(c.mensagem);
    }
    // Refusals here and in the loop above throw, so they come before anything is saved. The net it
    // judges is the one Recalcula has just brought up to date.
    checaValores(w);
    if (!w.editing())
        w.edit();
    // A commit here would also settle the goods return's open transaction, so in that case the row
    // is left unsaved.
    if (!devolucao())
        saveAndCommit();
    // Set only after the checks and the save have gone through, so 1 can be read as confirmed.
    Tag = 1;
    closeForm();
}

void TF_Recebimento_Titulo_Banco_Detalhe::B_SairClick() {
    defocusControl();
    Recalcula();
    Tag = 0;
    closeForm();
    // Repeated after the close so that nothing run while closing can leave the dialog marked as
    // confirmed.
    Tag = 0;
}

void TF_Recebimento_Titulo_Banco_Detalhe::FormClose(plat::CloseAction& action) {
    // During a goods return the base's closing steps are skipped and action keeps the value it
    // came with.
    if (devolucao())
        return;
    forms::TF_DetailGrid2::FormClose(action);
}

// Deletes a work row in one of two ways: outside a goods return the inherited ExcluiRegistro does
// all of it; during one, the user is asked here and the deletion joins the transaction already
// open.
void TF_Recebimento_Titulo_Banco_Detalhe::ExcluiTrabalho(plat::DataSet& table) {
    if (!devolucao()) {
        ExcluiRegistro(table);
        return;
    }
    // The goods return's transaction takes the deletion; the return decides.
    if (plat::messageDlg(QStringLiteral("Deseja excluir registro?"), plat::MsgType::Confirmation,
                         plat::Btn::YesNo) != plat::mrYes)
        return;
    // Recalcula, B_GravaClick and contaClick also work on MainTable, so after this it refers to
    // the table given here.
    MainTable = &table;
    ExcluiNaTransacao(table);
}

void TF_Recebimento_Titulo_Banco_Detalhe::contaClick(plat::DBEdit* edit, plat::Label* label) {
    edit->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->sql().setText(QStringLiteral("SELECT /*PRG# 2331*/ C.DESCRICAO \"Descrição\", "
                                          "C.CONTA \"Conta Contábil\"\n"
                                          "  FROM TALDA_FIS.CONTA_CONTABIL C\n"
                                          " WHERE ") +
                           QLatin1String(kCondicaoEmpresa) +
                           QStringLiteral("\n   AND UPPER(C.DESCRICAO) LIKE :wordsearch\n"
                                          " ORDER BY C.DESCRICAO"));
    // Filled after the text, since the parameter belongs to the statement just set. One assignment
    // serves both places where the condition names :EMPRESA.
    p.Query->paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa());
    p.ResultField = 2;
    p.WordSearch = true;
    const plat::Value v = p.Open();
    // A cancelled search leaves the account as it was.
    if (v.isNull() || !MainTable)
        return;
    // The row must be in edit state before its field can take the chosen account.
    if (!MainTable->editing())
        MainTable->edit();
    // Written to the bound field, not to the text on screen, so the row itself receives the
    // account. This needs the edit to have been bound in the constructor.
    edit->link().field()->setValue(v);
    mostraConta(edit, label);
}

// Shows the description beside an account. A blank, a text that is not a number and 0 clear the
// label without a query; an account the company cannot use leaves it empty. It only informs: no
// account is refused here.
void TF_Recebimento_Titulo_Banco_Detalhe::mostraConta(plat::DBEdit* edit, plat::Label* label) {
    const QString conta = edit->text().trimmed();
    bool numero = false;
    const qint64 codigo = conta.toLongLong(&numero);
    if (!numero || codigo == 0) {
        label->clear();
        return;
    }
    plat::Query q;
    // LIMIT 1 because the company condition can match the same account number twice, once in the
    // company and once in the one it is a branch of.
    q.sql().setText(
        QStringLiteral("SELECT /*PRG# 2331*/ C.DESCRICAO FROM TALDA_FIS.CONTA_CONTABIL C "
                       "WHERE C.CONTA = :CONTA AND ") +
        QLatin1String(kCondicaoEmpresa) + QStringLiteral(" LIMIT 1"));
    q.paramByName(QStringLiteral("CONTA")).setAsInteger(codigo);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa());
    q.open();
    label->setCaption(q.isEmpty() ? QString() : q.field(0).asString());
}

}  // namespace settlement
