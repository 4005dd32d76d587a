-- Per-title value functions of the title list for src/receivables.
-- Database functions the receivable title list reads per title: index values
-- (TALDA_FIN.VALOR_INDICE), the profit-or-loss value
-- (TALDA_FIN.VALOR_TITULO_LUCRO_PERDA), the cancelled amount
-- (PKG_TITULO_RECEBER.VALOR_CANCELADO) and the postponed due date
-- (PKG_FINANCEIRO.VENCIMENTO_PRORROGADO).

-- The value of an index on a day, in national currency: 1 for the national
-- currency itself, 0 when the index has no value for that day.
CREATE FUNCTION talda_fin.valor_indice(p_codigo_indice numeric, p_data timestamp) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE
               WHEN p_codigo_indice = (SELECT c.moeda_nacional FROM talda.config_talda c) THEN 1
               ELSE coalesce((SELECT q.valor FROM talda_fin.cotacao_indice q
                               WHERE q.codigo_indice = p_codigo_indice
                                 AND q.data = date_trunc('day', p_data)), 0)
           END;
$$;

-- A title's profit or loss in national currency on a day: its
-- VALOR_LUCRO_PERDA, kept in the index CODIGO_INDICE_LUCRO_PERDA, at that
-- day's value, rounded to cents.
CREATE FUNCTION talda_fin.valor_titulo_lucro_perda(p_sequencial_titulo_receber numeric, p_data timestamp)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT round(coalesce(t.valor_lucro_perda, 0)
                 * talda_fin.valor_indice(t.codigo_indice_lucro_perda, p_data), 2)
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

-- The part of a title written off by cancellation: the gross amount of its
-- receipts whose write-off type is of kind 'X'. The row form, for the lists,
-- answers a title nothing was settled on (VALOR_BAIXADO 0) from its row
-- alone and is inlined into the calling query; the key form reads the
-- receipts.
CREATE FUNCTION pkg_titulo_receber.valor_cancelado(p_sequencial_titulo_receber numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(coalesce(sum(r.valor_bruto), 0) AS numeric(15,2))
      FROM talda_fin.recebimento_fatura r
      JOIN talda_fin.tipo_baixa b ON b.codigo_tipo_baixa = r.codigo_tipo_baixa
     WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber
       AND b.tipo = 'X';
$$;

CREATE FUNCTION pkg_titulo_receber.cancelado(t talda_fin.titulo_receber) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(CASE WHEN t.valor_baixado = 0 THEN 0
                     ELSE pkg_titulo_receber.valor_cancelado(t.sequencial_titulo_receber) END
           AS numeric(15,2));
$$;

CREATE SCHEMA pkg_financeiro;
GRANT USAGE ON SCHEMA pkg_financeiro TO talda_user;

-- The due date a title really falls due on at a company: the day itself, or
-- the next day that is neither a Saturday, a Sunday nor a holiday (of every
-- company or of this one). Null for a null day.
CREATE FUNCTION pkg_financeiro.vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp
LANGUAGE plpgsql STABLE AS $$
DECLARE
    d timestamp := date_trunc('day', p_data);
BEGIN
    IF d IS NULL THEN
        RETURN NULL;
    END IF;
    WHILE extract(isodow FROM d) IN (6, 7)
          OR EXISTS (SELECT FROM talda_fin.feriado f
                      WHERE f.data = d AND (f.codigo_empresa IS NULL OR f.codigo_empresa = p_codigo_empresa))
    LOOP
        d := d + interval '1 day';
    END LOOP;
    RETURN d;
END
$$;
