-- The entity registry's demo: who may register which role, the parties'
-- addresses on the demo postcodes and the relationship rows of the roles
-- they already hold. Loads after the collections demo and the postcodes.

INSERT INTO talda_ven.setup_entidade (id_setup_entidade, username) VALUES (1, 'demo')
ON CONFLICT (id_setup_entidade) DO NOTHING;
INSERT INTO talda_ven.item_setup_entidade (id_item_setup_entidade, id_setup_entidade,
                                           id_tipo_entidade, permissao_cadastro, permissao_full,
                                           altera_cpf_cnpj)
SELECT t.id_tipo_entidade, 1, t.id_tipo_entidade, 1, 1, 1 FROM talda_ven.tipo_entidade t
ON CONFLICT (id_item_setup_entidade) DO NOTHING;

UPDATE talda_rh.funcionario
   SET permite_bloquear_entidade = 1, permite_desbloquear_entidade = 1, permite_incluir_agente = 1
 WHERE username = 'demo';

-- Clients carry their address already; their parties take it over.
UPDATE talda_ven.entidade e
   SET tipo_entidade = e.tipo_pessoa,
       cep = c.cep, endereco = c.endereco, numero = c.numero, bairro = c.bairro,
       cidade = c.cidade, uf = c.uf, rg_inscricao = coalesce(c.inscricao_estadual, 'ISENTO'),
       numero_rg = CASE WHEN e.tipo_pessoa = 'F' THEN 'MG-12.345.678' END,
       id_pais = 1, data_cadastro = coalesce(c.data_cadastro, DATE '2020-01-01'), usuario = 'demo'
  FROM talda_fin.cliente c
 WHERE c.id_entidade = e.id_entidade AND e.cpf_cnpj IS NOT NULL;

INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade, id_tipo_entidade)
SELECT nextval('talda_ven.sq_relacionamento_entidade'), x.id_entidade, x.tipo
  FROM (SELECT id_entidade, 11 AS tipo FROM talda_fin.cliente
        UNION SELECT id_entidade, 13 FROM talda_mat.fornecedor WHERE id_entidade IS NOT NULL
        UNION SELECT id_entidade, 12 FROM talda_fin.representante) x
ON CONFLICT (id_entidade, id_tipo_entidade) DO NOTHING;
