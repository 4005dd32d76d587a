-- The small registers receivables hang from, for src/receivables and src/settlement.
-- Small registers the receivables hang from: sales regions, client
-- situations, title and collection species, write-off types, collection
-- instructions, ledger accounts, prepared texts and suppliers.

CREATE SEQUENCE talda_fin.sq_regiao_venda;
CREATE TABLE talda_fin.regiao_venda (
    sequencial_regiao_venda  numeric(10) CONSTRAINT pk_regiao_venda PRIMARY KEY,
    nome                     varchar(60) NOT NULL,
    ativa                    numeric(1) DEFAULT 1 NOT NULL
);

-- A client's commercial situation ("Normal", "Especial", …); the console shows
-- its description as the client's status.
CREATE SEQUENCE talda_fin.sq_situacao_cliente;
CREATE TABLE talda_fin.situacao_cliente (
    sequencial_situacao_cliente  numeric(10) CONSTRAINT pk_situacao_cliente PRIMARY KEY,
    codigo_situacao              varchar(10) NOT NULL CONSTRAINT uk_situacao_cliente_codigo UNIQUE,
    descricao                    varchar(60) NOT NULL
);

-- Title species (duplicata, nota promissória…), found by its code.
CREATE SEQUENCE talda_fin.sq_especie_titulo;
CREATE TABLE talda_fin.especie_titulo (
    sequencial_especie_titulo  numeric(10) CONSTRAINT pk_especie_titulo PRIMARY KEY,
    codigo_especie             varchar(5) NOT NULL CONSTRAINT uk_especie_titulo_codigo UNIQUE,
    descricao                  varchar(60) NOT NULL
);

-- How a title is collected: TIPO 'CO' bank collection, other values portfolio
-- kinds; the rates are the species' defaults for new titles.
CREATE SEQUENCE talda_fin.sq_especie_cobranca;
CREATE TABLE talda_fin.especie_cobranca (
    id_especie_cobranca     numeric(10) CONSTRAINT pk_especie_cobranca PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    tipo                    varchar(2) NOT NULL,
    codigo_banco            numeric(5),
    percentual_mora_diaria  numeric(9,6) DEFAULT 0,
    multa                   numeric(7,4) DEFAULT 0
);

-- Write-off types. TIPO is the kind letter the settlement screens switch on;
-- RECEBER = 1 when it settles receivables.
CREATE TABLE talda_fin.tipo_baixa (
    codigo_tipo_baixa       numeric(5) CONSTRAINT pk_tipo_baixa PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    tipo                    varchar(1),
    receber                 numeric(1) DEFAULT 1 NOT NULL,
    gerar_estorno_comissao  numeric(1) DEFAULT 0 NOT NULL
);

-- The write-off types each user may use.
CREATE TABLE talda_fin.tipo_baixa_usuario (
    codigo_tipo_baixa  numeric(5) NOT NULL
                       CONSTRAINT fk_tipo_baixa_usuario_tipo REFERENCES talda_fin.tipo_baixa,
    usuario            varchar(30) NOT NULL,
    CONSTRAINT pk_tipo_baixa_usuario PRIMARY KEY (usuario, codigo_tipo_baixa)
);
CREATE INDEX tipo_baixa_usuario_tipo ON talda_fin.tipo_baixa_usuario (codigo_tipo_baixa);

-- Collection instructions given to titles (protest, discount, new due date…).
CREATE TABLE talda_fin.instrucao_cobranca (
    codigo_instrucao_cobranca  numeric(5) CONSTRAINT pk_instrucao_cobranca PRIMARY KEY,
    descricao                  varchar(100) NOT NULL,
    complemento                numeric(1) DEFAULT 0 NOT NULL,
    tipo_complemento           varchar(1),
    visivel_titulo_receber     numeric(1) DEFAULT 1 NOT NULL,
    campo_modificacao          varchar(1),
    necessita_aprovacao        numeric(1) DEFAULT 0 NOT NULL,
    atualiza_titulo            numeric(1) DEFAULT 0 NOT NULL
);

-- Ledger accounts. CONTA is the account's short code, CLASSIFICACAO its
-- dotted position in the chart.
CREATE SEQUENCE talda_fis.sq_conta_contabil;
CREATE TABLE talda_fis.conta_contabil (
    codigo_conta_contabil  numeric(12) CONSTRAINT pk_conta_contabil PRIMARY KEY,
    codigo_empresa         numeric(5) NOT NULL
                           CONSTRAINT fk_conta_contabil_empresa REFERENCES talda_fis.empresa,
    conta                  numeric(12) NOT NULL,
    classificacao          varchar(30),
    descricao              varchar(100) NOT NULL,
    ativa                  numeric(1) DEFAULT 1 NOT NULL,
    CONSTRAINT uk_conta_contabil_conta UNIQUE (codigo_empresa, conta)
);
CREATE INDEX conta_contabil_conta ON talda_fis.conta_contabil (conta);

-- Prepared subjects and messages of e-mails, per notification process. The
-- notification queue reads the same table.
CREATE SEQUENCE IF NOT EXISTS talda.sq_auto_texto;
CREATE TABLE IF NOT EXISTS talda.auto_texto (
    id_auto_texto            numeric(10) CONSTRAINT pk_auto_texto PRIMARY KEY,
    id_processo_notificacao  numeric(5),
    assunto                  varchar(200),
    mensagem                 varchar(4000)
);

-- Suppliers; the console picks the lawyer of a legal collection among them.
CREATE TABLE talda_mat.fornecedor (
    codigo_fornecedor  numeric(12) CONSTRAINT pk_fornecedor PRIMARY KEY,
    id_entidade        numeric(12) CONSTRAINT fk_fornecedor_entidade REFERENCES talda_ven.entidade
                       CONSTRAINT uk_fornecedor_entidade UNIQUE,
    razao_social       varchar(60) NOT NULL,
    nome_fantasia      varchar(60)
);
