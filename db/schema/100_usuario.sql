-- Users' companies and staff switches for src/frame and the collection screens.
-- What a database user may reach in the collections area: the companies he
-- works in, and the staff switches that widen or narrow what he sees and does.
-- Users are database logins (session_user), stored lower-case as PostgreSQL
-- keeps role names.

CREATE TABLE talda.usuario_empresa (
    username        varchar(30) NOT NULL,
    codigo_empresa  numeric(5) NOT NULL
                    CONSTRAINT fk_usuario_empresa_empresa REFERENCES talda_fis.empresa,
    CONSTRAINT pk_usuario_empresa PRIMARY KEY (username, codigo_empresa)
);
CREATE INDEX usuario_empresa_empresa ON talda.usuario_empresa (codigo_empresa);

-- The companies of the session's user, for "company IN (…)" conditions.
CREATE VIEW talda.empresas_permitidas AS
    SELECT u.codigo_empresa
      FROM talda.usuario_empresa u
     WHERE u.username = session_user;

-- 1 when the session's user may work in the company, else 0.
CREATE FUNCTION talda.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda.usuario_empresa u
                              WHERE u.username = session_user
                                AND u.codigo_empresa = p_codigo_empresa) THEN 1 ELSE 0 END;
$$;

-- Staff switches read by the collections screens:
--   visualizar_regioes      1 = sees every sales region, not only his own;
--   ajustar_limite_cliente  1 = may block, release and negativate clients.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN visualizar_regioes     numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN ajustar_limite_cliente numeric(1) DEFAULT 0 NOT NULL;
CREATE INDEX funcionario_entidade ON talda_rh.funcionario (id_entidade);
