-- The supplier screen's look-ups: supplier types, purchase-order layouts,
-- third-party label layouts and a file layout for reception.

INSERT INTO talda_mat.tipo_fornecedor (id_tipo_fornecedor, codigo_tipo_fornecedor, descricao)
VALUES (7801, 1, 'INSUMOS'), (7802, 2, 'SERVIÇOS'), (7803, 3, 'EMBALAGENS')
ON CONFLICT (id_tipo_fornecedor) DO NOTHING;
INSERT INTO talda_mat.layout_ordem_compra (id_layout_ordem_compra, descricao)
VALUES (7801, 'ORDEM DE COMPRA PADRÃO'), (7802, 'ORDEM DE COMPRA RESUMIDA')
ON CONFLICT (id_layout_ordem_compra) DO NOTHING;
INSERT INTO talda_ven.layout_etiqueta_terceiros (id_layout_etiqueta_terceiros, descricao, leituras, ativo)
VALUES (7801, 'ETIQUETA GS1-128', 2, 1), (7802, 'ETIQUETA CODBAR SIMPLES', 1, 1),
       (7803, 'ETIQUETA ANTIGA', 1, 0)
ON CONFLICT (id_layout_etiqueta_terceiros) DO NOTHING;
INSERT INTO talda_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, ativo, expedicao, recepcao)
VALUES (7801, 'RECEPÇÃO XML FORNECEDOR', 1, 0, 1)
ON CONFLICT (id_layout_arquivo_exp_rec) DO NOTHING;
-- The reception layout of the client tabs' demo serves reception.
UPDATE talda_ven.layout_arquivo_exp_rec SET recepcao = 1 WHERE id_layout_arquivo_exp_rec = 4402;
