-- What happened to some titles after they were issued, for the title
-- detail's history tabs (loaded after 140_demo_titulo_receber.sql). Ten
-- manual titles of 1.200,00 copied from 90007, keys 90101 to 90110:
--   90101 partly settled by the bank (500,00), in a PEFIN notice, with commission;
--   90102 settled by its own write-off only;
--   90103 an invoice receipt awaiting approval, in the same PEFIN notice;
--   90104 in dollars: 400,00 received in dollars, 300,00 by exchange contract;
--   90105 settled in full by the bank, then a write-off cancelled;
--   90106 origin of two conversions (with 90107 in the first); destinations
--         90108 (first), 90109 and 90110 (second, moving the commission).

INSERT INTO talda_fin.titulo_receber
SELECT (json_populate_record(h, json_build_object(
            'sequencial_titulo_receber', 90100 + n,
            'numero_titulo', 'HIST-' || lpad(CAST(n AS text), 2, '0'),
            'situacao_aprovacao', 'A',
            'codigo_indice', CASE WHEN n = 4 THEN 2 ELSE 1 END,
            'valor_recebido', 0, 'valor_baixado', 0))).*
  FROM talda_fin.titulo_receber h, generate_series(1, 10) n
 WHERE h.sequencial_titulo_receber = 90007;

INSERT INTO talda_fin.carteira (carteira, descricao) VALUES
    ('S', 'Simples'), ('09', 'Cobrança Descontada');
INSERT INTO talda_fin.factoring (codigo_factoring, razao_social) VALUES (1, 'Fomento Mogiana S.A.');
INSERT INTO talda_fin.produto_financeiro (id_produto_financeiro, descricao) VALUES (1, 'Desconto de Duplicatas');
UPDATE talda_fin.bordero
   SET sequencial_conta_corrente = 2, id_produto_financeiro = 1, taxa = 1.85, valor_bruto = 18750.00,
       valor_juros = 346.88, valor_tarifa = 12.50, recompra = 0, outras_taxas = 0, valor_liquido = 18390.62
 WHERE sequencial_bordero = 301;

INSERT INTO talda_fin.transacao_tipo_baixa (id_transacao_tipo_baixa, codigo_empresa, tipo, id_transacao_liquidacao) VALUES
    (1, 1, 'B', 'LIQ-BCO'), (2, 1, 'D', 'LIQ-VISTA'), (3, 1, 'C', 'LIQ-CHQ');
INSERT INTO talda_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, gerar_estorno_comissao) VALUES
    (92, 'Conversão com Transferência de Comissão', 'V', 1, 2);

-- Settlements.
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,
                                          codigo_especie_movimento, documento, data, valor) VALUES
    (9101, 2, 'CRE', '778812', timestamp '2025-07-10', 500.00),
    (9104, 2, 'CAM', '778820', timestamp '2025-07-12', 2120.00),
    (9105, 2, 'CRE', '778830', timestamp '2025-07-14', 1200.00);
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, sequencial_movimento_bancario, codigo_tipo_baixa,
                                          data, valor_bruto, valor_liquido, moeda_recebimento, valor_cotacao,
                                          usuario, data_criacao) VALUES
    (90101, 9101, 1, timestamp '2025-07-09', 500.00, 500.00, 1, NULL, 'demo', timestamp '2025-07-10 09:00:00'),
    (90104, 9104, 1, timestamp '2025-07-12', 400.00, 400.00, 2, 5.30, 'demo', timestamp '2025-07-12 09:00:00'),
    (90105, 9105, 1, timestamp '2025-07-14', 1200.00, 1200.00, 1, NULL, 'demo', timestamp '2025-07-14 09:00:00');
INSERT INTO talda_fin.contrato_cambio (id_contrato_cambio, numero_contrato, codigo_indice, data) VALUES
    (1, 'ACC-2025-0042', 2, timestamp '2025-07-15');
INSERT INTO talda_fin.movimento_contrato_cambio (id_movimento_contrato_cambio, id_contrato_cambio, valor, taxa_conversao)
VALUES (1, 1, 300.00, 5.3150);
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto, valor_liquido,
                                          id_movimento_contrato_cambio, numero_fatura, usuario, data_criacao) VALUES
    (90104, 1, timestamp '2025-07-15', 300.00, 300.00, 1, 'INV-0042', 'demo', timestamp '2025-07-15 10:00:00');
INSERT INTO talda_ger.recebimento_fatura_wf (sequencial_titulo_receber, codigo_tipo_baixa, situacao, data, valor_bruto,
                                            valor_liquido, numero_fatura, observacao, usuario, data_criacao) VALUES
    (90103, 1, 'P', timestamp '2025-07-16', 1200.00, 1200.00, 'FAT-7788', 'Aguardando o comprovante.', 'demo',
     timestamp '2025-07-16 11:00:00');
SELECT talda_fin.atualiza_baixa_titulo(ARRAY[90101, 90104, 90105]);
UPDATE talda_fin.titulo_receber
   SET data_baixa = timestamp '2025-07-15', codigo_tipo_baixa = 3, valor_recebido = 1200.00,
       valor_baixado = 1200.00, usuario_baixa = 'demo'
 WHERE sequencial_titulo_receber = 90102;
INSERT INTO talda_fin.cancelamento_baixa_receber (id_cancelamento_baixa, sequencial_titulo_receber, data_cancelamento,
                                                  usuario, data_baixa, valor) VALUES
    (1, 90105, timestamp '2025-07-13 16:00:00', 'demo', timestamp '2025-07-13', 1200.00);

-- Conversions.
INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, tipo_item, sequencial_titulo_receber,
                                              codigo_tipo_baixa) VALUES
    (501, 'O', 90106, 1), (501, 'O', 90107, 1), (501, 'D', 90108, NULL),
    (502, 'O', 90106, 92), (502, 'D', 90109, NULL), (502, 'D', 90110, NULL);

-- A PEFIN notice grouping two titles in one boleto.
INSERT INTO talda_fin.serasa_pefin (id_serasa_pefin, data_fechamento, usuario_fechamento, numero_remessa) VALUES
    (1, timestamp '2025-07-20 17:00:00', 'demo', 12);
INSERT INTO talda_fin.serasa_pefin_item (id_serasa_pefin_item, id_serasa_pefin, indicador_tipo_comunicado,
                                         codigo_empresa, data_emissao, data_vencimento, valor_boleto,
                                         id_especie_cobranca, sequencial_titulo_gerado, numero_titulo,
                                         numero_titulo_banco, data_base) VALUES
    (1, 1, 'B', 1, timestamp '2025-07-20', timestamp '2025-07-30', 1900.00, 1, NULL, 'PEFIN-0001', '00000123',
     timestamp '2025-07-20');
INSERT INTO talda_fin.serasa_pefin_item_documento (id_serasa_pefin_item_documento, id_serasa_pefin_item,
                                                   sequencial_titulo_receber) VALUES
    (1, 1, 90101), (2, 1, 90103);

-- The agent's commission on the partly settled title.
INSERT INTO talda_fin.conta_corrente_agente (id_conta_corrente_agente, sequencial_titulo_receber, codigo_empresa,
                                             data_criacao, status, codigo_representante, codigo_especie_comissao,
                                             descricao_especie_comissao, documento, valor_base, aliquota,
                                             valor_comissao, tipo_comissao, descricao_tipo_comissao, operacao)
SELECT 1, 90101, 1, timestamp '2025-07-10', 'Pendente', t.codigo_representante, 1, 'Comissão sobre recebimento',
       'HIST-01', 500.00, 3.0000, 15.00, 'R', 'Recebimento', 'C'
  FROM talda_fin.titulo_receber t WHERE t.sequencial_titulo_receber = 90101;
