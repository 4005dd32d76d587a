-- Instalments and approval of manual titles.
-- Company 1 asks for the approval of manual titles (90007-90010 are one in
-- each state); 90601 is a manual title numbered as a first instalment,
-- 90602 one already settled.
UPDATE talda_fin.parametros SET separador_sufixo_parcela = '-';
UPDATE talda_fin.parametros SET obrig_aprov_receber_manuais = 1 WHERE codigo_empresa = 1;

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      codigo_representante, codigo_empenho, data_emissao, data_vencimento_original,
                                      data_vencimento, valor, multa, mora_diaria, origem, manual, codigo_indice,
                                      situacao_aprovacao, numero_titulo_banco, observacao, data_criacao,
                                      usuario_criacao, valor_lucro_perda, valor_fechamento_cambio, abatimento,
                                      despesas)
SELECT t.chave, 1, 1, t.numero, 2, 2, 10007,
       (SELECT min(cr.codigo_representante) FROM talda_fin.cliente_representante cr WHERE cr.codigo_cliente = 10007),
       32001, timestamp '2027-01-02', timestamp '2027-01-10', timestamp '2027-01-10', t.valor, 0, 0, 'D', 1, 1,
       'P', '00012345', t.observacao, timestamp '2027-01-02 09:00:00', 'demo', 0, 0, 0, 0
  FROM (VALUES
        (90601, '100/1', 1234.50, 'Venda parcelada de sucata.'),
        (90602, '101/1', 300.00, 'Venda de sucata, recebida.'))
       AS t(chave, numero, valor, observacao);
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido, usuario, data_criacao)
VALUES (90602, 1, timestamp '2027-01-05', 300.00, 300.00, 'demo', timestamp '2027-01-05');
