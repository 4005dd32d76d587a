-- The received-cheque registry's demo: the reader switch on, two stations,
-- the cheque species, cheque instructions, blocks of an agent and a client,
-- and a dozen cheques of company 1 (keys 96001 to 96012) in every state,
-- with a deposit, a return and a cancelled settlement. Needs the title
-- registers of 140_demo_titulo_receber.sql (banks, commitments, currencies).

UPDATE talda.config_talda SET utiliza_leitor_cheque = 1, alterar_emissao_cheque = 0;
UPDATE talda_fin.parametros SET sequencial_especie_cheque = 4;

INSERT INTO talda_pcp.parametro_balanca (codigo_empresa, estacao, tipo_leitor, porta_leitor,
                                         bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor,
                                         paridade_leitor, controle_fluxo_leitor) VALUES
    (1, 'CAIXA01', 'S', 'COM2', 9600, 8, 1, 'Nenhum', 'Nenhum'),
    (1, 'BALCAO02', 'L', NULL, NULL, NULL, NULL, NULL, NULL);

-- Instructions: the letter says what they change; only D, F, H, N, O, P, R
-- and V may be given on a cheque.
INSERT INTO talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                          campo_modificacao) VALUES
    (961, 'Prorrogar vencimento do cheque', 1, 'D', 'D'),
    (962, 'Reapresentar cheque', 0, NULL, 'R'),
    (963, 'Anotar observação no cheque', 1, 'C', 'O'),
    (964, 'Corrigir valor do cheque', 1, 'V', 'V'),
    (965, 'Enviar cheque ao jurídico', 0, NULL, 'X');
-- Only the supervisor may send cheques back to the bank.
INSERT INTO talda_fin.instrucao_cobranca_usuario (codigo_instrucao_cobranca, usuario) VALUES
    (962, 'demo_supervisor');

INSERT INTO talda_fin.motivo_devolucao (codigo_motivo_devolucao, descricao) VALUES
    (11, 'Cheque sem fundos - 1ª apresentação'),
    (12, 'Cheque sem fundos - 2ª apresentação');

-- Agent 5105 is blocked, agent 5104 was blocked and released.
INSERT INTO talda_fin.hist_bloqueio_representante (id_historico_bloqueio, codigo_representante, data, tipo, motivo) VALUES
    (1, 5105, localtimestamp(0) - interval '30 days', 'B', 'Contrato suspenso'),
    (2, 5104, localtimestamp(0) - interval '60 days', 'B', 'Documentação pendente'),
    (3, 5104, localtimestamp(0) - interval '20 days', 'D', 'Documentação entregue');
SELECT setval('talda_fin.sq_hist_bloqueio_representante', 100);

INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                  codigo_cliente_emitente, codigo_representante, sequencial_especie_titulo,
                                  numero_cheque, codigo_banco, codigo_agencia, numero_conta, codigo_barra,
                                  portador, data, vencimento_original, vencimento, valor, codigo_indice,
                                  data_baixa, valor_baixado, valor_recebido, codigo_empenho, custodia,
                                  observacao, usuario_criacao)
SELECT 96000 + n, 1, 1, 10000 + n, 10000 + n, 5100 + 1 + n % 3, 4,
       456 + n, b.banco, lpad((1233 + n)::text, 4, '0'), lpad((234566 + n)::text, 6, '0'),
       lpad(b.banco::text, 3, '0') || lpad((1233 + n)::text, 4, '0') || '8018'
           || lpad((456 + n)::text, 6, '0') || '53' || lpad((1234566 + n)::text, 10, '0') || '9',
       'Boa Vista', current_date - 20, current_date + d, current_date + d,
       round(350 + n * 123.45, 2), 1,
       CASE WHEN n IN (9, 10) THEN current_date - 2 END,
       CASE WHEN n IN (9, 10) THEN round(350 + n * 123.45, 2) ELSE 0 END,
       CASE WHEN n IN (9, 10) THEN round(350 + n * 123.45, 2) ELSE 0 END,
       31001, 0, 'Cheque recebido no balcão', 'demo'
  FROM (VALUES (1, 0), (2, 15), (3, 30), (4, 45), (5, -5), (6, -12), (7, 60), (8, 90),
               (9, -4), (10, -8), (11, 10), (12, 20)) v(n, d)
  JOIN LATERAL (SELECT (ARRAY[237, 1, 341])[1 + n % 3] AS banco) b ON true;

-- Cheque 96010 was deposited, came back once and was deposited again; one
-- settlement of cheque 96009 was cancelled before the one that stands.
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,
                                          codigo_especie_movimento, documento, data, valor, codigo_empresa)
SELECT 96001 + k, c.sequencial_conta_corrente, 'DEP', '96010-' || k, current_date - 6 + k * 2,
       1584.50, 1
  FROM (SELECT sequencial_conta_corrente FROM talda_fin.conta_corrente ORDER BY 1 LIMIT 1) c,
       generate_series(0, 2) k;
INSERT INTO talda_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre,
                                            sequencial_movimento_bancario, tipo, codigo_tipo_baixa,
                                            codigo_motivo_devolucao, data, valor_bruto, valor_liquido)
SELECT 96001 + k, 96010, 96001 + k, CASE WHEN k = 1 THEN 2 ELSE 1 END,
       CASE WHEN k = 1 THEN NULL ELSE (SELECT min(codigo_tipo_baixa) FROM talda_fin.tipo_baixa) END,
       CASE WHEN k = 1 THEN 11 END, current_date - 6 + k * 2, 1584.50, 1584.50
  FROM generate_series(0, 2) k
 WHERE EXISTS (SELECT FROM talda_fin.conta_corrente);
SELECT setval('talda_fin.sq_movimento_cheque_pre', 97000);

INSERT INTO talda_fin.historico_cancelamento_liquida (id_historico_cancelamento, tipo, id_documento, data, valor,
                                                      usuario, data_criacao) VALUES
    (96001, 'C', 96009, current_date - 3, 1461.05, 'demo', current_date - 3 + interval '15 hours');
SELECT setval('talda_fin.sq_historico_cancelamento_liq', 97000);

-- One instruction already given on cheque 96002.
INSERT INTO talda_fin.instrucao_cheque (id_instrucao_cheque, codigo_instrucao_cobranca, sequencial_cheque_pre,
                                        data, usuario, complemento, observacao) VALUES
    (96001, 963, 96002, current_date - 1, NULL, 'Cliente pediu reapresentação', 'Ligar antes de depositar');
SELECT setval('talda_fin.sq_instrucao_cheque', 97000);
