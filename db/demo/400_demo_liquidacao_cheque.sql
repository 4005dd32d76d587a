-- Cheque receipts and conversions, on top of the settlement demo
-- (230_demo_liquidacao.sql): the cheque type deposits into the Bradesco
-- account, new promissory notes have their species, and client 19801 owes a
-- few small titles that add up to round amounts.

UPDATE talda_fin.tipo_baixa SET sequencial_conta_corrente = 2, permite_alterar_conta = 1
 WHERE codigo_tipo_baixa = 2;
UPDATE talda_fin.parametros SET sequencial_especie_cheque = 4;
INSERT INTO talda_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (91001, 'NPR', 'Nota Promissória Rural');

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      codigo_representante, data_emissao, data_vencimento_original, data_vencimento,
                                      valor, multa, mora_diaria, desconto, abatimento, codigo_indice, codigo_empenho)
VALUES
    (91001, 1, 1, 'CQ-0001', 1, 2, 19801, 5104, '2030-01-02', '2030-09-05', '2030-09-05', 33.33, 0, 0, 0, 0, 1, 31001),
    (91002, 1, 1, 'CQ-0002', 1, 2, 19801, 5104, '2030-01-02', '2030-09-06', '2030-09-06', 33.33, 0, 0, 0, 0, 1, 31001),
    (91003, 1, 1, 'CQ-0003', 1, 2, 19801, 5104, '2030-01-02', '2030-09-07', '2030-09-07', 33.34, 0, 0, 0, 0, 1, 31001),
    (91004, 1, 1, 'CV-0004', 1, 2, 19801, 5104, '2030-01-02', '2030-10-05', '2030-10-05', 150.00, 0, 0, 0, 0, 1, 31001),
    (91005, 1, 1, 'CV-0005', 1, 2, 19801, 5104, '2030-01-02', '2030-10-06', '2030-10-06', 50.00, 0, 0, 0, 0, 1, 31001);
