-- A client's label models, CNAE codes, price tables and contacts for src/registry.
-- The client's label models, CNAE codes, price tables, sections, contacts and
-- the inspection-service codes refused per product line: what their grids
-- write, with the reference rows they pick from.

-- A price table may be cancelled; cancelled ones are not offered.
ALTER TABLE talda_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS cancelado  numeric(1) DEFAULT 0;

ALTER TABLE talda_fin.cliente_etiqueta
    ADD COLUMN IF NOT EXISTS id_layout_exp  numeric(10)
        CONSTRAINT fk_cliente_etiqueta_layout REFERENCES talda_ven.layout_exp;

-- One default price table per client.
CREATE UNIQUE INDEX IF NOT EXISTS cliente_tabela_preco_padrao
    ON talda_fin.cliente_tabela_preco (codigo_cliente) WHERE padrao = 1;

CREATE TABLE IF NOT EXISTS talda_ven.secao_comercial (
    id_secao_comercial  numeric(10) CONSTRAINT pk_secao_comercial PRIMARY KEY,
    descricao           varchar(60) NOT NULL
);
ALTER TABLE talda_ven.secao_comercial_cliente
    ADD COLUMN IF NOT EXISTS sequencial_tabela_preco  numeric(10)
        CONSTRAINT fk_secao_comercial_cliente_tab REFERENCES talda_ven.tabela_preco;
ALTER TABLE talda_ven.secao_comercial_cliente
    ADD CONSTRAINT fk_secao_comercial_cliente_sec
        FOREIGN KEY (id_secao_comercial) REFERENCES talda_ven.secao_comercial;

ALTER TABLE talda_fin.cliente_contato
    ADD COLUMN IF NOT EXISTS data_aniversario  timestamp(0);

ALTER TABLE talda_ven.restricao_sif_cliente
    ADD COLUMN IF NOT EXISTS codigo_sif  numeric(10);
