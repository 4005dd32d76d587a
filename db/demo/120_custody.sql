-- Demo data: one custody batch of three post-dated cheques, not sent yet, for
-- company 1's custody account at Bradesco (agency 512, account 98765-4).
-- The issuers: a registered company client, a registered person client and
-- an issuer who is no client. Deterministic. Keys are taken far above those
-- of the other demo files, so this file loads beside them.

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia, ativa) VALUES
    (60, 1060, 'F', '123.456.789-09', 'Maria Aparecida Souza', 'Maria Souza', 1);

-- The cheques were received from the first client of the collections demo.
INSERT INTO talda_fin.cheque_pre
       (sequencial_cheque_pre, codigo_empresa, codigo_cliente, codigo_cliente_emitente, codigo_banco,
        codigo_agencia, numero_conta, numero_cheque, codigo_barra, cpf_cnpj_emitente, valor, data,
        vencimento, custodia)
SELECT c.sequencial, 1, cliente.codigo, coalesce(c.emitente, CASE WHEN c.emitente_cliente THEN cliente.codigo END),
       c.banco, c.agencia, c.conta, c.numero, c.cmc7, c.cpf, c.valor,
       DATE '2024-03-01' + c.dias_data, DATE '2024-03-01' + c.dias_vencimento, 1
  FROM (SELECT min(codigo_cliente) AS codigo FROM talda_fin.cliente) cliente,
       (VALUES (900001, NULL::numeric, true, 237, '1234', '123456', 101,
                '237123470180001015200001234566', 'J', NULL, 1234.56, 0, 45),
               (900002, 1060, false, 1, '3456', '987654', 4512,
                '001345620180045125900009876541', 'F', '123.456.789-09', 500.00, 0, 62),
               (900003, NULL, false, 341, '0789', '1234567', 120033,
                '341078960181200335600012345674', 'F', '987.654.321-00', 89.90, 1, 101))
       AS c (sequencial, emitente, emitente_cliente, banco, agencia, conta, numero, cmc7, tipo_pessoa,
             cpf, valor, dias_data, dias_vencimento);

INSERT INTO talda_fin.custodia_cheque
       (id_custodia_cheque, codigo_empresa, data, data_envio, codigo_banco, codigo_agencia,
        numero_conta, digito, codigo_empresa_custodia, codigo_filial_custodia, usuario_criacao) VALUES
    (1, 1, '2024-03-04', NULL, 237, 512, 98765, '4', 4021, 1, 'demo');
SELECT setval('talda_fin.sq_custodia_cheque', 1);

INSERT INTO talda_fin.custodia_cheque_item (id_custodia_cheque_item, id_custodia_cheque, sequencial_cheque_pre) VALUES
    (1, 1, 900001),
    (2, 1, 900002),
    (3, 1, 900003);
SELECT setval('talda_fin.sq_custodia_cheque_item', 3);
