-- The dependants and the company links of a person of TALDA_RH.FUNCIONARIO
-- (employee or third party) for src/roles. Both hang from the person's
-- CODIGO_FUNCIONARIO (unique since 790); the nationality and civil-state
-- tables the dependant form looks up come with the employee's code tables
-- (790), the states with the rural properties (480).

-- A dependant is always read with its nationality, civil state and state,
-- so none of them may be missing: a row without one would be stored and
-- never shown again.
CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_dependente;
CREATE TABLE IF NOT EXISTS talda_rh.dependente (
    id_dependente            numeric(12) CONSTRAINT pk_dependente PRIMARY KEY,
    codigo_funcionario       numeric(10) NOT NULL,
    id_nacionalidade         numeric(10) NOT NULL
                             CONSTRAINT fk_dependente_nacionalidade
                             REFERENCES talda_rh.nacionalidade (id_nacionalidade),
    id_estado_civil          numeric(10) NOT NULL
                             CONSTRAINT fk_dependente_estado_civil
                             REFERENCES talda_rh.estado_civil (id_estado_civil),
    nome                     varchar(60) NOT NULL,
    cpf                      varchar(14),
    data_nascimento          timestamp(0),
    local_nascimento         varchar(60),
    data_entrega_certidao    timestamp(0),
    grau_parentesco          numeric(2) NOT NULL DEFAULT 1
                             CONSTRAINT ck_dependente_grau_parentesco
                             CHECK (grau_parentesco BETWEEN 1 AND 9),
    depende_salario_familia  numeric(1) NOT NULL DEFAULT 0,
    depende_imposto_renda    numeric(1) NOT NULL DEFAULT 0,
    depende_plano_saude      numeric(1) NOT NULL DEFAULT 0,
    cartorio                 varchar(60),
    numero_registro          varchar(20),
    numero_livro             varchar(20),
    numero_folha             varchar(20),
    sexo                     varchar(1) NOT NULL DEFAULT 'F'
                             CONSTRAINT ck_dependente_sexo CHECK (sexo IN ('F', 'M')),
    uf                       varchar(2) NOT NULL
                             CONSTRAINT fk_dependente_estado REFERENCES talda_mat.estado (uf),
    data_frequencia_escolar  timestamp(0),
    data_ultima_vacinacao    timestamp(0)
);
CREATE INDEX IF NOT EXISTS dependente_codigo_funcionario
    ON talda_rh.dependente (codigo_funcionario);

-- The companies a person is linked to; a company once only.
CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_funcionario_empresa;
CREATE TABLE IF NOT EXISTS talda_rh.funcionario_empresa (
    sequencial_funcionario_empresa  numeric(12) CONSTRAINT pk_funcionario_empresa PRIMARY KEY,
    codigo_funcionario              numeric(10) NOT NULL,
    codigo_empresa                  numeric(5) NOT NULL
                                    CONSTRAINT fk_funcionario_empresa_empresa
                                    REFERENCES talda_fis.empresa (codigo_empresa),
    CONSTRAINT rh0586_0008 UNIQUE (codigo_funcionario, codigo_empresa)
);
