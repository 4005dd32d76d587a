-- Batches of collection instructions for src/settlement.
-- Batches of collection instructions: what an instruction asks of a title
-- (a remittance to the bank, a species change), who may give it, the
-- company's instruction limit and the instruction codes of a goods return,
-- the account a species change moves the title to, closed shipping folders,
-- and the link of an instruction to the goods return that gave it.

-- GERA_REMESSA = 1: the instruction goes to the bank in the next remittance.
ALTER TABLE talda_fin.instrucao_cobranca
    ADD COLUMN IF NOT EXISTS gera_remessa numeric(1) DEFAULT 0 NOT NULL;

-- Who may give an instruction: an instruction without rows here is open to
-- everybody, one with rows only to the users listed.
CREATE TABLE talda_fin.instrucao_cobranca_usuario (
    codigo_instrucao_cobranca  numeric(5) NOT NULL
                               CONSTRAINT fk_instrucao_usuario_instrucao REFERENCES talda_fin.instrucao_cobranca,
    usuario                    varchar(30) NOT NULL,
    CONSTRAINT pk_instrucao_cobranca_usuario PRIMARY KEY (codigo_instrucao_cobranca, usuario)
);

CREATE SCHEMA IF NOT EXISTS pkg_instrucao_cobranca;
GRANT USAGE ON SCHEMA pkg_instrucao_cobranca TO talda_user;

-- 1 when the session's user may give the instruction, else 0.
CREATE OR REPLACE FUNCTION pkg_instrucao_cobranca.permissao_usuario(p_codigo_instrucao_cobranca numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN NOT EXISTS (SELECT FROM talda_fin.instrucao_cobranca_usuario u
                                  WHERE u.codigo_instrucao_cobranca = p_codigo_instrucao_cobranca)
                  OR EXISTS (SELECT FROM talda_fin.instrucao_cobranca_usuario u
                              WHERE u.codigo_instrucao_cobranca = p_codigo_instrucao_cobranca
                                AND u.usuario = session_user)
                THEN 1 ELSE 0 END;
$$;

-- The account a species-change instruction moves the title to.
ALTER TABLE talda_fin.instrucao_titulo
    ADD COLUMN IF NOT EXISTS seq_conta_corrente numeric(10)
        CONSTRAINT fk_instrucao_titulo_conta REFERENCES talda_fin.conta_corrente;

-- A collection species registered electronically with its bank.
ALTER TABLE talda_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS cobranca_eletronica numeric(1) DEFAULT 0;
-- Title species whose titles go to the bank in remittances.
ALTER TABLE talda_fin.especie_titulo
    ADD COLUMN IF NOT EXISTS remessa_bancaria numeric(1) DEFAULT 0;

-- The highest instruction code the company's users may choose (none: any),
-- and the instructions a goods return gives: partial or full return with
-- electronic collection or by deposit, classification with or without
-- remittance, abatement on another sale with or without remittance.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS codigo_instrucao_cobranca      numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_instrucao_parcial       numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_instrucao_integral      numeric(5),
    ADD COLUMN IF NOT EXISTS instrucao_parcial_deposito     numeric(5),
    ADD COLUMN IF NOT EXISTS instrucao_integral_deposito    numeric(5),
    ADD COLUMN IF NOT EXISTS classificacao_sem_envio        numeric(5),
    ADD COLUMN IF NOT EXISTS classificacao_com_envio        numeric(5),
    ADD COLUMN IF NOT EXISTS devolucao_outra_venda_c_envio  numeric(5),
    ADD COLUMN IF NOT EXISTS devolucao_outra_venda_s_envio  numeric(5);

-- Shipping folders: a folder (romaneio) groups the orders shipped together
-- and is closed when it has a DATA_BAIXA.
CREATE TABLE talda_ven.romaneio (
    sequencial_romaneio  numeric(12) CONSTRAINT pk_romaneio PRIMARY KEY,
    codigo_empresa       numeric(5) CONSTRAINT fk_romaneio_empresa REFERENCES talda_fis.empresa,
    data_baixa           timestamp(0)
);
CREATE TABLE talda_ven.item_romaneio (
    sequencial_romaneio  numeric(12) NOT NULL CONSTRAINT fk_item_romaneio_romaneio REFERENCES talda_ven.romaneio,
    sequencial_pedido    numeric(12) NOT NULL CONSTRAINT fk_item_romaneio_pedido REFERENCES talda_ven.pedido,
    CONSTRAINT pk_item_romaneio PRIMARY KEY (sequencial_romaneio, sequencial_pedido)
);
CREATE INDEX item_romaneio_pedido ON talda_ven.item_romaneio (sequencial_pedido);

-- The text a title list shows as the title's party: its client's name.
CREATE OR REPLACE FUNCTION talda_fin.descricao_titulo_receber(p_sequencial_titulo_receber numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT c.razao_social
      FROM talda_fin.titulo_receber t
      JOIN talda_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

-- The instructions a goods return gave. Deleting an instruction takes its
-- link with it.
CREATE TABLE talda_ven.devolucao_pedido_instrucao (
    id_devolucao_pedido           numeric(12) NOT NULL,
    sequencial_instrucao_receber  numeric(12) NOT NULL
                                  CONSTRAINT fk_devolucao_instrucao_instrucao
                                  REFERENCES talda_fin.instrucao_titulo ON DELETE CASCADE,
    CONSTRAINT pk_devolucao_pedido_instrucao PRIMARY KEY (id_devolucao_pedido, sequencial_instrucao_receber)
);
CREATE INDEX devolucao_pedido_instrucao_instrucao
    ON talda_ven.devolucao_pedido_instrucao (sequencial_instrucao_receber);

CREATE SCHEMA IF NOT EXISTS pkg_devolucao_pedido;
GRANT USAGE ON SCHEMA pkg_devolucao_pedido TO talda_user;

-- Records that the goods return gave the instruction.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.relaciona_instrucao(p_id_devolucao_pedido numeric,
                                                                    p_sequencial_instrucao_receber numeric)
RETURNS void
LANGUAGE sql AS $$
    INSERT INTO talda_ven.devolucao_pedido_instrucao (id_devolucao_pedido, sequencial_instrucao_receber)
    VALUES (p_id_devolucao_pedido, p_sequencial_instrucao_receber);
$$;
