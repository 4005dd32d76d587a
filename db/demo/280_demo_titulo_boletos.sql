-- Boleto actions of the title screens: titles 90301 to 90313 of company 1,
-- Bradesco collection (species 1, account 2, homologated) unless said
-- otherwise. Load after 140_demo_titulo_receber.sql and 210_demo_boleto.sql.
-- Deterministic.
--   90301 two stored boletos (the newer one is opened)   90302 one stored boleto
--   90303 no boleto yet                                  90304 a wallet (not "CO") species
--   90305 settled, with a stored boleto                  90306 billing title of an invoice
--         not yet authorised (NF-e 120999)
--   90307 authorised by the supplier (only view and send) 90308 in a PEFIN notice whose
--         remittance is closed; 90309 in one still open
--   90310 partly received, with the bank-withdrawal instruction and a boleto
--   90311 its value changed by an instruction after its boleto
--   90312 born from a substitute boleto
--   90313 no receipts, the bank-withdrawal instruction and a boleto

INSERT INTO talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                          campo_modificacao, atualiza_titulo) VALUES
    (28, 'Alterar valor do título', 1, 'N', 'V', 1);
UPDATE talda_ven.parametros SET codigo_instrucao_cancelamento = 9
 WHERE codigo_empresa = 1 AND codigo_instrucao_cancelamento IS NULL;
INSERT INTO talda_fin.homologacao_boleto (id_especie_cobranca, sequencial_conta_corrente, versao_patch, homologado,
                                          chave_boleto)
VALUES (1, 2, '1.0', 1, 'demo')
ON CONFLICT (id_especie_cobranca, sequencial_conta_corrente) DO NOTHING;

INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, especie, serie, data_emissao,
                                  codigo_cliente, valor_total) VALUES
    (8306, 1, 120999, 'NF-e', '1', timestamp '2026-12-01', 10001, 1830.00);
INSERT INTO talda_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota_saida, numero_documento, situacao) VALUES
    (8306, 8306, 120999, 'P');

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente, codigo_empenho,
                                      data_emissao, data_vencimento_original, data_vencimento, valor, multa,
                                      mora_diaria, desconto, origem, manual, codigo_indice, codigo_banco,
                                      sequencial_conta_corrente, situacao_aprovacao, sequencial_nota_saida,
                                      supplier_codigo_autorizacao, observacao, data_criacao, usuario_criacao,
                                      valor_lucro_perda, valor_fechamento_cambio, abatimento, despesas)
SELECT 90300 + v.n, 1, 1, 'BOL-' || (300 + v.n) || '/1', 1, v.cobranca, 10001 + (v.n % 3), 31001,
       timestamp '2026-12-01', timestamp '2027-02-01' + v.n * interval '1 day',
       timestamp '2027-02-01' + v.n * interval '1 day', v.valor, 2, 0, 0, v.origem,
       CASE WHEN v.origem = 'D' THEN 1 ELSE 0 END, 1, 237, 2, CASE WHEN v.origem = 'D' THEN 'A' END,
       CASE WHEN v.n = 6 THEN 8306 END, CASE WHEN v.n = 7 THEN 'AUT-77' END,
       'Demonstração das ações de boleto.', timestamp '2026-12-01 09:00:00', 'demo', 0, 0, 0, 0
  FROM (VALUES (1, 1, 'D', 1250.00), (2, 1, 'D', 980.40), (3, 1, 'D', 3120.75), (4, 2, 'D', 455.10),
               (5, 1, 'D', 700.00), (6, 1, 'F', 1830.00), (7, 1, 'D', 640.00), (8, 1, 'D', 515.25),
               (9, 1, 'D', 330.00), (10, 1, 'D', 2000.00), (11, 1, 'D', 870.00), (12, 1, 'D', 1490.90),
               (13, 1, 'D', 760.00))
       AS v(n, cobranca, origem, valor);

INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_nota_saida)
VALUES (90306, 90306, 8306);

-- Receipts: 90305 in full (it is settled), 90310 in part.
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido, usuario, data_criacao) VALUES
    (90305, 1, timestamp '2026-12-10', 700.00, 700.00, 'demo', timestamp '2026-12-10'),
    (90310, 1, timestamp '2026-12-10', 500.00, 500.00, 'demo', timestamp '2026-12-10');

INSERT INTO talda_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                        codigo_instrucao_cobranca, data, data_criacao, username, complemento) VALUES
    (90310, 90310, 9, timestamp '2026-12-11', timestamp '2026-12-11', 'demo', NULL),
    (90311, 90311, 28, timestamp '2026-12-11', timestamp '2026-12-11', 'demo', '900,00'),
    (90313, 90313, 9, timestamp '2026-12-11', timestamp '2026-12-11', 'demo', NULL);

INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, tipo_item, sequencial_titulo_receber, origem)
VALUES (90312, 'D', 90312, 'B');

INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, boleto_impresso,
                                             nome_arquivo, origem, valor_boleto, justificativa, usuario_criacao,
                                             data_criacao)
SELECT 90300 + b.id, b.titulo, convert_to('%PDF-1.4 boleto ' || b.arquivo, 'UTF8'), b.arquivo, 'M', t.valor,
       b.justificativa, 'demo', b.criacao
  FROM (VALUES (1, 90301, 'boleto_90301_antigo.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (2, 90301, 'boleto_90301.pdf', 'Segunda via a pedido do cliente.', timestamp '2026-12-05 10:00:00'),
               (3, 90302, 'boleto_90302.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (5, 90305, 'boleto_90305.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (6, 90306, 'boleto_90306.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (7, 90307, 'boleto_90307.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (10, 90310, 'boleto_90310.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (11, 90311, 'boleto_90311.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (12, 90312, 'boleto_90312.pdf', NULL, timestamp '2026-12-02 10:00:00'),
               (13, 90313, 'boleto_90313.pdf', NULL, timestamp '2026-12-02 10:00:00'))
       AS b(id, titulo, arquivo, justificativa, criacao)
  JOIN talda_fin.titulo_receber t ON t.sequencial_titulo_receber = b.titulo;

-- PEFIN notices: remittance 41 closed, 42 still open; one boleto item each.
INSERT INTO talda_fin.serasa_pefin (id_serasa_pefin, data_fechamento, usuario_fechamento, numero_remessa) VALUES
    (9301, timestamp '2026-12-12 17:00:00', 'demo', 41),
    (9302, NULL, NULL, 42);
INSERT INTO talda_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, indicador_tipo_comunicado,
                                         codigo_empresa, data_emissao, data_vencimento, valor_boleto,
                                         id_especie_cobranca, numero_titulo, data_base) VALUES
    (93011, 9301, 'B', 1, timestamp '2026-12-12', timestamp '2027-01-12', 530.70, 1, 'PEFIN-41/1',
     timestamp '2026-12-12'),
    (93021, 9302, 'B', 1, timestamp '2026-12-13', timestamp '2027-01-13', 339.90, 1, 'PEFIN-42/1',
     timestamp '2026-12-13');
INSERT INTO talda_fin.serasa_pefin_item_documento (id_serasa_pefin_item_documento, id_serasa_pefin_item,
                                                   sequencial_titulo_receber) VALUES
    (930111, 93011, 90308),
    (930211, 93021, 90309);
