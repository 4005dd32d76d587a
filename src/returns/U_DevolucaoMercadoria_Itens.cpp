// The console's choice of order or invoice, its item list and the moves
// into and out of the session's work list.
#include <QSignalBlocker>
#include <cmath>

#include "core/Currency.h"
#include "core/Error.h"
#include "db/Database.h"
#include "frame/Pesquisa.h"
#include "frame/U_TALDA.h"
#include "returns/DevolucaoSql.h"
#include "returns/PassosDevolucao.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "ui/Dialogs.h"

namespace returns {

namespace {

// Gives the first column of the first row. No row gives a null value, just as a NULL column does,
// so callers that must tell the two apart need their own query.
plat::Value primeiro(const QString& texto,
                     std::initializer_list<std::pair<const char*, plat::Value>> ps) {
    auto q = frame::AbreConsulta(texto, ps);
    return q->isEmpty() ? plat::Value() : q->field(0).value();
}

// Runs a statement that returns no rows, on a query of its own, so the form's open lists keep
// their cursors. The names in `ps` must match the markers in the text.
void executa(const QString& texto, std::initializer_list<std::pair<const char*, plat::Value>> ps) {
    plat::Query q;
    q.sql().setText(texto);
    for (const auto& [nome, valor] : ps)
        q.paramByName(QString::fromLatin1(nome)).setValue(valor);
    q.execSql();
}

plat::Value num(double v) {
    return plat::Value(v);
}

// There is no WHERE, so every row the session sees in the work table goes. Callers must run
// AbreWork afterwards, or the grid goes on showing the deleted rows.
const QString kLimpaWork = QStringLiteral("DELETE /*PRG#4327*/ FROM TALDA_VEN.TEMP_ITEM_PEDIDO");

}  // namespace

// Falls back to the order itself when the statement finds no group, so callers can use the result
// as a key without testing it.
double TF_DevolucaoMercadoria::pedidoAgrupado(double pedido) const {
    auto q = frame::AbreConsulta(sql::pedidoAgrupado(), {{"SEQUENCIAL_PEDIDO", num(pedido)}});
    return q->isEmpty() ? pedido : q->field(0).asFloat();
}

// A parent order of a distribution cannot be returned: its children are.
bool TF_DevolucaoMercadoria::pedidoPai() {
    // A blank box and "0" both mean that no order was given; edit_pedidoExit and AtualizaGrid
    // apply the same test.
    const QString texto = edit_pedido->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0"))
        return false;
    // Text that is not a number raises an error here. edit_pedidoExit relies on this when it later
    // converts the same text without checking it.
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok)
        throw plat::Error(QStringLiteral("'%1' não é um número válido.").arg(texto));
    const plat::Value pai = primeiro(
        QStringLiteral("SELECT 1 FROM TALDA_VEN.DISTRIBUICAO_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
        {{"P", num(numero)}});
    // SELECT 1 yields a value only when a distribution row exists, so null means that the order is
    // not a parent.
    if (pai.isNull())
        return false;
    plat::messageBox(QStringLiteral("Pedidos Plataforma\r\rNão é permitido fazer devolução de "
                                    "Pedidos Pai, informe os pedidos filhos."),
                     QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
    // The refused number is selected and focused so that typing replaces it; the true result makes
    // the caller stop before it changes any state.
    edit_pedido->selectAll();
    edit_pedido->setFocus();
    return true;
}

// Resolves the typed order number into sequencial_pedido and its grouped order, then looks for the
// invoices. When there is exactly one invoice, its number, date and client are shown and the
// invoice boxes are locked. An order number that is not found ends the method before any of this.
void TF_DevolucaoMercadoria::edit_pedidoExit() {
    if (pedidoPai())
        return;
    const QString texto = edit_pedido->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        // Clearing the order also unlocks the invoice boxes, which the single-invoice case at the
        // end of this method may have locked.
        sequencial_pedido = 0;
        for (QWidget* w : std::initializer_list<QWidget*>{CurrencyEdit2, Edit1, Edit2})
            w->setEnabled(true);
        return;
    }
    // Company 0 switches the company filter off, because :EMPRESA = 0 is then true for every row.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT PE.SEQUENCIAL_PEDIDO, COALESCE(PE.PEDIDO_PLATAFORMA, 0),\n"
                       "       C.RAZAO_SOCIAL\n"
                       "  FROM TALDA_VEN.PEDIDO PE\n"
                       "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = "
                       "PE.CODIGO_CLIENTE\n"
                       " WHERE PE.NUMERO_PEDIDO = :NUMERO\n"
                       "   AND (PE.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)"),
        {{"NUMERO", num(texto.toDouble())}, {"EMPRESA", num(empresa())}});
    if (q->isEmpty())
        return;
    sequencial_pedido = q->field(0).asFloat();
    const bool plataforma = q->field(1).asInteger() == 1;
    v_razao_cliente = q->field(2).asString();
    // Invoices are looked up by this key. A platform order is first mapped to its group through
    // pedidoAgrupado, while any other order stands for itself.
    sequencial_pedido_agrupado = plataforma ? pedidoAgrupado(sequencial_pedido) : sequencial_pedido;
    auto notas = frame::AbreConsulta(
        QStringLiteral("SELECT SEQUENCIAL_NOTA_SAIDA, NUMERO_NOTA, ESPECIE, SERIE,\n"
                       "       DATA_EMISSAO, COUNT(*) OVER () QTDE\n"
                       "  FROM TALDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P"),
        {{"P", num(sequencial_pedido_agrupado)}});
    // With no invoice or with several, the number goes to zero and the labels are blanked, which
    // leaves the choice of invoice to the user.
    const bool unica = notas->recordCount() == 1;
    CurrencyEdit2->setValue(unica ? plat::Currency::fromInt(notas->field(1).asInteger())
                                  : plat::Currency());
    Label7->setCaption(
        unica ? notas->field(4).value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
              : QString());
    Label10->setCaption(unica ? v_razao_cliente : QString());
    // A platform order's invoice was found through the group, so its number is shown but no
    // invoice key is kept.
    sequencial_nota_saida = unica && !plataforma ? notas->field(0).asFloat() : 0;
    // The boxes lock only while the order box is enabled. CurrencyEdit2Exit disables that box when
    // the invoice was chosen first, and without this test both sides could end up locked at once.
    if (unica && edit_pedido->isEnabled())
        for (QWidget* w : std::initializer_list<QWidget*>{CurrencyEdit2, Edit1, Edit2})
            w->setEnabled(false);
}

// The counterpart of edit_pedidoExit: it finds the invoice from number, ESPECIE, series, company
// and period, then fills in its order and locks the order box. Number 0 drops the invoice key and
// unlocks the order box again.
void TF_DevolucaoMercadoria::CurrencyEdit2Exit() {
    const qint64 numero = qint64(CurrencyEdit2->value().toDouble());
    if (numero == 0) {
        sequencial_nota_saida = 0;
        edit_pedido->setEnabled(true);
        return;
    }
    // The statement compares ESPECIE for equality, so nothing is searched until that box is
    // filled.
    if (Edit1->text().trimmed().isEmpty())
        return;
    // Feeds the last condition of the statement: with '1' invoices of series 'U' are left out,
    // with another value such as '2' they stay. The parameter query is read only when it is open
    // and has a row.
    const QString serieParametro =
        Q_Parametro_Ven->active() && !Q_Parametro_Ven->isEmpty()
            ? Q_Parametro_Ven->fieldByName(QStringLiteral("SERIE")).asString()
            : QString();
    // The period is half-open: an invoice issued late on the final day is still below FIM + 1,
    // while one issued at midnight of the following day is not. The LEFT JOINs keep an invoice
    // that has no client or order row.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT N.SEQUENCIAL_NOTA_SAIDA, N.DATA_EMISSAO, C.RAZAO_SOCIAL,\n"
                       "       N.SEQUENCIAL_PEDIDO, PE.NUMERO_PEDIDO\n"
                       "  FROM TALDA_MAT.NOTA_SAIDA N\n"
                       "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
                       "  LEFT JOIN TALDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = "
                       "N.SEQUENCIAL_PEDIDO\n"
                       " WHERE N.NUMERO_NOTA = :NUMERO AND N.ESPECIE = :ESPECIE AND N.SERIE = "
                       ":SERIE\n"
                       "   AND (N.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
                       "   AND N.DATA_EMISSAO >= CAST(:INICIO AS date)\n"
                       "   AND N.DATA_EMISSAO < CAST(:FIM AS date) + 1\n"
                       "   AND (:SERIE_PARAMETRO <> '1' OR N.SERIE <> 'U')"),
        {{"NUMERO", num(double(numero))},
         {"ESPECIE", plat::Value(Edit1->text().trimmed())},
         {"SERIE", plat::Value(Edit2->text().trimmed())},
         {"EMPRESA", num(empresa())},
         {"INICIO", plat::Value(QDateTime(DateEdit1->date(), QTime()))},
         {"FIM", plat::Value(QDateTime(DateEdit2->date(), QTime()))},
         {"SERIE_PARAMETRO", plat::Value(serieParametro)}});
    if (q->isEmpty())
        return;
    sequencial_nota_saida = q->field(0).asFloat();
    Label7->setCaption(
        q->field(1).value().toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    Label10->setCaption(q->field(2).asString());
    // An invoice without an order leaves the order key and the order box as they were.
    if (!q->field(3).isNull()) {
        sequencial_pedido = q->field(3).asFloat();
        edit_pedido->setText(q->field(4).asString());
    }
    // Mirrors the test in edit_pedidoExit: the order box is locked only if the invoice box is
    // still open, so one of the two always stays usable here.
    if (CurrencyEdit2->isEnabled())
        edit_pedido->setEnabled(false);
    // A single settled title of this invoice is enough to enable B_TituloPagar; if all are open,
    // or there is none, the button goes off.
    const plat::Value liquidados = primeiro(
        QStringLiteral("SELECT COUNT(*) FROM TALDA_FIN.TITULO_RECEBER T\n"
                       "  JOIN TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                       "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                       " WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA AND T.DATA_BAIXA IS NOT NULL"),
        {{"NOTA", num(sequencial_nota_saida)}});
    B_TituloPagar->setEnabled(liquidados.toInt() > 0);
}

// Rebuilds the item list from the boxes and the chosen kind. It picks the order or the invoice
// statement, empties the work list, opens the items and copies the first row's header values into
// the members that the later checks and the wizard's caller read. A parent order, or no order and
// no invoice, returns before anything changes.
void TF_DevolucaoMercadoria::AtualizaGrid() {
    if (pedidoPai())
        return;
    const bool temNota = qint64(CurrencyEdit2->value().toDouble()) != 0;
    const QString texto = edit_pedido->text().trimmed();
    const bool temPedido = !texto.isEmpty() && texto != QLatin1String("0");
    if (!temNota && !temPedido)
        return;
    // %1 takes both the column and its table, %2 the key column. For an invoice the inner part
    // becomes SELECT SEQUENCIAL_CATEGORIA_PEDIDO FROM TALDA_MAT.NOTA_SAIDA WHERE
    // SEQUENCIAL_NOTA_SAIDA = :CHAVE.
    const QString categoria = QStringLiteral(
        "SELECT C.OPERACAO FROM TALDA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "(SELECT %1 WHERE %2 = :CHAVE)");
    double descontoEspecial = 0;
    if (temNota) {
        v_operacao_categoria =
            primeiro(categoria.arg(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO FROM "
                                                  "TALDA_MAT.NOTA_SAIDA"),
                                   QStringLiteral("SEQUENCIAL_NOTA_SAIDA")),
                     {{"CHAVE", num(sequencial_nota_saida)}})
                .toString();
        // Needed only when an invoice was given: without one the order statement is chosen below
        // whatever the discount is.
        descontoEspecial =
            primeiro(QStringLiteral("SELECT PE.DESCONTO_ESPECIAL FROM TALDA_VEN.PEDIDO PE\n"
                                    "  JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = "
                                    "PE.SEQUENCIAL_PEDIDO\n"
                                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                     {{"NOTA", num(sequencial_nota_saida)}})
                .toDouble();
    } else {
        v_operacao_categoria =
            primeiro(
                categoria.arg(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO FROM TALDA_VEN.PEDIDO"),
                              QStringLiteral("SEQUENCIAL_PEDIDO")),
                {{"CHAVE", num(sequencial_pedido)}})
                .toString();
    }
    // A missing parameter row counts as a return by order; only an explicit "N" allows the invoice
    // statement.
    const bool devolucaoPorPedido =
        Q_Parametro_Ven->isEmpty() ||
        Q_Parametro_Ven->fieldByName(QStringLiteral("DEVOLUCAO_MERCADORIA")).asString() !=
            QLatin1String("N");
    // The conditional applies to the whole OR. With parameter "N" and an invoice given, a special
    // discount of 0 gives 0 and the invoice's items are listed; a discount of 5 gives 1 and the
    // order's items are listed.
    utiliza_pedido = devolucaoPorPedido || !temNota || descontoEspecial > 0 ? 1 : 0;
    plat::Query& q = *Q_ItemNota;
    q.close();
    q.sql().setText(utiliza_pedido ? sql::itensPedido() : sql::itensNota());
    // The client number is cut to its whole part, because the box holds a currency value.
    q.paramByName(QStringLiteral("CLIENTE"))
        .setAsFloat(std::trunc(CurrencyEdit1->value().toDouble()));
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa());
    q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(DateEdit1->date());
    q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(DateEdit2->date());
    // The two statements name their key differently, so the parameter set here must follow the
    // same flag that chose the text.
    if (utiliza_pedido)
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial_pedido);
    else
        q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")).setAsFloat(sequencial_nota_saida);
    // Emptied before the list opens: the list leaves out items already in the work table, so rows
    // from the previous choice would hide items of the new one.
    plat::Database::byName(QStringLiteral("Data_Base")).execute(kLimpaWork);
    q.open();
    if (!q.isEmpty()) {
        q.first();
        // valor_nota becomes the limit for the totals checks in SpeedButton5Click and the base of
        // the agreement's percentage in regrasDesconto.
        valor_nota = q.fieldByName(QStringLiteral("TOTAL_GERAL")).asFloat();
        sequencial_pedido = q.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
        pedido_plataforma = q.fieldByName(QStringLiteral("PEDIDO_PLATAFORMA")).asFloat();
        codigo_cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        placa = q.fieldByName(QStringLiteral("PLACA")).asString();
        lacre = q.fieldByName(QStringLiteral("LACRE")).asString();
        transportadora = q.fieldByName(QStringLiteral("TRANSPORTADORA")).asFloat();
        // The item row decides again whether the order is a platform one, since the list may have
        // replaced sequencial_pedido just above.
        sequencial_pedido_agrupado =
            pedido_plataforma == 1 ? pedidoAgrupado(sequencial_pedido) : sequencial_pedido;
        // The parameters change with the query closed, and reopening it reads the row for the
        // first item. moveItem repeats this for each item it moves.
        Q_Representante->close();
        Q_Representante->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setAsFloat(sequencial_pedido);
        Q_Representante->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
            .setValue(q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
        Q_Representante->open();
    }
    SpeedButton3->setEnabled(!q.isEmpty());
    mostraTotaisItens();
    AbreWork();
    // Read only after AbreWork, which reopens the work query; before that the test would see the
    // old rows.
    SpeedButton4->setEnabled(!Q_WorkItemPedido->isEmpty());
    Habilita_Botoes();
    // The work list is empty again, so the sum of agreement shares restarts too. A leftover sum
    // would distort the remainder that SpeedButton3Click works out.
    total_desc_comercial_rateado = 0;
}

// The item list's totals below it; "Icms ST" only when there is some.
void TF_DevolucaoMercadoria::mostraTotaisItens() {
    // Nothing is added up here: the query delivers each total as a column, so reading the current
    // row is enough. A closed or empty list has no row to read and gets a blank caption.
    plat::Query& q = *Q_ItemNota;
    if (!q.active() || q.isEmpty()) {
        Lb_TotaisItens->setCaption(QString());
        return;
    }
    auto total = [&](const char* c) { return q.fieldByName(QString::fromLatin1(c)).asFloat(); };
    const double icms = total("TOTAL_VALOR_ICMS_ST");
    Lb_TotaisItens->setCaption(QStringLiteral("%1  %2  %3")
                                   .arg(total("QUANTIDADE_TOTAL"), 0, 'f', 2)
                                   .arg(total("PESO_TOTAL"), 0, 'f', 3)
                                   .arg(total("TOTAL_GERAL_2"), 0, 'f', 2) +
                               (icms > 0 ? QStringLiteral("  Icms ST %1  %2")
                                               .arg(icms, 0, 'f', 2)
                                               .arg(total("TOTAL_GERAL"), 0, 'f', 2)
                                         : QString()));
}

// Closes and reopens the work list with the parameters of the current kind, extent and
// composition, then redoes the editable columns and the caption. Code that changes the work table
// or one of those choices must call it before reading Q_WorkItemPedido again.
void TF_DevolucaoMercadoria::AbreWork() {
    plat::Query& w = *Q_WorkItemPedido;
    w.close();
    // Kinds 3, 4 and 6 and a weight-loss return by quebraPeso read as "B", the rest as "D".
    const bool bonificacao = tipo() == 3 || tipo() == 4 || tipo() == 6 || quebraPeso();
    w.paramByName(QStringLiteral("INTEGRAL")).setAsInteger(integral() ? 1 : 0);
    w.paramByName(QStringLiteral("TIPO"))
        .setAsString(bonificacao ? QStringLiteral("B") : QStringLiteral("D"));
    w.paramByName(QStringLiteral("TIPO_REPRESENTANTE")).setAsString(composicao());
    w.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencial_pedido);
    w.open();
    colunasEditaveis();
    const QString st = QStringLiteral("Icms ST %1");
    const double icms = totalWork("TOTAL_VALOR_ICMS_ST");
    // With 12.5 of ICMS ST, 100 of discount and a total of 112.5 the caption is "Icms ST 12.50
    // 100.00  112.50"; without ICMS ST the first part is dropped.
    Lb_TotaisWork->setCaption(
        (icms > 0 ? st.arg(icms, 0, 'f', 2) + QStringLiteral("  ") : QString()) +
        QStringLiteral("%1  %2")
            .arg(totalWork("TOTAL_DESCONTO"), 0, 'f', 2)
            .arg(totalWork("TOTAL_GERAL"), 0, 'f', 2));
}

// Decides which of columns 3 and 4 can be typed in. Kind 0 in a partial return opens both with
// CheckBox1 set and only column 3 without it; kinds 0 and 1 in an integral return open neither;
// kinds 3, 4 and 6 open only column 4; kinds 2 and 5 open only column 3.
void TF_DevolucaoMercadoria::colunasEditaveis() {
    bool peso = true;
    bool desc = false;
    if (CheckBox1->isChecked() && tipo() == 0 && !integral()) {
        desc = true;
    } else if ((tipo() == 0 || tipo() == 1) && integral()) {
        peso = false;
    }
    // This test comes last so that it overrides whatever the block above chose.
    if (tipo() == 3 || tipo() == 4 || tipo() == 6) {
        peso = false;
        desc = true;
    }
    // `colunas` is a copy, so the changes reach the grid only through setColumns at the end.
    auto colunas = DBGrid2->columns();
    colunas[3].readOnly = !peso;
    colunas[4].readOnly = !desc;
    for (size_t i = 0; i < colunas.size(); ++i)
        if (i != 3 && i != 4)
            colunas[i].readOnly = true;
    DBGrid2->setColumns(colunas);
}

// AtualizaGrid may return early when no order or invoice is given, so the work table is emptied
// and reopened here in any case: its rows were valued under the previous kind.
void TF_DevolucaoMercadoria::RG_TipoDevolucaoClick() {
    AtualizaGrid();
    Organiza_Componentes();
    plat::Database::byName(QStringLiteral("Data_Base")).execute(kLimpaWork);
    AbreWork();
    Habilita_Botoes();
    // faltaInstrucao needs a flag to fill in; this handler has nothing left to stop, so the flag
    // is not read afterwards.
    bool pare = false;
    faltaInstrucao(pare);
}

// Changing between integral and partial also alters how rows are valued, so the work list starts
// over. AbreWork runs before AtualizaGrid because the latter may return without reopening it.
void TF_DevolucaoMercadoria::RG_ExtensaoClick() {
    Organiza_Componentes();
    plat::Database::byName(QStringLiteral("Data_Base")).execute(kLimpaWork);
    AbreWork();
    AtualizaGrid();
    Habilita_Botoes();
}

// Moves the selected items, or the current one when none is selected, into the work list, and then
// reads both lists again. The item list is not reopened during the loop, so the positions gathered
// beforehand stay valid.
void TF_DevolucaoMercadoria::SpeedButton3Click() {
    plat::Query& q = *Q_ItemNota;
    if (!q.active() || q.isEmpty())
        return;
    std::vector<int> linhas;
    for (const plat::Bookmark& b : DBGrid1->selectedRows())
        linhas.push_back(q.findRow(b));
    // Positions in `linhas` start at 0 while recNo and setRecNo count from 1, hence the -1 here
    // and the +1 in the loop.
    if (linhas.empty())
        linhas.push_back(q.recNo() - 1);
    // Rows move in list order, whatever order they were selected in, so `ultimo` ends as the
    // lowest moved row.
    std::sort(linhas.begin(), linhas.end());
    // Stays null when not even one row was saved, which rules out the remainder update below.
    plat::Value ultimo;
    {
        // Grid signals are held back while the cursor jumps from row to row, and resume at the end
        // of this block.
        QSignalBlocker bloqueio(DBGrid1);
        // An item already returned stops the move; the rows moved before stay.
        for (int linha : linhas) {
            q.setRecNo(linha + 1);
            if (!moveItem())
                break;
            ultimo = q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
        }
    }
    // Reopening drops the moved items, and an empty list then tells that all are in. If the
    // agreement is 100.00 and the shares add up to 99.98, 0.02 is added to the last row's
    // DESCONTO; shares above the agreement give a negative correction.
    q.close();
    q.open();
    // With every item moved, the agreement's rounding remainder goes to the
    // last row saved.
    if (q.isEmpty() && !ultimo.isNull() && total_desc_comercial_rateado != 0 &&
        total_desc_comercial_rateado != desc_comercial)
        executa(QStringLiteral("UPDATE /*PRG#4327*/ TALDA_VEN.TEMP_ITEM_PEDIDO\n"
                               "   SET DESCONTO = DESCONTO + :DIFERENCA\n"
                               " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                {{"DIFERENCA", plat::Value(plat::Currency::fromDouble(desc_comercial -
                                                                      total_desc_comercial_rateado)
                                               .roundedHalfEven(2))},
                 {"SEQUENCIAL_PRODUTO", ultimo}});
    mostraTotaisItens();
    AbreWork();
    Habilita_Botoes();
    SpeedButton3->setEnabled(!q.isEmpty());
    SpeedButton4->setEnabled(!Q_WorkItemPedido->isEmpty());
    // For kinds 4, 5 and 6 this has the final word over Habilita_Botoes: a row in the work list is
    // all the button needs.
    if (tipo() == 4 || tipo() == 5 || tipo() == 6)
        SpeedButton5->setEnabled(!Q_WorkItemPedido->isEmpty());
}

// One item row into the work list, with the quantity and value the kind gives.
bool TF_DevolucaoMercadoria::moveItem() {
    // Works on the row where the caller placed the cursor. A false result means that the item was
    // refused and nothing was written.
    plat::Query& q = *Q_ItemNota;
    auto campo = [&](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)); };
    const double pedido = campo("SEQUENCIAL_PEDIDO").asFloat();
    const QString operacao = primeiro(QStringLiteral("SELECT C.OPERACAO FROM TALDA_VEN.PEDIDO PE\n"
                                                     "  JOIN TALDA_VEN.CATEGORIA_PEDIDO C\n"
                                                     "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = "
                                                     "PE.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                                                     " WHERE PE.SEQUENCIAL_PEDIDO = :P"),
                                      {{"P", num(pedido)}})
                                 .toString();
    // Turns on the rules of regrasDesconto, both for the insert below and for later edits that
    // pass through Q_WorkItemPedidoBeforePost.
    verifica_desconto = true;
    // Must be read for this very product before the value is worked out: its DESCONTO is used
    // below and again in regrasDesconto.
    Q_Representante->close();
    Q_Representante->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido);
    Q_Representante->paramByName(QStringLiteral("SEQUENCIAL_PRODUTO"))
        .setValue(campo("SEQUENCIAL_PRODUTO").value());
    Q_Representante->open();
    const QString comp = composicao();
    const double devolvida = campo("QTDE_DEVOLVIDA").asFloat();
    // 10 returned of a PESO of 10 is refused, 4 of 10 is accepted. The test for more than 0 lets
    // through a row whose PESO is 0, and composition "R" is not tested at all.
    if (comp != QLatin1String("R") && devolvida > 0 && devolvida >= campo("PESO").asFloat()) {
        plat::messageDlg(QStringLiteral("Atenção - Esse Item Já foi devolvido!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return false;
    }
    const bool kg = campo("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("KG");
    double quantidade = 0;
    double desconto = 0;
    // These rows enter with quantity and value 0. Kind 4 escapes this only when the order's
    // category has operation "B", and then takes the full quantity and value.
    const bool zerado = quebraPeso() || tipo() == 3 || tipo() == 6 ||
                        (tipo() == 4 && operacao != QLatin1String("B"));
    if (!zerado) {
        quantidade = kg ? campo("PESO").asFloat() : campo("QUANTIDADE").asFloat();
        // Composition "O" credits a rate per unit of weight, the others unit price times quantity:
        // 12.5 kg at 8.00 gives 100.00. regrasDesconto works the value out again, except where it
        // keeps what it is given, which for a moved row means kind 4 with operation "B".
        if (comp == QLatin1String("O"))
            desconto = Q_Representante->fieldByName(QStringLiteral("DESCONTO")).asFloat() *
                       campo("PESO").asFloat();
        else
            desconto = campo("VALOR_UNITARIO").asFloat() *
                       (kg ? campo(utiliza_pedido ? "QUANTIDADE_PESO" : "PESO").asFloat()
                           : campo("QUANTIDADE").asFloat());
    }
    gravaItem(campo("SEQUENCIAL_PRODUTO").asFloat(), quantidade, desconto);
    return true;
}

// The save rules of a work row, then the row written to the work table.
void TF_DevolucaoMercadoria::gravaItem(double sequencialProduto, double quantidade,
                                       double desconto) {
    // Product, quantity and value come from the caller, but prices, units and totals come from the
    // current row of Q_ItemNota, so the cursor must still be on the item being moved.
    plat::Query& q = *Q_ItemNota;
    auto campo = [&](const char* nome) { return q.fieldByName(QString::fromLatin1(nome)); };
    if (verifica_desconto)
        desconto = regrasDesconto(sequencialProduto, quantidade, campo("VALOR_UNITARIO").asFloat(),
                                  desconto);
    // The unit is stored as "P" for KG and "U" for anything else. QUANTIDADE_CAIXAS takes the
    // list's own quantity even when the moved one is 0. DESCONTO is cut to cents with ties to
    // even, so 10.125 is stored as 10.12, and VALOR_TOTAL_ITEM_NOTA keeps the row's total.
    executa(
        QStringLiteral(
            "INSERT /*PRG#4327*/ INTO TALDA_VEN.TEMP_ITEM_PEDIDO\n"
            "  (SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, DESCONTO,\n"
            "   VALOR_TOTAL_ITEM_NOTA, QUANTIDADE_CAIXAS, QUANTIDADE_FATURAMENTO,\n"
            "   VALOR_UNITARIO_FATURAMENTO, UNIDADE_MEDIDA_FATURAMENTO)\n"
            "VALUES (:SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :TIPO_UNIDADE_MEDIDA,\n"
            "        :DESCONTO, :VALOR_TOTAL_ITEM_NOTA, :QUANTIDADE_CAIXAS,\n"
            "        :QUANTIDADE_FATURAMENTO, :VALOR_UNITARIO_FATURAMENTO,\n"
            "        :UNIDADE_MEDIDA_FATURAMENTO)"),
        {{"SEQUENCIAL_PRODUTO", num(sequencialProduto)},
         {"QUANTIDADE", num(quantidade)},
         {"VALOR_UNITARIO", campo("VALOR_UNITARIO").value()},
         {"TIPO_UNIDADE_MEDIDA",
          plat::Value(campo("TIPO_UNIDADE_MEDIDA").asString() == QLatin1String("KG")
                          ? QStringLiteral("P")
                          : QStringLiteral("U"))},
         {"DESCONTO", plat::Value(plat::Currency::fromDouble(desconto).roundedHalfEven(2))},
         {"VALOR_TOTAL_ITEM_NOTA", campo("VALOR_TOTAL").value()},
         {"QUANTIDADE_CAIXAS", campo("QUANTIDADE").value()},
         {"QUANTIDADE_FATURAMENTO", campo("QUANTIDADE_FATURAMENTO").value()},
         {"VALOR_UNITARIO_FATURAMENTO", campo("VALOR_UNITARIO_FATURAMENTO").value()},
         {"UNIDADE_MEDIDA_FATURAMENTO", campo("UNIDADE_MEDIDA_FATURAMENTO").value()}});
}

// The value a work row credits: the row's total (or the agent's over-price
// for composition "O") unless a bonus keeps what was typed, less the
// commercial agreement's share or a bonus already given for the product.
double TF_DevolucaoMercadoria::regrasDesconto(double produto, double quantidade, double unitario,
                                              double desconto) {
    // Besides its result, this method updates desc_comercial, desc_comercial_rateado and their
    // running total, so a call is not free of side effects.
    const double total = unitario * quantidade;
    // Only kinds 3, 4 and 6 can keep the given value, and then only with CheckBox1 set or in a
    // partial return; an integral one without it is recalculated.
    const bool mantem =
        (tipo() == 3 || tipo() == 4 || tipo() == 6) && (CheckBox1->isChecked() || !integral());
    // 12.5 at a unit price of 8.00 gives 100.00; for composition "O" with a rate of 0.40 it gives
    // 5.00.
    if (!mantem)
        desconto =
            composicao() == QLatin1String("O")
                ? Q_Representante->fieldByName(QStringLiteral("DESCONTO")).asFloat() * quantidade
                : total;
    // A SUM over no rows is NULL and counts as 0 here, which leads to the agreement branch.
    const double bonificado =
        primeiro(
            QStringLiteral("SELECT SUM(I.DESCONTO) FROM TALDA_VEN.ITEM_DEVOLUCAO_PEDIDO I\n"
                           "  JOIN TALDA_VEN.DEVOLUCAO_PEDIDO D ON D.ID_DEVOLUCAO_PEDIDO = "
                           "I.ID_DEVOLUCAO_PEDIDO\n"
                           " WHERE D.TIPO_DEVOLUCAO = 'B' AND D.SEQUENCIAL_PEDIDO_DEVOLVIDO = :P\n"
                           "   AND I.SEQUENCIAL_PRODUTO = :PRODUTO"),
            {{"P", num(sequencial_pedido_agrupado)}, {"PRODUTO", num(produto)}})
            .toDouble();
    // The two deductions exclude each other: a product that already had a bonus does not also lose
    // an agreement share.
    if (bonificado <= 0) {
        // Only orders with ABATIMENTO_TITULO_DEVOLUCAO = 1 give a row. At 2 percent, an item total
        // of 100.00 has a share of 2.000 and an invoice of 5000.00 an allowance of 100.000. The
        // casts to numeric are what allow ROUND with a number of decimals.
        auto acordo = frame::AbreConsulta(
            QStringLiteral(
                "SELECT ROUND(IP.DESCONTO_CONTRATUAL, 2) DESCONTO_CONTRATUAL,\n"
                "       ROUND(CAST(:TOTAL_ITEM AS numeric) * IP.DESCONTO_CONTRATUAL / 100, "
                "3) VALOR_DESCONTO_CONTRATUAL,\n"
                "       ROUND(CAST(:TOTAL_NOTA AS numeric) * IP.DESCONTO_CONTRATUAL / 100, "
                "3) ABATIMENTO_PEDIDO_AGRUPADO,\n"
                "       ROUND(PE.ABATIMENTO_TITULO, 2) ABATIMENTO_TITULO\n"
                "  FROM TALDA_VEN.PEDIDO PE\n"
                "  JOIN TALDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = "
                "PE.SEQUENCIAL_PEDIDO\n"
                " WHERE PE.SEQUENCIAL_PEDIDO = :P AND IP.SEQUENCIAL_PRODUTO = :PRODUTO\n"
                "   AND PE.ABATIMENTO_TITULO_DEVOLUCAO = 1"),
            {{"TOTAL_ITEM", num(total)},
             {"TOTAL_NOTA", num(valor_nota)},
             {"P", num(sequencial_pedido)},
             {"PRODUTO", num(produto)}});
        if (!acordo->isEmpty()) {
            // A platform order takes the percentage of the invoice total, any other order the
            // allowance stored on it.
            const double abatimento =
                acordo
                    ->fieldByName(pedido_plataforma == 1
                                      ? QStringLiteral("ABATIMENTO_PEDIDO_AGRUPADO")
                                      : QStringLiteral("ABATIMENTO_TITULO"))
                    .asFloat();
            // An allowance of 0 does not erase a value found for an earlier item.
            if (abatimento != 0 && abatimento != desc_comercial)
                desc_comercial = abatimento;
            desc_comercial_rateado =
                acordo->fieldByName(QStringLiteral("VALOR_DESCONTO_CONTRATUAL")).asFloat();
            // SpeedButton3Click compares this sum with desc_comercial to find the rounding
            // remainder.
            total_desc_comercial_rateado += desc_comercial_rateado;
            // The 100.00 of the example above becomes 98.00; a share of 0 or less leaves the value
            // alone.
            if (desc_comercial_rateado > 0)
                desconto -= desc_comercial_rateado;
        }
    } else if (!integral()) {
        // With an invoice chosen, its own order is used for the weight, which may differ from the
        // one in sequencial_pedido.
        const double pedido = sequencial_nota_saida != 0
                                  ? primeiro(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM "
                                                            "TALDA_MAT.NOTA_SAIDA WHERE "
                                                            "SEQUENCIAL_NOTA_SAIDA = :N"),
                                             {{"N", num(sequencial_nota_saida)}})
                                        .toDouble()
                                  : sequencial_pedido;
        const double peso =
            primeiro(
                QStringLiteral("SELECT QUANTIDADE_PESO FROM TALDA_VEN.ITEM_PEDIDO\n"
                               " WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PRODUTO"),
                {{"P", num(pedido)}, {"PRODUTO", num(produto)}})
                .toDouble();
        // The bonus comes off only when the whole ordered weight returns, compared to two
        // decimals: 12.503 and 12.5 both give 1250 and match, so 100.00 less a bonus of 15.00 is
        // 85.00. A smaller quantity keeps its full value.
        if (std::round(peso * 100) == std::round(quantidade * 100))
            desconto -= bonificado;
    }
    return desconto;
}

// Applies to an edited row the same value rules that gravaItem applies to a moved one. With
// verifica_desconto off, the typed quantity is kept and the typed value is only rounded to cents.
void TF_DevolucaoMercadoria::Q_WorkItemPedidoBeforePost() {
    plat::Query& w = *Q_WorkItemPedido;
    auto campo = [&](const char* nome) -> plat::Field& {
        return w.fieldByName(QString::fromLatin1(nome));
    };
    double quantidade = campo("QUANTIDADE").asFloat();
    double desconto = campo("DESCONTO").asFloat();
    if (verifica_desconto) {
        if (utiliza_pedido == 1) {
            // The number of decimals falls back to 3 when the parameter is NULL or its query has
            // no row. With 2 decimals 12.346 becomes 12.35, with 3 it stays as typed.
            const plat::Value casas =
                Q_Parametro_Ven->active() && !Q_Parametro_Ven->isEmpty()
                    ? Q_Parametro_Ven->fieldByName(QStringLiteral("CASA_DECIMAL_PESO_NFE")).value()
                    : plat::Value();
            quantidade = primeiro(QStringLiteral("SELECT ROUND(CAST(:QUANTIDADE AS numeric), "
                                                 "CAST(:CASAS_DECIMAIS AS integer)) QUANTIDADE"),
                                  {{"QUANTIDADE", num(quantidade)},
                                   {"CASAS_DECIMAIS", casas.isNull() ? plat::Value(3) : casas}})
                             .toDouble();
        }
        // The rounded quantity is passed on, so that value and stored quantity agree.
        desconto = regrasDesconto(campo("SEQUENCIAL_PRODUTO").asFloat(), quantidade,
                                  campo("VALOR_UNITARIO").asFloat(), desconto);
    }
    // The results go to the two GRAVAD fields and the typed ones stay untouched; the reload after
    // the post then shows what was stored.
    campo("QUANTIDADE_GRAVADA").setValue(num(quantidade));
    campo("DESCONTO_GRAVADO")
        .setValue(plat::Value(plat::Currency::fromDouble(desconto).roundedHalfEven(2)));
}

// The row goes to the work table at once and the list is read again.
void TF_DevolucaoMercadoria::Q_WorkItemPedidoAfterPost() {
    plat::Query& w = *Q_WorkItemPedido;
    // Taken before the reload, which loses the cursor.
    const plat::Value produto = w.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
    // applyUpdates sends the pending row to the database and commitUpdates then clears it from the
    // cache, so it is not sent again.
    w.applyUpdates();
    w.commitUpdates();
    // AbreWork closes the query whose post is still under way, so the reload is queued until
    // control is back in an event loop, a modal dialog's included. With `this` as context, Qt
    // drops the call if the form is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, produto] {
            AbreWork();
            // Puts the cursor back on the edited product, so the user stays on the same row.
            Q_WorkItemPedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), {produto});
        },
        Qt::QueuedConnection);
}

// Takes the current item back out of the work list. The deletion goes by product, so every work
// row of that product leaves.
void TF_DevolucaoMercadoria::SpeedButton4Click() {
    plat::Query& w = *Q_WorkItemPedido;
    if (!w.active() || w.isEmpty())
        return;
    executa(QStringLiteral("DELETE /*PRG#4327*/ FROM TALDA_VEN.TEMP_ITEM_PEDIDO\n"
                           " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
            {{"SEQUENCIAL_PRODUTO", w.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value()}});
    // Reading the list again brings the removed item back, because it is no longer in the work
    // table.
    if (Q_ItemNota->active()) {
        Q_ItemNota->close();
        Q_ItemNota->open();
    }
    mostraTotaisItens();
    AbreWork();
    Habilita_Botoes();
    SpeedButton3->setEnabled(Q_ItemNota->active() && !Q_ItemNota->isEmpty());
    // `w` is the query that AbreWork has just reopened, so this sees the rows left after the
    // deletion.
    SpeedButton4->setEnabled(!w.isEmpty());
}

namespace {

// The look-up dialog over a statement, word search on "Contendo".
plat::Value pesquisa(QWidget* caixa, const QString& texto, int resultado, int campo) {
    frame::PesquisaCampo c;
    c.edit = caixa;
    c.sql = texto;
    // Both numbers are column positions counted from 1: B_NotaClick passes 6 to get
    // SEQUENCIAL_NOTA_SAIDA, its sixth column, and 1 to search by invoice number first.
    c.resultado = resultado;
    c.campoPadrao = campo;
    c.operadorPadrao = 1;
    c.dialogo = frame::PesquisaDialogo::Global2;
    return frame::PesquisaValor(c);
}

// A date of the period as the statement reads it; the look-up dialogs take
// no parameters, so the values are written in from the boxes' own typed
// values, never from free text.
QString dia(const QDate& d) {
    // The ISO form puts year, month and day in a fixed order, so the statement does not depend on
    // regional settings.
    return QStringLiteral("DATE '%1'").arg(d.toString(Qt::ISODate));
}

}  // namespace

void TF_DevolucaoMercadoria::B_ClienteClick() {
    const plat::Value v =
        pesquisa(CurrencyEdit1,
                 QStringLiteral("SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\",\n"
                                "       NOME_FANTAZIA \"Fantasia\" FROM TALDA_FIN.CLIENTE"),
                 1, 2);
    // Null means that nothing was chosen, and the box keeps its content.
    if (v.isNull())
        return;
    CurrencyEdit1->setValue(plat::Currency::fromInt(v.toInt()));
    // Called directly so that a client picked here goes through the same steps as one typed in.
    CurrencyEdit1Exit();
}

void TF_DevolucaoMercadoria::B_NotaClick() {
    QString filtro;
    // The list is narrowed to the known order only while the invoice box is empty; with a number
    // in it, invoices of other orders can be picked too.
    if (sequencial_pedido != 0 && qint64(CurrencyEdit2->value().toDouble()) == 0)
        filtro = QStringLiteral("\n   AND N.SEQUENCIAL_PEDIDO = %1").arg(qint64(sequencial_pedido));
    // 0 for company or client opens that filter. `filtro` already has its number filled in and is
    // joined after the arg calls, so they cannot touch it.
    const plat::Value v = pesquisa(
        CurrencyEdit2,
        QStringLiteral("SELECT N.NUMERO_NOTA \"Nota Saída\", N.ESPECIE \"Espécie\", N.SERIE "
                       "\"Série\",\n"
                       "       P.NUMERO_PEDIDO \"Pedido\", N.DATA_EMISSAO \"Emissão\",\n"
                       "       N.SEQUENCIAL_NOTA_SAIDA \"Código\"\n"
                       "  FROM TALDA_MAT.NOTA_SAIDA N\n"
                       "  JOIN TALDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                       " WHERE (N.CODIGO_EMPRESA = %1 OR %1 = 0)\n"
                       "   AND (N.CODIGO_CLIENTE = %2 OR %2 = 0)\n"
                       "   AND N.DATA_EMISSAO >= %3 AND N.DATA_EMISSAO < %4 + 1\n"
                       "   AND COALESCE(P.SITUACAO, ' ') <> 'C'\n"
                       "   AND TALDA.PERMISSAO_EMPRESA(N.CODIGO_EMPRESA) = 1")
                .arg(empresa())
                .arg(qint64(CurrencyEdit1->value().toDouble()))
                .arg(dia(DateEdit1->date()), dia(DateEdit2->date())) +
            filtro,
        6, 1);
    if (v.isNull())
        return;
    sequencial_nota_saida = v.toDouble();
    // The dialog returns only the key, so the number, ESPECIE and series that CurrencyEdit2Exit
    // searches by are read here.
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT N.NUMERO_NOTA, N.ESPECIE, N.SERIE, N.SEQUENCIAL_PEDIDO\n"
                       "  FROM TALDA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :N"),
        {{"N", num(sequencial_nota_saida)}});
    if (q->isEmpty())
        return;
    CurrencyEdit2->setValue(plat::Currency::fromInt(q->field(0).asInteger()));
    Edit1->setText(q->field(1).asString());
    Edit2->setText(q->field(2).asString());
    if (!q->field(3).isNull())
        sequencial_pedido = q->field(3).asFloat();
    // CurrencyEdit2Exit finds the invoice again from the boxes and does the labels and the
    // locking; with number 0 it would drop the key just chosen.
    if (q->field(0).asInteger() != 0)
        CurrencyEdit2Exit();
}

void TF_DevolucaoMercadoria::B_PedidoClick() {
    // The period applies to DATA_FATURAMENTO, although the list shows DATA_EMISSAO, and only
    // orders with SITUACAO 'F' appear. The fourth column, the order's key, is returned.
    const plat::Value v = pesquisa(
        edit_pedido,
        QStringLiteral("SELECT P.NUMERO_PEDIDO \"Pedido\", C.RAZAO_SOCIAL \"Cliente\",\n"
                       "       P.DATA_EMISSAO \"Emissão\", P.SEQUENCIAL_PEDIDO \"Código\"\n"
                       "  FROM TALDA_VEN.PEDIDO P\n"
                       "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
                       " WHERE (P.CODIGO_EMPRESA = %1 OR %1 = 0)\n"
                       "   AND (P.CODIGO_CLIENTE = %2 OR %2 = 0)\n"
                       "   AND P.DATA_FATURAMENTO >= %3 AND P.DATA_FATURAMENTO < %4 + 1\n"
                       "   AND TALDA.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1\n"
                       "   AND P.SITUACAO = 'F'")
            .arg(empresa())
            .arg(qint64(CurrencyEdit1->value().toDouble()))
            .arg(dia(DateEdit1->date()), dia(DateEdit2->date())),
        4, 1);
    if (v.isNull())
        return;
    sequencial_pedido = v.toDouble();
    auto q = frame::AbreConsulta(
        QStringLiteral("SELECT P.NUMERO_PEDIDO, C.RAZAO_SOCIAL FROM TALDA_VEN.PEDIDO P\n"
                       "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = "
                       "P.CODIGO_CLIENTE\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :P"),
        {{"P", num(sequencial_pedido)}});
    if (q->isEmpty())
        return;
    edit_pedido->setText(q->field(0).asString());
    v_razao_cliente = q->field(1).asString();
    const QString texto = edit_pedido->text().trimmed();
    // A blank or "0" number would make edit_pedidoExit reset sequencial_pedido, losing the order
    // just picked.
    if (!texto.isEmpty() && texto != QLatin1String("0"))
        edit_pedidoExit();
}

// Client and supplier are matched through their common ID_ENTIDADE, and the entity must also have
// type 3. codigo_cliente comes from the first item row in AtualizaGrid, so the items must have
// been listed before.
void TF_DevolucaoMercadoria::B_TituloPagarClick() {
    auto q = frame::AbreConsulta(
        QStringLiteral(
            "SELECT F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL\n"
            "  FROM TALDA_FIN.CLIENTE C\n"
            "  JOIN TALDA_VEN.RELACIONAMENTO_ENTIDADE RE ON RE.ID_ENTIDADE = C.ID_ENTIDADE\n"
            "  JOIN TALDA_VEN.TIPO_ENTIDADE TE ON TE.ID_TIPO_ENTIDADE = RE.ID_TIPO_ENTIDADE\n"
            "  JOIN TALDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE C.CODIGO_CLIENTE = :CLIENTE AND TE.CODIGO_TIPO_ENTIDADE = 3"),
        {{"CLIENTE", num(codigo_cliente)}});
    if (q->isEmpty()) {
        plat::messageDlg(QStringLiteral("Para criar um Título a Pagar para o Cliente selecionado, "
                                        "é necessário cadastrá-lo como Fornecedor!"),
                         plat::MsgType::Warning, plat::Btn::Ok);
        return;
    }
    // The whole total of the item list is offered as the value; a closed or empty list, as after
    // all items were moved, offers 0.
    const double valor = Q_ItemNota->active() && !Q_ItemNota->isEmpty()
                             ? Q_ItemNota->fieldByName(QStringLiteral("TOTAL_GERAL")).asFloat()
                             : 0;
    // The step is a replaceable hook and may be unset, in which case the click ends without
    // effect.
    if (Passos().tituloPagarFornecedor)
        Passos().tituloPagarFornecedor(this, q->field(0).asFloat(), q->field(1).asString(), valor);
}

}  // namespace returns
