-- The client screen: the reference rows of its tabs, a client with a few rows
-- in its lists and a credit-limit request, the credit-request right of the
-- demo user, and demo_cobranca.gerar_satelites_cliente(client, n), which
-- spreads n rows over a client's lists for benchmarks. Loads after the
-- collections demo and the postcodes (170).

INSERT INTO talda_fin.tipo_cadastro (id_tipo_cadastro, codigo, descricao, proprietario, agente_venda)
VALUES (1, 1, 'VAREJO', 0, 0), (2, 2, 'ATACADO', 0, 1), (3, 3, 'PRODUTOR RURAL', 1, 1)
ON CONFLICT (id_tipo_cadastro) DO NOTHING;
INSERT INTO talda_fin.tipo_cadastro_usuario (id_tipo_cadastro, usuario)
VALUES (1, 'demo'), (2, 'demo'), (3, 'demo')
ON CONFLICT (id_tipo_cadastro, usuario) DO NOTHING;
INSERT INTO talda_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao)
VALUES (1, 10, 'CENTRO'), (2, 20, 'ZONA NORTE')
ON CONFLICT (id_setor_entrega) DO NOTHING;
INSERT INTO talda_fin.cidade_regiao (id_cidade_regiao, id_cidade, km_rota)
VALUES (1, 1, 12.5), (2, 2, 90)
ON CONFLICT (id_cidade_regiao) DO NOTHING;
INSERT INTO talda_fin.tipo_cliente (sequencial_tipo_cliente, codigo_tipo_cliente, descricao)
VALUES (1, 1, 'SUPERMERCADO'), (14, 14, 'COOPERADO')
ON CONFLICT (sequencial_tipo_cliente) DO NOTHING;
INSERT INTO talda_ven.cnae (id_cnae, codigo, descricao, revenda)
VALUES (1, '4711-3/02', 'Comércio varejista de mercadorias em geral', 1),
       (2, '5611-2/01', 'Restaurantes e similares', 0)
ON CONFLICT (id_cnae) DO NOTHING;
INSERT INTO talda_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)
SELECT 1, 'demo', 1
 WHERE NOT EXISTS (SELECT 1 FROM talda_ven.permissao_analise_credito
                    WHERE codigo_empresa = 1 AND usuario = 'demo');

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, tipo_entidade, cpf_cnpj,
                                nome, fantasia, cep, endereco, numero, bairro, cidade, uf,
                                rg_inscricao, data_cadastro, ativa)
VALUES (19906, 19906, 'J', 'J', demo_cobranca.cnpj(61990106, 1), 'MERCADO SAO JOSE LTDA',
        'SAO JOSE', '14010-060', 'Rua Álvares Cabral', '200', 'Centro', 'Ribeirão Preto', 'SP',
        'ISENTO', DATE '2020-02-03', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa,
                               cgc, cep, endereco, numero, bairro, cidade, uf, cep_cobranca,
                               endereco_cobranca, numero_cobranca, bairro_cobranca,
                               cidade_cobranca, uf_cobranca, sequencial_situacao_cliente,
                               id_tipo_cadastro, id_setor_entrega, id_cidade_regiao,
                               especie_pagamento, tipo_troca, status_compra, origem,
                               limite_credito, latitude, longitude)
SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, 'J', e.cpf_cnpj, e.cep, e.endereco,
       e.numero, e.bairro, e.cidade, e.uf, e.cep, e.endereco, e.numero, e.bairro, e.cidade, e.uf,
       1, 1, 1, 1, 'CO', 'CH', 1, 'C', 15000, '-21.1767', '-47.8103'
  FROM talda_ven.entidade e
 WHERE e.id_entidade = 19906
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                               id_tipo_entidade)
SELECT nextval('talda_ven.sq_relacionamento_entidade'), 19906, t.id_tipo_entidade
  FROM talda_ven.tipo_entidade t WHERE t.codigo_tipo_entidade = 1
ON CONFLICT (id_entidade, id_tipo_entidade) DO NOTHING;
INSERT INTO talda_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario,
                                          valor_solicitado, motivo, situacao, origem)
SELECT nextval('talda_fin.sq_limite_solicitacao'), 19906, TIMESTAMP '2026-03-10 09:30:00', 'demo',
       20000, 'Ampliação de compras', 'P', 'MA'
 WHERE NOT EXISTS (SELECT 1 FROM talda_fin.limite_solicitacao WHERE codigo_cliente = 19906);

-- Adds p_n rows, in equal parts, to five lists of the client: delivery places,
-- contacts, occurrences, block history and CND certificates.
CREATE OR REPLACE FUNCTION demo_cobranca.gerar_satelites_cliente(p_codigo numeric, p_n integer)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_parte integer := greatest(p_n / 5, 1);
BEGIN
    INSERT INTO talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, descricao,
                                         endereco, numero, bairro, cidade, uf, cep)
    SELECT nextval('talda_fin.sq_local_entrega'), p_codigo, 'LOJA ' || i, 'Rua ' || i, i::text,
           'Centro', 'Ribeirão Preto', 'SP', '14010-060'
      FROM generate_series(1, v_parte) i;
    INSERT INTO talda_fin.cliente_contato (id_cliente_contato, codigo_cliente, nome, cargo, fone,
                                           e_mail)
    SELECT nextval('talda_fin.sq_cliente_contato'), p_codigo, 'CONTATO ' || i, 'COMPRADOR',
           '1633330000', 'contato' || i || '@exemplo.com.br'
      FROM generate_series(1, v_parte) i;
    INSERT INTO talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data,
                                              historico, usuario)
    SELECT nextval('talda_fin.sq_ocorrencia_cliente'), p_codigo,
           TIMESTAMP '2020-01-01 08:00:00' + i * INTERVAL '1 hour', 'Ocorrência ' || i, 'demo'
      FROM generate_series(1, v_parte) i;
    INSERT INTO talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data,
                                                      tipo, tipo_motivo, motivo, usuario)
    SELECT nextval('talda_fin.sq_historico_bloqueio_cliente'), p_codigo,
           TIMESTAMP '2020-01-01 08:00:00' + i * INTERVAL '1 day',
           CASE WHEN i % 2 = 0 THEN 'D' ELSE 'B' END, i % 2, 'Motivo ' || i, 'demo'
      FROM generate_series(1, v_parte) i;
    INSERT INTO talda_fin.cliente_cnd (id_cliente_cnd, codigo_cliente, numero, data_emissao,
                                       data_validade)
    SELECT nextval('talda_fin.sq_cliente_cnd'), p_codigo, 'CND-' || i,
           DATE '2020-01-01' + i, DATE '2020-07-01' + i
      FROM generate_series(1, v_parte) i;
END
$$;
