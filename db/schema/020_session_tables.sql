-- Per-session tables (key lists, work tables) behind views, for src/frame and the screens.
-- Session tables. Oracle gives each session its own rows of these tables; here
-- each is a base table with a session column behind a view of the original
-- name that shows and changes only the current session's rows.
--
-- The session column holds a key drawn from a sequence the first time a
-- session needs one and kept in a session setting. Backend process ids are
-- reused by later sessions, so keying by pg_backend_pid() would let a new
-- session see rows a dead one left behind.

CREATE SEQUENCE talda.sq_session_key;

CREATE FUNCTION talda.session_key() RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    k text := current_setting('talda.session_key', true);
BEGIN
    -- A key set inside a transaction that rolls back is forgotten with the
    -- rows written under it, so the two never disagree.
    IF k IS NULL OR k = '' THEN
        k := nextval('talda.sq_session_key')::text;
        PERFORM set_config('talda.session_key', k, false);
    END IF;
    RETURN k::bigint;
END
$$;

-- Connection parameters the host hands over: rows named '*BDE*' + parameter.
CREATE TABLE talda.talda_session_rows (
    session_key bigint NOT NULL DEFAULT talda.session_key(),
    name        varchar(200) NOT NULL,
    c_value     varchar(4000),
    n_value     numeric
);
CREATE INDEX talda_session_rows_key ON talda.talda_session_rows (session_key, name);

CREATE VIEW talda.talda_session AS
    SELECT name, c_value, n_value
      FROM talda.talda_session_rows
     WHERE session_key = (SELECT talda.session_key());

-- Key lists for IN clauses: one list per CHAVE, typed value columns.
CREATE TABLE talda.clausula_in_rows (
    session_key bigint NOT NULL DEFAULT talda.session_key(),
    chave       integer NOT NULL,
    numero      numeric,
    data        timestamp(0),
    caracter    varchar(4000)
);
CREATE INDEX clausula_in_rows_key ON talda.clausula_in_rows (session_key, chave);

CREATE VIEW talda.clausula_in AS
    SELECT chave, numero, data, caracter
      FROM talda.clausula_in_rows
     WHERE session_key = (SELECT talda.session_key());

-- The application reaches the rows only through the views.
REVOKE ALL ON talda.talda_session_rows, talda.clausula_in_rows FROM talda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON talda.talda_session, talda.clausula_in TO talda_user;
GRANT USAGE ON SEQUENCE talda.sq_session_key TO talda_user;
