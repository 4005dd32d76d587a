-- Database-wide settings and the application role, for every folder of src/.
-- Database-wide settings every session of the module relies on, and the
-- application role. Settings made with ALTER DATABASE reach new sessions only,
-- which is why every later file runs in a session of its own.

CREATE EXTENSION IF NOT EXISTS orafce;

-- Applies the settings to the current database. A database cloned from a
-- template does not inherit them, so the clone calls this again.
CREATE FUNCTION public.cobranca_configure_database() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    -- orafce's Oracle-compatible functions (TO_DATE with time, ADD_MONTHS,
    -- LAST_DAY, SUBSTR…) must win over pg_catalog's namesakes.
    EXECUTE format('ALTER DATABASE %I SET search_path TO oracle, "$user", public, pg_catalog',
                   current_database());
    -- Text dates are day-first; dates come back in ISO form, which the
    -- client reads without guessing.
    EXECUTE format('ALTER DATABASE %I SET datestyle TO ''ISO, DMY''', current_database());
    -- Compiling the screens' searches costs more than it saves.
    EXECUTE format('ALTER DATABASE %I SET jit TO off', current_database());
    -- SYSDATE answers in the server's own time zone, as Oracle's does.
    EXECUTE format('ALTER DATABASE %I SET orafce.timezone TO %L',
                   current_database(), current_setting('TimeZone'));
END
$$;

SELECT public.cobranca_configure_database();

DO $$
BEGIN
    -- Roles belong to the cluster, not to this database.
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'talda_user') THEN
        CREATE ROLE talda_user NOLOGIN;
    END IF;
END
$$;
