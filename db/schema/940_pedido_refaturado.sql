-- The re-billed order of a "Refaturamento" return: the order columns its
-- entry writes, its event row, the link to the return document, the items
-- as typed, the shipping list written when it is saved, and the rules the
-- order and its items are checked against (categories per company, the
-- conditions of a client situation, the products of a price table, product
-- compositions, the price policy of a table).

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_pedido START 8000000;
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_item_pedido START 80000000;
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_romaneio START 1000000;
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_ocorrencia_pedido;
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_devolucao_pedido_refaturado;

ALTER TABLE talda_ven.pedido
    ADD COLUMN IF NOT EXISTS data_chegada                   timestamp(0),
    ADD COLUMN IF NOT EXISTS desconto_duplicata             numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pedido_cliente                 varchar(30),
    ADD COLUMN IF NOT EXISTS observacao                     varchar(2000),
    ADD COLUMN IF NOT EXISTS observacao_nota                varchar(2000),
    ADD COLUMN IF NOT EXISTS usuario_digitacao              varchar(30),
    ADD COLUMN IF NOT EXISTS forma_pedido                   varchar(10),
    ADD COLUMN IF NOT EXISTS id_especie_cobranca            numeric(10),
    ADD COLUMN IF NOT EXISTS mercado                        varchar(1) DEFAULT 'I',
    ADD COLUMN IF NOT EXISTS ordem_carregamento             numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda        numeric(10),
    ADD COLUMN IF NOT EXISTS data_cancelamento              timestamp(0),
    ADD COLUMN IF NOT EXISTS data_entrega                   timestamp(0),
    ADD COLUMN IF NOT EXISTS id_secao_comercial             numeric(10),
    ADD COLUMN IF NOT EXISTS id_equipe_venda                numeric(10),
    ADD COLUMN IF NOT EXISTS sequencial_tabela_preco        numeric(10),
    ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento  numeric(10),
    ADD COLUMN IF NOT EXISTS comissao                       numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS sequencial_cota                numeric(10),
    ADD COLUMN IF NOT EXISTS sequencial_redespacho          numeric(12),
    ADD COLUMN IF NOT EXISTS preferencia_faturamento        varchar(1),
    ADD COLUMN IF NOT EXISTS valor_frete                    numeric(15,2),
    ADD COLUMN IF NOT EXISTS codigo_natureza_operacao       numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_natureza_remessa        numeric(10);

-- Items as the entry types them: TIPO_UNIDADE_MEDIDA 'U' counted in units
-- (boxes), 'P' by weight.
ALTER TABLE talda_ven.item_pedido
    ADD COLUMN IF NOT EXISTS tipo_unidade_medida            varchar(1),
    ADD COLUMN IF NOT EXISTS modo_embarque                  varchar(1),
    ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS expedido                       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS preco_custo                    numeric(15,4),
    ADD COLUMN IF NOT EXISTS peso_minimo_negociado          numeric(15,3),
    ADD COLUMN IF NOT EXISTS valor_unitario_minimo          numeric(15,4),
    ADD COLUMN IF NOT EXISTS acrescimo_financeiro           numeric(15,2),
    ADD COLUMN IF NOT EXISTS data_validade                  timestamp(0),
    ADD COLUMN IF NOT EXISTS rotulo                         varchar(60);

ALTER TABLE talda_ven.produto
    ADD COLUMN IF NOT EXISTS peso_liquido                   numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS peso_bruto                     numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia  numeric(1) DEFAULT 0;

ALTER TABLE talda_ven.romaneio
    ADD COLUMN IF NOT EXISTS data                       timestamp(0),
    ADD COLUMN IF NOT EXISTS data_saida                 timestamp(0),
    ADD COLUMN IF NOT EXISTS sequencial_regiao_venda    numeric(10),
    ADD COLUMN IF NOT EXISTS usuario_visto              varchar(30),
    ADD COLUMN IF NOT EXISTS observacoes                varchar(2000),
    ADD COLUMN IF NOT EXISTS placa_veiculo              varchar(10),
    ADD COLUMN IF NOT EXISTS numero_lacre               varchar(30),
    ADD COLUMN IF NOT EXISTS sequencial_transportadora  numeric(12),
    ADD COLUMN IF NOT EXISTS liberado                   numeric(1) DEFAULT 0;

-- SQ_PEDIDO names the sequence that numbers the company's orders.
ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS sq_pedido                      varchar(61),
    ADD COLUMN IF NOT EXISTS filtro_categoria_pedido        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS habilita_criterio_faturamento  numeric(1) DEFAULT 0;

ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS controla_numeracao_pedido    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS limite_itens_pedido          numeric(5),
    ADD COLUMN IF NOT EXISTS utiliza_tabela_preco         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valor_unitario_tabela_preco  varchar(1),
    ADD COLUMN IF NOT EXISTS condicao_pagamento_vista     numeric(10);

-- A category with PERMISSAO_EMPRESA 1 is allowed only for the companies listed.
ALTER TABLE talda_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS permissao_empresa  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS categoria_default  numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS talda_ven.categoria_pedido_empresa (
    sequencial_categoria_pedido  numeric(10) NOT NULL,
    codigo_empresa               numeric(5) NOT NULL,
    CONSTRAINT pk_categoria_pedido_empresa PRIMARY KEY (sequencial_categoria_pedido, codigo_empresa)
);

ALTER TABLE talda_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS sequencial_tabela_base  numeric(10);

-- The payment conditions a client situation may use.
CREATE TABLE IF NOT EXISTS talda_fin.condicao_situacao (
    sequencial_situacao_cliente    numeric(10) NOT NULL,
    sequencial_condicao_pagamento  numeric(10) NOT NULL,
    CONSTRAINT pk_condicao_situacao PRIMARY KEY (sequencial_situacao_cliente, sequencial_condicao_pagamento)
);

-- The products of a price table.
CREATE TABLE IF NOT EXISTS talda_ven.item_preco (
    sequencial_tabela_preco  numeric(10) NOT NULL,
    sequencial_produto       numeric(12) NOT NULL,
    preco                    numeric(15,4) DEFAULT 0,
    CONSTRAINT pk_item_preco PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);

-- What a product is made of.
CREATE TABLE IF NOT EXISTS talda_ven.composicao (
    sequencial_produto         numeric(12) NOT NULL,
    sequencial_produto_filho   numeric(12) NOT NULL,
    quantidade                 numeric(15,3) DEFAULT 0,
    CONSTRAINT pk_composicao PRIMARY KEY (sequencial_produto, sequencial_produto_filho)
);

-- An order's event row, written when orders are numbered under control.
CREATE TABLE IF NOT EXISTS talda_ven.ocorrencia_pedido (
    id_ocorrencia_pedido    numeric(12) CONSTRAINT pk_ocorrencia_pedido PRIMARY KEY,
    sequencial_pedido       numeric(12) NOT NULL,
    codigo_empresa          numeric(5),
    data_ult_alteracao      timestamp(0),
    status_pedido           numeric(2) DEFAULT 0,
    usuario_ult_alt_pedido  varchar(30),
    status_faturamento      numeric(2) DEFAULT 0,
    data_pedido             timestamp(0)
);
CREATE INDEX IF NOT EXISTS ocorrencia_pedido_pedido ON talda_ven.ocorrencia_pedido (sequencial_pedido);

-- The order that re-bills the goods of a return document.
CREATE TABLE IF NOT EXISTS talda_ven.devolucao_pedido_refaturado (
    id_devolucao_pedido_refaturado  numeric(12) CONSTRAINT pk_devolucao_pedido_refaturado PRIMARY KEY,
    id_devolucao_pedido             numeric(12) NOT NULL,
    sequencial_pedido               numeric(12) NOT NULL
);
CREATE INDEX IF NOT EXISTS devolucao_pedido_refaturado_pedido
    ON talda_ven.devolucao_pedido_refaturado (sequencial_pedido, id_devolucao_pedido);

-- The price policy of a table for a product: the host's package decides;
-- this stand-in answers from the table's product row (minimum = its price,
-- no base table, no released or promotional price).
CREATE SCHEMA IF NOT EXISTS pkg_tabela_preco;
GRANT USAGE ON SCHEMA pkg_tabela_preco TO talda_user;
CREATE OR REPLACE FUNCTION pkg_tabela_preco.ppl_tabela_preco(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric,
    p_codigo_cliente numeric, p_seq_condicao_pagamento numeric, p_data timestamp,
    p_sequencial_linha numeric, p_sequencial_regiao_venda numeric, p_codigo_representante numeric,
    p_seq_especie_cobranca numeric, p_id_secao_comercial numeric, p_peso numeric)
RETURNS TABLE (preco_minimo numeric, tabela_preco_base numeric, sequencial_produto_base numeric,
               numero_tabela_base numeric, preco_base numeric, preco_liberado numeric,
               preco_promocao numeric, peso_minimo_negociado numeric)
LANGUAGE sql STABLE AS $$
    SELECT ip.preco, 0::numeric, NULL::numeric, NULL::numeric, 0::numeric, 0::numeric,
           0::numeric, 0::numeric
      FROM talda_ven.item_preco ip
     WHERE ip.sequencial_tabela_preco = p_seq_tabela_preco
       AND ip.sequencial_produto = p_seq_produto;
$$;
CREATE OR REPLACE FUNCTION pkg_tabela_preco.valor_unitario_tabela(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_sequencial_linha numeric,
    p_seq_condicao_pagamento numeric, p_codigo_cliente numeric, p_sequencial_regiao_venda numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT ip.preco FROM talda_ven.item_preco ip
                      WHERE ip.sequencial_tabela_preco = p_seq_tabela_preco
                        AND ip.sequencial_produto = p_seq_produto), 0);
$$;

GRANT SELECT, INSERT, UPDATE, DELETE ON
    talda_ven.categoria_pedido_empresa, talda_fin.condicao_situacao, talda_ven.item_preco,
    talda_ven.composicao, talda_ven.ocorrencia_pedido, talda_ven.devolucao_pedido_refaturado
    TO talda_user;
GRANT USAGE, SELECT ON SEQUENCE talda_ven.sq_pedido, talda_ven.sq_item_pedido,
    talda_ven.sq_romaneio, talda_ven.sq_ocorrencia_pedido, talda_ven.sq_devolucao_pedido_refaturado
    TO talda_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_tabela_preco TO talda_user;

-- What was shipped of an item, typed by hand when no box was read.
ALTER TABLE talda_ven.item_pedido
    ADD COLUMN IF NOT EXISTS quantidade_expedido  numeric(15,3),
    ADD COLUMN IF NOT EXISTS quantidade_faturar   numeric(15,3);
