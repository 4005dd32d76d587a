-- A cheque's amounts at a base date (pkg_cheque_pre) for src/settlement.
-- TALDA_FIN.PKG_CHEQUE_PRE: the amounts of a post-dated cheque at a base
-- date, by the rules of PKG_TITULO_RECEBER (110_pkg_titulo_receber.sql) with
-- these differences: the due day is VENCIMENTO; a cheque carries no fine;
-- its interest is always the company's PERCENTUAL_MORA_DIARIA on the open
-- value for each day past VENCIMENTO. So:
--   VALOR_ABERTO      VALOR less the principal settled by the base day;
--   VALOR_RECEBIDO    the net received by the base day;
--   VALOR_ATUALIZADO  VALOR_ABERTO + interest.
-- As there, a form by key for the screens (valor_aberto(sequencial_cheque_pre
-- [, data_base]), …) and a row form named without "valor_" (aberto(c [,
-- data_base]), atualizado(c, p [, data_base]), …: the TALDA_FIN.CHEQUE_PRE row
-- and the cheque company's TALDA_FIN.PARAMETROS row) that the planner inlines
-- into queries over many cheques.

CREATE SCHEMA pkg_cheque_pre;
GRANT USAGE ON SCHEMA pkg_cheque_pre TO talda_user;

CREATE FUNCTION pkg_cheque_pre.baixado_ate(p_sequencial_cheque_pre numeric, p_data_base timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(r.valor_bruto), 0)
      FROM talda_fin.v_recebimento_cheque_pre r
     WHERE r.sequencial_cheque_pre = p_sequencial_cheque_pre
       AND r.data < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day';
$$;

CREATE FUNCTION pkg_cheque_pre.recebido_ate(p_sequencial_cheque_pre numeric, p_data_base timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(r.valor_liquido), 0)
      FROM talda_fin.v_recebimento_cheque_pre r
     WHERE r.sequencial_cheque_pre = p_sequencial_cheque_pre
       AND r.data < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day';
$$;

-- Row forms, kept as those of PKG_TITULO_RECEBER.

CREATE FUNCTION pkg_cheque_pre.liquidado(c talda_fin.cheque_pre, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN c.data_baixa IS NULL AND c.valor_baixado = 0 THEN 0
                    WHEN c.valor_baixado = 0 THEN
                         CASE WHEN c.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day'
                              THEN c.valor ELSE 0 END
                    WHEN c.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day' THEN c.valor_baixado
                    ELSE pkg_cheque_pre.baixado_ate(c.sequencial_cheque_pre, p_data_base)
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_cheque_pre.recebido(c talda_fin.cheque_pre, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN c.data_baixa IS NULL AND c.valor_baixado = 0 THEN 0
                    WHEN c.valor_baixado = 0 THEN
                         CASE WHEN c.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day'
                              THEN c.valor_recebido ELSE 0 END
                    WHEN c.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day' THEN c.valor_recebido
                    ELSE pkg_cheque_pre.recebido_ate(c.sequencial_cheque_pre, p_data_base)
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_cheque_pre.aberto(c talda_fin.cheque_pre, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(GREATEST(c.valor - pkg_cheque_pre.liquidado(c, p_data_base), 0)
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_cheque_pre.mora(c talda_fin.cheque_pre, p talda_fin.parametros,
                                          p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(pg_catalog.round(pkg_cheque_pre.aberto(c, p_data_base)
                                * coalesce(p.percentual_mora_diaria, 0) / 100
                                * pkg_titulo_receber.dias_atraso(c.vencimento, p_data_base), 2)
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_cheque_pre.atualizado(c talda_fin.cheque_pre, p talda_fin.parametros,
                                                p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(pkg_cheque_pre.aberto(c, p_data_base) + pkg_cheque_pre.mora(c, p, p_data_base)
           AS numeric(15,2));
$$;

-- Forms by key: NULL for a key that names no cheque.

CREATE FUNCTION pkg_cheque_pre.valor_aberto(p_sequencial_cheque_pre numeric, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_cheque_pre.aberto(c, p_data_base)
      FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = p_sequencial_cheque_pre;
$$;

CREATE FUNCTION pkg_cheque_pre.valor_recebido(p_sequencial_cheque_pre numeric, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_cheque_pre.recebido(c, p_data_base)
      FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = p_sequencial_cheque_pre;
$$;

CREATE FUNCTION pkg_cheque_pre.valor_atualizado(p_sequencial_cheque_pre numeric, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_cheque_pre.atualizado(c, p, p_data_base)
      FROM talda_fin.cheque_pre c
      LEFT JOIN talda_fin.parametros p ON p.codigo_empresa = c.codigo_empresa
     WHERE c.sequencial_cheque_pre = p_sequencial_cheque_pre;
$$;
