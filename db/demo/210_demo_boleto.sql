-- Boleto issuing: payee codes, wallets and nosso-número ranges of the demo
-- banks, three more banks (Caixa 104, Banestes 021, HSBC 399 with a registered
-- and an unregistered account), and one open approved title per bank, ready
-- to issue. Company 1 e-mails its boletos to the clients' financial addresses.

INSERT INTO talda_fin.banco (codigo_banco, nome, banco_correspondente) VALUES
    (104, 'Caixa Econômica Federal', 0),
    (21, 'Banestes S.A.', 0),
    (399, 'HSBC Bank Brasil S.A.', 0);

INSERT INTO talda_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) VALUES
    (11, 104, '0351', NULL, 'Ribeirão Preto'),
    (12, 21, '0102', NULL, 'Vitória Centro'),
    (13, 399, '0287', NULL, 'Campinas');

INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa,
                                      numero_conta, digito_conta, nome, ativa) VALUES
    (11, 104, 11, 1, '00012345', '6', 'Caixa Cobrança Boa Vista', 'S'),
    (12, 21, 12, 1, '1234567', '8', 'Banestes Cobrança', 'S'),
    (13, 399, 13, 1, '12345', '67', 'HSBC Cobrança Registrada', 'S'),
    (14, 399, 13, 1, '12346', '65', 'HSBC Cobrança Sem Registro', 'S');
UPDATE talda_fin.banco SET sequencial_conta_corrente = 11 WHERE codigo_banco = 104;
UPDATE talda_fin.banco SET sequencial_conta_corrente = 12 WHERE codigo_banco = 21;
UPDATE talda_fin.banco SET sequencial_conta_corrente = 13 WHERE codigo_banco = 399;

-- Itaú and Banco do Brasil number per bank, the others per account.
UPDATE talda_fin.banco b
   SET local_pagamento = v.local, codigo_empresa_banco = v.codigo, digito_empresa_banco = v.digito,
       tipo_numeracao_boleto = v.tipo, numero_boleto = v.ultimo
  FROM (VALUES (341, NULL, '11223', '5', 'B', 1000),
               (1, 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', '1234567', '0', 'B', 5000),
               (237, 'Pagável preferencialmente na rede Bradesco', NULL, NULL, 'C', 0),
               (104, 'PREFERENCIALMENTE NAS CASAS LOTÉRICAS ATÉ O VALOR LIMITE', NULL, NULL, 'C', 0),
               (21, 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', NULL, NULL, 'C', 0),
               (399, 'PAGAR PREFERENCIALMENTE EM AGÊNCIAS DO HSBC', NULL, NULL, 'C', 0))
       AS v(banco, local, codigo, digito, tipo, ultimo)
 WHERE b.codigo_banco = v.banco;

UPDATE talda_fin.conta_corrente c
   SET codigo_cedente = v.cedente, digito_cedente = v.digito, numero_boleto = v.ultimo,
       nosso_numero_ini = v.ini, nosso_numero_fim = v.fim, flag_mensagem = 1, quantidade_resta_msg = 50,
       cip = '000', boleto_responsabilidade = 'B'
  FROM (VALUES (1, '1234567', '0', 0, 5001, 9999999),
               (2, '0098765', '4', 20000, 20001, 29999),
               (3, '11223', '5', 0, 1001, 99999999),
               (11, '123456', '7', 100, 101, 999999),
               (12, '1234567', '8', 300, 301, 99999999),
               (13, '1234567', '0', 7000, 7001, 9999999999),
               (14, '1234567', '0', 800000, 800001, 99999999))
       AS v(conta, cedente, digito, ultimo, ini, fim)
 WHERE c.sequencial_conta_corrente = v.conta;

INSERT INTO talda_fin.carteira_cobranca (id_carteira_cobranca, codigo_banco, descricao, carteira_impressao,
                                         tipo_cobranca_carteira, dias_protesto) VALUES
    (1, 237, 'Bradesco 09', '09', 0, 0),
    (2, 341, 'Itaú 109', '109', 0, 5),
    (3, 1, 'BB 17', '17', 0, 0),
    (4, 104, 'Caixa RG', 'RG', 0, 0),
    (5, 21, 'Banestes 11', '11', 0, 0),
    (6, 399, 'HSBC CSB', 'CSB', 0, 0);
SELECT setval('talda_fin.sq_carteira_cobranca', 100);

UPDATE talda_fin.especie_cobranca SET id_carteira_cobranca = 1, carteira = '09' WHERE id_especie_cobranca = 1;
UPDATE talda_fin.especie_cobranca SET id_carteira_cobranca = 3, carteira = '17' WHERE id_especie_cobranca = 3;
INSERT INTO talda_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria,
                                        multa, id_carteira_cobranca, carteira, cobranca_registrada) VALUES
    (11, 'Cobrança Itaú', 'CO', 341, 0.033333, 2, 2, '109', 1),
    (14, 'Cobrança Caixa', 'CO', 104, 0.033333, 2, 4, 'RG', 1),
    (15, 'Cobrança Banestes', 'CO', 21, 0.033333, 2, 5, '11', 1),
    (16, 'Cobrança HSBC Registrada', 'CO', 399, 0.033333, 2, 6, 'CSB', 1),
    (17, 'Cobrança HSBC Sem Registro', 'CO', 399, 0.033333, 2, NULL, 'CNR', 0);

-- One title per bank, open and approved: 90201 Itaú, 90202 Banco do Brasil,
-- 90203 Bradesco, 90204 Caixa, 90205 Banestes, 90206 HSBC registered,
-- 90207 HSBC without registration.
INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      data_emissao, data_vencimento_original, data_vencimento, valor, multa,
                                      mora_diaria, desconto, origem, manual, codigo_indice, codigo_banco,
                                      sequencial_conta_corrente, situacao_aprovacao, observacao, data_criacao,
                                      usuario_criacao, valor_lucro_perda, valor_fechamento_cambio, abatimento,
                                      despesas, codigo_empenho)
SELECT 90200 + v.n, 1, 1, 'BOL-' || v.n || '/1', 1, v.cobranca, 10001 + (v.n % 3),
       timestamp '2026-12-01', timestamp '2027-01-10' + v.n * interval '1 day',
       timestamp '2027-01-10' + v.n * interval '1 day', v.valor, 2, 0.5, 0, 'D', 1, 1, v.banco, v.conta, 'A',
       'Título pronto para boleto.', timestamp '2026-12-01 09:00:00', 'demo', 0, 0, 0, 0, 31001
  FROM (VALUES (1, 11, 341, 3, 1250.00), (2, 3, 1, 1, 980.40), (3, 1, 237, 2, 3120.75),
               (4, 14, 104, 11, 455.10), (5, 15, 21, 12, 2200.00), (6, 16, 399, 13, 1760.35),
               (7, 17, 399, 14, 640.00))
       AS v(n, cobranca, banco, conta, valor);

-- Boleto e-mail of company 1: its auto text, a sender and the clients'
-- financial addresses.
INSERT INTO talda.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES
    (21, 1, 'Boleto de <CLIENTE_RAZAO_SOCIAL>',
     'Prezado cliente <CLIENTE_RAZAO_SOCIAL>, segue o boleto (<LISTA_ANEXO>) com vencimento em '
     || '<TITULO_DATA_VENCIMENTO>. <EMPRESA_RAZAO_SOCIAL>');
UPDATE talda.processo_notificacao SET remetente_default = 'cobranca@empresa.example.com.br'
 WHERE id_processo_notificacao = 1 AND remetente_default IS NULL;
UPDATE talda_fin.parametros SET enviar_email_boleto = 1, id_auto_texto = 21, imprime_comprovante_entrega = 0
 WHERE codigo_empresa = 1;
INSERT INTO talda_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
SELECT nextval('talda_ven.sq_entidade_email'), c.id_entidade, 'FI', c.e_mail
  FROM talda_fin.cliente c
 WHERE c.codigo_cliente IN (10001, 10002, 10003) AND c.e_mail IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM talda_ven.entidade_email em
                    WHERE em.id_entidade = c.id_entidade AND em.tipo_mail = 'FI' AND em.email = c.e_mail);
