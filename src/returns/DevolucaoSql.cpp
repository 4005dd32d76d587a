/*
 * Builds the SQL texts for returning goods; nothing is executed here, and callers bind the named
 * parameters. The two item lists share one opening that adds running totals, and each must close
 * the parenthesis that opening leaves open. Both leave out products already in
 * TALDA_VEN.TEMP_ITEM_PEDIDO, the table workItemPedido reads and prices, so a product moves from
 * one list to the other. The remaining statements read parameters, companies, receivable titles
 * and related orders. In the filters that accept it, a parameter of 0 means no restriction.
 */
#include "returns/DevolucaoSql.h"

namespace returns::sql {

namespace {

// The list totals both item statements give on every row.
const char* const kTotaisItens =
    "SELECT X.*,\n"
    "       SUM(X.QUANTIDADE) OVER () QUANTIDADE_TOTAL,\n"
    "       SUM(X.PESO) OVER () PESO_TOTAL,\n"
    "       SUM(X.VALOR_ICMS_ST) OVER () TOTAL_VALOR_ICMS_ST,\n"
    "       SUM(X.VALOR_TOTAL) OVER () TOTAL_GERAL_2,\n"
    "       SUM(X.VALOR_TOTAL) OVER () + SUM(X.VALOR_ICMS_ST) OVER () TOTAL_GERAL\n"
    "  FROM (\n";

// Factor that adds IPI to a value: a rate of 10 gives 1.10, while a missing rate or a product with
// TRIBUTA_IPI other than 1 gives 1. It relies on the aliases P and CF, so a statement using it
// must join both.
const char* const kIpi =
    "CASE WHEN P.TRIBUTA_IPI = 1 THEN 1 + COALESCE(CF.ALIQUOTA_IPI, 0) / 100 ELSE 1 END";

// ICMS-ST of the product on the order's live invoices.
const char* const kIcmsSt =
    "  LEFT JOIN LATERAL (SELECT SUM(I2.VALOR_ICMS_ST) VALOR_ICMS_ST,\n"
    "                            SUM(I2.PESO) PESO, SUM(I2.QUANTIDADE) QUANTIDADE\n"
    "                       FROM TALDA_VEN.ITEM_SAIDA_PRODUTO I2\n"
    "                       JOIN TALDA_MAT.NOTA_SAIDA N2 ON N2.SEQUENCIAL_NOTA_SAIDA = "
    "I2.SEQUENCIAL_NOTA_SAIDA\n"
    "                      WHERE N2.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
    "                        AND COALESCE(N2.SITUACAO, ' ') NOT IN ('C', 'R')\n"
    "                        AND I2.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) ST ON TRUE\n";

}  // namespace

// Prices come from the order. The two discounts apply one after the other: 10.00 with 10% and 5%
// becomes 10.00 * 0.90 * 0.95 = 8.55, not 8.50. That unit price is rounded to 3 places in the
// lateral U, so the column and the total use the same figure. Three units then give 25.65, and an
// IPI factor of 1.10 makes it 28.2150, kept to 4 places. Products in 'KG' multiply the weight
// instead of the quantity.
QString itensPedido() {
    // The end date is compared as less than the next day, so times during the last day still
    // count. An order with PEDIDO_PLATAFORMA = 1 passes whatever its SITUACAO and without a
    // SEQUENCIAL_ROMANEIO; the others need one and must not be 'C'. NOT IN relies on
    // TEMP_ITEM_PEDIDO holding no null product, since a single null would empty the list. The
    // final arg() works on the whole joined text, so no shared piece may contain another % marker.
    return (QString::fromUtf8(kTotaisItens) +
            QStringLiteral(
                "SELECT /*PRG#4327*/ PE.SEQUENCIAL_PEDIDO, PE.CODIGO_CLIENTE, "
                "P.SEQUENCIAL_PRODUTO,\n"
                "       P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, P.TIPO_UNIDADE_MEDIDA,\n"
                "       IP.QUANTIDADE, IP.QUANTIDADE_PESO PESO, IP.QUANTIDADE_PESO,\n"
                "       U.VALOR_UNITARIO,\n"
                "       ROUND(ROUND(CASE WHEN P.TIPO_UNIDADE_MEDIDA = 'KG' THEN "
                "IP.QUANTIDADE_PESO\n"
                "                        ELSE IP.QUANTIDADE END * U.VALOR_UNITARIO, 2) * %1, 4) "
                "VALOR_TOTAL,\n"
                "       COALESCE(ST.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,\n"
                "       COALESCE(IP.QUANTIDADE_DEVOLVIDA, 0) QTDE_DEVOLVIDA,\n"
                "       IP.QUANTIDADE_FATURAMENTO, IP.VALOR_UNITARIO_FATURAMENTO,\n"
                "       IP.UNIDADE_MEDIDA_FATURAMENTO, IP.VALOR_UNITARIO_TABELA,\n"
                "       R.PLACA, R.LACRE, R.CODIGO_TRANSPORTADORA TRANSPORTADORA,\n"
                "       CAST(0 AS numeric) SEQUENCIAL_NOTA_SAIDA,\n"
                "       COALESCE(PE.PEDIDO_PLATAFORMA, 0) PEDIDO_PLATAFORMA\n"
                "  FROM TALDA_VEN.ITEM_PEDIDO IP\n"
                "  JOIN TALDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
                "  JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                "  LEFT JOIN TALDA_FIS.CLASSIFICACAO_FISCAL CF\n"
                "         ON CF.CODIGO_CLASSIFICACAO_FISCAL = P.CODIGO_CLASSIFICACAO_FISCAL\n"
                "  LEFT JOIN TALDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = "
                "PE.SEQUENCIAL_ROMANEIO\n"
                "  CROSS JOIN LATERAL (SELECT ROUND(IP.VALOR_UNITARIO\n"
                "                                   * (1 - COALESCE(PE.DESCONTO_PROMOCIONAL, 0) / "
                "100)\n"
                "                                   * (1 - COALESCE(PE.DESCONTO_CONCEDIDO, 0) / "
                "100), 3)\n"
                "                             VALOR_UNITARIO) U\n") +
            QString::fromUtf8(kIcmsSt) +
            QStringLiteral(
                " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
                "   AND IP.QUANTIDADE_PESO > 0\n"
                "   AND (PE.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
                "   AND PE.DATA_FATURAMENTO >= CAST(:DATA_INICIAL AS date)\n"
                "   AND PE.DATA_FATURAMENTO < CAST(:DATA_FINAL AS date) + 1\n"
                "   AND (PE.CODIGO_CLIENTE = :CLIENTE OR :CLIENTE = 0)\n"
                "   AND TALDA.PERMISSAO_EMPRESA(PE.CODIGO_EMPRESA) = 1\n"
                "   AND ((COALESCE(PE.PEDIDO_PLATAFORMA, 0) = 0 AND COALESCE(PE.SITUACAO, ' ') <> "
                "'C')\n"
                "        OR PE.PEDIDO_PLATAFORMA = 1)\n"
                "   AND IP.SEQUENCIAL_PRODUTO NOT IN (SELECT T.SEQUENCIAL_PRODUTO\n"
                "                                       FROM TALDA_VEN.TEMP_ITEM_PEDIDO T)\n"
                "   AND (PE.PEDIDO_PLATAFORMA = 1 OR PE.SEQUENCIAL_ROMANEIO IS NOT NULL)\n"
                ") X ORDER BY X.CODIGO_PRODUTO"))
        .arg(QString::fromUtf8(kIpi));
}

// Gives the same columns in the same order as itensPedido, so one grid can show either;
// PEDIDO_PLATAFORMA is a constant 0 here, as SEQUENCIAL_NOTA_SAIDA is there. Quantity, weight,
// price and ICMS-ST come from the invoice line, and client, company and date from the invoice. The
// unit price is not rounded before use, and the total is kept to 2 places instead of 4.
QString itensNota() {
    // The order is an inner join, so an invoice without one gives no rows. The order item is a
    // left join: an invoiced product that is not on the order still appears, with QTDE_DEVOLVIDA 0
    // and its order columns null.
    return (QString::fromUtf8(kTotaisItens) +
            QStringLiteral(
                "SELECT /*PRG#4327*/ PE.SEQUENCIAL_PEDIDO, N.CODIGO_CLIENTE, "
                "P.SEQUENCIAL_PRODUTO,\n"
                "       P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO, P.TIPO_UNIDADE_MEDIDA,\n"
                "       I.QUANTIDADE, I.PESO, IP.QUANTIDADE_PESO,\n"
                "       I.VALOR_UNITARIO * (1 - COALESCE(PE.DESCONTO_PROMOCIONAL, 0) / 100)\n"
                "                        * (1 - COALESCE(PE.DESCONTO_CONCEDIDO, 0) / 100) "
                "VALOR_UNITARIO,\n"
                "       ROUND(ROUND(CASE WHEN P.TIPO_UNIDADE_MEDIDA = 'KG' THEN I.PESO ELSE "
                "I.QUANTIDADE END\n"
                "                   * I.VALOR_UNITARIO * (1 - COALESCE(PE.DESCONTO_PROMOCIONAL, 0) "
                "/ "
                "100)\n"
                "                   * (1 - COALESCE(PE.DESCONTO_CONCEDIDO, 0) / 100), 2) * %1, 2) "
                "VALOR_TOTAL,\n"
                "       COALESCE(I.VALOR_ICMS_ST, 0) VALOR_ICMS_ST,\n"
                "       COALESCE(IP.QUANTIDADE_DEVOLVIDA, 0) QTDE_DEVOLVIDA,\n"
                "       IP.QUANTIDADE_FATURAMENTO, IP.VALOR_UNITARIO_FATURAMENTO,\n"
                "       IP.UNIDADE_MEDIDA_FATURAMENTO, IP.VALOR_UNITARIO_TABELA,\n"
                "       R.PLACA, R.LACRE, R.CODIGO_TRANSPORTADORA TRANSPORTADORA,\n"
                "       N.SEQUENCIAL_NOTA_SAIDA, CAST(0 AS numeric) PEDIDO_PLATAFORMA\n"
                "  FROM TALDA_VEN.ITEM_SAIDA_PRODUTO I\n"
                "  JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
                "I.SEQUENCIAL_NOTA_SAIDA\n"
                "  JOIN TALDA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
                "  JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
                "  LEFT JOIN TALDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = "
                "PE.SEQUENCIAL_PEDIDO\n"
                "                                    AND IP.SEQUENCIAL_PRODUTO = "
                "I.SEQUENCIAL_PRODUTO\n"
                "  LEFT JOIN TALDA_FIS.CLASSIFICACAO_FISCAL CF\n"
                "         ON CF.CODIGO_CLASSIFICACAO_FISCAL = P.CODIGO_CLASSIFICACAO_FISCAL\n"
                "  LEFT JOIN TALDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = "
                "PE.SEQUENCIAL_ROMANEIO\n"
                " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
                "   AND (N.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
                "   AND N.DATA_EMISSAO >= CAST(:DATA_INICIAL AS date)\n"
                "   AND N.DATA_EMISSAO < CAST(:DATA_FINAL AS date) + 1\n"
                "   AND (N.CODIGO_CLIENTE = :CLIENTE OR :CLIENTE = 0)\n"
                "   AND TALDA.PERMISSAO_EMPRESA(N.CODIGO_EMPRESA) = 1\n"
                "   AND I.SEQUENCIAL_PRODUTO NOT IN (SELECT T.SEQUENCIAL_PRODUTO\n"
                "                                      FROM TALDA_VEN.TEMP_ITEM_PEDIDO T)\n"
                ") X ORDER BY X.CODIGO_PRODUTO"))
        .arg(QString::fromUtf8(kIpi));
}

// Works in three steps, because a SELECT cannot reuse its own aliases: B gathers the inputs, L
// takes off earlier returns and V rounds the money. With INTEGRAL = 1, a quantity of 10 with 3
// already returned becomes 7; otherwise it stays 10. Earlier returns count as 0 when
// TIPO_REPRESENTANTE is 'R' or TIPO is 'B'. Seven units at 8.50 make 59.50, and an IPI factor of
// 1.10 gives 65.45. ICMS-ST of 0.30 a unit adds 2.10, so TOTAL_GERAL is 67.55.
QString workItemPedido() {
    // NULLIF turns a zero divisor into null and COALESCE then gives an ICMS-ST of 0, so a product
    // without invoices does not fail. Some names need care: TOTAL_DESCONTO is TOTAL_GERAL less the
    // order's ABATIMENTO_TITULO, while TOTAL_DESCONTO_2 sums the discounts. QUANTIDADE and
    // DESCONTO are computed values; the stored ones come out as QUANTIDADE_GRAVADA and
    // DESCONTO_GRAVADO. Totals repeat on each row, so an empty work list returns no totals at all.
    return QStringLiteral(
        "WITH B AS (\n"
        "  SELECT /*PRG#4327*/ T.*, P.CODIGO_PRODUTO, P.DESCRICAO, P.TRIBUTA_IPI,\n"
        "         COALESCE(CF.ALIQUOTA_IPI, 0) ALIQUOTA_IPI, IP.VALOR_UNITARIO_TABELA,\n"
        "         CASE WHEN :TIPO_REPRESENTANTE = 'R' OR :TIPO = 'B' THEN 0\n"
        "              ELSE COALESCE(IP.QUANTIDADE_DEVOLVIDA, 0) END JA_DEVOLVIDO,\n"
        "         CASE WHEN :TIPO_REPRESENTANTE = 'R' OR :TIPO = 'B' THEN 0\n"
        "              ELSE COALESCE(IP.DESCONTO, 0) END JA_DESCONTADO,\n"
        "         COALESCE((SELECT SUM(I2.VALOR_ICMS_ST)\n"
        "                          / NULLIF(SUM(CASE WHEN T.TIPO_UNIDADE_MEDIDA = 'P' THEN "
        "I2.PESO\n"
        "                                            ELSE I2.QUANTIDADE END), 0)\n"
        "                     FROM TALDA_VEN.ITEM_SAIDA_PRODUTO I2\n"
        "                     JOIN TALDA_MAT.NOTA_SAIDA N2\n"
        "                       ON N2.SEQUENCIAL_NOTA_SAIDA = I2.SEQUENCIAL_NOTA_SAIDA\n"
        "                    WHERE N2.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "                      AND COALESCE(N2.SITUACAO, ' ') NOT IN ('C', 'R')\n"
        "                      AND I2.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO), 0) "
        "ICMS_ST_UNITARIO\n"
        "    FROM TALDA_VEN.TEMP_ITEM_PEDIDO T\n"
        "    JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO\n"
        "    LEFT JOIN TALDA_FIS.CLASSIFICACAO_FISCAL CF\n"
        "           ON CF.CODIGO_CLASSIFICACAO_FISCAL = P.CODIGO_CLASSIFICACAO_FISCAL\n"
        "    LEFT JOIN TALDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "                                      AND IP.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO),\n"
        "L AS (\n"
        "  SELECT B.*,\n"
        "         B.QUANTIDADE - CASE WHEN :INTEGRAL = 1 THEN B.JA_DEVOLVIDO ELSE 0 END "
        "QUANTIDADE_LIQUIDA,\n"
        "         B.DESCONTO - CASE WHEN :INTEGRAL = 1 THEN B.JA_DESCONTADO ELSE 0 END "
        "DESCONTO_LIQUIDO,\n"
        "         CASE WHEN B.TRIBUTA_IPI = 1 THEN 1 + B.ALIQUOTA_IPI / 100 ELSE 1 END FATOR_IPI\n"
        "    FROM B),\n"
        "V AS (\n"
        "  SELECT L.*,\n"
        "         TALDA.ARREDONDA_PAR(TALDA.ARREDONDA_PAR(L.QUANTIDADE_LIQUIDA * L.VALOR_UNITARIO, "
        "2) * L.FATOR_IPI, 2) "
        "VALOR_TOTAL_IPI,\n"
        "         TALDA.ARREDONDA_PAR(L.DESCONTO_LIQUIDO * L.FATOR_IPI, 2) DESCONTO_IPI,\n"
        "         TALDA.ARREDONDA_PAR(L.QUANTIDADE_LIQUIDA * L.ICMS_ST_UNITARIO, 2) VALOR_ICMS_ST\n"
        "    FROM L)\n"
        "SELECT V.SEQUENCIAL_PRODUTO, V.CODIGO_PRODUTO, V.DESCRICAO, V.TIPO_UNIDADE_MEDIDA,\n"
        "       V.QUANTIDADE_LIQUIDA QUANTIDADE, V.DESCONTO_IPI DESCONTO, V.VALOR_UNITARIO,\n"
        "       V.VALOR_TOTAL_IPI VALOR_TOTAL, V.VALOR_ICMS_ST,\n"
        "       V.DESCONTO_LIQUIDO + V.JA_DESCONTADO VALOR_DESCONTO_ITEM,\n"
        "       V.VALOR_UNITARIO_TABELA, V.VALOR_TOTAL_ITEM_NOTA, V.QUANTIDADE_CAIXAS,\n"
        "       V.QUANTIDADE_FATURAMENTO, V.VALOR_UNITARIO_FATURAMENTO, "
        "V.UNIDADE_MEDIDA_FATURAMENTO,\n"
        "       V.QUANTIDADE QUANTIDADE_GRAVADA, V.DESCONTO DESCONTO_GRAVADO,\n"
        "       SUM(V.QUANTIDADE_LIQUIDA) OVER () QUANTIDADE_TOTAL,\n"
        "       TALDA.ARREDONDA_PAR(SUM(V.VALOR_TOTAL_IPI + V.VALOR_ICMS_ST) OVER (), 2) "
        "TOTAL_GERAL,\n"
        "       TALDA.ARREDONDA_PAR(SUM(V.VALOR_TOTAL_IPI + V.VALOR_ICMS_ST) OVER (), 2)\n"
        "         - COALESCE((SELECT PE.ABATIMENTO_TITULO FROM TALDA_VEN.PEDIDO PE\n"
        "                      WHERE PE.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) "
        "TOTAL_DESCONTO,\n"
        "       SUM(V.VALOR_TOTAL_IPI) OVER () TOTAL_GERAL_2,\n"
        "       SUM(V.DESCONTO_IPI) OVER () TOTAL_DESCONTO_2,\n"
        "       TALDA.ARREDONDA_PAR(SUM(V.VALOR_ICMS_ST) OVER (), 2) TOTAL_VALOR_ICMS_ST,\n"
        "       SUM(V.QUANTIDADE_LIQUIDA * V.VALOR_UNITARIO) OVER () DESCONTO_SOBREPRECO\n"
        "  FROM V\n"
        " ORDER BY V.CODIGO_PRODUTO");
}

// DESCONTO is the amount by which the order's unit price exceeds the table price after the premium
// is taken off. With a table price of 10.00, a premium of 0.05 and a unit price of 9.80, it is
// 9.80 - 9.50 = 0.30. The left joins keep the order's row when the representative or item is
// missing; COMPOSICAO or DESCONTO is then null.
QString representante() {
    return QStringLiteral(
        "SELECT /*PRG#4327*/ TC.COMPOSICAO,\n"
        "       ROUND(IP.VALOR_UNITARIO - IP.VALOR_UNITARIO_TABELA\n"
        "             * (1 - PKG_COMISSAO.CALCULA_PREMIO_SOBRE_PRECO(R.ID_TIPO_COMISSAO, "
        "P.CODIGO_LINHA,\n"
        "                                                            "
        "PE.CODIGO_CONDICAO_PAGAMENTO)), 2) DESCONTO\n"
        "  FROM TALDA_VEN.PEDIDO PE\n"
        "  LEFT JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = "
        "PE.CODIGO_REPRESENTANTE\n"
        "  LEFT JOIN TALDA_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO\n"
        "  LEFT JOIN TALDA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO\n"
        "                                    AND IP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        "  LEFT JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO\n"
        " WHERE PE.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");
}

// Needs a real company code: 0 has no special meaning here, and a company without a row gives an
// empty result.
QString parametros() {
    return QStringLiteral(
        "SELECT CODIGO_INSTRUCAO_PARCIAL, CODIGO_INSTRUCAO_INTEGRAL, CODIGO_BONIFICACAO,\n"
        "       CLASSIFICACAO_SEM_ENVIO, DEVOLUCAO_OUTRA_VENDA_S_ENVIO, "
        "DEVOLUCAO_OUTRA_VENDA_C_ENVIO\n"
        "  FROM TALDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

// Reads the table of the same name in TALDA_VEN, not the TALDA_FIN one used by parametros().
QString parametroVen() {
    return QStringLiteral(
        "SELECT SERIE, CODIGO_EMPRESA, DEVOLUCAO_MERCADORIA, CASA_DECIMAL_PESO_NFE\n"
        "  FROM TALDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
}

// The added row with code 0 is the value the :EMPRESA = 0 filters take as any company. It comes
// back even for a user with no permitted company, and the sort by code puts it ahead of positive
// codes.
QString empresas() {
    return QStringLiteral(
        "SELECT CAST(0 AS numeric) CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL\n"
        "UNION ALL\n"
        "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM TALDA_FIS.EMPRESA E\n"
        " WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        " ORDER BY 1");
}

// Fine, interest and updated value are computed as of DATA_BASE, not of today. EMPRESA and LOCAL
// accept 0 for any, but the permission test still limits the companies. Rows come in no defined
// order.
QString tituloAberto() {
    return QStringLiteral(
        "SELECT /*PRG# 2201*/ V.*,\n"
        "       PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_MULTA,\n"
        "       PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_MORA,\n"
        "       PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_ATUALIZADO\n"
        "  FROM TALDA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE (V.CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)\n"
        "   AND (V.CODIGO_EMPRESA_LOCAL = :LOCAL OR :LOCAL = 0)\n"
        "   AND TALDA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1");
}

// Titles of one order that have no DATA_BAIXA yet. The link table is tested with IN, not joined,
// so a title linked more than once still appears once. The quoted aliases keep their case, spaces
// and accents, so code that reads these columns must use them exactly.
QString instrucaoTitulo() {
    return QStringLiteral(
        "SELECT /*PRG# 2201*/ T.SEQUENCIAL_TITULO_RECEBER \"Chave\", T.NUMERO_TITULO \"Numero\",\n"
        "       T.CODIGO_EMPRESA \"Codigo Empresa\", T.CODIGO_ESPECIE \"Especie\",\n"
        "       SUBSTR(C.RAZAO_SOCIAL, 1, 40) \"Favorecido\", T.DATA_VENCIMENTO \"Vencimento\",\n"
        "       T.VALOR \"Valor\", T.CODIGO_CLIENTE \"Codigo Cliente\", T.DATA_EMISSAO \"Data "
        "Emissão\",\n"
        "       T.ORIGEM \"Origem\", T.CODIGO_BANCO \"Codigo Banco\", T.ABATIMENTO, "
        "T.NUMERO_TITULO_BANCO,\n"
        "       T.SEQUENCIAL_BORDERO \"Borderô\",\n"
        "       PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER) VALOR_ABERTO\n"
        "  FROM TALDA_FIN.V_TITULO_RECEBER T\n"
        "  LEFT JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE T.DATA_BAIXA IS NULL\n"
        "   AND T.SEQUENCIAL_TITULO_RECEBER IN\n"
        "       (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER "
        "R\n"
        "         WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");
}

// Joins the distribution to itself to get from one order to all orders in it, the given one
// included. Only orders with an invoice and a linked title remain. The grouping leaves one row per
// order, and MIN picks the lowest invoice number: with invoices 501 and 502 it returns 501. An
// order outside any distribution gives no rows.
QString pedidoAgrupado() {
    return QStringLiteral(
        "SELECT IDP2.SEQUENCIAL_PEDIDO, MIN(N.SEQUENCIAL_NOTA_SAIDA) SEQUENCIAL_NOTA_SAIDA\n"
        "  FROM TALDA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP\n"
        "  JOIN TALDA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP2\n"
        "    ON IDP2.ID_DISTRIBUICAO_PEDIDO = IDP.ID_DISTRIBUICAO_PEDIDO\n"
        "  JOIN TALDA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = IDP2.SEQUENCIAL_PEDIDO\n"
        " WHERE IDP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "   AND EXISTS (SELECT 1 FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
        "                WHERE R.SEQUENCIAL_PEDIDO = IDP2.SEQUENCIAL_PEDIDO)\n"
        " GROUP BY IDP2.SEQUENCIAL_PEDIDO\n"
        " ORDER BY IDP2.SEQUENCIAL_PEDIDO");
}

}  // namespace returns::sql
