-- Shipped boxes and their moves between orders: the labelled boxes of an
-- order item, the record of each move, the reception checks a box may
-- carry, what marks a product as composite or similar, the host's package
-- stand-ins the move calls, and the master database reached as MASTER.

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_item_pedido_lote START 1;
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_controle_etiqueta;

-- A labelled box shipped under an order item.
CREATE TABLE IF NOT EXISTS talda_ven.item_pedido_lote (
    id_item_pedido_lote        numeric(12) CONSTRAINT pk_item_pedido_lote PRIMARY KEY,
    sequencial_item_pedido     numeric(12) NOT NULL,
    id_lote                    numeric(12),
    peso                       numeric(15,3) DEFAULT 0,
    numero_caixa               numeric(15) NOT NULL,
    data_producao              timestamp(0),
    sequencial_produto         numeric(12) NOT NULL,
    quantidade                 numeric(15,3) DEFAULT 1,
    data_movimentacao          timestamp(0),
    peso_embalagem             numeric(15,3) DEFAULT 0,
    distribuido                numeric(1) DEFAULT 0,
    id_lote_validade           numeric(12),
    id_item_prateleira         numeric(12),
    codigo_almoxarifado        numeric(10),
    liberado                   numeric(1) DEFAULT 0,
    usuario_criacao            varchar(30),
    sequencial_conta_corrente  numeric(12),
    data_devolucao             timestamp(0),
    id_item_recepcao_produto   numeric(12),
    id_item_saida_produto      numeric(12),
    conta_corrente_cancelada   numeric(1)
);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON talda_ven.item_pedido_lote (sequencial_item_pedido);
CREATE INDEX IF NOT EXISTS item_pedido_lote_caixa ON talda_ven.item_pedido_lote (numero_caixa);

-- One row per box moved between two orders; a move back erases it.
CREATE TABLE IF NOT EXISTS talda_ven.controle_etiqueta (
    id_controle_etiqueta       numeric(12) CONSTRAINT pk_controle_etiqueta PRIMARY KEY,
    numero_caixa               numeric(15) NOT NULL,
    sequencial_pedido_origem   numeric(12),
    sequencial_pedido_destino  numeric(12),
    data_transferencia         timestamp(0),
    usuario_transferencia      varchar(30)
);
CREATE INDEX IF NOT EXISTS controle_etiqueta_caixa ON talda_ven.controle_etiqueta (numero_caixa);

-- What the reception of a box found wrong, by box and order.
CREATE TABLE IF NOT EXISTS talda_ven.consistencia_item_recepcao (
    id_consistencia_item_recepcao  numeric(12) CONSTRAINT pk_consistencia_item_recepcao PRIMARY KEY,
    numero_caixa                   numeric(15) NOT NULL,
    sequencial_pedido              numeric(12) NOT NULL,
    descricao                      varchar(200)
);
CREATE INDEX IF NOT EXISTS consistencia_item_recepcao_caixa
    ON talda_ven.consistencia_item_recepcao (numero_caixa, sequencial_pedido);

-- Products that stand in for one another.
CREATE TABLE IF NOT EXISTS talda_ven.grupo_produto (
    id_grupo_produto     numeric(12) CONSTRAINT pk_grupo_produto PRIMARY KEY,
    sequencial_produto   numeric(12) NOT NULL,
    produto_substituido  numeric(12)
);
CREATE INDEX IF NOT EXISTS grupo_produto_produto ON talda_ven.grupo_produto (sequencial_produto);
CREATE INDEX IF NOT EXISTS grupo_produto_substituido ON talda_ven.grupo_produto (produto_substituido);

-- The SIF stamp of the entry lots a box came from.
CREATE TABLE IF NOT EXISTS talda_pcp.item_tabela_pcp (
    id_item_tabela_pcp  numeric(12) CONSTRAINT pk_item_tabela_pcp PRIMARY KEY,
    sif                 numeric(10)
);
CREATE TABLE IF NOT EXISTS talda_pcp.lote_entrada (
    id_lote_entrada     numeric(12) CONSTRAINT pk_lote_entrada PRIMARY KEY,
    numero_caixa        numeric(15) NOT NULL,
    id_item_tabela_pcp  numeric(12),
    codigo_sif          numeric(10)
);
CREATE INDEX IF NOT EXISTS lote_entrada_caixa ON talda_pcp.lote_entrada (numero_caixa);

ALTER TABLE talda_ven.produto
    ADD COLUMN IF NOT EXISTS romaneio_composicao  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_material      numeric(12);
ALTER TABLE talda_mat.material
    ADD COLUMN IF NOT EXISTS composicao_virtual   numeric(1) DEFAULT 0;
ALTER TABLE talda_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS gera_consistencia_entrada  numeric(1) DEFAULT 0;

-- Whether a material is assembled only on paper: the host's function; the
-- stand-in reads the material's flag.
CREATE OR REPLACE FUNCTION talda_mat.composicao_virtual(p_codigo_material numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT m.composicao_virtual FROM talda_mat.material m
                      WHERE m.codigo_material = p_codigo_material), 0);
$$;

-- The host's box package. The stand-in refreshes an item's shipped
-- quantity and weight from its boxes, and dates a box's reception checks.
CREATE SCHEMA IF NOT EXISTS pkg_item_pedido_lote;
GRANT USAGE ON SCHEMA pkg_item_pedido_lote TO talda_user;
CREATE OR REPLACE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_sequencial_item_pedido numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE talda_ven.item_pedido i
       SET quantidade_expedido = s.quantidade, quantidade_peso = s.peso
      FROM (SELECT COALESCE(sum(l.quantidade), 0) quantidade, COALESCE(sum(l.peso), 0) peso
              FROM talda_ven.item_pedido_lote l
             WHERE l.sequencial_item_pedido = p_sequencial_item_pedido) s
     WHERE i.sequencial_item_pedido = p_sequencial_item_pedido;
$$;
CREATE OR REPLACE FUNCTION pkg_item_pedido_lote.atualiza_consist_item_recepcao(p_id_item_pedido_lote numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE talda_ven.item_pedido_lote SET data_movimentacao = localtimestamp(0)
     WHERE id_item_pedido_lote = p_id_item_pedido_lote;
$$;

-- Replication mode: while on, the host's replication leaves the session's
-- writes alone. The stand-in keeps the switch in a session setting.
CREATE SCHEMA IF NOT EXISTS pkg_rpl;
GRANT USAGE ON SCHEMA pkg_rpl TO talda_user;
CREATE OR REPLACE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('talda.replication_mode', '1', false);
$$;
CREATE OR REPLACE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('talda.replication_mode', '0', false);
$$;

-- The next box key, read by the master's neighbours through the link.
CREATE OR REPLACE VIEW talda_ven.proximo_item_pedido_lote AS
    SELECT nextval('talda_ven.sq_item_pedido_lote') AS id_item_pedido_lote;

GRANT SELECT, INSERT, UPDATE, DELETE ON
    talda_ven.item_pedido_lote, talda_ven.controle_etiqueta, talda_ven.consistencia_item_recepcao,
    talda_ven.grupo_produto, talda_pcp.item_tabela_pcp, talda_pcp.lote_entrada
    TO talda_user;
GRANT SELECT ON talda_ven.proximo_item_pedido_lote TO talda_user;
GRANT USAGE, SELECT ON SEQUENCE talda_ven.sq_item_pedido_lote, talda_ven.sq_controle_etiqueta
    TO talda_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_item_pedido_lote, pkg_rpl TO talda_user;
GRANT EXECUTE ON FUNCTION talda_mat.composicao_virtual(numeric) TO talda_user;

-- MASTER: the master database, another database of this cluster (by
-- default cobranca_master, which scripts/db makes; a test points the server
-- at a database of its own). Its tables are reached as foreign tables of
-- the schema "master" and take part in the session's transaction. The link
-- logs in as the cluster's owner over the local socket.
CREATE EXTENSION IF NOT EXISTS postgres_fdw;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_foreign_server WHERE srvname = 'master') THEN
        EXECUTE format('CREATE SERVER master FOREIGN DATA WRAPPER postgres_fdw'
                       ' OPTIONS (host %L, port %L, dbname %L)',
                       split_part(current_setting('unix_socket_directories'), ',', 1),
                       current_setting('port'), 'cobranca_master');
        EXECUTE format('CREATE USER MAPPING FOR PUBLIC SERVER master'
                       ' OPTIONS (user %L, password_required %L)', current_user, 'false');
    END IF;
END $$;

CREATE SCHEMA IF NOT EXISTS master;
GRANT USAGE ON SCHEMA master TO talda_user;
CREATE FOREIGN TABLE IF NOT EXISTS master.pedido (
    sequencial_pedido            numeric(12),
    codigo_empresa               numeric(5),
    codigo_cliente               numeric(12),
    situacao                     varchar(1),
    sequencial_categoria_pedido  numeric(10),
    data_emissao                 timestamp(0)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'pedido');
CREATE FOREIGN TABLE IF NOT EXISTS master.cliente (
    codigo_cliente  numeric(12),
    razao_social    varchar(60)
) SERVER master OPTIONS (schema_name 'talda_fin', table_name 'cliente');
CREATE FOREIGN TABLE IF NOT EXISTS master.item_pedido (
    sequencial_item_pedido  numeric(12),
    sequencial_pedido       numeric(12),
    sequencial_produto      numeric(12),
    expedido                numeric(1),
    quantidade_expedido     numeric(15,3),
    quantidade_peso         numeric(15,3)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'item_pedido');
CREATE FOREIGN TABLE IF NOT EXISTS master.produto (
    sequencial_produto   numeric(12),
    codigo_produto       numeric(12),
    descricao            varchar(120),
    romaneio_composicao  numeric(1),
    codigo_material      numeric(12)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'produto');
CREATE FOREIGN TABLE IF NOT EXISTS master.composicao (
    sequencial_produto        numeric(12),
    sequencial_produto_filho  numeric(12)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'composicao');
CREATE FOREIGN TABLE IF NOT EXISTS master.grupo_produto (
    sequencial_produto   numeric(12),
    produto_substituido  numeric(12)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'grupo_produto');
CREATE FOREIGN TABLE IF NOT EXISTS master.item_pedido_lote (
    id_item_pedido_lote        numeric(12),
    sequencial_item_pedido     numeric(12),
    id_lote                    numeric(12),
    peso                       numeric(15,3),
    numero_caixa               numeric(15),
    data_producao              timestamp(0),
    sequencial_produto         numeric(12),
    quantidade                 numeric(15,3),
    data_movimentacao          timestamp(0),
    peso_embalagem             numeric(15,3),
    distribuido                numeric(1),
    id_lote_validade           numeric(12),
    id_item_prateleira         numeric(12),
    codigo_almoxarifado        numeric(10),
    liberado                   numeric(1),
    usuario_criacao            varchar(30),
    sequencial_conta_corrente  numeric(12),
    data_devolucao             timestamp(0),
    id_item_recepcao_produto   numeric(12),
    id_item_saida_produto      numeric(12),
    conta_corrente_cancelada   numeric(1)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'item_pedido_lote');
CREATE FOREIGN TABLE IF NOT EXISTS master.proximo_item_pedido_lote (
    id_item_pedido_lote  numeric(12)
) SERVER master OPTIONS (schema_name 'talda_ven', table_name 'proximo_item_pedido_lote');
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA master TO talda_user;

-- The master's package calls. The link cannot run a function at the other
-- end, so these stand-ins do there what the local ones do here, over the
-- foreign tables; the master's replication switch is a setting of this
-- session.
CREATE OR REPLACE FUNCTION master.atualiza_item_pedido(p_sequencial_item_pedido numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE master.item_pedido i
       SET quantidade_expedido = (SELECT COALESCE(sum(l.quantidade), 0) FROM master.item_pedido_lote l
                                   WHERE l.sequencial_item_pedido = p_sequencial_item_pedido),
           quantidade_peso = (SELECT COALESCE(sum(l.peso), 0) FROM master.item_pedido_lote l
                               WHERE l.sequencial_item_pedido = p_sequencial_item_pedido)
     WHERE i.sequencial_item_pedido = p_sequencial_item_pedido;
$$;
CREATE OR REPLACE FUNCTION master.atualiza_consist_item_recepcao(p_id_item_pedido_lote numeric)
RETURNS void LANGUAGE sql AS $$
    UPDATE master.item_pedido_lote SET data_movimentacao = localtimestamp(0)
     WHERE id_item_pedido_lote = p_id_item_pedido_lote;
$$;
CREATE OR REPLACE FUNCTION master.enable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('talda.replication_mode_master', '1', false);
$$;
CREATE OR REPLACE FUNCTION master.disable_replication_mode() RETURNS void LANGUAGE sql AS $$
    SELECT set_config('talda.replication_mode_master', '0', false);
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA master TO talda_user;
