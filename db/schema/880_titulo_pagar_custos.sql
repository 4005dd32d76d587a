-- How a payable title's value is spread over commitments and cost objects,
-- and what the title's header and instalments look up, for src/payables.

-- ---------------------------------------------------------------- switches
-- TALDA.CONFIG_TALDA.DATA_SISTEMA_CUSTO_NE: from that date the cost of an
-- incoming invoice is kept on the invoice, and its titles' cost rows follow it.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS data_sistema_custo_ne timestamp(0);

-- 1: titles of the species must be distributed to the cent before closing.
ALTER TABLE talda_fin.especie_titulo
    ADD COLUMN IF NOT EXISTS obrigatorio_rateio_custo_pagar numeric(1) DEFAULT 0;

-- ---------------------------------------------------------------- cost rows
ALTER TABLE talda_fin.custo_titulo_pagar
    ADD COLUMN IF NOT EXISTS observacao    varchar(500),
    ADD COLUMN IF NOT EXISTS id_historico  numeric(12),
    ADD COLUMN IF NOT EXISTS origem        varchar(1);

-- Which cost objects a commitment may be charged to, per company.
CREATE TABLE IF NOT EXISTS talda_ger.empenho_conta (
    codigo_empresa       numeric(5) NOT NULL,
    codigo_empenho       numeric(12) NOT NULL,
    codigo_objeto_custo  numeric(12) NOT NULL,
    CONSTRAINT pk_empenho_conta PRIMARY KEY (codigo_empresa, codigo_empenho, codigo_objeto_custo)
);
CREATE INDEX IF NOT EXISTS empenho_conta_objeto ON talda_ger.empenho_conta (codigo_objeto_custo);

-- Apportionment tables: a title applied to one gets a row per item, its
-- share of the title's value.
CREATE TABLE IF NOT EXISTS talda_ger.tabela_rateio (
    id_tabela_rateio  numeric(10) CONSTRAINT pk_tabela_rateio PRIMARY KEY,
    descricao         varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_ger.tabela_rateio_item (
    id_tabela_rateio     numeric(10) NOT NULL
                         CONSTRAINT fk_tabela_rateio_item_tabela REFERENCES talda_ger.tabela_rateio,
    codigo_empenho       numeric(12) NOT NULL,
    codigo_objeto_custo  numeric(12),
    percentual           numeric(7,4) NOT NULL
);
CREATE INDEX IF NOT EXISTS tabela_rateio_item_tabela ON talda_ger.tabela_rateio_item (id_tabela_rateio);

-- ---------------------------------------------------------------- invoices
-- Incoming invoices as far as payables read them: ORIGEM 'M' entered by hand.
CREATE TABLE IF NOT EXISTS talda_mat.nota_entrada (
    sequencial_nota_entrada  numeric(12) CONSTRAINT pk_nota_entrada PRIMARY KEY,
    origem                   varchar(1) DEFAULT 'M',
    data_entrada             timestamp(0),
    valor_total              numeric(15,2) DEFAULT 0 NOT NULL
);
-- The invoice's own distribution, the source of its titles' cost rows.
CREATE TABLE IF NOT EXISTS talda_mat.nota_entrada_custo (
    sequencial_nota_entrada  numeric(12) NOT NULL,
    codigo_empenho           numeric(12) NOT NULL,
    codigo_objeto_custo      numeric(12),
    percentual               numeric(7,4) NOT NULL
);
CREATE INDEX IF NOT EXISTS nota_entrada_custo_nota ON talda_mat.nota_entrada_custo (sequencial_nota_entrada);

-- ---------------------------------------------------------------- header
-- The collection place a user's titles of a company take (USUARIO upper case).
CREATE TABLE IF NOT EXISTS talda_fin.parametro_local_cobranca (
    codigo_empresa        numeric(5) NOT NULL,
    usuario               varchar(30) NOT NULL,
    codigo_empresa_local  numeric(5) NOT NULL,
    CONSTRAINT pk_parametro_local_cobranca PRIMARY KEY (codigo_empresa, usuario)
);

-- 1: purchasing blocked the supplier; its computed situation is then 'B'.
ALTER TABLE talda_mat.fornecedor
    ADD COLUMN IF NOT EXISTS bloqueado numeric(1) DEFAULT 0;
CREATE OR REPLACE FUNCTION talda_mat.situacao_fornecedor(p_codigo_fornecedor numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(f.bloqueado, 0) = 1 THEN 'B' ELSE f.situacao END
      FROM talda_mat.fornecedor f WHERE f.codigo_fornecedor = p_codigo_fornecedor;
$$;

-- A contract type may name the supplier its titles are paid to.
ALTER TABLE talda_fin.tipo_contrato
    ADD COLUMN IF NOT EXISTS codigo_fornecedor_tit numeric(12);
ALTER TABLE talda_fin.contrato
    ADD COLUMN IF NOT EXISTS codigo_empresa   numeric(5),
    ADD COLUMN IF NOT EXISTS data             timestamp(0),
    ADD COLUMN IF NOT EXISTS data_vencimento  timestamp(0),
    ADD COLUMN IF NOT EXISTS valor            numeric(15,2);

ALTER TABLE talda_acad.matricula
    ADD COLUMN IF NOT EXISTS ano                    numeric(4),
    ADD COLUMN IF NOT EXISTS id_pessoa_matriculada  numeric(12),
    ADD COLUMN IF NOT EXISTS situacao               varchar(1);
CREATE TABLE IF NOT EXISTS talda_acad.pessoa (
    id_pessoa  numeric(12) CONSTRAINT pk_pessoa_acad PRIMARY KEY,
    nome       varchar(60) NOT NULL
);
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_acad.pessoa TO talda_user;

-- ---------------------------------------------------------------- server blocks
CREATE SCHEMA IF NOT EXISTS pkg_tabela_rateio_item;
GRANT USAGE ON SCHEMA pkg_tabela_rateio_item TO talda_user;
CREATE SCHEMA IF NOT EXISTS pkg_nota_entrada_custo;
GRANT USAGE ON SCHEMA pkg_nota_entrada_custo TO talda_user;

-- Writes the title's cost rows from an apportionment table: each item's
-- share of the title's value, the last row taking the rounding.
CREATE OR REPLACE FUNCTION pkg_tabela_rateio_item.incluir_custo_titulo_pagar(
    p_id_tabela_rateio numeric, p_sequencial_titulo_pagar numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_valor numeric;
BEGIN
    SELECT valor INTO v_valor FROM talda_fin.titulo_pagar
     WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
    INSERT INTO talda_fin.custo_titulo_pagar
           (sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, origem)
    SELECT p_sequencial_titulo_pagar, i.codigo_empenho, i.codigo_objeto_custo,
           round(v_valor * i.percentual / 100, 2), 'R'
      FROM talda_ger.tabela_rateio_item i
     WHERE i.id_tabela_rateio = p_id_tabela_rateio
     ORDER BY i.codigo_empenho, i.codigo_objeto_custo;
END;
$$;

-- Replaces the title's cost rows by the invoice's distribution of its value.
CREATE OR REPLACE FUNCTION pkg_nota_entrada_custo.gera_custo_titulo_pagar(
    p_sequencial_nota_entrada numeric, p_sequencial_titulo_pagar numeric,
    p_data_vencimento timestamp) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_valor numeric;
BEGIN
    SELECT valor INTO v_valor FROM talda_fin.titulo_pagar
     WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
    DELETE FROM talda_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = p_sequencial_titulo_pagar;
    INSERT INTO talda_fin.custo_titulo_pagar
           (sequencial_titulo_pagar, codigo_empenho, codigo_objeto_custo, valor, origem)
    SELECT p_sequencial_titulo_pagar, c.codigo_empenho, c.codigo_objeto_custo,
           round(v_valor * c.percentual / 100, 2), 'N'
      FROM talda_mat.nota_entrada_custo c
     WHERE c.sequencial_nota_entrada = p_sequencial_nota_entrada;
END;
$$;

-- The ledger account a commitment posts to for a company and cost object.
CREATE OR REPLACE FUNCTION talda_fin.procura_conta_empenho(
    p_codigo_empenho numeric, p_codigo_empresa numeric, p_codigo_objeto_custo numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT c.conta FROM talda_fis.conta_contabil c
     WHERE c.conta = p_codigo_empenho AND c.codigo_empresa = p_codigo_empresa
     LIMIT 1;
$$;
