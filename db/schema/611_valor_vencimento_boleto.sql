-- A boleto's value and due date at a base date (pkg_titulo_receber) for src/boleto.
-- PKG_TITULO_RECEBER.VALOR_VENCIMENTO_BOLETO: the value and due date a
-- title's boleto carries at a base date, the same on every boleto road (the
-- title screens, the invoice-origin road and the registration service).
-- p_opcao_valor 0: the title's value; 1: its open value, at today's date for
-- a title without an index (CODIGO_INDICE null or 1), else at the base date;
-- any other: its updated value at the base date. The due date is the base date
-- for option 2, else the original due date when the title's collection
-- species prints that one ('O'), else the due date. No value counts as 0.
--
-- One row for the title; a plain SQL function, so the selections that call it
-- in FROM get it inlined and read the title by its key.
CREATE FUNCTION pkg_titulo_receber.valor_vencimento_boleto(p_sequencial_titulo_receber numeric,
                                                           p_opcao_valor integer,
                                                           p_data_base timestamp)
RETURNS TABLE (valor numeric, data_vencimento timestamp)
LANGUAGE sql STABLE AS $$
    SELECT coalesce(CASE p_opcao_valor
                         WHEN 0 THEN tr.valor
                         WHEN 1 THEN pkg_titulo_receber.valor_aberto(tr.sequencial_titulo_receber,
                                         CASE WHEN coalesce(tr.codigo_indice, 1) = 1 THEN localtimestamp(0)
                                              ELSE p_data_base END)
                         ELSE pkg_titulo_receber.valor_atualizado(tr.sequencial_titulo_receber, p_data_base)
                    END, 0),
           CASE WHEN p_opcao_valor = 2 THEN p_data_base
                WHEN ec.impressao_vencimento_fat = 'O' THEN coalesce(tr.data_vencimento_original, tr.data_vencimento)
                ELSE tr.data_vencimento
           END
      FROM talda_fin.titulo_receber tr
      LEFT JOIN talda_fin.especie_cobranca ec ON ec.id_especie_cobranca = tr.id_especie_cobranca
     WHERE tr.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
GRANT EXECUTE ON FUNCTION pkg_titulo_receber.valor_vencimento_boleto(numeric, integer, timestamp) TO talda_user;
