-- The employee screen's tabs: payroll codes and columns, the trial-period
-- contract, subordinates, the copy of another employee's payroll data, the
-- cost-object tree's level, and the one list of companies a user may work in.

-- ---------------------------------------------------------------- payroll codes

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tipo_folha', 'tipo_funcionario', 'horario_trabalho',
                             'tipo_pagamento', 'jornada_trabalho', 'plano_saude',
                             'causa_demissao', 'tipo_aviso']
    LOOP
        EXECUTE format('CREATE TABLE IF NOT EXISTS talda_rh.%I ('
                       ' id_%s numeric(10) CONSTRAINT pk_%s PRIMARY KEY,'
                       ' descricao varchar(100) NOT NULL)', t, t, t);
    END LOOP;
END
$$;
ALTER TABLE talda_rh.causa_demissao ADD COLUMN IF NOT EXISTS codigo_causa_demissao varchar(10);

CREATE TABLE IF NOT EXISTS talda_rh.sindicato (
    id_sindicato  numeric(10) CONSTRAINT pk_sindicato PRIMARY KEY,
    nome          varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_rh.cargo (
    id_cargo    numeric(10) CONSTRAINT pk_cargo PRIMARY KEY,
    descricao   varchar(100) NOT NULL,
    numero_cbo  varchar(10)
);
CREATE TABLE IF NOT EXISTS talda_rh.categoria_trabalhador (
    id_categoria_trabalhador      numeric(10) CONSTRAINT pk_categoria_trabalhador PRIMARY KEY,
    codigo_categoria_trabalhador  numeric(5) NOT NULL
                                  CONSTRAINT uk_categoria_trabalhador_codigo UNIQUE,
    descricao                     varchar(200) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_rh.caged (
    id_caged      numeric(10) CONSTRAINT pk_caged PRIMARY KEY,
    codigo_caged  varchar(10) NOT NULL CONSTRAINT uk_caged_codigo UNIQUE,
    descricao     varchar(100) NOT NULL
);

-- ---------------------------------------------------------------- payroll columns

ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS id_tipo_folha                   numeric(10),
    ADD COLUMN IF NOT EXISTS id_sindicato                    numeric(10),
    ADD COLUMN IF NOT EXISTS id_tipo_funcionario             numeric(10),
    ADD COLUMN IF NOT EXISTS id_cargo                        numeric(10),
    ADD COLUMN IF NOT EXISTS id_horario_trabalho             numeric(10),
    ADD COLUMN IF NOT EXISTS id_tipo_pagamento               numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_banco                    numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia                  varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia                  varchar(2),
    ADD COLUMN IF NOT EXISTS conta_bancaria                  varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta_bancaria           varchar(2),
    ADD COLUMN IF NOT EXISTS tipo_conta                      varchar(1),
    ADD COLUMN IF NOT EXISTS id_jornada_trabalho             numeric(10),
    ADD COLUMN IF NOT EXISTS id_categoria_trabalhador        numeric(10),
    ADD COLUMN IF NOT EXISTS id_plano_saude                  numeric(10),
    ADD COLUMN IF NOT EXISTS estagiario                      numeric(1),
    ADD COLUMN IF NOT EXISTS salario                         numeric(15,2),
    ADD COLUMN IF NOT EXISTS id_caged_admissao               numeric(10),
    ADD COLUMN IF NOT EXISTS dias_primeiro_periodo           numeric(3),
    ADD COLUMN IF NOT EXISTS data_inicio_experiencia         timestamp(0),
    ADD COLUMN IF NOT EXISTS data_final_experiencia          timestamp(0),
    ADD COLUMN IF NOT EXISTS dias_prorrogacao                numeric(3),
    ADD COLUMN IF NOT EXISTS data_inicio_prorrogacao         timestamp(0),
    ADD COLUMN IF NOT EXISTS data_final_prorrogacao          timestamp(0),
    ADD COLUMN IF NOT EXISTS salario_contratual              numeric(15,2),
    ADD COLUMN IF NOT EXISTS aprendiz                        numeric(1),
    ADD COLUMN IF NOT EXISTS contribuicao_sindical_admissao  numeric(1),
    ADD COLUMN IF NOT EXISTS periodicidade_exame             numeric(2),
    ADD COLUMN IF NOT EXISTS data_ultimo_exame               timestamp(0),
    ADD COLUMN IF NOT EXISTS possui_adicional_periculosidad  numeric(1),
    ADD COLUMN IF NOT EXISTS possui_adicional_insalubridade  numeric(1),
    ADD COLUMN IF NOT EXISTS percentual_insalubridade        numeric(5,2),
    ADD COLUMN IF NOT EXISTS contribui_previdencia           numeric(1),
    ADD COLUMN IF NOT EXISTS contribui_mensalidade           numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_vale_transporte         numeric(1),
    ADD COLUMN IF NOT EXISTS recebe_cesta_basica             numeric(1),
    ADD COLUMN IF NOT EXISTS recebe_adiantamento_salarial    numeric(1),
    ADD COLUMN IF NOT EXISTS recebe_hora_extra               numeric(1),
    ADD COLUMN IF NOT EXISTS cartao_ponto_automatico         numeric(1),
    ADD COLUMN IF NOT EXISTS contribui_confederativa         numeric(1),
    ADD COLUMN IF NOT EXISTS utiliza_vale_refeicao           numeric(1),
    ADD COLUMN IF NOT EXISTS recebe_gratificacao_funcao      numeric(1),
    ADD COLUMN IF NOT EXISTS contribui_sindical              numeric(1),
    ADD COLUMN IF NOT EXISTS id_causa_demissao               numeric(10),
    ADD COLUMN IF NOT EXISTS id_tipo_aviso                   numeric(10),
    ADD COLUMN IF NOT EXISTS id_caged_demissao               numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_banco_fgts               numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia_fgts             varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia_fgts             varchar(2),
    ADD COLUMN IF NOT EXISTS conta_fgts                      varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta_fgts               varchar(2);

-- ---------------------------------------------------------------- subordinates

CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_subordinado;
CREATE TABLE IF NOT EXISTS talda_rh.funcionario_subordinado (
    sequencial_subordinado  numeric(12) CONSTRAINT pk_funcionario_subordinado PRIMARY KEY,
    codigo_funcionario      numeric(10) NOT NULL,
    codigo_subordinado      numeric(10) NOT NULL,
    aprovacao_titulo        numeric(1) DEFAULT 0 NOT NULL,
    CONSTRAINT rh0487_0001 UNIQUE (codigo_funcionario, codigo_subordinado)
);

-- ---------------------------------------------------------------- packages

CREATE SCHEMA IF NOT EXISTS pkg_funcionario;
GRANT USAGE ON SCHEMA pkg_funcionario TO talda_user;
CREATE SCHEMA IF NOT EXISTS pkg_objeto_custo_funcionario;
GRANT USAGE ON SCHEMA pkg_objeto_custo_funcionario TO talda_user;

-- The level of a cost object's classification is its number of groups:
-- "1" is 1, "1.01" is 2, "1.01.003" is 3; an empty one is 0.
CREATE OR REPLACE FUNCTION pkg_objeto_custo_funcionario.nivel(p_classificacao varchar)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN coalesce(trim(p_classificacao), '') = '' THEN 0
                ELSE array_length(string_to_array(trim(p_classificacao), '.'), 1) END;
$$;

-- Copies the payroll record (identification, admission, calculation
-- switches) of one employee onto another. An origin that is not an
-- employee is refused, so nothing is overwritten by empty values.
CREATE OR REPLACE PROCEDURE pkg_funcionario.copiar_dados_funcionario(
    p_funcionario_origem numeric, p_funcionario_destino numeric)
LANGUAGE plpgsql AS $$
DECLARE
    o talda_rh.funcionario%ROWTYPE;
BEGIN
    SELECT * INTO o FROM talda_rh.funcionario WHERE codigo_funcionario = p_funcionario_origem;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Funcionário de origem % não encontrado.', coalesce(p_funcionario_origem::text, '(vazio)');
    END IF;
    UPDATE talda_rh.funcionario f
       SET id_tipo_folha = o.id_tipo_folha, id_sindicato = o.id_sindicato,
           id_tipo_funcionario = o.id_tipo_funcionario, id_cargo = o.id_cargo,
           id_horario_trabalho = o.id_horario_trabalho, id_grau_instrucao = o.id_grau_instrucao,
           id_tipo_pagamento = o.id_tipo_pagamento, id_vinculo_empregaticio = o.id_vinculo_empregaticio,
           id_jornada_trabalho = o.id_jornada_trabalho, id_fpas = o.id_fpas,
           id_ocorrencia_sefip = o.id_ocorrencia_sefip,
           id_categoria_trabalhador = o.id_categoria_trabalhador,
           id_plano_saude = o.id_plano_saude, codigo_funcao = o.codigo_funcao,
           estagiario = o.estagiario, dias_primeiro_periodo = o.dias_primeiro_periodo,
           dias_prorrogacao = o.dias_prorrogacao, aprendiz = o.aprendiz,
           periodicidade_exame = o.periodicidade_exame,
           possui_adicional_periculosidad = o.possui_adicional_periculosidad,
           possui_adicional_insalubridade = o.possui_adicional_insalubridade,
           percentual_insalubridade = o.percentual_insalubridade,
           contribui_previdencia = o.contribui_previdencia,
           contribui_mensalidade = o.contribui_mensalidade,
           utiliza_vale_transporte = o.utiliza_vale_transporte,
           recebe_cesta_basica = o.recebe_cesta_basica,
           recebe_adiantamento_salarial = o.recebe_adiantamento_salarial,
           recebe_hora_extra = o.recebe_hora_extra,
           cartao_ponto_automatico = o.cartao_ponto_automatico,
           contribui_confederativa = o.contribui_confederativa,
           utiliza_vale_refeicao = o.utiliza_vale_refeicao,
           recebe_gratificacao_funcao = o.recebe_gratificacao_funcao,
           contribui_sindical = o.contribui_sindical
     WHERE f.codigo_funcionario = p_funcionario_destino;
END;
$$;
GRANT EXECUTE ON PROCEDURE pkg_funcionario.copiar_dados_funcionario(numeric, numeric) TO talda_user;

-- ---------------------------------------------------------------- allowed companies

-- The companies a user may work in are the company links of the employee
-- rows that name him: the list the employee screen keeps is the one the
-- module obeys. Database users are lower-case; the rows may hold them in
-- any case.
CREATE INDEX IF NOT EXISTS funcionario_empresa_funcionario
    ON talda_rh.funcionario_empresa (codigo_funcionario);
CREATE INDEX IF NOT EXISTS funcionario_username_lower
    ON talda_rh.funcionario (lower(username));

CREATE OR REPLACE VIEW talda.empresas_permitidas AS
    SELECT DISTINCT fe.codigo_empresa
      FROM talda_rh.funcionario_empresa fe
      JOIN talda_rh.funcionario f ON f.codigo_funcionario = fe.codigo_funcionario
     WHERE lower(f.username) = session_user;

CREATE OR REPLACE FUNCTION talda.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_rh.funcionario_empresa fe
                               JOIN talda_rh.funcionario f
                                 ON f.codigo_funcionario = fe.codigo_funcionario
                              WHERE lower(f.username) = session_user
                                AND fe.codigo_empresa = p_codigo_empresa) THEN 1 ELSE 0 END;
$$;

-- The old per-user list becomes a window on those links, so scripts and
-- fixtures that grant a user a company by a row here keep working: the row
-- is stored as a link of the user's employee row. A user with no employee
-- row gets one, in the first company granted, holding only his name.
DO $$
BEGIN
    IF EXISTS (SELECT FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
                WHERE n.nspname = 'talda' AND c.relname = 'usuario_empresa' AND c.relkind = 'r') THEN
        IF EXISTS (SELECT FROM talda.usuario_empresa) THEN
            RAISE EXCEPTION 'talda.usuario_empresa holds rows: move them to talda_rh.funcionario_empresa first';
        END IF;
        DROP TABLE talda.usuario_empresa;
    END IF;
END
$$;

CREATE OR REPLACE VIEW talda.usuario_empresa AS
    SELECT DISTINCT lower(f.username)::varchar(30) AS username, fe.codigo_empresa
      FROM talda_rh.funcionario_empresa fe
      JOIN talda_rh.funcionario f ON f.codigo_funcionario = fe.codigo_funcionario
     WHERE f.username IS NOT NULL;

CREATE OR REPLACE FUNCTION talda.usuario_empresa_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_funcionario numeric;
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM talda_rh.funcionario_empresa fe
         USING talda_rh.funcionario f
         WHERE f.codigo_funcionario = fe.codigo_funcionario
           AND lower(f.username) = lower(OLD.username)
           AND fe.codigo_empresa = OLD.codigo_empresa;
        RETURN OLD;
    END IF;
    SELECT min(f.codigo_funcionario) INTO v_funcionario
      FROM talda_rh.funcionario f WHERE lower(f.username) = lower(NEW.username);
    IF v_funcionario IS NULL THEN
        v_funcionario := nextval('talda_ven.sq_entidade');
        INSERT INTO talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username)
        VALUES (NEW.codigo_empresa, v_funcionario, upper(NEW.username), lower(NEW.username));
    END IF;
    INSERT INTO talda_rh.funcionario_empresa
        (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa)
    SELECT nextval('talda_rh.sq_funcionario_empresa'), v_funcionario, NEW.codigo_empresa
     WHERE NOT EXISTS (SELECT FROM talda_rh.funcionario_empresa fe
                        WHERE fe.codigo_funcionario = v_funcionario
                          AND fe.codigo_empresa = NEW.codigo_empresa);
    RETURN NEW;
END;
$$;

DROP TRIGGER IF EXISTS usuario_empresa_grava ON talda.usuario_empresa;
CREATE TRIGGER usuario_empresa_grava INSTEAD OF INSERT OR DELETE ON talda.usuario_empresa
    FOR EACH ROW EXECUTE FUNCTION talda.usuario_empresa_grava();
GRANT SELECT ON talda.usuario_empresa TO talda_user;
