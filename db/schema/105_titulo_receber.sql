-- Receivable titles (titulo_receber) for src/receivables.
-- Receivable titles.
--
-- Money columns: VALOR the original amount; MULTA the title's own fine
-- percentage and MORA_DIARIA its own interest per day late (an amount for the
-- whole VALOR); DESCONTO a discount percentage until DATA_DESCONTO;
-- ABATIMENTO a rebate; VALOR_RECEBIDO the net received so far.
--
-- Settlement state: the receipt tables keep VALOR_BAIXADO (the principal
-- settled, the sum of the receipts' gross amounts), VALOR_RECEBIDO and
-- DATA_BAIXA up to date (107_recebimento.sql). A title written off on its own,
-- without receipts, has DATA_BAIXA and VALOR_RECEBIDO set and VALOR_BAIXADO 0.
-- An open title has DATA_BAIXA null.

CREATE SEQUENCE talda_fin.sq_titulo_receber;
CREATE TABLE talda_fin.titulo_receber (
    sequencial_titulo_receber    numeric(12) CONSTRAINT pk_titulo_receber PRIMARY KEY,
    codigo_empresa               numeric(5) NOT NULL
                                 CONSTRAINT fk_titulo_receber_empresa REFERENCES talda_fis.empresa,
    codigo_empresa_local         numeric(5)
                                 CONSTRAINT fk_titulo_receber_empresa_local REFERENCES talda_fis.empresa,
    numero_titulo                varchar(20) NOT NULL,
    sequencial_especie_titulo    numeric(10)
                                 CONSTRAINT fk_titulo_receber_especie REFERENCES talda_fin.especie_titulo,
    id_especie_cobranca          numeric(10)
                                 CONSTRAINT fk_titulo_receber_especie_cob REFERENCES talda_fin.especie_cobranca,
    codigo_cliente               numeric(12)
                                 CONSTRAINT fk_titulo_receber_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_cliente_emitente      numeric(12),
    codigo_cedente               numeric(12),
    codigo_representante         numeric(12)
                                 CONSTRAINT fk_titulo_receber_representante REFERENCES talda_fin.representante,
    codigo_representante_baixa   numeric(12),
    codigo_empenho               numeric(12),
    codigo_objeto_custo          numeric(12),
    codigo_tipo_baixa            numeric(5)
                                 CONSTRAINT fk_titulo_receber_tipo_baixa REFERENCES talda_fin.tipo_baixa,
    data_emissao                 timestamp(0),
    data_vencimento_original     timestamp(0),
    data_vencimento              timestamp(0) NOT NULL,
    valor                        numeric(15,2) NOT NULL
                                 CONSTRAINT ck_titulo_receber_valor CHECK (valor >= 0),
    multa                        numeric(15,4) DEFAULT 0,
    mora_diaria                  numeric(15,4) DEFAULT 0,
    desconto                     numeric(7,4) DEFAULT 0,
    data_desconto                timestamp(0),
    abatimento                   numeric(15,2) DEFAULT 0,
    despesas                     numeric(15,2) DEFAULT 0,
    data_baixa                   timestamp(0),
    valor_recebido               numeric(15,2) DEFAULT 0,
    valor_baixado                numeric(15,2) DEFAULT 0 NOT NULL
                                 CONSTRAINT ck_titulo_receber_valor_baixado CHECK (valor_baixado >= 0),
    usuario_baixa                varchar(30),
    origem                       varchar(1),
    justificativa                varchar(500),
    observacao                   varchar(4000),
    comissao                     numeric(7,4) DEFAULT 0,
    data_comissao                timestamp(0),
    termo_responsabilidade       numeric(15,2) DEFAULT 0,
    usuario_reabertura           varchar(30),
    data_reabertura              timestamp(0),
    numero_cobranca              numeric(12),
    numero_recno_dataflex        numeric(12),
    numero_titulo_banco          varchar(30),
    sequencial_cobranca          numeric(12),
    sequencial_nota_saida        numeric(12),
    sequencial_transportadora    numeric(12),
    sequencial_titulo_anterior   numeric(12),
    sequencial_bordero           numeric(12),
    sequencial_ad                numeric(12),
    sequencial_romaneio          numeric(12),
    sequencial_conta_corrente    numeric(10),
    seq_conta_correspondente     numeric(10),
    banco_correspondente         numeric(5),
    codigo_banco                 numeric(5),
    codigo_indice                numeric(5),
    data_lucro_perda             timestamp(0),
    codigo_indice_lucro_perda    numeric(5),
    valor_lucro_perda            numeric(15,2) DEFAULT 0,
    id_contrato                  numeric(12),
    data_fechamento_cambio       timestamp(0),
    valor_fechamento_cambio      numeric(15,6) DEFAULT 0,
    valor_cambio_faturamento     numeric(15,6),
    manual                       numeric(1) DEFAULT 0,
    retornado_carteira_cobranca  numeric(1) DEFAULT 0,
    situacao_aprovacao           varchar(1),
    data_aprovacao               timestamp(0),
    usuario_aprovacao            varchar(30),
    data_criacao                 timestamp(0) DEFAULT localtimestamp(0),
    usuario_criacao              varchar(30) DEFAULT session_user
);

-- The collection console's spine: a company's unsettled titles by due date.
-- Settled titles, the great majority of an old database, stay out of it.
CREATE INDEX titulo_receber_aberto_vencimento
    ON talda_fin.titulo_receber (data_vencimento, codigo_empresa)
    WHERE data_baixa IS NULL;
-- A client's (or a network's) unsettled titles: summaries, debit, earlier dues.
CREATE INDEX titulo_receber_aberto_cliente
    ON talda_fin.titulo_receber (codigo_cliente, data_vencimento)
    WHERE data_baixa IS NULL;
CREATE INDEX titulo_receber_cliente ON talda_fin.titulo_receber (codigo_cliente);
CREATE INDEX titulo_receber_representante ON talda_fin.titulo_receber (codigo_representante);
CREATE INDEX titulo_receber_numero ON talda_fin.titulo_receber (numero_titulo);
