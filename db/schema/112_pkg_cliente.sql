-- A client's credit and debt (pkg_cliente) for src/settlement.
-- TALDA_FIN.PKG_CLIENTE: a client's credit and debt, by client code.
--
-- Credit is granted to a network as a whole: a client whose CGC_MATRIZ names
-- a head office (the client whose CGC it is) shares the head office's limit,
-- and its debt is the network's. A client outside any network stands alone.
-- Open values follow PKG_TITULO_RECEBER and PKG_CHEQUE_PRE at today's date.

CREATE SCHEMA pkg_cliente;
GRANT USAGE ON SCHEMA pkg_cliente TO talda_user;

-- The clients of the client's network (itself included), or itself alone.
CREATE FUNCTION pkg_cliente.clientes_rede(p_codigo_cliente numeric) RETURNS TABLE (codigo_cliente numeric)
LANGUAGE sql STABLE AS $$
    SELECT c.codigo_cliente FROM talda_fin.cliente c
     WHERE c.codigo_cliente = p_codigo_cliente
    UNION
    SELECT m.codigo_cliente FROM talda_fin.cliente c JOIN talda_fin.cliente m ON m.cgc_matriz = c.cgc_matriz
     WHERE c.codigo_cliente = p_codigo_cliente
    UNION
    SELECT m.codigo_cliente FROM talda_fin.cliente c JOIN talda_fin.cliente m ON m.cgc = c.cgc_matriz
     WHERE c.codigo_cliente = p_codigo_cliente;
$$;

-- The credit limit: the head office's when the client is in a network and
-- the head office has one, else the client's own.
CREATE FUNCTION pkg_cliente.limite_credito(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT m.limite_credito FROM talda_fin.cliente m
                      WHERE m.cgc = c.cgc_matriz
                      ORDER BY m.codigo_cliente LIMIT 1),
                    c.limite_credito)
      FROM talda_fin.cliente c
     WHERE c.codigo_cliente = p_codigo_cliente;
$$;

-- The debt: open values of the network's unsettled titles and cheques.
CREATE FUNCTION pkg_cliente.valor_debito(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(coalesce((SELECT sum(pkg_titulo_receber.aberto(t))
                            FROM talda_fin.titulo_receber t
                           WHERE t.data_baixa IS NULL
                             AND t.codigo_cliente IN (SELECT r.codigo_cliente
                                                        FROM pkg_cliente.clientes_rede(p_codigo_cliente) r)), 0)
                + coalesce((SELECT sum(pkg_cheque_pre.aberto(c))
                              FROM talda_fin.cheque_pre c
                             WHERE c.data_baixa IS NULL
                               AND c.codigo_cliente IN (SELECT r.codigo_cliente
                                                          FROM pkg_cliente.clientes_rede(p_codigo_cliente) r)), 0)
           AS numeric(15,2));
$$;

-- The value of the client's sales orders not yet invoiced, for a company (0:
-- all) leaving one order out (0: none). The order book is not part of this
-- database, so no order is pending.
CREATE FUNCTION pkg_cliente.pedidos_pendentes(p_codigo_cliente numeric, p_codigo_empresa numeric DEFAULT 0,
                                              p_sequencial_pedido numeric DEFAULT 0)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(0 AS numeric(15,2));
$$;

-- The text of the client's latest occurrence (latest DATA, then highest key).
CREATE FUNCTION pkg_cliente.ultima_ocorrencia(p_codigo_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT o.historico
      FROM talda_fin.ocorrencia_cliente o
     WHERE o.codigo_cliente = p_codigo_cliente
     ORDER BY o.data DESC, o.sequencial_ocorrencia_cliente DESC
     LIMIT 1;
$$;

-- The client's own unsettled titles due before today: how many, and their
-- open value.
CREATE FUNCTION pkg_cliente.qtde_titulos_vencidos_cliente(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT count(*)
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
       AND t.data_baixa IS NULL
       AND t.data_vencimento < pkg_titulo_receber.dia_base()
       AND pkg_titulo_receber.aberto(t) > 0;
$$;

CREATE FUNCTION pkg_cliente.valor_titulos_vencidos_cliente(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(coalesce(sum(pkg_titulo_receber.aberto(t)), 0) AS numeric(15,2))
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
       AND t.data_baixa IS NULL
       AND t.data_vencimento < pkg_titulo_receber.dia_base();
$$;

-- The client's titles settled after their due day: how many, and their value.
CREATE FUNCTION pkg_cliente.qtde_titulos_atrasos_cliente(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT count(*)
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
       AND t.data_baixa >= date_trunc('day', t.data_vencimento) + interval '1 day';
$$;

CREATE FUNCTION pkg_cliente.valor_titulos_atrasos_cliente(p_codigo_cliente numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CAST(coalesce(sum(t.valor), 0) AS numeric(15,2))
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
       AND t.data_baixa >= date_trunc('day', t.data_vencimento) + interval '1 day';
$$;
