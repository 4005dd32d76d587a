-- A title's amounts at a base date (pkg_titulo_receber) for src/receivables.
-- TALDA_FIN.PKG_TITULO_RECEBER: the amounts of a receivable title at a base
-- date. The schema was created with the frame's routines (040_frame.sql).
--
-- The rules, all amounts in the title's currency and rounded half away from
-- zero to cents (numeric round):
--   base day         the day of the base date; today (the transaction's date)
--                    when it is null. Receipts dated up to and including the
--                    base day count.
--   VALOR_LIQUIDADO  the principal settled by the base day: the receipts'
--                    gross amounts; for a title written off on its own
--                    (DATA_BAIXA without receipts), all of VALOR from its
--                    write-off day.
--   VALOR_RECEBIDO   the net received by the base day: the receipts' net
--                    amounts; the title's own VALOR_RECEBIDO for a title
--                    written off on its own.
--   VALOR_ABERTO     VALOR less VALOR_LIQUIDADO, never below 0.
--   days late        whole days from the due day to the base day; 0 up to and
--                    on the due day.
--   VALOR_MULTA      charged once as soon as the title is late: the open value
--                    times the fine percentage, which is the title's MULTA
--                    when not 0, else the company's PERCENTUAL_MULTA.
--   VALOR_MORA       simple interest for each day late: when the title has a
--                    MORA_DIARIA (an amount per day for its whole VALOR), that
--                    amount times the days in proportion to the part still
--                    open; otherwise the open value times the company's
--                    PERCENTUAL_MORA_DIARIA / 100 times the days.
--   VALOR_ATUALIZADO VALOR_ABERTO + VALOR_MULTA + VALOR_MORA.
-- The company's rates are its TALDA_FIN.PARAMETROS row; no row, no rate.
--
-- Every amount comes in two forms. By key, as the screens call it:
--   pkg_titulo_receber.valor_aberto(sequencial_titulo_receber [, data_base])
-- and by row, named without "valor_", for queries over many titles:
--   pkg_titulo_receber.aberto(t [, data_base])
--   pkg_titulo_receber.atualizado(t, p [, data_base])
-- where t is the TALDA_FIN.TITULO_RECEBER row and p the title company's
-- TALDA_FIN.PARAMETROS row (outer-joined). A row form is one expression that
-- the planner inlines into the calling query, so it costs next to nothing per
-- row; a call by key is a small query of its own for every row. (Distinct
-- names, not overloads: a key bound as untyped text must still find its
-- function.) The stored
-- settlement state (VALOR_BAIXADO, VALOR_RECEBIDO, DATA_BAIXA) answers every
-- title without receipts, or settled in full by the base day, from the row
-- alone; only a partly settled title reads its receipts.

-- The base day: midnight of the base date, of today when null.
CREATE FUNCTION pkg_titulo_receber.dia_base(p_data_base timestamp DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE AS $$
    SELECT date_trunc('day', coalesce(p_data_base, localtimestamp));
$$;

-- Whole days from the due day to the base day, 0 when not late. (A cast to
-- date drops the time of day.)
CREATE FUNCTION pkg_titulo_receber.dias_atraso(p_vencimento timestamp, p_data_base timestamp DEFAULT NULL)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT GREATEST(CAST(coalesce(p_data_base, localtimestamp) AS pg_catalog.date)
                    - CAST(p_vencimento AS pg_catalog.date), 0);
$$;

-- Gross and net amounts of a title's receipts dated by the base day.
CREATE FUNCTION pkg_titulo_receber.baixado_ate(p_sequencial_titulo_receber numeric, p_data_base timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(r.valor_bruto), 0)
      FROM talda_fin.v_recebimento_titulo_receber r
     WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber
       AND r.data < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day';
$$;

CREATE FUNCTION pkg_titulo_receber.recebido_ate(p_sequencial_titulo_receber numeric, p_data_base timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(r.valor_liquido), 0)
      FROM talda_fin.v_recebimento_titulo_receber r
     WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber
       AND r.data < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day';
$$;

-- Row forms. A title without receipts has VALOR_BAIXADO 0; a title settled in
-- full by receipts has DATA_BAIXA on its last receipt's day, so from that day
-- on the stored totals are the answer. The first test answers the common
-- case, an open title nothing was paid on, without touching the base date.

CREATE FUNCTION pkg_titulo_receber.liquidado(t talda_fin.titulo_receber, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN t.data_baixa IS NULL AND t.valor_baixado = 0 THEN 0
                    WHEN t.valor_baixado = 0 THEN
                         CASE WHEN t.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day'
                              THEN t.valor ELSE 0 END
                    WHEN t.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day' THEN t.valor_baixado
                    ELSE pkg_titulo_receber.baixado_ate(t.sequencial_titulo_receber, p_data_base)
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_titulo_receber.recebido(t talda_fin.titulo_receber, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN t.data_baixa IS NULL AND t.valor_baixado = 0 THEN 0
                    WHEN t.valor_baixado = 0 THEN
                         CASE WHEN t.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day'
                              THEN coalesce(t.valor_recebido, 0) ELSE 0 END
                    WHEN t.data_baixa < pkg_titulo_receber.dia_base(p_data_base) + interval '1 day'
                         THEN coalesce(t.valor_recebido, 0)
                    ELSE pkg_titulo_receber.recebido_ate(t.sequencial_titulo_receber, p_data_base)
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_titulo_receber.aberto(t talda_fin.titulo_receber, p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(GREATEST(t.valor - pkg_titulo_receber.liquidado(t, p_data_base), 0)
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_titulo_receber.multa(t talda_fin.titulo_receber, p talda_fin.parametros,
                                               p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN pkg_titulo_receber.dias_atraso(t.data_vencimento, p_data_base) > 0 THEN
                         pg_catalog.round(pkg_titulo_receber.aberto(t, p_data_base)
                                          * coalesce(nullif(t.multa, 0), p.percentual_multa, 0) / 100, 2)
                    ELSE 0
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_titulo_receber.mora(t talda_fin.titulo_receber, p talda_fin.parametros,
                                              p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE
                    WHEN pkg_titulo_receber.dias_atraso(t.data_vencimento, p_data_base) = 0 THEN 0
                    WHEN t.mora_diaria > 0 AND t.valor > 0 THEN
                         pg_catalog.round(t.mora_diaria * pkg_titulo_receber.dias_atraso(t.data_vencimento, p_data_base)
                                          * pkg_titulo_receber.aberto(t, p_data_base) / t.valor, 2)
                    ELSE pg_catalog.round(pkg_titulo_receber.aberto(t, p_data_base)
                                          * coalesce(p.percentual_mora_diaria, 0) / 100
                                          * pkg_titulo_receber.dias_atraso(t.data_vencimento, p_data_base), 2)
                END
           AS numeric(15,2));
$$;

CREATE FUNCTION pkg_titulo_receber.atualizado(t talda_fin.titulo_receber, p talda_fin.parametros,
                                                    p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(pkg_titulo_receber.aberto(t, p_data_base)
               + pkg_titulo_receber.multa(t, p, p_data_base)
               + pkg_titulo_receber.mora(t, p, p_data_base)
           AS numeric(15,2));
$$;

-- Forms by key: NULL for a key that names no title.

CREATE FUNCTION pkg_titulo_receber.valor_liquidado(p_sequencial_titulo_receber numeric,
                                                   p_data_base timestamp DEFAULT NULL,
                                                   p_codigo_indice numeric DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    -- Receipts are kept in the title's own currency, so the index changes nothing.
    SELECT pkg_titulo_receber.liquidado(t, p_data_base)
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

CREATE FUNCTION pkg_titulo_receber.valor_recebido(p_sequencial_titulo_receber numeric,
                                                  p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_receber.recebido(t, p_data_base)
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

CREATE FUNCTION pkg_titulo_receber.valor_aberto(p_sequencial_titulo_receber numeric,
                                                p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_receber.aberto(t, p_data_base)
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

CREATE FUNCTION pkg_titulo_receber.valor_multa(p_sequencial_titulo_receber numeric,
                                               p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_receber.multa(t, p, p_data_base)
      FROM talda_fin.titulo_receber t
      LEFT JOIN talda_fin.parametros p ON p.codigo_empresa = t.codigo_empresa
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

CREATE FUNCTION pkg_titulo_receber.valor_mora(p_sequencial_titulo_receber numeric,
                                              p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_receber.mora(t, p, p_data_base)
      FROM talda_fin.titulo_receber t
      LEFT JOIN talda_fin.parametros p ON p.codigo_empresa = t.codigo_empresa
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

CREATE FUNCTION pkg_titulo_receber.valor_atualizado(p_sequencial_titulo_receber numeric,
                                                    p_data_base timestamp DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_receber.atualizado(t, p, p_data_base)
      FROM talda_fin.titulo_receber t
      LEFT JOIN talda_fin.parametros p ON p.codigo_empresa = t.codigo_empresa
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;
