-- Price-table types and their approval levels for src/registry.
-- Price-table types, and the approval levels a type may name.

CREATE TABLE talda_ger.tipo_alcada (
    id_tipo_alcada  numeric(10) CONSTRAINT pk_tipo_alcada PRIMARY KEY,
    descricao       varchar(60) NOT NULL
);

CREATE SEQUENCE talda_ven.sq_tipo_tabela;
CREATE TABLE talda_ven.tipo_tabela (
    id_tipo_tabela          numeric(10) CONSTRAINT pk_tipo_tabela PRIMARY KEY,
    descricao               varchar(60) NOT NULL,
    necessita_aprovacao     numeric(1) DEFAULT 0 NOT NULL,
    necessita_permissao     numeric(1) DEFAULT 0 NOT NULL,
    id_tipo_alcada          numeric(10)
                            CONSTRAINT fk_tipo_tabela_alcada REFERENCES talda_ger.tipo_alcada,
    permitir_alterar_preco  numeric(1) DEFAULT 1 NOT NULL,
    tabela_custo            numeric(1) DEFAULT 0 NOT NULL,
    tabela_venda            numeric(1) DEFAULT 1 NOT NULL,
    campanha_venda          numeric(1) DEFAULT 0 NOT NULL
);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_VEN.PK_TIPO_TABELA', 'Tipo de tabela já cadastrado.'),
    ('TALDA_VEN.FK_TIPO_TABELA_ALCADA', 'Alçada de aprovação não cadastrada.');
