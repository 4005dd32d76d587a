-- Cities and postcodes of the demo clients (their six regions), the demo
-- clients' addresses on them, and a few price-table types.

INSERT INTO talda_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
    (1, 1, 'Ribeirão Preto', 'SP', 3543402),
    (2, 2, 'Franca', 'SP', 3516200),
    (3, 3, 'Uberaba', 'MG', 3170107),
    (4, 4, 'Varginha', 'MG', 3170701),
    (5, 5, 'Campinas', 'SP', 3509502),
    (6, 6, 'São José do Rio Pardo', 'SP', 3549706)
ON CONFLICT (id_cidade) DO NOTHING;
SELECT setval('talda_fin.sq_cidade', greatest(6, (SELECT max(id_cidade) FROM talda_fin.cidade))::bigint);

INSERT INTO talda_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
    ('14010-060', 'Rua Álvares Cabral', 1, 'Centro'),
    ('14020-250', 'Avenida Presidente Vargas', 1, 'Jardim Santa Ângela'),
    ('14400-490', 'Rua Voluntários da Franca', 2, 'Centro'),
    ('14403-000', 'Avenida Champagnat', 2, 'Centro'),
    ('38010-050', 'Rua Artur Machado', 3, 'Centro'),
    ('38040-500', 'Avenida Leopoldino de Oliveira', 3, 'Mercês'),
    ('37002-000', 'Avenida Rio Branco', 4, 'Centro'),
    ('37010-540', 'Rua Delfim Moreira', 4, 'Vila Pinto'),
    ('13010-001', 'Rua Barão de Jaguara', 5, 'Centro'),
    ('13025-320', 'Avenida Norte-Sul', 5, 'Cambuí'),
    ('13720-000', 'Rua Marechal Floriano', 6, 'Centro'),
    ('13721-000', 'Avenida Dezessete de Abril', 6, 'Vila Brasil')
ON CONFLICT (cep) DO NOTHING;

-- Each client on one of its city's two postcodes, by the parity of its code.
UPDATE talda_fin.cliente c
   SET codigo_cidade = p.codigo_cidade,
       cep = p.cep,
       endereco = coalesce(c.endereco, p.logradouro),
       numero = coalesce(c.numero, (100 + c.codigo_cliente % 900)::text),
       bairro = coalesce(c.bairro, p.bairro)
  FROM (SELECT ci.descricao, ci.uf, cp.cep, cp.logradouro, cp.bairro, cp.codigo_cidade,
               row_number() OVER (PARTITION BY cp.codigo_cidade ORDER BY cp.cep) - 1 AS ordem
          FROM talda_fin.cep cp
          JOIN talda_fin.cidade ci ON ci.id_cidade = cp.codigo_cidade) p
 WHERE p.descricao = c.cidade AND p.uf = c.uf AND p.ordem = c.codigo_cliente % 2
   AND c.codigo_cidade IS NULL;

INSERT INTO talda_ger.tipo_alcada (id_tipo_alcada, descricao) VALUES
    (1, 'Gerência Comercial'),
    (2, 'Diretoria')
ON CONFLICT (id_tipo_alcada) DO NOTHING;

INSERT INTO talda_ven.tipo_tabela (id_tipo_tabela, descricao, necessita_aprovacao, necessita_permissao,
                                   id_tipo_alcada, permitir_alterar_preco, tabela_custo, tabela_venda,
                                   campanha_venda) VALUES
    (1, 'Varejo', 0, 0, NULL, 1, 0, 1, 0),
    (2, 'Atacado', 1, 0, 1, 0, 0, 1, 0),
    (3, 'Custo de Reposição', 0, 1, 2, 0, 1, 0, 0),
    (4, 'Campanha de Safra', 1, 0, 1, 1, 0, 1, 1)
ON CONFLICT (id_tipo_tabela) DO NOTHING;
SELECT setval('talda_ven.sq_tipo_tabela', greatest(4, (SELECT max(id_tipo_tabela) FROM talda_ven.tipo_tabela))::bigint);
