-- What the supplier receipt prints when it is asked for the amounts of one
-- payment run rather than the titles' whole payment history: the payment
-- transactions posted (named by key list 12 of TALDA.CLAUSULA_IN) and those
-- of a run still being assembled (key list 99); and the state registration
-- as the receipt's header prints it.

-- ---------------------------------------------------------------- payment transactions
-- One row per payment a run posted to a title.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_transacao_pagar_efetuada;
CREATE TABLE IF NOT EXISTS talda_fin.transacao_pagar_efetuada (
    id_transacao_pagar_efetuada    numeric(12) DEFAULT nextval('talda_fin.sq_transacao_pagar_efetuada')
                                   CONSTRAINT pk_transacao_pagar_efetuada PRIMARY KEY,
    sequencial_titulo_pagar        numeric(12) NOT NULL
                                   CONSTRAINT fk_transacao_pagar_efetuada_titulo REFERENCES talda_fin.titulo_pagar
                                   ON DELETE CASCADE,
    codigo_tipo_baixa              varchar(5),
    sequencial_movimento_bancario  numeric(12),
    data_pagamento                 timestamp(0) NOT NULL,
    valor                          numeric(15,2) DEFAULT 0 NOT NULL,
    observacao                     varchar(500)
);
CREATE INDEX IF NOT EXISTS transacao_pagar_efetuada_titulo
    ON talda_fin.transacao_pagar_efetuada (sequencial_titulo_pagar);

-- The same, for a run not yet posted: its rows leave when the run posts or
-- is abandoned.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_temp_transacao_titulo_pagar;
CREATE TABLE IF NOT EXISTS talda_fin.temp_transacao_titulo_pagar (
    id_temp_transacao_titulo_pagar  numeric(12) DEFAULT nextval('talda_fin.sq_temp_transacao_titulo_pagar')
                                    CONSTRAINT pk_temp_transacao_titulo_pagar PRIMARY KEY,
    sequencial_titulo_pagar         numeric(12) NOT NULL
                                    CONSTRAINT fk_temp_transacao_titulo_pagar_titulo REFERENCES talda_fin.titulo_pagar
                                    ON DELETE CASCADE,
    codigo_tipo_baixa               varchar(5),
    sequencial_movimento_bancario   numeric(12),
    data_pagamento                  timestamp(0) NOT NULL,
    valor                           numeric(15,2) DEFAULT 0 NOT NULL,
    observacao                      varchar(500)
);
CREATE INDEX IF NOT EXISTS temp_transacao_titulo_pagar_titulo
    ON talda_fin.temp_transacao_titulo_pagar (sequencial_titulo_pagar);

GRANT SELECT, INSERT, UPDATE, DELETE
   ON talda_fin.transacao_pagar_efetuada, talda_fin.temp_transacao_titulo_pagar TO talda_user;
GRANT USAGE, SELECT
   ON SEQUENCE talda_fin.sq_transacao_pagar_efetuada, talda_fin.sq_temp_transacao_titulo_pagar TO talda_user;

-- ---------------------------------------------------------------- state registration
-- A company's state registration grouped the way its state writes it, for
-- the states whose grouping is settled here: São Paulo, Minas Gerais,
-- Paraná, Goiás and Mato Grosso do Sul. Anything else (another state, a
-- person's identity card, "ISENTO", a rural producer's "P-…", a count of
-- digits the state does not use) comes back trimmed as typed.
CREATE OR REPLACE FUNCTION talda.formata_rg_inscricao(p_inscricao varchar, p_tipo_pessoa varchar,
                                                      p_uf varchar)
RETURNS varchar LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_texto   varchar := trim(p_inscricao);
    v_digitos varchar;
    v_mascara varchar;
    v_saida   varchar := '';
    v_i       integer := 1;
    c         varchar;
BEGIN
    IF v_texto IS NULL OR coalesce(upper(trim(p_tipo_pessoa)), 'J') = 'F'
       OR v_texto !~ '^[0-9./ -]+$' THEN
        RETURN v_texto;
    END IF;
    v_digitos := regexp_replace(v_texto, '[^0-9]', '', 'g');
    v_mascara := CASE upper(trim(p_uf)) || ':' || length(v_digitos)
                     WHEN 'SP:12' THEN '999.999.999.999'
                     WHEN 'MG:13' THEN '999.999.999/9999'
                     WHEN 'PR:10' THEN '99999999-99'
                     WHEN 'GO:9'  THEN '99.999.999-9'
                     WHEN 'MS:9'  THEN '99.999.999-9'
                 END;
    IF v_mascara IS NULL THEN
        RETURN v_texto;
    END IF;
    FOREACH c IN ARRAY regexp_split_to_array(v_mascara, '') LOOP
        IF c = '9' THEN
            v_saida := v_saida || substr(v_digitos, v_i, 1);
            v_i := v_i + 1;
        ELSE
            v_saida := v_saida || c;
        END IF;
    END LOOP;
    RETURN v_saida;
END
$$;
GRANT EXECUTE ON FUNCTION talda.formata_rg_inscricao(varchar, varchar, varchar) TO talda_user;
