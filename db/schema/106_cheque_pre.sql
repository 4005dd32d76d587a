-- Post-dated cheques (cheque_pre) for src/settlement.
-- Post-dated cheques received from clients.
--
-- DATA is the day the cheque was received, VENCIMENTO the day it may be
-- deposited. As for titles, the receipt tables keep VALOR_BAIXADO (principal
-- settled), VALOR_RECEBIDO (net received) and DATA_BAIXA (set once the whole
-- VALOR is settled) up to date; an open cheque has DATA_BAIXA null.

CREATE SEQUENCE talda_fin.sq_cheque_pre;
CREATE TABLE talda_fin.cheque_pre (
    sequencial_cheque_pre      numeric(12) CONSTRAINT pk_cheque_pre PRIMARY KEY,
    codigo_empresa             numeric(5) NOT NULL
                               CONSTRAINT fk_cheque_pre_empresa REFERENCES talda_fis.empresa,
    codigo_empresa_local       numeric(5)
                               CONSTRAINT fk_cheque_pre_empresa_local REFERENCES talda_fis.empresa,
    codigo_cliente             numeric(12) NOT NULL
                               CONSTRAINT fk_cheque_pre_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_representante       numeric(12)
                               CONSTRAINT fk_cheque_pre_representante REFERENCES talda_fin.representante,
    sequencial_especie_titulo  numeric(10)
                               CONSTRAINT fk_cheque_pre_especie REFERENCES talda_fin.especie_titulo,
    numero_cheque              numeric(10) NOT NULL,
    codigo_banco               numeric(5),
    codigo_agencia             varchar(10),
    numero_conta               varchar(20),
    codigo_barra               varchar(40),  -- the CMC7 line
    codigo_cliente_emitente    numeric(12),
    emitente                   varchar(60),
    cpf_cnpj_emitente          varchar(18),
    portador                   varchar(60),
    data                       timestamp(0) NOT NULL,
    vencimento_original        timestamp(0),
    vencimento                 timestamp(0) NOT NULL,
    valor                      numeric(15,2) NOT NULL
                               CONSTRAINT ck_cheque_pre_valor CHECK (valor >= 0),
    codigo_indice              numeric(5),
    observacao                 varchar(4000),
    custodia                   numeric(1) DEFAULT 0 NOT NULL,
    data_baixa                 timestamp(0),
    data_baixa_perda           timestamp(0),
    valor_baixado              numeric(15,2) DEFAULT 0 NOT NULL
                               CONSTRAINT ck_cheque_pre_valor_baixado CHECK (valor_baixado >= 0),
    valor_recebido             numeric(15,2) DEFAULT 0 NOT NULL,
    data_criacao               timestamp(0) DEFAULT localtimestamp(0),
    usuario_criacao            varchar(30) DEFAULT session_user
);

-- The console's cheque branch: a company's unsettled cheques by due date.
CREATE INDEX cheque_pre_aberto_vencimento
    ON talda_fin.cheque_pre (vencimento, codigo_empresa)
    WHERE data_baixa IS NULL;
CREATE INDEX cheque_pre_aberto_cliente
    ON talda_fin.cheque_pre (codigo_cliente, vencimento)
    WHERE data_baixa IS NULL;
CREATE INDEX cheque_pre_cliente ON talda_fin.cheque_pre (codigo_cliente);
CREATE INDEX cheque_pre_representante ON talda_fin.cheque_pre (codigo_representante);
CREATE INDEX cheque_pre_numero ON talda_fin.cheque_pre (numero_cheque);
