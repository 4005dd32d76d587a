-- A client's product lines, ledger accounts and CNDs for src/registry.
-- Client product lines with their refused SIF plants, the client's ledger
-- account per company and per order category, and the client's debt-clearance
-- certificates (CND).

-- Product lines.
CREATE TABLE IF NOT EXISTS talda_ven.linha (
    sequencial_linha  numeric(10) CONSTRAINT pk_linha PRIMARY KEY,
    codigo_linha      varchar(10) NOT NULL CONSTRAINT uk_linha_codigo UNIQUE,
    descricao         varchar(60)
);

-- A client's preferences for one product line: the line by its key and the
-- oldest production (in days) the client accepts.
ALTER TABLE talda_ven.linha_cliente
    DROP COLUMN IF EXISTS codigo_linha,
    ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10)
        CONSTRAINT fk_linha_cliente_linha REFERENCES talda_ven.linha,
    ADD COLUMN IF NOT EXISTS limite_data_producao numeric(5);

-- The SIF plants a client refuses for one of its lines go with the line.
ALTER TABLE talda_ven.restricao_sif_cliente
    ADD COLUMN IF NOT EXISTS codigo_sif numeric(10),
    ADD CONSTRAINT fk_restricao_sif_linha_cliente FOREIGN KEY (id_linha_cliente)
        REFERENCES talda_ven.linha_cliente ON DELETE CASCADE;
CREATE INDEX IF NOT EXISTS restricao_sif_cliente_linha
    ON talda_ven.restricao_sif_cliente (id_linha_cliente);

CREATE SCHEMA IF NOT EXISTS pkg_cliente;

-- The SIF codes refused for a client's line, in key order, separated by
-- commas; null when there is none.
CREATE OR REPLACE FUNCTION pkg_cliente.sif_bloqueado(p_id_linha_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT string_agg(r.codigo_sif::text, ', ' ORDER BY r.id_restricao_sif_cliente)
      FROM talda_ven.restricao_sif_cliente r
     WHERE r.id_linha_cliente = p_id_linha_cliente
       AND r.codigo_sif IS NOT NULL;
$$;


-- Posting history texts.
CREATE SEQUENCE IF NOT EXISTS talda_fis.sq_historico;
CREATE TABLE IF NOT EXISTS talda_fis.historico (
    id_historico      numeric(12) CONSTRAINT pk_historico PRIMARY KEY,
    codigo_historico  numeric(10) NOT NULL CONSTRAINT uk_historico_codigo UNIQUE,
    descricao         varchar(200)
);

-- The client's account per company.
ALTER TABLE talda_fis.parametro_cliente
    ADD CONSTRAINT fk_parametro_cliente_empresa FOREIGN KEY (codigo_empresa)
        REFERENCES talda_fis.empresa,
    ADD CONSTRAINT fk_parametro_cliente_conta FOREIGN KEY (codigo_conta_contabil)
        REFERENCES talda_fis.conta_contabil;

-- The client's account per order category (and company; none = the session's
-- company). One row per client, category and company.
ALTER TABLE talda_ven.conta_categoria RENAME COLUMN id_conta_categoria TO sequencial_conta_categoria;
ALTER TABLE talda_ven.conta_categoria
    ADD COLUMN IF NOT EXISTS id_historico numeric(12)
        CONSTRAINT fk_conta_categoria_historico REFERENCES talda_fis.historico,
    ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5)
        CONSTRAINT fk_conta_categoria_empresa REFERENCES talda_fis.empresa,
    ADD CONSTRAINT fk_conta_categoria_categoria FOREIGN KEY (sequencial_categoria_pedido)
        REFERENCES talda_ven.categoria_pedido,
    ADD CONSTRAINT fk_conta_categoria_conta FOREIGN KEY (codigo_conta_contabil)
        REFERENCES talda_fis.conta_contabil,
    ADD CONSTRAINT ven1755_0007 UNIQUE NULLS NOT DISTINCT
        (codigo_cliente, sequencial_categoria_pedido, codigo_empresa);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_VEN.VEN1755_0007', 'Esta Categoria de Entrada já está cadastrada.')
ON CONFLICT DO NOTHING;

-- The certificate's protocol number.
ALTER TABLE talda_fin.cliente_cnd
    ADD COLUMN IF NOT EXISTS protocolo varchar(40);
