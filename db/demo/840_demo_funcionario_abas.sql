-- The cost objects as a tree of three levels, for the employee's
-- "Objetos de Custo" tab, and a few payroll codes for its look-ups.

UPDATE talda_ger.objeto_custo SET classificacao = '1' WHERE codigo_objeto_custo = 1;
UPDATE talda_ger.objeto_custo SET classificacao = '2' WHERE codigo_objeto_custo = 2;
UPDATE talda_ger.objeto_custo SET classificacao = '3' WHERE codigo_objeto_custo = 3;

INSERT INTO talda_ger.objeto_custo (codigo_objeto_custo, descricao, ativo, classificacao) VALUES
    (101, 'Financeiro', 1, '1.01'),
    (102, 'Recursos Humanos', 1, '1.02'),
    (103, 'Contas a Pagar', 1, '1.01.001'),
    (104, 'Contas a Receber', 1, '1.01.002'),
    (105, 'Folha de Pagamento', 1, '1.02.001'),
    (201, 'Vendas Internas', 1, '2.01'),
    (202, 'Representantes', 1, '2.01.001'),
    (203, 'Exportação', 1, '2.02')
ON CONFLICT (codigo_objeto_custo) DO NOTHING;

INSERT INTO talda_rh.fpas (id_fpas, codigo_fpas, descricao, percentual_fpas) VALUES
    (1, 515, 'Comércio', 5.8), (2, 507, 'Indústria', 5.8)
ON CONFLICT DO NOTHING;
INSERT INTO talda_rh.parametro_folha (codigo_empresa, id_fpas, permite_personalizar_fpas)
VALUES (1, 2, 0), (2, 1, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO talda_rh.caged (id_caged, codigo_caged, descricao) VALUES
    (1, '10', 'Primeiro emprego'), (2, '20', 'Reemprego'), (3, '31', 'Dispensa sem justa causa')
ON CONFLICT DO NOTHING;
INSERT INTO talda_rh.tipo_folha (id_tipo_folha, descricao) VALUES (1, 'Mensal'), (2, 'Horista')
ON CONFLICT DO NOTHING;
INSERT INTO talda_rh.cargo (id_cargo, descricao, numero_cbo) VALUES
    (1, 'Auxiliar Administrativo', '4110-10'), (2, 'Analista Financeiro', '2522-10')
ON CONFLICT DO NOTHING;
