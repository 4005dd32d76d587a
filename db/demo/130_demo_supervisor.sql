-- The collections supervisor who confirms, with his own login, the titles the
-- clerks send to legal collection or write off as commercial losses: he holds
-- the write-off types 90 (Cobrança Jurídica) and 91 (Perdas Mercantis).
--
-- His login needs a password over TCP: scripts/demo sets it from the setting
-- COBRANCA_DEMO_SUPERVISOR_PASSWORD or the user's settings file, never from
-- here. The lawyers of legal collection are the suppliers 9901 and 9902
-- (110_demo_cobranca.sql).

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'demo_supervisor') THEN
        BEGIN
            CREATE ROLE demo_supervisor LOGIN IN ROLE talda_user;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL;  -- another session created it meanwhile
        END;
    END IF;
END
$$;

INSERT INTO talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, username) VALUES
    (1, 990005, NULL, 'Supervisora de Cobrança', 'demo_supervisor');

INSERT INTO talda_rh.funcionario_empresa (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa)
SELECT nextval('talda_rh.sq_funcionario_empresa'), 990005, e FROM generate_series(1, 2) e;

INSERT INTO talda_fin.tipo_baixa_usuario (codigo_tipo_baixa, usuario) VALUES
    (90, 'demo_supervisor'), (91, 'demo_supervisor');
