-- A title's collection instructions, observations and comments (loaded after
-- 140_demo_titulo_receber.sql). Three manual titles of 1.200,00 copied from
-- 90007:
--   90701 instructions in every state: one carried by a remittance, one
--         answered by a return, one unsent with a long observation, one a
--         goods return gave, one approved with its visto and approval, one
--         changing the collection species; two invoice references and
--         two comments;
--   90702 two instructions that changed the title's value (1.800,00, then
--         2.000,00), to be deleted last-created first;
--   90703 no instructions yet.
-- The company works with a co-op, so the invoice references show.

INSERT INTO talda_fin.titulo_receber
SELECT (json_populate_record(h, json_build_object(
            'sequencial_titulo_receber', 90700 + n,
            'numero_titulo', 'INSTR-' || lpad(CAST(n AS text), 2, '0'),
            'valor_recebido', 0, 'valor_baixado', 0))).*
  FROM talda_fin.titulo_receber h, generate_series(1, 3) n
 WHERE h.sequencial_titulo_receber = 90007;

INSERT INTO talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                          campo_modificacao, atualiza_titulo, necessita_aprovacao,
                                          visivel_titulo_receber) VALUES
    (351, 'Alterar valor do título', 1, 'C', 'V', 1, 0, 1),
    (352, 'Conceder desconto no título', 1, 'C', 'T', 1, 0, 1),
    (353, 'Protestar com aprovação', 0, NULL, NULL, 0, 1, 1),
    (354, 'Instrução só de pagar', 0, NULL, NULL, 0, 0, 0),
    (355, 'Abatimento de valor fixo', 1, 'V', NULL, 0, 0, 1),
    (356, 'Alterar espécie de cobrança do título', 0, NULL, 'I', 0, 0, 1);

INSERT INTO talda_fin.remessa (sequencial_remessa, numero_remessa, data) VALUES
    (90701, 1501, timestamp '2025-06-10 08:00:00');
INSERT INTO talda_fin.retorno (sequencial_retorno, data) VALUES
    (90701, timestamp '2025-06-12 07:30:00');

INSERT INTO talda_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                        codigo_instrucao_cobranca, data, data_criacao, usuario, username,
                                        complemento, observacao, situacao_aprovacao, id_boletim_ocorrencia_dev,
                                        sequencial_remessa, sequencial_retorno) VALUES
    (90701, 90701, 1, timestamp '2025-06-09 10:00:00', timestamp '2025-06-09 10:00:00', 1, 'demo', '.',
     'Enviada na remessa 1501.', NULL, NULL, 90701, NULL),
    (90702, 90701, 4, timestamp '2025-06-09 11:00:00', timestamp '2025-06-09 11:00:00', 1, 'demo', '.',
     NULL, NULL, NULL, NULL, 90701),
    (90703, 90701, 3, timestamp '2025-06-09 12:00:00', timestamp '2025-06-09 12:00:00', 1, 'demo', '30/07/2025',
     repeat('Cliente pediu prorrogação por atraso na colheita. ', 8), NULL, NULL, NULL, NULL),
    (90704, 90701, 6, timestamp '2025-06-09 13:00:00', timestamp '2025-06-09 13:00:00', 1, 'demo', '.',
     'Gerada pela devolução de mercadorias.', NULL, 90701, NULL, NULL),
    (90705, 90701, 353, timestamp '2025-06-09 14:00:00', timestamp '2025-06-09 14:00:00', 1, 'demo', '.',
     NULL, 'A', NULL, NULL, NULL),
    (90706, 90701, 356, timestamp '2025-06-09 15:00:00', timestamp '2025-06-09 15:00:00', 1, 'demo', '.',
     'Cadastrada pelo programa de instruções.', NULL, NULL, NULL, NULL),
    (90711, 90702, 351, timestamp '2025-06-10 09:00:00', timestamp '2025-06-10 09:00:00', 1, 'demo', '1.800,00',
     'Renegociado.', NULL, NULL, NULL, NULL),
    (90712, 90702, 351, timestamp '2025-06-11 09:00:00', timestamp '2025-06-11 09:00:00', 1, 'demo', '2.000,00',
     'Renegociado outra vez.', NULL, NULL, NULL, NULL);

INSERT INTO talda_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_instrucao_receber, tipo,
                                              usuario, data) VALUES
    (90701, 90705, 'V', 'demo', timestamp '2025-06-09 16:00:00'),
    (90702, 90705, 'A', 'demo_supervisor', timestamp '2025-06-10 08:15:00');

INSERT INTO talda_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber,
                                                 observacao1, observacao2, observacao3, observacao4) VALUES
    (90701, 90701, '05', '120450', '1', 700.00),
    (90702, 90701, '12', '120481', '1', 500.00);

INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber,
                                                 comentario, data_ocorrencia, data_prox_ocorrencia, usuario) VALUES
    (90701, 90701, 'Cliente prometeu pagar na próxima semana.', timestamp '2025-07-02 10:00:00',
     timestamp '2025-07-09 00:00:00', 'demo'),
    (90702, 90701, 'Ligação sem resposta.', timestamp '2025-07-03 15:00:00', NULL, 'demo_supervisor');

UPDATE talda.config_talda SET codigo_cooperativa = 1;
SELECT setval('talda_fin.sq_titulo_receber_observacao', 100000);
