-- Demo data: one custody batch of three post-dated cheques, not sent yet, for
-- company 1's custody account at Bradesco (agency 512, account 98765-4).
-- The issuers: a registered company client, a registered person client and
-- an issuer who is no client. Deterministic.

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia, ativa) VALUES
    (60, 1060, 'F', '123.456.789-09', 'Maria Aparecida Souza', 'Maria Souza', 1);

INSERT INTO talda_fin.cheque_pre
       (sequencial_cheque_pre, codigo_empresa, codigo_cliente, codigo_cliente_emitente, codigo_banco,
        codigo_agencia, numero_conta, numero_cheque, codigo_barra, tipo_pessoa, cpf, valor, data,
        vencimento, custodia) VALUES
    (1, 1, 1001, 1001, 237, '1234', '123456', '000101', '237123470180001015200001234566',
     'J', '11.111.111/0001-00', 1234.56, '2024-03-01', '2024-04-15', 1),
    (2, 1, 1002, 1060, 1, '3456', '987654', '004512', '001345620180045125900009876541',
     'F', '123.456.789-09', 500.00, '2024-03-01', '2024-05-02', 1),
    (3, 1, 1003, NULL, 341, '0789', '1234567', '120033', '341078960181200335600012345674',
     'F', '987.654.321-00', 89.90, '2024-03-02', '2024-06-10', 1);
SELECT setval('talda_fin.sq_cheque_pre', 3);

INSERT INTO talda_fin.custodia_cheque
       (id_custodia_cheque, codigo_empresa, data, data_envio, codigo_banco, codigo_agencia,
        numero_conta, digito, codigo_empresa_custodia, codigo_filial_custodia, usuario_criacao) VALUES
    (1, 1, '2024-03-04', NULL, 237, 512, 98765, '4', 4021, 1, 'demo');
SELECT setval('talda_fin.sq_custodia_cheque', 1);

INSERT INTO talda_fin.custodia_cheque_item (id_custodia_cheque_item, id_custodia_cheque, sequencial_cheque_pre) VALUES
    (1, 1, 1),
    (2, 1, 2),
    (3, 1, 3);
SELECT setval('talda_fin.sq_custodia_cheque_item', 3);
