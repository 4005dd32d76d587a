-- Volume generator for benchmarks: demo_cobranca.gerar_volume(titulos,
-- cheques) adds that many receivable titles and post-dated cheques for the
-- clients already present (load the collections demo first), set-based.
-- Deterministic for a given starting database.
--
-- Shape, around the reference date R (demo_cobranca.data_referencia()), as
-- an old database looks:
-- * a third of the titles fell due one to three years before R and nearly
--   all are settled; a third fell due in the year before R and the older
--   they are the likelier they are settled (85 % past 90 days, 60 % at 31 to
--   90, 35 % at 1 to 30); a third fall due in the 120 days from R and few are
--   settled. Settled titles are written off on their own (DATA_BAIXA and
--   VALOR_RECEBIDO); one open title in thirty was partly paid by an invoice
--   settlement;
-- * titles are stored in the order they were issued, keys rising with the
--   issue date, as a database that grew day by day keeps them;
-- * of the open overdue titles, one in ten has a collection comment (a third
--   of those with a follow-up date), one in twenty an instruction and one in
--   a hundred a doubtful-credit occurrence;
-- * cheques fall due within 180 days either side of R; three in four of those
--   due more than 10 days before R were cleared.
--
-- With 1,000,000 titles and 100,000 cheques, about 18,000 titles and 4,200
-- cheques are open and 1 to 30 days overdue at R.

CREATE OR REPLACE FUNCTION demo_cobranca.gerar_volume(p_titulos integer, p_cheques integer)
RETURNS TABLE (titulos bigint, cheques bigint)
LANGUAGE plpgsql AS $$
DECLARE
    v_clientes numeric[];
    v_agentes numeric[];
    v_n integer;
    v_titulo bigint;
    v_cheque bigint;
    v_titulos bigint;
    v_cheques bigint;
    r timestamp := demo_cobranca.data_referencia();
    v_papel text := current_setting('session_replication_role');
BEGIN
    SELECT array_agg(c.codigo_cliente ORDER BY c.codigo_cliente),
           array_agg((SELECT min(cr.codigo_representante) FROM talda_fin.cliente_representante cr
                       WHERE cr.codigo_cliente = c.codigo_cliente) ORDER BY c.codigo_cliente)
      INTO v_clientes, v_agentes
      FROM talda_fin.cliente c;
    v_n := coalesce(array_length(v_clientes, 1), 0);
    IF v_n = 0 OR NOT EXISTS (SELECT FROM talda_fin.especie_titulo WHERE sequencial_especie_titulo = 4) THEN
        RAISE EXCEPTION 'gerar_volume: load the collections demo first';
    END IF;

    -- Every new row references clients, agents, companies, species and
    -- write-off types that exist, by construction. Checked row by row, each
    -- new title would also lock its client and agent rows: most of the load's
    -- time. A superuser skips those checks (and the receipts' trigger, whose
    -- work is done below) for the load only.
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN
        PERFORM set_config('session_replication_role', 'replica', true);
    END IF;

    -- Reserve the keys up front: one sequence call, not one per row.
    v_titulo := nextval('talda_fin.sq_titulo_receber');
    PERFORM setval('talda_fin.sq_titulo_receber', v_titulo + greatest(p_titulos, 1) - 1);
    v_cheque := nextval('talda_fin.sq_cheque_pre');
    PERFORM setval('talda_fin.sq_cheque_pre', v_cheque + greatest(p_cheques, 1) - 1);

    -- Each title is drawn from its seed s; its key comes from its rank by
    -- issue date.
    INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,
                                          numero_titulo, sequencial_especie_titulo, id_especie_cobranca,
                                          codigo_cliente, codigo_representante, data_emissao,
                                          data_vencimento_original, data_vencimento, valor, data_baixa,
                                          valor_recebido, origem, codigo_indice, data_criacao, usuario_criacao)
    SELECT v_titulo - 1 + row_number() OVER (ORDER BY venc, s), e, e,
           'G' || (v_titulo - 1 + row_number() OVER (ORDER BY venc, s)),
           1 + demo_cobranca.sorteio(s, 21, 3), 1 + demo_cobranca.sorteio(s, 22, 3),
           v_clientes[1 + cliente], v_agentes[1 + cliente],
           venc - interval '30 days', venc, venc, valor,
           CASE WHEN quitado THEN venc + (demo_cobranca.sorteio(s, 31, 40) - 5) * interval '1 day' END,
           CASE WHEN quitado THEN valor ELSE 0 END,
           'F', 1, venc - interval '30 days', 'demo'
      FROM (SELECT s, e, cliente, valor, venc,
                   sorte < CASE WHEN atraso > 365 THEN 97
                                WHEN atraso > 90 THEN 85
                                WHEN atraso > 30 THEN 60
                                WHEN atraso > 0 THEN 35
                                ELSE 5 END AS quitado
              FROM (SELECT s,
                           CASE WHEN demo_cobranca.sorteio(s, 23, 10) < 6 THEN 1 ELSE 2 END AS e,
                           demo_cobranca.sorteio(s, 24, v_n) AS cliente,
                           round(150 + demo_cobranca.sorteio(s, 26, 1000000) * demo_cobranca.sorteio(s, 28, 100)
                                       / 10000.0, 2) AS valor,
                           r + atraso_neg * interval '1 day' AS venc,
                           -atraso_neg AS atraso,
                           demo_cobranca.sorteio(s, 29, 100) AS sorte
                      FROM (SELECT s,
                                   CASE demo_cobranca.sorteio(s, 25, 3)
                                        WHEN 0 THEN -1095 + demo_cobranca.sorteio(s, 27, 730)
                                        WHEN 1 THEN -365 + demo_cobranca.sorteio(s, 27, 365)
                                        ELSE demo_cobranca.sorteio(s, 27, 120) END AS atraso_neg
                              FROM generate_series(v_titulo, v_titulo + p_titulos - 1) s) a) b) c
     ORDER BY 1;
    GET DIAGNOSTICS v_titulos = ROW_COUNT;

    -- Partly paid open titles: the statement trigger of the receipts keeps
    -- their settlement state, in one update for the whole batch.
    INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                              valor_liquido, usuario, data_criacao)
    SELECT t.sequencial_titulo_receber, 3, t.data_vencimento + interval '10 days',
           round(t.valor * (30 + demo_cobranca.sorteio(t.sequencial_titulo_receber, 32, 41)) / 100, 2),
           round(t.valor * (30 + demo_cobranca.sorteio(t.sequencial_titulo_receber, 32, 41)) / 100, 2),
           'demo', t.data_vencimento + interval '10 days'
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber BETWEEN v_titulo AND v_titulo + p_titulos - 1
       AND t.data_baixa IS NULL
       AND t.data_vencimento < r - interval '20 days'
       AND t.sequencial_titulo_receber % 30 = 0;
    IF current_setting('session_replication_role') = 'replica' THEN
        PERFORM talda_fin.atualiza_baixa_titulo(ARRAY(
            SELECT f.sequencial_titulo_receber FROM talda_fin.recebimento_fatura f
             WHERE f.sequencial_titulo_receber BETWEEN v_titulo AND v_titulo + p_titulos - 1));
    END IF;

    -- What collection did with the open overdue titles.
    INSERT INTO talda_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber,
                                                     comentario, data_ocorrencia, data_prox_ocorrencia, usuario)
    SELECT nextval('talda_fin.sq_comentario_titulo_receber'), t.sequencial_titulo_receber,
           'Contato com o financeiro do cliente.', r - interval '1 day' + interval '10 hours',
           CASE WHEN t.sequencial_titulo_receber % 3 = 0
                THEN r + (1 + t.sequencial_titulo_receber % 15) * interval '1 day' END,
           'demo'
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber BETWEEN v_titulo AND v_titulo + p_titulos - 1
       AND t.data_baixa IS NULL AND t.data_vencimento < r
       AND demo_cobranca.sorteio(t.sequencial_titulo_receber, 33, 10) = 0;
    INSERT INTO talda_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,
                                            codigo_instrucao_cobranca, data, data_criacao, username)
    SELECT nextval('talda_fin.sq_instrucao_titulo'), t.sequencial_titulo_receber, 1,
           t.data_vencimento + interval '2 days', t.data_vencimento + interval '2 days', 'demo'
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber BETWEEN v_titulo AND v_titulo + p_titulos - 1
       AND t.data_baixa IS NULL AND t.data_vencimento < r
       AND demo_cobranca.sorteio(t.sequencial_titulo_receber, 34, 20) = 0;
    INSERT INTO talda_fin.ocorrencia_titulo_receber (id_ocorrencia_titulo_receber, sequencial_titulo_receber,
                                                     tipo_ocorrencia, data_ocorrencia, usuario, status, ocorrencia)
    SELECT nextval('talda_fin.sq_ocorrencia_titulo_receber'), t.sequencial_titulo_receber, 'D',
           r - interval '5 days', 'demo', 'A', 'Crédito de realização duvidosa.'
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber BETWEEN v_titulo AND v_titulo + p_titulos - 1
       AND t.data_baixa IS NULL AND t.data_vencimento < r
       AND demo_cobranca.sorteio(t.sequencial_titulo_receber, 35, 100) = 0;

    INSERT INTO talda_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                      codigo_representante, sequencial_especie_titulo, numero_cheque, codigo_banco,
                                      codigo_agencia, numero_conta, portador, data, vencimento_original, vencimento,
                                      valor, codigo_indice, data_baixa, valor_recebido, data_criacao, usuario_criacao)
    SELECT v_cheque - 1 + row_number() OVER (ORDER BY venc, s), e, e, v_clientes[1 + cliente],
           v_agentes[1 + cliente], 4,
           1000000 + s % 8000000,
           (ARRAY[1, 33, 104, 237, 341, 756])[1 + demo_cobranca.sorteio(s, 41, 6)],
           lpad((100 + demo_cobranca.sorteio(s, 42, 8900))::text, 4, '0'),
           lpad((10000 + demo_cobranca.sorteio(s, 43, 89999))::text, 6, '0'),
           'Boa Vista', venc - interval '45 days', venc, venc, valor, 1,
           CASE WHEN quitado THEN venc + interval '2 days' END,
           CASE WHEN quitado THEN valor ELSE 0 END,
           venc - interval '45 days', 'demo'
      FROM (SELECT s,
                   CASE WHEN demo_cobranca.sorteio(s, 46, 10) < 6 THEN 1 ELSE 2 END AS e,
                   demo_cobranca.sorteio(s, 47, v_n) AS cliente,
                   r + (demo_cobranca.sorteio(s, 48, 360) - 180) * interval '1 day' AS venc,
                   round(200 + demo_cobranca.sorteio(s, 49, 800000) / 100.0, 2) AS valor,
                   demo_cobranca.sorteio(s, 48, 360) - 180 < -10 AND demo_cobranca.sorteio(s, 50, 4) <> 0 AS quitado
              FROM generate_series(v_cheque, v_cheque + p_cheques - 1) s) c
     ORDER BY 1;
    GET DIAGNOSTICS v_cheques = ROW_COUNT;

    PERFORM set_config('session_replication_role', v_papel, true);

    ANALYZE talda_fin.titulo_receber;
    ANALYZE talda_fin.cheque_pre;
    ANALYZE talda_fin.recebimento_fatura;
    ANALYZE talda_fin.comentario_titulo_receber;
    ANALYZE talda_fin.instrucao_titulo;
    ANALYZE talda_fin.ocorrencia_titulo_receber;

    RETURN QUERY SELECT v_titulos, v_cheques;
END
$$;
