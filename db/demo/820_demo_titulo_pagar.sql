-- A small payables set: species granted to the demo clerk, a foreign
-- currency with its quotes, two suppliers' titles in every state the list
-- tells apart (open due later, overdue, settled, awaiting the bank's answer
-- to an electronic payment), one approved and one visaed.

INSERT INTO talda_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES
    (820, 'DUP', 'Duplicata a pagar'),
    (821, 'TIT', 'Título a pagar'),
    (822, 'NF', 'Nota fiscal a pagar')
ON CONFLICT DO NOTHING;
INSERT INTO talda_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES
    (820, 'DEMO'), (821, 'DEMO'), (822, 'DEMO')
ON CONFLICT DO NOTHING;
-- The demo clerk sees every payable title, not only the ones he entered.
UPDATE talda_rh.funcionario SET visualizar_titulo_pagar = 1 WHERE username = 'demo';

INSERT INTO talda_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES
    (2, 'Dólar americano', ',0.00', 'US$')
ON CONFLICT DO NOTHING;
INSERT INTO talda_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 2, d, 5.10 + (extract(day FROM d) / 100)
  FROM generate_series(date_trunc('day', localtimestamp) - interval '60 days',
                       date_trunc('day', localtimestamp) + interval '5 days', interval '1 day') d
ON CONFLICT DO NOTHING;

INSERT INTO talda_fin.parametros (codigo_empresa)
SELECT e.codigo_empresa FROM talda_fis.empresa e
 WHERE NOT EXISTS (SELECT 1 FROM talda_fin.parametros p WHERE p.codigo_empresa = e.codigo_empresa);
UPDATE talda_fin.parametros SET dias_vencimento_futuro_pagar = 120, altera_titulo_pagar = 0;

INSERT INTO talda_fin.titulo_pagar
    (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original,
     data_vencimento, valor, numero_titulo, multa, mora_diaria, sequencial_especie_titulo, origem,
     codigo_empresa, codigo_empresa_local, codigo_indice, numero_titulo_banco, usuario_criacao,
     modalidade_pagamento, tipo_desconto, data_baixa, valor_pago, situacao_aprovacao)
SELECT 820000 + n, CASE WHEN n % 2 = 0 THEN 9901 ELSE 9902 END,
       date_trunc('day', localtimestamp) - (30 - n) * interval '1 day',
       date_trunc('day', localtimestamp) + d * interval '1 day',
       date_trunc('day', localtimestamp) + d * interval '1 day',
       v, 'PG-' || n, round(v * 0.02, 2), round(v * 0.00033, 4), 820 + n % 3, 'D', 1, 1,
       CASE WHEN n = 6 THEN 2 ELSE 1 END, '.', 'demo', '00', 'P',
       CASE WHEN baixado THEN date_trunc('day', localtimestamp) - interval '2 days' END,
       CASE WHEN baixado THEN v ELSE 0 END,
       CASE n WHEN 4 THEN 'A' WHEN 5 THEN 'V' ELSE 'N' END
  FROM (VALUES (1, 15, 1250.00, false), (2, -10, 830.50, false), (3, -5, 420.00, true),
               (4, 30, 5600.00, false), (5, 7, 190.90, false), (6, 45, 2000.00, false),
               (7, 3, 310.00, false)) x(n, d, v, baixado)
ON CONFLICT DO NOTHING;
INSERT INTO talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor, moeda_pagamento)
VALUES (820003, date_trunc('day', localtimestamp) - interval '2 days', 420.00, 1);
INSERT INTO talda_fin.titulo_pagar_aprovacao
    (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (nextval('talda_fin.sq_titulo_pagar_aprovacao'), 820004, 'A', 'DEMO', localtimestamp(0)),
       (nextval('talda_fin.sq_titulo_pagar_aprovacao'), 820005, 'V', 'DEMO', localtimestamp(0));
INSERT INTO talda_fin.item_pagamento_eletronico (sequencial_titulo_pagar, retorno) VALUES (820007, NULL);
SELECT setval('talda_fin.sq_titulo_pagar', CAST(greatest(820100, (SELECT max(sequencial_titulo_pagar) FROM talda_fin.titulo_pagar)) AS bigint));
