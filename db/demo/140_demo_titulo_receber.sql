-- Receivable title demo: banks and accounts, the dollar and the euro with a
-- value for every day of 2025 to 2027, revenue and expense accounts
-- ("empenho") with their ledger accounts, cost objects and postcodes; every
-- collections demo title gets a revenue account; and a few titles of their
-- own, keys 90001 to 90020, one of each origin, manual titles in each
-- approval state, a dollar title, a title that reimburses a supplier advance,
-- titles with stored boletos. Load after the collections demo
-- (110_demo_cobranca.sql). Deterministic.

-- Currencies --------------------------------------------------------------------

INSERT INTO talda_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES
    (2, 'Dólar Americano', '###,###,##0.00', 'US$'),
    (3, 'Euro', '###,###,##0.00', '€');
UPDATE talda.config_talda SET moeda_nacional = 1, moeda_estrangeira1 = 2, moeda_estrangeira2 = 3;

-- The dollar drifts between 5,10 and 5,70, the euro 0,40 above it; weekends
-- keep Friday's value.
INSERT INTO talda_fin.cotacao_indice (codigo_indice, data, valor)
SELECT i, d, round(5.10 + (demo_cobranca.sorteio(CAST(to_char(d, 'YYYYMMDD') AS numeric), 60, 60)) / 100.0
                  + CASE WHEN i = 3 THEN 0.40 ELSE 0 END, 4)
  FROM generate_series(timestamp '2025-01-01', timestamp '2027-12-31', interval '1 day') d
 CROSS JOIN (VALUES (2), (3)) AS x(i);

-- Banks and accounts -------------------------------------------------------------
-- Sicoob (756) collects through Banco do Brasil: its account names the
-- Banco do Brasil account as its correspondent.

INSERT INTO talda_fin.banco (codigo_banco, nome, banco_correspondente) VALUES
    (1, 'Banco do Brasil S.A.', 0),
    (237, 'Banco Bradesco S.A.', 0),
    (341, 'Itaú Unibanco S.A.', 0),
    (756, 'Banco Cooperativo Sicoob S.A.', 1);

INSERT INTO talda_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, digito_agencia, nome) VALUES
    (1, 1, '3064', '7', 'Ribeirão Preto Centro'),
    (2, 237, '0512', '3', 'Ribeirão Preto'),
    (3, 341, '1450', NULL, 'Uberaba'),
    (4, 756, '4321', NULL, 'Sicoob Credimogiana');
SELECT setval('talda_fin.sq_agencia', 100);

INSERT INTO talda_fin.conta_corrente (sequencial_conta_corrente, codigo_banco, sequencial_agencia, codigo_empresa,
                                      numero_conta, digito_conta, nome, ativa, seq_conta_correspondente) VALUES
    (1, 1, 1, 1, '45120', '3', 'BB Cobrança Boa Vista', 'S', NULL),
    (2, 237, 2, 1, '98765', '4', 'Bradesco Cobrança Boa Vista', 'S', NULL),
    (3, 341, 3, 2, '11223', '5', 'Itaú Cobrança Insumos', 'S', NULL),
    (4, 756, 4, 1, '70011', '2', 'Sicoob Boa Vista', 'S', 1),
    (5, 237, 2, 2, '98766', '2', 'Bradesco Insumos', 'S', NULL),
    (6, 237, 2, 1, '55555', '0', 'Bradesco Conta Encerrada', 'N', NULL);
SELECT setval('talda_fin.sq_conta_corrente', 100);
UPDATE talda_fin.banco SET sequencial_conta_corrente = CASE codigo_banco WHEN 1 THEN 1 WHEN 237 THEN 2 WHEN 341 THEN 3 END;

-- Ledger ---------------------------------------------------------------------------
-- Company 2 is a branch of company 1: company 1's ledger serves both.

INSERT INTO talda_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2);

INSERT INTO talda_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES
    (1, 'Receitas Operacionais', 'R'),
    (2, 'Receitas Não Operacionais', 'I'),
    (3, 'Despesas Administrativas', 'D');

INSERT INTO talda_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, tipo_empenho_financeiro) VALUES
    (31001, 'Receita de Vendas de Produtos', 1, 1, 1),
    (31002, 'Receita de Prestação de Serviços', 1, 1, 1),
    (31003, 'Ressarcimento de Adiantamentos', 1, 1, 1),
    (32001, 'Receitas Financeiras Diversas', 2, 1, 1),
    (42001, 'Despesas Bancárias', 3, 1, 1),
    (31009, 'Receitas Antigas (desativada)', 1, 0, 1);

INSERT INTO talda_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES
    (1, 'Administrativo', 1), (2, 'Comercial', 1), (3, 'Projeto Encerrado', 0);

INSERT INTO talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao,
                                      possui_centro_custo)
SELECT 1000 + row_number() OVER (ORDER BY e.codigo_empenho), 1, e.codigo_empenho,
       substr(CAST(e.codigo_empenho AS varchar), 1, 1) || '.' || substr(CAST(e.codigo_empenho AS varchar), 2, 1)
           || '.' || substr(CAST(e.codigo_empenho AS varchar), 3),
       e.descricao, CASE WHEN e.codigo_empenho = 31002 THEN 1 ELSE 0 END
  FROM talda_ger.empenho e;
INSERT INTO talda_fis.conta_contabil_objeto_custo (codigo_conta_contabil, codigo_objeto_custo)
SELECT c.codigo_conta_contabil, 2 FROM talda_fis.conta_contabil c WHERE c.codigo_empresa = 1 AND c.conta = 31002;

-- No window on manual titles' issue dates unless a company sets one.
INSERT INTO talda_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 0);

-- The demo user may change titles.
UPDATE talda_rh.funcionario SET alterar_titulo = '1', visualizar_titulo_receber = 1 WHERE username = 'demo';

-- Postcodes of the clients' cities.
INSERT INTO talda_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
    (1, 1, 'Ribeirão Preto', 'SP', 3543402), (2, 2, 'Franca', 'SP', 3516200),
    (3, 3, 'Uberaba', 'MG', 3170107), (4, 4, 'Varginha', 'MG', 3170701),
    (5, 5, 'Campinas', 'SP', 3509502), (6, 6, 'São José do Rio Pardo', 'SP', 3549706)
ON CONFLICT (id_cidade) DO NOTHING;
SELECT setval('talda_fin.sq_cidade', greatest(6, (SELECT max(id_cidade) FROM talda_fin.cidade))::bigint);
INSERT INTO talda_fin.cep (cep, logradouro, bairro, codigo_cidade) VALUES
    ('14010-000', 'Rua General Osório', 'Centro', 1),
    ('14400-000', 'Rua do Comércio', 'Centro', 2),
    ('38010-000', 'Avenida Leopoldino de Oliveira', 'Centro', 3),
    ('37002-000', 'Rua Delfim Moreira', 'Centro', 4),
    ('13010-000', 'Rua Barão de Jaguara', 'Centro', 5),
    ('13720-000', 'Rua Marechal Floriano', 'Centro', 6)
ON CONFLICT (cep) DO NOTHING;
UPDATE talda_fin.cliente c
   SET cep = CASE c.cidade WHEN 'Ribeirão Preto' THEN '14010-000' WHEN 'Franca' THEN '14400-000'
                           WHEN 'Uberaba' THEN '38010-000' WHEN 'Varginha' THEN '37002-000'
                           WHEN 'Campinas' THEN '13010-000' ELSE '13720-000' END;

UPDATE talda_fis.empresa SET endereco = 'Rodovia Anhanguera, km 312', cep = '14079-000' WHERE codigo_empresa = 1;
UPDATE talda_fis.empresa SET endereco = 'Avenida Santos Dumont, 1200', cep = '38040-000' WHERE codigo_empresa = 2;

-- Every collections demo title came from billing a product sale.
UPDATE talda_fin.titulo_receber SET codigo_empenho = 31001 WHERE codigo_empenho IS NULL;

-- Documents behind the billing title below.
INSERT INTO talda_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente,
                              numero_referencia_frigorifico, numero_referencia_cliente) VALUES
    (7001, 1, 45001, 10001, 'FRG-2025-118', 'PO-88412');
INSERT INTO talda_ven.invoice (id_invoice, numero_invoice) VALUES (501, 'EXP-2025/0042');
INSERT INTO talda_ven.invoice_container (id_invoice_container, id_invoice, sequencial_pedido, numero_container) VALUES
    (601, 501, 7001, 'MSCU4471203');
INSERT INTO talda_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, especie, serie, data_emissao,
                                  codigo_cliente, valor_total) VALUES
    (8001, 1, 120450, 'NF-e', '1', timestamp '2025-06-02', 10001, 18750.00);

INSERT INTO talda_fin.bordero (sequencial_bordero, codigo_empresa, codigo_banco, sequencial_agencia, carteira, data,
                               usuario) VALUES
    (301, 1, 237, 2, '09', timestamp '2025-06-10', 'demo');
SELECT setval('talda_fin.sq_bordero', 1000);

-- Titles of the receivable title screens --------------------------------------------
-- 90001 billing (F) with its invoice, order and export invoice, in a bordereau;
-- 90002 forecast (P); 90003 contract (T); 90004 advance (A); 90005 school fees
-- (M); 90006 conversion (O); 90007-90010 manual (D) titles pending (P),
-- waiting for approval (N), approved (A) and rejected (R); 90011 a manual
-- title in dollars; 90012 a manual title reimbursing a supplier advance;
-- 90013 a settled manual title; 90014 a title whose boleto was stored,
-- 90015 one whose boleto met an inconsistency.

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      codigo_representante, codigo_empenho, data_emissao, data_vencimento_original,
                                      data_vencimento, valor, multa, mora_diaria, origem, manual, codigo_indice,
                                      codigo_banco, sequencial_conta_corrente, situacao_aprovacao, data_aprovacao,
                                      usuario_aprovacao, sequencial_nota_saida, sequencial_bordero, data_integracao,
                                      observacao, data_criacao, usuario_criacao)
SELECT 90000 + n, 1, 1, t.numero, t.especie, t.cobranca, t.cliente,
       (SELECT min(cr.codigo_representante) FROM talda_fin.cliente_representante cr WHERE cr.codigo_cliente = t.cliente),
       t.empenho, timestamp '2025-06-01' + (n - 1) * interval '1 day',
       timestamp '2025-07-01' + (n - 1) * interval '2 days', timestamp '2025-07-01' + (n - 1) * interval '2 days',
       t.valor, 0, 0, t.origem, CASE WHEN t.origem = 'D' THEN 1 ELSE 0 END, t.indice,
       CASE WHEN t.cobranca = 1 THEN 237 END, CASE WHEN t.cobranca = 1 THEN 2 END,
       t.situacao, CASE WHEN t.situacao IN ('A', 'R') THEN timestamp '2025-06-20 15:30:00' END,
       CASE WHEN t.situacao IN ('A', 'R') THEN 'demo' END,
       CASE WHEN n = 1 THEN 8001 END, CASE WHEN n = 1 THEN 301 END,
       CASE WHEN n = 1 THEN timestamp '2025-06-01 06:00:00' END,
       t.observacao, timestamp '2025-06-01 09:00:00' + (n - 1) * interval '1 day', 'demo'
  FROM (VALUES
        (1, '120450-01', 1, 1, 10001, 31001, 18750.00, 'F', 1, NULL, 'Faturamento da NF-e 120450.'),
        (2, 'PREV-2025-07', 2, 2, 10002, 31001, 5000.00, 'P', 1, NULL, 'Previsão de recebimento de julho.'),
        (3, 'CT-0012/07', 1, 1, 10003, 31002, 3200.00, 'T', 1, NULL, 'Parcela do contrato de assistência técnica.'),
        (4, 'ADT-0045', 1, 2, 10004, 31001, 1500.00, 'A', 1, NULL, 'Adiantamento de cliente.'),
        (5, 'MENS-2025-07', 3, 2, 10005, 31002, 850.00, 'M', 1, NULL, 'Mensalidade do curso de manejo.'),
        (6, 'CONV-0003', 2, 2, 10006, 31001, 9400.00, 'O', 1, NULL, 'Conversão de títulos vencidos.'),
        (7, 'AV-0101', 2, 2, 10007, 32001, 1200.00, 'D', 1, 'P', 'Venda de sucata.'),
        (8, 'AV-0102', 2, 2, 10008, 32001, 2350.50, 'D', 1, 'N', 'Aluguel de máquinas.'),
        (9, 'AV-0103', 2, 1, 10009, 31002, 780.00, 'D', 1, 'A', 'Serviço de frete.'),
        (10, 'AV-0104', 2, 2, 10011, 32001, 410.00, 'D', 1, 'R', 'Multa contratual.'),
        (11, 'EXP-0042', 1, 2, 10012, 31001, 3750.00, 'D', 2, 'A', 'Venda para o exterior em dólares.'),
        (12, 'RES-0007', 2, 2, 10013, 31003, 3000.00, 'D', 1, 'A', 'Ressarcimento do adiantamento 7001.'),
        (13, 'AV-0090', 2, 2, 10015, 32001, 640.00, 'D', 1, 'A', 'Venda de sucata (liquidado).'),
        (14, '120455-01', 1, 1, 10016, 31001, 6120.00, 'F', 1, NULL, 'Boleto emitido.'),
        (15, '120456-01', 1, 1, 10017, 31001, 2980.00, 'F', 1, NULL, 'Boleto com inconsistência.'))
       AS t(n, numero, especie, cobranca, cliente, empenho, valor, origem, indice, situacao, observacao);
UPDATE talda_fin.titulo_receber SET valor_lucro_perda = 0, valor_fechamento_cambio = 0, abatimento = 0, despesas = 0
 WHERE sequencial_titulo_receber BETWEEN 90001 AND 90020;
UPDATE talda_fin.titulo_receber SET valor_cambio_faturamento = 5.4210 WHERE sequencial_titulo_receber = 90011;

-- The billing title's links, the settled title's receipt.
INSERT INTO talda_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receb, sequencial_titulo_receber,
                                                     sequencial_nota_saida, sequencial_pedido, id_invoice_container)
VALUES (1, 90001, 8001, 7001, 601);
SELECT setval('talda_fin.sq_relacionamento_titulo_receb', 1000);
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido, usuario, data_criacao)
VALUES (90013, 1, timestamp '2025-07-20', 640.00, 640.00, 'demo', timestamp '2025-07-20');

-- A supplier advance of 10.000,00, 4.000,00 of it compensated through its
-- payable instalments, 3.000,00 given back by title 90012.
INSERT INTO talda_mat.vencimentos_nota (sequencial_vencimento, sequencial_nota_entrada, data_vencimento, valor,
                                        valor_pago) VALUES
    (1, 7001, timestamp '2025-05-10', 10000.00, 4000.00);
INSERT INTO talda_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, codigo_empresa, codigo_fornecedor,
                                               sequencial_nota_entrada, valor_adiantamento, data_criacao,
                                               usuario_criacao) VALUES
    (7001, 1, 9901, 7001, 10000.00, timestamp '2025-05-05 10:00:00', 'demo');
INSERT INTO talda_fin.adiantamento_resarcimento (id_adiantamento_resarcimento, id_adiantamento_fornecedor,
                                                 sequencial_titulo_receber) VALUES (1, 7001, 90012);
SELECT setval('talda_fin.sq_adiantamento_fornecedor', 10000);
SELECT setval('talda_fin.sq_adiantamento_resarcimento', 1000);

-- Stored boletos: 90014 issued cleanly; 90015 issued, then refused by the
-- registration service.
INSERT INTO talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, boleto_impresso,
                                             nome_arquivo, origem, valor_boleto, justificativa, usuario_criacao,
                                             data_criacao) VALUES
    (1, 90014, convert_to('%PDF-1.4 demo', 'UTF8'), 'boleto_90014.pdf', 'A', 6120.00, NULL, 'demo',
     timestamp '2025-06-14 10:00:00'),
    (2, 90015, convert_to('%PDF-1.4 demo', 'UTF8'), 'boleto_90015.pdf', 'M', 2980.00,
     'Boleto emitido manualmente.', 'demo', timestamp '2025-06-15 10:00:00');
INSERT INTO talda_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber,
                                                   mensagem) VALUES
    (1, 90015, 'Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!');
SELECT setval('talda_fin.sq_titulo_receber_boleto', 1000);
SELECT setval('talda_fin.sq_titulo_receb_inconsistencia', 1000);

-- Both companies collect through the bank by default.
UPDATE talda_fin.parametros SET codigo_especie_cobranca = 1;
