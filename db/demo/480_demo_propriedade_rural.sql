-- A farming client with one leased rural property and its lists, and the
-- units, states, crops, varieties and collection posts they name. The tab
-- "Propriedades Rurais" shows for a company whose branch of activity is
-- "AGRI". Loads after the client screen's demo (370) and the postcodes (170).

INSERT INTO talda_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('HA', 'HECTARE'), ('ALQ', 'ALQUEIRE PAULISTA'), ('SC', 'SACA 60 KG'), ('KG', 'QUILOGRAMA'),
    ('TON', 'TONELADA')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO talda_mat.estado (uf, nome) VALUES
    ('SP', 'SÃO PAULO'), ('MG', 'MINAS GERAIS'), ('GO', 'GOIÁS'), ('PR', 'PARANÁ'),
    ('MT', 'MATO GROSSO'), ('MS', 'MATO GROSSO DO SUL')
ON CONFLICT (uf) DO NOTHING;

INSERT INTO talda_agr.cultura (id_cultura, codigo_cultura, descricao, media_produtividade_ha,
                               fator_conversao_kg, codigo_unidade_medida) VALUES
    (4801, 'SOJA', 'SOJA', 60, 60, 'SC'), (4802, 'MILHO', 'MILHO', 110, 60, 'SC'),
    (4803, 'CAFE', 'CAFÉ ARÁBICA', 30, 60, 'SC')
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.cultura_preco (id_cultura, data, preco) VALUES
    (4801, DATE '2026-01-01', 125), (4802, DATE '2026-01-01', 62), (4803, DATE '2026-01-01', 1450)
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.variedade (id_variedade, codigo_variedade, descricao) VALUES
    (4801, 'M6410', 'SOJA M 6410 IPRO'), (4802, 'BRS1010', 'MILHO BRS 1010'),
    (4803, 'CATUAI', 'CATUAÍ VERMELHO')
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.posto_coleta (id_posto_coleta, codigo_posto_coleta, nome_posto) VALUES
    (4801, 'RP01', 'ARMAZÉM RIBEIRÃO PRETO'), (4802, 'FR01', 'ARMAZÉM FRANCA')
ON CONFLICT DO NOTHING;

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, tipo_entidade, cpf_cnpj,
                                nome, fantasia, cep, endereco, numero, bairro, cidade, uf,
                                rg_inscricao, data_cadastro, ativa)
VALUES (19951, 19951, 'F', 'F', '529.982.247-25', 'JOAO CARLOS DE ALMEIDA', 'FAZENDA SANTA RITA',
        '14400-490', 'Rua Voluntários da Franca', '850', 'Centro', 'Franca', 'SP', 'ISENTO',
        DATE '2021-08-16', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa,
                               cgc, cep, endereco, numero, bairro, cidade, uf, cep_cobranca,
                               endereco_cobranca, numero_cobranca, bairro_cobranca,
                               cidade_cobranca, uf_cobranca, sequencial_situacao_cliente,
                               id_tipo_cadastro, especie_pagamento, tipo_troca, status_compra,
                               origem, limite_credito)
SELECT e.id_entidade, e.codigo_entidade, e.nome, e.fantasia, 'F', e.cpf_cnpj, e.cep, e.endereco,
       e.numero, e.bairro, e.cidade, e.uf, e.cep, e.endereco, e.numero, e.bairro, e.cidade, e.uf,
       1, 1, 'CO', 'CH', 1, 'C', 80000
  FROM talda_ven.entidade e
 WHERE e.id_entidade = 19951
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                               id_tipo_entidade)
SELECT nextval('talda_ven.sq_relacionamento_entidade'), 19951, t.id_tipo_entidade
  FROM talda_ven.tipo_entidade t WHERE t.codigo_tipo_entidade = 1
ON CONFLICT (id_entidade, id_tipo_entidade) DO NOTHING;

INSERT INTO talda_agr.propriedade_rural (
    id_propriedade_rural, codigo_propriedade_rural, id_entidade, nome, endereco, complemento, cep,
    cidade, uf, fone, celular, inscricao_estadual, cartorio, cidade_cartorio, uf_cartorio,
    fone_cartorio, area_total, unidade_area, area_propria, area_arrendada, produtos_usados,
    coordenada_geo_referenciada, produtividade, unidade_produtividade, agronomo, fone_agronomo,
    celular_agronomo, contato_agronomo, plantio_direto, nivel_tecnologico, agricultura_precisao,
    possui_agricultura_precisao, responsavel_tecnico, fone_responsavel_tecnico, administrador,
    fone_administrador, comprador, fone_comprador, nome_grupo, tipo_posse, id_posto_coleta)
VALUES (4801, 4801, 19951, 'FAZENDA SANTA RITA', 'Rua Voluntários da Franca', 'Estrada FRA-050, km 12',
        '14400-490', 'Franca', 'SP', '1637221100', '16991234567', '310.123.456.789',
        '1º Cartório de Registro de Imóveis', 'Franca', 'SP', '1637225500', 420, 'HA', 180, 240,
        'Sementes, fertilizantes e defensivos', '-20.5386,-47.4009', 62, 'SC', 'MARCOS LIMA',
        '1637229900', '16998887777', 'Consultoria Campo Forte', 1, 'ALTO', 'AgroPrecisa', 1,
        'PAULA SOUZA', '16997776666', 'JOSE ALMEIDA', '16996665555', 'JOAO CARLOS DE ALMEIDA',
        '16991234567', 'FAMÍLIA ALMEIDA', 'A', 4802)
ON CONFLICT (id_propriedade_rural) DO NOTHING;
INSERT INTO talda_agr.propriedade_rural_cultura (
    id_propriedade_rural_cultura, id_propriedade_rural, id_cultura, id_variedade, safra_safrinha,
    area_plantio, unidade_plantio, produtividade_estimada, unidade_produtividade)
VALUES (4801, 4801, 4801, 4801, 1, 300, 'HA', 62, 'SC'),
       (4802, 4801, 4802, 4802, 0, 120, 'HA', 105, 'SC')
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.talhao (id_talhao, id_propriedade_rural, nome, area, unidade_area,
                              id_cultura_anterior, id_variedade_anterior, id_cultura_atual,
                              id_variedade_atual, coordenada_geo_referenciada)
VALUES (4801, 4801, 'TALHÃO 1 - BAIXADA', 150, 'HA', 4802, 4802, 4801, 4801, '-20.5390,-47.4011'),
       (4802, 4801, 'TALHÃO 2 - ESPIGÃO', 150, 'HA', 4801, 4801, 4801, 4801, '-20.5371,-47.3990')
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.socio (id_socio, id_propriedade_rural, nome, documento, percentual_capital)
VALUES (4801, 4801, 'JOAO CARLOS DE ALMEIDA', '529.982.247-25', 60),
       (4802, 4801, 'MARIA HELENA DE ALMEIDA', '111.444.777-35', 40)
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.propriedade_rural_arrendat (
    id_propriedade_rural_arrendat, id_propriedade_rural, validade_contrato, data_vencimento,
    numero_registro, nome_proprietario_arrendatario, valor_custo_contrato)
VALUES (4801, 4801, 36, TIMESTAMP '2028-08-31 00:00:00', 'R-4.512', 'ANTONIO PEREIRA NETO', 96000)
ON CONFLICT DO NOTHING;
INSERT INTO talda_agr.propriedade_rural_matricula (id_propriedade_rural_matricula,
                                                   id_propriedade_rural, numero_matricula,
                                                   area_plantada, area_total)
VALUES (4801, 4801, '12.345', 170, 180), (4802, 4801, '12.346', 230, 240)
ON CONFLICT DO NOTHING;

SELECT setval('talda_agr.sq_propriedade_rural',
              greatest(4899, (SELECT max(id_propriedade_rural) FROM talda_agr.propriedade_rural))::bigint);
