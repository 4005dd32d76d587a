/*
 * Builds the SQL text of the credit console's history tabs; nothing is run here and no state is
 * kept, so a function returns the same statement on every call. The subqueries that several
 * statements share are macros, which the compiler joins to the neighbouring string literals. The
 * title and cheque statements are assembled from helpers that return one part or one filter each.
 * Values arrive later through named parameters, but the statements that cover several clients read
 * them from key list 1, so that list has to be filled before they run.
 */
#include "settlement/HistoricoClienteAbasSql.h"

namespace settlement::histsql {

namespace {

// The clients of key list 1.
#define HIST_CLIENTES "(SELECT I.NUMERO FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1)"
// Companies the user may see.
#define HIST_PERMITIDAS "(SELECT EP.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS EP)"
// Companies whose documents count for credit.
#define HIST_CREDITO \
    "(SELECT EC.CODIGO_EMPRESA FROM TALDA_FIS.EMPRESA EC WHERE EC.PARTICIPA_CREDITO_COBRANCA = 1)"
// The cast to a date drops the time of day, so subtracting another date gives a whole number of
// days and a comparison with a due date is made day against day.
#define HIST_HOJE "CAST(LOCALTIMESTAMP AS pg_catalog.date)"
// The client C with its network: its branches when it is a head office, its
// head office and sibling branches when it is a branch.
#define HIST_REDE                                                              \
    "(SELECT RC.CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE RC\n"                    \
    "   WHERE RC.CODIGO_CLIENTE = C.CODIGO_CLIENTE OR RC.CGC_MATRIZ = C.CGC\n" \
    "      OR RC.CGC = C.CGC_MATRIZ OR RC.CGC_MATRIZ = C.CGC_MATRIZ)"

// The state filter of one part of the titles: settled, open, or open and
// overdue by a number of days in the range.
QString histEstadoTitulo(const char* baixa, const char* vencimento) {
    // The three switches are alternatives joined by OR: with all of them at 0 no row passes, and
    // with :ABERTOS at 1 the overdue range no longer narrows the open rows. An open title due on
    // 10 March and read on 15 March is 5 days late, so a range of 1 to 30 keeps it and 6 to 30
    // drops it. The number in %1 repeats, and arg fills every occurrence of it.
    return QStringLiteral(
               "   AND ((CAST(:LIQUIDADOS AS integer) = 1 AND %1 IS NOT NULL)\n"
               "        OR (CAST(:ABERTOS AS integer) = 1 AND %1 IS NULL)\n"
               "        OR (CAST(:ATRASADOS AS integer) = 1 AND %1 IS NULL\n"
               "            AND " HIST_HOJE
               " - CAST(%2 AS pg_catalog.date)\n"
               "                BETWEEN CAST(:DIA_INICIAL AS integer) AND CAST(:DIA_FINAL AS "
               "integer)))\n")
        .arg(QLatin1String(baixa), QLatin1String(vencimento));
}

// Keeps the rows from :DATA_INI up to, but not including, one day after :DATA_FIM. With 31 January
// at midnight bound as the end, a due time of 18:00 on that day passes and 1 February at 00:00
// does not. A row with a null due date fails the test.
QString histPeriodoTitulo(const char* vencimento) {
    return QStringLiteral(
               "   AND %1 >= CAST(:DATA_INI AS timestamp)\n"
               "   AND %1 < CAST(:DATA_FIM AS timestamp) + INTERVAL '1 day'\n")
        .arg(QLatin1String(vencimento));
}

// One part of the titles; LIGADO says whether it takes the titles linked to
// an order or invoice or those without a link.
QString histParteTitulo(bool ligado) {
    // These columns set the order that histParteCheque has to follow, because UNION ALL matches
    // columns by position and takes their names from the first part. The last two hold typed
    // nulls, since only returned cheques have a value there; untyped nulls could resolve to text
    // and clash with the timestamp of that part.
    QString s = QStringLiteral(
        "SELECT 'TIT' TIPO, T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.CODIGO_CLIENTE, "
        "T.CODIGO_EMPRESA,\n"
        "       T.DATA_VENCIMENTO, T.NUMERO_TITULO, ET.CODIGO_ESPECIE, T.DATA_EMISSAO,\n"
        "       T.CODIGO_REPRESENTANTE, T.VALOR, T.DATA_BAIXA,\n"
        "       PKG_TITULO_RECEBER.LIQUIDADO(T, LOCALTIMESTAMP) VALOR_RECEBIDO,\n"
        "       PKG_TITULO_RECEBER.ATUALIZADO(T, PF, LOCALTIMESTAMP) VALOR_ATUALIZADO,\n"
        "       PKG_TITULO_RECEBER.ABERTO(T, LOCALTIMESTAMP) VALOR_ABERTO,\n"
        "       T.SEQUENCIAL_TITULO_RECEBER, TB.DESCRICAO DESCRICAO_TIPO_BAIXA,\n"
        "       CAST(NULL AS timestamp) DATA_DEVOLUCAO, CAST(NULL AS varchar) MOTIVO_DEVOLUCAO,\n");
    // A title can reach an invoice through a direct link or through the invoices of a linked
    // order. Each MAX reduces its path to one number, so the title stays on one row, and GREATEST
    // ignores a null, so one path is enough: 1200 by link and 1250 by order give 1250, and 1200
    // alone gives 1200.
    s += ligado ? QStringLiteral(
                      "       GREATEST((SELECT MAX(N.NUMERO_NOTA) FROM "
                      "TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                      "                   JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
                      "R.SEQUENCIAL_NOTA_SAIDA\n"
                      "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                      "T.SEQUENCIAL_TITULO_RECEBER),\n"
                      "                (SELECT MAX(N.NUMERO_NOTA) FROM "
                      "TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
                      "                   JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = "
                      "R.SEQUENCIAL_PEDIDO\n"
                      "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                      "T.SEQUENCIAL_TITULO_RECEBER)) NOTA_SAIDA\n")
                : QStringLiteral("       CAST(NULL AS numeric) NOTA_SAIDA\n");
    // T and PF are handed to the package functions above as whole rows, so the aliases in this
    // clause and in the column list have to change together. The outer joins keep a title whose
    // company has no parameters, or which has no matching kind or settlement type.
    s += QStringLiteral(
        "  FROM TALDA_FIN.TITULO_RECEBER T\n"
        "  LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
        "  LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
        "T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  LEFT JOIN TALDA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = T.CODIGO_TIPO_BAIXA\n"
        " WHERE T.CODIGO_CLIENTE IN " HIST_CLIENTES
        "\n"
        "   AND T.CODIGO_EMPRESA IN " HIST_PERMITIDAS
        "\n"
        "   AND T.CODIGO_EMPRESA IN " HIST_CREDITO "\n");
    // The same subquery is tested both ways, so a title falls in exactly one of the two parts and
    // UNION ALL does not repeat it. The link row alone decides: a linked title whose order has no
    // invoice still belongs to the linked part, with a null NOTA_SAIDA.
    s += ligado ? QStringLiteral("   AND EXISTS ") : QStringLiteral("   AND NOT EXISTS ");
    s += QStringLiteral(
        "(SELECT 1 FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)\n");
    // Both fragments begin with AND, so they can only follow a WHERE that is already open.
    s += histPeriodoTitulo("T.DATA_VENCIMENTO") +
         histEstadoTitulo("T.DATA_BAIXA", "T.DATA_VENCIMENTO");
    return s;
}

// One part of the cheques: never returned, or returned with the date and
// reason of the latest return.
QString histParteCheque(bool devolvido) {
    // Column for column this follows histParteTitulo, with casts where the types would differ,
    // such as the cheque number turned into text. The cheque's key therefore also lands in the
    // column named SEQUENCIAL_TITULO_RECEBER, and a reader has to look at TIPO before using it as
    // a title's key.
    QString s = QStringLiteral(
        "SELECT 'CHE', CH.SEQUENCIAL_CHEQUE_PRE, CH.CODIGO_CLIENTE, CH.CODIGO_EMPRESA,\n"
        "       CH.VENCIMENTO, CAST(CH.NUMERO_CHEQUE AS varchar), 'CHE', CH.DATA,\n"
        "       CH.CODIGO_REPRESENTANTE, CH.VALOR, CH.DATA_BAIXA, CH.VALOR_BAIXADO,\n"
        "       PKG_CHEQUE_PRE.ATUALIZADO(CH, PF, LOCALTIMESTAMP),\n"
        "       PKG_CHEQUE_PRE.ABERTO(CH, LOCALTIMESTAMP),\n"
        "       CH.SEQUENCIAL_CHEQUE_PRE, CAST(NULL AS varchar),\n");
    // DV exists only when the lateral join below is added, so this choice and that one have to
    // test the same flag.
    s += devolvido ? QStringLiteral("       DV.DATA, DV.DESCRICAO,\n")
                   : QStringLiteral("       CAST(NULL AS timestamp), CAST(NULL AS varchar),\n");
    // A cheque may be tied to several invoices; MAX keeps the highest number and one row per
    // cheque, or null when there is none.
    s += QStringLiteral(
        "       (SELECT MAX(N.NUMERO_NOTA) FROM TALDA_VEN.NOTA_SAIDA_CHEQUE NC\n"
        "          JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
        "NC.SEQUENCIAL_NOTA_SAIDA\n"
        "         WHERE NC.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE)\n"
        "  FROM TALDA_FIN.CHEQUE_PRE CH\n"
        "  LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CH.CODIGO_EMPRESA\n");
    // An inner lateral join both finds the return and filters: a cheque with no movement of TIPO 2
    // yields no DV row and drops out. LIMIT 1 takes the movement with the highest sequence number,
    // not the latest date, and keeps a cheque returned twice from appearing twice. The reason is
    // an outer join, so a return without one still counts.
    if (devolvido)
        s += QStringLiteral(
            "  JOIN LATERAL (SELECT M.DATA, MD.DESCRICAO FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE M\n"
            "                  LEFT JOIN TALDA_FIN.MOTIVO_DEVOLUCAO MD\n"
            "                         ON MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO\n"
            "                 WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND M.TIPO "
            "= 2\n"
            "                 ORDER BY M.SEQUENCIAL_MOVIMENTO_BANCARIO DESC LIMIT 1) DV ON TRUE\n");
    s += QStringLiteral(" WHERE CH.CODIGO_CLIENTE IN " HIST_CLIENTES
                        "\n"
                        "   AND CH.CODIGO_EMPRESA IN " HIST_PERMITIDAS
                        "\n"
                        "   AND CH.CODIGO_EMPRESA IN " HIST_CREDITO "\n");
    // The opposite of the lateral join's condition, which keeps the two cheque parts from sharing
    // a row. Changing the movement type in one place means changing it in the other.
    if (!devolvido)
        s += QStringLiteral(
            "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.MOVIMENTO_CHEQUE_PRE M\n"
            "                    WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE AND "
            "M.TIPO = 2)\n");
    s += histPeriodoTitulo("CH.VENCIMENTO") + histEstadoTitulo("CH.DATA_BAIXA", "CH.VENCIMENTO");
    return s;
}

}  // namespace

// Gives one row per invoice, not per order: an order billed in two invoices appears twice, and one
// without an invoice does not appear. The period and the company filters are those of the invoice,
// while the client and the representative come from the order.
QString pedido() {
    // NUMERO_NOTA_ENTRADA looks first for returns tied to the invoice and falls back to the
    // occurrence bulletins of the order when there are none. The COALESCE around SITUACAO matters
    // because NOT IN over a null is not true and would drop the rows that have no status. An order
    // status outside the four listed letters comes out as null.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ P.NUMERO_PEDIDO, N.NUMERO_NOTA NOTA_FISCAL,\n"
        "       CAST(N.DATA_EMISSAO AS pg_catalog.date) DATA_FATURAMENTO, N.QUANTIDADE_TOTAL,\n"
        "       N.PESO_BRUTO, N.VALOR_TOTAL VALOR,\n"
        "       CASE P.SITUACAO WHEN 'E' THEN 'EMITIDO' WHEN 'A' THEN 'APROVADO'\n"
        "                       WHEN 'C' THEN 'CANCELADO' WHEN 'F' THEN 'FATURADO' END SITUACAO,\n"
        "       P.CODIGO_CLIENTE,\n"
        "       COALESCE((SELECT MAX(D.NUMERO_NOTA_ENTRADA) FROM TALDA_VEN.DEVOLUCAO_CLIENTE_NOTA "
        "DN\n"
        "                   JOIN TALDA_VEN.DEVOLUCAO_CLIENTE D ON D.ID_DEVOLUCAO_CLIENTE = "
        "DN.ID_DEVOLUCAO_CLIENTE\n"
        "                  WHERE DN.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "                    AND COALESCE(D.SITUACAO, ' ') NOT IN ('C', 'R')),\n"
        "                (SELECT MAX(BI.NUMERO_NOTA_ENTRADA) FROM TALDA_VEN.BOLETIM_OCORRENCIA_DEV "
        "B\n"
        "                   JOIN TALDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
        "                     ON BI.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        "                  WHERE B.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)) NUMERO_NOTA_ENTRADA,\n"
        "       P.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.DATA_EMISSAO, 'YYYY/MM') "
        "ANO_MES,\n"
        "       P.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL NOME_REPRESENTANTE\n"
        "  FROM TALDA_MAT.NOTA_SAIDA N\n"
        "  JOIN TALDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "  JOIN TALDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        " WHERE CP.OPERACAO = 'V'\n"
        "   AND P.CODIGO_CLIENTE IN " HIST_CLIENTES
        "\n"
        "   AND N.CODIGO_EMPRESA IN " HIST_PERMITIDAS
        "\n"
        "   AND N.CODIGO_EMPRESA IN " HIST_CREDITO
        "\n"
        "   AND COALESCE(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND N.DATA_EMISSAO >= CAST(:DATA_INI AS timestamp)\n"
        "   AND N.DATA_EMISSAO < CAST(:DATA_FIM AS timestamp) + INTERVAL '1 day'\n"
        " ORDER BY N.DATA_EMISSAO DESC, N.SEQUENCIAL_NOTA_SAIDA DESC");
}

// Sums what was ordered, not what was invoiced: the dates are those of the order, cancelled orders
// are left out, and the companies are limited to the permitted ones without the credit filter that
// pedido applies.
QString produtos() {
    // LABEL takes the first 20 characters of the description, so PARAFUSO SEXTAVADO ZINCADO with
    // code 123 and unit UN reads PARAFUSO SEXTAVADO Z - 123 - UN. A null unit becomes empty text,
    // as it would otherwise turn the whole label null. ORDER BY 3, 1 goes by column position, so a
    // column inserted before the sum changes the sorting.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ PR.CODIGO_PRODUTO, PR.DESCRICAO, SUM(I.QUANTIDADE) QUANTIDADE,\n"
        "       SUBSTR(PR.DESCRICAO, 1, 20) || ' - ' || PR.CODIGO_PRODUTO || ' - '\n"
        "       || COALESCE(PR.UNIDADE_MEDIDA, '') LABEL\n"
        "  FROM TALDA_VEN.ITEM_PEDIDO I\n"
        "  JOIN TALDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN TALDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE COALESCE(P.SITUACAO, ' ') <> 'C'\n"
        "   AND P.CODIGO_CLIENTE IN " HIST_CLIENTES
        "\n"
        "   AND P.CODIGO_EMPRESA IN " HIST_PERMITIDAS
        "\n"
        "   AND P.DATA_EMISSAO >= CAST(:DATA_INI AS timestamp)\n"
        "   AND P.DATA_EMISSAO < CAST(:DATA_FIM AS timestamp) + INTERVAL '1 day'\n"
        " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE_MEDIDA\n"
        " ORDER BY 3, 1");
}

// Joins the four parts and adds the count and totals of the whole result to each row, so an empty
// result carries no totals either. QUANTIDADE_TITULO and the sums take in cheques as well as
// titles. Every part uses the same parameter names, so one set of values serves all four.
QString titulo() {
    // The linked titles have to stay first, because the outer query refers to the column names
    // that this part gives. On the same due date, TIPO in descending order puts TIT before CHE,
    // and CHAVE settles the remaining ties.
    return QStringLiteral(
               "SELECT /*PRG# 4436*/ X.*, COUNT(*) OVER () QUANTIDADE_TITULO,\n"
               "       SUM(X.VALOR) OVER () VALOR_TOTAL_TITULO, SUM(X.VALOR_ABERTO) OVER () "
               "TOTAL_ABERTO\n"
               "  FROM (\n") +
           histParteTitulo(true) + QStringLiteral("UNION ALL\n") + histParteTitulo(false) +
           QStringLiteral("UNION ALL\n") + histParteCheque(false) + QStringLiteral("UNION ALL\n") +
           histParteCheque(true) +
           QStringLiteral(") X\n ORDER BY X.DATA_VENCIMENTO DESC, X.TIPO DESC, X.CHAVE DESC");
}

// Works in three steps: T holds the titles of the period, R the receipts per title and day from
// three tables, and L lines up both for the final sums. A title with receipts gets one line for
// each R row but shows its open value only on the first. With 40 open and two receipts of 30 on
// different days, the lines are 40 and 30, then null and 30, giving 40 open and 60 received;
// QTDE_RECEBIDO is 2, as it counts lines and not titles.
QString tituloEstatistica() {
    // ABERTO is worked out inside the first step, while T is still the table's own row. ATRASO is
    // the receipt day less the day VENCIMENTO_PRORROGADO returns: if that is the 12th, money
    // received on the 14th is 2 days late, on the 12th on time and on the 10th early. Lines
    // without a receipt have a null ATRASO and enter none of those groups. The final aggregate has
    // no GROUP BY, so it returns one row even when there are no titles. MEDIA_ATRASO averages one
    // figure per listed client, whatever the period.
    return QStringLiteral(
               "WITH T AS (\n"
               "SELECT T.*, PKG_TITULO_RECEBER.ABERTO(T, LOCALTIMESTAMP) ABERTO\n"
               "  FROM TALDA_FIN.TITULO_RECEBER T\n"
               " WHERE T.CODIGO_CLIENTE IN " HIST_CLIENTES
               "\n"
               "   AND T.CODIGO_EMPRESA IN " HIST_PERMITIDAS
               "\n"
               "   AND T.CODIGO_EMPRESA IN " HIST_CREDITO
               "\n"
               "   AND T.CODIGO_EMPRESA NOT IN (SELECT X.CODIGO_EMPRESA FROM "
               "TALDA_FIN.CREDITO_EMPRESAS_EXCLUIDAS X)\n"
               "   AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.CREDITO_EMPENHOS_EXCLUIDOS X\n"
               "                    WHERE X.CODIGO_EMPENHO = T.CODIGO_EMPENHO)\n") +
           histPeriodoTitulo("T.DATA_VENCIMENTO") +
           QStringLiteral(
               "),\n"
               "R AS (\n"
               "SELECT R.SEQUENCIAL_TITULO_RECEBER, CAST(R.DATA AS pg_catalog.date) DATA, "
               "SUM(R.VALOR_LIQUIDO) VALOR\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO R GROUP BY 1, 2\n"
               "UNION ALL\n"
               "SELECT R.SEQUENCIAL_TITULO_RECEBER, CAST(R.DATA AS pg_catalog.date), "
               "SUM(R.VALOR_LIQUIDO)\n"
               "  FROM TALDA_FIN.RECEBIMENTO_TITULO_CHEQUE R GROUP BY 1, 2\n"
               "UNION ALL\n"
               "SELECT R.SEQUENCIAL_TITULO_RECEBER, CAST(R.DATA AS pg_catalog.date), "
               "SUM(R.VALOR_LIQUIDO)\n"
               "  FROM TALDA_FIN.RECEBIMENTO_FATURA R GROUP BY 1, 2),\n"
               "L AS (\n"
               "SELECT T.DATA_VENCIMENTO, T.DATA_BAIXA, 1 QTDE, T.ABERTO VALOR_ABERTO,\n"
               "       CAST(NULL AS numeric) VALOR_RECEBIDO, CAST(NULL AS integer) ATRASO\n"
               "  FROM T\n"
               " WHERE T.DATA_BAIXA IS NULL\n"
               "   AND NOT EXISTS (SELECT 1 FROM R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER)\n"
               "UNION ALL\n"
               "SELECT T.DATA_VENCIMENTO, T.DATA_BAIXA,\n"
               "       CASE WHEN ROW_NUMBER() OVER W = 1 THEN 1 END,\n"
               "       CASE WHEN ROW_NUMBER() OVER W = 1 THEN T.ABERTO END,\n"
               "       R.VALOR,\n"
               "       R.DATA - CAST(PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(T.CODIGO_EMPRESA, "
               "T.DATA_VENCIMENTO)\n"
               "                     AS pg_catalog.date)\n"
               "  FROM T JOIN R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
               "WINDOW W AS (PARTITION BY T.SEQUENCIAL_TITULO_RECEBER ORDER BY R.DATA))\n"
               "SELECT /*PRG# 4436*/\n"
               "  NVL(SUM(CASE WHEN L.DATA_BAIXA IS NULL AND CAST(L.DATA_VENCIMENTO AS "
               "pg_catalog.date) "
               "< " HIST_HOJE
               "\n"
               "               THEN L.VALOR_ABERTO END), 0) VALOR_VENCIDO,\n"
               "  COUNT(CASE WHEN L.DATA_BAIXA IS NULL AND CAST(L.DATA_VENCIMENTO AS "
               "pg_catalog.date) "
               "< " HIST_HOJE
               "\n"
               "             AND L.QTDE = 1 THEN 1 END) QTDE_VENCIDO,\n"
               "  NVL(SUM(CASE WHEN CAST(L.DATA_VENCIMENTO AS pg_catalog.date) > " HIST_HOJE
               "\n"
               "               THEN L.VALOR_ABERTO END), 0) VALOR_A_VENCER,\n"
               "  COUNT(CASE WHEN CAST(L.DATA_VENCIMENTO AS pg_catalog.date) > " HIST_HOJE
               "\n"
               "             AND L.VALOR_ABERTO > 0 THEN 1 END) QTDE_A_VENCER,\n"
               "  NVL(SUM(CASE WHEN L.DATA_BAIXA IS NULL AND CAST(L.DATA_VENCIMENTO AS "
               "pg_catalog.date) "
               "= " HIST_HOJE
               "\n"
               "               THEN L.VALOR_ABERTO END), 0) VALOR_VINCENDO,\n"
               "  COUNT(CASE WHEN L.DATA_BAIXA IS NULL AND CAST(L.DATA_VENCIMENTO AS "
               "pg_catalog.date) "
               "= " HIST_HOJE
               "\n"
               "             AND L.QTDE = 1 THEN 1 END) QTDE_VINCENDO,\n"
               "  NVL(SUM(L.VALOR_ABERTO), 0) VALOR_ABERTO, COUNT(CASE WHEN L.VALOR_ABERTO > 0 "
               "THEN 1 "
               "END) QTDE_ABERTO,\n"
               "  NVL(SUM(CASE WHEN L.ATRASO > 0 THEN L.VALOR_RECEBIDO END), 0) VALOR_ATRASO,\n"
               "  COUNT(CASE WHEN L.ATRASO > 0 THEN 1 END) QTDE_ATRASO,\n"
               "  NVL(SUM(CASE WHEN L.ATRASO = 0 THEN L.VALOR_RECEBIDO END), 0) VALOR_EM_DIA,\n"
               "  COUNT(CASE WHEN L.ATRASO = 0 THEN 1 END) QTDE_EM_DIA,\n"
               "  NVL(SUM(CASE WHEN L.ATRASO < 0 THEN L.VALOR_RECEBIDO END), 0) VALOR_ANTECIPADO,\n"
               "  COUNT(CASE WHEN L.ATRASO < 0 THEN 1 END) QTDE_ANTECIPADO,\n"
               "  NVL(SUM(L.VALOR_RECEBIDO), 0) VALOR_RECEBIDO, COUNT(L.VALOR_RECEBIDO) "
               "QTDE_RECEBIDO,\n"
               "  (SELECT ROUND(AVG(PKG_CLIENTE.MEDIA_DIAS_ATRASO(I.NUMERO, 'T')), 2)\n"
               "     FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1) MEDIA_ATRASO\n"
               "  FROM L");
}

// Step C picks the cheques of the period and S reduces them to one row, so the last SELECT can add
// groups together without repeating their conditions. Unlike tituloEstatistica, a cheque due today
// counts as VENCIDO, there is no group for today, and the permission is checked by a function call
// instead of the company list.
QString chequeEstatistica() {
    // Open cheques are split by today's date and valued at ABERTO; settled ones are split by
    // settlement against due date and valued at the full VALOR. A cheque due on the 10th and
    // settled on the 12th goes into QT and VT. Comparing with a null DATA_BAIXA is never true,
    // which keeps open cheques out of the settled groups. NVL matters here, since one null sum
    // would make the added totals null.
    return QStringLiteral(
               "WITH C AS (\n"
               "SELECT C.VENCIMENTO, C.DATA_BAIXA, C.VALOR, PKG_CHEQUE_PRE.ABERTO(C, "
               "LOCALTIMESTAMP) "
               "ABERTO\n"
               "  FROM TALDA_FIN.CHEQUE_PRE C\n"
               " WHERE C.CODIGO_CLIENTE IN " HIST_CLIENTES
               "\n"
               "   AND TALDA.PERMISSAO_EMPRESA(C.CODIGO_EMPRESA) = 1\n"
               "   AND C.CODIGO_EMPRESA IN " HIST_CREDITO "\n") +
           histPeriodoTitulo("C.VENCIMENTO") +
           QStringLiteral(
               "),\n"
               "S AS (\n"
               "SELECT COUNT(CASE WHEN C.DATA_BAIXA IS NULL AND CAST(C.VENCIMENTO AS "
               "pg_catalog.date) "
               "<= " HIST_HOJE
               " THEN 1 END) QV,\n"
               "       NVL(SUM(CASE WHEN C.DATA_BAIXA IS NULL AND CAST(C.VENCIMENTO AS "
               "pg_catalog.date) "
               "<= " HIST_HOJE
               "\n"
               "                    THEN C.ABERTO END), 0) VV,\n"
               "       COUNT(CASE WHEN C.DATA_BAIXA IS NULL AND CAST(C.VENCIMENTO AS "
               "pg_catalog.date) "
               "> " HIST_HOJE
               " THEN 1 END) QA,\n"
               "       NVL(SUM(CASE WHEN C.DATA_BAIXA IS NULL AND CAST(C.VENCIMENTO AS "
               "pg_catalog.date) "
               "> " HIST_HOJE
               "\n"
               "                    THEN C.ABERTO END), 0) VA,\n"
               "       COUNT(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) < CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date) THEN 1 END) QT,\n"
               "       NVL(SUM(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) < CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date)\n"
               "                    THEN C.VALOR END), 0) VT,\n"
               "       COUNT(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) = CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date) THEN 1 END) QD,\n"
               "       NVL(SUM(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) = CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date)\n"
               "                    THEN C.VALOR END), 0) VD,\n"
               "       COUNT(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) > CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date) THEN 1 END) QN,\n"
               "       NVL(SUM(CASE WHEN CAST(C.VENCIMENTO AS pg_catalog.date) > CAST(C.DATA_BAIXA "
               "AS "
               "pg_catalog.date)\n"
               "                    THEN C.VALOR END), 0) VN\n"
               "  FROM C)\n"
               "SELECT /*PRG# 4436*/ S.QV QTDE_VENCIDO, S.VV VALOR_VENCIDO, S.QA QTDE_A_VENCER, "
               "S.VA "
               "VALOR_A_VENCER,\n"
               "       S.QV + S.QA QTDE_ABERTO, S.VV + S.VA VALOR_ABERTO,\n"
               "       S.QT QTDE_ATRASO, S.VT VALOR_ATRASO, S.QD QTDE_EM_DIA, S.VD VALOR_EM_DIA,\n"
               "       S.QN QTDE_ANTECIPADO, S.VN VALOR_ANTECIPADO,\n"
               "       S.QT + S.QD + S.QN QTDE_RECEBIDO, S.VT + S.VD + S.VN VALOR_RECEBIDO,\n"
               "       (SELECT ROUND(AVG(PKG_CLIENTE.MEDIA_DIAS_ATRASO(I.NUMERO, 'C')), 2)\n"
               "          FROM TALDA.CLAUSULA_IN I WHERE I.CHAVE = 1) MEDIA_ATRASO\n"
               "  FROM S");
}

// HIST_REDE refers to the alias C, so CLIENTE has to keep that name here and no inner query may
// reuse it; that is why the cheques are called H. A null head office number equals nothing, so a
// client without one is not grouped with others in the same state, and the test on its own code
// still keeps the client itself.
QString dadosCredito() {
    // LIMITE_DISPONIVEL may go below zero: a limit of 1000 with a debt of 1300 gives -300.
    // MAIOR_ATRASO spans all settled titles and cheques of the network; it is negative when
    // everything was paid early, such as -2 for a single title due on the 10th and paid on the
    // 8th, and null when nothing was settled. The lateral join finds the network's largest title,
    // the newest on equal values, and being outer it keeps clients that have no titles.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ C.CODIGO_CLIENTE, E.DATA_CADASTRO, S.DESCRICAO SITUACAO,\n"
        "       NVL(PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) LIMITE_CREDITO,\n"
        "       PKG_CLIENTE_ACUMULO_DEBITO.VALOR_DEBITO_VENCIDO(C.CODIGO_CLIENTE) VENCIDO,\n"
        "       PKG_CLIENTE_ACUMULO_DEBITO.VALOR_DEBITO_VINCENDO(C.CODIGO_CLIENTE) VINCENDO,\n"
        "       PKG_CLIENTE_ACUMULO_DEBITO.VALOR_DEBITO_A_VENCER(C.CODIGO_CLIENTE) A_VENCER,\n"
        "       NVL(PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)\n"
        "       - NVL(PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) LIMITE_DISPONIVEL,\n"
        "       MC.VALOR MAIOR_COMPRA, MC.DATA_EMISSAO DATA_MAIOR_COMPRA,\n"
        "       C.VALOR_ULTIMA_COMPRA, C.DATA_ULTIMA_COMPRA,\n"
        "       CASE WHEN CAST(:PROCESSA_MAIOR_EXPOSICAO AS integer) = 1 THEN "
        "C.VALOR_MAIOR_EXPOSICAO\n"
        "            ELSE C.VALOR_MAIOR_ACUMULO END VALOR_ACUMULO,\n"
        "       CASE WHEN CAST(:PROCESSA_MAIOR_EXPOSICAO AS integer) = 1 THEN "
        "C.DATA_MAIOR_EXPOSICAO\n"
        "            ELSE C.DATA_MAIOR_ACUMULO END DATA_ACUMULO,\n"
        "       ROUND(PKG_CLIENTE.MEDIA_DIAS_ATRASO(C.CODIGO_CLIENTE, 'A'), 2) MEDIA_ATRASO,\n"
        "       (SELECT MAX(D.DIAS) FROM (\n"
        "          SELECT CAST(T.DATA_BAIXA AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS "
        "pg_catalog.date) DIAS\n"
        "            FROM TALDA_FIN.TITULO_RECEBER T\n"
        "           WHERE T.CODIGO_CLIENTE IN " HIST_REDE
        "\n"
        "             AND T.DATA_BAIXA IS NOT NULL\n"
        "          UNION ALL\n"
        "          SELECT CAST(H.DATA_BAIXA AS pg_catalog.date) - CAST(H.VENCIMENTO AS "
        "pg_catalog.date)\n"
        "            FROM TALDA_FIN.CHEQUE_PRE H\n"
        "           WHERE H.CODIGO_CLIENTE IN " HIST_REDE
        "\n"
        "             AND H.DATA_BAIXA IS NOT NULL) D) MAIOR_ATRASO,\n"
        "       C.VALOR_MAIOR_ACUMULO, C.DATA_MAIOR_ACUMULO\n"
        "  FROM TALDA_FIN.CLIENTE C\n"
        "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE S ON S.SEQUENCIAL_SITUACAO_CLIENTE = "
        "C.SEQUENCIAL_SITUACAO_CLIENTE\n"
        "  LEFT JOIN LATERAL (SELECT T.VALOR, T.DATA_EMISSAO FROM TALDA_FIN.TITULO_RECEBER T\n"
        "                      WHERE T.CODIGO_CLIENTE IN " HIST_REDE
        "\n"
        "                        AND T.CODIGO_EMPRESA IN " HIST_CREDITO
        "\n"
        "                      ORDER BY T.VALOR DESC, T.DATA_EMISSAO DESC LIMIT 1) MC ON TRUE\n"
        " WHERE C.CODIGO_CLIENTE IN " HIST_CLIENTES
        "\n"
        " ORDER BY C.CODIGO_CLIENTE");
}

// Lists the clients that name :MATRIZ as their head office; the head office itself is listed only
// if its own CGC_MATRIZ holds that number.
QString rede() {
    // The LIMIT keeps the inner query to a single value when several clients share the tax number,
    // as more than one row would be an error; the lowest client code wins. With no such client the
    // name is null and the branches are still listed.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ V.CODIGO_CLIENTE, V.CGC, V.RAZAO_SOCIAL, V.NOME_FANTAZIA "
        "NOME_FANTASIA,\n"
        "       (SELECT M.RAZAO_SOCIAL FROM TALDA_FIN.CLIENTE M WHERE M.CGC = :MATRIZ\n"
        "         ORDER BY M.CODIGO_CLIENTE LIMIT 1) RAZAO_SOCIAL_MATRIZ\n"
        "  FROM TALDA_FIN.V_CLIENTE V\n"
        " WHERE V.CGC_MATRIZ = :MATRIZ\n"
        " ORDER BY V.CODIGO_CLIENTE");
}

// Serves one client, bound as :CODIGO_CLIENTE, and not the key list. Links with a removal date are
// skipped, and a representative without an entity record stays in the list with a null name.
QString representante() {
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ CR.CODIGO_REPRESENTANTE, E.NOME\n"
        "  FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR\n"
        "  LEFT JOIN TALDA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = CR.CODIGO_REPRESENTANTE\n"
        " WHERE CR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND CR.DATA_EXCLUSAO IS NULL\n"
        " ORDER BY CR.CODIGO_REPRESENTANTE");
}

// Also bound to a single client. The CPF column may hold either kind of tax number, since it is
// CPF_CNPJ under a shorter name.
QString proprietario() {
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ P.NOME, P.CPF_CNPJ CPF, P.PERCENTUAL, P.DATA_ENTRADA\n"
        "  FROM TALDA_FIN.CLIENTE_PROPRIETARIO P\n"
        " WHERE P.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        " ORDER BY P.ID_CLIENTE_PROPRIETARIO");
}

// VALOR_TOTAL multiplies the unit price by the quantity for unit type U and by the weight for
// anything else, a null type included. At a price of 4, an item of 10 pieces weighing 25 gives 40
// as U and 100 otherwise. DESCONTO is shown but not subtracted.
QString itensNota() {
    // The join to the order's items can match one invoice item several times, and DISTINCT folds
    // the rows that come out identical. The totals have to sit in the outer query: in the same
    // SELECT the window sums would be taken before DISTINCT removed anything.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ X.*, SUM(X.VALOR_TOTAL) OVER () TOTAL_GERAL,\n"
        "       SUM(X.QUANTIDADE) OVER () QUANTIDADE_GERAL, SUM(X.PESO) OVER () PESO_GERAL\n"
        "  FROM (SELECT DISTINCT I.DESCRICAO_FATURAMENTO PRODUTO, I.TIPO_UNIDADE, I.QUANTIDADE, "
        "I.PESO,\n"
        "               I.DESCONTO, I.VALOR_UNITARIO, IP.QUANTIDADE_DEVOLVIDA,\n"
        "               CASE WHEN I.TIPO_UNIDADE = 'U' THEN I.QUANTIDADE * I.VALOR_UNITARIO\n"
        "                    ELSE I.PESO * I.VALOR_UNITARIO END VALOR_TOTAL\n"
        "          FROM TALDA_VEN.ITEM_SAIDA_PRODUTO I\n"
        "          JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
        "I.SEQUENCIAL_NOTA_SAIDA\n"
        "          LEFT JOIN TALDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = "
        "N.SEQUENCIAL_PEDIDO\n"
        "                                            AND IP.SEQUENCIAL_PRODUTO = "
        "I.SEQUENCIAL_PRODUTO\n"
        "         WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) X\n"
        " ORDER BY X.PRODUTO");
}

// :TIPO and :CHAVE match the TIPO and CHAVE columns of titulo. The type has to be tested with the
// key because a title and a cheque may carry the same number: 500 with TIT reads the title's
// comments, and 500 with CHE the cheque's. A null type finds nothing.
QString comentarios() {
    // The text is cut at 200 characters, and the comment's ID orders those with the same date.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ C.DATA_OCORRENCIA, SUBSTR(C.COMENTARIO, 1, 200) COMENTARIO, "
        "C.USUARIO\n"
        "  FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER C\n"
        " WHERE (:TIPO = 'TIT' AND C.SEQUENCIAL_TITULO_RECEBER = :CHAVE)\n"
        "    OR (:TIPO <> 'TIT' AND C.SEQUENCIAL_CHEQUE_PRE = :CHAVE)\n"
        " ORDER BY C.DATA_OCORRENCIA DESC, C.ID_COMENTARIO_TITULO_RECEBER DESC");
}

// A month without invoices gives no row, so the caller cannot count on consecutive months. Unlike
// pedido, this filters by the order's company alone and takes every order category, so its sums
// need not match that list.
QString graficoPedido() {
    // The numeric ANO_MES exists for sorting: 202312 comes before 202401, whereas the labels
    // 12/2023 and 01/2024 would sort the other way round as text. NVL makes a month whose invoices
    // all lack a total show 0 instead of null.
    return QStringLiteral(
        "SELECT /*PRG# 4436*/ CAST(TO_CHAR(N.DATA_EMISSAO, 'YYYYMM') AS integer) ANO_MES,\n"
        "       TO_CHAR(N.DATA_EMISSAO, 'MM/YYYY') LABEL, SUM(NVL(N.VALOR_TOTAL, 0)) VALOR\n"
        "  FROM TALDA_MAT.NOTA_SAIDA N\n"
        "  JOIN TALDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        " WHERE P.CODIGO_CLIENTE IN " HIST_CLIENTES
        "\n"
        "   AND P.CODIGO_EMPRESA = :EMPRESA\n"
        "   AND COALESCE(N.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "   AND N.DATA_EMISSAO >= CAST(:DATA_INI AS timestamp)\n"
        "   AND N.DATA_EMISSAO < CAST(:DATA_FIM AS timestamp) + INTERVAL '1 day'\n"
        " GROUP BY 1, 2\n"
        " ORDER BY 1");
}

#undef HIST_CLIENTES
#undef HIST_PERMITIDAS
#undef HIST_CREDITO
#undef HIST_HOJE
#undef HIST_REDE

}  // namespace settlement::histsql
