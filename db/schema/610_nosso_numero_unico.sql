-- The locked, unique nosso número draw for src/boleto.
-- Two clerks issuing one title at once. The draw now locks the title before
-- it looks at its number: the second clerk waits for the first one's commit,
-- finds the number given and keeps it, so both boletos carry it. A unique
-- index backs that up: no two open titles of one bank and account carry the
-- same bank number. A title keeps its own number on reissue (the same row),
-- "." marks a title without a number, and a settled title no longer counts.

CREATE OR REPLACE FUNCTION pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    t        talda_fin.titulo_receber%ROWTYPE;
    v_banco  numeric;
    v_conta  numeric;
    v_tipo   varchar;
    v_ultimo numeric;
    v_ini    numeric;
    v_fim    numeric;
    v_nome   varchar;
    v_numero numeric;
BEGIN
    SELECT * INTO t FROM talda_fin.titulo_receber
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Título % não encontrado!', p_sequencial_titulo_receber;
    END IF;
    IF coalesce(trim(t.numero_titulo_banco), '') <> '' THEN
        RETURN;
    END IF;
    IF t.banco_correspondente IS NOT NULL THEN
        v_banco := t.banco_correspondente;
        v_conta := t.seq_conta_correspondente;
    ELSE
        v_banco := t.codigo_banco;
        v_conta := coalesce(t.sequencial_conta_corrente,
                            (SELECT b.sequencial_conta_corrente FROM talda_fin.banco b WHERE b.codigo_banco = t.codigo_banco));
    END IF;
    SELECT coalesce(b.tipo_numeracao_boleto, 'B') INTO v_tipo FROM talda_fin.banco b WHERE b.codigo_banco = v_banco;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O título % não está relacionado a nenhum banco!', t.numero_titulo;
    END IF;
    SELECT cc.nosso_numero_ini, cc.nosso_numero_fim,
           cc.numero_conta || '-' || coalesce(cc.digito_conta, '') || ' (' || cc.nome || ')'
      INTO v_ini, v_fim, v_nome
      FROM talda_fin.conta_corrente cc WHERE cc.sequencial_conta_corrente = v_conta;
    IF v_tipo = 'C' THEN
        IF v_conta IS NULL THEN
            RAISE EXCEPTION 'Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!';
        END IF;
        SELECT coalesce(cc.numero_boleto, 0) INTO v_ultimo
          FROM talda_fin.conta_corrente cc WHERE cc.sequencial_conta_corrente = v_conta FOR UPDATE;
    ELSE
        SELECT coalesce(b.numero_boleto, 0) INTO v_ultimo
          FROM talda_fin.banco b WHERE b.codigo_banco = v_banco FOR UPDATE;
    END IF;
    v_numero := GREATEST(v_ultimo + 1, coalesce(v_ini, 0));
    IF v_fim IS NOT NULL AND v_numero > v_fim THEN
        IF v_tipo = 'C' THEN
            RAISE EXCEPTION 'A faixa de nosso-número da conta corrente % acabou!', v_nome;
        END IF;
        RAISE EXCEPTION 'A faixa de nosso-número acabou!';
    END IF;
    IF v_tipo = 'C' THEN
        UPDATE talda_fin.conta_corrente SET numero_boleto = v_numero WHERE sequencial_conta_corrente = v_conta;
    ELSE
        UPDATE talda_fin.banco SET numero_boleto = v_numero WHERE codigo_banco = v_banco;
    END IF;
    UPDATE talda_fin.titulo_receber SET numero_titulo_banco = CAST(v_numero AS varchar)
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber;
END;
$$;

-- The bank and account whose range the number came from: the correspondent's
-- when the title has one; a title without an account of its own draws from
-- its bank's default account (0 here).
CREATE UNIQUE INDEX uk_titulo_receber_nosso_numero
    ON talda_fin.titulo_receber (coalesce(banco_correspondente, codigo_banco),
                                 coalesce(seq_conta_correspondente, sequencial_conta_corrente, 0),
                                 trim(numero_titulo_banco))
    WHERE data_baixa IS NULL AND trim(numero_titulo_banco) NOT IN ('', '.');

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_FIN.UK_TITULO_RECEBER_NOSSO_NUMERO',
     'ATENÇÃO: Este nosso número já pertence a outro título em aberto desta conta bancária!');
