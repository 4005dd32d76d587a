-- Undoing cheque and conversion settlements for src/settlement.
-- Undoing a cheque and a conversion from the settled list.
--
-- A cheque receipt links every title of it to every cheque of it, amounts
-- unsplit. Undoing one cheque removes what belongs to that cheque only: a
-- receipt no other cheque pays goes (its title is open again through the
-- receipt triggers); a receipt other cheques pay too stays with them and
-- loses what this cheque paid, so its title is open again for that part and
-- no more.

CREATE OR REPLACE FUNCTION pkg_cheque_pre.excluir(p_sequencial_cheque_pre numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_valor      numeric;
    v_total      numeric;
    v_cota       numeric;
    v_acumulado  numeric := 0;
    v_parte      numeric;
    v_bruto      numeric;
    v_acrescimo2 numeric;
    v_acrescimo1 numeric;
    v_linha      record;
BEGIN
    SELECT c.valor INTO v_valor FROM talda_fin.cheque_pre c
     WHERE c.sequencial_cheque_pre = p_sequencial_cheque_pre
       FOR UPDATE;
    -- The receipts it pays are locked first, so two cheques of one receipt
    -- undone at once see each other's links.
    PERFORM 1 FROM talda_fin.recebimento_titulo_cheque r
     WHERE r.id_recebimento_titulo_cheque IN
           (SELECT l.id_recebimento_titulo_cheque FROM talda_fin.link_recebimento_cheque l
             WHERE l.sequencial_cheque_pre = p_sequencial_cheque_pre)
     ORDER BY r.id_recebimento_titulo_cheque
       FOR UPDATE;
    DELETE FROM talda_fin.recebimento_titulo_cheque r
     WHERE r.id_recebimento_titulo_cheque IN
           (SELECT l.id_recebimento_titulo_cheque FROM talda_fin.link_recebimento_cheque l
             WHERE l.sequencial_cheque_pre = p_sequencial_cheque_pre)
       AND NOT EXISTS (SELECT 1 FROM talda_fin.link_recebimento_cheque o
                        WHERE o.id_recebimento_titulo_cheque = r.id_recebimento_titulo_cheque
                          AND o.sequencial_cheque_pre <> p_sequencial_cheque_pre);

    -- What is left are receipts shared with other cheques. The cheque's value
    -- is shared out among them by their net (cents to the later ones, so the
    -- parts add up), and each part comes off the principal first, then off
    -- the additions: what the other cheques still pay covers fine and
    -- interest before principal. Discounts stay as granted.
    SELECT sum(r.valor_liquido) INTO v_total FROM talda_fin.recebimento_titulo_cheque r
     WHERE r.id_recebimento_titulo_cheque IN
           (SELECT l.id_recebimento_titulo_cheque FROM talda_fin.link_recebimento_cheque l
             WHERE l.sequencial_cheque_pre = p_sequencial_cheque_pre);
    IF coalesce(v_total, 0) > 0 THEN
        v_cota := least(coalesce(v_valor, 0), v_total);
        FOR v_linha IN SELECT s.id_recebimento_titulo_cheque, s.valor_bruto, s.valor_liquido,
                        coalesce(s.acrescimo1, 0) AS acrescimo1, coalesce(s.acrescimo2, 0) AS acrescimo2
                   FROM talda_fin.recebimento_titulo_cheque s
                  WHERE s.id_recebimento_titulo_cheque IN
                        (SELECT l.id_recebimento_titulo_cheque FROM talda_fin.link_recebimento_cheque l
                          WHERE l.sequencial_cheque_pre = p_sequencial_cheque_pre)
                  ORDER BY s.id_recebimento_titulo_cheque
        LOOP
            v_parte := round(v_cota * (v_acumulado + v_linha.valor_liquido) / v_total, 2)
                     - round(v_cota * v_acumulado / v_total, 2);
            v_acumulado := v_acumulado + v_linha.valor_liquido;
            v_bruto := greatest(least(v_parte, v_linha.valor_bruto), 0);
            v_acrescimo2 := greatest(least(v_parte - v_bruto, v_linha.acrescimo2), 0);
            v_acrescimo1 := greatest(least(v_parte - v_bruto - v_acrescimo2, v_linha.acrescimo1), 0);
            UPDATE talda_fin.recebimento_titulo_cheque
               SET valor_bruto   = valor_bruto - v_bruto,
                   acrescimo2    = CASE WHEN v_acrescimo2 = 0 THEN acrescimo2 ELSE acrescimo2 - v_acrescimo2 END,
                   acrescimo1    = CASE WHEN v_acrescimo1 = 0 THEN acrescimo1 ELSE acrescimo1 - v_acrescimo1 END,
                   valor_liquido = valor_liquido - v_parte
             WHERE id_recebimento_titulo_cheque = v_linha.id_recebimento_titulo_cheque;
        END LOOP;
    END IF;

    DELETE FROM talda_fin.link_recebimento_cheque WHERE sequencial_cheque_pre = p_sequencial_cheque_pre;
    -- A cheque that has receipts or a history of its own is refused by the
    -- foreign keys, and nothing is undone.
    DELETE FROM talda_fin.cheque_pre WHERE sequencial_cheque_pre = p_sequencial_cheque_pre;
END
$$;

-- Undoes a conversion: the origins' settlement rows of the conversion (the
-- origin titles are open again), its items, its new titles and the
-- conversion itself; a conversion whose origins are gone loses its new
-- titles all the same. A new title that was settled or used since (anything
-- else points at it) cannot go: the whole undo is refused, naming it, with
-- SQLSTATE restrict_violation, which the screens show as it stands.
CREATE OR REPLACE FUNCTION talda_fin.exclui_conversao(p_sequencial_conversao numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_destinos numeric[];
    v_destino  numeric;
    v_numero   varchar;
BEGIN
    PERFORM 1 FROM talda_fin.conversao_titulo_receber c
     WHERE c.sequencial_conversao = p_sequencial_conversao
       FOR UPDATE;
    SELECT array_agg(i.sequencial_titulo_destino ORDER BY i.sequencial_titulo_destino) INTO v_destinos
      FROM talda_fin.item_conversao_receber i
     WHERE i.sequencial_conversao = p_sequencial_conversao AND i.sequencial_titulo_destino IS NOT NULL;
    DELETE FROM talda_fin.recebimento_fatura WHERE sequencial_conversao = p_sequencial_conversao;
    DELETE FROM talda_fin.item_conversao_receber WHERE sequencial_conversao = p_sequencial_conversao;
    FOREACH v_destino IN ARRAY coalesce(v_destinos, '{}')
    LOOP
        BEGIN
            DELETE FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber = v_destino;
        EXCEPTION WHEN foreign_key_violation THEN
            SELECT t.numero_titulo INTO v_numero FROM talda_fin.titulo_receber t
             WHERE t.sequencial_titulo_receber = v_destino;
            RAISE EXCEPTION 'A conversão % não pode ser cancelada: o título % (chave %) gerado por ela já foi liquidado ou usado em outra operação.',
                            p_sequencial_conversao, v_numero, v_destino
                  USING ERRCODE = 'restrict_violation';
        END;
    END LOOP;
    DELETE FROM talda_fin.conversao_titulo_receber WHERE sequencial_conversao = p_sequencial_conversao;
END
$$;
