-- CNPJ check digits and display formats for src/registry.
-- Brazilian documents: the CNPJ check digits (modulus 11) and the two
-- display formats.

-- 'S' when the text holds 14 digits whose last two are the check digits of
-- the first twelve, 'N' otherwise.
CREATE FUNCTION talda_mat.cnpj(p_cnpj varchar) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d     text := regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g');
    pesos int[] := ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma  int;
    dv    int;
BEGIN
    IF length(d) <> 14 THEN
        RETURN 'N';
    END IF;
    FOR n IN 12..13 LOOP
        soma := 0;
        FOR i IN 1..n LOOP
            soma := soma + substr(d, i, 1)::int * pesos[i + 13 - n];
        END LOOP;
        dv := 11 - soma % 11;
        IF dv >= 10 THEN
            dv := 0;
        END IF;
        IF substr(d, n + 1, 1)::int <> dv THEN
            RETURN 'N';
        END IF;
    END LOOP;
    RETURN 'S';
END
$$;

-- 99.999.999/9999-99 from the digits of the text; the text as it is when it
-- does not hold exactly 14 digits.
CREATE FUNCTION talda.formata_cnpj(p_cnpj varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 14
                THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/' ||
                     substr(d, 9, 4) || '-' || substr(d, 13, 2)
                ELSE p_cnpj END
      FROM (SELECT regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') AS d) x;
$$;

-- 999.999.999-99 from the digits of the text; the text as it is when it does
-- not hold exactly 11 digits.
CREATE FUNCTION talda.formata_cpf(p_cpf varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) = 11
                THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' ||
                     substr(d, 10, 2)
                ELSE p_cpf END
      FROM (SELECT regexp_replace(coalesce(p_cpf, ''), '[^0-9]', '', 'g') AS d) x;
$$;
