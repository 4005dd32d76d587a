-- The open receivable titles view (v_titulo_receber_aberto) for src/settlement.
-- The receivable titles still to be settled, as the settlement and write-off
-- screens list them: today's open value, days late (negative before the due
-- day), the discount terms, and the additions and discounts already set for
-- the next settlement (none: the screens compute them from the company's
-- parameters).
CREATE VIEW talda_fin.v_titulo_receber_aberto AS
    SELECT t.sequencial_titulo_receber,
           t.codigo_empresa,
           t.codigo_empresa_local,
           t.codigo_cliente,
           c.razao_social AS razao_social_cliente,
           t.codigo_representante,
           t.sequencial_especie_titulo,
           e.codigo_especie,
           e.descricao,
           t.id_especie_cobranca,
           t.numero_titulo,
           t.numero_titulo_banco,
           t.codigo_indice,
           t.data_emissao,
           t.data_vencimento,
           t.valor,
           pkg_titulo_receber.aberto(t) AS valor_aberto,
           t.valor_recebido,
           CAST(0 AS numeric(15,2)) AS acrescimo1,
           CAST(0 AS numeric(15,2)) AS acrescimo2,
           CAST(0 AS numeric(15,2)) AS desconto1,
           CAST(0 AS numeric(15,2)) AS desconto2,
           CAST(pkg_titulo_receber.dia_base() AS pg_catalog.date)
               - CAST(t.data_vencimento AS pg_catalog.date) AS dias_atraso,
           t.multa,
           t.mora_diaria,
           t.data_desconto,
           t.desconto,
           t.abatimento
      FROM talda_fin.titulo_receber t
      LEFT JOIN talda_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
      LEFT JOIN talda_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
     WHERE t.data_baixa IS NULL
       AND pkg_titulo_receber.aberto(t) > 0;
