-- Hand-run timing check (not part of the test programs): a query shaped like
-- the collection console's search (titles and cheques 1 to 30 days overdue
-- at the demo's reference date, every column the grid shows), run as the
-- demo user over the demo data plus a generated volume:
--
--   scripts/db start && eval "$(scripts/db env)"
--   createdb -T "$COBRANCA_TEMPLATE_DB" volume
--   psql -d volume -c 'SELECT public.cobranca_configure_database()'
--   for f in db/demo/*.sql; do psql -q -1 -d volume -f "$f"; done
--   psql -d volume -c 'SELECT * FROM demo_cobranca.gerar_volume(1000000, 100000)'
--   psql -U demo -d volume -v formas=linha -f tests/consoledb/tempo_consulta.sql
--   psql -U demo -d volume -v formas=chave -f tests/consoledb/tempo_consulta.sql
--
-- formas=linha computes the amounts with the packages' row forms, formas=chave
-- with the forms by key.
\set data '''2025-06-30'''
\set dias 1
\set dias2 30
\set regiao 0
\set equipe 0
\set representante 0
\if :{?formas}
\else
\set formas linha
\endif
SELECT :'formas' = 'linha' AS por_linha \gset

\if :por_linha
\set aberto_tit 'pkg_titulo_receber.aberto(T)'
\set atualizado_tit 'pkg_titulo_receber.atualizado(T, PF)'
\set aberto_che 'pkg_cheque_pre.aberto(CHE, TRUNC(SYSDATE()))'
\set atualizado_che 'pkg_cheque_pre.atualizado(CHE, PF, TRUNC(SYSDATE()))'
\set recebido_che 'pkg_cheque_pre.recebido(CHE, TRUNC(SYSDATE()))'
\else
\set aberto_tit 'pkg_titulo_receber.valor_aberto(T.SEQUENCIAL_TITULO_RECEBER)'
\set atualizado_tit 'pkg_titulo_receber.valor_atualizado(T.SEQUENCIAL_TITULO_RECEBER)'
\set aberto_che 'pkg_cheque_pre.valor_aberto(CHE.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE()))'
\set atualizado_che 'pkg_cheque_pre.valor_atualizado(CHE.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE()))'
\set recebido_che 'pkg_cheque_pre.valor_recebido(CHE.SEQUENCIAL_CHEQUE_PRE, TRUNC(SYSDATE()))'
\endif

PREPARE consulta(text, integer, integer, numeric, numeric, numeric) AS
SELECT TMP.*,
       MIN(TMP.DATA_VENCIMENTO) OVER () MENOR_DATA_VENCIMENTO,
       MAX(TMP.DATA_VENCIMENTO) OVER () MAIOR_DATA_VENCIMENTO,
       NVL(SC.DESCRICAO, '0') STATUS,
       SUM(TMP.SALDO_DEVEDOR) OVER (PARTITION BY TMP.RAZAO_SOCIAL_CLIENTE
                                    ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.DATA_VENCIMENTO
                                    ROWS UNBOUNDED PRECEDING) SALDO,
       0 SELECIONADO,
       SESSION_USER USUARIO
  FROM (SELECT 0 SEQUENCIAL_CHEQUE_PRE, 'TIT' ESPECIE, T.DATA_EMISSAO DATA_DE_EMISSAO, EC.TIPO TIPO_COBRANCA,
               EC.ID_ESPECIE_COBRANCA, ET.CODIGO_ESPECIE, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL,
               T.NUMERO_TITULO DOCUMENTO, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTAZIA,
               R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.SEQUENCIAL_TITULO_RECEBER,
               T.VALOR, T.DATA_VENCIMENTO,
               CAST($1 AS pg_catalog.date) - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) ATRASO,
               ROUND(:atualizado_tit, 2) SALDO_DEVEDOR,
               T.VALOR_RECEBIDO,
               HB.TIPO_MOTIVO, CASE WHEN HB.TIPO = 'B' THEN HB.MOTIVO END BLOQUEIO_CLIENTE,
               OC.TIPO_OCORRENCIA, SUBSTR(OC.HISTORICO, 1, 100) DESCRICAO_OCORRENCIA,
               (SELECT MAX('D') FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER O
                 WHERE O.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER
                   AND O.TIPO_OCORRENCIA = 'D') TIPO_OCORRENCIA_D,
               C.CGC_MATRIZ, C.SEQUENCIAL_SITUACAO_CLIENTE,
               ROUND(:aberto_tit, 2) VALOR_ABERTO,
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
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN LATERAL (SELECT H.TIPO_MOTIVO, H.TIPO, H.MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
          LEFT JOIN LATERAL (SELECT O.TIPO_OCORRENCIA, O.HISTORICO FROM TALDA_FIN.OCORRENCIA_CLIENTE O
                              WHERE O.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC LIMIT 1) OC ON TRUE
         WHERE T.DATA_BAIXA IS NULL
           AND T.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E)
           AND ($6 = 0 OR T.CODIGO_REPRESENTANTE = $6)
           AND :aberto_tit <> 0
           AND ((V.FILTRO_DIGITACAO_PEDIDO = 'E'
                 AND EXISTS (SELECT 1 FROM TALDA_VEN.EQUIPE_VENDA_MEMBRO M
                               JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = M.CODIGO_EQUIPE_VENDA
                              WHERE M.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
                                AND U.USERNAME = SESSION_USER
                                AND ($5 = 0 OR M.CODIGO_EQUIPE_VENDA = $5)))
             OR (V.FILTRO_DIGITACAO_PEDIDO = 'R'
                 AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                              WHERE RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                                AND (RU.USUARIO = SESSION_USER
                                     OR (SELECT MAX(F.VISUALIZAR_REGIOES) FROM TALDA_RH.FUNCIONARIO F
                                          WHERE F.USERNAME = SESSION_USER) = 1)
                                AND ($4 = 0 OR RU.SEQUENCIAL_REGIAO_VENDA = $4))))
           /*DIAS_VENCIMENTO(I)*/ AND T.DATA_VENCIMENTO BETWEEN CAST($1 AS timestamp) - $3 * INTERVAL '1 day'
                                                           AND CAST($1 AS timestamp) - $2 * INTERVAL '1 day' /*DIAS_VENCIMENTO(F)*/
        UNION ALL
        SELECT CHE.SEQUENCIAL_CHEQUE_PRE, 'CHE', CHE.DATA, 'CH', NULL, ET.CODIGO_ESPECIE, CHE.CODIGO_EMPRESA,
               CHE.CODIGO_EMPRESA_LOCAL, CAST(CHE.NUMERO_CHEQUE AS varchar), C.CODIGO_CLIENTE, C.RAZAO_SOCIAL,
               C.NOME_FANTAZIA, R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, 0, CHE.VALOR, CHE.VENCIMENTO,
               CAST($1 AS pg_catalog.date) - CAST(CHE.VENCIMENTO AS pg_catalog.date),
               ROUND(:atualizado_che, 2),
               :recebido_che,
               HB.TIPO_MOTIVO, CASE WHEN HB.TIPO = 'B' THEN HB.MOTIVO END,
               OC.TIPO_OCORRENCIA, SUBSTR(OC.HISTORICO, 1, 100),
               (SELECT MAX('D') FROM TALDA_FIN.OCORRENCIA_TITULO_RECEBER O
                 WHERE O.SEQUENCIAL_CHEQUE_PRE = CHE.SEQUENCIAL_CHEQUE_PRE AND O.TIPO_OCORRENCIA = 'D'),
               C.CGC_MATRIZ, C.SEQUENCIAL_SITUACAO_CLIENTE,
               ROUND(:aberto_che, 2),
               NULL,
               (SELECT TO_CHAR(MAX(CM.DATA_PROX_OCORRENCIA), 'DD/MM/YYYY') FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER CM
                 WHERE CM.SEQUENCIAL_CHEQUE_PRE = CHE.SEQUENCIAL_CHEQUE_PRE)
          FROM TALDA_FIN.CHEQUE_PRE CHE
          JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CHE.CODIGO_CLIENTE
          JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CHE.CODIGO_REPRESENTANTE
          JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = CHE.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN LATERAL (SELECT H.TIPO_MOTIVO, H.TIPO, H.MOTIVO FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE H
                              WHERE H.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO DESC LIMIT 1) HB ON TRUE
          LEFT JOIN LATERAL (SELECT O.TIPO_OCORRENCIA, O.HISTORICO FROM TALDA_FIN.OCORRENCIA_CLIENTE O
                              WHERE O.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                              ORDER BY O.DATA DESC, O.SEQUENCIAL_OCORRENCIA_CLIENTE DESC LIMIT 1) OC ON TRUE
         WHERE CHE.DATA_BAIXA IS NULL
           AND CHE.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E)
           AND ($6 = 0 OR CHE.CODIGO_REPRESENTANTE = $6)
           AND ((V.FILTRO_DIGITACAO_PEDIDO = 'E'
                 AND EXISTS (SELECT 1 FROM TALDA_VEN.EQUIPE_VENDA_MEMBRO M
                               JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = M.CODIGO_EQUIPE_VENDA
                              WHERE M.CODIGO_REPRESENTANTE = CHE.CODIGO_REPRESENTANTE
                                AND U.USERNAME = SESSION_USER
                                AND ($5 = 0 OR M.CODIGO_EQUIPE_VENDA = $5)))
             OR (V.FILTRO_DIGITACAO_PEDIDO = 'R'
                 AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                              WHERE RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA
                                AND (RU.USUARIO = SESSION_USER
                                     OR (SELECT MAX(F.VISUALIZAR_REGIOES) FROM TALDA_RH.FUNCIONARIO F
                                          WHERE F.USERNAME = SESSION_USER) = 1)
                                AND ($4 = 0 OR RU.SEQUENCIAL_REGIAO_VENDA = $4))))
           /*DIAS_VENCIMENTO(I)*/ AND CHE.VENCIMENTO BETWEEN CAST($1 AS timestamp) - $3 * INTERVAL '1 day'
                                                        AND CAST($1 AS timestamp) - $2 * INTERVAL '1 day' /*DIAS_VENCIMENTO(F)*/
       ) TMP
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = TMP.SEQUENCIAL_SITUACAO_CLIENTE
 ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.RAZAO_SOCIAL_CLIENTE, TMP.DATA_VENCIMENTO;

\echo 'plan:'
EXPLAIN (ANALYZE, BUFFERS, COSTS OFF) EXECUTE consulta(:data, :dias, :dias2, :regiao, :equipe, :representante);
\echo 'whole query, rows fetched by the client, three runs:'
\pset format unaligned
\timing on
EXECUTE consulta(:data, :dias, :dias2, :regiao, :equipe, :representante) \g /dev/null
EXECUTE consulta(:data, :dias, :dias2, :regiao, :equipe, :representante) \g /dev/null
EXECUTE consulta(:data, :dias, :dias2, :regiao, :equipe, :representante) \g /dev/null
