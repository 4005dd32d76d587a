-- Product families and groups, and the pairs the demo client 19906 buys.
-- Loads after the client screen's demo (370).

INSERT INTO talda_mat.familia (codigo_familia, nome)
VALUES (1, 'RACOES'), (2, 'FERTILIZANTES'), (3, 'SEMENTES')
ON CONFLICT (codigo_familia) DO NOTHING;
INSERT INTO talda_mat.grupo (codigo_familia, codigo_grupo, nome)
VALUES (1, 1, 'BOVINOS'), (1, 2, 'AVES'), (2, 1, 'NITROGENADOS'), (2, 2, 'FOSFATADOS'),
       (3, 1, 'MILHO'), (3, 2, 'SOJA')
ON CONFLICT (codigo_familia, codigo_grupo) DO NOTHING;
INSERT INTO talda_fin.grupo_cliente (codigo_cliente, codigo_familia, codigo_grupo)
SELECT c.codigo_cliente, g.codigo_familia, g.codigo_grupo
  FROM talda_fin.cliente c
  JOIN talda_mat.grupo g ON (g.codigo_familia, g.codigo_grupo) IN ((1, 1), (3, 2))
 WHERE c.codigo_cliente = 19906
ON CONFLICT DO NOTHING;
