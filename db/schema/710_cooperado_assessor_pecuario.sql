-- The co-op member's and the livestock adviser's role rows and their registers, for src/roles.

-- What the co-operative keeps of a member: membership book, share capital,
-- how it pays the member and the member's accounting account.
ALTER TABLE talda_coop.cooperado
    ADD COLUMN codigo_antigo              varchar(20),
    ADD COLUMN fornecedor_nao_cooperado   numeric(1) DEFAULT 0 NOT NULL
                                          CONSTRAINT ck_cooperado_fornecedor CHECK (fornecedor_nao_cooperado IN (0, 1)),
    ADD COLUMN forma_pagamento            varchar(1)
                                          CONSTRAINT ck_cooperado_forma_pagamento CHECK (forma_pagamento IN ('B', 'C', 'D', 'N')),
    ADD COLUMN codigo_banco               numeric(5)
                                          CONSTRAINT fk_cooperado_banco REFERENCES talda_fin.banco,
    ADD COLUMN codigo_agencia             varchar(10),
    ADD COLUMN agencia                    varchar(20),
    ADD COLUMN conta_corrente             varchar(20),
    ADD COLUMN codigo_conta_contabil      numeric(12)
                                          CONSTRAINT fk_cooperado_conta_contabil REFERENCES talda_fis.conta_contabil,
    ADD COLUMN favorecido                 varchar(60),
    ADD COLUMN numero_matricula           varchar(20),
    ADD COLUMN numero_livro               varchar(10),
    ADD COLUMN numero_folha               varchar(10),
    ADD COLUMN valor_cota_capital_social  numeric(15, 2),
    ADD COLUMN observacao                 varchar(2000),
    ADD COLUMN tipo_pessoa                varchar(1)
                                          CONSTRAINT ck_cooperado_tipo_pessoa CHECK (tipo_pessoa IN ('A', 'C', 'F', 'J')),
    ADD CONSTRAINT fk_cooperado_transportadora FOREIGN KEY (sequencial_transportadora)
        REFERENCES talda_ven.transportadora,
    -- One member row per party, also when two clerks register it at once.
    ADD CONSTRAINT uk_cooperado_entidade UNIQUE (id_entidade);

-- Commission types of livestock advisers.
CREATE TABLE talda_pec.tipo_comissao (
    id_tipo_comissao  numeric(10) CONSTRAINT pk_tipo_comissao PRIMARY KEY,
    descricao         varchar(60) NOT NULL
);

-- How a commission is closed (monthly, per sale…).
CREATE TABLE talda_fin.tipo_fechamento_comissao (
    id_tipo_fechamento_comissao  numeric(10) CONSTRAINT pk_tipo_fechamento_comissao PRIMARY KEY,
    descricao                    varchar(60) NOT NULL
);

ALTER TABLE talda_pec.assessor_pecuario
    ADD COLUMN id_tipo_fechamento_comissao numeric(10)
        CONSTRAINT fk_assessor_tipo_fechamento REFERENCES talda_fin.tipo_fechamento_comissao,
    ADD CONSTRAINT fk_assessor_tipo_comissao FOREIGN KEY (id_tipo_comissao)
        REFERENCES talda_pec.tipo_comissao,
    ADD CONSTRAINT uk_assessor_pecuario_entidade UNIQUE (id_entidade);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_COOP.UK_COOPERADO_ENTIDADE', 'A entidade já é cooperado.'),
    ('TALDA_COOP.FK_COOPERADO_BANCO', 'Banco não cadastrado.'),
    ('TALDA_PEC.UK_ASSESSOR_PECUARIO_ENTIDADE', 'A entidade já é assessor pecuário.'),
    ('TALDA_PEC.FK_ASSESSOR_TIPO_COMISSAO', 'Tipo de comissão não cadastrado.'),
    ('TALDA_PEC.FK_ASSESSOR_TIPO_FECHAMENTO', 'Tipo de fechamento de comissão não cadastrado.');
