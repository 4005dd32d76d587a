-- Instruction batch demo, on top of the collections demo, the title screens'
-- demo (banks, agencies, accounts) and the settlement demo (client 19801):
-- instructions of every complement type, a species-change instruction,
-- the return instructions of company 1, an Itaú species with an account
-- number that two agencies share, a client with a quote in its name, and
-- an order with three titles in a closed shipping folder.

INSERT INTO talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                          campo_modificacao, gera_remessa) VALUES
    (20, 'Conceder abatimento', 1, 'N', NULL, 1),
    (21, 'Alterar espécie de cobrança', 0, NULL, 'I', 1),
    (22, 'Mensagem ao sacado', 1, 'C', NULL, 0),
    (23, 'Alterar vencimento', 1, 'D', NULL, 1),
    (30, 'Abatimento devolução parcial', 1, 'N', NULL, 1),
    (31, 'Abatimento devolução integral', 1, 'N', NULL, 1),
    (32, 'Depósito devolução parcial', 1, 'N', NULL, 0),
    (33, 'Depósito devolução integral', 1, 'N', NULL, 0),
    (34, 'Classificação sem envio', 1, 'N', NULL, 0),
    (35, 'Classificação com envio', 1, 'N', NULL, 1),
    (36, 'Abatimento outra venda com envio', 1, 'N', NULL, 1),
    (37, 'Abatimento outra venda sem envio', 1, 'N', NULL, 0);

UPDATE talda_fin.parametros
   SET codigo_instrucao_parcial = 30, codigo_instrucao_integral = 31,
       instrucao_parcial_deposito = 32, instrucao_integral_deposito = 33,
       classificacao_sem_envio = 34, classificacao_com_envio = 35,
       devolucao_outra_venda_c_envio = 36, devolucao_outra_venda_s_envio = 37
 WHERE codigo_empresa = 1;

UPDATE talda_fin.especie_cobranca SET cobranca_eletronica = 1 WHERE id_especie_cobranca = 1;
UPDATE talda_fin.especie_titulo SET remessa_bancaria = 1 WHERE codigo_especie = 'DM';

-- Itaú collection, and a species without a bank.
INSERT INTO talda_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria,
                                        multa, cobranca_eletronica) VALUES
    (90401, 'Cobrança Itaú', 'CO', 341, 0.05, 3, 1),
    (90402, 'Cobrança sem banco', 'CO', NULL, 0, 0, 0);

-- Account 33445 exists in two Itaú agencies of company 1.
INSERT INTO talda_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) VALUES
    (90401, 341, '1451', NULL, 'Uberaba Sul');
INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa,
                                      numero_conta, digito_conta, nome, ativa) VALUES
    (90401, 341, 3, 1, '33445', '1', 'Itaú Cobrança Centro', 'S'),
    (90402, 341, 90401, 1, '33445', '7', 'Itaú Cobrança Sul', 'S'),
    (90403, 341, 3, 1, '66778', '2', 'Itaú Cobrança Especial', 'S');

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia) VALUES
    (90401, 90401, 'J', '12.345.678/0001-95', 'Comercial D''Avila Ltda', 'D''Avila');
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc,
                               cidade, uf, sequencial_regiao_venda, sequencial_situacao_cliente)
VALUES (90401, 90401, 'Comercial D''Avila Ltda', 'D''Avila', 'J', '12.345.678/0001-95', 'Uberaba', 'MG', 4, 1);

-- Bradesco titles collected from the client's invoices (origin 'D').
INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      numero_titulo_banco, sequencial_especie_titulo, id_especie_cobranca,
                                      codigo_cliente, data_emissao, data_vencimento_original, data_vencimento,
                                      valor, multa, mora_diaria, abatimento, origem, codigo_banco, codigo_indice)
VALUES
    (90401, 1, 1, 'IN-0001', '2370000904011', 1, 1, 19801, '2030-01-05', '2030-02-10', '2030-02-10',
     1000.00, 2, 0.5, 0, 'D', 237, 1),
    (90402, 1, 1, 'IN-0002', '2370000904021', 1, 1, 19801, '2030-01-05', '2030-03-10', '2030-03-10',
     500.00, 2, 0.25, 20.00, 'D', 237, 1),
    (90403, 1, 1, 'IN-0003', NULL, 1, 1, 19801, '2030-01-05', '2030-04-10', '2030-04-10',
     300.00, 2, 0.15, 0, 'D', 237, 1),
    (90404, 1, 1, 'IN-0004', NULL, 1, 90401, 19801, '2030-01-05', '2030-05-10', '2030-05-10',
     250.00, 3, 0.12, 0, 'D', 341, 1),
    (90405, 1, 1, 'IN-0005', NULL, 2, 2, 19801, '2030-01-05', '2030-06-10', '2030-06-10',
     120.00, 0, 0, 0, 'M', NULL, 1),
    (90406, 1, 1, 'IN-0006', NULL, 1, 1, 90401, '2030-01-05', '2030-07-10', '2030-07-10',
     80.00, 2, 0.04, 0, 'D', 237, 1);

-- Order 90401 billed those first three titles and shipped in a closed folder.
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente) VALUES
    (90401, 1, 90401, 19801);
INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_pedido) VALUES
    (90401, 90401, 90401), (90402, 90402, 90401), (90403, 90403, 90401);
INSERT INTO talda_ven.romaneio (sequencial_romaneio, codigo_empresa, data_baixa) VALUES (90401, 1, '2030-01-06');
INSERT INTO talda_ven.item_romaneio (sequencial_romaneio, sequencial_pedido) VALUES (90401, 90401);
