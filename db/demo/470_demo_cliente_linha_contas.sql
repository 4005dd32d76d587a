-- Product lines, posting histories, client ledger accounts (a synthetic
-- "Clientes" account with two analytic accounts per company, one of them
-- inactive) and order categories for the client screen's product-line and
-- accounting lists. Loads after the collections demo.

INSERT INTO talda_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
    (4700, '10', 'BOVINOS CORTES'),
    (4701, '20', 'SUINOS CORTES'),
    (4702, '30', 'AVES INTEIRAS'),
    (4703, '40', 'EMBUTIDOS')
ON CONFLICT (sequencial_linha) DO NOTHING;

INSERT INTO talda_fis.historico (id_historico, codigo_historico, descricao) VALUES
    (4700, 101, 'VENDA A PRAZO'),
    (4701, 102, 'VENDA DE SUCATA'),
    (4702, 103, 'VENDA A ORGAO PUBLICO')
ON CONFLICT (id_historico) DO NOTHING;

INSERT INTO talda_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES
    (4700, 'VENDA NORMAL'),
    (4701, 'BONIFICACAO')
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;

INSERT INTO talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, classificacao,
                                      descricao, ativa, codigo_conta_pai)
SELECT 4700 + e * 10 + n, e, c, k, d, a,
       CASE WHEN n = 0 THEN NULL ELSE 4700 + e * 10 END
  FROM (VALUES (0, 11200, '1.1.2', 'CLIENTES', 1),
               (1, 11201, '1.1.2.01', 'CLIENTES NACIONAIS', 1),
               (2, 11202, '1.1.2.02', 'CLIENTES ORGAOS PUBLICOS', 1),
               (3, 11203, '1.1.2.03', 'CLIENTES ANTIGOS', 0))
       AS a(n, c, k, d, a)
 CROSS JOIN generate_series(1, 2) e
 WHERE EXISTS (SELECT 1 FROM talda_fis.empresa x WHERE x.codigo_empresa = e)
ORDER BY n
ON CONFLICT (codigo_conta_contabil) DO NOTHING;

INSERT INTO talda_fis.conta_contabil_cliente (codigo_conta_contabil)
SELECT c.codigo_conta_contabil FROM talda_fis.conta_contabil c
 WHERE c.codigo_conta_contabil BETWEEN 4700 AND 4799
ON CONFLICT (codigo_conta_contabil) DO NOTHING;
