-- Parties, their contacts and roles (the entity hub) for src/registry.
-- The entity registry's hub: a party's identity and address, its contacts,
-- the roles it holds and who may register which role, and the tables the
-- role rows live in (only the columns the hub reads and copies).

CREATE SCHEMA IF NOT EXISTS talda_pec;
CREATE SCHEMA IF NOT EXISTS talda_coop;
CREATE SCHEMA IF NOT EXISTS talda_fro;
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['talda_pec', 'talda_coop', 'talda_fro']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO talda_user', s);
    END LOOP;
END
$$;

-- Switches of the entity form (1 = on).
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS nomenclatura_registro_exterior  varchar(30),
    ADD COLUMN IF NOT EXISTS valida_ruc_registro_exterior    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exterior_nomenclatura_fisica    varchar(30),
    ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_fisica  varchar(40),
    ADD COLUMN IF NOT EXISTS exterior_mascara_pessoa_jurid   varchar(40),
    ADD COLUMN IF NOT EXISTS utiliza_telemarketing           numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS obrigatoriedade_telefone        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS entidade_inicio_valida_email    timestamp(0),
    ADD COLUMN IF NOT EXISTS analise_credito_terceiros       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS mascara_cnpj                    varchar(40) DEFAULT '99.999.999/9999-99;1;_',
    ADD COLUMN IF NOT EXISTS mascara_cpf                     varchar(40) DEFAULT '999.999.999-99;1;_',
    ADD COLUMN IF NOT EXISTS utiliza_controle_cnpj_temp      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS validar_cnpj_cpf                numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS validar_inscricao_estadual      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aprovacao_limite_credito        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS validar_endereco_cliente        numeric(1) DEFAULT 0;

CREATE TABLE talda_fis.pais (
    id_pais      numeric(10) CONSTRAINT pk_pais PRIMARY KEY,
    codigo_pais  numeric(5) NOT NULL CONSTRAINT uk_pais_codigo UNIQUE,
    descricao    varchar(60) NOT NULL
);
INSERT INTO talda_fis.pais (id_pais, codigo_pais, descricao) VALUES
    (1, 55, 'BRASIL'), (2, 5860, 'PARAGUAI'), (3, 54, 'ARGENTINA'), (4, 1, 'ESTADOS UNIDOS');

-- The party's identity, address and contact columns.
ALTER TABLE talda_ven.entidade
    ADD COLUMN IF NOT EXISTS id_setup_tipo_cadastro        numeric(10),
    ADD COLUMN IF NOT EXISTS endereco                      varchar(60),
    ADD COLUMN IF NOT EXISTS numero                        varchar(10),
    ADD COLUMN IF NOT EXISTS bairro                        varchar(40),
    ADD COLUMN IF NOT EXISTS cidade                        varchar(60),
    ADD COLUMN IF NOT EXISTS cep                           varchar(9),
    ADD COLUMN IF NOT EXISTS uf                            varchar(2),
    ADD COLUMN IF NOT EXISTS caixa_postal                  varchar(10),
    ADD COLUMN IF NOT EXISTS fone                          varchar(20),
    ADD COLUMN IF NOT EXISTS fax                           varchar(20),
    ADD COLUMN IF NOT EXISTS tipo_entidade                 varchar(1),
    ADD COLUMN IF NOT EXISTS rg_inscricao                  varchar(20),
    ADD COLUMN IF NOT EXISTS inscricao_municipal           varchar(20),
    ADD COLUMN IF NOT EXISTS aprovacao                     varchar(1),
    ADD COLUMN IF NOT EXISTS data_validade                 timestamp(0),
    ADD COLUMN IF NOT EXISTS observacao                    varchar(4000),
    ADD COLUMN IF NOT EXISTS codigo_antigo                 varchar(20),
    ADD COLUMN IF NOT EXISTS ierg                          varchar(20),
    ADD COLUMN IF NOT EXISTS celular                       varchar(20),
    ADD COLUMN IF NOT EXISTS contato                       varchar(60),
    ADD COLUMN IF NOT EXISTS comissao                      numeric(7,4),
    ADD COLUMN IF NOT EXISTS data_nascimento               timestamp(0),
    ADD COLUMN IF NOT EXISTS data_cadastro                 timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario                       varchar(30),
    ADD COLUMN IF NOT EXISTS regime_especial               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS complemento_endereco          varchar(60),
    ADD COLUMN IF NOT EXISTS documento_temporario          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_pais                       numeric(10)
                             CONSTRAINT fk_entidade_pais REFERENCES talda_fis.pais,
    ADD COLUMN IF NOT EXISTS simples_nacional              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS numero_rg                     varchar(20),
    ADD COLUMN IF NOT EXISTS senha_email_remetente         varchar(200),
    ADD COLUMN IF NOT EXISTS codigo_cnae                   varchar(10),
    ADD COLUMN IF NOT EXISTS nao_contribuinte_icms         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS parte_relacionada             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_bloqueio_desbloqueio     timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_bloqueio_desbloqueio  varchar(30);
-- A party registered through the form carries its person type and a document;
-- older rows written elsewhere may still lack both.
ALTER TABLE talda_ven.entidade
    ADD CONSTRAINT ven0580_0009 CHECK (tipo_entidade IS NULL OR cpf_cnpj IS NOT NULL);
CREATE INDEX entidade_cpf_cnpj ON talda_ven.entidade (cpf_cnpj);
CREATE INDEX entidade_cpf_cnpj_digitos ON talda_ven.entidade (talda.so_numero(cpf_cnpj));

-- The person type under its older name follows the registry's.
CREATE FUNCTION talda_ven.entidade_tipo_pessoa() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.tipo_entidade IS NOT NULL THEN
        NEW.tipo_pessoa := NEW.tipo_entidade;
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER entidade_tipo_pessoa BEFORE INSERT OR UPDATE ON talda_ven.entidade
    FOR EACH ROW EXECUTE FUNCTION talda_ven.entidade_tipo_pessoa();

CREATE SEQUENCE talda_ven.sq_telefone_entidade;
CREATE TABLE talda_ven.telefone_entidade (
    id_telefone_entidade  numeric(12) CONSTRAINT pk_telefone_entidade PRIMARY KEY,
    id_entidade           numeric(12) NOT NULL
                          CONSTRAINT fk_telefone_entidade_entidade REFERENCES talda_ven.entidade,
    tipo_telefone         varchar(2) NOT NULL
                          CONSTRAINT ck_telefone_entidade_tipo
                          CHECK (tipo_telefone IN ('PR', 'CO', 'RS', 'CE', 'OU', 'RC', 'FX')),
    ddi                   numeric(4),
    ddd                   numeric(4),
    numero_telefone       numeric(12)
);
CREATE INDEX telefone_entidade_entidade ON talda_ven.telefone_entidade (id_entidade);

-- The e-mail kinds of a party's addresses.
CREATE VIEW talda_ven.v_tipo_email AS
SELECT t.codigo::varchar(2) AS codigo, t.descricao::varchar(40) AS descricao
  FROM (VALUES ('FA', 'Faturamento'), ('FI', 'Financeiro'), ('CO', 'Comercial'),
               ('EX', 'Exportação'), ('PE', 'Pessoal'), ('CP', 'Compras'),
               ('XM', 'Arquivo XML')) t (codigo, descricao);

-- The roles a party may hold, by their fixed codes.
CREATE TABLE talda_ven.tipo_entidade (
    id_tipo_entidade      numeric(10) CONSTRAINT pk_tipo_entidade PRIMARY KEY,
    codigo_tipo_entidade  numeric(5) NOT NULL CONSTRAINT uk_tipo_entidade_codigo UNIQUE,
    descricao             varchar(40) NOT NULL,
    ativado               numeric(1) DEFAULT 1 NOT NULL
);
INSERT INTO talda_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES
    (11, 1, 'CLIENTE'), (12, 2, 'REPRESENTANTE'), (13, 3, 'FORNECEDOR'),
    (14, 4, 'TRANSPORTADORA'), (15, 5, 'PECUARISTA'), (16, 6, 'ASSESSOR PECUARIO'),
    (17, 7, 'FUNCIONARIO'), (19, 9, 'COOPERADO'), (20, 10, 'TERCEIRO');

CREATE SEQUENCE talda_ven.sq_relacionamento_entidade;
CREATE TABLE talda_ven.relacionamento_entidade (
    id_relacionamento_entidade  numeric(12) CONSTRAINT pk_relacionamento_entidade PRIMARY KEY,
    id_entidade                 numeric(12) NOT NULL
                                CONSTRAINT fk_relac_entidade_entidade REFERENCES talda_ven.entidade,
    id_tipo_entidade            numeric(10) NOT NULL
                                CONSTRAINT fk_relac_entidade_tipo REFERENCES talda_ven.tipo_entidade,
    CONSTRAINT uk_relacionamento_entidade UNIQUE (id_entidade, id_tipo_entidade)
);

-- Which roles a database user may register, approve or fully maintain.
CREATE TABLE talda_ven.setup_entidade (
    id_setup_entidade  numeric(10) CONSTRAINT pk_setup_entidade PRIMARY KEY,
    username           varchar(30) NOT NULL
);
CREATE TABLE talda_ven.item_setup_entidade (
    id_item_setup_entidade  numeric(10) CONSTRAINT pk_item_setup_entidade PRIMARY KEY,
    id_setup_entidade       numeric(10) NOT NULL
                            CONSTRAINT fk_item_setup_setup REFERENCES talda_ven.setup_entidade,
    id_tipo_entidade        numeric(10) NOT NULL
                            CONSTRAINT fk_item_setup_tipo REFERENCES talda_ven.tipo_entidade,
    permissao_cadastro      numeric(1) DEFAULT 0 NOT NULL,
    permissao_aprovacao     numeric(1) DEFAULT 0 NOT NULL,
    permissao_full          numeric(1) DEFAULT 0 NOT NULL,
    altera_cpf_cnpj         numeric(1) DEFAULT 0 NOT NULL
);

-- Staff: birth, dismissal and situation ('D' dismissed), and the rights the
-- entity form checks.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS data_nascimento               timestamp(0),
    ADD COLUMN IF NOT EXISTS data_demissao                 timestamp(0),
    ADD COLUMN IF NOT EXISTS situacao                      varchar(1),
    ADD COLUMN IF NOT EXISTS nome_mae                      varchar(60),
    ADD COLUMN IF NOT EXISTS numero_pis                    varchar(20),
    ADD COLUMN IF NOT EXISTS permite_bloquear_entidade     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desbloquear_entidade  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_incluir_agente        numeric(1) DEFAULT 0;

-- The identity copied into the supplier, agent and client rows.
ALTER TABLE talda_mat.fornecedor
    ADD COLUMN IF NOT EXISTS uf                  varchar(2),
    ADD COLUMN IF NOT EXISTS endereco            varchar(60),
    ADD COLUMN IF NOT EXISTS numero              varchar(10),
    ADD COLUMN IF NOT EXISTS bairro              varchar(40),
    ADD COLUMN IF NOT EXISTS cidade              varchar(60),
    ADD COLUMN IF NOT EXISTS cep                 varchar(9),
    ADD COLUMN IF NOT EXISTS cgc                 varchar(18),
    ADD COLUMN IF NOT EXISTS inscricao_estadual  varchar(20),
    ADD COLUMN IF NOT EXISTS fone                varchar(20),
    ADD COLUMN IF NOT EXISTS fax                 varchar(20),
    ADD COLUMN IF NOT EXISTS caixa_postal        varchar(10),
    ADD COLUMN IF NOT EXISTS tipo_pessoa         varchar(1),
    ADD COLUMN IF NOT EXISTS e_mail              varchar(200);
ALTER TABLE talda_fin.representante
    ADD COLUMN IF NOT EXISTS tipo_pessoa            varchar(1),
    ADD COLUMN IF NOT EXISTS inscricao_estadual_rg  varchar(20),
    ADD COLUMN IF NOT EXISTS cep                    varchar(9),
    ADD COLUMN IF NOT EXISTS endereco               varchar(60),
    ADD COLUMN IF NOT EXISTS numero                 varchar(10),
    ADD COLUMN IF NOT EXISTS bairro                 varchar(40),
    ADD COLUMN IF NOT EXISTS cidade                 varchar(60),
    ADD COLUMN IF NOT EXISTS uf                     varchar(2),
    ADD COLUMN IF NOT EXISTS caixa_postal           varchar(10),
    ADD COLUMN IF NOT EXISTS fax                    varchar(20),
    ADD COLUMN IF NOT EXISTS fone_celular           varchar(20);
-- ORIGEM 'C' = registered in the client screen; others come from elsewhere
-- (pre-registration, integrations) and are not deleted from the hub.
ALTER TABLE talda_fin.cliente
    ADD COLUMN IF NOT EXISTS origem                   varchar(1) DEFAULT 'C',
    ADD COLUMN IF NOT EXISTS limite_credito_ajustado  numeric(15,2);
ALTER TABLE talda_fin.ocorrencia_cliente ADD COLUMN IF NOT EXISTS arquivo text;

CREATE VIEW talda_fin.v_cliente AS SELECT c.* FROM talda_fin.cliente c;

CREATE SEQUENCE talda_fin.sq_limite_solicitacao;
CREATE TABLE talda_fin.limite_solicitacao (
    id_limite_solicitacao  numeric(12) CONSTRAINT pk_limite_solicitacao PRIMARY KEY,
    codigo_cliente         numeric(12) NOT NULL
                           CONSTRAINT fk_limite_solicitacao_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    data                   timestamp(0) NOT NULL,
    usuario                varchar(30),
    valor_solicitado       numeric(15,2),
    situacao               varchar(1) NOT NULL,
    motivo                 varchar(200)
);

CREATE SEQUENCE talda_pec.sq_assessor_pecuario;
CREATE TABLE talda_pec.assessor_pecuario (
    id_assessor_pecuario  numeric(12) CONSTRAINT pk_assessor_pecuario PRIMARY KEY,
    id_entidade           numeric(12) NOT NULL
                          CONSTRAINT fk_assessor_pecuario_entidade REFERENCES talda_ven.entidade,
    id_tipo_comissao      numeric(10)
);
CREATE TABLE talda_pec.pecuarista (
    id_entidade  numeric(12) CONSTRAINT pk_pecuarista PRIMARY KEY
                 CONSTRAINT fk_pecuarista_entidade REFERENCES talda_ven.entidade,
    cpf_cnpj     varchar(18)
);

CREATE SEQUENCE talda_ven.sq_transportadora;
CREATE TABLE talda_ven.transportadora (
    sequencial_transportadora  numeric(10) CONSTRAINT pk_transportadora PRIMARY KEY,
    id_entidade                numeric(12)
                               CONSTRAINT fk_transportadora_entidade REFERENCES talda_ven.entidade,
    razao_social               varchar(60) NOT NULL,
    endereco                   varchar(60),
    numero                     varchar(10),
    bairro                     varchar(40),
    cidade                     varchar(60),
    cep                        varchar(9),
    uf                         varchar(2),
    cgc                        varchar(18),
    inscricao_estadual         varchar(20),
    telefone                   varchar(20),
    fax                        varchar(20)
);

CREATE SEQUENCE talda_coop.sq_cooperado;
CREATE TABLE talda_coop.cooperado (
    id_cooperado               numeric(12) CONSTRAINT pk_cooperado PRIMARY KEY,
    codigo_cooperado           numeric(12),
    data_admissao              timestamp(0),
    data_desligamento          timestamp(0),
    id_entidade                numeric(12) NOT NULL
                               CONSTRAINT fk_cooperado_entidade REFERENCES talda_ven.entidade,
    sequencial_transportadora  numeric(10),
    tipo_carreto               varchar(1)
);

-- Vehicle owners, by document.
CREATE TABLE talda_fro.proprietario (
    id_proprietario  numeric(12) CONSTRAINT pk_proprietario PRIMARY KEY,
    cnpj_cpf         varchar(18) NOT NULL
);

GRANT USAGE ON SCHEMA talda_pec, talda_coop, talda_fro TO talda_user;

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_VEN.UK_RELACIONAMENTO_ENTIDADE', 'A entidade já possui este tipo.'),
    ('TALDA_VEN.CK_TELEFONE_ENTIDADE_TIPO', 'Tipo de Telefone inválido!');
