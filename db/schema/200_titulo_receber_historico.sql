-- What the title detail's history tabs read, for src/receivables.
-- What the title detail's history tabs read: bank movements behind the
-- settlements, invoice settlements awaiting approval, exchange contracts,
-- transaction codes, portfolios and bordereau amounts, conversions, Serasa
-- PEFIN notices, agent commissions and cancelled write-offs.

CREATE TABLE talda_fin.movimento_bancario (
    sequencial_movimento_bancario  numeric(12) CONSTRAINT pk_movimento_bancario PRIMARY KEY,
    sequencial_conta_corrente      numeric(10)
                                   CONSTRAINT fk_movimento_bancario_conta REFERENCES talda_fin.conta_corrente,
    codigo_especie_movimento       varchar(5),
    documento                      varchar(30),
    data                           timestamp(0) NOT NULL,
    valor                          numeric(15,2) NOT NULL
);
-- Not enforced: settlements may name movements this database does not
-- hold (older ones were never imported).
CREATE INDEX movimento_bancario_conta ON talda_fin.movimento_bancario (sequencial_conta_corrente, data);

-- The accounting transaction of each kind of write-off (TIPO of TIPO_BAIXA)
-- per company, and the transaction each cheque write-off used.
CREATE TABLE talda_fin.transacao_tipo_baixa (
    id_transacao_tipo_baixa  numeric(10) CONSTRAINT pk_transacao_tipo_baixa PRIMARY KEY,
    codigo_empresa           numeric(5) NOT NULL CONSTRAINT fk_transacao_tipo_baixa_empresa REFERENCES talda_fis.empresa,
    tipo                     varchar(1) NOT NULL,
    id_transacao_liquidacao  varchar(10) NOT NULL,
    CONSTRAINT uk_transacao_tipo_baixa UNIQUE (codigo_empresa, tipo)
);
CREATE TABLE talda_fin.transacao_baixas_efetuadas (
    sequencial_cheque_pre    numeric(12) NOT NULL
                             CONSTRAINT fk_transacao_baixas_cheque REFERENCES talda_fin.cheque_pre,
    id_transacao_tipo_baixa  numeric(10) NOT NULL
                             CONSTRAINT fk_transacao_baixas_tipo REFERENCES talda_fin.transacao_tipo_baixa,
    CONSTRAINT pk_transacao_baixas_efetuadas PRIMARY KEY (sequencial_cheque_pre, id_transacao_tipo_baixa)
);

CREATE FUNCTION pkg_titulo_receber.codigo_transacao(p_sequencial_titulo_receber numeric, p_tipo varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT tt.id_transacao_liquidacao
      FROM talda_fin.titulo_receber t
      JOIN talda_fin.transacao_tipo_baixa tt ON tt.codigo_empresa = t.codigo_empresa AND tt.tipo = p_tipo
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;

-- Invoice settlements waiting for approval ('P'); approved ones move to
-- TALDA_FIN.RECEBIMENTO_FATURA.
CREATE SEQUENCE talda_ger.sq_recebimento_fatura_wf;
CREATE TABLE talda_ger.recebimento_fatura_wf (
    id_recebimento_fatura_wf     numeric(12) DEFAULT nextval('talda_ger.sq_recebimento_fatura_wf')
                                 CONSTRAINT pk_recebimento_fatura_wf PRIMARY KEY,
    sequencial_titulo_receber    numeric(12) NOT NULL
                                 CONSTRAINT fk_recebimento_fatura_wf_titulo REFERENCES talda_fin.titulo_receber,
    codigo_tipo_baixa            numeric(5) CONSTRAINT fk_recebimento_fatura_wf_tipo REFERENCES talda_fin.tipo_baixa,
    situacao                     varchar(1) DEFAULT 'P' NOT NULL
                                 CONSTRAINT ck_recebimento_fatura_wf_situacao CHECK (situacao IN ('P', 'A', 'R')),
    data                         timestamp(0) NOT NULL,
    valor_bruto                  numeric(15,2) NOT NULL,
    acrescimo1                   numeric(15,2),
    acrescimo2                   numeric(15,2),
    desconto1                    numeric(15,2),
    desconto2                    numeric(15,2),
    valor_liquido                numeric(15,2) NOT NULL,
    numero_comprovante_retencao  varchar(30),
    data_pagamento               timestamp(0),
    numero_fatura                varchar(30),
    valor_cotacao                numeric(15,6),
    observacao                   varchar(4000),
    usuario                      varchar(30) DEFAULT session_user,
    data_criacao                 timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_fatura_wf_titulo ON talda_ger.recebimento_fatura_wf (sequencial_titulo_receber);

-- Exchange contracts and the movements that settle foreign-currency titles.
CREATE TABLE talda_fin.contrato_cambio (
    id_contrato_cambio  numeric(12) CONSTRAINT pk_contrato_cambio PRIMARY KEY,
    numero_contrato     varchar(30) NOT NULL,
    codigo_indice       numeric(5) CONSTRAINT fk_contrato_cambio_indice REFERENCES talda_fin.indice,
    data                timestamp(0) NOT NULL
);
CREATE TABLE talda_fin.movimento_contrato_cambio (
    id_movimento_contrato_cambio  numeric(12) CONSTRAINT pk_movimento_contrato_cambio PRIMARY KEY,
    id_contrato_cambio            numeric(12) NOT NULL
                                  CONSTRAINT fk_movimento_contrato_contrato REFERENCES talda_fin.contrato_cambio,
    valor                         numeric(15,2) NOT NULL,
    taxa_conversao                numeric(15,6) NOT NULL
);
ALTER TABLE talda_fin.recebimento_fatura
    ADD CONSTRAINT fk_recebimento_fatura_movimento_cambio FOREIGN KEY (id_movimento_contrato_cambio)
        REFERENCES talda_fin.movimento_contrato_cambio;

-- Portfolios, factoring companies, financial products and what a
-- bordereau cost.
CREATE TABLE talda_fin.carteira (
    carteira   varchar(10) CONSTRAINT pk_carteira PRIMARY KEY,
    descricao  varchar(60) NOT NULL
);
CREATE TABLE talda_fin.factoring (
    codigo_factoring  numeric(12) CONSTRAINT pk_factoring PRIMARY KEY,
    razao_social      varchar(60) NOT NULL
);
CREATE TABLE talda_fin.produto_financeiro (
    id_produto_financeiro  numeric(10) CONSTRAINT pk_produto_financeiro PRIMARY KEY,
    descricao              varchar(60) NOT NULL
);
ALTER TABLE talda_fin.bordero
    ADD COLUMN sequencial_conta_corrente  numeric(10) CONSTRAINT fk_bordero_conta REFERENCES talda_fin.conta_corrente,
    ADD COLUMN id_produto_financeiro      numeric(10) CONSTRAINT fk_bordero_produto REFERENCES talda_fin.produto_financeiro,
    ADD COLUMN codigo_representante       numeric(12),
    ADD COLUMN taxa                       numeric(9,4),
    ADD COLUMN custo_registro             numeric(15,2),
    ADD COLUMN valor_bruto                numeric(15,2),
    ADD COLUMN valor_juros                numeric(15,2),
    ADD COLUMN valor_tarifa               numeric(15,2),
    ADD COLUMN recompra                   numeric(15,2),
    ADD COLUMN outras_taxas               numeric(15,2),
    ADD COLUMN valor_liquido              numeric(15,2);
ALTER TABLE talda_fin.bordero
    ADD CONSTRAINT fk_bordero_factoring FOREIGN KEY (codigo_factoring) REFERENCES talda_fin.factoring;

-- The portfolio a title is in now: its bordereau's, else simple collection.
CREATE FUNCTION talda_fin.carteira_atual(p_sequencial_titulo_receber numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT b.carteira FROM talda_fin.titulo_receber t
                       JOIN talda_fin.bordero b ON b.sequencial_bordero = t.sequencial_bordero
                      WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber), 'S')
$$;

-- Conversions: titles settled (origins, 'O') by new titles (destinations, 'D').
CREATE SEQUENCE talda_fin.sq_item_conversao_receber;
CREATE TABLE talda_fin.item_conversao_receber (
    id_item_conversao_receber  numeric(12) DEFAULT nextval('talda_fin.sq_item_conversao_receber')
                               CONSTRAINT pk_item_conversao_receber PRIMARY KEY,
    sequencial_conversao       numeric(12) NOT NULL,
    tipo_item                  varchar(1) NOT NULL CONSTRAINT ck_item_conversao_tipo CHECK (tipo_item IN ('O', 'D')),
    sequencial_titulo_receber  numeric(12) NOT NULL
                               CONSTRAINT fk_item_conversao_titulo REFERENCES talda_fin.titulo_receber,
    codigo_tipo_baixa          numeric(5) CONSTRAINT fk_item_conversao_tipo_baixa REFERENCES talda_fin.tipo_baixa,
    CONSTRAINT uk_item_conversao UNIQUE (sequencial_conversao, tipo_item, sequencial_titulo_receber)
);
CREATE INDEX item_conversao_receber_titulo ON talda_fin.item_conversao_receber (sequencial_titulo_receber);

-- A title with the names its screens show beside the codes.
CREATE VIEW talda_fin.v_titulo_receber AS
    SELECT t.*, et.codigo_especie, i.descricao descricao_indice, i.cifra, i.mascara
      FROM talda_fin.titulo_receber t
      LEFT JOIN talda_fin.especie_titulo et ON et.sequencial_especie_titulo = t.sequencial_especie_titulo
      LEFT JOIN talda_fin.indice i ON i.codigo_indice = t.codigo_indice;

-- Serasa PEFIN notices: items ('B': a boleto grouping titles) and the titles each holds.
CREATE TABLE talda_fin.serasa_pefin (
    id_serasa_pefin     numeric(12) CONSTRAINT pk_serasa_pefin PRIMARY KEY,
    data_fechamento     timestamp(0),
    usuario_fechamento  varchar(30),
    numero_remessa      numeric(10)
);
CREATE TABLE talda_fin.serasa_pefin_item (
    id_serasa_pefin_item       numeric(12) CONSTRAINT pk_serasa_pefin_item PRIMARY KEY,
    id_serasa_pefin            numeric(12) NOT NULL CONSTRAINT fk_serasa_pefin_item_pefin REFERENCES talda_fin.serasa_pefin,
    indicador_tipo_comunicado  varchar(1) NOT NULL,
    codigo_empresa             numeric(5),
    data_emissao               timestamp(0),
    data_vencimento            timestamp(0),
    valor_boleto               numeric(15,2),
    id_especie_cobranca        numeric(10),
    sequencial_titulo_gerado   numeric(12),
    numero_titulo              varchar(30),
    numero_titulo_banco        varchar(30),
    data_base                  timestamp(0)
);
CREATE TABLE talda_fin.serasa_pefin_item_documento (
    id_serasa_pefin_item_documento  numeric(12) CONSTRAINT pk_serasa_pefin_item_documento PRIMARY KEY,
    id_serasa_pefin_item            numeric(12) NOT NULL
                                    CONSTRAINT fk_serasa_documento_item REFERENCES talda_fin.serasa_pefin_item,
    sequencial_titulo_receber       numeric(12) NOT NULL
                                    CONSTRAINT fk_serasa_documento_titulo REFERENCES talda_fin.titulo_receber
);
CREATE INDEX serasa_pefin_item_documento_titulo ON talda_fin.serasa_pefin_item_documento (sequencial_titulo_receber);
CREATE INDEX serasa_pefin_item_documento_item ON talda_fin.serasa_pefin_item_documento (id_serasa_pefin_item);

-- Agent commission entries generated by titles.
CREATE TABLE talda_fin.conta_corrente_agente (
    id_conta_corrente_agente    numeric(12) CONSTRAINT pk_conta_corrente_agente PRIMARY KEY,
    sequencial_titulo_receber   numeric(12) CONSTRAINT fk_conta_agente_titulo REFERENCES talda_fin.titulo_receber,
    codigo_empresa              numeric(5),
    data_criacao                timestamp(0) DEFAULT localtimestamp(0),
    data_liberacao              timestamp(0),
    status                      varchar(20),
    codigo_representante        numeric(12) CONSTRAINT fk_conta_agente_representante REFERENCES talda_fin.representante,
    codigo_especie_comissao     numeric(5),
    descricao_especie_comissao  varchar(60),
    documento                   varchar(30),
    valor_base                  numeric(15,2),
    aliquota                    numeric(9,4),
    valor_comissao              numeric(15,2),
    tipo_comissao               varchar(5),
    descricao_tipo_comissao     varchar(60),
    operacao                    varchar(1),
    pedido                      numeric(12),
    codigo_instrucao            numeric(5),
    descricao_instrucao         varchar(60),
    sequencial_titulo_pagar     numeric(12),
    emissao_titulo_pagar        timestamp(0),
    vencimento_titulo_pagar     timestamp(0)
);
CREATE INDEX conta_corrente_agente_titulo ON talda_fin.conta_corrente_agente (sequencial_titulo_receber);
CREATE VIEW talda_fin.v_titulo_conta_corrente_agente AS
    SELECT * FROM talda_fin.conta_corrente_agente;

-- Write-offs of titles that were cancelled.
CREATE TABLE talda_fin.cancelamento_baixa_receber (
    id_cancelamento_baixa      numeric(12) CONSTRAINT pk_cancelamento_baixa_receber PRIMARY KEY,
    sequencial_titulo_receber  numeric(12) NOT NULL
                               CONSTRAINT fk_cancelamento_baixa_titulo REFERENCES talda_fin.titulo_receber,
    data_cancelamento          timestamp(0) DEFAULT localtimestamp(0) NOT NULL,
    usuario                    varchar(30) DEFAULT session_user,
    data_baixa                 timestamp(0),
    valor                      numeric(15,2)
);
CREATE INDEX cancelamento_baixa_receber_titulo ON talda_fin.cancelamento_baixa_receber (sequencial_titulo_receber);
CREATE VIEW talda_fin.v_cancelamento_tit_receber AS
    SELECT sequencial_titulo_receber, data_cancelamento, usuario, data_baixa, valor
      FROM talda_fin.cancelamento_baixa_receber;

-- Whether foreign receipts are counted in the currencies they came in
-- (the title's settlement summary).
ALTER TABLE talda.config_talda
    ADD COLUMN conta_moeda_internacional numeric(1) DEFAULT 0;

-- How a title's late interest and fine follow its collection species
-- ('METODO_C': the species' interest is the daily amount and its fine a
-- percentage), and whether the agent look-up keeps to the client's agents.
ALTER TABLE talda.config_talda
    ADD COLUMN calculo_mora                  varchar(20),
    ADD COLUMN calculo_multa                 varchar(20),
    ADD COLUMN filtra_agente_titulo_receber  numeric(1) DEFAULT 0;
