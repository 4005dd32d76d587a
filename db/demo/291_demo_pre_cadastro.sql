-- Prospective clients pre-registered by the sales staff: two pending (one by
-- another user), one cancelled.
INSERT INTO talda_ven.entidade_pre_cadastro (id_entidade_pre_cadastro, razao_social, fantasia,
                                             tipo_entidade, cpf_cnpj, cidade, uf, fone,
                                             sugestao_limite_credito, usuario_criacao, situacao,
                                             data_cancelamento, motivo_cancelamento)
VALUES (nextval('talda_ven.sq_entidade_pre_cadastro'), 'Laticínios Serra Azul Ltda', 'Serra Azul',
        'J', '11.444.777/0001-61', 'Poços de Caldas', 'MG', '(35) 3712-4400', 20000, 'demo', 'P',
        NULL, NULL),
       (nextval('talda_ven.sq_entidade_pre_cadastro'), 'Carlos Henrique Prado', NULL, 'F',
        '529.982.247-25', 'Franca', 'SP', '(16) 99123-4567', 5000, 'vendas', 'P', NULL, NULL),
       (nextval('talda_ven.sq_entidade_pre_cadastro'), 'Agropecuária Bom Retiro Ltda', 'Bom Retiro',
        'J', '04.252.011/0001-10', 'Uberaba', 'MG', '(34) 3332-1000', 0, 'demo', 'C',
        localtimestamp(0) - interval '3 days', 'CLIENTE DESISTIU DA COMPRA');
