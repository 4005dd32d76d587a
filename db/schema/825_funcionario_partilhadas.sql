-- Tables more than one screen reads about a person of TALDA_RH.FUNCIONARIO:
-- the person's digital files (the employee and the third party screens show
-- the same list) and the cost objects an employee may use (ticked on the
-- employee screen, obeyed by the payable title's cost rows).

-- Files belong to the person, not to one employee row: ID_FUNCIONARIO holds
-- the party's CODIGO_ENTIDADE, so every row of the party lists them.
CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_funcionario_arquivo;
CREATE TABLE IF NOT EXISTS talda_rh.funcionario_arquivo (
    id_funcionario_arquivo  numeric(12) CONSTRAINT pk_funcionario_arquivo PRIMARY KEY,
    id_funcionario          numeric(12) NOT NULL,
    descricao               varchar(255) NOT NULL,
    arquivo                 bytea,
    data_criacao            timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS funcionario_arquivo_funcionario
    ON talda_rh.funcionario_arquivo (id_funcionario);

-- The cost object's place in the tree ("1", "1.01", "1.01.003"): its level
-- is the number of groups.
ALTER TABLE talda_ger.objeto_custo
    ADD COLUMN IF NOT EXISTS classificacao varchar(40);

CREATE SEQUENCE IF NOT EXISTS talda_ger.sq_objeto_funcionario;
CREATE TABLE IF NOT EXISTS talda_ger.objeto_custo_funcionario (
    sequencial_objeto_funcionario  numeric(12)
                                   CONSTRAINT pk_objeto_custo_funcionario PRIMARY KEY,
    codigo_objeto_custo            numeric(12) NOT NULL
                                   CONSTRAINT fk_objeto_custo_funcionario_objeto
                                   REFERENCES talda_ger.objeto_custo,
    codigo_funcionario             numeric(10) NOT NULL,
    CONSTRAINT uk_objeto_custo_funcionario UNIQUE (codigo_funcionario, codigo_objeto_custo)
);

-- The person's portrait and signature, written by their own statements the
-- moment the user picks a file, never by the row's save.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS foto               bytea,
    ADD COLUMN IF NOT EXISTS nome_arquivo_foto  varchar(30),
    ADD COLUMN IF NOT EXISTS assinatura         bytea;
