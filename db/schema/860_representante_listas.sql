-- The sales agent's commercial lists for src/roles: the product lines it
-- sells, the charge kinds and order categories it may use, the price tables,
-- payment conditions and sales quotas it works with, its sales team and its
-- substitutes. Every list is keyed by the agent's code; a reference linked
-- twice to one agent is refused by the database as well as by the screen,
-- since two clerks may add the same one at once.

ALTER TABLE talda_ven.linha
    ADD COLUMN IF NOT EXISTS sigla  varchar(10),
    ADD COLUMN IF NOT EXISTS valor  numeric(15,2);

-- How a price table prices its items, shown in the agent's list.
ALTER TABLE talda_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS tipo_preco  varchar(30);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_linha_representante;
CREATE TABLE IF NOT EXISTS talda_ven.linha_representante (
    sequencial_linha_representante  numeric(12) CONSTRAINT pk_linha_representante PRIMARY KEY,
    codigo_representante            numeric(12) NOT NULL
                                    CONSTRAINT fk_linha_repres_repres REFERENCES talda_fin.representante,
    sequencial_linha                numeric(10) NOT NULL
                                    CONSTRAINT fk_linha_repres_linha REFERENCES talda_ven.linha,
    desconto                        numeric(7,4) DEFAULT 0,
    acrescimo                       numeric(7,4) DEFAULT 0,
    -- 1: the agent is the line's principal one; empty otherwise.
    principal                       numeric(1),
    CONSTRAINT uk_linha_representante UNIQUE (codigo_representante, sequencial_linha)
);

-- The allowance an agent holds per line; the greatest value is the current one.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_verba_linha;
CREATE TABLE IF NOT EXISTS talda_ven.verba_linha (
    id_verba_linha        numeric(12) CONSTRAINT pk_verba_linha PRIMARY KEY,
    codigo_representante  numeric(12) NOT NULL
                          CONSTRAINT fk_verba_linha_repres REFERENCES talda_fin.representante,
    sequencial_linha      numeric(10) NOT NULL
                          CONSTRAINT fk_verba_linha_linha REFERENCES talda_ven.linha,
    valor                 numeric(15,2) NOT NULL
);
CREATE INDEX IF NOT EXISTS verba_linha_repres ON talda_ven.verba_linha
    (codigo_representante, sequencial_linha);

CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_especie_cobranca_repres;
CREATE TABLE IF NOT EXISTS talda_fin.especie_cobranca_repres (
    id_especie_cobranca_repres  numeric(12) CONSTRAINT pk_especie_cobranca_repres PRIMARY KEY,
    codigo_representante        numeric(12) NOT NULL
                                CONSTRAINT fk_especie_cob_repres_repres REFERENCES talda_fin.representante,
    id_especie_cobranca         numeric(10) NOT NULL
                                CONSTRAINT fk_especie_cob_repres_especie REFERENCES talda_fin.especie_cobranca,
    pedido_minimo               numeric(15,2),
    CONSTRAINT uk_especie_cobranca_repres UNIQUE (codigo_representante, id_especie_cobranca)
);

-- "DEFAULT" keeps its quoted upper-case name: the screens' statements name
-- it so. Any number of an agent's categories may be its default.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_categoria_pedido_represent;
CREATE TABLE IF NOT EXISTS talda_ven.categoria_pedido_representante (
    id_categoria_pedido_represent  numeric(12) CONSTRAINT pk_categoria_pedido_represent PRIMARY KEY,
    codigo_representante           numeric(12) NOT NULL
                                   CONSTRAINT fk_categ_ped_repres_repres REFERENCES talda_fin.representante,
    sequencial_categoria_pedido    numeric(10) NOT NULL
                                   CONSTRAINT fk_categ_ped_repres_categ REFERENCES talda_ven.categoria_pedido,
    "DEFAULT"                      numeric(1),
    CONSTRAINT uk_categoria_pedido_represent UNIQUE (codigo_representante, sequencial_categoria_pedido)
);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_tabela_preco_representante;
CREATE TABLE IF NOT EXISTS talda_ven.tabela_preco_representante (
    id_tabela_preco_representante  numeric(12) CONSTRAINT pk_tabela_preco_representante PRIMARY KEY,
    codigo_representante           numeric(12) NOT NULL
                                   CONSTRAINT fk_tab_preco_repres_repres REFERENCES talda_fin.representante,
    sequencial_tabela_preco        numeric(10) NOT NULL
                                   CONSTRAINT fk_tab_preco_repres_tabela REFERENCES talda_ven.tabela_preco,
    CONSTRAINT uk_tabela_preco_representante UNIQUE (codigo_representante, sequencial_tabela_preco)
);

-- A payment condition and its instalments (days after the sale).
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_condicao_pagamento;
CREATE TABLE IF NOT EXISTS talda_ven.condicao_pagamento (
    sequencial_condicao_pagamento  numeric(10) CONSTRAINT pk_condicao_pagamento PRIMARY KEY,
    codigo_condicao_pagamento      varchar(10) NOT NULL CONSTRAINT uk_condicao_pagamento_codigo UNIQUE,
    descricao                      varchar(60)
);
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_parcela_condicao;
CREATE TABLE IF NOT EXISTS talda_ven.parcela_condicao (
    id_parcela_condicao            numeric(12) CONSTRAINT pk_parcela_condicao PRIMARY KEY,
    sequencial_condicao_pagamento  numeric(10) NOT NULL
                                   CONSTRAINT fk_parcela_condicao_condicao REFERENCES talda_ven.condicao_pagamento,
    dias                           numeric(5)
);
CREATE INDEX IF NOT EXISTS parcela_condicao_condicao ON talda_ven.parcela_condicao
    (sequencial_condicao_pagamento);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_condicao_pagamento_repres;
CREATE TABLE IF NOT EXISTS talda_ven.condicao_pagamento_repres (
    id_condicao_pagamento_repres   numeric(12) CONSTRAINT pk_condicao_pagamento_repres PRIMARY KEY,
    sequencial_condicao_pagamento  numeric(10) NOT NULL
                                   CONSTRAINT fk_cond_pag_repres_condicao REFERENCES talda_ven.condicao_pagamento,
    codigo_representante           numeric(12) NOT NULL
                                   CONSTRAINT fk_cond_pag_repres_repres REFERENCES talda_fin.representante,
    CONSTRAINT uk_condicao_pagamento_repres UNIQUE (codigo_representante, sequencial_condicao_pagamento)
);

-- A sales quota: ESPECIE 'QT' counts the quantity sold, any other the value.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_cota_venda;
CREATE TABLE IF NOT EXISTS talda_ven.cota_venda (
    id_cota_venda  numeric(12) CONSTRAINT pk_cota_venda PRIMARY KEY,
    codigo_cota    varchar(10) NOT NULL,
    descricao      varchar(60),
    especie        varchar(2),
    volume_geral   numeric(1) DEFAULT 0
);
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_cota_venda_representante;
CREATE TABLE IF NOT EXISTS talda_ven.cota_venda_representante (
    id_cota_venda_representante  numeric(12) CONSTRAINT pk_cota_venda_representante PRIMARY KEY,
    id_cota_venda                numeric(12) NOT NULL
                                 CONSTRAINT fk_cota_venda_repres_cota REFERENCES talda_ven.cota_venda,
    codigo_representante         numeric(12) NOT NULL
                                 CONSTRAINT fk_cota_venda_repres_repres REFERENCES talda_fin.representante,
    CONSTRAINT uk_cota_venda_representante UNIQUE (codigo_representante, id_cota_venda)
);

-- An agent's sales team: each member is itself an agent. Not the console's
-- user teams (TALDA_VEN.EQUIPE_VENDA).
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_agente_vendedor;
CREATE TABLE IF NOT EXISTS talda_fin.agente_vendedor (
    id_agente_vendedor    numeric(12) CONSTRAINT pk_agente_vendedor PRIMARY KEY,
    codigo_representante  numeric(12) NOT NULL
                          CONSTRAINT fk_agente_vendedor_repres REFERENCES talda_fin.representante,
    codigo_vendedor       numeric(12) NOT NULL
                          CONSTRAINT fk_agente_vendedor_vendedor REFERENCES talda_fin.representante,
    CONSTRAINT uk_agente_vendedor UNIQUE (codigo_representante, codigo_vendedor)
);

-- Who stands in for an agent, and when. The periods are recorded as typed.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_suplente;
CREATE TABLE IF NOT EXISTS talda_fin.suplente (
    id_suplente           numeric(12) CONSTRAINT pk_suplente PRIMARY KEY,
    codigo_representante  numeric(12) NOT NULL
                          CONSTRAINT fk_suplente_repres REFERENCES talda_fin.representante,
    codigo_suplente       numeric(12) NOT NULL
                          CONSTRAINT fk_suplente_suplente REFERENCES talda_fin.representante,
    data_inicial          timestamp(0),
    data_final            timestamp(0)
);
CREATE INDEX IF NOT EXISTS suplente_repres ON talda_fin.suplente (codigo_representante);
