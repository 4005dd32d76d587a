-- A client's dependants, owners and supplier information for src/registry.
-- The client's dependants, owners and the information his suppliers keep
-- about him: the columns their editors write, with the codes they accept.

ALTER TABLE talda_fin.dependentes
    ADD COLUMN IF NOT EXISTS data_nascimento  timestamp(0),
    ADD COLUMN IF NOT EXISTS sexo             varchar(1) DEFAULT 'M'
        CONSTRAINT ck_dependentes_sexo CHECK (sexo IN ('M', 'F')),
    ADD COLUMN IF NOT EXISTS grau_parentesco  numeric(2) DEFAULT 1
        CONSTRAINT ck_dependentes_grau CHECK (grau_parentesco BETWEEN 1 AND 8),
    ADD COLUMN IF NOT EXISTS rg               varchar(20),
    ADD COLUMN IF NOT EXISTS inativo          numeric(1) DEFAULT 0 NOT NULL
        CONSTRAINT ck_dependentes_inativo CHECK (inativo IN (0, 1));

-- The owner's document is typed without punctuation: 11 digits (CPF) or 14 (CNPJ).
ALTER TABLE talda_fin.cliente_proprietario
    ADD COLUMN IF NOT EXISTS data_entrada  timestamp(0);
CREATE INDEX IF NOT EXISTS cliente_proprietario_cpf
    ON talda_fin.cliente_proprietario (cpf_cnpj);

CREATE TABLE IF NOT EXISTS talda_fin.tipo_informacao (
    id_tipo_informacao  numeric(10) CONSTRAINT pk_tipo_informacao PRIMARY KEY,
    descricao           varchar(60) NOT NULL,
    -- 1: only the values listed for the type are accepted.
    restricao_valor     numeric(1) DEFAULT 0 NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_fin.tipo_informacao_valor (
    id_tipo_informacao  numeric(10) NOT NULL
                        CONSTRAINT fk_tipo_informacao_valor_tipo
                        REFERENCES talda_fin.tipo_informacao ON DELETE CASCADE,
    valor               varchar(60) NOT NULL,
    descricao           varchar(100),
    CONSTRAINT pk_tipo_informacao_valor PRIMARY KEY (id_tipo_informacao, valor)
);

ALTER TABLE talda_fin.cliente_fornecedor
    ADD COLUMN IF NOT EXISTS id_tipo_informacao  numeric(10)
        CONSTRAINT fk_cliente_fornecedor_tipo REFERENCES talda_fin.tipo_informacao,
    ADD COLUMN IF NOT EXISTS valor               varchar(60);
ALTER TABLE talda_fin.cliente_fornecedor
    ADD CONSTRAINT fk_cliente_fornecedor_fornec
        FOREIGN KEY (codigo_fornecedor) REFERENCES talda_mat.fornecedor;
