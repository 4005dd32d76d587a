-- The credit console's history tabs: a small network (head office 19971,
-- branch 19972) with invoiced orders and their items, products, a client
-- return and a return bulletin, titles and cheques around today (one of each
-- due today, a title settled late, a returned cheque settled later and one
-- still open), collection comments, an agent and a partner. Dates follow
-- today, so the figures hold whenever it is loaded. Loads after the
-- collections demo.

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia,
                                data_cadastro)
VALUES (19971, 19971, 'J', demo_cobranca.cnpj(61997100, 1), 'REDE BOA MESA COMERCIO LTDA',
        'BOA MESA', DATE '2019-05-06'),
       (19972, 19972, 'J', demo_cobranca.cnpj(61997100, 2), 'REDE BOA MESA COMERCIO LTDA - FILIAL 1',
        'BOA MESA F1', DATE '2021-08-02')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc,
                               cgc_matriz, cidade, uf, sequencial_regiao_venda, sequencial_situacao_cliente,
                               limite_credito, limite_pedido, valor_ultima_compra, data_ultima_compra,
                               valor_maior_acumulo, data_maior_acumulo, valor_maior_exposicao,
                               data_maior_exposicao)
SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, 'J', e.cpf_cnpj,
       CASE WHEN e.id_entidade = 19972 THEN demo_cobranca.cnpj(61997100, 1) END,
       'Ribeirão Preto', 'SP', 1, 1, 50000, 20000, 2500, date_trunc('day', localtimestamp) - interval '10 days',
       8000, DATE '2025-03-10', 9500, DATE '2025-04-15'
  FROM talda_ven.entidade e
 WHERE e.id_entidade IN (19971, 19972)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_fin.cliente_representante (codigo_cliente, codigo_representante)
VALUES (19971, 5101)
ON CONFLICT DO NOTHING;
INSERT INTO talda_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome, cpf_cnpj, percentual,
                                            data_entrada)
VALUES (5000, 19971, 'MARIA DAS DORES PEREIRA', '123.456.789-09', 60, DATE '2019-05-06'),
       (5001, 19971, 'JOSE CARLOS PEREIRA', '987.654.321-00', 40, DATE '2019-05-06')
ON CONFLICT (id_cliente_proprietario) DO NOTHING;

-- Orders, invoices and products ------------------------------------------------
INSERT INTO talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao)
VALUES (5000, 'VENDA', 'V'), (5001, 'TRANSFERENCIA', 'T')
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;
INSERT INTO talda_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida)
VALUES (5000, 5000, 'ARROZ TIPO 1 PACOTE 5 KG', 'FD'),
       (5001, 5001, 'FEIJAO CARIOCA PACOTE 1 KG', 'FD'),
       (5002, 5002, 'OLEO DE SOJA 900 ML', 'CX')
ON CONFLICT (sequencial_produto) DO NOTHING;
-- Order 5002 was cancelled; 5003 is a transfer, not a sale.
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              sequencial_categoria_pedido, situacao, data_emissao, codigo_representante)
VALUES (5000, 1, 705000, 19971, 5000, 'F', date_trunc('day', localtimestamp) - interval '40 days', 5101),
       (5001, 1, 705001, 19972, 5000, 'F', date_trunc('day', localtimestamp) - interval '10 days', 5101),
       (5002, 1, 705002, 19971, 5000, 'C', date_trunc('day', localtimestamp) - interval '20 days', 5101),
       (5003, 1, 705003, 19971, 5001, 'F', date_trunc('day', localtimestamp) - interval '5 days', 5101)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                   quantidade_devolvida)
VALUES (5000, 5000, 5000, 40, 2), (5001, 5000, 5001, 100, 0), (5002, 5001, 5000, 25, 0),
       (5003, 5001, 5002, 10, 0), (5004, 5002, 5002, 999, 0)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
-- Invoice 5002 (order 5000) was cancelled; 5003 bills the transfer.
INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, especie, serie,
                                  data_emissao, codigo_cliente, valor_total, situacao, sequencial_pedido,
                                  quantidade_total, peso_bruto)
VALUES (5000, 1, 815000, 'NF', '1', date_trunc('day', localtimestamp) - interval '39 days', 19971, 1000.00,
        'N', 5000, 140, 300.50),
       (5001, 1, 815001, 'NF', '1', date_trunc('day', localtimestamp) - interval '9 days', 19972, 2500.00,
        'N', 5001, 35, 130.00),
       (5002, 1, 815002, 'NF', '1', date_trunc('day', localtimestamp) - interval '38 days', 19971, 700.00,
        'C', 5000, 10, 10.00),
       (5003, 1, 815003, 'NF', '1', date_trunc('day', localtimestamp) - interval '4 days', 19971, 90.00,
        'N', 5003, 1, 1.00)
ON CONFLICT (sequencial_nota_saida) DO NOTHING;
INSERT INTO talda_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,
                                          descricao_faturamento, tipo_unidade, quantidade, peso, desconto,
                                          valor_unitario)
VALUES (5000, 5000, 5000, 'ARROZ TIPO 1 PACOTE 5 KG', 'U', 40, 200, 0, 15.00),
       (5001, 5000, 5001, 'FEIJAO CARIOCA PACOTE 1 KG', 'P', 100, 100.5, 10, 4.00)
ON CONFLICT (id_item_saida_produto) DO NOTHING;
INSERT INTO talda_ven.devolucao_cliente (id_devolucao_cliente, situacao, numero_nota_entrada)
VALUES (5000, 'A', 907001), (5001, 'C', 907009)
ON CONFLICT (id_devolucao_cliente) DO NOTHING;
INSERT INTO talda_ven.devolucao_cliente_nota (id_devolucao_cliente, sequencial_nota_saida)
VALUES (5000, 5000), (5001, 5000)
ON CONFLICT DO NOTHING;
INSERT INTO talda_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido)
VALUES (5000, 5001)
ON CONFLICT (id_boletim_ocorrencia_dev) DO NOTHING;
INSERT INTO talda_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev,
                                                   numero_nota_entrada)
VALUES (5000, 5000, 907002)
ON CONFLICT (id_boletim_ocorrencia_dev_item) DO NOTHING;

-- Titles ------------------------------------------------------------------------
-- 91101 due today, 91102 five days overdue, 91103 settled five days late
-- (billed by invoice 5000), 91104 due in twenty days.
INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,
                                      numero_titulo, sequencial_especie_titulo, codigo_cliente,
                                      codigo_representante, data_emissao, data_vencimento_original,
                                      data_vencimento, valor)
SELECT 91100 + k, 1, 1, '9110' || k || '-01', 1, CASE WHEN k = 3 THEN 19972 ELSE 19971 END, 5101,
       date_trunc('day', localtimestamp) - interval '45 days',
       date_trunc('day', localtimestamp) + d * interval '1 day',
       date_trunc('day', localtimestamp) + d * interval '1 day', v
  FROM (VALUES (1, 0, 100.00), (2, -5, 200.00), (3, -30, 1000.00), (4, 20, 300.00)) x(k, d, v)
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_nota_saida)
VALUES (5000, 91103, 5000)
ON CONFLICT (id_relacionamento_titulo_receb) DO NOTHING;
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido)
SELECT 91103, (SELECT min(codigo_tipo_baixa) FROM talda_fin.tipo_baixa),
       date_trunc('day', localtimestamp) - interval '25 days', 1000.00, 1000.00
 WHERE NOT EXISTS (SELECT FROM talda_fin.recebimento_titulo WHERE sequencial_titulo_receber = 91103);

-- Cheques -----------------------------------------------------------------------
-- 96201 due today and open; 96202 returned and settled later; 96203
-- returned and still open.
INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                  codigo_representante, numero_cheque, codigo_banco, data, vencimento_original,
                                  vencimento, valor, data_baixa, valor_baixado, valor_recebido)
SELECT 96200 + k, 1, 1, CASE WHEN k = 3 THEN 19972 ELSE 19971 END, 5101, 870 + k, 237,
       date_trunc('day', localtimestamp) - interval '30 days',
       date_trunc('day', localtimestamp) + d * interval '1 day',
       date_trunc('day', localtimestamp) + d * interval '1 day', v,
       CASE WHEN k = 2 THEN date_trunc('day', localtimestamp) - interval '2 days' END,
       CASE WHEN k = 2 THEN v ELSE 0 END, CASE WHEN k = 2 THEN v ELSE 0 END
  FROM (VALUES (1, 0, 450.00), (2, -12, 620.00), (3, -8, 380.00)) x(k, d, v)
ON CONFLICT (sequencial_cheque_pre) DO NOTHING;
INSERT INTO talda_ven.nota_saida_cheque (sequencial_nota_saida, sequencial_cheque_pre)
VALUES (5001, 96202)
ON CONFLICT DO NOTHING;
INSERT INTO talda_fin.motivo_devolucao (codigo_motivo_devolucao, descricao)
VALUES (5011, 'Cheque sem fundos - 1ª apresentação'), (5012, 'Cheque sem fundos - 2ª apresentação')
ON CONFLICT (codigo_motivo_devolucao) DO NOTHING;
INSERT INTO talda_fin.banco (codigo_banco, nome) VALUES (5000, 'BANCO DO HISTORICO DE DEMONSTRACAO')
ON CONFLICT (codigo_banco) DO NOTHING;
INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, codigo_empresa, numero_conta, nome)
VALUES (5000, 5000, 1, '50001', 'Conta de devoluções')
ON CONFLICT (sequencial_conta_corrente) DO NOTHING;
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,
                                          codigo_especie_movimento, documento, data, valor, codigo_empresa)
SELECT 5000 + k, 5000, 'DEV', 'DEV-' || k, date_trunc('day', localtimestamp) - (10 - k) * interval '1 day', 100, 1
  FROM generate_series(0, 3) k
ON CONFLICT (sequencial_movimento_bancario) DO NOTHING;
-- 96202 came back twice: the second return (movement 5001) is the latest.
INSERT INTO talda_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre,
                                            sequencial_movimento_bancario, tipo, codigo_motivo_devolucao, data,
                                            valor_bruto, valor_liquido)
VALUES (5000, 96202, 5000, 2, 5011, date_trunc('day', localtimestamp) - interval '10 days', 620, 620),
       (5001, 96202, 5001, 2, 5012, date_trunc('day', localtimestamp) - interval '9 days', 620, 620),
       (5002, 96203, 5002, 2, 5011, date_trunc('day', localtimestamp) - interval '7 days', 380, 380)
ON CONFLICT (id_movimento_cheque_pre) DO NOTHING;

-- Collection comments -----------------------------------------------------------
INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber,
                                                 sequencial_cheque_pre, comentario, data_ocorrencia, usuario)
VALUES (5000, 91102, NULL, 'Cliente promete pagar na sexta-feira', date_trunc('day', localtimestamp) - interval '3 days', 'demo'),
       (5001, 91102, NULL, 'Enviado lembrete por e-mail', date_trunc('day', localtimestamp) - interval '1 day', 'demo'),
       (5002, NULL, 96203, 'Cheque devolvido: cliente vai trocar por depósito', date_trunc('day', localtimestamp) - interval '6 days', 'demo')
ON CONFLICT (id_comentario_titulo_receber) DO NOTHING;
