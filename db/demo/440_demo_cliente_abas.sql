-- The client screen's commercial, accounting, preference and point-of-sale
-- tabs: client types with their standard price tables and sales channels,
-- service types with their items, the accounting parameters of the
-- automatic analytic account, file layouts and the point-of-sale switch.

INSERT INTO talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa)
VALUES (4401, 4401, 'TABELA PADRÃO VAREJO', 1), (4402, 4402, 'TABELA ATACADO', 1)
ON CONFLICT (sequencial_tabela_preco) DO NOTHING;
INSERT INTO talda_ven.canal_vendas (id_canal_vendas, descricao)
VALUES (4401, 'VAREJO'), (4402, 'FOOD SERVICE'), (4403, 'ATACADO')
ON CONFLICT (id_canal_vendas) DO NOTHING;
INSERT INTO talda_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao, detalhe,
                                    utiliza_tabela_preco_padrao, sequencial_tabela_preco, id_canal_vendas)
VALUES (4401, 4401, 'MERCADO DE BAIRRO', 'Auto-serviço até 4 caixas', 1, 4401, 4401),
       (4402, 4402, 'RESTAURANTE', 'Refeições no local', 0, NULL, 4402),
       (4403, 4403, 'DISTRIBUIDOR', NULL, 1, 4402, 4403)
ON CONFLICT (sequencial_tipo_cliente) DO NOTHING;
INSERT INTO talda_fin.cliente_tamanho (id_cliente_tamanho, descricao)
VALUES (4401, 'PEQUENO'), (4402, 'MÉDIO'), (4403, 'GRANDE')
ON CONFLICT (id_cliente_tamanho) DO NOTHING;
INSERT INTO talda_fin.cliente_metragem (id_cliente_metragem, descricao)
VALUES (4401, 'ATÉ 100 M2'), (4402, 'DE 101 A 500 M2'), (4403, 'ACIMA DE 500 M2')
ON CONFLICT (id_cliente_metragem) DO NOTHING;
INSERT INTO talda_fin.cliente_funcionarios (id_cliente_funcionarios, descricao)
VALUES (4401, 'ATÉ 10'), (4402, 'DE 11 A 50'), (4403, 'ACIMA DE 50')
ON CONFLICT (id_cliente_funcionarios) DO NOTHING;
INSERT INTO talda_fin.cliente_niveis (id_cliente_niveis, descricao)
VALUES (4401, 'NÍVEL A'), (4402, 'NÍVEL B')
ON CONFLICT (id_cliente_niveis) DO NOTHING;
INSERT INTO talda_ven.publico_vendas (id_publico_vendas, descricao)
VALUES (4401, 'CLASSE A/B'), (4402, 'CLASSE C/D')
ON CONFLICT (id_publico_vendas) DO NOTHING;
INSERT INTO talda_ven.tipo_atendimento (id_tipo_atendimento, descricao)
VALUES (4401, 'AUTO-SERVIÇO'), (4402, 'BALCÃO')
ON CONFLICT (id_tipo_atendimento) DO NOTHING;
INSERT INTO talda_ven.tipo_atendimento_item (id_tipo_atendimento_item, id_tipo_atendimento,
                                             id_cliente_metragem, id_cliente_funcionarios,
                                             id_cliente_niveis, bandejado)
VALUES (4401, 4401, 4402, 4402, 4401, 1), (4402, 4401, 4403, 4403, 4401, 1),
       (4403, 4402, 4401, 4401, 4402, 0)
ON CONFLICT (id_tipo_atendimento_item) DO NOTHING;
INSERT INTO talda_fin.tipo_cliente_canal (sequencial_tipo_cliente, id_tipo_atendimento, id_canal_vendas)
VALUES (4401, 4402, 4403)
ON CONFLICT (sequencial_tipo_cliente, id_tipo_atendimento) DO NOTHING;

-- Expedition and reception file layouts.
INSERT INTO talda_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, ativo, expedicao)
VALUES (4401, 'EXPEDIÇÃO PADRÃO', 1, 1), (4402, 'RECEPÇÃO NOTAS', 1, 0), (4403, 'EXPEDIÇÃO ANTIGA', 0, 1)
ON CONFLICT (id_layout_arquivo_exp_rec) DO NOTHING;

-- The first company creates analytic client accounts under the receivables
-- account of the assets kind.
INSERT INTO talda_fis.parametros (codigo_empresa, criar_conta_analit_cliente, utiliza_contas_analiticas,
                                  tipo_classificacao_cliente)
VALUES (1, 1, 1, 'A')
ON CONFLICT (codigo_empresa) DO NOTHING;
