-- Collections demo: two companies, sales regions and teams, twelve agents,
-- three hundred clients (twenty head offices with branches), about four
-- thousand open titles and three hundred open cheques falling due around the
-- reference date 30/06/2025 (demo_cobranca.data_referencia()), with their
-- settlement history, block history, occurrences, comments, instructions and
-- a collection ruler. Deterministic: every "random" choice is a draw of
-- demo_cobranca.sorteio.
--
-- Users (database logins, trusted over the Unix socket):
--   demo         every region and team: sees everything; may block clients
--                and send titles to legal collection or commercial loss;
--   demo_equipe  sees through sales teams Mogiana and Minas only, so only in
--                company 2, whose receivables are reached by team;
--   demo_regiao  sees through the regions Ribeirão Preto, Franca and
--                Triângulo Mineiro only, so only in company 1, reached by
--                region;
--   demo_agente  the agent Marcos Vinícius Prado (code 5105), locked to his
--                own receivables.

DO $$
DECLARE
    u text;
BEGIN
    FOREACH u IN ARRAY ARRAY['demo_equipe', 'demo_regiao', 'demo_agente']
    LOOP
        IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = u) THEN
            BEGIN
                EXECUTE format('CREATE ROLE %I LOGIN IN ROLE talda_user', u);
            EXCEPTION WHEN duplicate_object OR unique_violation THEN
                NULL;  -- another session created it meanwhile
            END;
        END IF;
    END LOOP;
END
$$;

INSERT INTO talda_fis.empresa (codigo_empresa, razao_social, fantasia, cgc, cidade, uf, ramo_atividade) VALUES
    (1, 'Agropecuária Boa Vista Ltda', 'Boa Vista', '12.345.678/0001-95', 'Ribeirão Preto', 'SP', 'AG'),
    (2, 'Boa Vista Comércio de Insumos Ltda', 'Boa Vista Insumos', '12.345.678/0002-76', 'Uberaba', 'MG', 'CO')
ON CONFLICT (codigo_empresa) DO NOTHING;

-- Registers -----------------------------------------------------------------

INSERT INTO talda_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES
    (1, 'Ribeirão Preto'), (2, 'Franca'), (3, 'Triângulo Mineiro'),
    (4, 'Sul de Minas'), (5, 'Campinas'), (6, 'Alta Mogiana');

INSERT INTO talda_fin.situacao_cliente (sequencial_situacao_cliente, codigo_situacao, descricao) VALUES
    (1, 'NOR', 'Normal'), (2, 'ESP', 'Especial'), (3, 'RES', 'Restrito'), (4, 'NOV', 'Cliente Novo');

INSERT INTO talda_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
    (1, 'DM', 'Duplicata Mercantil'), (2, 'NP', 'Nota Promissória'),
    (3, 'DS', 'Duplicata de Serviço'), (4, 'CH', 'Cheque Pré-Datado');

INSERT INTO talda_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa) VALUES
    (1, 'Cobrança Bradesco', 'CO', 237, 0.033333, 2),
    (2, 'Carteira', 'CA', NULL, 0, 0),
    (3, 'Cobrança Banco do Brasil', 'CO', 1, 0.033333, 2);

INSERT INTO talda_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES
    (1, 'Recebimento Bancário', 'B', 1),
    (2, 'Recebimento em Cheque', 'C', 1),
    (3, 'Recebimento à Vista', 'D', 1),
    (90, 'Cobrança Jurídica', 'J', 1),
    (91, 'Perdas Mercantis', 'P', 1);

INSERT INTO talda_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                          campo_modificacao) VALUES
    (1, 'Protestar após 5 dias úteis', 0, NULL, NULL),
    (2, 'Conceder desconto', 1, 'V', 'T'),
    (3, 'Prorrogar vencimento', 1, 'D', NULL),
    (4, 'Não protestar', 0, NULL, NULL),
    (6, 'Sustar protesto', 0, NULL, NULL),
    (9, 'Pedido de baixa', 0, NULL, NULL);

INSERT INTO talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao)
SELECT e * 100 + n, e, c, k, d
  FROM (VALUES (1, 31101, '3.1.1.01', 'Multas Recebidas'), (2, 31102, '3.1.1.02', 'Juros Recebidos'),
               (3, 41101, '4.1.1.01', 'Descontos Concedidos'), (4, 41102, '4.1.1.02', 'Abatimentos Concedidos'))
       AS a(n, c, k, d)
 CROSS JOIN generate_series(1, 2) e;

INSERT INTO talda.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES
    (1, 1, 'Títulos em atraso dos seus clientes',
     'Prezado(a) <RAZAO_SOCIAL_REPRESENTANTE>, segue em anexo (<LISTA_ANEXO>) a relação dos títulos '
     || 'vencidos dos seus clientes. Pedimos o seu apoio na cobrança.');

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia) VALUES
    (901, 9901, 'J', demo_cobranca.cnpj(45120330, 1), 'Almeida & Souza Advogados Associados', 'Almeida & Souza'),
    (902, 9902, 'J', demo_cobranca.cnpj(45120331, 1), 'Ferreira Advocacia Empresarial', 'Ferreira Advocacia');
INSERT INTO talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, nome_fantasia)
SELECT codigo_entidade, id_entidade, nome, fantasia FROM talda_ven.entidade WHERE id_entidade IN (901, 902);

-- Parameters: company 1 reaches its receivables by region, company 2 by team.
-- Fine 2 %, interest 1 % a month (0.033333 % a day).
INSERT INTO talda_fin.parametros (codigo_empresa, percentual_multa, percentual_mora_diaria, juros_mora,
                                  rec_acrescimo1_multa, rec_acrescimo1_mora, rec_acrescimo2_multa, rec_acrescimo2_mora,
                                  rec_desconto1_desconto_ate, rec_desconto1_abatimento,
                                  rec_desconto2_desconto_ate, rec_desconto2_abatimento,
                                  rec_acrescimo1, rec_acrescimo2, rec_desconto1, rec_desconto2,
                                  tipo_baixa_juridico, tipo_baixa_perda_mercantil, id_auto_texto_inadimplencia)
SELECT e, 2, 0.033333, 1, 1, 0, 0, 1, 1, 0, 0, 1, e * 100 + 1, e * 100 + 2, e * 100 + 3, e * 100 + 4, 90, 91, 1
  FROM generate_series(1, 2) e;

INSERT INTO talda_ven.parametros (codigo_empresa, filtro_digitacao_pedido, limite_atraso_bloqueio,
                                  bo_permite_usuario_excluir, bo_permite_outros_excluir) VALUES
    (1, 'R', 5, 1, 1),
    (2, 'E', 10, 1, 0);
INSERT INTO talda_ven.parametros_usuario_cobranca (codigo_empresa, usuario) VALUES (1, 'demo');

-- Agents: two per region (agent r and r + 6 serve region r).
INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia)
SELECT 100 + r, 5100 + r, 'J', demo_cobranca.cnpj(30200100 + r, 1), a.nome || ' Representações Ltda', a.nome
  FROM (VALUES (1, 'Carlos Eduardo Martins'), (2, 'Ana Paula Ribeiro'), (3, 'José Roberto Lima'),
               (4, 'Fernanda Alves Costa'), (5, 'Marcos Vinícius Prado'), (6, 'Luciana Teixeira'),
               (7, 'Ricardo Nogueira'), (8, 'Patrícia Moreira'), (9, 'Eduardo Campos Neto'),
               (10, 'Juliana Barbosa'), (11, 'Sérgio Antunes'), (12, 'Renata Vasconcelos')) AS a(r, nome);
INSERT INTO talda_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, cgc_cpf, e_mail,
                                     acessar_cobranca)
SELECT codigo_entidade, id_entidade, nome, fantasia, cpf_cnpj,
       lower(translate(split_part(fantasia, ' ', 1), 'áéíóúâêôãõç', 'aeiouaeoaoc')) || '@boavista.example.com.br',
       CASE WHEN codigo_entidade = 5105 THEN 1 ELSE 0 END
  FROM talda_ven.entidade WHERE id_entidade BETWEEN 101 AND 112;
SELECT setval('talda_fin.sq_regiao_representante', 100);
INSERT INTO talda_fin.regiao_representante (sequencial_regiao_representant, sequencial_regiao_venda, codigo_representante)
SELECT r, 1 + (r - 1) % 6, 5100 + r FROM generate_series(1, 12) r;

INSERT INTO talda_ven.equipe_venda (codigo_equipe_venda, descricao) VALUES
    (1, 'Equipe Mogiana'), (2, 'Equipe Minas'), (3, 'Equipe Campinas'), (4, 'Grandes Contas');
INSERT INTO talda_ven.equipe_venda_membro (codigo_equipe_venda, codigo_representante)
SELECT CASE WHEN 1 + (r - 1) % 6 IN (1, 2, 6) THEN 1 WHEN 1 + (r - 1) % 6 IN (3, 4) THEN 2 ELSE 3 END, 5100 + r
  FROM generate_series(1, 12) r
UNION ALL
SELECT 4, 5100 + r FROM unnest(ARRAY[1, 3, 5]) r;

-- Users ---------------------------------------------------------------------

UPDATE talda_rh.funcionario SET ajustar_limite_cliente = 1 WHERE codigo_empresa = 1 AND username = 'demo';
INSERT INTO talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, username) VALUES
    (1, 990002, NULL, 'Usuária da Equipe de Vendas', 'demo_equipe'),
    (1, 990003, NULL, 'Usuário das Regiões Paulistas', 'demo_regiao'),
    (1, 990004, 105, 'Marcos Vinícius Prado', 'demo_agente');

-- The companies each user may work in: links of the user's employee row.
INSERT INTO talda_rh.funcionario_empresa (sequencial_funcionario_empresa, codigo_funcionario, codigo_empresa)
SELECT nextval('talda_rh.sq_funcionario_empresa'), f.codigo_funcionario, e
  FROM talda_rh.funcionario f CROSS JOIN generate_series(1, 2) e
 WHERE f.username IN ('demo', 'demo_equipe', 'demo_regiao', 'demo_agente');

INSERT INTO talda_fin.regiao_usuario (sequencial_regiao_venda, usuario)
SELECT r, 'demo' FROM generate_series(1, 6) r
UNION ALL SELECT r, 'demo_regiao' FROM generate_series(1, 3) r
UNION ALL SELECT 5, 'demo_agente';

INSERT INTO talda_ven.equipe_venda_usuario (codigo_equipe_venda, username)
SELECT e, 'demo' FROM generate_series(1, 4) e
UNION ALL SELECT e, 'demo_equipe' FROM generate_series(1, 2) e
UNION ALL SELECT 3, 'demo_agente';

INSERT INTO talda_fin.tipo_baixa_usuario (codigo_tipo_baixa, usuario) VALUES (90, 'demo'), (91, 'demo');

-- Clients -------------------------------------------------------------------
-- Client i (1..300) is party 1000 + i with code 10000 + i. Clients 1, 11, …,
-- 191 are head offices; i + 1, i + 2 and i + 3 their branches. Every seventh
-- client outside the networks is a farmer (CPF).

CREATE TEMPORARY TABLE demo_cliente AS
SELECT i,
       CASE WHEN i <= 200 AND i % 10 BETWEEN 1 AND 4 THEN i - (i - 1) % 10 END AS matriz,
       CASE WHEN i <= 200 AND i % 10 BETWEEN 1 AND 4 THEN (i - 1) % 10 ELSE 0 END AS filial,
       CASE WHEN NOT (i <= 200 AND i % 10 BETWEEN 1 AND 4) AND i % 7 = 0 THEN 'F' ELSE 'J' END AS tipo_pessoa
  FROM generate_series(1, 300) i;

ALTER TABLE demo_cliente ADD COLUMN nome varchar(60), ADD COLUMN fantasia varchar(60), ADD COLUMN documento varchar(18),
    ADD COLUMN documento_matriz varchar(18), ADD COLUMN regiao integer, ADD COLUMN agente integer;

UPDATE demo_cliente d
   SET nome = CASE
                WHEN d.tipo_pessoa = 'F' THEN
                     (ARRAY['João', 'Antônio', 'Sebastião', 'Maria', 'Helena', 'Geraldo', 'Aparecida',
                            'Benedito', 'Luiz', 'Terezinha'])[1 + demo_cobranca.sorteio(d.i, 1, 10)]
                     || ' ' || (ARRAY['da Silva', 'Pereira', 'de Oliveira', 'Rodrigues', 'Gonçalves', 'Carvalho',
                                      'de Souza', 'Mendes', 'Rezende', 'Junqueira'])[1 + demo_cobranca.sorteio(d.i, 2, 10)]
                     || ' (Fazenda ' || (ARRAY['Santa Helena', 'São José', 'Boa Esperança', 'Três Irmãos', 'Bela Vista',
                                               'Santo Antônio', 'Rio Pardo', 'Serra Azul', 'Primavera', 'Monte Alegre'])
                                        [1 + demo_cobranca.sorteio(d.i, 3, 10)] || ')'
                ELSE (ARRAY['Agropecuária', 'Comercial Agrícola', 'Cerealista', 'Laticínios', 'Granja',
                            'Casa Agrícola', 'Armazém', 'Agroindustrial', 'Nutrição Animal', 'Sementes'])
                           [1 + demo_cobranca.sorteio(coalesce(d.matriz, d.i), 4, 10)]
                     || ' ' || (ARRAY['Santa Helena', 'São José', 'Boa Esperança', 'Três Irmãos', 'Bela Vista',
                                      'Santo Antônio', 'Rio Pardo', 'Serra Azul', 'Primavera', 'Monte Alegre',
                                      'Água Limpa', 'Ouro Verde', 'Palmeiras', 'Cachoeira', 'Estrela'])
                                [1 + demo_cobranca.sorteio(coalesce(d.matriz, d.i), 5, 15)]
                     || ' ' || (ARRAY['Ltda', 'S/A', 'ME', 'Eireli'])[1 + demo_cobranca.sorteio(coalesce(d.matriz, d.i), 6, 4)]
                     || CASE WHEN d.filial > 0 THEN ' - Filial ' || d.filial ELSE '' END
              END,
       documento = CASE WHEN d.tipo_pessoa = 'F' THEN demo_cobranca.cpf(204000000 + d.i * 37)
                        ELSE demo_cobranca.cnpj(61000000 + coalesce(d.matriz, d.i) * 13, 1 + d.filial) END,
       documento_matriz = CASE WHEN d.matriz IS NOT NULL THEN demo_cobranca.cnpj(61000000 + d.matriz * 13, 1) END,
       regiao = 1 + demo_cobranca.sorteio(coalesce(d.matriz, d.i), 7, 6);
UPDATE demo_cliente d
   SET fantasia = left(pg_catalog.regexp_replace(d.nome, ' (Ltda|S/A|ME|Eireli)( - Filial [0-9])?$', ''), 40)
                  || CASE WHEN d.filial > 0 THEN ' F' || d.filial ELSE '' END,
       agente = 5100 + d.regiao + 6 * demo_cobranca.sorteio(d.i, 8, 2);

INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome, fantasia)
SELECT 1000 + i, 10000 + i, tipo_pessoa, documento, nome, fantasia FROM demo_cliente;

INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia, tipo_pessoa, cgc, cgc_matriz,
                               cidade, uf, e_mail, fone, sequencial_regiao_venda, sequencial_situacao_cliente,
                               limite_credito, limite_pedido, data_cadastro)
SELECT 1000 + d.i, 10000 + d.i, d.nome, d.fantasia, d.tipo_pessoa, d.documento, d.documento_matriz,
       (ARRAY['Ribeirão Preto', 'Franca', 'Uberaba', 'Varginha', 'Campinas', 'São José do Rio Pardo'])[d.regiao],
       (ARRAY['SP', 'SP', 'MG', 'MG', 'SP', 'SP'])[d.regiao],
       'financeiro' || d.i || '@cliente.example.com.br',
       '(16) 3' || lpad((100000 + d.i * 271)::text, 7, '0'),
       d.regiao,
       CASE demo_cobranca.sorteio(d.i, 9, 20) WHEN 0 THEN 2 WHEN 1 THEN 3 WHEN 2 THEN 4 ELSE 1 END,
       CASE WHEN d.filial = 0 AND d.matriz IS NOT NULL THEN 400000
            ELSE 10000 * (1 + demo_cobranca.sorteio(d.i, 10, 20)) END,
       CASE WHEN d.filial = 0 AND d.matriz IS NOT NULL THEN 80000 ELSE 15000 END,
       demo_cobranca.data_referencia() - (365 + demo_cobranca.sorteio(d.i, 11, 2000)) * interval '1 day'
  FROM demo_cliente d;

INSERT INTO talda_fin.cliente_representante (codigo_cliente, codigo_representante)
SELECT 10000 + i, agente FROM demo_cliente;

-- Open titles ---------------------------------------------------------------
-- Titles 1..4000 are open, due from 400 days before to 89 days after the
-- reference date. Titles 4001..5500 were settled by bank receipts, mostly
-- late. A title's agent is its client's.

INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
                                      sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                      codigo_representante, data_emissao, data_vencimento_original, data_vencimento,
                                      valor, multa, mora_diaria, desconto, data_desconto, origem, codigo_indice,
                                      data_criacao, usuario_criacao)
SELECT n, e, e,
       lpad((3000 + n / 3)::text, 6, '0') || '-' || lpad((1 + n % 3)::text, 2, '0'),
       CASE WHEN demo_cobranca.sorteio(n, 21, 10) < 7 THEN 1 WHEN demo_cobranca.sorteio(n, 21, 10) < 9 THEN 2 ELSE 3 END,
       1 + demo_cobranca.sorteio(n, 22, 3),
       10000 + c.i, c.agente,
       venc - (30 * (1 + n % 3)) * interval '1 day', venc, venc,
       valor,
       CASE WHEN proprio THEN 2 ELSE 0 END,
       CASE WHEN proprio THEN round(valor * 0.033 / 100, 4) ELSE 0 END,
       CASE WHEN venc > demo_cobranca.data_referencia() AND n % 9 = 0 THEN 3 ELSE 0 END,
       CASE WHEN venc > demo_cobranca.data_referencia() AND n % 9 = 0 THEN venc - interval '5 days' END,
       'F', 1,
       venc - (30 * (1 + n % 3)) * interval '1 day', 'demo'
  FROM (SELECT n,
               CASE WHEN demo_cobranca.sorteio(n, 23, 10) < 6 THEN 1 ELSE 2 END AS e,
               1 + demo_cobranca.sorteio(n, 24, 300) AS cliente,
               CASE WHEN n <= 4000
                    THEN demo_cobranca.data_referencia() + (demo_cobranca.sorteio(n, 25, 490) - 400) * interval '1 day'
                    ELSE demo_cobranca.data_referencia() - (30 + demo_cobranca.sorteio(n, 25, 700)) * interval '1 day'
               END AS venc,
               round(150 + demo_cobranca.sorteio(n, 26, 1000000) * demo_cobranca.sorteio(n, 28, 100) / 10000.0, 2) AS valor,
               demo_cobranca.sorteio(n, 27, 10) < 3 AS proprio
          FROM generate_series(1, 5500) n) x
  JOIN demo_cliente c ON c.i = x.cliente;
SELECT setval('talda_fin.sq_titulo_receber', 100000);

-- Settled titles: one bank receipt each, 5 days early to 34 days late, with
-- the fine and interest of the late ones as additions.
INSERT INTO talda_fin.recebimento_titulo (sequencial_titulo_receber, sequencial_movimento_bancario, codigo_tipo_baixa,
                                          data, valor_bruto, acrescimo1, acrescimo2, valor_liquido,
                                          conta_acrescimo1, conta_acrescimo2, usuario, data_criacao)
SELECT t.sequencial_titulo_receber, t.sequencial_titulo_receber, 1, r.dia,
       t.valor, r.multa, r.mora, t.valor + coalesce(r.multa, 0) + coalesce(r.mora, 0),
       CASE WHEN r.multa IS NOT NULL THEN t.codigo_empresa * 100 + 1 END,
       CASE WHEN r.mora IS NOT NULL THEN t.codigo_empresa * 100 + 2 END,
       'demo', r.dia
  FROM talda_fin.titulo_receber t
 CROSS JOIN LATERAL (
       SELECT t.data_vencimento + (demo_cobranca.sorteio(t.sequencial_titulo_receber, 31, 40) - 5) * interval '1 day'
                  AS dia,
              pkg_titulo_receber.multa(t, p, t.data_vencimento
                  + (demo_cobranca.sorteio(t.sequencial_titulo_receber, 31, 40) - 5) * interval '1 day') AS multa_bruta,
              pkg_titulo_receber.mora(t, p, t.data_vencimento
                  + (demo_cobranca.sorteio(t.sequencial_titulo_receber, 31, 40) - 5) * interval '1 day') AS mora_bruta
         FROM talda_fin.parametros p WHERE p.codigo_empresa = t.codigo_empresa) r0
 CROSS JOIN LATERAL (SELECT r0.dia, nullif(r0.multa_bruta, 0) AS multa, nullif(r0.mora_bruta, 0) AS mora) r
 WHERE t.sequencial_titulo_receber > 4000;

-- Partly paid: every twentieth open title overdue by more than 20 days got
-- part of its value by an invoice settlement.
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido, usuario, data_criacao)
SELECT t.sequencial_titulo_receber, 3, t.data_vencimento + interval '10 days',
       round(t.valor * (30 + demo_cobranca.sorteio(t.sequencial_titulo_receber, 32, 41)) / 100, 2),
       round(t.valor * (30 + demo_cobranca.sorteio(t.sequencial_titulo_receber, 32, 41)) / 100, 2),
       'demo', t.data_vencimento + interval '10 days'
  FROM talda_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber <= 4000
   AND t.sequencial_titulo_receber % 20 = 0
   AND t.data_vencimento < demo_cobranca.data_referencia() - interval '20 days';

-- Legal collection and commercial loss: a few long-overdue titles were
-- written off with an occurrence (they left the open titles).
INSERT INTO talda_fin.ocorrencia_titulo_receber (id_ocorrencia_titulo_receber, sequencial_titulo_receber,
                                                 tipo_ocorrencia, data_ocorrencia, usuario, status,
                                                 codigo_fornecedor, ocorrencia)
SELECT row_number() OVER (ORDER BY t.sequencial_titulo_receber), t.sequencial_titulo_receber,
       CASE WHEN t.sequencial_titulo_receber % 2 = 0 THEN 'J' ELSE 'P' END,
       demo_cobranca.data_referencia() - interval '15 days' + interval '10 hours', 'demo', 'A',
       CASE WHEN t.sequencial_titulo_receber % 2 = 0 THEN 9901 + t.sequencial_titulo_receber % 4 / 2 END,
       CASE WHEN t.sequencial_titulo_receber % 2 = 0
            THEN 'Título encaminhado ao escritório jurídico para cobrança judicial.'
            ELSE 'Cliente não localizado; título baixado como perda mercantil.' END
  FROM talda_fin.titulo_receber t
 WHERE t.sequencial_titulo_receber <= 4000
   AND t.sequencial_titulo_receber % 20 <> 0
   AND t.data_vencimento < demo_cobranca.data_referencia() - interval '300 days'
   AND t.sequencial_titulo_receber % 37 = 0;
INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido, usuario, data_criacao)
SELECT o.sequencial_titulo_receber, CASE o.tipo_ocorrencia WHEN 'J' THEN 90 ELSE 91 END,
       demo_cobranca.data_referencia() - interval '15 days', t.valor, t.valor, 'demo',
       demo_cobranca.data_referencia() - interval '15 days'
  FROM talda_fin.ocorrencia_titulo_receber o
  JOIN talda_fin.titulo_receber t ON t.sequencial_titulo_receber = o.sequencial_titulo_receber;

-- Doubtful credit: some open titles long overdue.
INSERT INTO talda_fin.ocorrencia_titulo_receber (id_ocorrencia_titulo_receber, sequencial_titulo_receber,
                                                 tipo_ocorrencia, data_ocorrencia, usuario, status, ocorrencia)
SELECT 100 + row_number() OVER (ORDER BY t.sequencial_titulo_receber), t.sequencial_titulo_receber, 'D',
       demo_cobranca.data_referencia() - interval '40 days' + interval '9 hours', 'demo', 'A',
       'Cliente em recuperação judicial: crédito de realização duvidosa.'
  FROM talda_fin.titulo_receber t
 WHERE t.data_baixa IS NULL
   AND t.sequencial_titulo_receber % 41 = 0
   AND t.data_vencimento < demo_cobranca.data_referencia() - interval '60 days';

-- Open cheques ----------------------------------------------------------------
-- Cheques 1..400 fall due from 120 days before to 119 days after the
-- reference date; those due more than 10 days before it were mostly
-- deposited and cleared (written off on their own); the rest are open.

INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                  codigo_representante, sequencial_especie_titulo, numero_cheque, codigo_banco,
                                  codigo_agencia, numero_conta, emitente, cpf_cnpj_emitente, portador, data,
                                  vencimento_original, vencimento, valor, codigo_indice, data_baixa, valor_recebido,
                                  data_criacao, usuario_criacao)
SELECT n, e, e, 10000 + c.i, c.agente, 4,
       100000 + n * 7,
       (ARRAY[1, 33, 104, 237, 341, 756])[1 + demo_cobranca.sorteio(n, 41, 6)],
       lpad((100 + demo_cobranca.sorteio(n, 42, 8900))::text, 4, '0'),
       lpad((10000 + demo_cobranca.sorteio(n, 43, 89999))::text, 6, '0') || '-' || demo_cobranca.sorteio(n, 44, 10),
       c.nome, c.documento, 'Boa Vista',
       venc - (30 + demo_cobranca.sorteio(n, 45, 60)) * interval '1 day', venc, venc,
       valor, 1,
       CASE WHEN venc < demo_cobranca.data_referencia() - interval '10 days' AND n % 4 <> 0
            THEN venc + interval '2 days' END,
       CASE WHEN venc < demo_cobranca.data_referencia() - interval '10 days' AND n % 4 <> 0 THEN valor ELSE 0 END,
       venc - (30 + demo_cobranca.sorteio(n, 45, 60)) * interval '1 day', 'demo'
  FROM (SELECT n,
               CASE WHEN demo_cobranca.sorteio(n, 46, 10) < 6 THEN 1 ELSE 2 END AS e,
               1 + demo_cobranca.sorteio(n, 47, 300) AS cliente,
               demo_cobranca.data_referencia() + (demo_cobranca.sorteio(n, 48, 240) - 120) * interval '1 day' AS venc,
               round(200 + demo_cobranca.sorteio(n, 49, 800000) / 100.0, 2) AS valor
          FROM generate_series(1, 400) n) x
  JOIN demo_cliente c ON c.i = x.cliente;
SELECT setval('talda_fin.sq_cheque_pre', 100000);

-- Doubtful credit on two returned cheques.
INSERT INTO talda_fin.ocorrencia_titulo_receber (id_ocorrencia_titulo_receber, sequencial_cheque_pre,
                                                 tipo_ocorrencia, data_ocorrencia, usuario, status, ocorrencia)
SELECT 500 + row_number() OVER (ORDER BY c.sequencial_cheque_pre), c.sequencial_cheque_pre, 'D',
       demo_cobranca.data_referencia() - interval '7 days' + interval '14 hours', 'demo', 'A',
       'Cheque devolvido duas vezes por falta de fundos.'
  FROM talda_fin.cheque_pre c
 WHERE c.data_baixa IS NULL AND c.vencimento < demo_cobranca.data_referencia() - interval '20 days'
 ORDER BY c.sequencial_cheque_pre
 LIMIT 2;
SELECT setval('talda_fin.sq_ocorrencia_titulo_receber', 1000);

-- Block history ---------------------------------------------------------------
-- Ninety clients have a history: an old release, then a block of one of the
-- motives 1 to 7, then for two thirds of them a later step: released again
-- (every fourth) or blocked again. The last row decides the client's colour
-- on the console. Five clients were blocked and released at the same moment:
-- the release, the higher key, is their state.

INSERT INTO talda_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, data, tipo, tipo_motivo,
                                                  motivo, usuario, codigo_empresa)
SELECT row_number() OVER (ORDER BY h.k, h.passo), 10000 + 1 + (h.k * 37) % 300, h.data, h.tipo, h.tipo_motivo,
       CASE h.tipo_motivo WHEN 0 THEN 'LIBERADO' WHEN 1 THEN 'AGUARDANDO APROVAÇÃO' WHEN 2 THEN 'INADIMPLENTE'
            WHEN 3 THEN 'CADASTRO VENCIDO' WHEN 4 THEN 'SEM MOVIMENTAÇÃO' WHEN 5 THEN 'CLIENTE CANCELADO'
            WHEN 6 THEN 'FALTA DE DOCUMENTAÇÃO' ELSE 'Negativado' END,
       'demo', 1
  FROM (SELECT k, m, 1 AS passo, 'D' AS tipo, 0 AS tipo_motivo,
               demo_cobranca.data_referencia() - (200 + k) * interval '1 day' + interval '11 hours' AS data
          FROM (SELECT k, CASE WHEN k % 10 < 3 THEN 2 WHEN k % 10 = 3 THEN 7 ELSE k % 10 - 3 END AS m
                  FROM generate_series(0, 89) k) c
        UNION ALL
        SELECT k, m, 2, 'B', m,
               demo_cobranca.data_referencia() - (100 + k % 50) * interval '1 day' + interval '11 hours'
          FROM (SELECT k, CASE WHEN k % 10 < 3 THEN 2 WHEN k % 10 = 3 THEN 7 ELSE k % 10 - 3 END AS m
                  FROM generate_series(0, 89) k) c
        UNION ALL
        SELECT k, m, 3,
               CASE WHEN k % 4 = 0 OR k % 18 = 3 THEN 'D' ELSE 'B' END,
               CASE WHEN k % 4 = 0 OR k % 18 = 3 THEN 0 ELSE m END,
               CASE WHEN k % 18 = 3
                    THEN demo_cobranca.data_referencia() - (100 + k % 50) * interval '1 day' + interval '11 hours'
                    ELSE demo_cobranca.data_referencia() - (5 + k % 60) * interval '1 day' + interval '11 hours' END
          FROM (SELECT k, CASE WHEN k % 10 < 3 THEN 2 WHEN k % 10 = 3 THEN 7 ELSE k % 10 - 3 END AS m
                  FROM generate_series(0, 89) k) c
         WHERE k % 3 <> 2) h;
SELECT setval('talda_fin.sq_historico_bloqueio_cliente', 10000);

-- Client occurrences.
INSERT INTO talda_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta,
                                          tipo_ocorrencia, historico, usuario, data_criacao)
SELECT k, 10000 + 1 + demo_cobranca.sorteio(k, 51, 300),
       demo_cobranca.data_referencia() - (1 + demo_cobranca.sorteio(k, 52, 120)) * interval '1 day' + interval '15 hours',
       'M', demo_cobranca.sorteio(k, 53, 3),
       (ARRAY['Consulta SERASA sem restrições.',
              'Cliente informou que pagará os títulos vencidos na próxima semana.',
              'Contato com o financeiro: aguardando liberação de crédito rural.',
              'Cliente solicitou prorrogação dos vencimentos para após a colheita.',
              'Consulta SCPC: constam dois apontamentos.',
              'Visita do agente: cliente em dia com a produção, renegociação em andamento.'])
           [1 + demo_cobranca.sorteio(k, 54, 6)],
       'demo', demo_cobranca.data_referencia() - (1 + demo_cobranca.sorteio(k, 52, 120)) * interval '1 day'
  FROM generate_series(1, 120) k;
SELECT setval('talda_fin.sq_ocorrencia_cliente', 10000);

-- Collection ruler ------------------------------------------------------------
-- Nine active bands (more than the seven panels of the console's strip) and
-- one inactive. One action has no comment of its own.

INSERT INTO talda_fin.parametro_regua_cobranca (id_parametro_regua_cobranca, dias_atraso_inicial, dias_atraso_final,
                                                descricao, ativa) VALUES
    (1, 1, 5, 'Lembrete amigável', 1),
    (2, 6, 10, 'Primeiro contato telefônico', 1),
    (3, 11, 15, 'Segundo contato telefônico', 1),
    (4, 16, 30, 'Carta de cobrança', 1),
    (5, 31, 45, 'Negociação', 1),
    (6, 46, 60, 'Aviso de negativação', 1),
    (7, 61, 90, 'Negativação', 1),
    (8, 91, 180, 'Cobrança jurídica', 1),
    (9, 181, 9999, 'Perda mercantil', 1),
    (10, 0, 0, 'Vencimento hoje', 0);
SELECT setval('talda_fin.sq_parametro_regua_cobranca', 100);

INSERT INTO talda_fin.rotina_cobranca (id_rotina_cobranca, acao_realizar, comentario_realizado, dias_proximo_contato) VALUES
    (1, 'Enviar e-mail de lembrete', 'E-mail de lembrete de vencimento enviado ao cliente.', 3),
    (2, 'Enviar SMS de lembrete', 'SMS de lembrete enviado.', 0),
    (3, 'Ligar para o financeiro do cliente', 'Contato telefônico com o financeiro do cliente.', 5),
    (4, 'Registrar promessa de pagamento', 'Cliente prometeu pagamento; acompanhar.', 3),
    (5, 'Enviar carta de cobrança', 'Carta de cobrança enviada pelos Correios.', 10),
    (6, 'Avisar o agente', 'Agente avisado do atraso do cliente.', 7),
    (7, 'Propor renegociação', 'Proposta de renegociação enviada ao cliente.', 7),
    (8, 'Enviar aviso de negativação', 'Aviso prévio de negativação enviado (prazo de 10 dias).', 10),
    (9, 'Negativar no SERASA', 'Cliente incluído no cadastro de inadimplentes.', 30),
    (10, 'Encaminhar ao jurídico', 'Títulos encaminhados ao escritório jurídico.', 30),
    (11, 'Analisar baixa como perda', NULL, 0);
SELECT setval('talda_fin.sq_rotina_cobranca', 100);

INSERT INTO talda_fin.param_regua_cobranca_rotina (id_param_regua_cobranca_rotina, id_parametro_regua_cobranca,
                                                   id_rotina_cobranca) VALUES
    (1, 1, 1), (2, 1, 2), (3, 2, 3), (4, 2, 4), (5, 3, 3), (6, 3, 6), (7, 4, 5), (8, 4, 6),
    (9, 5, 7), (10, 5, 3), (11, 6, 8), (12, 7, 9), (13, 8, 10), (14, 9, 11), (15, 10, 1);
SELECT setval('talda_fin.sq_param_regua_cobranca_rotina', 100);

-- Comments and follow-up dates ----------------------------------------------
-- Open titles overdue 3 days or more carry one to three comments; the
-- latest of some asks for a follow-up after the reference date. Comments
-- of overdue titles in a band record that band's first action.

INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                                 data_ocorrencia, data_prox_ocorrencia, usuario,
                                                 id_param_regua_cobranca_rotina)
SELECT row_number() OVER (ORDER BY t.sequencial_titulo_receber, s.k), t.sequencial_titulo_receber,
       CASE WHEN s.k = 1 AND r.id_param_regua_cobranca_rotina IS NOT NULL THEN r.comentario_realizado
            ELSE (ARRAY['Cliente não atendeu; tentar novamente.',
                        'Financeiro informou que o pagamento está programado.',
                        'Boleto reenviado por e-mail a pedido do cliente.',
                        'Cliente contesta o valor; verificar com o faturamento.',
                        'Agente vai visitar o cliente nesta semana.'])
                     [1 + demo_cobranca.sorteio(t.sequencial_titulo_receber * 3 + s.k, 61, 5)] END,
       demo_cobranca.data_referencia() - (s.k * 3) * interval '1 day' + interval '10 hours',
       CASE WHEN s.k = 1 AND t.sequencial_titulo_receber % 3 = 0
            THEN demo_cobranca.data_referencia() + (1 + t.sequencial_titulo_receber % 15) * interval '1 day' END,
       (ARRAY['demo', 'demo_regiao', 'demo_equipe'])[1 + demo_cobranca.sorteio(t.sequencial_titulo_receber, 62, 3)],
       CASE WHEN s.k = 1 THEN r.id_param_regua_cobranca_rotina END
  FROM talda_fin.titulo_receber t
 CROSS JOIN LATERAL generate_series(1, 1 + t.sequencial_titulo_receber % 3) s(k)
  LEFT JOIN LATERAL (
       SELECT pr.id_param_regua_cobranca_rotina, rc.comentario_realizado
         FROM talda_fin.parametro_regua_cobranca b
         JOIN talda_fin.param_regua_cobranca_rotina pr ON pr.id_parametro_regua_cobranca = b.id_parametro_regua_cobranca
         JOIN talda_fin.rotina_cobranca rc ON rc.id_rotina_cobranca = pr.id_rotina_cobranca
        WHERE b.ativa = 1
          AND CAST(demo_cobranca.data_referencia() AS pg_catalog.date) - CAST(t.data_vencimento AS pg_catalog.date)
              BETWEEN b.dias_atraso_inicial AND b.dias_atraso_final
          AND rc.comentario_realizado IS NOT NULL
        ORDER BY pr.id_param_regua_cobranca_rotina
        LIMIT 1) r ON true
 WHERE t.data_baixa IS NULL
   AND t.data_vencimento <= demo_cobranca.data_referencia() - interval '3 days'
   AND t.sequencial_titulo_receber % 4 <> 1;

INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_cheque_pre, comentario,
                                                 data_ocorrencia, data_prox_ocorrencia, usuario)
SELECT 100000 + c.sequencial_cheque_pre, c.sequencial_cheque_pre,
       'Cheque reapresentado; cliente pediu mais alguns dias.',
       demo_cobranca.data_referencia() - interval '2 days' + interval '16 hours',
       demo_cobranca.data_referencia() + interval '5 days', 'demo'
  FROM talda_fin.cheque_pre c
 WHERE c.data_baixa IS NULL AND c.vencimento < demo_cobranca.data_referencia() AND c.sequencial_cheque_pre % 3 = 0;
SELECT setval('talda_fin.sq_comentario_titulo_receber', 1000000);

-- Collection instructions on some open titles.
INSERT INTO talda_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                        codigo_instrucao_cobranca, data, data_criacao, username, complemento)
SELECT row_number() OVER (ORDER BY t.sequencial_titulo_receber, s.k), t.sequencial_titulo_receber,
       CASE WHEN s.k = 1 THEN 1 ELSE (ARRAY[3, 4, 6])[1 + t.sequencial_titulo_receber % 3] END,
       t.data_vencimento + (s.k * 2) * interval '1 day', t.data_vencimento + (s.k * 2) * interval '1 day', 'demo',
       CASE WHEN s.k = 2 AND t.sequencial_titulo_receber % 3 = 0
            THEN to_char(t.data_vencimento + interval '30 days', 'DD/MM/YYYY') END
  FROM talda_fin.titulo_receber t
 CROSS JOIN LATERAL generate_series(1, 1 + t.sequencial_titulo_receber % 2) s(k)
 WHERE t.data_baixa IS NULL
   AND t.data_vencimento < demo_cobranca.data_referencia()
   AND t.sequencial_titulo_receber % 7 = 0;
SELECT setval('talda_fin.sq_instrucao_titulo', 100000);

DROP TABLE demo_cliente;

-- Parties created by the module (a pre-registration made effective, a new
-- party in the entity detail) draw their keys above the demo's.
SELECT setval('talda_ven.sq_entidade', 100000);

-- Fresh statistics, so that the first searches already get good plans.
ANALYZE;
