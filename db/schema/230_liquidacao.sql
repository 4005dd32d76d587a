-- Settlement types, bank movements and the settlement work table for src/settlement.
-- Settlement of receivable titles: the settlement types' kinds and rights,
-- the forbidden pairs of type and collection species, the bank movements a
-- bank receipt writes with their histories and species, and the work table
-- the settlement workbench fills.

-- Switches and staff rights the workbench reads.
ALTER TABLE talda.config_talda
    ADD COLUMN gera_doc_sequencial_bancario numeric(1) DEFAULT 0;
ALTER TABLE talda_rh.funcionario
    ADD COLUMN cancelar_liquidacao numeric(1) DEFAULT 0 NOT NULL;

-- Whether the amounts dialog lets the user type each account and amount
-- (1 = allowed).
ALTER TABLE talda_fin.parametros
    ADD COLUMN rec_acrescimo1_permite_conta numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_acrescimo2_permite_conta numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_desconto1_permite_conta  numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_desconto2_permite_conta  numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_acrescimo1_permite_valor numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_acrescimo2_permite_valor numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_desconto1_permite_valor  numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN rec_desconto2_permite_valor  numeric(1) DEFAULT 0 NOT NULL;

-- Bank movement species ('C' credit, 'D' debit) and bank histories, each
-- history with its default species.
CREATE TABLE talda_fin.especie_movimento (
    codigo_especie_movimento  varchar(5) CONSTRAINT pk_especie_movimento PRIMARY KEY,
    descricao                 varchar(60) NOT NULL,
    tipo                      varchar(1) NOT NULL CONSTRAINT ck_especie_movimento_tipo CHECK (tipo IN ('C', 'D'))
);

CREATE TABLE talda_fin.historico_bancario (
    codigo_historico_bancario  numeric(5) CONSTRAINT pk_historico_bancario PRIMARY KEY,
    descricao                  varchar(60) NOT NULL,
    codigo_especie_movimento   varchar(5)
                               CONSTRAINT fk_historico_bancario_especie REFERENCES talda_fin.especie_movimento,
    permite_alterar_especie    numeric(1) DEFAULT 1 NOT NULL
);

-- The receipt history of each company (a bank receipt's default).
ALTER TABLE talda_fis.empresa
    ADD COLUMN codigo_historico_recebimento numeric(5)
        CONSTRAINT fk_empresa_historico_recebimento REFERENCES talda_fin.historico_bancario;

-- A settlement type's default bank account and history, and whether the user
-- may change them on the bank receipt.
ALTER TABLE talda_fin.tipo_baixa
    ADD COLUMN sequencial_conta_corrente numeric(10)
        CONSTRAINT fk_tipo_baixa_conta_corrente REFERENCES talda_fin.conta_corrente,
    ADD COLUMN permite_alterar_conta     numeric(1) DEFAULT 1 NOT NULL,
    ADD COLUMN codigo_historico_bancario numeric(5)
        CONSTRAINT fk_tipo_baixa_historico REFERENCES talda_fin.historico_bancario,
    ADD COLUMN permite_alterar_historico numeric(1) DEFAULT 1 NOT NULL;

-- A row forbids settling titles of the collection species with the type.
CREATE TABLE talda_fin.tipo_baixa_especie_cobranca (
    id_especie_cobranca  numeric(10) NOT NULL
                         CONSTRAINT fk_tipo_baixa_esp_cob_especie REFERENCES talda_fin.especie_cobranca,
    codigo_tipo_baixa    numeric(5) NOT NULL
                         CONSTRAINT fk_tipo_baixa_esp_cob_tipo REFERENCES talda_fin.tipo_baixa,
    CONSTRAINT pk_tipo_baixa_especie_cobranca PRIMARY KEY (codigo_tipo_baixa, id_especie_cobranca)
);

-- The bank accounts a settlement type may move; a type without rows may move
-- any account.
CREATE TABLE talda_fin.tipo_baixa_conta_corrente (
    codigo_tipo_baixa          numeric(5) NOT NULL
                               CONSTRAINT fk_tipo_baixa_conta_tipo REFERENCES talda_fin.tipo_baixa,
    sequencial_conta_corrente  numeric(10) NOT NULL
                               CONSTRAINT fk_tipo_baixa_conta_conta REFERENCES talda_fin.conta_corrente,
    CONSTRAINT pk_tipo_baixa_conta_corrente PRIMARY KEY (codigo_tipo_baixa, sequencial_conta_corrente)
);

-- Movements of the bank accounts. A bank receipt writes one credit movement
-- (ORIGEM 'R') for the net sum of the titles it settles; each receipt row
-- points to it.
CREATE SEQUENCE talda_fin.sq_movimento_bancario;
-- The bank movement (defined with the title's history) gains what a bank
-- receipt writes.
ALTER TABLE talda_fin.movimento_bancario
    ADD COLUMN sequencial_cobranca    numeric(12),
    ADD COLUMN codigo_objeto_custo    numeric(12),
    ADD COLUMN codigo_empenho         numeric(12),
    ADD COLUMN codigo_historico       numeric(5)
                                      CONSTRAINT fk_movimento_bancario_historico REFERENCES talda_fin.historico_bancario,
    ADD COLUMN complemento            varchar(200),
    ADD COLUMN nominal                varchar(60),
    ADD COLUMN data_conciliacao       timestamp(0),
    ADD COLUMN origem                 varchar(1),
    ADD COLUMN usuario_estorno        varchar(30),
    ADD COLUMN justificativa_estorno  varchar(500),
    ADD COLUMN data_estorno           timestamp(0),
    ADD COLUMN codigo_empresa         numeric(5) CONSTRAINT fk_movimento_bancario_empresa REFERENCES talda_fis.empresa,
    ADD COLUMN usuario                varchar(30) DEFAULT session_user,
    ADD COLUMN data_criacao           timestamp(0) DEFAULT localtimestamp(0),
    ALTER COLUMN sequencial_conta_corrente SET NOT NULL;
-- The document check of a new movement.
CREATE INDEX movimento_bancario_documento
    ON talda_fin.movimento_bancario (sequencial_conta_corrente, documento, codigo_especie_movimento);
CREATE INDEX recebimento_titulo_movimento ON talda_fin.recebimento_titulo (sequencial_movimento_bancario);

-- Rights of settlement types.
CREATE SCHEMA IF NOT EXISTS pkg_tipo_baixa;
GRANT USAGE ON SCHEMA pkg_tipo_baixa TO talda_user;

-- 1 when the session's user may settle with the type, else 0.
CREATE OR REPLACE FUNCTION pkg_tipo_baixa.permissao_usuario(p_codigo_tipo_baixa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_fin.tipo_baixa_usuario u
                              WHERE u.usuario = session_user
                                AND u.codigo_tipo_baixa = p_codigo_tipo_baixa) THEN 1 ELSE 0 END;
$$;

-- 1 when the type may move the bank account, else 0.
CREATE OR REPLACE FUNCTION pkg_tipo_baixa.permissao_conta_corrente(p_codigo_tipo_baixa numeric,
                                                                   p_sequencial_conta_corrente numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN NOT EXISTS (SELECT FROM talda_fin.tipo_baixa_conta_corrente c
                                  WHERE c.codigo_tipo_baixa = p_codigo_tipo_baixa)
                  OR EXISTS (SELECT FROM talda_fin.tipo_baixa_conta_corrente c
                              WHERE c.codigo_tipo_baixa = p_codigo_tipo_baixa
                                AND c.sequencial_conta_corrente = p_sequencial_conta_corrente)
                THEN 1 ELSE 0 END;
$$;

-- The settlement workbench's work rows: a temporary table of the connection,
-- so that two sessions of one user never see each other's rows and preparing
-- it neither needs the right to create tables nor ends an open transaction.
-- Created the first time a connection needs it (again after a rollback
-- undid its creation).
CREATE OR REPLACE FUNCTION talda_fin.prepara_work_recebimento() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF to_regclass('pg_temp.work_recebimento') IS NULL THEN
        CREATE TEMPORARY TABLE work_recebimento (
            sequencial_movimento_bancario  numeric,
            sequencial_cheque_pre          numeric,
            sequencial_titulo_receber      numeric,
            conta_acrescimo1               numeric,
            codigo_tipo_baixa              numeric(3),
            valor_bruto                    numeric(12,2),
            valor_liquido                  numeric(12,2),
            acrescimo1                     numeric(8,2),
            acrescimo2                     numeric(8,2),
            desconto1                      numeric(8,2),
            desconto2                      numeric(8,2),
            data                           timestamp(0),
            conta_acrescimo2               numeric,
            conta_desconto1                numeric,
            conta_desconto2                numeric,
            observacao                     varchar(512)
        );
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION talda_fin.prepara_work_recebimento() TO talda_user;
