-- Credit occurrences, CISP alerts and Serasa monitoring for src/settlement.
-- Credit occurrences, CISP alerts and the Serasa portfolio monitoring the
-- customer credit console shows.

ALTER TABLE talda_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS data_agenda timestamp(0);
ALTER TABLE talda_fin.ocorrencia_cliente ALTER COLUMN usuario SET DEFAULT session_user;

-- CISP alerts received for a client: SITUACAO 'I' an inclusion, 'E' an
-- exclusion; TIPO 'E' about the company, otherwise about a partner.
CREATE TABLE IF NOT EXISTS talda_fin.cisp_alerta (
    codigo_alerta  numeric(5) CONSTRAINT pk_cisp_alerta PRIMARY KEY,
    descricao      varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_fin.cisp_alerta_informacao (
    id_cisp_alerta_informacao  numeric(12) CONSTRAINT pk_cisp_alerta_informacao PRIMARY KEY,
    codigo_cliente             numeric(12) NOT NULL
                               CONSTRAINT fk_cisp_alerta_inf_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_associado           numeric(10) NOT NULL,
    codigo_alerta              numeric(5) NOT NULL
                               CONSTRAINT fk_cisp_alerta_inf_alerta REFERENCES talda_fin.cisp_alerta,
    data_geracao               timestamp(0) NOT NULL,
    situacao                   varchar(1) NOT NULL,
    tipo                       varchar(1) NOT NULL
);
CREATE INDEX IF NOT EXISTS cisp_alerta_informacao_cliente
    ON talda_fin.cisp_alerta_informacao (codigo_cliente);

-- Serasa portfolio monitoring: a monitoring run (daily 'D' or weekly) has
-- items per client; each item brings fixed-width blocks, decoded by the
-- field layout of the block's code.
CREATE TABLE IF NOT EXISTS talda_fin.layout_serasa_monitora (
    id_layout_serasa_monitora  numeric(10) CONSTRAINT pk_layout_serasa_monitora PRIMARY KEY,
    bloco                      varchar(10) NOT NULL CONSTRAINT uk_layout_serasa_monitora_bloco UNIQUE,
    descricao                  varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_fin.layout_serasa_monitora_item (
    id_layout_serasa_monitora_item  numeric(10) CONSTRAINT pk_layout_serasa_monitora_item PRIMARY KEY,
    id_layout_serasa_monitora       numeric(10) NOT NULL
                                    CONSTRAINT fk_layout_serasa_item_layout REFERENCES talda_fin.layout_serasa_monitora,
    campo                           varchar(30) NOT NULL,
    tipo                            varchar(1),
    posicao_inicial                 numeric(5) NOT NULL,
    tamanho                         numeric(5) NOT NULL,
    formato                         varchar(20),
    descricao                       varchar(100)
);
-- Descriptions of the codes a block carries (CAMPO 'INDICADOR_INFORMACAO'
-- or 'TIPO_INFORMACAO').
CREATE TABLE IF NOT EXISTS talda_fin.serasa_monitora_descricao (
    campo      varchar(30) NOT NULL,
    codigo     varchar(10) NOT NULL,
    descricao  varchar(100) NOT NULL,
    CONSTRAINT pk_serasa_monitora_descricao PRIMARY KEY (campo, codigo)
);
CREATE TABLE IF NOT EXISTS talda_fin.serasa_monitoramento (
    id_serasa_monitoramento  numeric(12) CONSTRAINT pk_serasa_monitoramento PRIMARY KEY,
    data_referencia          timestamp(0) NOT NULL,
    tipo_processamento       varchar(1) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_fin.serasa_monitoramento_item (
    id_serasa_monitoramento_item  numeric(12) CONSTRAINT pk_serasa_monitoramento_item PRIMARY KEY,
    id_serasa_monitoramento       numeric(12) NOT NULL
                                  CONSTRAINT fk_serasa_mon_item_mon REFERENCES talda_fin.serasa_monitoramento,
    codigo_cliente                numeric(12) NOT NULL
                                  CONSTRAINT fk_serasa_mon_item_cliente REFERENCES talda_fin.cliente (codigo_cliente)
);
CREATE INDEX IF NOT EXISTS serasa_monitoramento_item_cliente
    ON talda_fin.serasa_monitoramento_item (codigo_cliente);
CREATE TABLE IF NOT EXISTS talda_fin.bloco_serasa_monitoramento (
    id_bloco_serasa_monitoramento  numeric(12) CONSTRAINT pk_bloco_serasa_monitoramento PRIMARY KEY,
    id_serasa_monitoramento_item   numeric(12) NOT NULL
                                   CONSTRAINT fk_bloco_serasa_item REFERENCES talda_fin.serasa_monitoramento_item,
    indicador_informacao           varchar(10),
    bloco                          varchar(10) NOT NULL,
    tipo_informacao                varchar(10),
    informacao_bloco               varchar(4000),
    visualiza                      numeric(1) DEFAULT 1
);
CREATE INDEX IF NOT EXISTS bloco_serasa_monitoramento_item
    ON talda_fin.bloco_serasa_monitoramento (id_serasa_monitoramento_item);
