-- What hangs on the supplier besides its row, for src/roles: its ledger
-- accounts per company and per entry category, the automatic analytic
-- account, its purchase blocks and occurrences, the party's bank accounts
-- and the supplier's warehouses; and the units-of-measure register with the
-- CT-e units.

-- The accounting parameters' switches for the supplier's analytic account.
ALTER TABLE talda_fis.parametros
    ADD COLUMN IF NOT EXISTS criar_conta_analit_fornecedor numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_classificacao_fornec     varchar(1);

-- The accounts a supplier may post to.
CREATE TABLE talda_fis.conta_contabil_fornecedor (
    codigo_conta_contabil  numeric(12) CONSTRAINT pk_conta_contabil_fornecedor PRIMARY KEY
                           CONSTRAINT fk_conta_contabil_fornecedor_conta
                           REFERENCES talda_fis.conta_contabil
);

-- The supplier's account per company, used instead of its single account.
CREATE SEQUENCE talda_fis.sq_parametro_fornecedor;
CREATE TABLE talda_fis.parametro_fornecedor (
    id_parametro_fornecedor  numeric(12) CONSTRAINT pk_parametro_fornecedor PRIMARY KEY,
    codigo_fornecedor        numeric(12) NOT NULL
                             CONSTRAINT fk_parametro_fornecedor_fornec
                             REFERENCES talda_mat.fornecedor,
    codigo_empresa           numeric(5) CONSTRAINT fk_parametro_fornecedor_empresa
                             REFERENCES talda_fis.empresa,
    codigo_conta_contabil    numeric(12) CONSTRAINT fk_parametro_fornecedor_conta
                             REFERENCES talda_fis.conta_contabil
);
CREATE INDEX parametro_fornecedor_fornecedor ON talda_fis.parametro_fornecedor (codigo_fornecedor);

CREATE SCHEMA IF NOT EXISTS pkg_parametro_fornecedor;
GRANT USAGE ON SCHEMA pkg_parametro_fornecedor TO talda_user;

-- 'S' when the supplier already has an account of its own for the company.
CREATE FUNCTION pkg_parametro_fornecedor.existe_conta_contabil_fornec(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_fis.parametro_fornecedor p
                              WHERE p.codigo_fornecedor = p_codigo_fornecedor
                                AND p.codigo_empresa = p_codigo_empresa
                                AND p.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END;
$$;

-- 'S' when the supplier row already names a ledger account.
CREATE FUNCTION pkg_parametro_fornecedor.existe_conta_vinculada(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_mat.fornecedor f
                              WHERE f.codigo_fornecedor = p_codigo_fornecedor
                                AND f.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END;
$$;

-- Creates the supplier's analytic account under the synthetic account with
-- that number (of the company, else of its group): the next free number of
-- the synthetic account's company, its classification extended by one
-- level, named after the supplier, active, of the synthetic account's kind
-- and enabled for suppliers. It becomes the supplier's ledger account and
-- its account for the company (a link there before is replaced).
CREATE FUNCTION pkg_parametro_fornecedor.insere_conta_analitica_fornec(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_codigo_conta_sintetica numeric)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    s      talda_fis.conta_contabil%ROWTYPE;
    v_nome varchar;
    v_id   numeric;
    v_num  numeric;
    v_fil  numeric;
BEGIN
    SELECT c.* INTO s
      FROM talda_fis.conta_contabil c
     WHERE c.conta = p_codigo_conta_sintetica
       AND (c.codigo_empresa = p_codigo_empresa
            OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM talda_fis.filial f
                                     WHERE f.codigo_empresa_filial = p_codigo_empresa
                                        OR f.codigo_empresa = p_codigo_empresa))
     ORDER BY CASE WHEN c.codigo_empresa = p_codigo_empresa THEN 0 ELSE 1 END
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Conta sintética % não cadastrada.', p_codigo_conta_sintetica;
    END IF;
    SELECT razao_social INTO v_nome
      FROM talda_mat.fornecedor WHERE codigo_fornecedor = p_codigo_fornecedor;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Fornecedor % não cadastrado.', p_codigo_fornecedor;
    END IF;
    -- The company's numbers are drawn one at a time.
    PERFORM 1 FROM talda_fis.conta_contabil c
      WHERE c.codigo_conta_contabil = s.codigo_conta_contabil FOR UPDATE;
    SELECT NVL(MAX(c.conta), 0) + 1 INTO v_num
      FROM talda_fis.conta_contabil c WHERE c.codigo_empresa = s.codigo_empresa;
    SELECT COUNT(*) + 1 INTO v_fil
      FROM talda_fis.conta_contabil c WHERE c.codigo_conta_pai = s.codigo_conta_contabil;
    v_id := nextval('talda_fis.sq_conta_contabil');
    INSERT INTO talda_fis.conta_contabil
        (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, ativa,
         codigo_conta_pai, tipo_classificacao)
    VALUES (v_id, s.codigo_empresa, v_num,
            SUBSTR(NVL(s.classificacao, '') || '.' || LPAD(v_fil::text, 4, '0'), 1, 30),
            SUBSTR(v_nome, 1, 100), 1, s.codigo_conta_contabil, s.tipo_classificacao);
    INSERT INTO talda_fis.conta_contabil_fornecedor (codigo_conta_contabil) VALUES (v_id);
    DELETE FROM talda_fis.parametro_fornecedor
     WHERE codigo_fornecedor = p_codigo_fornecedor AND codigo_empresa = p_codigo_empresa;
    INSERT INTO talda_fis.parametro_fornecedor
        (id_parametro_fornecedor, codigo_fornecedor, codigo_empresa, codigo_conta_contabil)
    VALUES (nextval('talda_fis.sq_parametro_fornecedor'), p_codigo_fornecedor, p_codigo_empresa,
            v_id);
    UPDATE talda_mat.fornecedor SET codigo_conta_contabil = v_id
     WHERE codigo_fornecedor = p_codigo_fornecedor;
    RETURN v_id;
END
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_parametro_fornecedor TO talda_user;

-- The categories of incoming invoices, and the supplier's account and
-- history for each (for one company, or every company when none).
CREATE SEQUENCE talda_mat.sq_categoria_nota_entrada;
CREATE TABLE talda_mat.categoria_nota_entrada (
    sequencial_categoria_entrada  numeric(10) CONSTRAINT pk_categoria_nota_entrada PRIMARY KEY,
    descricao                     varchar(100) NOT NULL,
    ativa                         numeric(1) DEFAULT 1 NOT NULL
);
CREATE SEQUENCE talda_mat.sq_conta_categoria;
CREATE TABLE talda_mat.conta_categoria (
    sequencial_conta_categoria    numeric(12) CONSTRAINT pk_conta_categoria_mat PRIMARY KEY,
    sequencial_categoria_entrada  numeric(10) NOT NULL
                                  CONSTRAINT fk_conta_categoria_mat_categoria
                                  REFERENCES talda_mat.categoria_nota_entrada,
    codigo_fornecedor             numeric(12) NOT NULL
                                  CONSTRAINT fk_conta_categoria_mat_fornec
                                  REFERENCES talda_mat.fornecedor,
    codigo_conta_contabil         numeric(12) NOT NULL
                                  CONSTRAINT fk_conta_categoria_mat_conta
                                  REFERENCES talda_fis.conta_contabil,
    id_historico                  numeric(12) CONSTRAINT fk_conta_categoria_mat_historico
                                  REFERENCES talda_fis.historico,
    codigo_empresa                numeric(5) CONSTRAINT fk_conta_categoria_mat_empresa
                                  REFERENCES talda_fis.empresa,
    CONSTRAINT mat0135_0001 UNIQUE (codigo_fornecedor, sequencial_categoria_entrada,
                                    codigo_conta_contabil)
);

-- The supplier's purchase blocks: its newest row says whether it is
-- blocked ('B') or not ('D'). Number, date and user are the database's.
CREATE SEQUENCE talda_mat.sq_historico_bloqueio_fornec;
CREATE TABLE talda_mat.historico_bloqueio_fornecedor (
    sequencial_historico_bloqueio  numeric(12) DEFAULT nextval('talda_mat.sq_historico_bloqueio_fornec')
                                   CONSTRAINT pk_historico_bloqueio_fornec PRIMARY KEY,
    codigo_fornecedor              numeric(12) NOT NULL
                                   CONSTRAINT fk_historico_bloqueio_fornec
                                   REFERENCES talda_mat.fornecedor,
    data                           timestamp(0) DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    motivo                         varchar(4000),
    tipo                           varchar(1) NOT NULL
                                   CONSTRAINT ck_historico_bloqueio_tipo CHECK (tipo IN ('B', 'D')),
    usuario                        varchar(30) DEFAULT session_user NOT NULL
);
CREATE INDEX historico_bloqueio_fornec_cod
    ON talda_mat.historico_bloqueio_fornecedor (codigo_fornecedor);

-- Notes on the supplier, and who read them and when.
CREATE SEQUENCE talda_mat.sq_ocorrencia_fornecedor;
CREATE TABLE talda_mat.ocorrencia_fornecedor (
    id_ocorrencia_fornecedor  numeric(12) CONSTRAINT pk_ocorrencia_fornecedor PRIMARY KEY,
    codigo_fornecedor         numeric(12) NOT NULL
                              CONSTRAINT fk_ocorrencia_fornecedor_fornec
                              REFERENCES talda_mat.fornecedor,
    usuario                   varchar(30),
    data_criacao              date,
    usuario_leitura           varchar(30),
    data_leitura              date,
    historico                 varchar(4000)
);
CREATE INDEX ocorrencia_fornecedor_fornec ON talda_mat.ocorrencia_fornecedor (codigo_fornecedor);

-- The party's bank accounts; one may be a favoured third party's. The
-- table is the payable titles' (number, entity, favoured party, bank,
-- agency, account and favoured person); the register's own columns are added here.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_conta_corrente_entidade;
ALTER TABLE talda_fin.conta_corrente_entidade
    ADD COLUMN IF NOT EXISTS tipo_conta             numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS ativa                  numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS nome                   varchar(100),
    ADD COLUMN IF NOT EXISTS beneficiario_terceiro  numeric(1) DEFAULT 0;

-- The units of measure: whole or decimal quantities, and the CT-e unit
-- each stands for (a CT-e unit for one unit at most).
ALTER TABLE talda_mat.unidade_medida
    ADD COLUMN IF NOT EXISTS fator              varchar(1) DEFAULT 'D',
    ADD COLUMN IF NOT EXISTS unidade_medida_cte varchar(2);
CREATE OR REPLACE VIEW talda_fis.v_cte_unidade_medida AS
SELECT CAST(u.codigo AS varchar(2)) AS codigo_unidade_medida,
       CAST(u.descricao AS varchar(30)) AS descricao
  FROM (VALUES ('00', 'M3'), ('01', 'KG'), ('02', 'TON'), ('03', 'UNIDADE'),
               ('04', 'LITROS'), ('05', 'MMBTU')) AS u (codigo, descricao);
GRANT SELECT ON talda_fis.v_cte_unidade_medida TO talda_user;

-- The supplier's storage sites.
CREATE SEQUENCE talda_mat.sq_id_armazem;
CREATE TABLE talda_mat.armazem (
    id_armazem                numeric(12) CONSTRAINT pk_armazem PRIMARY KEY,
    codigo_fornecedor         numeric(12) NOT NULL
                              CONSTRAINT fk_armazem_fornecedor REFERENCES talda_mat.fornecedor,
    nome                      varchar(100),
    endereco                  varchar(100),
    bairro                    varchar(60),
    cep                       varchar(9),
    cidade                    varchar(100),
    estado                    varchar(2),
    fone                      varchar(20),
    observacao                varchar(1000),
    capacidade_armazenamento  numeric(15, 3),
    unidade_medida            varchar(6)
);
CREATE INDEX armazem_fornecedor ON talda_mat.armazem (codigo_fornecedor);
