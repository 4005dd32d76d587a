-- The host's schemas, one per owner and per database package, for every folder of src/.
-- The host's schemas. A database package PKG_X of the host becomes a schema
-- pkg_x holding its functions.

CREATE SCHEMA talda;
CREATE SCHEMA talda_fin;
CREATE SCHEMA talda_ven;
CREATE SCHEMA talda_fis;
CREATE SCHEMA talda_mat;
CREATE SCHEMA talda_rh;
CREATE SCHEMA talda_ger;
CREATE SCHEMA talda_nfe;
CREATE SCHEMA pkg_talda;

DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['talda', 'talda_fin', 'talda_ven', 'talda_fis', 'talda_mat',
                             'talda_rh', 'talda_ger', 'talda_nfe', 'pkg_talda']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO talda_user', s);
    END LOOP;
END
$$;
