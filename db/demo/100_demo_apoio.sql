-- Helpers of the collections demo data and of the volume generator: the
-- reference date every demo date is counted from, a deterministic draw, and
-- valid CNPJ/CPF numbers.

CREATE SCHEMA IF NOT EXISTS demo_cobranca;
-- The demo's users read the reference date too.
GRANT USAGE ON SCHEMA demo_cobranca TO talda_user;

-- The demo's reference date: its titles and cheques fall due around it, so
-- the console searched at this date ("Dias Vencimento", field "Data") shows
-- the same rows whenever the demo is loaded.
CREATE OR REPLACE FUNCTION demo_cobranca.data_referencia() RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT timestamp '2025-06-30 00:00:00';
$$;

-- A draw in [0, p_n) fixed by the pair (p_item, p_tema): the same pair always
-- gives the same number, different themes of one item are unrelated. The
-- server's 64-bit integer hash, seeded with the theme, does the scrambling
-- at native speed (the volume generator draws millions).
CREATE OR REPLACE FUNCTION demo_cobranca.sorteio(p_item numeric, p_tema integer, p_n integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
    SELECT CAST((hashint8extended(CAST(p_item AS bigint), p_tema) % p_n + p_n) % p_n AS integer);
$$;

-- A CNPJ with its check digits, formatted: root (8 digits) and branch number.
CREATE OR REPLACE FUNCTION demo_cobranca.cnpj(p_raiz bigint, p_filial integer) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d text := lpad(p_raiz::text, 8, '0') || lpad(p_filial::text, 4, '0');
    pesos integer[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma integer;
    resto integer;
BEGIN
    FOR volta IN 1..2 LOOP
        soma := 0;
        FOR i IN 1..length(d) LOOP
            soma := soma + substring(d FROM i FOR 1)::integer * pesos[i + 2 - volta];
        END LOOP;
        resto := soma % 11;
        d := d || CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
    END LOOP;
    RETURN substring(d FROM 1 FOR 2) || '.' || substring(d FROM 3 FOR 3) || '.' || substring(d FROM 6 FOR 3)
           || '/' || substring(d FROM 9 FOR 4) || '-' || substring(d FROM 13 FOR 2);
END
$$;

-- A CPF with its check digits, formatted, from its first 9 digits.
CREATE OR REPLACE FUNCTION demo_cobranca.cpf(p_base bigint) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d text := lpad(p_base::text, 9, '0');
    soma integer;
    resto integer;
BEGIN
    FOR volta IN 1..2 LOOP
        soma := 0;
        FOR i IN 1..length(d) LOOP
            soma := soma + substring(d FROM i FOR 1)::integer * (length(d) + 2 - i);
        END LOOP;
        resto := soma % 11;
        d := d || CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END;
    END LOOP;
    RETURN substring(d FROM 1 FOR 3) || '.' || substring(d FROM 4 FOR 3) || '.' || substring(d FROM 7 FOR 3)
           || '-' || substring(d FROM 10 FOR 2);
END
$$;
