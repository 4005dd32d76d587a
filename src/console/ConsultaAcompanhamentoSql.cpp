/*
 * Assembles the SQL text of the collection console by joining string fragments; nothing is
 * executed here. The grid statements share one frame: a header that ends by opening a subquery, a
 * title branch, an optional cheque branch after UNION ALL, and a footer that closes the subquery
 * as TMP and sorts it. Filter fragments open with their own AND and lean on table aliases fixed by
 * the branch they are appended to, so aliases and fragments have to change together. Values enter
 * through named parameters, several of which take 0 for no restriction, and company and key lists
 * are read from TALDA.CLAUSULA_IN.
 */
#include "console/ConsultaAcompanhamentoSql.h"

#include <QStringList>

namespace console::sql {

namespace {

// The outer SELECT over both branches (TMP): the client's situation, the
// selection mark and the user. The whole result's due-date range and the
// running balance per client in the result's order stand here empty: the
// console works them out in one pass over the rows it fetched, which spares
// the server a second sort and buffering of the whole result.
const char* const kCabecalho = R"(SELECT /*PRG# 3498*/ TMP.*,
       CAST(NULL AS timestamp) MENOR_DATA_VENCIMENTO,
       CAST(NULL AS timestamp) MAIOR_DATA_VENCIMENTO,
       NVL(SC.DESCRICAO, '0') STATUS,
       CAST(NULL AS numeric) SALDO,
       0 SELECIONADO,
       SESSION_USER USUARIO
  FROM ()";

// The same columns worked out by the server, for the small title search.
const char* const kCabecalhoCalculado = R"(SELECT /*PRG# 3498*/ TMP.*,
       MIN(TMP.DATA_VENCIMENTO) OVER () MENOR_DATA_VENCIMENTO,
       MAX(TMP.DATA_VENCIMENTO) OVER () MAIOR_DATA_VENCIMENTO,
       NVL(SC.DESCRICAO, '0') STATUS,
       SUM(TMP.SALDO_DEVEDOR) OVER (PARTITION BY TMP.CODIGO_CLIENTE
                                    ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.DATA_VENCIMENTO,
                                             TMP.ESPECIE, TMP.SEQUENCIAL_TITULO_RECEBER,
                                             TMP.SEQUENCIAL_CHEQUE_PRE
                                    ROWS UNBOUNDED PRECEDING) SALDO,
       0 SELECIONADO,
       SESSION_USER USUARIO
  FROM ()";

// Agent, client and due date leave ties (a client's titles due the same
// day); the species and the keys settle them, so two searches of the same
// data list, and add up, their rows alike.
const char* const kRodape = R"(
       ) TMP
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = TMP.SEQUENCIAL_SITUACAO_CLIENTE
 ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.RAZAO_SOCIAL_CLIENTE, TMP.DATA_VENCIMENTO,
          TMP.ESPECIE, TMP.SEQUENCIAL_TITULO_RECEBER, TMP.SEQUENCIAL_CHEQUE_PRE)";

// The client's latest block and occurrence rows, joined once per client.
const char* const kHistoricoCliente = R"(
          LEFT JOIN LATERAL (SELECT H.TIPO_MOTIVO, H.TIPO, H.MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
          LEFT JOIN LATERAL (SELECT O.TIPO_OCORRENCIA, O.HISTORICO FROM TALDA_FIN.OCORRENCIA_CLIENTE O
                              WHERE O.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC LIMIT 1) OC ON TRUE)";

// A title row of the grid; diaBase counts the days overdue, filtro ends the WHERE.
QString titulos(const QString& diaBase, const QString& filtro) {
    // The filter may refer to T, C, R and V, so these aliases must stay. V is an inner join:
    // titles of a company without a row in TALDA_VEN.PARAMETROS drop out, while a missing PF row
    // only leaves PF null. Both sides of ATRASO are cast to plain dates, whose difference is a
    // whole number of days: base day 31 March less due date 10 March gives 21, and a title not yet
    // due gives a negative number. The arg call touches the first literal alone, so the text of
    // filtro is not searched for place markers.
    return QStringLiteral(
               R"(SELECT 0 SEQUENCIAL_CHEQUE_PRE, 'TIT' ESPECIE, T.DATA_EMISSAO DATA_DE_EMISSAO, EC.TIPO TIPO_COBRANCA,
               EC.ID_ESPECIE_COBRANCA, ET.CODIGO_ESPECIE, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL,
               T.NUMERO_TITULO DOCUMENTO, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTAZIA,
               R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.SEQUENCIAL_TITULO_RECEBER,
               T.VALOR, T.DATA_VENCIMENTO,
               %1 - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) ATRASO,
               ROUND(PKG_TITULO_RECEBER.ATUALIZADO(T, PF), 2) SALDO_DEVEDOR,
               T.VALOR_RECEBIDO,
               HB.TIPO_MOTIVO, CASE WHEN HB.TIPO = 'B' THEN HB.MOTIVO END BLOQUEIO_CLIENTE,
               OC.TIPO_OCORRENCIA, SUBSTR(OC.HISTORICO, 1, 100) DESCRICAO_OCORRENCIA,
               (SELECT MAX('D') FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER O
                 WHERE O.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                   AND O.TIPO_OCORRENCIA = 'D') TIPO_OCORRENCIA_D,
               C.CGC_MATRIZ, C.SEQUENCIAL_SITUACAO_CLIENTE,
               ROUND(PKG_TITULO_RECEBER.ABERTO(T), 2) VALOR_ABERTO,
               (SELECT IC.DESCRICAO FROM TALDA_FIN.INSTRUCAO_TITULO IT
                  JOIN TALDA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA
                 WHERE IT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                 ORDER BY IT.SEQUENCIAL_INSTRUCAO_RECEBER DESC LIMIT 1) INSTRUCAO_COBRANCA,
               (SELECT TO_CHAR(MAX(CM.DATA_PROX_OCORRENCIA), 'DD/MM/YYYY') FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER CM
                 WHERE CM.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) DATA_AGENDA
          FROM TALDA_FIN.TITULO_RECEBER T
          JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
          JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
          JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = T.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = T.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO)")
               .arg(diaBase) +
           QLatin1String(kHistoricoCliente) + QStringLiteral(R"(
         WHERE T.DATA_BAIXA IS NULL
           AND T.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E)
           AND PKG_TITULO_RECEBER.ABERTO(T) <> 0)") +
           filtro;
}

// The title branch of the console's grid: days overdue follow the chosen criterion, and the user's
// visibility comes before the optional parts. That order matters for the layout, since
// visibilidade ends with a line break and partes starts without one.
QString titulos() {
    return titulos(QLatin1String(kDiaBase),
                   visibilidade(QStringLiteral("T"), regiaoDoUsuarioOuTodas()) +
                       partes(QStringLiteral("T"), QStringLiteral("T.DATA_VENCIMENTO"),
                              QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER"), 1));
}

// The cheque branch, written to stand after titulos in a UNION ALL. The result takes its column
// names from the title branch and matches by position, so a column added, moved or retyped there
// needs the same change here; constants and NULL fill the places a cheque has no value for. Each
// branch puts 0 in the other's key column, which with ESPECIE ('TIT' or 'CHE') tells the two kinds
// of row apart.
QString cheques(const QString& diaBase, const QString& filtro) {
    // Unlike the title branch, this one sets no condition on the open amount: a cheque without
    // DATA_BAIXA is listed even when PKG_CHEQUE_PRE.ABERTO gives 0. The cheque number is cast to
    // varchar to share the DOCUMENTO column with the title number.
    return QStringLiteral(
               R"(SELECT CHE.SEQUENCIAL_CHEQUE_PRE, 'CHE', CHE.DATA, 'CH', NULL, ET.CODIGO_ESPECIE, CHE.CODIGO_EMPRESA,
               CHE.CODIGO_EMPRESA_LOCAL, CAST(CHE.NUMERO_CHEQUE AS varchar), C.CODIGO_CLIENTE, C.RAZAO_SOCIAL,
               C.NOME_FANTAZIA, R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, 0, CHE.VALOR, CHE.VENCIMENTO,
               %1 - CAST(CHE.VENCIMENTO AS pg_catalog.date),
               ROUND(PKG_CHEQUE_PRE.ATUALIZADO(CHE, PF), 2),
               PKG_CHEQUE_PRE.RECEBIDO(CHE),
               HB.TIPO_MOTIVO, CASE WHEN HB.TIPO = 'B' THEN HB.MOTIVO END,
               OC.TIPO_OCORRENCIA, SUBSTR(OC.HISTORICO, 1, 100),
               (SELECT MAX('D') FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER O
                 WHERE O.SEQUENCIAL_CHEQUE_PRE = CHE.SEQUENCIAL_CHEQUE_PRE AND O.TIPO_OCORRENCIA = 'D'),
               C.CGC_MATRIZ, C.SEQUENCIAL_SITUACAO_CLIENTE,
               ROUND(PKG_CHEQUE_PRE.ABERTO(CHE), 2),
               NULL,
               (SELECT TO_CHAR(MAX(CM.DATA_PROX_OCORRENCIA), 'DD/MM/YYYY') FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER CM
                 WHERE CM.SEQUENCIAL_CHEQUE_PRE = CHE.SEQUENCIAL_CHEQUE_PRE)
          FROM TALDA_FIN.CHEQUE_PRE CHE
          JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CHE.CODIGO_CLIENTE
          JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CHE.CODIGO_REPRESENTANTE
          JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = CHE.SEQUENCIAL_ESPECIE_TITULO)")
               .arg(diaBase) +
           QLatin1String(kHistoricoCliente) + QStringLiteral(R"(
         WHERE CHE.DATA_BAIXA IS NULL
           AND CHE.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E))") +
           filtro;
}

// The cheque counterpart of the grid's title branch; the selection reads key list 2, so that a
// cheque and a title with the same key number are not confused.
QString cheques() {
    return cheques(QLatin1String(kDiaBase),
                   visibilidade(QStringLiteral("CHE"), regiaoDoUsuarioOuTodas()) +
                       partes(QStringLiteral("CHE"), QStringLiteral("CHE.VENCIMENTO"),
                              QStringLiteral("CHE.SEQUENCIAL_CHEQUE_PRE"), 2));
}

// The title search's filter over a branch: document, client, company, and
// without a company the user's regions through the row's agent.
QString filtroConsulta(const QString& a, const QString& documento) {
    // :EMPRESA is only the switch between two modes, while the code compared comes from
    // :CODIGO_EMPRESA, so both need a value. With :EMPRESA 0 the region test applies instead, and
    // it reads the client through alias C of the branch. A null :DOCUMENTO and a zero
    // :CODIGO_CLIENTE lift their conditions. The document must match whole, not in part: 'ab12' is
    // raised to 'AB12' and finds that number but not 'AB123'. The closing line break lets the
    // caller append another condition on a line of its own.
    return QStringLiteral(R"(
           AND (CAST(:DOCUMENTO AS varchar) IS NULL OR %2 = UPPER(CAST(:DOCUMENTO AS varchar)))
           AND (CAST(:CODIGO_CLIENTE AS numeric) = 0 OR %1.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric))
           AND (CAST(:EMPRESA AS integer) = 0 OR %1.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))
           AND (CAST(:EMPRESA AS integer) <> 0
                OR EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR
                             JOIN TALDA_FIN.REGIAO_USUARIO RU ON RU.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA
                            WHERE RR.CODIGO_REPRESENTANTE = %1.CODIGO_REPRESENTANTE
                              AND RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                              AND (RU.USUARIO = SESSION_USER
                                   OR (SELECT MAX(F.VISUALIZAR_REGIOES) FROM TALDA_RH.FUNCIONARIO F
                                        WHERE F.USERNAME = SESSION_USER) = 1)))
)")
        .arg(a, documento);
}

// The text of the client's latest block motive.
const char* const kMotivo = R"(CASE %1 WHEN 0 THEN 'Liberado' WHEN 1 THEN 'Aguardando Aprovação'
            WHEN 2 THEN 'Inadimplente' WHEN 3 THEN 'Cadastro Vencido' WHEN 4 THEN 'Sem Movimentação'
            WHEN 5 THEN 'Cliente Cancelado' WHEN 6 THEN '%2' ELSE 'Nada Consta' END)";

// The client's unsettled titles in the user's own regions, through an agent
// serving the client in the client's region.
const char* const kVencimentos = R"(
  FROM TALDA_FIN.TITULO_RECEBER T
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
 WHERE T.CODIGO_CLIENTE = CAST(:CLIENTE AS numeric)
   AND T.DATA_BAIXA IS NULL
   AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                WHERE RU.USUARIO = SESSION_USER AND RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA)
   AND EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR
                 JOIN TALDA_FIN.REGIAO_REPRESENTANTE RR ON RR.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
                WHERE CR.CODIGO_CLIENTE = T.CODIGO_CLIENTE
                  AND CR.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
                  AND CR.DATA_EXCLUSAO IS NULL
                  AND RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA)
   AND (CAST(:REGIAO AS numeric) = 0 OR C.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric))
   AND (CAST(:REPRESENTANTE AS numeric) = 0 OR T.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)))";

}  // namespace

// Here the server works out the running balance: a client's rows of 100, 50 and 30 come back with
// SALDO 100, 150 and 180. Its window sorts as the footer does, leaving out only the client's name,
// which is the same throughout one client's partition. If the footer's order changes, the window
// has to follow, or the balance no longer runs down the listed rows.
QString consultaTitulos() {
    // Days overdue count to today whatever the console's criterion is, so this statement needs
    // neither :CRITERIO nor :DATA.
    const QString dia = QStringLiteral("CAST(LOCALTIMESTAMP AS pg_catalog.date)");
    // STATUS shows the block motive here instead of the client's situation. The searched text must
    // match the header character for character: replace changes nothing, and reports nothing, when
    // it finds no match. kMotivo holds accented letters and is therefore read as UTF-8; as Latin-1
    // each of them would turn into two wrong characters. A client without block history has a null
    // TIPO_MOTIVO, which no WHEN matches, so the ELSE text 'Nada Consta' appears.
    const QString cabecalho =
        QString::fromLatin1(kCabecalhoCalculado)
            .replace(QLatin1String("NVL(SC.DESCRICAO, '0') STATUS"),
                     QString::fromUtf8(kMotivo).arg(QStringLiteral("TMP.TIPO_MOTIVO"),
                                                    QStringLiteral("Falta Documentação")) +
                         QStringLiteral(" STATUS"));
    // The due-date limit is added to the titles alone. A title due today at midnight passes it
    // with ATRASO 0, while a cheque is listed whatever its due date, so one due in five days shows
    // ATRASO -5. Both branches use the same parameter names.
    return cabecalho +
           titulos(dia,
                   filtroConsulta(QStringLiteral("T"), QStringLiteral("UPPER(T.NUMERO_TITULO)")) +
                       QStringLiteral("           AND T.DATA_VENCIMENTO <= LOCALTIMESTAMP\n")) +
           QStringLiteral("\n        UNION ALL\n        ") +
           cheques(dia, filtroConsulta(QStringLiteral("CHE"),
                                       QStringLiteral("CAST(CHE.NUMERO_CHEQUE AS varchar)"))) +
           QLatin1String(kRodape);
}

// Probes whether a title exists and stops at the first one; without an ORDER BY it is not settled
// which title that is, so only the presence of a row means something. The days part takes titles
// overdue by at least one day but fewer than :DIAS: with 10, those of 1 to 9 days. The period part
// takes those due before :INI_VENCIMENTO and before today.
QString vencimentosAnteriores() {
    // Each optional part brings its own AND and is complete between its (I) and (F) marks, so the
    // WHERE stays valid with any of them taken out. The company part reads list 10 of CLAUSULA_IN,
    // the same list the grid uses; while that list is empty, no title passes.
    return QStringLiteral("SELECT /*PRG# 3498*/ T.SEQUENCIAL_TITULO_RECEBER") +
           QLatin1String(kVencimentos) + QStringLiteral(R"(
   AND TALDA.PERMISSAO_EMPRESA(T.CODIGO_EMPRESA) = 1
   /*EMPRESA(I)*/ AND T.CODIGO_EMPRESA IN (SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 10) /*EMPRESA(F)*/
   /*DIAS_VENCIMENTO(I)*/ AND CAST(:DATA AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) > 0
   AND CAST(:DATA AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) < CAST(:DIAS AS integer) /*DIAS_VENCIMENTO(F)*/
   /*PERIODO_VENCIMENTO(I)*/ AND T.DATA_VENCIMENTO < CAST(:INI_VENCIMENTO AS timestamp)
   AND T.DATA_VENCIMENTO < date_trunc('day', LOCALTIMESTAMP) /*PERIODO_VENCIMENTO(F)*/
 LIMIT 1)");
}

// Lists the titles the probe looks for, but :CRITERIO picks the rule inside the statement: 0 for
// the days, 1 for the period, and any other value gives no rows. The two tests repeat the limits
// of vencimentosAnteriores and have to change with them, or the check and the list would disagree.
// It has no company condition of its own.
QString inadimplentes() {
    // SALDO_DEVEDOR is the open amount here, not the updated one the grid shows under that name.
    // It is rounded before it is summed, so the total, repeated on each row, equals the sum of the
    // listed values. ATRASO counts to :DATA under criterion 0, otherwise to today.
    return QStringLiteral(
               R"(SELECT /*PRG# 3498*/ X.*, SUM(X.SALDO_DEVEDOR) OVER () SALDO_DEVEDOR_TOTAL
  FROM (SELECT C.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, R.CODIGO_REPRESENTANTE,
               R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.SEQUENCIAL_TITULO_RECEBER, T.VALOR,
               T.DATA_VENCIMENTO,
               CASE WHEN CAST(:CRITERIO AS integer) = 0 THEN CAST(:DATA AS pg_catalog.date)
                    ELSE CAST(LOCALTIMESTAMP AS pg_catalog.date) END
                 - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) ATRASO,
               T.VALOR_RECEBIDO, ROUND(PKG_TITULO_RECEBER.ABERTO(T), 2) SALDO_DEVEDOR,
               (SELECT H.TIPO_MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                 WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                 ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) TIPO_MOTIVO)") +
           QLatin1String(kVencimentos) + QStringLiteral(R"(
           AND ((CAST(:CRITERIO AS integer) = 0
                 AND CAST(:DATA AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) > 0
                 AND CAST(:DATA AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) < CAST(:DIAS AS integer))
             OR (CAST(:CRITERIO AS integer) = 1
                 AND T.DATA_VENCIMENTO < CAST(:INI_VENCIMENTO AS timestamp)
                 AND T.DATA_VENCIMENTO < date_trunc('day', LOCALTIMESTAMP)))) X
 ORDER BY X.RAZAO_SOCIAL_CLIENTE, X.DATA_VENCIMENTO)");
}

// Zero lifts the numeric filters, and the day range is lifted when either of its ends is 0, so a
// range starting at day 0 cannot be asked for. :TIPO_BLOQUEIO 'T' lists clients in any block
// state; any other value keeps those whose latest history row is of type 'B', which leaves out
// clients without history. The overdue filters only test that one fitting unsettled title exists:
// with range 10 to 20, a title 15 days late brings the client in.
QString historicoCliente(bool soRegioesDoUsuario) {
    // CONFIG_TALDA is cross joined, so each client appears once per row of that table: the
    // statement counts on exactly one. Its UTILIZA_REPLICACAO_DADOS decides whether credit and
    // debt come from the client's newest replicated row or from PKG_CLIENTE. The inner select
    // exists so that SALDO_LIMITE can subtract the two finished columns; a limit of 1000 with a
    // debt of 1200 gives -200. %2 falls inside the inner WHERE, where alias C is known.
    QString texto =
        QStringLiteral(R"(SELECT /*PRG# 3498*/ X.*,
       X.VALOR_CREDITO_TOTAL - X.VALOR_DEBITO_FINANCEIRO SALDO_LIMITE
  FROM (SELECT C.CODIGO_CLIENTE, C.ID_ENTIDADE, C.RAZAO_SOCIAL, C.NOME_FANTAZIA, C.CGC,
               C.SEQUENCIAL_REGIAO_VENDA, C.NOME_FANTAZIA NOME_FANTASIA, C.CGC_MATRIZ, C.TIPO_PESSOA,
               C.INSCRICAO_ESTADUAL, RV.NOME DESCRICAO_REGIAO, CONCAT(C.ENDERECO, ' ', C.NUMERO) ENDERECO,
               C.BAIRRO, C.CIDADE, C.UF, C.CEP, C.FONE, C.FAX, C.E_MAIL, C.CAIXA_POSTAL,
               NVL(HB.TIPO, 'X') TIPO_BLOQUEIO, HB.MOTIVO, HB.DATA DATA_BLOQUEIO,
               %1 MOTIVO_BLOQUEIO,
               CASE WHEN CFG.UTILIZA_REPLICACAO_DADOS = 1 THEN NVL(RPL.VALOR_CREDITO_TOTAL, 0)
                    ELSE NVL(PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) END VALOR_CREDITO_TOTAL,
               CASE WHEN CFG.UTILIZA_REPLICACAO_DADOS = 1 THEN NVL(RPL.VALOR_DEBITO_TOTAL, 0)
                    ELSE NVL(PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) END VALOR_DEBITO_FINANCEIRO,
               PKG_CLIENTE.QTDE_TITULOS_VENCIDOS_CLIENTE(C.CODIGO_CLIENTE) QTDE_TITULOS_VENCIDOS,
               PKG_CLIENTE.VALOR_TITULOS_VENCIDOS_CLIENTE(C.CODIGO_CLIENTE) VALOR_TITULOS_VENCIDOS,
               PKG_CLIENTE.QTDE_TITULOS_ATRASOS_CLIENTE(C.CODIGO_CLIENTE) QTDE_TITULOS_ATRASO,
               PKG_CLIENTE.VALOR_TITULOS_ATRASOS_CLIENTE(C.CODIGO_CLIENTE) VALOR_TITULOS_ATRASO
          FROM TALDA_FIN.CLIENTE C
         CROSS JOIN TALDA.CONFIG_TALDA CFG
          LEFT JOIN TALDA_FIN.REGIAO_VENDA RV ON RV.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
          LEFT JOIN LATERAL (SELECT H.TIPO, H.MOTIVO, H.TIPO_MOTIVO, H.DATA FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
          LEFT JOIN LATERAL (SELECT L.VALOR_CREDITO_TOTAL, L.VALOR_DEBITO_TOTAL FROM TALDA_VEN.HISTORICO_LIMITE_CREDITO_RPL L
                              WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY L.DATA_ATUALIZACAO DESC, L.ID_HISTORICO_LIMITE_CREDITO DESC LIMIT 1) RPL ON TRUE
         WHERE (CAST(:CHAVE AS numeric) = 0 OR C.CODIGO_CLIENTE = CAST(:CHAVE AS numeric))
           AND (CAST(:REGIAO_VENDA AS numeric) = 0 OR C.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO_VENDA AS numeric))
           AND (CAST(:REPRESENTANTE AS numeric) = 0
                OR EXISTS (SELECT 1 FROM TALDA_FIN.CLIENTE_REPRESENTANTE CR
                            WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              AND CR.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric)
                              AND CR.DATA_EXCLUSAO IS NULL))
           AND (CAST(:TIPO_BLOQUEIO AS varchar) = 'T' OR HB.TIPO = 'B')
           AND (CAST(:TIPO_MOTIVO AS numeric) = 0 OR HB.TIPO_MOTIVO = CAST(:TIPO_MOTIVO AS numeric))
           AND (CAST(:DIAS_ATRASO AS numeric) = 0
                OR EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEBER T
                            WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL
                              AND CAST(LOCALTIMESTAMP AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                  >= CAST(:DIAS_ATRASO AS numeric)))
           AND (CAST(:DIA_INICIAL AS numeric) = 0 OR CAST(:DIA_FINAL AS numeric) = 0
                OR EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEBER T
                            WHERE T.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL
                              AND CAST(LOCALTIMESTAMP AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                  BETWEEN CAST(:DIA_INICIAL AS numeric) AND CAST(:DIA_FINAL AS numeric)))%2) X
 ORDER BY X.RAZAO_SOCIAL)")
            .arg(QString::fromUtf8(kMotivo).arg(QStringLiteral("HB.TIPO_MOTIVO"),
                                                QStringLiteral("Falta de Documentação")),
                 soRegioesDoUsuario ? QStringLiteral(R"(
           AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                        WHERE RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                          AND RU.USUARIO = SESSION_USER))")
                                    : QString());
    // Without the region restriction the second marker has been replaced by an empty string, which
    // leaves the WHERE complete as it stands.
    return texto;
}

// Header, branches and footer only form a valid statement in this order, because the header leaves
// a parenthesis open that the footer closes. Without cheques the columns stay the same and
// SEQUENCIAL_CHEQUE_PRE is 0 on every row, so the footer's sort still works.
QString acompanhamento(bool comCheques) {
    QString texto = QLatin1String(kCabecalho) + titulos();
    if (comCheques)
        texto += QStringLiteral("\n        UNION ALL\n        ") + cheques();
    return texto + QLatin1String(kRodape);
}

// The balance counts unsettled titles and cheques, whereas the two overdue sums read titles only.
// Both sums come from one pass over the client's titles: with open amounts of 100 (3 days late),
// 200 (8 days late) and 50 (not due), and a range of 5 to 10 days, VALOR_ATRASO is 300 and
// VALOR_ATRASO_DIAS 200. What is left to buy is limit less balance less pending orders: 1000 - 600
// - 150 = 250, negative once the limit is exceeded.
QString resumo() {
    // An aggregate without GROUP BY returns one row even for a client with no titles, and NVL
    // turns its null sums into 0. BASE is :DATA under criterion 0 and the current moment
    // otherwise, so in the second case a title due today at midnight already counts as overdue.
    return QStringLiteral(
        R"(SELECT X.VALOR_SALDO, X.VALOR_ATRASO, X.VALOR_ATRASO_DIAS, X.LIMITE_CREDITO,
       X.LIMITE_CREDITO - X.VALOR_SALDO
         - NVL(PKG_CLIENTE.PEDIDOS_PENDENTES(CAST(:CODIGO_CLIENTE AS numeric), 0, 0), 0) DISPONIVEL_COMPRA
  FROM (SELECT NVL((SELECT SUM(PKG_TITULO_RECEBER.ABERTO(T)) FROM TALDA_FIN.TITULO_RECEBER T
                     WHERE T.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) AND T.DATA_BAIXA IS NULL), 0)
             + NVL((SELECT SUM(PKG_CHEQUE_PRE.ABERTO(CHE)) FROM TALDA_FIN.CHEQUE_PRE CHE
                     WHERE CHE.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) AND CHE.DATA_BAIXA IS NULL), 0) VALOR_SALDO,
               NVL(SUM(A.ABERTO) FILTER (WHERE A.DATA_VENCIMENTO < A.BASE), 0) VALOR_ATRASO,
               NVL(SUM(A.ABERTO) FILTER (WHERE A.NA_FAIXA), 0) VALOR_ATRASO_DIAS,
               NVL(PKG_CLIENTE.LIMITE_CREDITO(CAST(:CODIGO_CLIENTE AS numeric)), 0) LIMITE_CREDITO
          FROM (SELECT PKG_TITULO_RECEBER.ABERTO(T) ABERTO, T.DATA_VENCIMENTO, B.BASE,
                       CASE WHEN CAST(:CRITERIO AS integer) = 0
                            THEN T.DATA_VENCIMENTO < B.BASE
                                 AND CAST(B.BASE AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                     BETWEEN CAST(:DIAS AS integer) AND CAST(:DIAS2 AS integer)
                            ELSE CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                     BETWEEN CAST(:INI_VENCIMENTO AS pg_catalog.date)
                                         AND CAST(:FIM_VENCIMENTO AS pg_catalog.date)
                                 AND T.DATA_VENCIMENTO < LOCALTIMESTAMP
                       END NA_FAIXA
                  FROM TALDA_FIN.TITULO_RECEBER T
                 CROSS JOIN (SELECT CASE WHEN CAST(:CRITERIO AS integer) = 0 THEN CAST(:DATA AS timestamp)
                                         ELSE LOCALTIMESTAMP END BASE) B
                 WHERE T.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) AND T.DATA_BAIXA IS NULL) A) X)");
}

// The overdue sums run over the titles of every client that shares this client's CGC_MATRIZ, while
// balance and limit are asked of PKG_CLIENTE with the one client code. A null CGC_MATRIZ equals
// nothing, not even itself, so such a client gets 0 in both sums, its own titles included. Cheques
// do not enter the overdue sums.
QString resumoRede() {
    // The order amount subtracted comes from the client whose CGC is the network's CGC_MATRIZ; MAX
    // keeps that subquery to one value when several clients carry the same CGC. NA_FAIXA tests the
    // range only, so the FILTER repeats the overdue test beside it.
    return QStringLiteral(
        R"(SELECT X.VALOR_SALDO, X.VALOR_ATRASO, X.VALOR_ATRASO_DIAS, X.LIMITE_CREDITO,
       X.LIMITE_CREDITO - X.VALOR_SALDO
         - NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM TALDA_FIN.CLIENTE M, TALDA_FIN.CLIENTE C
                 WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric) AND M.CGC = C.CGC_MATRIZ), 0) DISPONIVEL_COMPRA
  FROM (SELECT NVL(PKG_CLIENTE.VALOR_DEBITO(CAST(:CODIGO_CLIENTE AS numeric)), 0) VALOR_SALDO,
               NVL(SUM(A.ABERTO) FILTER (WHERE A.DATA_VENCIMENTO < A.BASE), 0) VALOR_ATRASO,
               NVL(SUM(A.ABERTO) FILTER (WHERE A.DATA_VENCIMENTO < A.BASE AND A.NA_FAIXA), 0) VALOR_ATRASO_DIAS,
               NVL(PKG_CLIENTE.LIMITE_CREDITO(CAST(:CODIGO_CLIENTE AS numeric)), 0) LIMITE_CREDITO
          FROM (SELECT PKG_TITULO_RECEBER.ABERTO(T) ABERTO, T.DATA_VENCIMENTO, B.BASE,
                       CASE WHEN CAST(:CRITERIO AS integer) = 0
                            THEN CAST(B.BASE AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                 BETWEEN CAST(:DIAS AS integer) AND CAST(:DIAS2 AS integer)
                            ELSE CAST(T.DATA_VENCIMENTO AS pg_catalog.date)
                                     BETWEEN CAST(:INI_VENCIMENTO AS pg_catalog.date)
                                         AND CAST(:FIM_VENCIMENTO AS pg_catalog.date)
                       END NA_FAIXA
                  FROM TALDA_FIN.TITULO_RECEBER T
                 CROSS JOIN (SELECT CASE WHEN CAST(:CRITERIO AS integer) = 0 THEN CAST(:DATA AS timestamp)
                                         ELSE LOCALTIMESTAMP END BASE) B
                 WHERE T.DATA_BAIXA IS NULL
                   AND T.CODIGO_CLIENTE IN (SELECT M.CODIGO_CLIENTE FROM TALDA_FIN.CLIENTE M, TALDA_FIN.CLIENTE C
                                             WHERE C.CODIGO_CLIENTE = CAST(:CODIGO_CLIENTE AS numeric)
                                               AND M.CGC_MATRIZ = C.CGC_MATRIZ)) A) X)");
}

// Window functions run after the WHERE, so INDICE and MAIOR_INDICE count active bands only. With
// active bands 1-5, 6-15 and 16-30 the second row has INDICE 2, MAIOR_INDICE 3, DESCRICAO_DIAS '6
// - 15' and INTERVALO_DIAS '6 .. 15'. QTDE_TITULO is a constant 0: no titles are counted here.
QString parametroRegua() {
    return QStringLiteral(R"(SELECT P.*,
       P.DIAS_ATRASO_INICIAL || ' - ' || P.DIAS_ATRASO_FINAL DESCRICAO_DIAS,
       P.DIAS_ATRASO_INICIAL || ' .. ' || P.DIAS_ATRASO_FINAL INTERVALO_DIAS,
       ROW_NUMBER() OVER (ORDER BY P.DIAS_ATRASO_INICIAL) INDICE,
       COUNT(*) OVER () MAIOR_INDICE,
       0 QTDE_TITULO
  FROM TALDA_FIN.PARAMETRO_REGUA_COBRANCA P
 WHERE P.ATIVA = 1
 ORDER BY P.DIAS_ATRASO_INICIAL)");
}

// Fits only inside a subquery that names REGIAO_USUARIO as RU, as the region branch of
// visibilidade does. MAX reduces the user's employee rows to one value; with no such row it is
// null, the comparison is not true, and only the user's own regions remain. Even a user who sees
// all regions needs the client's region to stand in REGIAO_USUARIO for somebody, since the
// subquery starts from that table.
QString regiaoDoUsuarioOuTodas() {
    return QStringLiteral(R"(
                                AND (RU.USUARIO = SESSION_USER
                                     OR (SELECT MAX(F.VISUALIZAR_REGIOES) FROM TALDA_RH.FUNCIONARIO F
                                          WHERE F.USERNAME = SESSION_USER) = 1))");
}

// Needs alias V for the company's parameters and C for the client in the branch it is added to.
// Each row is judged by its own company's setting, so one result can mix both ways; a company with
// any value other than 'E' or 'R' shows nothing. :CODIGO_EQUIPE_VENDA narrows only the team way
// and :REGIAO only the region way. Both extra conditions must bring their own leading AND;
// alemDaRegiao lands outside the EXISTS, where RU is no longer known.
QString visibilidade(const QString& alias, const QString& regiaoDoUsuario,
                     const QString& alemDaRegiao) {
    // The three texts go in with one arg call, which does not search the inserted conditions for
    // further markers; an empty alemDaRegiao simply makes %3 vanish.
    return QStringLiteral(R"(
           AND (CAST(:REPRESENTANTE AS numeric) = 0 OR %1.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric))
           AND ((V.FILTRO_DIGITACAO_PEDIDO = 'E'
                 AND EXISTS (SELECT 1 FROM TALDA_VEN.EQUIPE_VENDA_MEMBRO M
                               JOIN TALDA_VEN.EQUIPE_VENDA EV ON EV.CODIGO_EQUIPE_VENDA = M.CODIGO_EQUIPE_VENDA
                               JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = EV.CODIGO_EQUIPE_VENDA
                              WHERE M.CODIGO_REPRESENTANTE = %1.CODIGO_REPRESENTANTE
                                AND U.USERNAME = SESSION_USER
                                AND (CAST(:CODIGO_EQUIPE_VENDA AS numeric) = 0
                                     OR EV.CODIGO_EQUIPE_VENDA = CAST(:CODIGO_EQUIPE_VENDA AS numeric))))
             OR (V.FILTRO_DIGITACAO_PEDIDO = 'R'
                 AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                              WHERE RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA%2
                                AND (CAST(:REGIAO AS numeric) = 0
                                     OR RU.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric)))%3))
)")
        .arg(alias, regiaoDoUsuario, alemDaRegiao);
}

// The larger day count gives the earlier date: with :DATA 31 March, :DIAS 1 and :DIAS2 30, due
// dates from 1 to 30 March pass, and with the two swapped none would. The ruler part excludes
// titles due today, as it compares with today's midnight. The parts are joined by AND, so those
// left on together must all hold.
QString partes(const QString& alias, const QString& vencimento) {
    return QStringLiteral(
               R"(           /*EMPRESA(I)*/ AND %1.CODIGO_EMPRESA IN (SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 10) /*EMPRESA(F)*/
           /*DIAS_VENCIMENTO(I)*/ AND %2 BETWEEN CAST(:DATA AS timestamp) - CAST(:DIAS2 AS integer) * INTERVAL '1 day'
                                          AND CAST(:DATA AS timestamp) - CAST(:DIAS AS integer) * INTERVAL '1 day' /*DIAS_VENCIMENTO(F)*/
           /*PERIODO_VENCIMENTO(I)*/ AND %2 BETWEEN CAST(:INI_VENCIMENTO AS timestamp) AND CAST(:FIM_VENCIMENTO AS timestamp) /*PERIODO_VENCIMENTO(F)*/
           /*REGUA_COBRANCA(I)*/ AND %2 < date_trunc('day', LOCALTIMESTAMP) /*REGUA_COBRANCA(F)*/)")
        .arg(alias, vencimento);
}

// chave has to be the column the numbers of that list refer to, since CLAUSULA_IN keeps several
// lists apart by CHAVE alone. With an empty list this part lets no row through.
QString partes(const QString& alias, const QString& vencimento, const QString& chave, int lista) {
    return partes(alias, vencimento) + QStringLiteral(R"(
           /*SELECIONADO(I)*/ AND %1 IN (SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = %2) /*SELECIONADO(F)*/)")
                                           .arg(chave)
                                           .arg(lista);
}

}  // namespace console::sql
