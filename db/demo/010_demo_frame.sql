-- Demo data: one company, its user and a few parties. Deterministic.

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo') THEN
        CREATE ROLE demo LOGIN IN ROLE talda_user;
    END IF;
END
$$;

INSERT INTO talda_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, cidade, uf, ramo_atividade) VALUES
    (1, 'Agropecuária Boa Vista Ltda', 'Boa Vista', '12.345.678/0001-95', 'Ribeirão Preto', 'SP', 'AG'),
    (2, 'Boa Vista Comércio de Insumos Ltda', 'Boa Vista Insumos', '12.345.678/0002-76', 'Uberaba', 'MG', 'CO');

INSERT INTO talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username) VALUES
    (1, 990001, 'Usuário de Demonstração', 'demo');

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia, ativa)
SELECT i, 1000 + i, 'J', lpad((11111111 * i)::text, 8, '0') || '/0001-00',
       'Cliente Demonstração ' || i, 'Cliente ' || i, 1
  FROM generate_series(1, 5) i;
