-- Credit console demo: occurrences (one with an attached text file), CISP
-- alerts and a Serasa monitoring block with its layout, for the head office
-- 10001 and its branch 10002.

INSERT INTO talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta,
                                          tipo_ocorrencia, historico, usuario, nome_arquivo, arquivo_ocorrencia)
VALUES (4901, 10001, localtimestamp(0) - interval '40 days', 'E', 0,
        'Consulta Serasa: nada consta para a matriz.', 'demo', 'serasa_matriz.txt',
        convert_to('Relatorio Serasa - nada consta', 'UTF8')),
       (4902, 10001, localtimestamp(0) - interval '20 days', 'S', 0,
        'Consulta SCI: dois protestos baixados em 2024.', 'demo', NULL, NULL),
       (4903, 10002, localtimestamp(0) - interval '10 days', 'Z', 0,
        'Inscrição estadual ativa na SEFAZ.', 'demo', NULL, NULL),
       (4904, 10002, localtimestamp(0) - interval '2 days', 'O', 0,
        'Cliente pediu prorrogação do título de março.', 'demo', NULL, NULL);

INSERT INTO talda_fin.cisp_alerta (codigo_alerta, descricao) VALUES
    (4901, 'Protesto registrado'), (4902, 'Cheque devolvido');
INSERT INTO talda_fin.cisp_alerta_informacao (id_cisp_alerta_informacao, codigo_cliente, codigo_associado,
                                              codigo_alerta, data_geracao, situacao, tipo)
VALUES (4901, 10001, 120, 4901, localtimestamp(0) - interval '30 days', 'I', 'E'),
       (4902, 10001, 120, 4901, localtimestamp(0) - interval '5 days', 'E', 'E'),
       (4903, 10001, 85, 4902, localtimestamp(0) - interval '12 days', 'I', 'S');

INSERT INTO talda_fin.layout_serasa_monitora (id_layout_serasa_monitora, bloco, descricao) VALUES
    (4901, 'PEFIN', 'Pendências financeiras');
INSERT INTO talda_fin.layout_serasa_monitora_item (id_layout_serasa_monitora_item, id_layout_serasa_monitora,
                                                   campo, tipo, posicao_inicial, tamanho, formato, descricao)
VALUES (4901, 4901, 'DATA_OCORRENCIA', 'D', 1, 8, 'AAAAMMDD', 'Data Ocorrência'),
       (4902, 4901, 'VALOR', 'N', 9, 13, NULL, 'Valor'),
       (4903, 4901, 'CREDOR', 'A', 22, 30, NULL, 'Credor');
INSERT INTO talda_fin.serasa_monitora_descricao (campo, codigo, descricao) VALUES
    ('INDICADOR_INFORMACAO', 'I', 'Inclusão'), ('INDICADOR_INFORMACAO', 'E', 'Exclusão'),
    ('TIPO_INFORMACAO', 'P', 'Pendência');
INSERT INTO talda_fin.serasa_monitoramento (id_serasa_monitoramento, data_referencia, tipo_processamento) VALUES
    (4901, date_trunc('day', localtimestamp) - interval '7 days', 'D');
INSERT INTO talda_fin.serasa_monitoramento_item (id_serasa_monitoramento_item, id_serasa_monitoramento,
                                                 codigo_cliente)
VALUES (4901, 4901, 10001);
INSERT INTO talda_fin.bloco_serasa_monitoramento (id_bloco_serasa_monitoramento, id_serasa_monitoramento_item,
                                                  indicador_informacao, bloco, tipo_informacao, informacao_bloco,
                                                  visualiza)
VALUES (4901, 4901, 'I', 'PEFIN', 'P',
        to_char(localtimestamp - interval '9 days', 'YYYYMMDD') || '0000000125000' || rpad('DISTRIBUIDORA EXEMPLO LTDA', 30),
        1);
