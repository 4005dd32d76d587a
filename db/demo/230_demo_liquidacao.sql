-- Settlement demo, on top of the collections demo and the title screens'
-- demo (banks, agencies and accounts): the settlement types of every kind
-- for the demo user, bank histories and movement species, the bank account
-- of the bank receipt type, what the amounts dialog lets the user type, and
-- one client with a handful of open titles to settle.

INSERT INTO talda_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) VALUES
    ('CRE', 'Crédito em Conta', 'C'),
    ('DEP', 'Depósito', 'C'),
    ('TAR', 'Tarifa Bancária', 'D');

INSERT INTO talda_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento,
                                          permite_alterar_especie) VALUES
    (10, 'Recebimento de Títulos', 'CRE', 1),
    (11, 'Depósito em Dinheiro', 'DEP', 0),
    (12, 'Tarifa de Cobrança', 'TAR', 0);
UPDATE talda_fis.empresa SET codigo_historico_recebimento = 10 WHERE codigo_empresa IN (1, 2);

INSERT INTO talda_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES
    (4, 'Desconto em Folha de Pagamento', 'F', 1),
    (5, 'Cancelamento de Título', 'N', 1),
    (6, 'Conversão em Promissórias', 'V', 1),
    (7, 'Acerto entre Empresas', 'A', 1);
-- Bank receipts go to the Bradesco account by default, which the user may change.
UPDATE talda_fin.tipo_baixa SET sequencial_conta_corrente = 2, codigo_historico_bancario = 10
 WHERE codigo_tipo_baixa = 1;
INSERT INTO talda_fin.tipo_baixa_usuario (codigo_tipo_baixa, usuario)
SELECT t, 'demo' FROM generate_series(1, 7) t;
-- Titles in Bradesco's registered collection are not settled in cash.
INSERT INTO talda_fin.tipo_baixa_especie_cobranca (id_especie_cobranca, codigo_tipo_baixa) VALUES (1, 3);

UPDATE talda_fin.parametros
   SET rec_acrescimo1_permite_conta = 1, rec_acrescimo2_permite_conta = 1,
       rec_desconto1_permite_conta = 1, rec_desconto2_permite_conta = 1,
       rec_acrescimo1_permite_valor = 1, rec_acrescimo2_permite_valor = 1,
       rec_desconto1_permite_valor = 1, rec_desconto2_permite_valor = 1;

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia) VALUES
    (9801, 19801, 'J', '33.444.555/0001-81', 'Cooperativa Agrícola Vale do Sapucaí', 'Coop Sapucaí');
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc,
                               cidade, uf, sequencial_regiao_venda, sequencial_situacao_cliente)
VALUES (9801, 19801, 'Cooperativa Agrícola Vale do Sapucaí', 'Coop Sapucaí', 'J', '33.444.555/0001-81',
        'Varginha', 'MG', 4, 1);

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      numero_titulo_banco, sequencial_especie_titulo, id_especie_cobranca,
                                      codigo_cliente, codigo_representante, data_emissao, data_vencimento_original,
                                      data_vencimento, valor, multa, mora_diaria, desconto, data_desconto, abatimento,
                                      codigo_indice)
VALUES
    (980001, 1, 1, 'LQ-0001', NULL, 1, 2, 19801, 5104, '2025-02-08', '2025-03-10', '2025-03-10',
     1000.00, 2, 0.033333, 0, NULL, 0, 1),
    (980002, 1, 1, 'LQ-0002', NULL, 1, 2, 19801, 5104, '2030-04-05', '2030-05-10', '2030-05-10',
     500.00, 0, 0, 2, '2030-05-05', 10.00, 1),
    (980003, 1, 1, 'LQ-0003', NULL, 1, 2, 19801, 5104, '2030-05-10', '2030-06-10', '2030-06-10',
     300.00, 0, 0, 0, NULL, 15.00, 1),
    (980004, 1, 1, 'LQ-0004', '2370000980004', 1, 1, 19801, 5104, '2030-02-13', '2030-03-15', '2030-03-15',
     200.00, 0, 0, 0, NULL, 0, 1),
    (980005, 1, 1, 'LQ-0005', NULL, 1, 2, 19801, 5104, '2030-06-20', '2030-07-20', '2030-07-20',
     250.00, 0, 0, 0, NULL, 0, 1),
    (980006, 1, 1, 'LQ-0006', '2370000980006', 1, 2, 19801, 5104, '2030-07-20', '2030-08-20', '2030-08-20',
     120.00, 0, 0, 0, NULL, 0, 1);
