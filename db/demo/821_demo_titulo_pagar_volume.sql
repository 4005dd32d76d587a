-- Volume generator for benchmarks: demo_pagar.gerar_volume(titulos) adds that
-- many payable titles, set-based and deterministic, over the payables demo
-- (load 820_demo_titulo_pagar first). The titles are spread evenly over 25
-- companies (8101 to 8125, permitted to the demo clerk) and the demo
-- suppliers; half fall due in the 120 days from today and stay open, a
-- quarter fell due in the year before and are settled, a quarter fell due
-- in the year before and are still open. With 1,000,000 titles one company
-- has about 20,000 titles open and due later ("Abertos").
CREATE SCHEMA IF NOT EXISTS demo_pagar;

CREATE OR REPLACE FUNCTION demo_pagar.gerar_volume(p_titulos integer) RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
    v_hoje timestamp(0) := date_trunc('day', localtimestamp);
    v_base numeric;
    v_total bigint;
BEGIN
    INSERT INTO talda_fis.empresa (codigo_empresa, razao_social, codigo_indice)
    SELECT 8100 + e, 'Empresa de volume ' || e, 1 FROM generate_series(1, 25) e
    ON CONFLICT DO NOTHING;
    INSERT INTO talda.usuario_empresa (username, codigo_empresa)
    SELECT 'demo', 8100 + e FROM generate_series(1, 25) e
     WHERE NOT EXISTS (SELECT 1 FROM talda.usuario_empresa u
                        WHERE u.username = 'demo' AND u.codigo_empresa = 8100 + e);
    SELECT coalesce(max(sequencial_titulo_pagar), 0) + 1 INTO v_base FROM talda_fin.titulo_pagar;
    INSERT INTO talda_fin.titulo_pagar
        (sequencial_titulo_pagar, codigo_fornecedor, data_emissao, data_vencimento_original,
         data_vencimento, valor, numero_titulo, multa, mora_diaria, sequencial_especie_titulo,
         origem, codigo_empresa, codigo_empresa_local, codigo_indice, numero_titulo_banco,
         usuario_criacao, modalidade_pagamento, tipo_desconto, data_baixa, valor_pago,
         situacao_aprovacao)
    SELECT v_base + n,
           CASE WHEN n % 2 = 0 THEN 9901 ELSE 9902 END,
           v.vence - interval '30 days', v.vence, v.vence,
           round(100 + (CAST(n AS bigint) * 7919) % 90000 / 10.0, 2),
           'VOL-' || n, 0, 0, 820 + n % 3, 'D',
           8101 + n % 25, 8101 + n % 25, 1, '.', 'demo', '00', 'P',
           CASE WHEN n / 25 % 4 = 1 THEN v.vence END,
           0, 'N'
      FROM generate_series(0, p_titulos - 1) n
      CROSS JOIN LATERAL (
           SELECT CASE WHEN n / 25 % 4 IN (0, 2) THEN v_hoje + (n / 100 % 120) * interval '1 day'
                       ELSE v_hoje - (1 + n / 100 % 365) * interval '1 day' END vence) v;
    GET DIAGNOSTICS v_total = ROW_COUNT;
    UPDATE talda_fin.titulo_pagar SET valor_pago = valor
     WHERE sequencial_titulo_pagar > v_base AND data_baixa IS NOT NULL;
    INSERT INTO talda_fin.pagamento_titulo (sequencial_titulo_pagar, data_pagamento, valor, moeda_pagamento)
    SELECT sequencial_titulo_pagar, data_baixa, valor, 1
      FROM talda_fin.titulo_pagar WHERE sequencial_titulo_pagar >= v_base AND data_baixa IS NOT NULL;
    PERFORM setval('talda_fin.sq_titulo_pagar',
                   CAST((SELECT max(sequencial_titulo_pagar) FROM talda_fin.titulo_pagar) AS bigint));
    RETURN v_total;
END;
$$;
