/*
 * Values pending titles at a base date, stores the amounts as rows of a work table and turns those
 * rows into a settlement. The b_baixarClick handler drives the run: it picks the titles, checks
 * that the type is permitted for them, reads the company parameters and then takes one of two
 * routes. Kinds B, C and V may take several titles and hand the filtered work rows to a modal
 * form; the other kinds settle the current title through an edit dialog and a direct insert. Both
 * routes share Q_Recebimento_Titulo, whose text is sql_anterior plus a temporary filter, so that
 * text must be put back afterwards. The cheque handlers at the end fill in and complete the rows
 * of Q_Cheque_Pre.
 */
#include "settlement/U_Recebimento_Titulo.h"

#include <set>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Recebimento_Titulo_Banco.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Cheque.h"
#include "settlement/U_Recebimento_Titulo_Conversao.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"

// "&Baixar": the amount rule, the work rows it fills and the settlement each
// kind of settlement type makes of them, and the cheque rows a cheque
// receipt enters.
namespace settlement {

using recebimento_interno::inteiro;
using recebimento_interno::kBarras;
using recebimento_interno::kChave;
using recebimento_interno::kNumero;
using recebimento_interno::moeda;

namespace {

// Wide enough for an amount times a percentage, both in four decimals.
__extension__ typedef __int128 Largo;

// a × pct / 100, rounded half away from zero to cents.
plat::Currency percentual(plat::Currency a, plat::Currency pct) {
    // The raw values carry four decimals, so the product carries eight and can outgrow 64 bits.
    // For 1234.56 at 2.5 percent it is 12345600 × 25000 = 308640000000.
    const Largo p = Largo(a.raw()) * pct.raw();
    // One scale factor brings the product back to four decimals and the 100 turns the percentage
    // into a fraction, which makes the divisor 1000000.
    const Largo d = Largo(plat::Currency::kScale) * 100;
    // C++ division truncates toward zero, so half the divisor is added with the sign of the
    // product. The example gives 308640, which is 30.8640.
    const Largo q = (p >= 0 ? p + d / 2 : p - d / 2) / d;
    // The quotient still has four decimals; the last step brings it to cents, here 30.86.
    return plat::Currency::fromRaw(int64_t(q)).rounded(2);
}

plat::Value contaOuNulo(qint64 codigo) {
    return codigo == 0 ? plat::Value(0LL) : plat::Value(static_cast<long long>(codigo));
}

}  // namespace

// Pure calculation: it reads no dataset and takes the days overdue as given instead of deriving
// them from the base date. The flags are independent, so a fine, interest, discount or abatement
// flagged for both slots is added to both. Example: open value 1000.00, three days overdue, fine
// 20.00 and interest 5.00 both flagged for increment 1, abatement 10.00 flagged for discount 1, no
// discount date; increment 1 is 25.00 and discount 1 is 10.00.
ValoresRecebimento RegraValores(const TituloPendente& t, const ParametrosRecebimento& p,
                                const QDate& dataBase) {
    ValoresRecebimento v;
    v.bruto = t.valorAberto;
    // The account codes are copied whether or not an amount ends up in their slot, so a row can
    // carry an account beside a zero amount.
    v.contaAcrescimo1 = p.contaAcrescimo1;
    v.contaAcrescimo2 = p.contaAcrescimo2;
    v.contaDesconto1 = p.contaDesconto1;
    v.contaDesconto2 = p.contaDesconto2;
    if (t.diasAtraso > 0) {
        if (p.acrescimo1Multa)
            v.acrescimo1 += t.valorMulta;
        if (p.acrescimo1Mora)
            v.acrescimo1 += t.valorMora;
        if (p.acrescimo2Multa)
            v.acrescimo2 += t.valorMulta;
        if (p.acrescimo2Mora)
            v.acrescimo2 += t.valorMora;
    }
    // The discount date itself still earns the discount. The validity test comes first because an
    // invalid date stands for a title without one.
    if (t.dataDesconto.isValid() && dataBase <= t.dataDesconto) {
        // The percentage applies to the gross alone; fine and interest added above do not enlarge
        // the discount.
        const plat::Currency desconto = percentual(v.bruto, t.descontoPercentual);
        if (p.desconto1DescontoAte)
            v.desconto1 += desconto;
        if (p.desconto2DescontoAte)
            v.desconto2 += desconto;
    }
    if (p.desconto1Abatimento)
        v.desconto1 += t.abatimento;
    if (p.desconto2Abatimento)
        v.desconto2 += t.abatimento;
    // The net comes last because it needs the final increments and discounts. It uses the same
    // ValorLiquido that later recomputes the net from a work row, so both follow one formula.
    v.liquido = ValorLiquido({v.bruto, v.acrescimo1, v.acrescimo2, v.desconto1, v.desconto2});
    return v;
}

// The values are returned by position, in the order gross, increments, discounts that RegraValores
// also passes to ValorLiquido. Changing the order here would put amounts in the wrong slots
// without a compile error.
ValoresBaixa ValoresDoTrabalho(const plat::DataSet& linha) {
    auto campo = [&linha](const char* c) { return moeda(linha.fieldByName(QLatin1String(c))); };
    return {campo("VALOR_BRUTO"), campo("ACRESCIMO1"), campo("ACRESCIMO2"), campo("DESCONTO1"),
            campo("DESCONTO2")};
}
// ------------------------------------------------------------------ Baixar

ParametrosRecebimento TF_Recebimento_Titulo::leParametros(qint64 empresa) {
    // The parameters hold account keys, while the work row carries account codes, hence one join
    // per slot. The outer joins keep the parameter row when a slot has no account, and NVL then
    // reports that slot as 0. Q_Recebimento_TituloBeforePost makes the reverse trip from code to
    // key.
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ NVL(A1.CONTA, 0) CONTA_A1, NVL(A2.CONTA, 0) CONTA_A2,\n"
        "       NVL(D1.CONTA, 0) CONTA_D1, NVL(D2.CONTA, 0) CONTA_D2,\n"
        "       P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, P.REC_ACRESCIMO2_MULTA,\n"
        "       P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO1_ABATIMENTO,\n"
        "       P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO\n"
        "  FROM TALDA_FIN.PARAMETROS P\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1\n"
        "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    q.open();
    if (q.isEmpty()) {
        plat::messageDlg(
            QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"),
            plat::MsgType::Warning, plat::Btn::Ok);
        // The user has already been told, so the abort carries no message of its own. It unwinds
        // b_baixarClick before a work row is written.
        throw plat::SilentAbort();
    }
    // A flag counts as set when the column holds exactly 1; other numbers read as not set.
    auto flag = [&q](const char* c) { return inteiro(q.fieldByName(QLatin1String(c))) == 1; };
    ParametrosRecebimento p;
    p.contaAcrescimo1 = inteiro(q.fieldByName(QStringLiteral("CONTA_A1")));
    p.contaAcrescimo2 = inteiro(q.fieldByName(QStringLiteral("CONTA_A2")));
    p.contaDesconto1 = inteiro(q.fieldByName(QStringLiteral("CONTA_D1")));
    p.contaDesconto2 = inteiro(q.fieldByName(QStringLiteral("CONTA_D2")));
    p.acrescimo1Multa = flag("REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = flag("REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = flag("REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = flag("REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = flag("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1Abatimento = flag("REC_DESCONTO1_ABATIMENTO");
    p.desconto2DescontoAte = flag("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2Abatimento = flag("REC_DESCONTO2_ABATIMENTO");
    return p;
}

// Removes the title filter that a settlement appends to sql_anterior. It has to run before new
// work rows are appended, so that they go into the unfiltered query.
void TF_Recebimento_Titulo::restauraTrabalho() {
    plat::Query& w = *Q_Recebimento_Titulo;
    w.close();
    w.sql().setText(sql_anterior);
    w.setUpdateObject(&Upd_Recebimento_Titulo);
    w.open();
}

// One work row for the current pending row, valued by the amount rule (all
// zero for the direct kinds of a full return), written at once.
void TF_Recebimento_Titulo::preencheTrabalho(const ParametrosRecebimento& p) {
    // Works on the row where the pending list's cursor stands, so the caller positions the list
    // first. The work query must already be open, which restauraTrabalho takes care of.
    plat::Query& t = *Q_Titulo_Aberto;
    plat::Query& w = *Q_Recebimento_Titulo;
    auto campo = [&t](const char* c) -> const plat::Field& {
        return t.fieldByName(QLatin1String(c));
    };
    w.append();
    auto set = [&w](const char* c, const plat::Value& v) {
        w.fieldByName(QLatin1String(c)).setValue(v);
    };
    set("SEQUENCIAL_TITULO_RECEBER", campo("SEQUENCIAL_TITULO_RECEBER").value());
    set("SEQUENCIAL_MOVIMENTO_BANCARIO", plat::Value(1));
    set("SEQUENCIAL_CHEQUE_PRE", plat::Value(1));
    // In a full goods return, kinds D, F and N bypass the amount rule: the amounts become zero and
    // the account codes null, so no account keys are looked up for them either.
    const bool zerado = devolucao_integral && QStringLiteral("DFN").contains(v_tipo_baixa);
    if (zerado) {
        for (const char* c :
             {"VALOR_LIQUIDO", "VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            set(c, plat::Value(plat::Currency()));
        for (const char* c : {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"})
            set(c, plat::Value());
    } else {
        TituloPendente tp;
        tp.valorAberto = moeda(campo("VALOR_ABERTO"));
        tp.valorMulta = moeda(campo("VALOR_MULTA"));
        tp.valorMora = moeda(campo("VALOR_MORA"));
        tp.abatimento = moeda(campo("ABATIMENTO"));
        tp.descontoPercentual = moeda(campo("DESCONTO"));
        // A null date is left out so that tp.dataDesconto stays invalid, which RegraValores reads
        // as a title without early-payment discount.
        if (!campo("DATA_DESCONTO").isNull())
            tp.dataDesconto = campo("DATA_DESCONTO").asDateTime().date();
        tp.diasAtraso = inteiro(campo("DIAS_ATRASO"));
        const ValoresRecebimento v = RegraValores(tp, p, DataBase->date());
        set("VALOR_LIQUIDO", plat::Value(v.liquido));
        set("VALOR_BRUTO", plat::Value(v.bruto));
        set("CONTA_CA1", contaOuNulo(v.contaAcrescimo1));
        set("CONTA_CA2", contaOuNulo(v.contaAcrescimo2));
        set("CONTA_CD1", contaOuNulo(v.contaDesconto1));
        set("CONTA_CD2", contaOuNulo(v.contaDesconto2));
        set("ACRESCIMO1", plat::Value(v.acrescimo1));
        set("ACRESCIMO2", plat::Value(v.acrescimo2));
        set("DESCONTO1", plat::Value(v.desconto1));
        set("DESCONTO2", plat::Value(v.desconto2));
    }
    set("CODIGO_TIPO_BAIXA", plat::Value(Edit3->text().trimmed().toLongLong()));
    set("DATA", plat::Value(QDateTime(DataBase->date(), QTime(0, 0))));
    gravaTrabalho();
}

void TF_Recebimento_Titulo::gravaTrabalho() {
    plat::Query& w = *Q_Recebimento_Titulo;
    AplicaNaTransacao(w, [&w] { w.post(); });
}

// Translates the four account codes of the work row into the account keys the settlement insert
// reads. A code that is null, 0 or not found sets its key to null, which also clears a key left
// from an earlier post when the code was changed.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost() {
    plat::Query& w = *Q_Recebimento_Titulo;
    static const std::pair<const char*, const char*> contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                                                                 {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                                                                 {"CONTA_CD1", "CONTA_DESCONTO1"},
                                                                 {"CONTA_CD2", "CONTA_DESCONTO2"}};
    const qint64 empresa = empresaReferencia();
    for (const auto& [codigo, chave] : contas) {
        const plat::Field& c = w.fieldByName(QLatin1String(codigo));
        plat::Value encontrada;
        if (!c.isNull() && c.asInteger() != 0) {
            plat::Query q;
            // An account matches if it belongs to the reference company or to a company that lists
            // it as a branch. When both own the code, the lowest company code wins: for company 7,
            // a branch of company 1, the account of company 1 is taken.
            q.sql().setText(QStringLiteral(
                "SELECT /*PRG# 2330*/ C.CODIGO_CONTA_CONTABIL FROM TALDA_FIS.CONTA_CONTABIL C\n"
                " WHERE C.CONTA = :CONTA\n"
                "   AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN\n"
                "        (SELECT F.CODIGO_EMPRESA FROM TALDA_FIS.FILIAL F\n"
                "          WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))\n"
                " ORDER BY C.CODIGO_EMPRESA LIMIT 1"));
            q.paramByName(QStringLiteral("CONTA")).setAsInteger(c.asInteger());
            q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
            q.open();
            if (!q.isEmpty())
                encontrada = q.field(0).value();
        }
        w.fieldByName(QLatin1String(chave)).setValue(encontrada);
    }
}

// The order matters: the type and the list are checked before the work table is emptied, the
// permission check comes before valuing, and the parameters are read before the first work row. An
// early return therefore leaves no new work rows behind.
void TF_Recebimento_Titulo::b_baixarClick() {
    plat::Query& t = *Q_Titulo_Aberto;
    if (Edit3->text().trimmed().toLongLong() == 0) {
        plat::messageDlg(QStringLiteral("Tipo de baixa inválida !"), plat::MsgType::Information,
                         plat::Btn::Ok);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    if (!verificaTipo())
        return;
    if (!t.active() || t.isEmpty())
        return;
    {
        // Rows of an earlier settlement must go first, because recebimentoConversao counts the
        // clients over the whole work table and would include those leftovers.
        plat::Query limpa;
        limpa.sql().setText(QStringLiteral("DELETE FROM WORK_RECEBIMENTO"));
        limpa.execSql();
    }

    // The titles of this settlement, in list order: the selected rows, and the
    // current row when nothing is selected, when the kind settles one title,
    // or when the titles were gathered one by one.
    const bool multiplo = QStringLiteral("BCV").contains(v_tipo_baixa);
    // Record numbers start at 1 and grid rows at 0, so the third title has recNo 3 and row 2.
    // Later calls to setRecNo add the 1 back.
    const int atual = t.recNo() - 1;
    // A set keeps the rows in ascending order and holds a row once, even if it is both selected
    // and current.
    std::set<int> linhas;
    if (multiplo)
        for (int r : DBGrid3->selectedRows())
            linhas.insert(r);
    const int c = ComboBox1->itemIndex();
    // For kinds B, C and V, the criteria kChave, kNumero and kBarras add the current row to an
    // existing selection. With rows 2 and 5 selected and the cursor on row 3, they settle 2, 3 and
    // 5, while another criterion settles 2 and 5. The set is never empty after this.
    if (!multiplo || linhas.empty() || c == kChave || c == kNumero || c == kBarras)
        linhas.insert(atual);

    const int colunaChave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    // List 1 is the one the permission query below reads through CHAVE = 1. It is emptied first so
    // that titles from an earlier use are not checked again.
    frame::ClearInList(1);
    for (int r : linhas)
        frame::AddToInList(1, t.valueAt(r, colunaChave));

    // Every title of the settlement must allow the type.
    {
        plat::Query q;
        // The joined table holds the forbidden pairs of collection species and settlement type, so
        // a returned row is a title that blocks the settlement. One such title stops the whole
        // selection, and the message names each blocked title.
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG# 2330*/ T.NUMERO_TITULO FROM TALDA_FIN.TITULO_RECEBER T\n"
            "  JOIN TALDA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA P\n"
            "    ON P.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND P.CODIGO_TIPO_BAIXA = :TIPO\n"
            " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT C.NUMERO FROM TALDA.CLAUSULA_IN C "
            "WHERE C.CHAVE = 1)\n"
            " ORDER BY T.NUMERO_TITULO"));
        q.paramByName(QStringLiteral("TIPO")).setAsInteger(Edit3->text().trimmed().toLongLong());
        q.open();
        if (!q.isEmpty()) {
            QStringList numeros;
            for (q.first(); !q.eof(); q.next())
                numeros << q.field(0).asString();
            plat::messageDlg(QStringLiteral("O tipo de baixa selecionado não é permitido para a "
                                            "espécie de cobrança do(s) título(s): ") +
                                 numeros.join(QStringLiteral(", ")) + QStringLiteral("!"),
                             plat::MsgType::Information, plat::Btn::Ok);
            return;
        }
    }
    // The cursor has to be on the current title here: in return mode empresaReferencia takes the
    // company from that row, and liquidacaoDireta settles the row the cursor is on.
    t.setRecNo(atual + 1);
    const ParametrosRecebimento p = leParametros(empresaReferencia());

    // The direct kinds end here, since liquidacaoDireta restores the work query and refreshes the
    // pending list itself.
    if (!multiplo) {
        liquidacaoDireta(p);
        return;
    }

    // The cheque query gets its base text back here; recebimentoCheque later sets its parameters
    // and opens it.
    Q_Cheque_Pre->close();
    Q_Cheque_Pre->sql().setText(sql_anterior_cheque);
    restauraTrabalho();
    plat::Currency total;
    QStringList chaves;
    // The list cursor moves to each chosen title before its work row is made, because
    // preencheTrabalho reads the current pending row. The parameters were read once and serve the
    // whole selection.
    for (int r : linhas) {
        t.setRecNo(r + 1);
        preencheTrabalho(p);
        // The net is recalculated from the row just written. Nets of 100.00 and 250.50 give a
        // total of 350.50, which the bank form shows.
        total += ValorLiquido(ValoresDoTrabalho(*Q_Recebimento_Titulo));
        chaves << QString::number(
            t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger());
    }
    t.first();
    DBGrid3->clearSelection();
    plat::Query& w = *Q_Recebimento_Titulo;
    // The forms work on this query, so it is reopened on the chosen titles alone, for example IN
    // (15,22). The movement number 1 is the value preencheTrabalho puts in new rows. The key list
    // has at least one entry, which keeps the IN clause valid.
    w.close();
    w.sql().setText(sql_anterior + QStringLiteral("\n   AND W.SEQUENCIAL_MOVIMENTO_BANCARIO = 1\n"
                                                  "   AND W.SEQUENCIAL_TITULO_RECEBER IN (%1)")
                                       .arg(chaves.join(QLatin1Char(','))));
    w.open();

    // The selection to this point admits B, V and C, so the last branch is the cheque kind.
    if (v_tipo_baixa == QLatin1String("B"))
        recebimentoBanco(total);
    else if (v_tipo_baixa == QLatin1String("V"))
        recebimentoConversao();
    else
        recebimentoCheque();

    // The forms are modal, so the filter is no longer needed here. The base text goes back and the
    // pending list is reloaded, whether the user settled or gave up.
    w.close();
    w.sql().setText(sql_anterior);
    Reativa_Sql();
}

void TF_Recebimento_Titulo::recebimentoBanco(plat::Currency total) {
    plat::Query& w = *Q_Recebimento_Titulo;
    auto* banco = plat::Form::create<TF_Recebimento_Titulo_Banco>();
    F_Recebimento_Titulo_Banco = banco;
    try {
        banco->DateEdit1->setDate(DataBase->date());
        banco->Label9->setCaption(
            plat::fmt::formatFloat(QStringLiteral("#,###,###,##0.00"), total));
        w.first();
        // A single title lends its number to the movement; several titles share the word DIVERSOS.
        // The first call above puts the cursor on the row that is read.
        banco->Edit7->setText(w.recordCount() < 2
                                  ? w.fieldByName(QStringLiteral("NUMERO_TITULO")).asString()
                                  : QStringLiteral("DIVERSOS"));
        plat::Query e;
        e.sql().setText(
            QStringLiteral("SELECT /*PRG# 2330*/ E.CODIGO_HISTORICO_RECEBIMENTO, I.DESCRICAO\n"
                           "  FROM TALDA_FIS.EMPRESA E\n"
                           "  LEFT JOIN TALDA_FIN.INDICE I ON I.CODIGO_INDICE = E.CODIGO_INDICE\n"
                           " WHERE E.CODIGO_EMPRESA = :EMPRESA"));
        e.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresaReferencia());
        e.open();
        banco->Edit5->setText(e.isEmpty() ? QString() : e.field(0).asString());
        banco->Edit5Exit(false);
        banco->Label14->setCaption(e.isEmpty() ? QString() : e.field(1).asString());
        // Reopening with a null key keeps a movement loaded earlier from being carried into this
        // new one.
        Q_Movimento->close();
        Q_Movimento->paramByName(QStringLiteral("sequencial_movimento_bancario"))
            .setValue(plat::Value());
        Q_Movimento->open();
        banco->operacao = QStringLiteral("N");
        banco->showModal();
    } catch (...) {
        // The form is released on the error path as well, and the exception travels on to the
        // caller.
        banco->release();
        throw;
    }
    banco->release();
}

void TF_Recebimento_Titulo::recebimentoCheque() {
    // Only the cheques entered from now on are listed.
    const qint64 ultima = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.sq_cheque_pre"));
    plat::Query& c = *Q_Cheque_Pre;
    c.close();
    c.paramByName(QStringLiteral("ultima_sequence")).setAsInteger(ultima);
    c.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(DataBase->date(), QTime(0, 0)));
    c.open();
    auto* tela = plat::Form::create<TF_Recebimento_Titulo_Cheque>();
    F_Recebimento_Titulo_Cheque = tela;
    try {
        tela->operacao_cheque = QStringLiteral("N");
        tela->showModal();
    } catch (...) {
        tela->release();
        throw;
    }
    tela->release();
}

void TF_Recebimento_Titulo::recebimentoConversao() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ COUNT(DISTINCT T.CODIGO_CLIENTE) FROM WORK_RECEBIMENTO W\n"
        "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "W.SEQUENCIAL_TITULO_RECEBER"));
    q.open();
    // A conversion needs titles of a single client. COUNT returns one row even for an empty table,
    // so the field can be read without an empty check. The refusal comes before the form is
    // created, and b_baixarClick still restores the query and list.
    if (q.field(0).asInteger() > 1) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    auto* tela = plat::Form::create<TF_Recebimento_Titulo_Conversao>();
    F_Recebimento_Titulo_Conversao = tela;
    try {
        tela->Q_Titulo_Destino->close();
        tela->Q_Titulo_Destino->open();
        tela->showModal();
    } catch (...) {
        tela->release();
        throw;
    }
    tela->release();
}

// Settles the one title under the list cursor: it writes the work row, lets the user edit it in
// the dialog and inserts the settlement if the dialog was confirmed.
void TF_Recebimento_Titulo::liquidacaoDireta(const ParametrosRecebimento& p) {
    plat::Query& t = *Q_Titulo_Aberto;
    plat::Query& w = *Q_Recebimento_Titulo;
    restauraTrabalho();
    preencheTrabalho(p);
    const qint64 chave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asInteger();
    // The dialog edits this query's current row, so it is narrowed to the title just written.
    w.close();
    w.sql().setText(sql_anterior +
                    QStringLiteral("\n   AND W.SEQUENCIAL_TITULO_RECEBER = %1").arg(chave));
    w.open();

    auto* dialogo = plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = dialogo;
    int tag = 0;
    try {
        dialogo->habilitaData();
        dialogo->AlteraRegistro(w);
        // The result is copied out because the dialog is released before it is used. The value 1
        // leads to the insert; other values leave the title unsettled.
        tag = dialogo->Tag;
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();

    // Settled or refused, the pending list shows what is open now.
    auto encerra = [this, &w] {
        w.close();
        w.sql().setText(sql_anterior);
        Reativa_Sql();
    };
    // The work query must be restored and the list reloaded on failure too, for instance when the
    // title was settled by someone else, so the cleanup runs before the exception is passed on.
    try {
        if (tag == 1 && !w.isEmpty())
            gravaLiquidacaoDireta();
    } catch (...) {
        encerra();
        throw;
    }
    encerra();
}

// The settlement row of the work row, in a short transaction of its own (in a
// goods return, under a savepoint of the return's): the title is locked and
// what is open of it read again before the row goes in, so a title another
// clerk settled meanwhile is refused and nothing is written.
void TF_Recebimento_Titulo::gravaLiquidacaoDireta() {
    plat::Query& w = *Q_Recebimento_Titulo;
    TransacaoLiquidacao acao("liquidacao_direta");
    acao.executa([&] {
        // The lock comes before the insert and inside the same transaction, otherwise the open
        // value could change between check and write. The key is paired with the gross, not the
        // net, since the gross is measured against the open value before increments and discounts.
        TravaTitulos(acao.banco(),
                     {{inteiro(w.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))),
                       moeda(w.fieldByName(QStringLiteral("VALOR_BRUTO")))}});
        plat::Query ins;
        ins.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.RECEBIMENTO_FATURA /*PRG# 2330*/\n"
            "  (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO,\n"
            "   VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,\n"
            "   CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
            "VALUES (:SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, "
            ":VALOR_BRUTO,\n"
            "   :VALOR_LIQUIDO, :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA,\n"
            "   :CONTA_ACRESCIMO2, :CONTA_DESCONTO1, :CONTA_DESCONTO2, :OBSERVACAO)"));
        for (const char* c : {"SEQUENCIAL_TITULO_RECEBER", "CONTA_ACRESCIMO1", "CODIGO_TIPO_BAIXA",
                              "CONTA_ACRESCIMO2", "CONTA_DESCONTO1", "CONTA_DESCONTO2"})
            ins.paramByName(QLatin1String(c))
                .setAsInteger(inteiro(w.fieldByName(QLatin1String(c))));
        for (const char* c : {"VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"})
            ins.paramByName(QLatin1String(c)).setAsCurrency(moeda(w.fieldByName(QLatin1String(c))));
        // The net is worked out again from the row's amounts instead of being read from its
        // VALOR_LIQUIDO, so the stored net agrees with the amounts stored beside it even after
        // edits in the dialog.
        ins.paramByName(QStringLiteral("VALOR_LIQUIDO"))
            .setAsCurrency(ValorLiquido(ValoresDoTrabalho(w)));
        ins.paramByName(QStringLiteral("DATA"))
            .setAsDateTime(w.fieldByName(QStringLiteral("DATA")).asDateTime());
        ins.paramByName(QStringLiteral("OBSERVACAO"))
            .setAsString(w.fieldByName(QStringLiteral("OBSERVACAO")).asString());
        ins.execSql();
    });
}
// ------------------------------------------------------------------ cheques

void TF_Recebimento_Titulo::Q_Cheque_PreBeforeInsert() {
    // Despite its name, the field receives the number of cheque rows present before the insert,
    // not a sum of money; it is 0 while the query is closed.
    v_total_cheques_inserido = Q_Cheque_Pre->active() ? Q_Cheque_Pre->recordCount() : 0;
}

// Gives a new cheque row its defaults: company, base date, its own sequence number, the
// representative of the current work row, the bank account typed in the cheque form and the cheque
// species from the company's parameters.
void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert() {
    plat::Query& c = *Q_Cheque_Pre;
    auto set = [&c](const char* n, const plat::Value& v) {
        // A column the query does not have is passed over, so a default for it is dropped without
        // an error.
        if (plat::Field* f = c.findField(QLatin1String(n)))
            f->setValue(v);
    };
    const qint64 empresa = empresaReferencia();
    set("TIPO_PESSOA", plat::Value(QStringLiteral("F")));
    set("CODIGO_EMPRESA", plat::Value(static_cast<long long>(empresa)));
    set("CODIGO_EMPRESA_LOCAL", plat::Value(static_cast<long long>(empresa)));
    set("NUMERO_COBRANCA", plat::Value(0));
    set("DATA", plat::Value(QDateTime(DataBase->date(), QTime(0, 0))));
    set("SEQUENCIAL_CHEQUE_PRE", plat::Value(static_cast<long long>(frame::NextSequenceValue(
                                     QStringLiteral("talda_fin.sq_cheque_pre")))));
    if (Q_Recebimento_Titulo->active() && !Q_Recebimento_Titulo->isEmpty())
        set("CODIGO_REPRESENTANTE",
            Q_Recebimento_Titulo->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).value());
    if (F_Recebimento_Titulo_Cheque) {
        const plat::Value conta = frame::LookupValue(
            QStringLiteral("TALDA_FIN.CONTA_CORRENTE"), QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"),
            QStringLiteral("NUMERO_CONTA"), QString(),
            plat::Value(F_Recebimento_Titulo_Cheque->Edit3->text().trimmed()));
        // A cheque cannot be entered without a known bank account. The focus returns to the
        // account number if that field can be edited, and the half-made row is discarded before
        // the abort, so it cannot be posted later.
        if (conta.isNull()) {
            plat::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"),
                             plat::MsgType::Error, plat::Btn::Ok);
            if (F_Recebimento_Titulo_Cheque->Edit3->isEnabled())
                F_Recebimento_Titulo_Cheque->Edit3->setFocus();
            c.cancel();
            c.cancelUpdates();
            throw plat::SilentAbort();
        }
        set("SEQUENCIAL_CONTA_CORRENTE", conta);
    }
    const plat::Value especie = frame::LookupValue(
        QStringLiteral("TALDA_FIN.PARAMETROS"), QStringLiteral("SEQUENCIAL_ESPECIE_CHEQUE"),
        QStringLiteral("CODIGO_EMPRESA"), QString(), plat::Value(static_cast<long long>(empresa)));
    // The parameters hold the species key, while the row shows its code and description, which
    // takes two more lookups. Without a configured species both stay unset.
    if (!especie.isNull()) {
        set("CODIGO_ESPECIE",
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                               QStringLiteral("CODIGO_ESPECIE"),
                               QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), especie));
        set("DESCRICAO_ESPECIE",
            frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                               QStringLiteral("DESCRICAO"),
                               QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), QString(), especie));
    }
}

// Turns the codes the user sees into the keys the table stores, just before the cheque row is
// posted. A code without a match stores a null key and raises no message here.
void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost() {
    plat::Query& c = *Q_Cheque_Pre;
    plat::Query a;
    a.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ A.SEQUENCIAL_AGENCIA FROM TALDA_FIN.AGENCIA A "
        "WHERE A.CODIGO_AGENCIA = :CODIGO_AGENCIA AND A.CODIGO_BANCO = :CODIGO_BANCO LIMIT 1"));
    a.paramByName(QStringLiteral("CODIGO_AGENCIA"))
        .setAsString(c.fieldByName(QStringLiteral("CODIGO_AGENCIA")).asString());
    // Agency code and bank code are matched together, because an agency code by itself does not
    // identify the bank.
    a.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setAsInteger(inteiro(c.fieldByName(QStringLiteral("CODIGO_BANCO"))));
    a.open();
    c.fieldByName(QStringLiteral("SEQUENCIAL_AGENCIA"))
        .setValue(a.isEmpty() ? plat::Value() : a.field(0).value());
    // The species key is looked up again from the code in the row, so a code changed after the
    // defaults were set gets its own key.
    plat::Query e;
    e.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ E.SEQUENCIAL_ESPECIE_TITULO FROM TALDA_FIN.ESPECIE_TITULO E "
        "WHERE E.CODIGO_ESPECIE = :CODIGO_ESPECIE"));
    e.paramByName(QStringLiteral("CODIGO_ESPECIE"))
        .setAsString(c.fieldByName(QStringLiteral("CODIGO_ESPECIE")).asString());
    e.open();
    c.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setValue(e.isEmpty() ? plat::Value() : e.field(0).value());
}
}  // namespace settlement
