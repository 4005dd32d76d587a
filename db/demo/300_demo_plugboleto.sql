-- Boleto registration service: two Itaú accounts of company 1 that register
-- their boletos with the outside service, 301 ("PM") and 302 ("PA"), the
-- client JOSÉ D'ÁVILA with a billing address, and three open titles ready
-- for a boleto: 90501 (account 301, 1.234,50, no nosso número yet), 90502
-- (account 302, numbered) and 90503 (account 301, "." as its number).
-- Needs 140_demo_titulo_receber.sql and 210_demo_boleto.sql.

INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa,
                                      numero_conta, digito_conta, nome, ativa, codigo_cedente, digito_cedente,
                                      numero_boleto, nosso_numero_ini, nosso_numero_fim, tipo_remessa,
                                      tipo_impressao_plugboleto) VALUES
    (301, 341, 3, 1, '33001', '7', 'Itaú Cobrança Registrada Online', 'S', '33001', '7', 90000, 90001, 99999,
     'PM', 2),
    (302, 341, 3, 1, '33002', '5', 'Itaú Cobrança Registrada Arquivo', 'S', '33002', '5', 0, 1, 99999,
     'PA', 1);

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome) VALUES
    (90501, 90501, 'J', '12.345.678/0001-95', 'JOSÉ D''ÁVILA COMÉRCIO "CENTRAL"');
INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero,
                               bairro, cep, cidade, uf, endereco_cobranca, numero_cobranca, bairro_cobranca,
                               cep_cobranca, cidade_cobranca, uf_cobranca, e_mail)
VALUES (90501, 90501, 'JOSÉ D''ÁVILA', 'J', '12.345.678/0001-95', 'Rua Principal', '10', 'Centro',
        '14010-000', 'Ribeirão Preto', 'SP', 'Avenida da Cobrança', '250', 'Jardim Paulista', '14090-010',
        'Ribeirão Preto', 'SP', 'financeiro@davila.example.com.br');

UPDATE talda_fis.empresa SET email_financeiro = 'financeiro@empresa.example.com.br' WHERE codigo_empresa = 1;

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      data_emissao, data_vencimento_original, data_vencimento, valor, multa,
                                      mora_diaria, desconto, origem, manual, codigo_indice, codigo_banco,
                                      sequencial_conta_corrente, numero_titulo_banco, situacao_aprovacao,
                                      observacao, data_criacao, usuario_criacao, valor_lucro_perda,
                                      valor_fechamento_cambio, abatimento, despesas, codigo_empenho)
SELECT v.chave, 1, 1, 'PB-' || v.chave || '/1', 1, 11, 90501,
       timestamp '2026-12-01', v.vencimento, v.vencimento, v.valor, 2, 0.5, 0, 'D', 1, 1, 341, v.conta, v.numero, 'A',
       'Título de conta registrada no serviço de boletos.', timestamp '2026-12-01 09:00:00', 'demo', 0, 0, 0, 0,
       31001
  FROM (VALUES (90501, 301, CAST(NULL AS varchar), 1234.50, timestamp '2027-01-20'),
               (90502, 302, '33002000123', 980.00, timestamp '2027-01-25'),
               (90503, 301, '.', 410.00, timestamp '2026-11-20'))
       AS v(chave, conta, numero, valor, vencimento);

-- Account 301 prints its own observation on the boleto.
UPDATE talda_fin.conta_corrente
   SET utiliza_observacao_boleto = 1,
       observacao_boleto = 'Não receber após 30 dias do vencimento, <dias protesto>.' || chr(13) || chr(10)
                           || 'Multa de R$ <valor_multa> após o vencimento. Cobrança registrada'
 WHERE sequencial_conta_corrente = 301;
