-- Goods returns: what the return console lists (orders, invoices and their
-- items with prices, discounts and taxes), the return documents it records,
-- the session's work list and the package that writes and undoes a return.

CREATE TABLE IF NOT EXISTS talda_fis.classificacao_fiscal (
    codigo_classificacao_fiscal  numeric(10) CONSTRAINT pk_classificacao_fiscal PRIMARY KEY,
    descricao                    varchar(60),
    aliquota_ipi                 numeric(7,4) DEFAULT 0
);
-- What a return needs of a product: TIPO_UNIDADE_MEDIDA 'KG' is sold by weight.
ALTER TABLE talda_ven.produto
    ADD COLUMN IF NOT EXISTS tipo_unidade_medida          varchar(3) DEFAULT 'UN' NOT NULL,
    ADD COLUMN IF NOT EXISTS tributa_ipi                  numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN IF NOT EXISTS codigo_classificacao_fiscal  numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_linha                 numeric(10);

ALTER TABLE talda_ven.pedido
    ADD COLUMN IF NOT EXISTS data_faturamento             timestamp(0),
    ADD COLUMN IF NOT EXISTS desconto_promocional         numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto_concedido           numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto_especial            numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS abatimento_titulo            numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS abatimento_titulo_devolucao  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pedido_plataforma            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_condicao_pagamento    numeric(10),
    ADD COLUMN IF NOT EXISTS sequencial_romaneio          numeric(12);

-- An order item as sold and what has been returned of it: QUANTIDADE the
-- boxes or units, QUANTIDADE_PESO the weight, DESCONTO the value already
-- credited by returns.
ALTER TABLE talda_ven.item_pedido
    ADD COLUMN IF NOT EXISTS sequencial_produto          numeric(12),
    ADD COLUMN IF NOT EXISTS quantidade_peso             numeric(15,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valor_unitario              numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS valor_unitario_tabela       numeric(15,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto                    numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto_contratual         numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao     numeric(5),
    ADD COLUMN IF NOT EXISTS quantidade_faturamento      numeric(15,3),
    ADD COLUMN IF NOT EXISTS valor_unitario_faturamento  numeric(15,4),
    ADD COLUMN IF NOT EXISTS unidade_medida_faturamento  varchar(3);
CREATE INDEX IF NOT EXISTS item_pedido_produto ON talda_ven.item_pedido (sequencial_pedido, sequencial_produto);

ALTER TABLE talda_mat.nota_saida
    ADD COLUMN IF NOT EXISTS situacao                     varchar(1),
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido  numeric(10);
ALTER TABLE talda_ven.item_saida_produto
    ADD COLUMN IF NOT EXISTS sequencial_produto  numeric(12),
    ADD COLUMN IF NOT EXISTS valor_icms_st       numeric(15,2) DEFAULT 0;

ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS serie                       varchar(3) DEFAULT '1',
    ADD COLUMN IF NOT EXISTS devolucao_mercadoria        varchar(1) DEFAULT 'S',
    ADD COLUMN IF NOT EXISTS casa_decimal_peso_nfe       numeric(2) DEFAULT 3,
    ADD COLUMN IF NOT EXISTS utiliza_nfe                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS identificacao_ambiente_nfe  numeric(1) DEFAULT 0;

ALTER TABLE talda_ven.romaneio
    ADD COLUMN IF NOT EXISTS placa                  varchar(10),
    ADD COLUMN IF NOT EXISTS lacre                  varchar(30),
    ADD COLUMN IF NOT EXISTS codigo_transportadora  numeric(12);

-- The instruction a bonus return gives.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS codigo_bonificacao  numeric(5);

ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS permite_desfazer_dev_pedido  numeric(1) DEFAULT 0;

-- Platform orders: a parent order distributed into child orders.
CREATE TABLE IF NOT EXISTS talda_ven.distribuicao_pedido (
    id_distribuicao_pedido  numeric(12) CONSTRAINT pk_distribuicao_pedido PRIMARY KEY,
    sequencial_pedido       numeric(12) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_ven.item_distribuicao_pedido (
    id_item_distribuicao_pedido  numeric(12) CONSTRAINT pk_item_distribuicao_pedido PRIMARY KEY,
    id_distribuicao_pedido       numeric(12) NOT NULL
                                 CONSTRAINT fk_item_distribuicao_distribuicao REFERENCES talda_ven.distribuicao_pedido,
    sequencial_pedido            numeric(12) NOT NULL
);
CREATE INDEX IF NOT EXISTS item_distribuicao_pedido_pedido ON talda_ven.item_distribuicao_pedido (sequencial_pedido);

-- Commission premium over the table price of a commission type, product
-- line and payment condition (a fraction of the price).
CREATE TABLE IF NOT EXISTS talda_ven.premio_sobre_preco (
    id_tipo_comissao           numeric(10) NOT NULL,
    codigo_linha               numeric(10) NOT NULL,
    codigo_condicao_pagamento  numeric(10) NOT NULL,
    premio                     numeric(9,6) DEFAULT 0 NOT NULL,
    CONSTRAINT pk_premio_sobre_preco PRIMARY KEY (id_tipo_comissao, codigo_linha, codigo_condicao_pagamento)
);
CREATE SCHEMA IF NOT EXISTS pkg_comissao;
GRANT USAGE ON SCHEMA pkg_comissao TO talda_user;
CREATE OR REPLACE FUNCTION pkg_comissao.calcula_premio_sobre_preco(p_id_tipo_comissao numeric,
                                                                   p_codigo_linha numeric,
                                                                   p_codigo_condicao_pagamento numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT premio FROM talda_ven.premio_sobre_preco
                      WHERE id_tipo_comissao = p_id_tipo_comissao
                        AND codigo_linha = p_codigo_linha
                        AND codigo_condicao_pagamento = p_codigo_condicao_pagamento), 0);
$$;

-- Commission species ('D' debits the agent) and the one a commission type
-- books a return under.
CREATE TABLE IF NOT EXISTS talda_fin.especie_comissao (
    codigo_especie_comissao  numeric(5) CONSTRAINT pk_especie_comissao PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    operacao                 varchar(1)
);
ALTER TABLE talda_fin.tipo_comissao
    ADD COLUMN IF NOT EXISTS especie_comissao_devolucao  numeric(5);

CREATE TABLE IF NOT EXISTS talda_ven.motivo_devolucao_venda (
    codigo_motivo_devolucao_venda  numeric(5) CONSTRAINT pk_motivo_devolucao_venda PRIMARY KEY,
    descricao                      varchar(60) NOT NULL
);

-- A return document and its items. TIPO_DEVOLUCAO: 'D' return, 'R'
-- re-billing, 'Q' weight loss, 'B' bonus, 'O' abatement on another sale.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_devolucao_pedido;
CREATE TABLE IF NOT EXISTS talda_ven.devolucao_pedido (
    id_devolucao_pedido             numeric(12) CONSTRAINT pk_devolucao_pedido PRIMARY KEY,
    sequencial_pedido_devolvido     numeric(12) NOT NULL,
    sequencial_nota_saida           numeric(12),
    codigo_motivo_devolucao         numeric(5),
    tipo_devolucao                  varchar(1) NOT NULL,
    sequencial_pedido_abatimento    numeric(12),
    data_devolucao                  timestamp(0) DEFAULT localtimestamp(0) NOT NULL,
    usuario                         varchar(30) DEFAULT current_user NOT NULL
);
CREATE INDEX IF NOT EXISTS devolucao_pedido_pedido ON talda_ven.devolucao_pedido (sequencial_pedido_devolvido);
CREATE INDEX IF NOT EXISTS devolucao_pedido_nota ON talda_ven.devolucao_pedido (sequencial_nota_saida);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_item_devolucao_pedido;
CREATE TABLE IF NOT EXISTS talda_ven.item_devolucao_pedido (
    id_item_devolucao_pedido  numeric(12) CONSTRAINT pk_item_devolucao_pedido PRIMARY KEY,
    id_devolucao_pedido       numeric(12) NOT NULL
                              CONSTRAINT fk_item_devolucao_devolucao REFERENCES talda_ven.devolucao_pedido,
    sequencial_produto        numeric(12) NOT NULL,
    tipo_devolucao            varchar(1) NOT NULL,
    desconto                  numeric(15,2) DEFAULT 0 NOT NULL,
    quantidade_devolvida      numeric(15,3) DEFAULT 0 NOT NULL
);
CREATE INDEX IF NOT EXISTS item_devolucao_pedido_devolucao ON talda_ven.item_devolucao_pedido (id_devolucao_pedido);

-- An instruction a return gave belongs to its document.
ALTER TABLE talda_ven.devolucao_pedido_instrucao DROP CONSTRAINT IF EXISTS fk_devolucao_instrucao_devolucao;
ALTER TABLE talda_ven.devolucao_pedido_instrucao
    ADD CONSTRAINT fk_devolucao_instrucao_devolucao FOREIGN KEY (id_devolucao_pedido)
        REFERENCES talda_ven.devolucao_pedido ON DELETE CASCADE;

-- The payable title a return gave the client.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_devolucao_pedido_pagar;
CREATE TABLE IF NOT EXISTS talda_ven.devolucao_pedido_pagar (
    id_devolucao_pedido_pagar  numeric(12) CONSTRAINT pk_devolucao_pedido_pagar PRIMARY KEY,
    id_devolucao_pedido        numeric(12) NOT NULL
                               CONSTRAINT fk_devolucao_pagar_devolucao REFERENCES talda_ven.devolucao_pedido,
    sequencial_titulo_pagar    numeric(12) NOT NULL
);

-- The return console's work list: one row per product, private to the
-- session (the same pattern as talda.clausula_in).
CREATE TABLE IF NOT EXISTS talda_ven.temp_item_pedido_rows (
    session_key                  bigint NOT NULL DEFAULT talda.session_key(),
    sequencial_produto           numeric(12) NOT NULL,
    quantidade                   numeric(15,3) DEFAULT 0,
    valor_unitario               numeric(15,4) DEFAULT 0,
    tipo_unidade_medida          varchar(3),
    desconto                     numeric(15,2) DEFAULT 0,
    valor_total_item_nota        numeric(15,2) DEFAULT 0,
    quantidade_caixas            numeric(15,3) DEFAULT 0,
    quantidade_faturamento       numeric(15,3),
    valor_unitario_faturamento   numeric(15,4),
    unidade_medida_faturamento   varchar(3),
    CONSTRAINT pk_temp_item_pedido PRIMARY KEY (session_key, sequencial_produto)
);
CREATE OR REPLACE VIEW talda_ven.temp_item_pedido AS
    SELECT sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, desconto,
           valor_total_item_nota, quantidade_caixas, quantidade_faturamento,
           valor_unitario_faturamento, unidade_medida_faturamento
      FROM talda_ven.temp_item_pedido_rows
     WHERE session_key = (SELECT talda.session_key());
REVOKE ALL ON talda_ven.temp_item_pedido_rows FROM talda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_ven.temp_item_pedido TO talda_user;

GRANT SELECT, INSERT, UPDATE, DELETE ON
    talda_fis.classificacao_fiscal, talda_ven.produto, talda_fin.especie_comissao, talda_ven.distribuicao_pedido,
    talda_ven.item_distribuicao_pedido, talda_ven.premio_sobre_preco, talda_ven.motivo_devolucao_venda,
    talda_ven.devolucao_pedido, talda_ven.item_devolucao_pedido, talda_ven.devolucao_pedido_pagar
    TO talda_user;
GRANT USAGE, SELECT ON SEQUENCE talda_ven.sq_devolucao_pedido, talda_ven.sq_item_devolucao_pedido,
    talda_ven.sq_devolucao_pedido_pagar TO talda_user;

-- Writes the return document and gives its key.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.inclui_devolucao(p_sequencial_pedido numeric,
                                                                 p_sequencial_nota_saida numeric,
                                                                 p_codigo_motivo_devolucao numeric,
                                                                 p_tipo_devolucao varchar,
                                                                 p_sequencial_pedido_abatimento numeric,
                                                                 OUT p_id_devolucao_pedido numeric)
LANGUAGE plpgsql AS $$
BEGIN
    p_id_devolucao_pedido := nextval('talda_ven.sq_devolucao_pedido');
    INSERT INTO talda_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido_devolvido,
                                            sequencial_nota_saida, codigo_motivo_devolucao,
                                            tipo_devolucao, sequencial_pedido_abatimento)
    VALUES (p_id_devolucao_pedido, p_sequencial_pedido, NULLIF(p_sequencial_nota_saida, 0),
            p_codigo_motivo_devolucao, p_tipo_devolucao, p_sequencial_pedido_abatimento);
END
$$;

-- One returned product: its document item, and the order item's returned
-- quantity, credited value and reason. A bonus return ('B') credits nothing
-- on the order.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.atualiza_pedido(p_id_devolucao_pedido numeric,
                                                                p_sequencial_pedido numeric,
                                                                p_codigo_motivo_devolucao numeric,
                                                                p_sequencial_produto numeric,
                                                                p_tipo_devolucao varchar,
                                                                p_desconto numeric,
                                                                p_quantidade_devolvida numeric,
                                                                p_sequencial_pedido_abatimento numeric)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM talda_ven.item_pedido
                    WHERE sequencial_pedido = p_sequencial_pedido
                      AND sequencial_produto = p_sequencial_produto) THEN
        RAISE EXCEPTION 'Produto % não pertence ao pedido %.', p_sequencial_produto, p_sequencial_pedido;
    END IF;
    INSERT INTO talda_ven.item_devolucao_pedido (id_item_devolucao_pedido, id_devolucao_pedido,
                                                 sequencial_produto, tipo_devolucao, desconto,
                                                 quantidade_devolvida)
    VALUES (nextval('talda_ven.sq_item_devolucao_pedido'), p_id_devolucao_pedido, p_sequencial_produto,
            p_tipo_devolucao, COALESCE(p_desconto, 0), COALESCE(p_quantidade_devolvida, 0));
    IF p_tipo_devolucao <> 'B' THEN
        UPDATE talda_ven.item_pedido
           SET quantidade_devolvida = COALESCE(quantidade_devolvida, 0) + COALESCE(p_quantidade_devolvida, 0),
               desconto = COALESCE(desconto, 0) + COALESCE(p_desconto, 0),
               codigo_motivo_devolucao = p_codigo_motivo_devolucao
         WHERE sequencial_pedido = p_sequencial_pedido
           AND sequencial_produto = p_sequencial_produto;
    END IF;
END
$$;

-- Undoes a return document: the order items lose what it credited, and the
-- document, its items, instruction and payable links go.
-- The document is locked first: a second clerk undoing it at the same time
-- waits, then finds it gone, so its items are never credited back twice.
CREATE OR REPLACE FUNCTION pkg_devolucao_pedido.desfazer_devolucao(p_id_devolucao_pedido numeric)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM 1 FROM talda_ven.devolucao_pedido
     WHERE id_devolucao_pedido = p_id_devolucao_pedido FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A devolução % já foi desfeita.', p_id_devolucao_pedido;
    END IF;
    UPDATE talda_ven.item_pedido ip
       SET quantidade_devolvida = ip.quantidade_devolvida - i.quantidade_devolvida,
           desconto = ip.desconto - i.desconto
      FROM talda_ven.item_devolucao_pedido i
      JOIN talda_ven.devolucao_pedido d ON d.id_devolucao_pedido = i.id_devolucao_pedido
     WHERE i.id_devolucao_pedido = p_id_devolucao_pedido
       AND i.tipo_devolucao <> 'B'
       AND ip.sequencial_pedido = d.sequencial_pedido_devolvido
       AND ip.sequencial_produto = i.sequencial_produto;
    DELETE FROM talda_ven.item_devolucao_pedido WHERE id_devolucao_pedido = p_id_devolucao_pedido;
    DELETE FROM talda_ven.devolucao_pedido_pagar WHERE id_devolucao_pedido = p_id_devolucao_pedido;
    DELETE FROM talda_ven.devolucao_pedido WHERE id_devolucao_pedido = p_id_devolucao_pedido;
END
$$;

-- Rounding with ties to even, as the return's totals are compared.
CREATE OR REPLACE FUNCTION talda.arredonda_par(p_valor numeric, p_casas integer)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    x numeric := p_valor * power(10::numeric, p_casas);
BEGIN
    IF x IS NULL THEN
        RETURN NULL;
    END IF;
    IF abs(x - trunc(x)) = 0.5 THEN
        RETURN 2 * round(x / 2) / power(10::numeric, p_casas);
    END IF;
    RETURN round(x) / power(10::numeric, p_casas);
END
$$;
