-- What a settlement may still take from a title is its value less every
-- receipt it has, whatever the receipt's date: the receipt triggers refuse
-- by that rule. Asked at today's date, the open value leaves out a receipt
-- dated later (a settlement made at a base date ahead of today), and the
-- check under the lock would pass what the trigger then refuses.
CREATE OR REPLACE FUNCTION talda_fin.trava_titulos(p_titulos numeric[])
RETURNS TABLE (sequencial_titulo_receber numeric, numero_titulo varchar, valor_aberto numeric)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = ANY (p_titulos)
     ORDER BY t.sequencial_titulo_receber
       FOR UPDATE;
    RETURN QUERY
    SELECT t.sequencial_titulo_receber, t.numero_titulo,
           pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber, CAST('infinity' AS timestamp))
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = ANY (p_titulos)
     ORDER BY t.sequencial_titulo_receber;
END
$$;
