-- Cheque custody batches and return files for src/console.
-- Cheque custody at Bradesco: batches of post-dated cheques sent to the bank
-- in a remittance file, and the bank's return files read back.

-- The return reader finds a cheque by its CMC7 line.
CREATE INDEX cheque_pre_codigo_barra ON talda_fin.cheque_pre (codigo_barra);

-- A custody batch: the cheques of one bank account sent together. The
-- account's custody agreement (company and branch codes at the bank) is
-- recorded with the batch, as the remittance carries it.
CREATE SEQUENCE talda_fin.sq_custodia_cheque;
CREATE TABLE talda_fin.custodia_cheque (
    id_custodia_cheque       numeric(12) CONSTRAINT pk_custodia_cheque PRIMARY KEY,
    codigo_empresa           numeric(5) NOT NULL
                             CONSTRAINT fk_custodia_cheque_empresa REFERENCES talda_fis.empresa,
    data                     timestamp(0) NOT NULL,
    data_envio               timestamp(0),
    codigo_banco             numeric(3) DEFAULT 237 NOT NULL,
    codigo_agencia           numeric(5) NOT NULL,
    numero_conta             numeric(12) NOT NULL,
    digito                   varchar(1) NOT NULL,
    codigo_empresa_custodia  numeric(6) NOT NULL,
    codigo_filial_custodia   numeric(5) NOT NULL,
    usuario_criacao          varchar(30) DEFAULT session_user NOT NULL
);

CREATE SEQUENCE talda_fin.sq_custodia_cheque_item;
CREATE TABLE talda_fin.custodia_cheque_item (
    id_custodia_cheque_item  numeric(12) CONSTRAINT pk_custodia_cheque_item PRIMARY KEY,
    id_custodia_cheque       numeric(12) NOT NULL
                             CONSTRAINT fk_custodia_item_custodia REFERENCES talda_fin.custodia_cheque,
    sequencial_cheque_pre    numeric(12) NOT NULL
                             CONSTRAINT fk_custodia_item_cheque REFERENCES talda_fin.cheque_pre,
    -- A cheque goes once in a batch; a later batch may send it again.
    CONSTRAINT uk_custodia_cheque_item UNIQUE (id_custodia_cheque, sequencial_cheque_pre)
);
CREATE INDEX custodia_cheque_item_cheque ON talda_fin.custodia_cheque_item (sequencial_cheque_pre);

-- A return file processed for one agency and account.
CREATE SEQUENCE talda_fin.sq_custodia_cheque_retorno;
CREATE TABLE talda_fin.custodia_cheque_retorno (
    id_custodia_cheque_retorno  numeric(12) CONSTRAINT pk_custodia_cheque_retorno PRIMARY KEY,
    codigo_empresa              numeric(5) NOT NULL
                                CONSTRAINT fk_custodia_retorno_empresa REFERENCES talda_fis.empresa,
    data                        timestamp(0) NOT NULL,
    nome_arquivo                varchar(500) NOT NULL,
    codigo_agencia              numeric(5) NOT NULL,
    numero_conta                numeric(12) NOT NULL,
    usuario_criacao             varchar(30) DEFAULT session_user NOT NULL
);

-- One row per custody item the bank confirmed. An item is confirmed once,
-- whatever the return.
CREATE SEQUENCE talda_fin.sq_custodia_retorno_item;
CREATE TABLE talda_fin.custodia_cheque_retorno_item (
    id_custodia_retorno_item    numeric(12) CONSTRAINT pk_custodia_cheque_retorno_item PRIMARY KEY,
    id_custodia_cheque_retorno  numeric(12) NOT NULL
                                CONSTRAINT fk_custodia_retorno_item_retorno
                                REFERENCES talda_fin.custodia_cheque_retorno,
    id_custodia_cheque_item     numeric(12) NOT NULL
                                CONSTRAINT fk_custodia_retorno_item_item
                                REFERENCES talda_fin.custodia_cheque_item
                                CONSTRAINT uk_custodia_retorno_item UNIQUE
);
CREATE INDEX custodia_retorno_item_retorno
    ON talda_fin.custodia_cheque_retorno_item (id_custodia_cheque_retorno);

-- Tables and sequences made above by IF NOT EXISTS may predate the default
-- privileges of their schema.
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_fin.cheque_pre TO talda_user;
GRANT USAGE, SELECT, UPDATE ON SEQUENCE talda_fin.sq_cheque_pre TO talda_user;
