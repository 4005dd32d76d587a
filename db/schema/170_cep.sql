-- Cities and postcodes for src/registry.
-- Cities and postcodes: the local tables the entity screens check addresses
-- against, kept by hand in the postcode register or copied from the postcode
-- service as it confirms each postcode.

CREATE SEQUENCE talda_fin.sq_cidade;
CREATE TABLE talda_fin.cidade (
    id_cidade              numeric(10) CONSTRAINT pk_cidade PRIMARY KEY,
    codigo                 numeric(10),
    descricao              varchar(100) NOT NULL,
    uf                     varchar(2) NOT NULL,
    codigo_municipio_ibge  numeric(10)
);
-- The postcode look-up finds a city by state and exact name; the
-- taxpayer-registry look-up by its IBGE code.
CREATE INDEX cidade_uf_descricao ON talda_fin.cidade (uf, descricao);
CREATE INDEX cidade_municipio_ibge ON talda_fin.cidade (codigo_municipio_ibge);

-- A postcode is kept with its dash ("01310-100"). Its city is not enforced:
-- the register accepts a city code that does not exist and lists the
-- postcode without a city name.
CREATE TABLE talda_fin.cep (
    cep            varchar(9) CONSTRAINT pk_cep PRIMARY KEY
                   CONSTRAINT ck_cep_formato CHECK (cep ~ '^[0-9]{5}-[0-9]{3}$'),
    logradouro     varchar(100),
    codigo_cidade  numeric(10),
    bairro         varchar(100)
);
CREATE INDEX cep_codigo_cidade ON talda_fin.cep (codigo_cidade);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_FIN.PK_CEP', 'CEP já cadastrado.'),
    ('TALDA_FIN.CK_CEP_FORMATO', 'CEP inválido: informe os oito dígitos, no formato 99999-999.'),
    ('TALDA_FIN.PK_CIDADE', 'Cidade já cadastrada.');
