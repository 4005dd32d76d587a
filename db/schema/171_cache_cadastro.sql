-- The taxpayer-registry look-up's settings and cache for src/registry.
-- The taxpayer-registry look-up: the electronic-document manager's settings
-- per company, the one-day cache of its answers, and the digits-only filter
-- the look-up matches documents with.

CREATE TABLE talda_nfe.parametros (
    codigo_empresa  numeric(5) CONSTRAINT pk_parametros_nfe PRIMARY KEY
                    CONSTRAINT fk_parametros_nfe_empresa REFERENCES talda_fis.empresa,
    edoc_host       varchar(200),
    edoc_porta      numeric(5),
    edoc_grupo      varchar(60),
    edoc_usuario    varchar(60),
    edoc_senha      varchar(100)
);

-- One answer per document and state, valid one day; DATA is set when the
-- row is inserted.
CREATE TABLE talda.cache_cadastro (
    cnpj  varchar(20) NOT NULL,
    uf    varchar(2) NOT NULL,
    xml   varchar(4000),
    data  timestamp(0) NOT NULL DEFAULT sysdate()
);
CREATE INDEX cache_cadastro_documento ON talda.cache_cadastro (cnpj, uf, data);
CREATE INDEX cache_cadastro_data ON talda.cache_cadastro (data);

-- Keeps a new answer: prunes what is older than the start of the day two
-- days back, replaces this document's and state's rows. It commits nothing:
-- it runs in the caller's transaction.
CREATE PROCEDURE talda.grava_cache_cadastro(p_cnpj varchar, p_uf varchar, p_xml varchar)
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM talda.cache_cadastro WHERE data <= trunc(sysdate() - 2);
    DELETE FROM talda.cache_cadastro WHERE cnpj = p_cnpj AND uf = p_uf;
    INSERT INTO talda.cache_cadastro (cnpj, uf, xml) VALUES (p_cnpj, p_uf, p_xml);
END
$$;

-- The digits of a text; NULL when it has none (Oracle's empty text).
CREATE FUNCTION talda.so_numero(p_texto varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '');
$$;
