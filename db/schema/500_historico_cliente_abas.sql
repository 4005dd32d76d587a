-- What the credit console's history tabs read, for src/settlement.
-- What the credit console's history tabs read: sales orders and their
-- items, products, outgoing invoices and their items, client returns and
-- return bulletins, the cheques an invoice was paid with, the partners'
-- entry date, the client's purchase and accumulation figures, and the debt
-- and delay functions of the statistics.

-- Orders: category (OPERACAO 'V' sales), state ('E' issued, 'A' approved,
-- 'C' cancelled, 'F' invoiced), issue date and agent.
ALTER TABLE talda_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS operacao  varchar(1) DEFAULT 'V';
ALTER TABLE talda_ven.pedido
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido  numeric(10),
    ADD COLUMN IF NOT EXISTS situacao                     varchar(1) DEFAULT 'E',
    ADD COLUMN IF NOT EXISTS data_emissao                 timestamp(0),
    ADD COLUMN IF NOT EXISTS codigo_representante         numeric(12);
CREATE INDEX IF NOT EXISTS pedido_cliente_emissao ON talda_ven.pedido (codigo_cliente, data_emissao);

-- Invoices: the order they bill ('C' cancelled and 'R' refused invoices
-- count for nothing), volumes and gross weight.
ALTER TABLE talda_mat.nota_saida
    ADD COLUMN IF NOT EXISTS sequencial_pedido  numeric(12),
    ADD COLUMN IF NOT EXISTS quantidade_total   numeric(12),
    ADD COLUMN IF NOT EXISTS peso_bruto         numeric(15,3);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON talda_mat.nota_saida (sequencial_pedido);
CREATE INDEX IF NOT EXISTS nota_saida_cliente_emissao ON talda_mat.nota_saida (codigo_cliente, data_emissao);

-- Sales products by their own key; CODIGO_PRODUTO is the code the user reads.
CREATE TABLE talda_ven.produto (
    sequencial_produto  numeric(12) CONSTRAINT pk_produto_ven PRIMARY KEY,
    codigo_produto      numeric(12) NOT NULL,
    descricao           varchar(120) NOT NULL,
    unidade_medida      varchar(6)
);

CREATE TABLE talda_ven.item_pedido (
    sequencial_item_pedido  numeric(12) CONSTRAINT pk_item_pedido PRIMARY KEY,
    sequencial_pedido     numeric(12) NOT NULL CONSTRAINT fk_item_pedido_pedido REFERENCES talda_ven.pedido,
    sequencial_produto    numeric(12) NOT NULL CONSTRAINT fk_item_pedido_produto REFERENCES talda_ven.produto,
    quantidade            numeric(15,3) DEFAULT 0 NOT NULL,
    quantidade_devolvida  numeric(15,3) DEFAULT 0
);
CREATE INDEX item_pedido_pedido ON talda_ven.item_pedido (sequencial_pedido);

-- An invoice's items as billed: TIPO_UNIDADE 'U' sold by the unit (total =
-- quantity x unit value), any other by weight (total = weight x unit value).
CREATE TABLE talda_ven.item_saida_produto (
    id_item_saida_produto   numeric(12) CONSTRAINT pk_item_saida_produto PRIMARY KEY,
    sequencial_nota_saida   numeric(12) NOT NULL
                            CONSTRAINT fk_item_saida_nota REFERENCES talda_mat.nota_saida,
    sequencial_produto      numeric(12) CONSTRAINT fk_item_saida_produto REFERENCES talda_ven.produto,
    descricao_faturamento   varchar(120),
    tipo_unidade            varchar(1) DEFAULT 'U',
    quantidade              numeric(15,3) DEFAULT 0,
    peso                    numeric(15,3) DEFAULT 0,
    desconto                numeric(15,2) DEFAULT 0,
    valor_unitario          numeric(15,4) DEFAULT 0
);
CREATE INDEX item_saida_produto_nota ON talda_ven.item_saida_produto (sequencial_nota_saida);

-- Client returns of an invoice ('C' cancelled, 'R' refused), with the
-- entry invoice that took the goods back.
CREATE TABLE talda_ven.devolucao_cliente (
    id_devolucao_cliente  numeric(12) CONSTRAINT pk_devolucao_cliente PRIMARY KEY,
    situacao              varchar(1),
    numero_nota_entrada   numeric(10)
);
CREATE TABLE talda_ven.devolucao_cliente_nota (
    id_devolucao_cliente   numeric(12) NOT NULL
                           CONSTRAINT fk_devolucao_nota_devolucao REFERENCES talda_ven.devolucao_cliente,
    sequencial_nota_saida  numeric(12) NOT NULL
                           CONSTRAINT fk_devolucao_nota_nota REFERENCES talda_mat.nota_saida,
    CONSTRAINT pk_devolucao_cliente_nota PRIMARY KEY (id_devolucao_cliente, sequencial_nota_saida)
);
CREATE INDEX devolucao_cliente_nota_nota ON talda_ven.devolucao_cliente_nota (sequencial_nota_saida);

-- Return bulletins of an order, each item with its entry invoice.
CREATE TABLE talda_ven.boletim_ocorrencia_dev (
    id_boletim_ocorrencia_dev  numeric(12) CONSTRAINT pk_boletim_ocorrencia_dev PRIMARY KEY,
    sequencial_pedido          numeric(12) CONSTRAINT fk_boletim_dev_pedido REFERENCES talda_ven.pedido
);
CREATE INDEX boletim_ocorrencia_dev_pedido ON talda_ven.boletim_ocorrencia_dev (sequencial_pedido);
CREATE TABLE talda_ven.boletim_ocorrencia_dev_item (
    id_boletim_ocorrencia_dev_item  numeric(12) CONSTRAINT pk_boletim_ocorrencia_dev_item PRIMARY KEY,
    id_boletim_ocorrencia_dev       numeric(12) NOT NULL
                                    CONSTRAINT fk_boletim_dev_item_boletim REFERENCES talda_ven.boletim_ocorrencia_dev,
    numero_nota_entrada             numeric(10)
);
CREATE INDEX boletim_ocorrencia_dev_item_boletim
    ON talda_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev);

-- The cheques an invoice was paid with.
CREATE TABLE talda_ven.nota_saida_cheque (
    sequencial_nota_saida  numeric(12) NOT NULL
                           CONSTRAINT fk_nota_saida_cheque_nota REFERENCES talda_mat.nota_saida,
    sequencial_cheque_pre  numeric(12) NOT NULL
                           CONSTRAINT fk_nota_saida_cheque_cheque REFERENCES talda_fin.cheque_pre,
    CONSTRAINT pk_nota_saida_cheque PRIMARY KEY (sequencial_cheque_pre, sequencial_nota_saida)
);

-- The day a partner entered the firm.
ALTER TABLE talda_fin.cliente_proprietario
    ADD COLUMN IF NOT EXISTS data_entrada  timestamp(0);

-- Indexes of the titles tab: a client's titles and cheques by due date.
CREATE INDEX IF NOT EXISTS titulo_receber_cliente_vencimento
    ON talda_fin.titulo_receber (codigo_cliente, data_vencimento);
CREATE INDEX IF NOT EXISTS cheque_pre_cliente_vencimento
    ON talda_fin.cheque_pre (codigo_cliente, vencimento);
CREATE INDEX IF NOT EXISTS movimento_cheque_pre_devolucao
    ON talda_fin.movimento_cheque_pre (sequencial_cheque_pre, sequencial_movimento_bancario)
    WHERE tipo = 2;

-- The client's purchase and accumulation figures, kept by the sales side:
-- the latest purchase, the greatest debt accumulated and the greatest
-- exposure (debt plus pending orders), each with its day.
ALTER TABLE talda_fin.cliente
    ADD COLUMN IF NOT EXISTS valor_ultima_compra    numeric(15,2),
    ADD COLUMN IF NOT EXISTS data_ultima_compra     timestamp(0),
    ADD COLUMN IF NOT EXISTS valor_maior_acumulo    numeric(15,2),
    ADD COLUMN IF NOT EXISTS data_maior_acumulo     timestamp(0),
    ADD COLUMN IF NOT EXISTS valor_maior_exposicao  numeric(15,2),
    ADD COLUMN IF NOT EXISTS data_maior_exposicao   timestamp(0);

-- Average delay in days of a client's settled documents: 'T' titles (receipt
-- day against the due day), 'C' cheques (settlement day against the due
-- day), 'A' both. Null when nothing was settled.
CREATE OR REPLACE FUNCTION pkg_cliente.media_dias_atraso(p_codigo_cliente numeric, p_tipo varchar)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT avg(d.dias)
      FROM (SELECT CAST(t.data_baixa AS pg_catalog.date) - CAST(t.data_vencimento AS pg_catalog.date) dias
              FROM talda_fin.titulo_receber t
             WHERE t.codigo_cliente = p_codigo_cliente AND t.data_baixa IS NOT NULL
               AND p_tipo IN ('T', 'A')
            UNION ALL
            SELECT CAST(c.data_baixa AS pg_catalog.date) - CAST(c.vencimento AS pg_catalog.date)
              FROM talda_fin.cheque_pre c
             WHERE c.codigo_cliente = p_codigo_cliente AND c.data_baixa IS NOT NULL
               AND p_tipo IN ('C', 'A')) d;
$$;

-- A client's open debt in titles by due day: overdue (before today), falling
-- due today, and to fall due (after today).
CREATE SCHEMA IF NOT EXISTS pkg_cliente_acumulo_debito;
GRANT USAGE ON SCHEMA pkg_cliente_acumulo_debito TO talda_user;
CREATE OR REPLACE FUNCTION pkg_cliente_acumulo_debito.valor_debito(p_codigo_cliente numeric, p_sinal integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(pkg_titulo_receber.aberto(t)), 0)
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
       AND t.data_baixa IS NULL
       AND sign(CAST(t.data_vencimento AS pg_catalog.date) - CAST(localtimestamp AS pg_catalog.date)) = p_sinal;
$$;
CREATE OR REPLACE FUNCTION pkg_cliente_acumulo_debito.valor_debito_vencido(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_cliente_acumulo_debito.valor_debito(p_codigo_cliente, -1);
$$;
CREATE OR REPLACE FUNCTION pkg_cliente_acumulo_debito.valor_debito_vincendo(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_cliente_acumulo_debito.valor_debito(p_codigo_cliente, 0);
$$;
CREATE OR REPLACE FUNCTION pkg_cliente_acumulo_debito.valor_debito_a_vencer(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_cliente_acumulo_debito.valor_debito(p_codigo_cliente, 1);
$$;

SELECT talda_fin.recria_v_cliente();
