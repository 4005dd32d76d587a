-- The credit documents a client owes the analysis, for src/registry.
-- The credit documents a client owes the credit analysis: each of a type of
-- the client's registration type, due within the type's delivery term and
-- stamped once delivered.
CREATE TABLE IF NOT EXISTS talda_fin.tipo_cadastro_documento (
    id_tipo_cadastro_documento  numeric(10) CONSTRAINT pk_tipo_cadastro_documento PRIMARY KEY,
    id_tipo_cadastro            numeric(10) NOT NULL
                                CONSTRAINT fk_tipo_cadastro_documento_tipo
                                REFERENCES talda_fin.tipo_cadastro,
    descricao                   varchar(100) NOT NULL,
    prazo_entrega               numeric(5)
);

-- The document's description is its type's; the key takes its singular name.
ALTER TABLE talda_fin.cliente_documentos RENAME COLUMN id_cliente_documentos TO id_cliente_documento;
ALTER TABLE talda_fin.cliente_documentos DROP COLUMN IF EXISTS descricao;
ALTER TABLE talda_fin.cliente_documentos
    ADD COLUMN IF NOT EXISTS id_tipo_cadastro_documento  numeric(10) NOT NULL
        CONSTRAINT fk_cliente_documentos_tipo REFERENCES talda_fin.tipo_cadastro_documento,
    ADD COLUMN IF NOT EXISTS data_vencimento             timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario                     varchar(30);
CREATE INDEX IF NOT EXISTS cliente_documentos_cliente
    ON talda_fin.cliente_documentos (codigo_cliente);

-- Crops a farming client pledges as credit guarantee.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_cultura;
CREATE TABLE IF NOT EXISTS talda_agr.cultura (
    id_cultura              numeric(10) CONSTRAINT pk_cultura PRIMARY KEY,
    codigo_cultura          varchar(10) NOT NULL CONSTRAINT uk_cultura_codigo UNIQUE,
    descricao               varchar(100) NOT NULL,
    media_produtividade_ha  numeric(15,4) DEFAULT 0,
    fator_conversao_kg      numeric(15,4) DEFAULT 1,
    codigo_unidade_medida   varchar(6)
);

-- A crop's price per unit from a date on; the price of a day is the one of
-- the latest date not after it.
CREATE TABLE IF NOT EXISTS talda_agr.cultura_preco (
    id_cultura  numeric(10) NOT NULL CONSTRAINT fk_cultura_preco_cultura REFERENCES talda_agr.cultura,
    data        date NOT NULL,
    preco       numeric(15,4) NOT NULL CONSTRAINT ck_cultura_preco_positivo CHECK (preco > 0),
    CONSTRAINT pk_cultura_preco PRIMARY KEY (id_cultura, data)
);

CREATE SCHEMA IF NOT EXISTS pkg_cpr;
GRANT USAGE ON SCHEMA pkg_cpr TO talda_user;

-- How many units of the crop the value buys on the base date: the value
-- divided by the crop's price of that day; null when the crop has no price
-- by then.
CREATE OR REPLACE FUNCTION pkg_cpr.converte_valor_unidade(p_id_cultura numeric, p_valor numeric,
                                                          p_data_base timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT round(p_valor / p.preco, 4)
      FROM talda_agr.cultura_preco p
     WHERE p.id_cultura = p_id_cultura
       AND p.data <= CAST(p_data_base AS date)
     ORDER BY p.data DESC
     LIMIT 1;
$$;

-- Branches of activity are words such as "AGRI" (farming).
ALTER TABLE talda_fis.empresa ALTER COLUMN ramo_atividade TYPE varchar(10);
