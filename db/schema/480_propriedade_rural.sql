-- A farming client's rural properties for src/registry.
-- The rural properties of a farming client: address, notary's office,
-- technical data, possession and collection post, with the lists hanging from
-- each property (crop lines, plots, partners, lessee contracts and land
-- registrations) and the reference tables they name.

-- Units of measure and states. Properties and crop lines keep the codes
-- without a reference: a code the table does not hold leaves the row out of
-- the screen's lists, which join these tables.
CREATE TABLE IF NOT EXISTS talda_mat.unidade_medida (
    codigo_unidade_medida  varchar(6) CONSTRAINT pk_unidade_medida PRIMARY KEY,
    descricao              varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_mat.estado (
    uf    varchar(2) CONSTRAINT pk_estado PRIMARY KEY,
    nome  varchar(60) NOT NULL
);

CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_variedade;
CREATE TABLE IF NOT EXISTS talda_agr.variedade (
    id_variedade      numeric(10) CONSTRAINT pk_variedade PRIMARY KEY,
    codigo_variedade  varchar(10) NOT NULL CONSTRAINT uk_variedade_codigo UNIQUE,
    descricao         varchar(100) NOT NULL
);

-- Where a farm's harvest is collected.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_posto_coleta;
CREATE TABLE IF NOT EXISTS talda_agr.posto_coleta (
    id_posto_coleta      numeric(10) CONSTRAINT pk_posto_coleta PRIMARY KEY,
    codigo_posto_coleta  varchar(10) NOT NULL CONSTRAINT uk_posto_coleta_codigo UNIQUE,
    nome_posto           varchar(100) NOT NULL
);

-- The property. A new property takes its key as its code; "P" owner, "A"
-- lessee.
ALTER TABLE talda_agr.propriedade_rural DROP COLUMN IF EXISTS descricao;
ALTER TABLE talda_agr.propriedade_rural
    ADD COLUMN IF NOT EXISTS codigo_propriedade_rural     numeric(12),
    ADD COLUMN IF NOT EXISTS nome                         varchar(100),
    ADD COLUMN IF NOT EXISTS endereco                     varchar(100),
    ADD COLUMN IF NOT EXISTS complemento                  varchar(60),
    ADD COLUMN IF NOT EXISTS cep                          varchar(9),
    ADD COLUMN IF NOT EXISTS cidade                       varchar(60),
    ADD COLUMN IF NOT EXISTS uf                           varchar(2),
    ADD COLUMN IF NOT EXISTS fone                         varchar(20),
    ADD COLUMN IF NOT EXISTS celular                      varchar(20),
    ADD COLUMN IF NOT EXISTS inscricao_estadual           varchar(20),
    ADD COLUMN IF NOT EXISTS cartorio                     varchar(100),
    ADD COLUMN IF NOT EXISTS cidade_cartorio              varchar(60),
    ADD COLUMN IF NOT EXISTS uf_cartorio                  varchar(2),
    ADD COLUMN IF NOT EXISTS fone_cartorio                varchar(20),
    ADD COLUMN IF NOT EXISTS area_total                   numeric(15,4),
    ADD COLUMN IF NOT EXISTS unidade_area                 varchar(6),
    ADD COLUMN IF NOT EXISTS area_propria                 numeric(15,4),
    ADD COLUMN IF NOT EXISTS area_arrendada               numeric(15,4),
    ADD COLUMN IF NOT EXISTS produtos_usados              varchar(200),
    ADD COLUMN IF NOT EXISTS coordenada_geo_referenciada  varchar(100),
    ADD COLUMN IF NOT EXISTS produtividade                numeric(15,4),
    ADD COLUMN IF NOT EXISTS unidade_produtividade        varchar(6),
    ADD COLUMN IF NOT EXISTS agronomo                     varchar(100),
    ADD COLUMN IF NOT EXISTS fone_agronomo                varchar(20),
    ADD COLUMN IF NOT EXISTS celular_agronomo             varchar(20),
    ADD COLUMN IF NOT EXISTS contato_agronomo             varchar(100),
    ADD COLUMN IF NOT EXISTS plantio_direto               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS nivel_tecnologico            varchar(30),
    ADD COLUMN IF NOT EXISTS agricultura_precisao         varchar(100),
    ADD COLUMN IF NOT EXISTS possui_agricultura_precisao  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS responsavel_tecnico          varchar(100),
    ADD COLUMN IF NOT EXISTS fone_responsavel_tecnico     varchar(20),
    ADD COLUMN IF NOT EXISTS administrador                varchar(100),
    ADD COLUMN IF NOT EXISTS fone_administrador           varchar(20),
    ADD COLUMN IF NOT EXISTS comprador                    varchar(100),
    ADD COLUMN IF NOT EXISTS fone_comprador               varchar(20),
    ADD COLUMN IF NOT EXISTS nome_grupo                   varchar(100),
    ADD COLUMN IF NOT EXISTS tipo_posse                   varchar(1) DEFAULT 'P'
        CONSTRAINT ck_propriedade_rural_tipo_posse CHECK (tipo_posse IN ('P', 'A')),
    ADD COLUMN IF NOT EXISTS id_posto_coleta              numeric(10)
        CONSTRAINT fk_propriedade_rural_posto REFERENCES talda_agr.posto_coleta;
CREATE INDEX IF NOT EXISTS propriedade_rural_entidade
    ON talda_agr.propriedade_rural (id_entidade);

-- The lists of a property go with it.

-- Crops planted per season: SAFRA_SAFRINHA 1 main season, 0 off-season.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_propriedade_rural_cultura;
CREATE TABLE IF NOT EXISTS talda_agr.propriedade_rural_cultura (
    id_propriedade_rural_cultura  numeric(12) CONSTRAINT pk_propriedade_rural_cultura PRIMARY KEY,
    id_propriedade_rural          numeric(12) NOT NULL
                                  CONSTRAINT fk_prop_rural_cultura_propriedade
                                  REFERENCES talda_agr.propriedade_rural ON DELETE CASCADE,
    id_cultura                    numeric(10)
                                  CONSTRAINT fk_prop_rural_cultura_cultura
                                  REFERENCES talda_agr.cultura
                                  CONSTRAINT ck_prop_rural_cultura_cultura
                                  CHECK (id_cultura IS NOT NULL),
    id_variedade                  numeric(10)
                                  CONSTRAINT fk_prop_rural_cultura_variedade
                                  REFERENCES talda_agr.variedade,
    safra_safrinha                numeric(1) DEFAULT 1,
    area_plantio                  numeric(15,4),
    unidade_plantio               varchar(6),
    produtividade_estimada        numeric(15,4),
    unidade_produtividade         varchar(6)
);
CREATE INDEX IF NOT EXISTS propriedade_rural_cultura_prop
    ON talda_agr.propriedade_rural_cultura (id_propriedade_rural);

-- Plots with the crop and variety planted before and now.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_talhao;
CREATE TABLE IF NOT EXISTS talda_agr.talhao (
    id_talhao                    numeric(12) CONSTRAINT pk_talhao PRIMARY KEY,
    id_propriedade_rural         numeric(12) NOT NULL
                                 CONSTRAINT fk_talhao_propriedade
                                 REFERENCES talda_agr.propriedade_rural ON DELETE CASCADE,
    nome                         varchar(100),
    area                         numeric(15,4),
    unidade_area                 varchar(6),
    id_cultura_anterior          numeric(10) CONSTRAINT fk_talhao_cultura_anterior
                                 REFERENCES talda_agr.cultura,
    id_variedade_anterior        numeric(10) CONSTRAINT fk_talhao_variedade_anterior
                                 REFERENCES talda_agr.variedade,
    id_cultura_atual             numeric(10) CONSTRAINT fk_talhao_cultura_atual
                                 REFERENCES talda_agr.cultura,
    id_variedade_atual           numeric(10) CONSTRAINT fk_talhao_variedade_atual
                                 REFERENCES talda_agr.variedade,
    coordenada_geo_referenciada  varchar(100)
);
CREATE INDEX IF NOT EXISTS talhao_propriedade ON talda_agr.talhao (id_propriedade_rural);

CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_socio;
CREATE TABLE IF NOT EXISTS talda_agr.socio (
    id_socio              numeric(12) CONSTRAINT pk_socio PRIMARY KEY,
    id_propriedade_rural  numeric(12) NOT NULL
                          CONSTRAINT fk_socio_propriedade
                          REFERENCES talda_agr.propriedade_rural ON DELETE CASCADE,
    nome                  varchar(100),
    documento             varchar(20),
    percentual_capital    numeric(15,2)
);
CREATE INDEX IF NOT EXISTS socio_propriedade ON talda_agr.socio (id_propriedade_rural);

-- Lessee contracts: validity in months and the due date proposed from it.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_propriedade_rural_arrendat;
CREATE TABLE IF NOT EXISTS talda_agr.propriedade_rural_arrendat (
    id_propriedade_rural_arrendat   numeric(12) CONSTRAINT pk_propriedade_rural_arrendat
                                    PRIMARY KEY,
    id_propriedade_rural            numeric(12) NOT NULL
                                    CONSTRAINT fk_prop_rural_arrendat_propriedade
                                    REFERENCES talda_agr.propriedade_rural ON DELETE CASCADE,
    validade_contrato               numeric(5),
    data_vencimento                 timestamp(0),
    numero_registro                 varchar(30),
    nome_proprietario_arrendatario  varchar(100),
    valor_custo_contrato            numeric(15,2) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS propriedade_rural_arrendat_prop
    ON talda_agr.propriedade_rural_arrendat (id_propriedade_rural);

-- Land registrations, areas in hectares.
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_propriedade_rural_matricula;
CREATE TABLE IF NOT EXISTS talda_agr.propriedade_rural_matricula (
    id_propriedade_rural_matricula  numeric(12) CONSTRAINT pk_propriedade_rural_matricula
                                    PRIMARY KEY,
    id_propriedade_rural            numeric(12) NOT NULL
                                    CONSTRAINT fk_prop_rural_matricula_propriedade
                                    REFERENCES talda_agr.propriedade_rural ON DELETE CASCADE,
    numero_matricula                varchar(30),
    area_plantada                   numeric(15,4),
    area_total                      numeric(15,4)
);
CREATE INDEX IF NOT EXISTS propriedade_rural_matricula_prop
    ON talda_agr.propriedade_rural_matricula (id_propriedade_rural);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_AGR.CK_PROP_RURAL_CULTURA_CULTURA', 'Informe uma cultura cadastrada.'),
    ('TALDA_AGR.CK_PROPRIEDADE_RURAL_TIPO_POSSE',
     'Tipo de posse inválido: informe Proprietário ou Arrendatário.')
ON CONFLICT (nome_constraint) DO NOTHING;
