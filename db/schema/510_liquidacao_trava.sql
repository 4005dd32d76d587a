-- The title locks and receipt triggers of concurrent settlement for src/settlement.
-- Two clerks may settle the same title at once. Every road that settles locks
-- its titles and reads what is open again under the lock (the screens do it
-- through settlement::TravaTitulos); the receipt triggers are the backstop:
-- they lock the titles or cheques a statement touched, in key order, recompute
-- them from the receipts committed so far, and refuse a statement that would
-- take more than the title's or cheque's value.
--
-- The recomputation runs in a statement of its own after the lock is taken,
-- so under READ COMMITTED it sees the receipts a concurrent session committed
-- while this one waited.

-- The amounts of the refusal messages, in the clerk's format (1.234,56).
CREATE OR REPLACE FUNCTION talda_fin.formata_valor(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT translate(to_char(p_valor, 'FM999,999,999,990.00'), ',.', '.,');
$$;

CREATE OR REPLACE FUNCTION talda_fin.atualiza_baixa_titulo(p_titulos numeric[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_excedido record;
BEGIN
    PERFORM 1 FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = ANY (p_titulos)
     ORDER BY t.sequencial_titulo_receber
       FOR UPDATE;
    UPDATE talda_fin.titulo_receber t
       SET valor_baixado  = coalesce(s.bruto, 0),
           valor_recebido = coalesce(s.liquido, 0),
           data_baixa     = CASE WHEN s.bruto >= t.valor THEN s.ultimo END
      FROM (SELECT k.chave, sum(r.valor_bruto) AS bruto, sum(r.valor_liquido) AS liquido,
                   max(r.data) AS ultimo
              FROM (SELECT DISTINCT unnest(p_titulos) AS chave) k
              LEFT JOIN talda_fin.v_recebimento_titulo_receber r ON r.sequencial_titulo_receber = k.chave
             GROUP BY k.chave) s
     WHERE t.sequencial_titulo_receber = s.chave;
    SELECT t.sequencial_titulo_receber, t.numero_titulo, t.valor, t.valor_baixado INTO v_excedido
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = ANY (p_titulos)
       AND t.valor_baixado > t.valor
     ORDER BY t.sequencial_titulo_receber
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'O título % (chave %) ficaria com % liquidados, mais que o seu valor de %.',
                        v_excedido.numero_titulo, v_excedido.sequencial_titulo_receber,
                        talda_fin.formata_valor(v_excedido.valor_baixado),
                        talda_fin.formata_valor(v_excedido.valor)
              USING ERRCODE = 'check_violation';
    END IF;
END
$$;

CREATE OR REPLACE FUNCTION talda_fin.atualiza_baixa_cheque(p_cheques numeric[]) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_excedido record;
BEGIN
    PERFORM 1 FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = ANY (p_cheques)
     ORDER BY c.sequencial_cheque_pre
       FOR UPDATE;
    UPDATE talda_fin.cheque_pre c
       SET valor_baixado  = coalesce(s.bruto, 0),
           valor_recebido = coalesce(s.liquido, 0),
           data_baixa     = CASE WHEN s.bruto >= c.valor THEN s.ultimo END
      FROM (SELECT k.chave, sum(r.valor_bruto) AS bruto, sum(r.valor_liquido) AS liquido,
                   max(r.data) AS ultimo
              FROM (SELECT DISTINCT unnest(p_cheques) AS chave) k
              LEFT JOIN talda_fin.v_recebimento_cheque_pre r ON r.sequencial_cheque_pre = k.chave
             GROUP BY k.chave) s
     WHERE c.sequencial_cheque_pre = s.chave;
    SELECT c.sequencial_cheque_pre, c.numero_cheque, c.valor, c.valor_baixado INTO v_excedido
      FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = ANY (p_cheques)
       AND c.valor_baixado > c.valor
     ORDER BY c.sequencial_cheque_pre
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'O cheque % (chave %) ficaria com % liquidados, mais que o seu valor de %.',
                        v_excedido.numero_cheque, v_excedido.sequencial_cheque_pre,
                        talda_fin.formata_valor(v_excedido.valor_baixado),
                        talda_fin.formata_valor(v_excedido.valor)
              USING ERRCODE = 'check_violation';
    END IF;
END
$$;

-- A conversion origin settles what is open of its title; the title is locked
-- first, so a second conversion or receipt of it waits and then finds it
-- settled.
CREATE OR REPLACE FUNCTION talda_fin.trg_item_conversao_baixa() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_aberto numeric;
    v_tipo   numeric;
    v_data   timestamp;
    v_numero varchar;
BEGIN
    IF NEW.sequencial_titulo_origem IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT c.data INTO v_data FROM talda_fin.conversao_titulo_receber c
     WHERE c.sequencial_conversao = NEW.sequencial_conversao;
    IF v_data IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT t.numero_titulo INTO v_numero FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = NEW.sequencial_titulo_origem
       FOR UPDATE;
    v_tipo := coalesce(NEW.codigo_tipo_baixa,
                       (SELECT min(b.codigo_tipo_baixa) FROM talda_fin.tipo_baixa b
                         WHERE b.tipo = 'V' AND b.receber = 1));
    v_aberto := greatest(pkg_titulo_receber.valor_aberto(NEW.sequencial_titulo_origem), 0);
    IF v_aberto = 0 THEN
        RAISE EXCEPTION 'O título % (chave %) já está liquidado e não pode ser convertido.',
                        v_numero, NEW.sequencial_titulo_origem
              USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                              acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido,
                                              sequencial_conversao)
    VALUES (NEW.sequencial_titulo_origem, v_tipo, v_data, v_aberto, 0, 0, 0, 0, v_aberto,
            NEW.sequencial_conversao);
    RETURN NULL;
END
$$;

-- What the screens call before they write a settlement: locks the titles (or
-- cheques) in key order for the rest of the transaction, then, in a statement
-- of its own that sees what others committed meanwhile, tells what is open of
-- each of them. Every receipt counts, whatever its date, as in the triggers'
-- check: asked at today's date, the open value would leave out a receipt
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
GRANT EXECUTE ON FUNCTION talda_fin.trava_titulos(numeric[]) TO talda_user;

CREATE OR REPLACE FUNCTION talda_fin.trava_cheques(p_cheques numeric[])
RETURNS TABLE (sequencial_cheque_pre numeric, numero_cheque varchar, valor_aberto numeric)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = ANY (p_cheques)
     ORDER BY c.sequencial_cheque_pre
       FOR UPDATE;
    RETURN QUERY
    SELECT c.sequencial_cheque_pre, CAST(c.numero_cheque AS varchar),
           pkg_cheque_pre.valor_aberto(c.sequencial_cheque_pre, CAST('infinity' AS timestamp))
      FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = ANY (p_cheques)
     ORDER BY c.sequencial_cheque_pre;
END
$$;
GRANT EXECUTE ON FUNCTION talda_fin.trava_cheques(numeric[]) TO talda_user;
