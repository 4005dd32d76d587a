/*
 * Lists the receivable settlements of a period from four sources, shows the titles behind the
 * current row, and lets the user undo, correct or print from it. One union query feeds the upper
 * grid, and its key columns tell which source a row came from. That kind then selects the detail
 * query, the enabled buttons, the statements of an undo and the table a correction writes to.
 * Moving the cursor reloads the details, while a change to the data reloads the list or the
 * details afterwards. The queries, widgets and handlers must be built before the list is first
 * opened, because the open events touch the buttons.
 */
#include "settlement/U_Recebimento_Titulo.h"

#include <QHBoxLayout>

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_EntryGrid2.h"
#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "settlement/U_Recebimento_Titulo_Interno.h"
#include "ui/Application.h"
#include "ui/Menus.h"

// The "Títulos Liquidados" tab: the settlements of a period, the titles of
// one, and undoing or correcting them.
namespace settlement {

using recebimento_interno::consultaNomeada;
using recebimento_interno::inteiro;
using recebimento_interno::kFormatoValorRecebimento;
using recebimento_interno::kPeriodo;

namespace {

// One branch per source; each keeps receiving types the user may use, the
// titles of the company and local company, and the period.
const char* const kCondicaoLiquidados =
    "   AND B.RECEBER = 1 AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
    "   AND (T.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0) AND T.CODIGO_EMPRESA_LOCAL = :LOCAL\n";

// Builds the list as four unioned branches with the same column order: invoice receipts, bank
// movements, pre-dated cheques and conversions. Each branch fills its own key column and puts 0 in
// those it does not use, and tipoLiquidado reads the kind of a row back from that pattern. A new
// branch must keep both the column order and a key pattern that can be told apart.
QString textoLiquidados() {
    // The shared condition starts with AND and uses the aliases T and B, so each branch needs a
    // WHERE clause before it and must join the title as T and the settlement type as B.
    const QString c = QString::fromUtf8(kCondicaoLiquidados);
    // DISTINCT folds the rows multiplied by the title joins: a movement that settles three titles
    // under one type joins to three rows but is listed once, so its value enters the total once.
    // Type V is left out of the first branch and required in the last, so a conversion of two
    // titles appears as one conversion row and not as two receipts. The totals are computed after
    // the outer type filter, so they cover just the rows listed. The single arg call fills all
    // four %1 markers.
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ X.*, SUM(X.VALOR) OVER () VALOR_TOTAL,\n"
               "       COUNT(*) OVER () QUANTIDADE_TOTAL\n"
               "  FROM (\n"
               "SELECT DISTINCT R.DATA, CAST('T I T' AS varchar(20)) ESPECIE,\n"
               "       CAST(T.NUMERO_TITULO AS varchar(30)) DOCUMENTO, R.VALOR_LIQUIDO VALOR,\n"
               "       R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA,\n"
               "       T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO, 0 CHEQUE_PRE,\n"
               "       CAST(B.DESCRICAO AS varchar(60)) DESCRICAO_HISTORICO, B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_FATURA R\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE B.TIPO <> 'V' AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT DATE_TRUNC('day', M.DATA), CAST(M.CODIGO_ESPECIE_MOVIMENTO AS "
               "varchar(20)),\n"
               "       CAST(M.DOCUMENTO AS varchar(30)), M.VALOR, 0, 0, "
               "M.SEQUENCIAL_MOVIMENTO_BANCARIO, "
               "0,\n"
               "       CAST(H.DESCRICAO AS varchar(60)), B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO R\n"
               "  JOIN TALDA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = "
               "R.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               "  LEFT JOIN TALDA_FIN.HISTORICO_BANCARIO H ON H.CODIGO_HISTORICO_BANCARIO = "
               "M.CODIGO_HISTORICO\n"
               " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL AND T.VALOR_RECEBIDO IS NOT "
               "NULL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT DATE_TRUNC('day', C.DATA), CAST('P R E' AS varchar(20)),\n"
               "       CAST(C.NUMERO_CHEQUE AS varchar(30)), C.VALOR, 0, 0, 0, "
               "C.SEQUENCIAL_CHEQUE_PRE,\n"
               "       CAST(B.DESCRICAO AS varchar(60)), B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R\n"
               "  JOIN TALDA_FIN.LINK_RECEBIMENTO_CHEQUE L ON L.ID_RECEBIMENTO_TITULO_CHEQUE = "
               "R.ID_RECEBIMENTO_TITULO_CHEQUE\n"
               "  JOIN TALDA_FIN.CHEQUE_PRE C ON C.SEQUENCIAL_CHEQUE_PRE = "
               "L.SEQUENCIAL_CHEQUE_PRE\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL AND T.VALOR_RECEBIDO IS NOT "
               "NULL\n%1"
               "UNION ALL\n"
               "SELECT DISTINCT V.DATA, CAST('CONV.' AS varchar(20)),\n"
               "       CAST(V.SEQUENCIAL_CONVERSAO AS varchar(30)),\n"
               "       (SELECT SUM(D.VALOR) FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER ID\n"
               "          JOIN TALDA_FIN.TITULO_RECEBER D ON D.SEQUENCIAL_TITULO_RECEBER = "
               "ID.SEQUENCIAL_TITULO_DESTINO\n"
               "         WHERE ID.SEQUENCIAL_CONVERSAO = V.SEQUENCIAL_CONVERSAO),\n"
               "       V.SEQUENCIAL_CONVERSAO, 0, 0, 0, CAST('CONVERSÃO DE TÍTULOS' AS "
               "varchar(60)),\n"
               "       B.CODIGO_TIPO_BAIXA\n"
               "  FROM TALDA_FIN.CONVERSAO_TITULO_RECEBER V\n"
               "  JOIN TALDA_FIN.ITEM_CONVERSAO_RECEBER I ON I.SEQUENCIAL_CONVERSAO = "
               "V.SEQUENCIAL_CONVERSAO\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "I.SEQUENCIAL_TITULO_ORIGEM\n"
               "  JOIN TALDA_FIN.RECEBIMENTO_FATURA R ON R.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER\n"
               "  JOIN TALDA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA\n"
               " WHERE B.TIPO = 'V' AND V.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL\n%1"
               ") X\n"
               " WHERE (X.CODIGO_TIPO_BAIXA = :TIPO_BAIXA OR :TIPO_BAIXA = 0)\n"
               " ORDER BY X.DATA")
        .arg(c);
}

// The titles of one settlement, from its settlement table R.
QString textoDetalhe(const QString& tabela, const QString& chave, const QString& condicao) {
    // The markers are the table, the key column and the condition. The key column is selected so
    // that b_modificaClick can find the same settlement row again. NVL wraps each part before the
    // addition because a null part would make the sum null: 5 plus null has to show 5.
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ E.CODIGO_ESPECIE, T.NUMERO_TITULO, "
               "T.SEQUENCIAL_TITULO_RECEBER,\n"
               "       T.CODIGO_CLIENTE,\n"
               "       SUBSTR(TALDA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER), 1, "
               "40) DESCRICAO,\n"
               "       R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO, %2\n"
               "  FROM %1 R\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "R.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
               "T.SEQUENCIAL_ESPECIE_TITULO\n"
               " WHERE %3\n"
               " ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO")
        .arg(tabela, chave, condicao);
}

// The work query's columns over a settlement row, for correcting its accounts.
QString textoCorrecao(const QString& tabela, const QString& colunasChave, const QString& condicao) {
    // The key columns in %2 must come out under the names that the modify statements expect after
    // OLD_, such as SEQUENCIAL_RECEBIMENTO_FATURA. The account joins are left joins because a
    // settlement may have none of the four accounts set, and an inner join would then drop the row
    // that is to be corrected.
    return QStringLiteral(
               "SELECT /*PRG# 2330*/ %2, W.SEQUENCIAL_TITULO_RECEBER, W.CONTA_ACRESCIMO1,\n"
               "       W.CODIGO_TIPO_BAIXA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, "
               "W.ACRESCIMO2,\n"
               "       W.DESCONTO1, W.DESCONTO2, W.DATA, W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1,\n"
               "       W.CONTA_DESCONTO2, W.OBSERVACAO, T.CODIGO_CLIENTE, T.CODIGO_EMPENHO,\n"
               "       T.CODIGO_EMPRESA, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.DATA_DESCONTO, "
               "T.DESCONTO,\n"
               "       T.VALOR, T.CODIGO_REPRESENTANTE, E.CODIGO_ESPECIE,\n"
               "       CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1, CD2.CONTA "
               "CONTA_CD2,\n"
               "       PKG_TITULO_RECEBER.VALOR_ABERTO(W.SEQUENCIAL_TITULO_RECEBER) "
               "VALOR_ABERTO,\n"
               "       NVL(W.ACRESCIMO1 + W.ACRESCIMO2, 0) ACRESCIMOS,\n"
               "       NVL(W.DESCONTO1 + W.DESCONTO2, 0) DESCONTOS\n"
               "  FROM %1 W\n"
               "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
               "W.SEQUENCIAL_TITULO_RECEBER\n"
               "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
               "T.SEQUENCIAL_ESPECIE_TITULO\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_ACRESCIMO1\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_ACRESCIMO2\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_DESCONTO1\n"
               "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = "
               "W.CONTA_DESCONTO2\n"
               " WHERE %3")
        .arg(tabela, colunasChave, condicao);
}

// Writes the four account columns and nothing else, so amounts, dates and settlement type stay as
// they are whatever the work query holds. The condition passed in must identify exactly the row
// being corrected.
QString modificaContas(const QString& tabela, const QString& onde) {
    return QStringLiteral(
               "UPDATE %1 SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = "
               ":CONTA_ACRESCIMO2,\n"
               "       CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2\n"
               " WHERE %2")
        .arg(tabela, onde);
}

// SQLSTATE restrict_violation: what an undo rests on is in use.
const char* const kDesfazerRecusado = "23001";

// A server function run for its effect on the rows of one key.
void chamaLiquidado(const QString& texto, const plat::Value& chave) {
    // The function is called through a SELECT, so the query is opened rather than executed; the
    // returned value is not read. The text must name its parameter CHAVE.
    plat::Query q;
    q.sql().setText(texto);
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    q.open();
    q.close();
}

// Runs a statement with one parameter. The parameter's name is passed in because the callers'
// statements call it CHAVE, TITULO or MOVIMENTO. The number of affected rows is not checked, so a
// key that matches nothing passes silently.
void executaLiquidado(const QString& texto, const char* parametro, const plat::Value& valor) {
    plat::Query q;
    q.sql().setText(texto);
    q.paramByName(QLatin1String(parametro)).setValue(valor);
    q.execSql();
}

}  // namespace

// Creates the queries first, then the data sources over them, then the widgets, and connects the
// handlers last. The lambdas given to Q_Baixa use buttons that are created further down, so
// Q_Baixa must not be opened before this method has finished.
void TF_Recebimento_Titulo::criaLiquidados() {
    Q_Baixa = consultaNomeada(QStringLiteral("Q_Baixa"), textoLiquidados());
    Q_Baixa->afterOpen = [this](plat::DataSet& ds) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            ds.fieldByName(QLatin1String(c)).setDisplayFormat(kFormatoValorRecebimento);
        const bool linhas = !ds.isEmpty();
        // Undoing needs permite_cancelar to be 1 as well as a row to undo. SpeedButton2 is held to
        // the same permission in Q_BaixaAfterScroll.
        b_cancelar->setEnabled(linhas && permite_cancelar == 1);
        // This is the coarse setting for a list with rows; Q_BaixaAfterScroll narrows it to the
        // kinds whose accounts can be corrected.
        b_modifica->setEnabled(linhas);
        if (!linhas) {
            // With no settlement listed there is nothing to detail, so all four detail queries are
            // closed; otherwise the lower grid would go on showing the titles of the previous
            // search.
            for (plat::Query* q :
                 {Q_Recebimento_Fatura.get(), Q_Recebimento.get(),
                  Q_Recebimento_Titulo_Cheque.get(), Q_Recebimento_Conversao.get()})
                q->close();
            SpeedButton2->setEnabled(false);
            B_Imprime->setVisible(false);
        }
    };
    Q_Baixa->afterScroll = [this](plat::DataSet&) { Q_BaixaAfterScroll(); };
    DS_Baixa = std::make_unique<plat::DataSource>(Q_Baixa.get());
    // Common construction of the four detail queries. They all come from textoDetalhe and so share
    // the four amount columns formatted here; a detail query without one of them would not fit
    // this handler.
    auto detalhe = [](const char* nome, const QString& texto) {
        auto q = consultaNomeada(QLatin1String(nome), texto);
        q->afterOpen = [](plat::DataSet& ds) {
            for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
                ds.fieldByName(QLatin1String(c)).setDisplayFormat(QStringLiteral(",0.00"));
        };
        return q;
    };
    // The parameter names in these conditions are the ones Q_BaixaAfterScroll fills in, so a
    // rename has to be made in both places.
    Q_Recebimento_Fatura = detalhe(
        "Q_Recebimento_Fatura",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA")));
    Q_Recebimento = detalhe(
        "Q_Recebimento",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
                     QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO"),
                     QStringLiteral("R.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO_BANCARIO")));
    // Receipts are tied to a cheque through a link table, so the subquery gathers every receipt
    // linked to the cheque; one cheque can therefore show several titles.
    Q_Recebimento_Titulo_Cheque =
        detalhe("Q_Recebimento_Titulo_Cheque",
                textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                             QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE"),
                             QStringLiteral("R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT "
                                            "L.ID_RECEBIMENTO_TITULO_CHEQUE FROM "
                                            "TALDA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE "
                                            "L.SEQUENCIAL_CHEQUE_PRE = :CHEQUE_PRE)")));
    // Reads the same receipt table as the invoice query, but by conversion number, and keeps just
    // the titles that the conversion took in as origin. The titles it produced are not shown here;
    // B_ImprimeClick reads those.
    Q_Recebimento_Conversao = detalhe(
        "Q_Recebimento_Conversao",
        textoDetalhe(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                     QStringLiteral("R.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                     QStringLiteral("R.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO AND "
                                    "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT "
                                    "I.SEQUENCIAL_TITULO_ORIGEM FROM "
                                    "TALDA_FIN.ITEM_CONVERSAO_RECEBER I WHERE "
                                    "I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO)")));
    // Starts on the invoice query only to have a data set; Q_BaixaAfterScroll points it at
    // whichever detail query fits the current row.
    DS_Detalhe = std::make_unique<plat::DataSource>(Q_Recebimento_Fatura.get());
    // The added row with code 0 stands for no filter, matching the test :TIPO_BAIXA = 0 in the
    // list query. Ordering by code puts it ahead of any positive code. The casts give both halves
    // of the union the same column types.
    Q_Tipo_Baixa = consultaNomeada(
        QStringLiteral("Q_Tipo_Baixa"),
        QStringLiteral("SELECT /*PRG# 2330*/ CAST(0 AS numeric) CODIGO_TIPO_BAIXA, "
                       "CAST('<Todos>' AS varchar(60)) DESCRICAO FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT B.CODIGO_TIPO_BAIXA, CAST(B.DESCRICAO AS varchar(60)) FROM "
                       "TALDA_FIN.TIPO_BAIXA B\n"
                       " WHERE B.TIPO IN ('C', 'B', 'N', 'D', 'F', 'V') AND B.RECEBER = 1\n"
                       "   AND PKG_TIPO_BAIXA.PERMISSAO_USUARIO(B.CODIGO_TIPO_BAIXA) = 1\n"
                       " ORDER BY 1"));
    DS_Tipo_Baixa = std::make_unique<plat::DataSource>(Q_Tipo_Baixa.get());

    // Each correction statement finds its row by the key the work query loaded, and
    // b_modificaClick picks the one that belongs to the table it reads from. Pairing a table with
    // another table's statement would look for key columns that were not selected.
    Upd_Recebimento_Fatura.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
        QStringLiteral("ID_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA")));
    // A bank movement can hold one receipt per title, so the movement number alone would change
    // the accounts of all its titles; the title number narrows the update to one.
    Upd_Recebimento.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
        QStringLiteral("SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO AND "
                       "SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER")));
    Upd_Recebimento_Cheque.modifySql().setText(modificaContas(
        QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
        QStringLiteral("ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE")));

    auto* lt = new QVBoxLayout(TabSheet2);
    auto* filtro = new QHBoxLayout();
    filtro->addWidget(
        new plat::Label(QStringLiteral("Label8"), QStringLiteral("Período"), TabSheet2));
    DateEdit3 = new plat::DateEdit(QStringLiteral("DateEdit3"), TabSheet2);
    DateEdit4 = new plat::DateEdit(QStringLiteral("DateEdit4"), TabSheet2);
    filtro->addWidget(DateEdit3);
    filtro->addWidget(DateEdit4);
    filtro->addWidget(
        new plat::Label(QStringLiteral("Label9"), QStringLiteral("Tipo Baixa"), TabSheet2));
    DBLookupComboBox2 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox2"), TabSheet2);
    DBLookupComboBox2->setListSource(DS_Tipo_Baixa.get(), QStringLiteral("CODIGO_TIPO_BAIXA"),
                                     QStringLiteral("DESCRICAO"));
    filtro->addWidget(DBLookupComboBox2, 1);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Executa"), TabSheet2);
    SpeedButton1->setHint(QStringLiteral("Executa Consulta"));
    filtro->addWidget(SpeedButton1);
    lt->addLayout(filtro);

    auto* movimento =
        new plat::GroupBox(QStringLiteral("GroupBox2"), QStringLiteral("Movimento"), TabSheet2);
    auto* lm = new QVBoxLayout(movimento);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), movimento);
    DBGrid1->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data"), 80},
                         {QStringLiteral("CODIGO_TIPO_BAIXA"), QStringLiteral("Tipo"), 50},
                         {QStringLiteral("ESPECIE"), QStringLiteral("Esp."), 50},
                         {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento"), 100},
                         {QStringLiteral("DESCRICAO_HISTORICO"), QStringLiteral("Histórico"), 220},
                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 100}});
    // Read-only because a row joins data of several tables; changes go through the buttons, which
    // know the table behind each kind.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Baixa.get());
    lm->addWidget(DBGrid1);
    auto* totais = new QHBoxLayout();
    b_cancelar =
        new plat::SpeedButton(QStringLiteral("b_cancelar"), QStringLiteral("C&ancelar"), movimento);
    B_Imprime =
        new plat::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("Im&prime"), movimento);
    B_Imprime->setHint(QStringLiteral("Imprime os titulos"));
    totais->addWidget(b_cancelar);
    totais->addWidget(B_Imprime);
    totais->addStretch();
    totais->addWidget(new plat::Label(QString(), QStringLiteral("Quantidade"), movimento));
    DBTextQuantidade = new plat::DBText(QStringLiteral("DBTextQuantidade"), movimento);
    // The totals are window columns repeated on every row, so they can be read from whatever row
    // is current. With rows of 100, 50 and 25, each one carries QUANTIDADE_TOTAL 3 and VALOR_TOTAL
    // 175.
    DBTextQuantidade->setDataField(DS_Baixa.get(), QStringLiteral("QUANTIDADE_TOTAL"));
    totais->addWidget(DBTextQuantidade);
    totais->addWidget(new plat::Label(QString(), QStringLiteral("Valor Total"), movimento));
    DBTextValorTotal = new plat::DBText(QStringLiteral("DBTextValorTotal"), movimento);
    DBTextValorTotal->setDataField(DS_Baixa.get(), QStringLiteral("VALOR_TOTAL"));
    totais->addWidget(DBTextValorTotal);
    lm->addLayout(totais);
    lt->addWidget(movimento, 1);

    auto* detalhes = new plat::GroupBox(QStringLiteral("GroupBox3"),
                                        QStringLiteral("Detalhes do Movimento"), TabSheet2);
    auto* ld = new QVBoxLayout(detalhes);
    DBGrid2 = new plat::DBGrid(QStringLiteral("DBGrid2"), detalhes);
    DBGrid2->setColumns({{QStringLiteral("CODIGO_ESPECIE"), QStringLiteral("Espécie"), 50},
                         {QStringLiteral("NUMERO_TITULO"), QStringLiteral("Título"), 90},
                         {QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Cliente"), 60},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Sacado"), 220},
                         {QStringLiteral("VALOR_BRUTO"), QStringLiteral("Bruto"), 80},
                         {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acrésc."), 70},
                         {QStringLiteral("DESCONTOS"), QStringLiteral("Desc."), 70},
                         {QStringLiteral("VALOR_LIQUIDO"), QStringLiteral("Líquido"), 80}});
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(DS_Detalhe.get());
    ld->addWidget(DBGrid2);
    auto* bd = new QHBoxLayout();
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("Ca&ncelar"), detalhes);
    b_modifica =
        new plat::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), detalhes);
    bd->addWidget(SpeedButton2);
    bd->addWidget(b_modifica);
    bd->addStretch();
    ld->addLayout(bd);
    lt->addWidget(detalhes, 1);
    // Nothing has been searched yet, so the actions start disabled and printing hidden; opening
    // the list and moving through it set them from then on.
    b_cancelar->setEnabled(false);
    b_modifica->setEnabled(false);
    SpeedButton2->setEnabled(false);
    B_Imprime->setVisible(false);

    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenu2"), TabSheet2);
    popup->addItem(QStringLiteral("Sair2"), QStringLiteral("&Sair"), QStringLiteral("Esc"),
                   [this] { closeForm(); });
    popup->addItem(QStringLiteral("ExecutaConsulta2"), QStringLiteral("Executa Consulta"),
                   QStringLiteral("F9"), [this] {
                       // F9 goes through the button rather than calling the search directly, so
                       // hiding the button also switches the shortcut off.
                       if (SpeedButton1->isVisible())
                           SpeedButton1->click();
                   });
    plat::attachPopup(DBGrid1, popup);

    // The handler serves the whole page control, so it must also deal with the return to the first
    // tab.
    PageControl1->onPageChange = [this](plat::PageControl&) { PageControl1Change(); };
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    b_cancelar->onClick = [this](QWidget&) { b_cancelarClick(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    b_modifica->onClick = [this](QWidget&) { b_modificaClick(); };
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    DBGrid2->onDblClick = [this](QWidget&) {
        // A double click is a shortcut for the button and has to respect its state; without this
        // test it would start a correction where the button is disabled.
        if (b_modifica->isEnabled() && b_modifica->isVisible())
            b_modificaClick();
    };
    for (plat::DBGrid* g : {DBGrid1, DBGrid2})
        g->onTitleClick = [](plat::DBGrid& grade, const plat::GridColumn& c) {
            forms::CliqueTituloColuna(grade, c);
        };
}

// Prepares the tab on entry: it borrows the period, loads the type list and runs a first search.
// Each step checks whether it has already been done, so switching between tabs keeps the user's
// filters and results.
void TF_Recebimento_Titulo::PageControl1Change() {
    if (PageControl1->activePage() == TabSheet1) {
        ajustaDetalhes();
        return;
    }
    b_detalhes->setEnabled(false);
    // The first tab's dates are taken over only when that tab is filtering by period and the end
    // date here is still blank, so a complete period typed here survives a tab change.
    if (DateEdit4->isBlank() && ComboBox1->itemIndex() == kPeriodo) {
        DateEdit3->setDate(DateEdit1->date());
        DateEdit4->setDate(DateEdit2->date());
    }
    // Opened on the first visit only. Choosing key 0 selects the row for all types; doing so on
    // each visit would discard the type the user had picked.
    if (!Q_Tipo_Baixa->active()) {
        Q_Tipo_Baixa->open();
        DBLookupComboBox2->setKeyValue(plat::Value(0));
    }
    // The first search runs by itself once both dates are known. While Q_Baixa stays open, coming
    // back to the tab does not repeat it, so newer settlements appear after the user runs the
    // search again.
    if (!Q_Baixa->active() && !DateEdit3->isBlank() && !DateEdit4->isBlank())
        SpeedButton1Click();
}

// Reruns the list with the filters now on screen. The search button, the first visit to the tab
// and the reloads after an undo all come through here, so a reload after an undo also picks up
// filters changed since the last search.
void TF_Recebimento_Titulo::abreLiquidados() {
    plat::WaitCursor espera;
    plat::Query& q = *Q_Baixa;
    q.close();
    q.paramByName(QStringLiteral("DATA_INICIAL"))
        .setAsDateTime(QDateTime(DateEdit3->date(), QTime(0, 0)));
    // The end is set to the last second of the day so that the final day counts in full. With a
    // period of 1 to 3 March, a settlement stamped 3 March 18:30 is found; an end at midnight
    // would lose it.
    q.paramByName(QStringLiteral("DATA_FINAL"))
        .setAsDateTime(QDateTime(DateEdit4->date(), QTime(23, 59, 59)));
    // An empty company choice becomes 0, which the query reads as every company. The local company
    // has no such value and always restricts the list.
    q.paramByName(QStringLiteral("EMPRESA"))
        .setAsInteger(
            DBLookupComboBox3->keyValue().isNull() ? 0 : DBLookupComboBox3->keyValue().toInt());
    q.paramByName(QStringLiteral("LOCAL")).setAsInteger(empresaReferencia());
    q.paramByName(QStringLiteral("TIPO_BAIXA"))
        .setAsInteger(
            DBLookupComboBox2->keyValue().isNull() ? 0 : DBLookupComboBox2->keyValue().toInt());
    q.open();
    // Called directly so that details and buttons match the current row whatever events the open
    // raised. On an empty list it finds no kind, closes the details and disables the row actions.
    Q_BaixaAfterScroll();
}

void TF_Recebimento_Titulo::SpeedButton1Click() {
    abreLiquidados();
}

// Derives the kind of the current row from the first key that is not 0. It depends on the zeros
// written by textoLiquidados and on real keys being different from 0.
TF_Recebimento_Titulo::TipoLiquidado TF_Recebimento_Titulo::tipoLiquidado() const {
    const plat::Query& q = *Q_Baixa;
    if (!q.active() || q.isEmpty())
        return TipoLiquidado::Nenhum;
    auto chave = [&q](const char* c) { return inteiro(q.fieldByName(QLatin1String(c))); };
    // This test must come before the one on SEQUENCIAL_RECEBIMENTO_FATURA, because invoice
    // receipts fill both columns. A row with TITULO 812 and receipt 40 is a title; a row with
    // TITULO 0 and 40 in the same column is conversion 40.
    if (chave("TITULO") != 0)
        return TipoLiquidado::Titulo;
    if (chave("MOVIMENTO_BANCARIO") != 0)
        return TipoLiquidado::Movimento;
    if (chave("CHEQUE_PRE") != 0)
        return TipoLiquidado::Cheque;
    if (chave("SEQUENCIAL_RECEBIMENTO_FATURA") != 0)
        return TipoLiquidado::Conversao;
    return TipoLiquidado::Nenhum;
}

// Maps a kind to its detail query. The form keeps ownership of the query, and the result is null
// when there is no row, which callers must test before using it.
plat::Query* TF_Recebimento_Titulo::detalheDe(TipoLiquidado tipo) const {
    switch (tipo) {
        case TipoLiquidado::Titulo:
            return Q_Recebimento_Fatura.get();
        case TipoLiquidado::Movimento:
            return Q_Recebimento.get();
        case TipoLiquidado::Cheque:
            return Q_Recebimento_Titulo_Cheque.get();
        case TipoLiquidado::Conversao:
            return Q_Recebimento_Conversao.get();
        case TipoLiquidado::Nenhum:
            break;
    }
    return nullptr;
}

// Brings the lower half of the tab in line with the current settlement: closes the detail queries
// of other kinds, sets the buttons, then binds the row's key and opens the matching query. It can
// be called at any time, even with the list closed or empty.
void TF_Recebimento_Titulo::Q_BaixaAfterScroll() {
    const TipoLiquidado tipo = tipoLiquidado();
    plat::Query* atual = detalheDe(tipo);
    for (plat::Query* q : {Q_Recebimento_Fatura.get(), Q_Recebimento.get(),
                           Q_Recebimento_Titulo_Cheque.get(), Q_Recebimento_Conversao.get()})
        if (q != atual)
            q->close();
    // Taking out a single title makes sense for a bank movement, which can settle several titles
    // and keep the rest. Other kinds are undone as a whole through b_cancelar.
    SpeedButton2->setEnabled(tipo == TipoLiquidado::Movimento && permite_cancelar == 1);
    // Conversions have no correction path: b_modificaClick turns them away too.
    b_modifica->setEnabled(tipo != TipoLiquidado::Nenhum && tipo != TipoLiquidado::Conversao);
    B_Imprime->setVisible(tipo == TipoLiquidado::Conversao);
    if (!atual)
        return;
    const plat::Query& b = *Q_Baixa;
    // Consecutive rows of the same kind reuse one query, so it is closed before the new key is
    // bound and then reopened to fetch the new row's titles.
    atual->close();
    switch (tipo) {
        case TipoLiquidado::Titulo:
            atual->paramByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA"))
                .setValue(b.fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
            break;
        case TipoLiquidado::Movimento:
            atual->paramByName(QStringLiteral("MOVIMENTO_BANCARIO"))
                .setValue(b.fieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).value());
            break;
        case TipoLiquidado::Cheque:
            atual->paramByName(QStringLiteral("CHEQUE_PRE"))
                .setValue(b.fieldByName(QStringLiteral("CHEQUE_PRE")).value());
            break;
        // Only conversions get this far, since a row without a kind has no query and has already
        // returned. Their number travels in SEQUENCIAL_RECEBIMENTO_FATURA, where invoice rows keep
        // the receipt number.
        default:
            atual->paramByName(QStringLiteral("SEQUENCIAL_CONVERSAO"))
                .setValue(b.fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
            break;
    }
    atual->open();
    // The grid hangs on the data source and not on a query, so swapping the data set here is
    // enough to show another kind of settlement.
    DS_Detalhe->setDataSet(atual);
}

// Undoes the whole current settlement after confirmation. What is deleted depends on the kind:
// receipts and movements directly, cheques and conversions through server functions.
void TF_Recebimento_Titulo::b_cancelarClick() {
    const TipoLiquidado tipo = tipoLiquidado();
    if (tipo == TipoLiquidado::Nenhum)
        return;
    if (plat::messageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    // The keys are read from the list's current row while the undo runs, so Q_Baixa must stay open
    // and in place until executa has returned; the reload comes after that.
    const plat::Query& b = *Q_Baixa;
    auto chave = [&b](const char* c) { return b.fieldByName(QLatin1String(c)).value(); };
    TransacaoLiquidacao acao("liquidados_cancela");
    try {
        acao.executa([&] {
            switch (tipo) {
                case TipoLiquidado::Titulo:
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.RECEBIMENTO_FATURA WHERE "
                                       "ID_RECEBIMENTO_FATURA = :CHAVE"),
                        "CHAVE", chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                    break;
                case TipoLiquidado::Movimento:
                    // The receipts refer to the movement by its number, so they go first; deleting
                    // the movement first would leave them pointing at a row that no longer exists,
                    // or be refused by a foreign key.
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.RECEBIMENTO_TITULO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                        "CHAVE", chave("MOVIMENTO_BANCARIO"));
                    executaLiquidado(
                        QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO WHERE "
                                       "SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"),
                        "CHAVE", chave("MOVIMENTO_BANCARIO"));
                    break;
                case TipoLiquidado::Cheque:
                    chamaLiquidado(
                        QStringLiteral("SELECT PKG_CHEQUE_PRE.EXCLUIR(:CHAVE) FROM DUAL"),
                        chave("CHEQUE_PRE"));
                    break;
                // Conversions only, because a row without a kind returned at the top. The
                // conversion number is again read from SEQUENCIAL_RECEBIMENTO_FATURA.
                default:
                    chamaLiquidado(
                        QStringLiteral("SELECT TALDA_FIN.EXCLUI_CONVERSAO(:CHAVE) FROM DUAL"),
                        chave("SEQUENCIAL_RECEBIMENTO_FATURA"));
                    break;
            }
        });
    } catch (const plat::DbError& e) {
        // The database refused the undo in words of its own (a conversion
        // whose new titles were used since).
        if (e.sqlState() != QLatin1String(kDesfazerRecusado))
            throw;
        // Only the restrict violation is shown in the server's own words; any other database error
        // is passed on unchanged.
        plat::messageDlg(e.serverMessage(), plat::MsgType::Error, plat::Btn::Ok);
        // Leaving by exception skips the refresh below, which belongs to an undo that succeeded.
        throw plat::SilentAbort();
    }
    Reativa_Sql();
    abreLiquidados();
}

// Takes one title, the current row of the lower grid, out of a bank movement. The movement then
// gets the value of the titles it still has, or is deleted when none is left.
void TF_Recebimento_Titulo::SpeedButton2Click() {
    if (tipoLiquidado() != TipoLiquidado::Movimento)
        return;
    plat::Query& d = *Q_Recebimento;
    if (!d.active() || d.isEmpty())
        return;
    // Both keys are copied before anything is deleted, so that each later statement works on the
    // same movement and title without depending on the cursors.
    const plat::Value movimento =
        Q_Baixa->fieldByName(QStringLiteral("MOVIMENTO_BANCARIO")).value();
    const plat::Value titulo = d.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value();
    // Set inside the block and read after it, to choose how the list is reloaded.
    bool vazio = false;
    TransacaoLiquidacao acao("liquidados_retira");
    acao.executa([&] {
        plat::Query del;
        del.sql().setText(QStringLiteral(
            "DELETE FROM TALDA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = "
            ":MOVIMENTO AND SEQUENCIAL_TITULO_RECEBER = :TITULO"));
        del.paramByName(QStringLiteral("MOVIMENTO")).setValue(movimento);
        del.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        del.execSql();
        // The receipt triggers have recomputed what the title received and
        // whether it is still settled from the receipts it has left; only a
        // title open again loses the marks of its settlement.
        executaLiquidado(QStringLiteral("UPDATE TALDA_FIN.TITULO_RECEBER SET CODIGO_TIPO_BAIXA = "
                                        "NULL, USUARIO_BAIXA = NULL WHERE "
                                        "SEQUENCIAL_TITULO_RECEBER = :TITULO AND DATA_BAIXA IS "
                                        "NULL"),
                         "TITULO", titulo);
        // The sum has to run after the delete, so that it sees just the receipts that remain. If
        // it returns CONTADOR 1 and VALOR 200, the movement's value becomes 200; if CONTADOR is 0,
        // the movement itself goes. It is closed first so that an earlier movement's result is not
        // read again.
        plat::Query& s = *Q_Soma_Liquido;
        s.close();
        s.paramByName(QStringLiteral("movimento_bancario")).setValue(movimento);
        s.open();
        vazio = s.fieldByName(QStringLiteral("CONTADOR")).asInteger() == 0;
        if (vazio) {
            executaLiquidado(QStringLiteral("DELETE FROM TALDA_FIN.MOVIMENTO_BANCARIO WHERE "
                                            "SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"),
                             "MOVIMENTO", movimento);
        } else {
            plat::Query u;
            u.sql().setText(
                QStringLiteral("UPDATE TALDA_FIN.MOVIMENTO_BANCARIO SET VALOR = :VALOR WHERE "
                               "SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO"));
            u.paramByName(QStringLiteral("VALOR"))
                .setValue(s.fieldByName(QStringLiteral("VALOR")).value());
            u.paramByName(QStringLiteral("MOVIMENTO")).setValue(movimento);
            u.execSql();
        }
        s.close();
    });
    // The movement's row is gone from the list, so there is no position to return to.
    if (vazio) {
        abreLiquidados();
    } else {
        // The movement's row shows its new value; the cursor stays on it.
        const int linha = Q_Baixa->recNo();
        // The row number was taken before this reload because reopening the query loses the
        // position. It is restored only if the new list is long enough: row 7 is found again among
        // 12 rows, but not among 5.
        abreLiquidados();
        if (linha <= Q_Baixa->recordCount())
            Q_Baixa->setRecNo(linha);
    }
    Reativa_Sql();
}

// Corrects the accounts of one settled title. It loads that settlement row into
// Q_Recebimento_Titulo, attaches the update object of the same table and hands the query to the
// detail dialog.
void TF_Recebimento_Titulo::b_modificaClick() {
    const TipoLiquidado tipo = tipoLiquidado();
    plat::Query* d = detalheDe(tipo);
    // Tested here as well as through the button state, because everything below reads the key from
    // a current detail row.
    if (tipo == TipoLiquidado::Conversao || !d || !d->active() || d->isEmpty())
        return;
    plat::Query& w = *Q_Recebimento_Titulo;
    w.close();
    auto valor = [d](const char* c) { return d->fieldByName(QLatin1String(c)).value(); };
    // Each branch sets the text first, then the update object, then the parameters, as the
    // parameter names belong to the new text: CHAVE for invoices and cheques, MOVIMENTO with
    // TITULO for bank movements.
    if (tipo == TipoLiquidado::Titulo) {
        w.sql().setText(
            textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_FATURA"),
                          QStringLiteral("W.ID_RECEBIMENTO_FATURA SEQUENCIAL_RECEBIMENTO_FATURA"),
                          QStringLiteral("W.ID_RECEBIMENTO_FATURA = :CHAVE")));
        w.setUpdateObject(&Upd_Recebimento_Fatura);
        w.paramByName(QStringLiteral("CHAVE")).setValue(valor("SEQUENCIAL_RECEBIMENTO_FATURA"));
    } else if (tipo == TipoLiquidado::Movimento) {
        w.sql().setText(
            textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO"),
                          QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO"),
                          QStringLiteral("W.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND "
                                         "W.SEQUENCIAL_TITULO_RECEBER = :TITULO")));
        w.setUpdateObject(&Upd_Recebimento);
        w.paramByName(QStringLiteral("MOVIMENTO")).setValue(valor("SEQUENCIAL_MOVIMENTO_BANCARIO"));
        w.paramByName(QStringLiteral("TITULO")).setValue(valor("SEQUENCIAL_TITULO_RECEBER"));
    } else {
        w.sql().setText(textoCorrecao(QStringLiteral("TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE"),
                                      QStringLiteral("W.ID_RECEBIMENTO_TITULO_CHEQUE"),
                                      QStringLiteral("W.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE")));
        w.setUpdateObject(&Upd_Recebimento_Cheque);
        w.paramByName(QStringLiteral("CHAVE")).setValue(valor("ID_RECEBIMENTO_TITULO_CHEQUE"));
    }
    w.open();
    auto* dialogo = plat::Form::create<TF_Recebimento_Titulo_Banco_Detalhe>();
    F_Recebimento_Titulo_Banco_Detalhe = dialogo;
    try {
        // Called before the record is handed over. The modify statements carry only the four
        // accounts, so an amount changed in the dialog would not reach the table through them.
        dialogo->bloqueiaValores();
        dialogo->AlteraRegistro(w);
    } catch (...) {
        // The dialog is released on both ways out; without this branch an exception raised during
        // the edit would leave it allocated.
        dialogo->release();
        throw;
    }
    dialogo->release();
    // Reopening with the parameters still bound reads the same settlement again, now with what the
    // dialog stored.
    d->close();
    d->open();
}

// Prints the promissory notes of the titles a conversion produced. ImprimeNotasPromissorias takes
// no arguments, so the titles are passed to it through in-list 0, which must be filled before the
// call.
void TF_Recebimento_Titulo::B_ImprimeClick() {
    if (tipoLiquidado() != TipoLiquidado::Conversao)
        return;
    plat::Query q;
    // Conversion items without a destination title are skipped, since they have no new title to
    // print and would put a null into the list.
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2330*/ I.SEQUENCIAL_TITULO_DESTINO FROM TALDA_FIN.ITEM_CONVERSAO_RECEBER I\n"
        " WHERE I.SEQUENCIAL_CONVERSAO = :CONVERSAO AND I.SEQUENCIAL_TITULO_DESTINO IS NOT NULL\n"
        " ORDER BY I.SEQUENCIAL_TITULO_DESTINO"));
    q.paramByName(QStringLiteral("CONVERSAO"))
        .setValue(Q_Baixa->fieldByName(QStringLiteral("SEQUENCIAL_RECEBIMENTO_FATURA")).value());
    q.open();
    // Cleared first because the list outlives this call; entries left from an earlier use would be
    // added to this conversion's titles.
    frame::ClearInList(0);
    for (q.first(); !q.eof(); q.next())
        frame::AddToInList(0, q.field(0).value());
    ImprimeNotasPromissorias();
}

}  // namespace settlement
