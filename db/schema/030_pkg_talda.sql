-- The session's current company (pkg_talda) for src/frame.
-- TALDA.PKG_TALDA: the session's current company. Oracle keeps it in a
-- package variable; here it lives in a session setting. Unlike a package
-- variable, a setting changed inside a transaction that rolls back goes back
-- to its earlier value.

CREATE PROCEDURE pkg_talda.set_empresa(p_empresa numeric)
LANGUAGE sql AS $$
    SELECT set_config('pkg_talda.empresa', p_empresa::text, false);
$$;

CREATE FUNCTION pkg_talda.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('pkg_talda.empresa', true), '')::numeric;
$$;

-- TALDA.SET_NLS_PARAMETERS: the session's date conventions.
CREATE PROCEDURE talda.set_nls_parameters()
LANGUAGE sql AS $$
    SELECT set_config('datestyle', 'ISO, DMY', false);
$$;
