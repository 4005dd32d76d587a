-- Configuration, companies, preferences, screen rights and parties for src/frame.
-- What the frame's routines read: configuration, companies, user preferences,
-- screen rights, parties and the small look-ups of the routine unit.

CREATE VIEW talda.dual AS SELECT 'X'::varchar(1) AS dummy;
GRANT SELECT ON talda.dual TO talda_user;

-- The single-row configuration table: each switch is a column. Subsystems add
-- their own columns in their files.
CREATE TABLE talda.config_talda (
    id_config                  numeric(1) NOT NULL DEFAULT 1 CONSTRAINT pk_config_talda PRIMARY KEY
                               CONSTRAINT ck_config_talda_unica CHECK (id_config = 1),
    codigo_pais_empresa        numeric(5) DEFAULT 55,
    utiliza_webservice_cep     numeric(1) DEFAULT 0,
    utiliza_folha_pagamento    numeric(1) DEFAULT 0,
    utiliza_replicacao_dados   numeric(1) DEFAULT 0,
    utiliza_empresa_local      numeric(1) DEFAULT 0,
    moeda_nacional             varchar(10) DEFAULT 'R$'
);
INSERT INTO talda.config_talda (id_config) VALUES (1);

CREATE TABLE talda_fis.empresa (
    codigo_empresa  numeric(5) CONSTRAINT pk_empresa PRIMARY KEY,
    razao_social    varchar(60) NOT NULL,
    fantasia        varchar(60),
    cgc             varchar(18),
    cidade          varchar(60),
    uf              varchar(2),
    ramo_atividade  varchar(2),
    logotipo        bytea
);

-- Per-user screen preferences, one row per user and key.
CREATE SEQUENCE talda.sq_preferencia_usuario;
CREATE TABLE talda.preferencia_usuario (
    id_preferencia_usuario  numeric(12) CONSTRAINT pk_preferencia_usuario PRIMARY KEY,
    username                varchar(30) NOT NULL,
    form                    varchar(100) NOT NULL,
    preferencia             bytea,
    CONSTRAINT uk_preferencia_usuario UNIQUE (username, form)
);

-- Staff, keyed for the module by their database user.
CREATE TABLE talda_rh.funcionario (
    codigo_empresa      numeric(5) NOT NULL,
    codigo_funcionario  numeric(10) NOT NULL,
    id_entidade         numeric(12),
    nome                varchar(60) NOT NULL,
    username            varchar(30),
    tipo                varchar(2) DEFAULT 'PR',
    codigo_re           varchar(20),
    CONSTRAINT pk_funcionario PRIMARY KEY (codigo_empresa, codigo_funcionario)
);
CREATE INDEX funcionario_username ON talda_rh.funcionario (username);

-- Screen rights: a row limits a user on a program; no row leaves him free.
CREATE TABLE talda.permissao_programa (
    username   varchar(30) NOT NULL,
    programa   numeric(6) NOT NULL,
    no_insert  numeric(1) DEFAULT 0 NOT NULL,
    no_update  numeric(1) DEFAULT 0 NOT NULL,
    no_delete  numeric(1) DEFAULT 0 NOT NULL,
    CONSTRAINT pk_permissao_programa PRIMARY KEY (username, programa)
);

-- The program (screen) the session works in, set by the host or a screen.
CREATE PROCEDURE pkg_talda.set_programa(p_programa numeric)
LANGUAGE sql AS $$
    SELECT set_config('pkg_talda.programa', p_programa::text, false);
$$;

CREATE FUNCTION pkg_talda.get_programa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_talda.programa', true), '')::numeric;
$$;

-- 1 when the session's user may not insert, update or delete in the current
-- program; NULL when nothing limits him (the screens read NVL(…, 0)).
CREATE FUNCTION pkg_talda.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT p.no_insert FROM talda.permissao_programa p
     WHERE p.username = session_user AND p.programa = pkg_talda.get_programa();
$$;

CREATE FUNCTION pkg_talda.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT p.no_update FROM talda.permissao_programa p
     WHERE p.username = session_user AND p.programa = pkg_talda.get_programa();
$$;

CREATE FUNCTION pkg_talda.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT p.no_delete FROM talda.permissao_programa p
     WHERE p.username = session_user AND p.programa = pkg_talda.get_programa();
$$;

-- Parties. Subsystems add their columns in their files.
CREATE SEQUENCE talda_ven.sq_entidade;
CREATE TABLE talda_ven.entidade (
    id_entidade      numeric(12) CONSTRAINT pk_entidade PRIMARY KEY,
    codigo_entidade  numeric(12) NOT NULL CONSTRAINT uk_entidade_codigo UNIQUE,
    tipo_pessoa      varchar(1) DEFAULT 'J' NOT NULL,
    cpf_cnpj         varchar(18),
    nome             varchar(60) NOT NULL,
    fantasia         varchar(60),
    ativa            numeric(1) DEFAULT 1 NOT NULL
);

CREATE TABLE talda_ven.categoria_pedido (
    sequencial_categoria_pedido  numeric(10) CONSTRAINT pk_categoria_pedido PRIMARY KEY,
    descricao                    varchar(60) NOT NULL,
    ativa                        numeric(1) DEFAULT 1 NOT NULL
);

CREATE TABLE talda_ven.layout_exp (
    id_layout_exp  numeric(10) CONSTRAINT pk_layout_exp PRIMARY KEY,
    descricao      varchar(60) NOT NULL,
    destino        varchar(2),
    ativo          numeric(1) DEFAULT 1 NOT NULL
);

-- Boleto printing homologated per collection species and bank account.
CREATE TABLE talda_fin.homologacao_boleto (
    id_especie_cobranca        numeric(10) NOT NULL,
    sequencial_conta_corrente  numeric(10) NOT NULL,
    versao_patch               varchar(20),
    homologado                 numeric(1) DEFAULT 0,
    chave_boleto               varchar(100),
    CONSTRAINT pk_homologacao_boleto PRIMARY KEY (id_especie_cobranca, sequencial_conta_corrente)
);

-- Releases of a payable title's due date to a user.
CREATE TABLE talda_fin.liberacao_vencimento_pagar (
    codigo_empresa     numeric(5) NOT NULL,
    codigo_fornecedor  numeric(12) NOT NULL,
    numero_titulo      varchar(20) NOT NULL,
    usuario_liberado   varchar(30) NOT NULL,
    data_vencimento    timestamp(0) NOT NULL,
    CONSTRAINT pk_liberacao_vencimento_pagar
        PRIMARY KEY (codigo_empresa, codigo_fornecedor, numero_titulo, usuario_liberado, data_vencimento)
);

CREATE SCHEMA pkg_titulo_pagar;
CREATE SCHEMA pkg_titulo_receber;
GRANT USAGE ON SCHEMA pkg_titulo_pagar, pkg_titulo_receber TO talda_user;

-- 1 when the due date of the supplier's title was released to the user, else 0.
CREATE FUNCTION pkg_titulo_pagar.liberacaovencimentopagar(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo text,
    p_usuario_liberado text, p_data_vencimento timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
        SELECT FROM talda_fin.liberacao_vencimento_pagar l
         WHERE l.codigo_empresa = p_codigo_empresa
           AND l.codigo_fornecedor = p_codigo_fornecedor
           AND l.numero_titulo = p_numero_titulo
           AND l.usuario_liberado = p_usuario_liberado
           AND l.data_vencimento = date_trunc('day', p_data_vencimento)) THEN 1 ELSE 0 END;
$$;

-- A receivable title's number for an instalment: the number, the separator
-- ('-' when none is given) and the instalment left-filled with zeros to the
-- width of the format ('00' when none is given).
CREATE FUNCTION pkg_titulo_receber.formatanumerotituloreceber(
    p_codigo_empresa numeric, p_numero_titulo text, p_parcela numeric,
    p_separador text, p_formato text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT trim(p_numero_titulo) || coalesce(p_separador, '-')
           || lpad(p_parcela::bigint::text, greatest(length(coalesce(p_formato, '00')), 1), '0');
$$;
