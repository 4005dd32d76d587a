-- Clients, their agents, blocks and occurrences, for src/registry and src/settlement.
-- Clients: the client role of a party, its agents, its block history, its
-- occurrences and the replicated credit totals.

-- CODIGO_CLIENTE is the party's CODIGO_ENTIDADE; screens update the row by
-- ID_ENTIDADE. A client belongs to a network (head office and branches) when
-- CGC_MATRIZ holds the head office's CNPJ; the head office carries its own.
CREATE TABLE talda_fin.cliente (
    id_entidade                  numeric(12) CONSTRAINT pk_cliente PRIMARY KEY
                                 CONSTRAINT fk_cliente_entidade REFERENCES talda_ven.entidade,
    codigo_cliente               numeric(12) NOT NULL CONSTRAINT uk_cliente_codigo UNIQUE,
    razao_social                 varchar(60) NOT NULL,
    nome_fantazia                varchar(60),
    tipo_pessoa                  varchar(1) DEFAULT 'J' NOT NULL,
    cgc                          varchar(18),
    cgc_matriz                   varchar(18),
    inscricao_estadual           varchar(20),
    suframa                      varchar(20),
    endereco                     varchar(60),
    numero                       varchar(10),
    bairro                       varchar(40),
    cidade                       varchar(60),
    codigo_cidade                numeric(10),
    uf                           varchar(2),
    cep                          varchar(9),
    caixa_postal                 varchar(10),
    fone                         varchar(20),
    fax                          varchar(20),
    e_mail                       varchar(200),
    contato                      varchar(60),
    cargo_contato                varchar(40),
    ponto_referencia             varchar(100),
    endereco_cobranca            varchar(60),
    numero_cobranca              varchar(10),
    bairro_cobranca              varchar(40),
    cidade_cobranca              varchar(60),
    codigo_cidade_cobranca       numeric(10),
    uf_cobranca                  varchar(2),
    cep_cobranca                 varchar(9),
    caixa_postal_cobranca        varchar(10),
    fone_cobranca                varchar(20),
    fax_cobranca                 varchar(20),
    e_mail_cobranca              varchar(200),
    cnpj_cobranca                varchar(18),
    ponto_referencia_cobranca    varchar(100),
    sequencial_regiao_venda      numeric(10)
                                 CONSTRAINT fk_cliente_regiao_venda REFERENCES talda_fin.regiao_venda,
    sequencial_situacao_cliente  numeric(10)
                                 CONSTRAINT fk_cliente_situacao REFERENCES talda_fin.situacao_cliente,
    codigo_conta_contabil        numeric(12),
    sequencial_modelo_rotulo     numeric(10),
    sequencial_tipo_cliente      numeric(10),
    sequencial_tabela_preco      numeric(10),
    id_tipo_tabela               numeric(10),
    id_setor_entrega             numeric(10),
    codigo_bandeira              numeric(10),
    limite_credito               numeric(15,2) DEFAULT 0,
    limite_pedido                numeric(15,2) DEFAULT 0,
    percentual_mora_diaria       numeric(9,6),
    utiliza_mora_diaria          numeric(1) DEFAULT 0,
    especie_pagamento            varchar(2),
    enviar_banco                 numeric(1) DEFAULT 0,
    situacao                     varchar(1),
    especial                     numeric(1) DEFAULT 0,
    exportador                   numeric(1) DEFAULT 0,
    tipo_troca                   varchar(1),
    motivo_inativo               varchar(200),
    conta_prolabore              numeric(12),
    quebra_nota_itens            numeric(5),
    quebra_nota_linha            numeric(1),
    alterado                     numeric(1) DEFAULT 0,
    codigo_erro                  numeric(10),
    codigo_temporario            numeric(12),
    observacao                   varchar(4000),
    data_cadastro                timestamp(0),
    data_alteracao               timestamp(0)
);
CREATE INDEX cliente_cgc ON talda_fin.cliente (cgc);
CREATE INDEX cliente_cgc_matriz ON talda_fin.cliente (cgc_matriz);
CREATE INDEX cliente_regiao_venda ON talda_fin.cliente (sequencial_regiao_venda);
CREATE INDEX cliente_razao_social ON talda_fin.cliente (razao_social);

-- The agents that serve a client.
CREATE TABLE talda_fin.cliente_representante (
    codigo_cliente        numeric(12) NOT NULL
                          CONSTRAINT fk_cliente_repres_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_representante  numeric(12) NOT NULL
                          CONSTRAINT fk_cliente_repres_repres REFERENCES talda_fin.representante,
    CONSTRAINT pk_cliente_representante PRIMARY KEY (codigo_cliente, codigo_representante)
);
CREATE INDEX cliente_representante_repres ON talda_fin.cliente_representante (codigo_representante);

-- Block history: a client's state is his latest row (latest DATA, ties by the
-- highest ID_HISTORICO_BLOQUEIO). TIPO 'B' blocked, 'D' released. TIPO_MOTIVO:
-- 0 released, 1 awaiting approval, 2 in default, 3 registration expired, 4 no
-- movement, 5 cancelled, 6 missing documents, 7 negative record, 10
-- commercial loss, 11 restricted.
CREATE SEQUENCE talda_fin.sq_historico_bloqueio_cliente;
CREATE TABLE talda_fin.historico_bloqueio_cliente (
    id_historico_bloqueio          numeric(12) CONSTRAINT pk_historico_bloqueio_cliente PRIMARY KEY,
    codigo_cliente                 numeric(12) NOT NULL
                                   CONSTRAINT fk_historico_bloqueio_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    data                           timestamp(0) NOT NULL,
    tipo                           varchar(1) NOT NULL
                                   CONSTRAINT ck_historico_bloqueio_tipo CHECK (tipo IN ('B', 'D')),
    tipo_motivo                    numeric(2),
    motivo                         varchar(200),
    usuario                        varchar(30),
    observacao                     varchar(4000),
    codigo_empresa                 numeric(5),
    sequencial_situacao_anterior   numeric(10),
    sequencial_situacao_atual      numeric(10)
);
-- The latest row of a client is the first entry of this index.
CREATE INDEX historico_bloqueio_cliente_ultimo
    ON talda_fin.historico_bloqueio_cliente (codigo_cliente, data DESC, id_historico_bloqueio DESC);

-- Client occurrences (credit consultations, notes), latest by DATA then key.
CREATE SEQUENCE talda_fin.sq_ocorrencia_cliente;
CREATE TABLE talda_fin.ocorrencia_cliente (
    sequencial_ocorrencia_cliente  numeric(12) CONSTRAINT pk_ocorrencia_cliente PRIMARY KEY,
    codigo_cliente                 numeric(12) NOT NULL
                                   CONSTRAINT fk_ocorrencia_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    data                           timestamp(0) NOT NULL,
    tipo_consulta                  varchar(1),
    tipo_ocorrencia                numeric(3),
    historico                      varchar(4000),
    nome_arquivo                   varchar(255),
    usuario                        varchar(30),
    data_criacao                   timestamp(0)
);
CREATE INDEX ocorrencia_cliente_ultima
    ON talda_fin.ocorrencia_cliente (codigo_cliente, data DESC, sequencial_ocorrencia_cliente DESC);

-- Credit totals replicated from the head office's database, when the
-- configuration UTILIZA_REPLICACAO_DADOS says so.
CREATE TABLE talda_ven.historico_limite_credito_rpl (
    id_historico_limite_credito  numeric(12) CONSTRAINT pk_historico_limite_credito_rpl PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL,
    data_atualizacao             timestamp(0) NOT NULL,
    valor_credito_total          numeric(15,2),
    valor_debito_total           numeric(15,2)
);
CREATE INDEX historico_limite_credito_rpl_cliente
    ON talda_ven.historico_limite_credito_rpl (codigo_cliente, data_atualizacao DESC, id_historico_limite_credito DESC);
