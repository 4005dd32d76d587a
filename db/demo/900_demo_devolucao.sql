-- Goods-return demo, on top of the collections demo, the title screens'
-- demo, the settlement demo (client 19801, agent 5104, open titles
-- 980001…980006) and the instruction demo (the return instructions of
-- company 1): order 99001 billed today on invoice 99001 with three items,
-- two sold by weight with IPI, all with ICMS-ST, its open title 980002, a
-- bonus category, a return reason and the client as a supplier.

INSERT INTO talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
    (9901, 'Venda', 'V'), (9902, 'Bonificação', 'B')
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;
INSERT INTO talda_fis.classificacao_fiscal (codigo_classificacao_fiscal, descricao, aliquota_ipi) VALUES
    (9901, 'Carnes com IPI', 10);
INSERT INTO talda_ven.produto (sequencial_produto, codigo_produto, descricao, unidade_medida, tipo_unidade_medida,
                               tributa_ipi, codigo_classificacao_fiscal, codigo_linha) VALUES
    (99001, 99001, 'Picanha', 'KG', 'KG', 1, 9901, 1),
    (99002, 99002, 'Linguiça', 'UN', 'UN', 0, NULL, 1),
    (99003, 99003, 'Costela', 'KG', 'KG', 1, 9901, 1);
INSERT INTO talda_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao) VALUES
    (1, 'Avaria no transporte'), (2, 'Produto fora da especificação');

INSERT INTO talda_ven.romaneio (sequencial_romaneio, codigo_empresa, placa, lacre, codigo_transportadora)
VALUES (99001, 1, 'ABC1D23', 'L-99001', 77);
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              codigo_representante, sequencial_categoria_pedido, situacao, data_emissao,
                              data_faturamento, sequencial_romaneio)
VALUES (99001, 1, 99001, 19801, 5104, 9901, 'F', current_date, current_date, 99001);
INSERT INTO talda_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
                                   quantidade, quantidade_peso, valor_unitario, valor_unitario_tabela)
VALUES (9900101, 99001, 99001, 10, 25.5, 30, 30),
       (9900102, 99001, 99002, 5, 5, 4.877, 4.877),
       (9900103, 99001, 99003, 4, 10.333, 12.35, 12.35);
INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, especie, serie, data_emissao,
                                  codigo_cliente, valor_total, sequencial_pedido, sequencial_categoria_pedido)
VALUES (99001, 1, 99001, 'NF', '1', current_date, 19801, 1027.18, 99001, 9901);
INSERT INTO talda_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto,
                                          tipo_unidade, quantidade, peso, valor_unitario, valor_icms_st)
VALUES (9900101, 99001, 99001, 'P', 10, 25.5, 30, 12.75),
       (9900102, 99001, 99002, 'U', 5, 5, 4.877, 3.00),
       (9900103, 99001, 99003, 'P', 4, 10.333, 12.35, 5.17);
INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_nota_saida, sequencial_pedido)
VALUES (99001, 980002, 99001, 99001);
-- The order's title already carries its collection instruction.
INSERT INTO talda_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                        codigo_instrucao_cobranca, complemento)
VALUES (99001, 980002, 20, '0');
-- Order 99002 of the same client and agent, with the open title 980003: the
-- order a return may abate.
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              codigo_representante, sequencial_categoria_pedido, situacao, data_emissao,
                              data_faturamento)
VALUES (99002, 1, 99002, 19801, 5104, 9901, 'F', current_date, current_date);
INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_pedido)
VALUES (99002, 980003, 99002);
