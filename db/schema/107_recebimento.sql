-- Receipts of titles and cheques and their settlement state, for src/settlement.
-- Receipts (settlements and write-offs) of titles and cheques, and the
-- settlement state they keep on their title or cheque.
--
-- Every receipt carries its gross amount (VALOR_BRUTO, the principal it
-- settles), additions (ACRESCIMO1/2: fine, interest), discounts (DESCONTO1/2:
-- discount, rebate), the net received (VALOR_LIQUIDO), its day (DATA) and
-- write-off type, and the ledger account of each addition and discount.

CREATE SEQUENCE talda_fin.sq_recebimento_titulo;
CREATE TABLE talda_fin.recebimento_titulo (
    id_recebimento_titulo          numeric(12) DEFAULT nextval('talda_fin.sq_recebimento_titulo')
                                   CONSTRAINT pk_recebimento_titulo PRIMARY KEY,
    sequencial_titulo_receber      numeric(12) NOT NULL
                                   CONSTRAINT fk_recebimento_titulo_titulo REFERENCES talda_fin.titulo_receber,
    sequencial_movimento_bancario  numeric(12),
    codigo_tipo_baixa              numeric(5) CONSTRAINT fk_recebimento_titulo_tipo REFERENCES talda_fin.tipo_baixa,
    data                           timestamp(0) NOT NULL,
    valor_bruto                    numeric(15,2) NOT NULL CONSTRAINT ck_recebimento_titulo_bruto CHECK (valor_bruto >= 0),
    acrescimo1                     numeric(15,2),
    acrescimo2                     numeric(15,2),
    desconto1                      numeric(15,2),
    desconto2                      numeric(15,2),
    valor_liquido                  numeric(15,2) NOT NULL,
    conta_acrescimo1               numeric(12),
    conta_acrescimo2               numeric(12),
    conta_desconto1                numeric(12),
    conta_desconto2                numeric(12),
    moeda_recebimento              numeric(5),
    valor_cotacao                  numeric(15,6),
    observacao                     varchar(4000),
    usuario                        varchar(30) DEFAULT session_user,
    data_criacao                   timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_titulo_titulo ON talda_fin.recebimento_titulo (sequencial_titulo_receber, data);

-- Titles paid with post-dated cheques.
CREATE SEQUENCE talda_fin.sq_recebimento_titulo_cheque;
CREATE TABLE talda_fin.recebimento_titulo_cheque (
    id_recebimento_titulo_cheque  numeric(12) DEFAULT nextval('talda_fin.sq_recebimento_titulo_cheque')
                                  CONSTRAINT pk_recebimento_titulo_cheque PRIMARY KEY,
    sequencial_titulo_receber     numeric(12) NOT NULL
                                  CONSTRAINT fk_recebimento_tit_cheque_titulo REFERENCES talda_fin.titulo_receber,
    sequencial_cheque_pre         numeric(12)
                                  CONSTRAINT fk_recebimento_tit_cheque_cheque REFERENCES talda_fin.cheque_pre,
    link_recebimento_cheque       numeric(12),
    codigo_tipo_baixa             numeric(5) CONSTRAINT fk_recebimento_tit_cheque_tipo REFERENCES talda_fin.tipo_baixa,
    data                          timestamp(0) NOT NULL,
    valor_bruto                   numeric(15,2) NOT NULL CONSTRAINT ck_recebimento_tit_cheque_bruto CHECK (valor_bruto >= 0),
    acrescimo1                    numeric(15,2),
    acrescimo2                    numeric(15,2),
    desconto1                     numeric(15,2),
    desconto2                     numeric(15,2),
    valor_liquido                 numeric(15,2) NOT NULL,
    conta_acrescimo1              numeric(12),
    conta_acrescimo2              numeric(12),
    conta_desconto1               numeric(12),
    conta_desconto2               numeric(12),
    moeda_recebimento             numeric(5),
    observacao                    varchar(4000),
    usuario                       varchar(30) DEFAULT session_user,
    data_criacao                  timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_titulo_cheque_titulo ON talda_fin.recebimento_titulo_cheque (sequencial_titulo_receber, data);
CREATE INDEX recebimento_titulo_cheque_cheque ON talda_fin.recebimento_titulo_cheque (sequencial_cheque_pre);

-- Invoice settlements and direct write-offs of titles (legal collection,
-- commercial loss…).
CREATE SEQUENCE talda_fin.sq_recebimento_fatura;
CREATE TABLE talda_fin.recebimento_fatura (
    id_recebimento_fatura         numeric(12) DEFAULT nextval('talda_fin.sq_recebimento_fatura')
                                  CONSTRAINT pk_recebimento_fatura PRIMARY KEY,
    sequencial_titulo_receber     numeric(12) NOT NULL
                                  CONSTRAINT fk_recebimento_fatura_titulo REFERENCES talda_fin.titulo_receber,
    codigo_tipo_baixa             numeric(5) CONSTRAINT fk_recebimento_fatura_tipo REFERENCES talda_fin.tipo_baixa,
    data                          timestamp(0) NOT NULL,
    valor_bruto                   numeric(15,2) NOT NULL CONSTRAINT ck_recebimento_fatura_bruto CHECK (valor_bruto >= 0),
    acrescimo1                    numeric(15,2),
    acrescimo2                    numeric(15,2),
    desconto1                     numeric(15,2),
    desconto2                     numeric(15,2),
    valor_liquido                 numeric(15,2) NOT NULL,
    conta_acrescimo1              numeric(12),
    conta_acrescimo2              numeric(12),
    conta_desconto1               numeric(12),
    conta_desconto2               numeric(12),
    numero_comprovante_retencao   varchar(30),
    data_pagamento                timestamp(0),
    numero_fatura                 varchar(30),
    id_movimento_contrato_cambio  numeric(12),
    valor_cotacao                 numeric(15,6),
    observacao                    varchar(4000),
    usuario                       varchar(30) DEFAULT session_user,
    data_criacao                  timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_fatura_titulo ON talda_fin.recebimento_fatura (sequencial_titulo_receber, data);

-- Direct write-offs of post-dated cheques.
CREATE SEQUENCE talda_fin.sq_recebimento_cheque_fatura;
CREATE TABLE talda_fin.recebimento_cheque_fatura (
    id_recebimento_cheque_fatura  numeric(12) DEFAULT nextval('talda_fin.sq_recebimento_cheque_fatura')
                                  CONSTRAINT pk_recebimento_cheque_fatura PRIMARY KEY,
    sequencial_cheque_pre         numeric(12) NOT NULL
                                  CONSTRAINT fk_recebimento_cheque_fat_cheque REFERENCES talda_fin.cheque_pre,
    codigo_tipo_baixa             numeric(5) CONSTRAINT fk_recebimento_cheque_fat_tipo REFERENCES talda_fin.tipo_baixa,
    data                          timestamp(0) NOT NULL,
    valor_bruto                   numeric(15,2) NOT NULL CONSTRAINT ck_recebimento_cheque_fat_bruto CHECK (valor_bruto >= 0),
    acrescimo1                    numeric(15,2),
    acrescimo2                    numeric(15,2),
    desconto1                     numeric(15,2),
    desconto2                     numeric(15,2),
    valor_liquido                 numeric(15,2) NOT NULL,
    conta_acrescimo1              numeric(12),
    conta_acrescimo2              numeric(12),
    conta_desconto1               numeric(12),
    conta_desconto2               numeric(12),
    observacao                    varchar(4000),
    usuario                       varchar(30) DEFAULT session_user,
    data_criacao                  timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_cheque_fatura_cheque ON talda_fin.recebimento_cheque_fatura (sequencial_cheque_pre, data);

-- Every receipt row of the titles, whatever table holds it.
CREATE VIEW talda_fin.v_recebimento_titulo_receber AS
    SELECT sequencial_titulo_receber, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_titulo
    UNION ALL
    SELECT sequencial_titulo_receber, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_titulo_cheque
    UNION ALL
    SELECT sequencial_titulo_receber, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_fatura;

-- Every receipt row of the cheques.
CREATE VIEW talda_fin.v_recebimento_cheque_pre AS
    SELECT sequencial_cheque_pre, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_cheque_fatura;

-- Recomputes the settlement state of the given titles from their receipts:
-- principal settled, net received, and the day of the last receipt once the
-- principal is settled in full. A title left without receipts is open again.
CREATE FUNCTION talda_fin.atualiza_baixa_titulo(p_titulos numeric[]) RETURNS void
LANGUAGE sql AS $$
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
$$;

CREATE FUNCTION talda_fin.atualiza_baixa_cheque(p_cheques numeric[]) RETURNS void
LANGUAGE sql AS $$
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
$$;

-- Statement triggers: one recomputation per statement for all the titles or
-- cheques it touched, so a batch of receipts costs one UPDATE, not one per row.
CREATE FUNCTION talda_fin.trg_recebimento_titulo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM talda_fin.atualiza_baixa_titulo(ARRAY(SELECT sequencial_titulo_receber FROM novos));
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM talda_fin.atualiza_baixa_titulo(ARRAY(SELECT sequencial_titulo_receber FROM antigos));
    ELSE
        PERFORM talda_fin.atualiza_baixa_titulo(ARRAY(SELECT sequencial_titulo_receber FROM novos
                                                       UNION SELECT sequencial_titulo_receber FROM antigos));
    END IF;
    RETURN NULL;
END
$$;

CREATE FUNCTION talda_fin.trg_recebimento_cheque() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        PERFORM talda_fin.atualiza_baixa_cheque(ARRAY(SELECT sequencial_cheque_pre FROM novos));
    ELSIF TG_OP = 'DELETE' THEN
        PERFORM talda_fin.atualiza_baixa_cheque(ARRAY(SELECT sequencial_cheque_pre FROM antigos));
    ELSE
        PERFORM talda_fin.atualiza_baixa_cheque(ARRAY(SELECT sequencial_cheque_pre FROM novos
                                                       UNION SELECT sequencial_cheque_pre FROM antigos));
    END IF;
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t text;
    f text;
BEGIN
    FOREACH t IN ARRAY ARRAY['recebimento_titulo', 'recebimento_titulo_cheque', 'recebimento_fatura',
                             'recebimento_cheque_fatura']
    LOOP
        f := CASE WHEN t = 'recebimento_cheque_fatura' THEN 'talda_fin.trg_recebimento_cheque()'
                  ELSE 'talda_fin.trg_recebimento_titulo()' END;
        EXECUTE format('CREATE TRIGGER %I AFTER INSERT ON talda_fin.%I '
                       'REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION %s',
                       t || '_ins', t, f);
        EXECUTE format('CREATE TRIGGER %I AFTER UPDATE ON talda_fin.%I '
                       'REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION %s',
                       t || '_upd', t, f);
        EXECUTE format('CREATE TRIGGER %I AFTER DELETE ON talda_fin.%I '
                       'REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION %s',
                       t || '_del', t, f);
    END LOOP;
END
$$;
