-- The client view with the head-office client of the client's network and
-- that client's credit limit (the client itself outside a network).
CREATE OR REPLACE VIEW talda_fin.v_cliente AS
SELECT c.*,
       m.codigo_cliente AS codigo_cliente_matriz,
       m.limite_credito AS limite_credito_matriz
  FROM talda_fin.cliente c
  LEFT JOIN LATERAL (SELECT x.codigo_cliente, x.limite_credito
                       FROM talda_fin.cliente x
                      WHERE x.cgc = c.cgc_matriz
                      ORDER BY x.codigo_cliente
                      LIMIT 1) m ON TRUE;
