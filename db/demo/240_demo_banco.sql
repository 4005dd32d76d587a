-- Bank registry demo, on top of the title screens' demo (banks 1, 237, 341,
-- 756) and the settlement demo (bank histories): electronic-payment and
-- cheque settings, two more banks, financial products, Itaú's default
-- bar-code type with its field rows and two statement-text mappings.

INSERT INTO talda_fin.banco (codigo_banco, nome, home_page, banco_correspondente, leiaute_pagfor,
                             numero_inicial_remessa_pagfor) VALUES
    (33, 'Banco Santander (Brasil) S.A.', 'www.santander.com.br', 0, 'CNAB 240', 1),
    (748, 'Banco Cooperativo Sicredi S.A.', 'www.sicredi.com.br', 0, 'CNAB 400', 1);

UPDATE talda_fin.banco SET home_page = 'www.itau.com.br', leiaute_pagfor = 'CNAB 240', codigo_ispb = '60701190',
       remessa_pagamento_eletronico = 'c:\sispag\remessa', retorno_pagamento_eletronico = 'c:\sispag\retorno',
       versao_leiaute_arquivo_pagfor = '081', densidade_gravacao_pagfor = '01600', numero_inicial_remessa_pagfor = 1,
       quantidade_cheques = 1, quantidade_linhas = 24, largura = 80,
       linha_valor = 2, coluna_valor = 60, linha_extenso1 = 5, coluna_extenso1 = 12,
       linha_extenso2 = 7, coluna_extenso2 = 2, linha_nominal = 9, coluna_nominal = 6,
       linha_data = 11, coluna_data = 38, linha_ano = 11, coluna_ano = 70,
       linha_vencimento = 13, coluna_vencimento = 6
 WHERE codigo_banco = 341;
UPDATE talda_fin.banco SET home_page = 'www.bb.com.br', leiaute_pagfor = 'CNAB 240', codigo_ispb = '00000000'
 WHERE codigo_banco = 1;
UPDATE talda_fin.banco SET home_page = 'www.bradesco.com.br', leiaute_pagfor = 'CNAB 500', codigo_ispb = '60746948'
 WHERE codigo_banco = 237;

INSERT INTO talda_fin.produto_financeiro (id_produto_financeiro, descricao) VALUES
    (2, 'Cobrança Simples'),
    (3, 'Cobrança Vinculada'),
    (4, 'Conta Garantida');

INSERT INTO talda_fin.banco_produto_financeiro (id_banco_produto_financeiro, id_produto_financeiro, codigo_banco) VALUES
    (1, 2, 341),
    (2, 3, 341),
    (3, 2, 237);
SELECT setval('talda_fin.sq_banco_produto_financeiro', 100);

-- Itaú's bar code (positions 1-44) and typed line (1-47), by the FEBRABAN layout.
INSERT INTO talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao) VALUES
    (1, 341, 'Boleto de Cobrança Itaú', 1);
SELECT setval('talda_fin.sq_tipo_codbar', 100);

INSERT INTO talda_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, tipo, ordem, nome_campo,
                                     descricao, posicao, tamanho) VALUES
    (1, 1, 341, 0, 1, 'MOEDA', 'Moeda', 4, 1),
    (2, 1, 341, 0, 2, 'DIGITO_CODIGO_BARRA', 'Dígito Verificador', 5, 1),
    (3, 1, 341, 0, 3, 'FATOR_VENCIMENTO', 'Fator de Vencimento', 6, 4),
    (4, 1, 341, 0, 4, 'VALOR_DOCUMENTO', 'Valor', 10, 10),
    (5, 1, 341, 0, 5, 'CAMPO_LIVRE', 'Campo Livre', 20, 25),
    (6, 1, 341, 1, 1, 'MOEDA', 'Moeda', 4, 1),
    (7, 1, 341, 1, 2, 'CAMPO_LIVRE', 'Campo Livre (1º campo)', 5, 5),
    (8, 1, 341, 1, 3, 'CAMPO_LIVRE', 'Campo Livre (2º campo)', 11, 10),
    (9, 1, 341, 1, 4, 'CAMPO_LIVRE', 'Campo Livre (3º campo)', 22, 10),
    (10, 1, 341, 1, 5, 'DIGITO_CODIGO_BARRA', 'Dígito Verificador', 33, 1),
    (11, 1, 341, 1, 6, 'FATOR_VENCIMENTO', 'Fator de Vencimento', 34, 4),
    (12, 1, 341, 1, 7, 'VALOR_DOCUMENTO', 'Valor', 38, 10);
SELECT setval('talda_fin.sq_config_boleto', 100);

INSERT INTO talda_fin.historico_conciliacao_extrato (id_histor_conciliacao_extrato, codigo_banco,
                                                     historico_correspondente, codigo_historico_bancario,
                                                     codigo_historico_bancario_deb, atualiza_extrato,
                                                     forma_busca_hist_bancario) VALUES
    (1, 341, 'LIQUIDACAO COBRANCA', 10, NULL, 1, 1),
    (2, 341, 'TAR COBRANCA', NULL, 12, 1, 0);
SELECT setval('talda_fin.sq_histor_conciliacao_extrato', 100);
