-- Parties for the entity list: one of each kind its role and active filters
-- tell apart (a client whose name holds a quote, a supplier, a party with no
-- role, an inactive client, a driver registered as third party with his
-- employee row), and demo_cobranca.gerar_entidades(n), which adds n parties
-- for benchmarks. Loads after the collections demo.

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, tipo_entidade, cpf_cnpj,
                                nome, fantasia, cidade, uf, rg_inscricao, ativa)
VALUES (19901, 19901, 'J', 'J', demo_cobranca.cnpj(61990101, 1), 'COMERCIO D''AVILA LTDA',
        'D''AVILA', 'FRANCA', 'SP', 'ISENTO', 1),
       (19902, 19902, 'J', 'J', demo_cobranca.cnpj(61990102, 1), 'FORNECEDORA BOA VISTA LTDA',
        'BOA VISTA', 'UBERABA', 'MG', 'ISENTO', 1),
       (19903, 19903, 'J', 'J', demo_cobranca.cnpj(61990103, 1), 'ENTIDADE SEM PAPEL LTDA',
        'SEM PAPEL', 'FRANCA', 'SP', 'ISENTO', 1),
       (19904, 19904, 'J', 'J', demo_cobranca.cnpj(61990104, 1), 'CLIENTE INATIVO LTDA',
        'INATIVO', 'FRANCA', 'SP', 'ISENTO', 0),
       (19905, 19905, 'F', 'F', demo_cobranca.cpf(619901050), 'JOAO MOTORISTA DA SILVA',
        'JOAO MOTORISTA', 'FRANCA', 'SP', 'ISENTO', 1)
ON CONFLICT (id_entidade) DO NOTHING;

INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                               id_tipo_entidade)
SELECT nextval('talda_ven.sq_relacionamento_entidade'), x.id_entidade, t.id_tipo_entidade
  FROM (VALUES (19901, 1), (19902, 3), (19904, 1), (19905, 10)) x (id_entidade, codigo)
  JOIN talda_ven.tipo_entidade t ON t.codigo_tipo_entidade = x.codigo
ON CONFLICT (id_entidade, id_tipo_entidade) DO NOTHING;

-- The driver is a third party ('TR'); his row needs a registration number to
-- be shown on his role screen.
INSERT INTO talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, tipo,
                                  codigo_re, situacao)
VALUES (1, 19905, 19905, 'JOAO MOTORISTA DA SILVA', 'TR', 19905, 'A')
ON CONFLICT (codigo_empresa, codigo_funcionario) DO NOTHING;

-- Adds p_n parties after the highest key, set-based and deterministic.
-- Names read "<KIND> <SURNAME> <n> LTDA"; one in seventy also carries
-- "LATICINIOS". Roles by a draw per party: three in five clients, three in
-- twenty suppliers, one in ten carriers, one in twenty client and supplier,
-- one in ten no role at all; one party in twenty-five is inactive.
CREATE OR REPLACE FUNCTION demo_cobranca.gerar_entidades(p_n integer) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_base bigint;
    v_codigo bigint;
    v_cliente numeric := (SELECT id_tipo_entidade FROM talda_ven.tipo_entidade
                           WHERE codigo_tipo_entidade = 1);
    v_fornecedor numeric := (SELECT id_tipo_entidade FROM talda_ven.tipo_entidade
                              WHERE codigo_tipo_entidade = 3);
    v_transportadora numeric := (SELECT id_tipo_entidade FROM talda_ven.tipo_entidade
                                  WHERE codigo_tipo_entidade = 4);
BEGIN
    SELECT coalesce(max(id_entidade), 0), coalesce(max(codigo_entidade), 0)
      INTO v_base, v_codigo FROM talda_ven.entidade;
    INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, tipo_entidade,
                                    cpf_cnpj, nome, fantasia, cidade, uf, rg_inscricao, ativa)
    SELECT v_base + i, v_codigo + i, 'J', 'J', demo_cobranca.cnpj(70000000 + i, 1),
           (ARRAY['COMERCIO', 'DISTRIBUIDORA', 'INDUSTRIA', 'TRANSPORTES', 'AGROPECUARIA',
                  'SUPERMERCADO', 'FARMACIA'])[1 + i % 7] || ' ' ||
           (ARRAY['SILVA', 'SOUZA', 'OLIVEIRA', 'PEREIRA', 'COSTA', 'RODRIGUES', 'ALMEIDA',
                  'NASCIMENTO', 'LIMA', 'ARAUJO'])[1 + (i / 7) % 10] || ' ' || i ||
           CASE WHEN i % 70 = 3 THEN ' LATICINIOS' ELSE '' END || ' LTDA',
           'FANTASIA ' || i,
           (ARRAY['FRANCA', 'UBERABA', 'RIBEIRAO PRETO', 'CAMPINAS', 'GOIANIA'])[1 + i % 5],
           (ARRAY['SP', 'MG', 'SP', 'SP', 'GO'])[1 + i % 5], 'ISENTO',
           CASE WHEN i % 25 = 0 THEN 0 ELSE 1 END
      FROM generate_series(1, p_n) i;
    INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                                   id_tipo_entidade)
    SELECT nextval('talda_ven.sq_relacionamento_entidade'), v_base + x.i, x.tipo
      FROM (SELECT i, CASE WHEN s < 12 OR s = 17 THEN v_cliente
                           WHEN s < 15 THEN v_fornecedor
                           WHEN s < 17 THEN v_transportadora END tipo
              FROM (SELECT i, demo_cobranca.sorteio(i, 330, 20) s
                      FROM generate_series(1, p_n) i) d
             WHERE s < 18
            UNION ALL
            SELECT i, v_fornecedor
              FROM generate_series(1, p_n) i
             WHERE demo_cobranca.sorteio(i, 330, 20) = 17) x;
    RETURN p_n;
END
$$;
