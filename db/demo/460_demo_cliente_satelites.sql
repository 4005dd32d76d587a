-- The client screen's dependants, owners, supplier information and in-grid
-- lists: the reference rows they pick from and a few rows for the demo
-- client 19906. Loads after the client screen's demo (370).

INSERT INTO talda_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor)
VALUES (4601, 'PORTE DO CLIENTE', 1), (4602, 'OBSERVACAO DO FORNECEDOR', 0)
ON CONFLICT (id_tipo_informacao) DO NOTHING;
INSERT INTO talda_fin.tipo_informacao_valor (id_tipo_informacao, valor, descricao)
VALUES (4601, 'P', 'PEQUENO'), (4601, 'M', 'MEDIO'), (4601, 'G', 'GRANDE')
ON CONFLICT (id_tipo_informacao, valor) DO NOTHING;
INSERT INTO talda_ven.cnae (id_cnae, codigo, descricao, revenda)
VALUES (4601, '4623-1/09', 'Comércio atacadista de alimentos para animais', 1),
       (4602, '0151-2/01', 'Criação de bovinos para corte', 0)
ON CONFLICT (id_cnae) DO NOTHING;
INSERT INTO talda_ven.layout_exp (id_layout_exp, descricao, destino, ativo)
VALUES (4601, 'ETIQUETA PADRAO 10X5', 'ET', 1), (4602, 'ETIQUETA PALETE', 'ET', 1)
ON CONFLICT (id_layout_exp) DO NOTHING;
INSERT INTO talda_ven.secao_comercial (id_secao_comercial, descricao)
VALUES (4601, 'ACOUGUE'), (4602, 'PADARIA'), (4603, 'HORTIFRUTI')
ON CONFLICT (id_secao_comercial) DO NOTHING;
INSERT INTO talda_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao,
                                    codigo_empresa, cancelado)
VALUES (4601, 4601, 'TABELA VAREJO', 1, 0), (4602, 4602, 'TABELA ATACADO', 1, 0)
ON CONFLICT (sequencial_tabela_preco) DO NOTHING;

-- Client 19906: two dependants (one inactive), two owners, one price table,
-- one section and one piece of supplier information.
INSERT INTO talda_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, data_nascimento,
                                   sexo, grau_parentesco, cpf, inativo)
SELECT v.id, 19906, v.nome, v.nascimento, v.sexo, v.grau, v.cpf, v.inativo
  FROM (VALUES (4601, 'ANA SAO JOSE', TIMESTAMP '2004-06-15 00:00:00', 'F', 1, '11144477735', 0),
               (4602, 'JOSE SAO JOSE', TIMESTAMP '1950-01-20 00:00:00', 'M', 2, NULL, 1))
       AS v (id, nome, nascimento, sexo, grau, cpf, inativo)
 WHERE EXISTS (SELECT 1 FROM talda_fin.cliente WHERE codigo_cliente = 19906)
ON CONFLICT (sequencial_dependentes) DO NOTHING;
INSERT INTO talda_fin.cliente_proprietario (id_cliente_proprietario, codigo_cliente, nome,
                                            cpf_cnpj, percentual, data_entrada)
SELECT v.id, 19906, v.nome, v.cpf, v.percentual, TIMESTAMP '2015-03-01 00:00:00'
  FROM (VALUES (4601, 'JOAO SAO JOSE', '52998224725', 60),
               (4602, 'MARIA SAO JOSE', '34608514300', 40)) AS v (id, nome, cpf, percentual)
 WHERE EXISTS (SELECT 1 FROM talda_fin.cliente WHERE codigo_cliente = 19906)
ON CONFLICT (id_cliente_proprietario) DO NOTHING;
INSERT INTO talda_fin.cliente_tabela_preco (id_cliente_tabela_preco, codigo_cliente,
                                            sequencial_tabela_preco, padrao)
SELECT 4601, 19906, 4601, 1
 WHERE EXISTS (SELECT 1 FROM talda_fin.cliente WHERE codigo_cliente = 19906)
   AND NOT EXISTS (SELECT 1 FROM talda_fin.cliente_tabela_preco
                    WHERE codigo_cliente = 19906 AND padrao = 1)
ON CONFLICT (id_cliente_tabela_preco) DO NOTHING;
INSERT INTO talda_ven.secao_comercial_cliente (id_secao_comercial_cliente, id_secao_comercial,
                                               codigo_cliente, sequencial_tabela_preco)
SELECT 4601, 4602, 19906, 4602
 WHERE EXISTS (SELECT 1 FROM talda_fin.cliente WHERE codigo_cliente = 19906)
ON CONFLICT (id_secao_comercial_cliente) DO NOTHING;
INSERT INTO talda_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente,
                                          codigo_fornecedor, id_tipo_informacao, valor)
SELECT 4601, 19906, f.codigo_fornecedor, 4601, 'G'
  FROM talda_mat.fornecedor f
 WHERE EXISTS (SELECT 1 FROM talda_fin.cliente WHERE codigo_cliente = 19906)
 ORDER BY f.codigo_fornecedor
 LIMIT 1
ON CONFLICT (id_cliente_fornecedor) DO NOTHING;
