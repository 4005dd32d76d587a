-- Material families, groups and materials, and what the demo suppliers supply.
-- Loads after the client's families (420) and the units of measure (480).

INSERT INTO talda_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES
    ('UN', 'UNIDADE'), ('LT', 'LITRO'), ('CX', 'CAIXA'), ('KG', 'QUILOGRAMA')
ON CONFLICT (codigo_unidade_medida) DO NOTHING;
INSERT INTO talda_mat.familia (codigo_familia, nome)
VALUES (4, 'EMBALAGENS'), (5, 'MANUTENCAO')
ON CONFLICT (codigo_familia) DO NOTHING;
INSERT INTO talda_mat.grupo (codigo_familia, codigo_grupo, nome, ativo)
VALUES (4, 1, 'CAIXAS DE PAPELAO', 1), (4, 2, 'FILMES PLASTICOS', 1),
       (5, 1, 'ROLAMENTOS', 1), (5, 2, 'LUBRIFICANTES', 1), (5, 3, 'CORREIAS', 1),
       (5, 9, 'PECAS DESCONTINUADAS', 0)
ON CONFLICT (codigo_familia, codigo_grupo) DO NOTHING;
INSERT INTO talda_mat.material (codigo_material, nome, codigo_familia, codigo_grupo,
                                codigo_unidade_medida)
VALUES (7801, 'RACAO BOVINOS ENGORDA 40 KG', 1, 1, 'SC'),
       (7802, 'SAL MINERAL 25 KG', 1, 1, 'SC'),
       (7803, 'UREIA PECUARIA', 2, 1, 'KG'),
       (7804, 'CAIXA PAPELAO 40X30X20', 4, 1, 'UN'),
       (7805, 'CAIXA PAPELAO 60X40X40', 4, 1, 'UN'),
       (7806, 'FILME STRETCH 50 CM', 4, 2, 'KG'),
       (7807, 'ROLAMENTO 6204 ZZ', 5, 1, 'UN'),
       (7808, 'ROLAMENTO 6305 2RS', 5, 1, 'UN'),
       (7809, 'OLEO HIDRAULICO 68', 5, 2, 'LT'),
       (7810, 'GRAXA DE LITIO', 5, 2, 'KG'),
       (7811, 'CORREIA EM V A-42', 5, 3, 'UN')
ON CONFLICT (codigo_material) DO NOTHING;

-- The first demo supplier delivers packaging; the second, maintenance parts.
INSERT INTO talda_mat.grupo_fornecedor (codigo_fornecedor, codigo_familia, codigo_grupo)
SELECT f.codigo_fornecedor, g.codigo_familia, g.codigo_grupo
  FROM talda_mat.fornecedor f
  JOIN talda_mat.grupo g
    ON (f.id_entidade = 901 AND g.codigo_familia = 4)
    OR (f.id_entidade = 902 AND g.codigo_familia = 5 AND g.codigo_grupo IN (1, 2))
ON CONFLICT DO NOTHING;
INSERT INTO talda_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor,
    codigo_material, codigo_unidade_medida, codigo_material_fornecedor, descricao)
SELECT nextval('talda_mat.sq_material_fornecedor'), f.codigo_fornecedor, m.codigo_material,
       m.codigo_unidade_medida, CAST(m.codigo_material AS varchar), left(m.nome, 40)
  FROM talda_mat.fornecedor f
  JOIN talda_mat.material m
    ON (f.id_entidade = 901 AND m.codigo_material IN (7804, 7806))
    OR (f.id_entidade = 902 AND m.codigo_material IN (7807, 7808, 7809))
 WHERE NOT EXISTS (SELECT 1 FROM talda_mat.material_fornecedor x
                    WHERE x.codigo_fornecedor = f.codigo_fornecedor
                      AND x.codigo_material = m.codigo_material);
