-- Error texts and accounting-posting inconsistencies for src/frame.
-- Error texts for users, and the accounting-posting inconsistencies.

-- The message a user reads for an error that names one of these constraints.
CREATE TABLE talda.mensagem_constraint (
    nome_constraint  varchar(128) CONSTRAINT pk_mensagem_constraint PRIMARY KEY,
    mensagem         varchar(1000) NOT NULL
);

CREATE SCHEMA pkg_erro;
GRANT USAGE ON SCHEMA pkg_erro TO talda_user;

-- The user's text for a raw error text: the message of the longest known
-- constraint name the text holds (schema-qualified, any case); otherwise the
-- server's own words without the technical tail.
CREATE FUNCTION pkg_erro.mensagem_erro(p_texto text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_mensagem text;
BEGIN
    SELECT m.mensagem INTO v_mensagem
      FROM talda.mensagem_constraint m
     WHERE position(upper(m.nome_constraint) IN upper(p_texto)) > 0
     ORDER BY length(m.nome_constraint) DESC
     LIMIT 1;
    IF v_mensagem IS NOT NULL THEN
        RETURN v_mensagem;
    END IF;
    RETURN trim(regexp_replace(coalesce(p_texto, ''), '\nSQL: .*$', ''));
END
$$;

-- What the accounting posting refused, per session.
CREATE TABLE talda_fis.inconsistencia_contabilizacao_rows (
    session_key     bigint NOT NULL DEFAULT talda.session_key(),
    codigo_empresa  numeric(5),
    data            timestamp(0),
    chave           varchar(100),
    especie         varchar(30),
    documento       varchar(60),
    descricao_erro  varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_key ON talda_fis.inconsistencia_contabilizacao_rows (session_key);

CREATE VIEW talda_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM talda_fis.inconsistencia_contabilizacao_rows
     WHERE session_key = (SELECT talda.session_key());

REVOKE ALL ON talda_fis.inconsistencia_contabilizacao_rows FROM talda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_fis.inconsistencia_contabilizacao TO talda_user;

CREATE SCHEMA pkg_inconsistencia_contabil;
GRANT USAGE ON SCHEMA pkg_inconsistencia_contabil TO talda_user;

-- Oracle's posting package keeps what it refused in memory across the
-- rollback; here everything is rolled back, so a refusing posting raises its
-- "CTB_ONLINE" error with the inconsistencies as the error's detail, one per
-- line: company;dd/mm/yyyy;key;species;document;description. This records them.
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia(p_detalhe text DEFAULT NULL)
LANGUAGE plpgsql AS $$
DECLARE
    v_linha text;
    v_campos text[];
BEGIN
    FOREACH v_linha IN ARRAY string_to_array(coalesce(p_detalhe, ''), E'\n')
    LOOP
        CONTINUE WHEN trim(v_linha) = '';
        v_campos := string_to_array(v_linha, ';');
        INSERT INTO talda_fis.inconsistencia_contabilizacao
               (codigo_empresa, data, chave, especie, documento, descricao_erro)
        VALUES (nullif(trim(v_campos[1]), '')::numeric, to_date(nullif(trim(v_campos[2]), ''), 'DD/MM/YYYY'),
                v_campos[3], v_campos[4], v_campos[5], array_to_string(v_campos[6:], ';'));
    END LOOP;
END
$$;

-- Resets the posting's record of inconsistencies (the table is emptied by the caller).
CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE plpgsql AS $$
BEGIN
    NULL;
END
$$;
