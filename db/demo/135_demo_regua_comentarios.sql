-- Collection ruler and comments demo, beside the collections demo (load that
-- first). The ruler counts days overdue to the server's date, while the
-- collections demo falls due around 30/06/2025: so that every band of the
-- strip has rows on whatever day the demo runs, some open titles and cheques
-- are copied here falling due a few days to a few months before the day the
-- demo is loaded. Every band gets actions with a comment of their own, except
-- the last band's single action, which has none. The agent Marcos Vinícius
-- Prado (demo_agente) wrote comments on some of his titles, beside those of
-- the other users, and one comment is longer than the console's list shows.

-- Titles and cheques due relative to today -------------------------------------

CREATE TEMPORARY TABLE demo_regua_titulo AS
SELECT t.*, row_number() OVER (ORDER BY t.sequencial_titulo_receber) AS n
  FROM talda_fin.titulo_receber t
 WHERE t.data_baixa IS NULL AND t.valor_baixado = 0 AND t.codigo_empresa = 1
   AND (t.codigo_representante = 5105 OR t.sequencial_titulo_receber % 7 = 0)
 ORDER BY t.sequencial_titulo_receber
 LIMIT 24;

-- Days overdue of each copy: two or three in every band of the demo's ruler.
UPDATE demo_regua_titulo d
   SET sequencial_titulo_receber = 9100000 + d.n,
       numero_titulo = 'RG' || (9100000 + d.n),
       data_vencimento = CAST(CURRENT_DATE AS timestamp)
                         - (ARRAY[2, 4, 7, 9, 12, 14, 18, 25, 33, 40, 48, 55, 63, 75, 85, 95, 120, 150,
                                  3, 8, 20, 36, 50, 70])[d.n] * interval '1 day',
       data_baixa = NULL, valor_recebido = 0, valor_baixado = 0;
UPDATE demo_regua_titulo d
   SET data_vencimento_original = d.data_vencimento,
       data_emissao = d.data_vencimento - interval '30 days';
ALTER TABLE demo_regua_titulo DROP COLUMN n;
INSERT INTO talda_fin.titulo_receber SELECT * FROM demo_regua_titulo;
DROP TABLE demo_regua_titulo;

CREATE TEMPORARY TABLE demo_regua_cheque AS
SELECT c.*, row_number() OVER (ORDER BY c.sequencial_cheque_pre) AS n
  FROM talda_fin.cheque_pre c
 WHERE c.data_baixa IS NULL AND c.valor_baixado = 0 AND c.codigo_empresa = 1 AND c.custodia = 0
 ORDER BY c.sequencial_cheque_pre
 LIMIT 4;
UPDATE demo_regua_cheque d
   SET sequencial_cheque_pre = 9100000 + d.n,
       numero_cheque = 910000 + d.n,
       vencimento = CAST(CURRENT_DATE AS timestamp) - (ARRAY[5, 13, 40, 65])[d.n] * interval '1 day',
       data_baixa = NULL, valor_recebido = 0, valor_baixado = 0;
UPDATE demo_regua_cheque d SET vencimento_original = d.vencimento, data = d.vencimento - interval '45 days';
ALTER TABLE demo_regua_cheque DROP COLUMN n;
INSERT INTO talda_fin.cheque_pre SELECT * FROM demo_regua_cheque;
DROP TABLE demo_regua_cheque;

-- Actions of the bands ------------------------------------------------------------
-- The later bands get a second and third action, each with its comment; band 9
-- keeps its only action without one.

INSERT INTO talda_fin.param_regua_cobranca_rotina (id_param_regua_cobranca_rotina, id_parametro_regua_cobranca,
                                                   id_rotina_cobranca) VALUES
    (101, 6, 6), (102, 7, 6), (103, 7, 10), (104, 8, 6), (105, 8, 9);

-- Comments --------------------------------------------------------------------------

-- demo_agente's own, on his titles; one asks for a follow-up.
INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                                 data_ocorrencia, data_prox_ocorrencia, usuario)
SELECT nextval('talda_fin.sq_comentario_titulo_receber'), t.sequencial_titulo_receber,
       (ARRAY['Visitei o cliente: paga na próxima semana.',
              'Cliente pediu o boleto atualizado; enviado por WhatsApp.',
              'Conversei com o comprador; a safra atrasou, pede mais quinze dias.'])[1 + (k.n % 3)],
       CAST(CURRENT_DATE AS timestamp) - (k.n % 5) * interval '1 day' + interval '9 hours',
       CASE WHEN k.n % 2 = 0 THEN CAST(CURRENT_DATE AS timestamp) + (3 + k.n % 7) * interval '1 day' END,
       'demo_agente'
  FROM (SELECT t.sequencial_titulo_receber, row_number() OVER (ORDER BY t.sequencial_titulo_receber) AS n
          FROM talda_fin.titulo_receber t
         WHERE t.codigo_representante = 5105 AND t.data_baixa IS NULL
         ORDER BY t.sequencial_titulo_receber
         LIMIT 12) k
  JOIN talda_fin.titulo_receber t ON t.sequencial_titulo_receber = k.sequencial_titulo_receber;

-- Comments of the other users on the copies, so that the agent's list is his alone.
INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                                 data_ocorrencia, usuario)
SELECT nextval('talda_fin.sq_comentario_titulo_receber'), t.sequencial_titulo_receber,
       'Título em atraso; cliente avisado pelo financeiro.',
       t.data_vencimento + interval '1 day' + interval '14 hours',
       (ARRAY['demo', 'demo_regiao'])[1 + (t.sequencial_titulo_receber % 2)]
  FROM talda_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber BETWEEN 9100001 AND 9100024;

-- A long comment: the console's list shows its first 200 characters.
INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                                 data_ocorrencia, usuario)
SELECT nextval('talda_fin.sq_comentario_titulo_receber'), min(t.sequencial_titulo_receber),
       'Reunião com o financeiro e o sócio do cliente. Reconhecem a dívida, mas a colheita atrasou por causa '
       || 'da chuva e o armazém só libera o pagamento da soja no fim do mês. Propuseram pagar metade agora e '
       || 'metade em trinta dias, com os juros do período. Ficou combinado que o agente leva a proposta '
       || 'por escrito na próxima visita e que o financeiro confirma por e-mail.',
       CAST(CURRENT_DATE AS timestamp) - interval '1 day' + interval '11 hours', 'demo'
  FROM talda_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber BETWEEN 9100001 AND 9100024;

ANALYZE talda_fin.titulo_receber;
ANALYZE talda_fin.cheque_pre;
ANALYZE talda_fin.comentario_titulo_receber;
