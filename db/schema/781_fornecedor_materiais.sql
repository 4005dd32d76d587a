-- The materials and the families/groups a supplier supplies, for src/roles.
-- The material register (the goods bought; TALDA_VEN.PRODUTO holds the
-- products sold), the family/group pairs linked to a supplier, the
-- supplier's own code, description and unit of each material it delivers,
-- and PKG_GRUPO_FORNECEDOR, which links a supplier to a family/group, to
-- every group of a family, or to every family and group at once.

-- A group no longer in use is kept for the rows that name it, but is not
-- offered for new links.
ALTER TABLE talda_mat.grupo
    ADD COLUMN IF NOT EXISTS ativo numeric(1) NOT NULL DEFAULT 1;

CREATE TABLE IF NOT EXISTS talda_mat.material (
    codigo_material        numeric(12) CONSTRAINT pk_material PRIMARY KEY,
    nome                   varchar(60) NOT NULL,
    codigo_familia         numeric(10) NOT NULL,
    codigo_grupo           numeric(10) NOT NULL,
    codigo_unidade_medida  varchar(6)
                           CONSTRAINT fk_material_unidade REFERENCES talda_mat.unidade_medida,
    CONSTRAINT fk_material_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES talda_mat.grupo (codigo_familia, codigo_grupo)
);
CREATE INDEX IF NOT EXISTS material_familia_grupo
    ON talda_mat.material (codigo_familia, codigo_grupo);

CREATE TABLE IF NOT EXISTS talda_mat.grupo_fornecedor (
    codigo_fornecedor  numeric(12) NOT NULL
                       CONSTRAINT fk_grupo_fornecedor_fornecedor REFERENCES talda_mat.fornecedor,
    codigo_familia     numeric(10) NOT NULL,
    codigo_grupo       numeric(10) NOT NULL,
    CONSTRAINT mat0148_0005 PRIMARY KEY (codigo_fornecedor, codigo_familia, codigo_grupo),
    CONSTRAINT fk_grupo_fornecedor_grupo FOREIGN KEY (codigo_familia, codigo_grupo)
        REFERENCES talda_mat.grupo (codigo_familia, codigo_grupo)
);

CREATE SEQUENCE IF NOT EXISTS talda_mat.sq_material_fornecedor;
CREATE TABLE IF NOT EXISTS talda_mat.material_fornecedor (
    sequencial_material_fornecedor  numeric(12) CONSTRAINT pk_material_fornecedor PRIMARY KEY,
    codigo_fornecedor               numeric(12) NOT NULL
                                    CONSTRAINT fk_material_fornecedor_fornec
                                    REFERENCES talda_mat.fornecedor,
    codigo_material                 numeric(12) NOT NULL
                                    CONSTRAINT fk_material_fornecedor_material
                                    REFERENCES talda_mat.material,
    codigo_unidade_medida           varchar(6)
                                    CONSTRAINT fk_material_fornecedor_unidade
                                    REFERENCES talda_mat.unidade_medida,
    codigo_material_fornecedor      varchar(30),
    descricao                       varchar(40),
    categoria                       varchar(40),
    subcategoria                    varchar(40),
    grupo                           varchar(40),
    subgrupo                        varchar(40),
    CONSTRAINT mat0166_0001 UNIQUE (codigo_fornecedor, codigo_material)
);
CREATE INDEX IF NOT EXISTS material_fornecedor_material
    ON talda_mat.material_fornecedor (codigo_material);

-- A supplier's materials with the material's own name, family and group.
CREATE OR REPLACE VIEW talda_mat.v_material_fornecedor AS
SELECT mf.sequencial_material_fornecedor, mf.codigo_fornecedor, mf.codigo_material,
       mf.codigo_unidade_medida, mf.codigo_material_fornecedor, mf.descricao,
       mf.categoria, mf.subcategoria, mf.grupo, mf.subgrupo,
       m.nome AS nome_material,
       m.codigo_familia AS codigo_familia_material,
       m.codigo_grupo AS codigo_grupo_material
  FROM talda_mat.material_fornecedor mf
  JOIN talda_mat.material m ON m.codigo_material = mf.codigo_material;
GRANT SELECT ON talda_mat.v_material_fornecedor TO talda_user;

CREATE SCHEMA IF NOT EXISTS pkg_grupo_fornecedor;
GRANT USAGE ON SCHEMA pkg_grupo_fornecedor TO talda_user;

-- Links the supplier to the family and group; group 0 stands for every
-- active group of the family, family 0 and group 0 for every active group of
-- every family. Links the supplier has already are left as they are.
CREATE OR REPLACE PROCEDURE pkg_grupo_fornecedor.incluir(p_codigo_familia numeric,
                                                        p_codigo_fornecedor numeric,
                                                        p_codigo_grupo numeric)
LANGUAGE sql AS $$
    INSERT INTO talda_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo)
    SELECT p_codigo_fornecedor, g.codigo_familia, g.codigo_grupo
      FROM talda_mat.grupo g
     WHERE (coalesce(p_codigo_familia, 0) = 0 OR g.codigo_familia = p_codigo_familia)
       AND (CASE WHEN coalesce(p_codigo_grupo, 0) = 0 THEN g.ativo = 1
                 ELSE g.codigo_grupo = p_codigo_grupo END)
       AND (coalesce(p_codigo_familia, 0) <> 0 OR coalesce(p_codigo_grupo, 0) = 0)
    ON CONFLICT (codigo_fornecedor, codigo_familia, codigo_grupo) DO NOTHING;
$$;
GRANT EXECUTE ON PROCEDURE pkg_grupo_fornecedor.incluir(numeric, numeric, numeric)
    TO talda_user;
