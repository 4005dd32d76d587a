-- The third party of src/roles: an outside person (typically the driver of a
-- contracted vehicle) kept in TALDA_RH.FUNCIONARIO with TIPO 'TR', beside the
-- employees ('PR'). Its screen edits more of the person's payroll
-- identification than the employee screen does, keeps references to the
-- person and shows the transport blocking history other parts record.

-- Bank, FGTS account, payment type, worker category and the blocking state
-- of the person; the rest are payroll columns the row carries for the
-- payroll module and this module never sets.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS codigo_banco                   numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia                 varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia                 varchar(2),
    ADD COLUMN IF NOT EXISTS conta_bancaria                 varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta_bancaria          varchar(2),
    ADD COLUMN IF NOT EXISTS tipo_conta                     varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_banco_fgts              numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia_fgts            varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia_fgts            varchar(2),
    ADD COLUMN IF NOT EXISTS conta_fgts                     varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta_fgts              varchar(2),
    ADD COLUMN IF NOT EXISTS id_tipo_pagamento              numeric(10),
    ADD COLUMN IF NOT EXISTS id_categoria_trabalhador       numeric(10),
    ADD COLUMN IF NOT EXISTS situacao_bloqueio              varchar(1) DEFAULT 'D',
    ADD COLUMN IF NOT EXISTS recebe_hora_extra              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS recebe_adiantamento_salarial   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS contribui_sindical             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_funcionario               numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_estabelecimento         numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_secao                   numeric(5),
    ADD COLUMN IF NOT EXISTS gerente_vendas                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS apontamento_bis                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS motivo_demissao                varchar(200),
    ADD COLUMN IF NOT EXISTS id_tipo_aviso                  numeric(10),
    ADD COLUMN IF NOT EXISTS id_caged_demissao              numeric(10),
    ADD COLUMN IF NOT EXISTS id_causa_demissao              numeric(10);

CREATE TABLE IF NOT EXISTS talda_rh.tipo_pagamento (
    id_tipo_pagamento  numeric(10) CONSTRAINT pk_tipo_pagamento PRIMARY KEY,
    descricao          varchar(60) NOT NULL
);

-- The worker categories of the social security return; the row stores the
-- category's id, the screen shows its code.
CREATE TABLE IF NOT EXISTS talda_rh.categoria_trabalhador (
    id_categoria_trabalhador      numeric(10) CONSTRAINT pk_categoria_trabalhador PRIMARY KEY,
    codigo_categoria_trabalhador  numeric(5) NOT NULL
                                  CONSTRAINT uk_categoria_trabalhador_codigo UNIQUE,
    descricao                     varchar(200) NOT NULL
);

-- Personal ('P') and commercial ('C') references of a person, by the
-- person's CODIGO_FUNCIONARIO.
CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_funcionario_referencia;
CREATE TABLE IF NOT EXISTS talda_rh.funcionario_referencia (
    id_funcionario_referencia  numeric(12) CONSTRAINT pk_funcionario_referencia PRIMARY KEY,
    codigo_funcionario         numeric(10) NOT NULL,
    referencia                 varchar(1) DEFAULT 'P' NOT NULL
                               CONSTRAINT ck_funcionario_referencia_tipo
                               CHECK (referencia IN ('P', 'C')),
    nome                       varchar(60),
    fone1                      varchar(20),
    fone2                      varchar(20),
    observacao                 varchar(2000)
);
CREATE INDEX IF NOT EXISTS funcionario_referencia_funcionario
    ON talda_rh.funcionario_referencia (codigo_funcionario);

-- Drivers blocked and released for transport operations, written by the
-- transport side; SITUACAO 'D' released, anything else blocked.
CREATE SEQUENCE IF NOT EXISTS talda_fis.sq_historico_bloqueio_transp;
CREATE TABLE IF NOT EXISTS talda_fis.historico_bloqueio_transporte (
    id_historico_bloqueio_transp  numeric(12) CONSTRAINT pk_historico_bloqueio_transporte
                                  PRIMARY KEY,
    id_entidade                   numeric(12) NOT NULL,
    data_historico_bloqueio       timestamp(0),
    data_criacao                  timestamp(0) DEFAULT localtimestamp(0) NOT NULL,
    usuario_criacao               varchar(30) DEFAULT session_user NOT NULL,
    situacao                      varchar(1) NOT NULL,
    motivo                        varchar(500),
    codigo_equipamento            numeric(10)
);
CREATE INDEX IF NOT EXISTS historico_bloqueio_transporte_entidade
    ON talda_fis.historico_bloqueio_transporte (id_entidade);
