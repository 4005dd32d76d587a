-- The supplier's role row and the registers its screen looks up, for src/roles.
-- The supplier row keeps how the supplier is paid (deposit, bank slip or
-- PIX), its type, its performance indices, how its goods are received and
-- its accounting account; the registers are the supplier types, the
-- purchase-order layouts, the label layouts of third parties and the
-- sanitary agencies.

-- Supplier types, typed by their code on the supplier screen.
CREATE SEQUENCE talda_mat.sq_tipo_fornecedor;
CREATE TABLE talda_mat.tipo_fornecedor (
    id_tipo_fornecedor      numeric(10) CONSTRAINT pk_tipo_fornecedor PRIMARY KEY,
    codigo_tipo_fornecedor  numeric(10) NOT NULL CONSTRAINT uk_tipo_fornecedor_codigo UNIQUE,
    descricao               varchar(60) NOT NULL
);

-- How a purchase order is printed for a supplier.
CREATE SEQUENCE talda_mat.sq_layout_ordem_compra;
CREATE TABLE talda_mat.layout_ordem_compra (
    id_layout_ordem_compra  numeric(10) CONSTRAINT pk_layout_ordem_compra PRIMARY KEY,
    descricao               varchar(60) NOT NULL
);

-- Labels of third parties read at reception: LEITURAS is how many readings
-- one label takes.
CREATE SEQUENCE talda_ven.sq_layout_etiqueta_terceiros;
CREATE TABLE talda_ven.layout_etiqueta_terceiros (
    id_layout_etiqueta_terceiros  numeric(10) CONSTRAINT pk_layout_etiqueta_terceiros PRIMARY KEY,
    descricao                     varchar(60) NOT NULL,
    leituras                      numeric(3) DEFAULT 1 NOT NULL,
    ativo                         numeric(1) DEFAULT 1 NOT NULL
                                  CONSTRAINT ck_layout_etiqueta_ativo CHECK (ativo IN (0, 1))
);

-- A file layout serves reception when RECEPCAO is 1 (expedition has its own flag).
ALTER TABLE talda_ven.layout_arquivo_exp_rec
    ADD COLUMN IF NOT EXISTS recepcao numeric(1) DEFAULT 0 NOT NULL;

-- The sanitary inspection services a raw-material supplier may be under.
CREATE VIEW talda_mat.v_orgao_sanitario AS
SELECT CAST(o.codigo AS varchar(10)) AS codigo, CAST(o.descricao AS varchar(60)) AS descricao
  FROM (VALUES ('SIF', 'Serviço de Inspeção Federal'),
               ('SIE', 'Serviço de Inspeção Estadual'),
               ('SIM', 'Serviço de Inspeção Municipal'),
               ('SISBI', 'Sistema Brasileiro de Inspeção')) AS o (codigo, descricao);

-- The account a new supplier starts with.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS conta_contabil_default_fornec numeric(12);

ALTER TABLE talda_mat.fornecedor
    ADD COLUMN cgc_matriz                     varchar(18),
    ADD COLUMN nome_vendedor                  varchar(60),
    ADD COLUMN forma_lancamento               varchar(1) DEFAULT 'B'
                                              CONSTRAINT ck_fornecedor_forma_lancamento
                                              CHECK (forma_lancamento IN ('D', 'B', 'P')),
    ADD COLUMN codigo_banco                   numeric(5),
    ADD COLUMN codigo_agencia                 varchar(10),
    ADD COLUMN digito_agencia                 varchar(10),
    ADD COLUMN conta_corrente_fornecedor      varchar(20),
    ADD COLUMN digito_conta_corrente          varchar(10),
    ADD COLUMN tipo_conta                     numeric(1) DEFAULT 1
                                              CONSTRAINT ck_fornecedor_tipo_conta CHECK (tipo_conta IN (1, 2)),
    ADD COLUMN tipo_chave                     varchar(2)
                                              CONSTRAINT ck_fornecedor_tipo_chave
                                              CHECK (tipo_chave IN ('01', '02', '03', '04')),
    ADD COLUMN chave_pix                      varchar(77),
    ADD COLUMN id_layout_ordem_compra         numeric(10)
                                              CONSTRAINT fk_fornecedor_layout_ordem REFERENCES talda_mat.layout_ordem_compra,
    ADD COLUMN id_tipo_fornecedor             numeric(10)
                                              CONSTRAINT fk_fornecedor_tipo REFERENCES talda_mat.tipo_fornecedor,
    ADD COLUMN forma_envio_cotacao            varchar(1) DEFAULT 'W'
                                              CONSTRAINT ck_fornecedor_envio_cotacao
                                              CHECK (forma_envio_cotacao IN ('F', 'M', 'W')),
    ADD COLUMN orgao_emissor_rg               varchar(20),
    ADD COLUMN numero_inscricao_inss          varchar(20),
    ADD COLUMN cbo                            varchar(10),
    ADD COLUMN situacao                       varchar(1) DEFAULT 'A'
                                              CONSTRAINT ck_fornecedor_situacao CHECK (situacao IN ('A', 'I')),
    ADD COLUMN sujeito_prazo_fixo_vecto       numeric(1) DEFAULT 0,
    ADD COLUMN tipo_fornecedor                varchar(1) DEFAULT 'M'
                                              CONSTRAINT ck_fornecedor_tipo_fornecedor
                                              CHECK (tipo_fornecedor IN ('M', 'P')),
    ADD COLUMN forma_calculo_difal            varchar(1) DEFAULT 'U'
                                              CONSTRAINT ck_fornecedor_difal CHECK (forma_calculo_difal IN ('U', 'D')),
    ADD COLUMN sujeito_retencao_iva           numeric(1) DEFAULT 0,
    ADD COLUMN liminar_excluir_icms_base_pis  numeric(1) DEFAULT 0,
    ADD COLUMN previdencia_sobre_receita_bru  numeric(1) DEFAULT 0,
    ADD COLUMN natureza_estabelecimento       numeric(1) DEFAULT 0,
    ADD COLUMN preco_justo                    numeric(7, 2) DEFAULT 0,
    ADD COLUMN qualidade                      numeric(7, 2) DEFAULT 0,
    ADD COLUMN pontualidade                   numeric(7, 2) DEFAULT 0,
    ADD COLUMN atendimento                    numeric(7, 2) DEFAULT 0,
    ADD COLUMN indice_desempenho              numeric(9, 2),
    ADD COLUMN cheque_devolvido               numeric(1) DEFAULT 0,
    ADD COLUMN cheque_roubado                 numeric(1) DEFAULT 0,
    ADD COLUMN protesto                       numeric(1) DEFAULT 0,
    ADD COLUMN acao_judicial                  numeric(1) DEFAULT 0,
    ADD COLUMN pontualidade_pagtos            numeric(1) DEFAULT 0,
    ADD COLUMN balanco_atual                  varchar(1) DEFAULT 'B',
    ADD COLUMN balanco_ultimo                 varchar(1) DEFAULT 'B',
    ADD COLUMN balanco_penultimo              varchar(1) DEFAULT 'B',
    ADD COLUMN orgao_sanitario                varchar(10),
    ADD COLUMN sif                            varchar(6),
    ADD COLUMN forma_recepcao_prod_mat        varchar(1)
                                              CONSTRAINT ck_fornecedor_forma_recepcao
                                              CHECK (forma_recepcao_prod_mat IN ('0', '1', '2', '3', '4')),
    ADD COLUMN id_layout_arquivo_exp_rec      numeric(10)
                                              CONSTRAINT fk_fornecedor_layout_arquivo REFERENCES talda_ven.layout_arquivo_exp_rec,
    ADD COLUMN id_layout_etiqueta_terceiros   numeric(10)
                                              CONSTRAINT fk_fornecedor_layout_etiqueta REFERENCES talda_ven.layout_etiqueta_terceiros,
    ADD COLUMN codigo_conta_contabil          numeric(12)
                                              CONSTRAINT fk_fornecedor_conta_contabil REFERENCES talda_fis.conta_contabil,
    ADD COLUMN id_historico                   numeric(12)
                                              CONSTRAINT fk_fornecedor_historico REFERENCES talda_fis.historico;

-- The type a supplier without one is given.
INSERT INTO talda_mat.tipo_fornecedor (id_tipo_fornecedor, codigo_tipo_fornecedor, descricao)
VALUES (nextval('talda_mat.sq_tipo_fornecedor'), 0, 'GERAL');
