-- Manual client blocks and releases for src/settlement.
-- Manual blocking and release of clients from the customer credit console,
-- and the blocks of single roles of a party.

-- The reasons offered when blocking or releasing. TIPO_MOTIVO 1 marks the
-- reasons of a release, 0 those of a block; CODIGO_BLOQUEIO is what the
-- block history keeps in its TIPO_MOTIVO.
CREATE VIEW talda_fin.v_bloqueio_desbloqueio_cliente AS
SELECT m.codigo_bloqueio::numeric(2) AS codigo_bloqueio, m.motivo_bloqueio::varchar(60) AS motivo_bloqueio,
       m.tipo_motivo::numeric(1) AS tipo_motivo
  FROM (VALUES (0, 'LIBERADO', 1), (1, 'AGUARDANDO APROVACAO', 0), (2, 'INADIMPLENTE', 0),
               (3, 'CADASTRO VENCIDO', 0), (4, 'SEM MOVIMENTACAO', 0), (5, 'CLIENTE CANCELADO', 0),
               (6, 'FALTA DE DOCUMENTACAO', 0), (7, 'NEGATIVADO', 0), (10, 'PERCA MERCANTIL', 0),
               (11, 'COM RESTRICAO', 0)) m (codigo_bloqueio, motivo_bloqueio, tipo_motivo);

ALTER TABLE talda_ven.parametros ADD COLUMN IF NOT EXISTS bloqueio_rede numeric(1) DEFAULT 0;
ALTER TABLE talda.config_talda ADD COLUMN IF NOT EXISTS considera_historico_anterior numeric(1) DEFAULT 0;

-- A release that an analyst approved afterwards ('vistar') is marked so.
ALTER TABLE talda_fin.historico_bloqueio_cliente ADD COLUMN IF NOT EXISTS vistar_desbloqueio numeric(1);

-- What the network check of a release reads: agents that block their
-- clients automatically (null counts as yes), commission types, and the
-- return reasons that block the client.
CREATE TABLE IF NOT EXISTS talda_fin.tipo_comissao (
    id_tipo_comissao  numeric(10) CONSTRAINT pk_tipo_comissao PRIMARY KEY,
    descricao         varchar(60) NOT NULL,
    composicao        varchar(1)
);
ALTER TABLE talda_fin.representante
    ADD COLUMN IF NOT EXISTS bloqueio_automatico  numeric(1),
    ADD COLUMN IF NOT EXISTS id_tipo_comissao     numeric(10);
ALTER TABLE talda_fin.motivo_devolucao ADD COLUMN IF NOT EXISTS bloqueia_cliente numeric(1) DEFAULT 0;

-- Blocks of one role of a party: the role is blocked when its latest row
-- (latest DATA, ties by the greatest id) has TIPO 'B'.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_historico_bloqueio_entidade;
CREATE TABLE IF NOT EXISTS talda_ven.historico_bloqueio_entidade (
    id_historico_bloqueio  numeric(12) CONSTRAINT pk_historico_bloqueio_entidade PRIMARY KEY,
    data                   timestamp(0) NOT NULL,
    motivo                 varchar(200),
    tipo                   varchar(1) NOT NULL
                           CONSTRAINT ck_historico_bloqueio_entidade_tipo CHECK (tipo IN ('B', 'D')),
    id_entidade            numeric(12) NOT NULL
                           CONSTRAINT fk_historico_bloqueio_entidade REFERENCES talda_ven.entidade,
    id_tipo_entidade       numeric(10) NOT NULL
                           CONSTRAINT fk_historico_bloqueio_entidade_tipo REFERENCES talda_ven.tipo_entidade,
    usuario                varchar(30) DEFAULT session_user
);
CREATE INDEX IF NOT EXISTS historico_bloqueio_entidade_ultimo
    ON talda_ven.historico_bloqueio_entidade (id_entidade, id_tipo_entidade, data DESC, id_historico_bloqueio DESC);

-- Blocks ('B') or releases ('D') a client by hand: writes one row of the
-- block history and gives the client the new situation (when one is given).
-- With P_BLOQUEIO_DESBLOQUEIO_REDE 1 the other clients of the network that
-- are not yet in the asked state get the same row and situation; on a
-- release with P_DESBLOQUEAR_COM_TIT_VENCIDOS 0, a network client with an
-- open title overdue stays blocked. Refuses, writing nothing: an unknown
-- client, a type other than 'B' or 'D', a blank reason, blocking a blocked
-- client or releasing one that is not blocked. It does not commit: the
-- caller does.
CREATE OR REPLACE PROCEDURE pkg_cliente.bloqueio_desbloqueio_manual(
    p_codigo_cliente numeric, p_motivo varchar, p_tipo_motivo numeric, p_tipo varchar,
    p_sequencial_situacao_anterior numeric, p_codigo_empresa numeric,
    p_sequencial_situacao_atual numeric, p_desbloquear_com_tit_vencidos numeric,
    p_observacao varchar, p_bloqueio_desbloqueio_rede numeric, p_vistar_desbloqueio numeric)
LANGUAGE plpgsql AS $$
DECLARE
    v_cliente  numeric;
    v_estado   varchar;
BEGIN
    IF p_tipo IS NULL OR p_tipo NOT IN ('B', 'D') THEN
        RAISE EXCEPTION 'Tipo de bloqueio inválido: %', coalesce(p_tipo, '(nulo)');
    END IF;
    IF trim(coalesce(p_motivo, '')) = '' THEN
        RAISE EXCEPTION 'Informe o motivo do bloqueio ou desbloqueio do cliente.';
    END IF;
    IF NOT EXISTS (SELECT FROM talda_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente) THEN
        RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
    END IF;
    v_estado := pkg_cliente.estado_bloqueio(p_codigo_cliente);
    IF p_tipo = 'B' AND v_estado = 'B' THEN
        RAISE EXCEPTION 'O cliente % já está bloqueado.', p_codigo_cliente;
    ELSIF p_tipo = 'D' AND v_estado IS DISTINCT FROM 'B' THEN
        RAISE EXCEPTION 'O cliente % não está bloqueado.', p_codigo_cliente;
    END IF;
    FOR v_cliente IN
        SELECT p_codigo_cliente
        UNION
        SELECT r.codigo_cliente FROM pkg_cliente.clientes_rede(p_codigo_cliente) r
         WHERE coalesce(p_bloqueio_desbloqueio_rede, 0) = 1
           AND r.codigo_cliente <> p_codigo_cliente
           AND (pkg_cliente.estado_bloqueio(r.codigo_cliente) = 'B') = (p_tipo = 'D')
           AND NOT (p_tipo = 'D' AND coalesce(p_desbloquear_com_tit_vencidos, 0) = 0
                    AND EXISTS (SELECT FROM talda_fin.titulo_receber t
                                 WHERE t.codigo_cliente = r.codigo_cliente AND t.data_baixa IS NULL
                                   AND t.data_vencimento < date_trunc('day', localtimestamp)))
    LOOP
        INSERT INTO talda_fin.historico_bloqueio_cliente
               (id_historico_bloqueio, codigo_cliente, data, tipo, tipo_motivo, motivo, usuario,
                observacao, codigo_empresa, sequencial_situacao_anterior, sequencial_situacao_atual,
                vistar_desbloqueio)
        SELECT nextval('talda_fin.sq_historico_bloqueio_cliente'), c.codigo_cliente, localtimestamp(0),
               p_tipo, p_tipo_motivo, p_motivo, session_user, p_observacao, p_codigo_empresa,
               CASE WHEN c.codigo_cliente = p_codigo_cliente THEN p_sequencial_situacao_anterior
                    ELSE c.sequencial_situacao_cliente END,
               coalesce(p_sequencial_situacao_atual, c.sequencial_situacao_cliente), p_vistar_desbloqueio
          FROM talda_fin.cliente c WHERE c.codigo_cliente = v_cliente;
        IF p_sequencial_situacao_atual IS NOT NULL THEN
            UPDATE talda_fin.cliente SET sequencial_situacao_cliente = p_sequencial_situacao_atual
             WHERE codigo_cliente = v_cliente;
        END IF;
    END LOOP;
END;
$$;

-- 'B' when the client's latest block row is a block, 'D' a release, null
-- without rows.
CREATE OR REPLACE FUNCTION pkg_cliente.estado_bloqueio(p_codigo_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT h.tipo FROM talda_fin.historico_bloqueio_cliente h
     WHERE h.codigo_cliente = p_codigo_cliente
     ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1;
$$;

-- The release that waits for a credit approval: every client of the network
-- (the head office P_CODIGO_CLIENTE_LIMITE and the clients of P_CGC_MATRIZ)
-- loses its credit limit, the client is released as above, and the head
-- office's pending 'DM' request carries the limit asked for (updated when
-- one is pending, inserted otherwise). All of it or nothing; the caller
-- commits.
CREATE OR REPLACE PROCEDURE pkg_cliente.desbloqueio_manual_aprovacao(
    p_codigo_cliente numeric, p_motivo varchar, p_tipo_motivo numeric,
    p_sequencial_situacao_anterior numeric, p_codigo_empresa numeric,
    p_sequencial_situacao_atual numeric, p_desbloquear_com_tit_vencidos numeric,
    p_observacao varchar, p_codigo_cliente_limite numeric, p_cgc_matriz varchar,
    p_motivo_limite varchar, p_valor_solicitado numeric)
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE talda_fin.cliente SET limite_credito = 0
     WHERE codigo_cliente = p_codigo_cliente_limite
        OR (cgc_matriz = p_cgc_matriz AND codigo_cliente <> p_codigo_cliente_limite);
    CALL pkg_cliente.bloqueio_desbloqueio_manual(p_codigo_cliente, p_motivo, p_tipo_motivo, 'D',
        p_sequencial_situacao_anterior, p_codigo_empresa, p_sequencial_situacao_atual,
        p_desbloquear_com_tit_vencidos, p_observacao, 1, NULL);
    UPDATE talda_fin.limite_solicitacao SET valor_solicitado = p_valor_solicitado
     WHERE situacao = 'P' AND origem = 'DM' AND codigo_cliente = p_codigo_cliente_limite;
    IF NOT FOUND THEN
        INSERT INTO talda_fin.limite_solicitacao
               (id_limite_solicitacao, codigo_cliente, data, usuario, motivo, valor_solicitado,
                situacao, origem)
        VALUES (nextval('talda_fin.sq_limite_solicitacao'), p_codigo_cliente_limite, localtimestamp(0),
                session_user, p_motivo_limite, p_valor_solicitado, 'P', 'DM');
    END IF;
END;
$$;
