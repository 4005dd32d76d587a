-- A client with delivery places, collection instructions and species,
-- occurrences (one written by the taxpayer-registry look-up) and sales
-- agents (one of them excluded, ready to be added again), and the demo
-- user's right to maintain agents. Loads after the client screen's demo (370).

UPDATE talda_rh.funcionario SET permite_incluir_agente = 1 WHERE username = 'demo';

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, tipo_entidade, cpf_cnpj,
                                nome, fantasia, cep, endereco, numero, bairro, cidade, uf,
                                rg_inscricao, data_cadastro, ativa)
VALUES (19921, 19921, 'J', 'J', demo_cobranca.cnpj(61990121, 1), 'AGROPECUARIA BOA ESPERANCA LTDA',
        'BOA ESPERANCA', '14010-060', 'Rua Álvares Cabral', '450', 'Centro', 'Ribeirão Preto',
        'SP', 'ISENTO', DATE '2021-05-10', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa,
                               cgc, cep, endereco, numero, bairro, cidade, uf, cep_cobranca,
                               endereco_cobranca, numero_cobranca, bairro_cobranca,
                               cidade_cobranca, uf_cobranca, sequencial_situacao_cliente,
                               sequencial_regiao_venda, especie_pagamento, tipo_troca,
                               status_compra, origem, limite_credito)
SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, 'J', e.cpf_cnpj, e.cep, e.endereco,
       e.numero, e.bairro, e.cidade, e.uf, e.cep, e.endereco, e.numero, e.bairro, e.cidade, e.uf,
       1, 1, 'CO', 'CH', 1, 'C', 30000
  FROM talda_ven.entidade e
 WHERE e.id_entidade = 19921
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                               id_tipo_entidade)
SELECT nextval('talda_ven.sq_relacionamento_entidade'), 19921, t.id_tipo_entidade
  FROM talda_ven.tipo_entidade t WHERE t.codigo_tipo_entidade = 1
ON CONFLICT (id_entidade, id_tipo_entidade) DO NOTHING;

INSERT INTO talda_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local,
                                     endereco, numero, bairro, cidade, uf, cep, telefone,
                                     cnpj_cobranca, inscricao_estadual, razao_social, itinerario,
                                     latitude, longitude, ponto_referencia)
VALUES (4501, 19921, '4501', 'RUA ALVARES CABRAL', '450', 'CENTRO', 'RIBEIRAO PRETO', 'SP',
        '14010-060', '1633334450', demo_cobranca.cnpj(61990121, 1), 'ISENTO',
        'AGROPECUARIA BOA ESPERANCA LTDA', 'ENTREGAR PELA MANHA', '-21.1767', '-47.8103',
        'AO LADO DA PRACA'),
       (4502, 19921, '4502', 'RODOVIA ANHANGUERA KM 312', 'S/N', 'ZONA RURAL', 'RIBEIRAO PRETO',
        'SP', '14010-060', NULL, demo_cobranca.cnpj(61990121, 2), NULL,
        'AGROPECUARIA BOA ESPERANCA LTDA', 'DEPOSITO', NULL, NULL, NULL)
ON CONFLICT (sequencial_local_entrega) DO NOTHING;

INSERT INTO talda_fin.instrucao_cliente (id_instrucao_cliente, codigo_cliente,
                                         codigo_instrucao_cobranca, complemento)
VALUES (4501, 19921, 1, NULL), (4502, 19921, 2, NULL)
ON CONFLICT (id_instrucao_cliente) DO NOTHING;

INSERT INTO talda_fin.especie_cobranca_cliente (id_especie_cobranca_cliente, codigo_cliente,
                                                id_especie_cobranca, padrao)
VALUES (4501, 19921, 1, 1), (4502, 19921, 2, 0)
ON CONFLICT (id_especie_cobranca_cliente) DO NOTHING;

INSERT INTO talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data,
                                          tipo_consulta, tipo_ocorrencia, historico, usuario)
VALUES (4501, 19921, TIMESTAMP '2026-02-02 10:15:00', 'E', 0,
        'Consulta Serasa sem restrições.', 'demo'),
       (4502, 19921, TIMESTAMP '2026-03-01 08:00:00', 'Z', 0,
        'Situação cadastral na Sefaz: habilitado.', 'demo')
ON CONFLICT (sequencial_ocorrencia_cliente) DO NOTHING;

INSERT INTO talda_fin.cliente_representante (id_cliente_representante, codigo_cliente,
                                             codigo_representante, periodicidade_visita,
                                             rota_visita, sequencia_visita, media_compra,
                                             limite_pedido, dia_visita, data_exclusao,
                                             usuario_exclusao)
VALUES (4501, 19921, 5101, 'S', 'R01', 3, 4500, 12000, 3, NULL, NULL),
       (4502, 19921, 5107, 'Q', 'R02', 1, 0, 0, 5, TIMESTAMP '2026-01-15 17:00:00', 'demo')
ON CONFLICT DO NOTHING;

-- Keys drawn later start above the demo's own.
SELECT setval(CAST(s AS regclass), greatest(4600, (SELECT last_value FROM pg_sequences
                                  WHERE schemaname || '.' || sequencename = s)))
  FROM unnest(ARRAY['talda_fin.sq_local_entrega', 'talda_fin.sq_instrucao_cliente',
                    'talda_fin.sq_especie_cobranca_cliente', 'talda_fin.sq_ocorrencia_cliente',
                    'talda_fin.sq_cliente_representante']) s;
