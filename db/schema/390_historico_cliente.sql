-- Client credit settings, totals and punctuality for src/settlement.
-- Customer credit: the client's credit settings, the replicated credit
-- totals and their refresh, the punctuality state, and what the credit
-- analysis reads.

-- Companies and commitments left out of every credit figure.
ALTER TABLE talda_fis.empresa ADD COLUMN IF NOT EXISTS participa_credito_cobranca numeric(1) DEFAULT 1;
CREATE TABLE IF NOT EXISTS talda_fin.credito_empresas_excluidas (
    codigo_empresa  numeric(5) CONSTRAINT pk_credito_empresas_excluidas PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS talda_fin.credito_empenhos_excluidos (
    codigo_empenho  numeric(12) CONSTRAINT pk_credito_empenhos_excluidos PRIMARY KEY
);

ALTER TABLE talda.config_talda ADD COLUMN IF NOT EXISTS utiliza_bloqueio_entidade numeric(1) DEFAULT 0;

ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS permite_bloq_manual_cliente    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS perm_ajustar_limite_congelado  numeric(1) DEFAULT 0;

ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS utiliza_limite_credito_rpl     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desbloqueio_rede               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS validar_existencia_titulos_ven numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ativa_politica_pontualidade    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aprovar_desbloq_inadimplente   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aprovar_desbloqueio_inativos   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS processa_maior_exposicao       numeric(1) DEFAULT 0;

-- The console's period: a fixed date, or a number of days around today.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS utiliza_cisp                    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS solicita_motivo_alt_limite_cre  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS prazo_avaliacao_credito         numeric(5),
    ADD COLUMN IF NOT EXISTS data_inicio_historico_cliente   timestamp(0),
    ADD COLUMN IF NOT EXISTS dia_inicio_historico_cliente    numeric(5),
    ADD COLUMN IF NOT EXISTS data_fim_historico_cliente      timestamp(0),
    ADD COLUMN IF NOT EXISTS dia_fim_historico_cliente       numeric(5);

-- 'FC' a request made from the credit console, 'DM' one filed by a manual unblocking.
ALTER TABLE talda_fin.limite_solicitacao ADD COLUMN IF NOT EXISTS origem varchar(2);

ALTER TABLE talda_fin.movimento_cheque_pre ADD COLUMN IF NOT EXISTS vencimento_anterior timestamp(0);

-- The replicated row carries the whole credit box; SITUACAO_ATUALIZACAO 0
-- when the last refresh failed, with its reason in the observation.
ALTER TABLE talda_ven.historico_limite_credito_rpl
    ADD COLUMN IF NOT EXISTS valor_debito_financeiro         numeric(15,2),
    ADD COLUMN IF NOT EXISTS valor_debito_pedidos_pendentes  numeric(15,2),
    ADD COLUMN IF NOT EXISTS valor_disponivel                numeric(15,2),
    ADD COLUMN IF NOT EXISTS observacao_atualizacao          varchar(4000),
    ADD COLUMN IF NOT EXISTS situacao_atualizacao            numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS codigo_empresa                  numeric(5);
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_historico_limite_credito_rpl;

-- Refreshes the client's replicated credit row from the live figures:
-- P_ATUALIZOU 1 when a row was written.
CREATE OR REPLACE PROCEDURE talda_ven.atualiza_hist_credito_cliente(p_codigo_cliente numeric,
                                                                     INOUT p_atualizou numeric,
                                                                     INOUT p_empresa_local numeric)
LANGUAGE plpgsql AS $$
DECLARE
    v_credito  numeric := coalesce(pkg_cliente.limite_credito(p_codigo_cliente), 0);
    v_debito   numeric := coalesce(pkg_cliente.valor_debito(p_codigo_cliente), 0);
    v_pedidos  numeric := coalesce(pkg_cliente.pedidos_pendentes(p_codigo_cliente, 0, 0), 0);
BEGIN
    p_atualizou := 0;
    IF NOT EXISTS (SELECT FROM talda_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente) THEN
        RETURN;
    END IF;
    INSERT INTO talda_ven.historico_limite_credito_rpl
           (id_historico_limite_credito, codigo_cliente, data_atualizacao, valor_credito_total,
            valor_debito_financeiro, valor_debito_pedidos_pendentes, valor_debito_total, valor_disponivel,
            observacao_atualizacao, situacao_atualizacao, codigo_empresa)
    VALUES (nextval('talda_ven.sq_historico_limite_credito_rpl'), p_codigo_cliente, localtimestamp(0), v_credito,
            v_debito, v_pedidos, v_debito + v_pedidos, v_credito - v_debito - v_pedidos,
            'Atualizado em ' || to_char(localtimestamp(0), 'DD/MM/YYYY HH24:MI:SS'), 1, p_empresa_local);
    p_atualizou := 1;
END;
$$;

-- Punctuality: the client's latest state; 'C' freezes the limit.
CREATE TABLE IF NOT EXISTS talda_fin.historico_pontualidade_cliente (
    id_historico_pontualidade    numeric(12) CONSTRAINT pk_historico_pontualidade_cliente PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL,
    data                         timestamp(0) NOT NULL,
    usuario                      varchar(30) DEFAULT session_user,
    id_parametros_pontualidade   numeric(10),
    situacao                     varchar(1),
    sequencial_situacao_cliente  numeric(10)
);
CREATE INDEX IF NOT EXISTS historico_pontualidade_cliente_ultimo
    ON talda_fin.historico_pontualidade_cliente (codigo_cliente, data DESC, id_historico_pontualidade DESC);

CREATE SCHEMA IF NOT EXISTS pkg_historico_pontual_cliente;
GRANT USAGE ON SCHEMA pkg_historico_pontual_cliente TO talda_user;
CREATE OR REPLACE FUNCTION pkg_historico_pontual_cliente.situacao_pontualidade(p_codigo_cliente numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT h.situacao FROM talda_fin.historico_pontualidade_cliente h
                      WHERE h.codigo_cliente = p_codigo_cliente
                      ORDER BY h.data DESC, h.id_historico_pontualidade DESC LIMIT 1), 'N');
$$;

-- Additions and discounts received on a title, over its three settlement kinds.
CREATE OR REPLACE FUNCTION talda_fin.soma_acrescimo_recebido(p_sequencial_titulo_receber numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT sum(coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)) FROM talda_fin.recebimento_titulo r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
         + coalesce((SELECT sum(coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)) FROM talda_fin.recebimento_titulo_cheque r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
         + coalesce((SELECT sum(coalesce(r.acrescimo1, 0) + coalesce(r.acrescimo2, 0)) FROM talda_fin.recebimento_fatura r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0);
$$;
CREATE OR REPLACE FUNCTION talda_fin.soma_desconto_recebido(p_sequencial_titulo_receber numeric)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT sum(coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0)) FROM talda_fin.recebimento_titulo r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
         + coalesce((SELECT sum(coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0)) FROM talda_fin.recebimento_titulo_cheque r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0)
         + coalesce((SELECT sum(coalesce(r.desconto1, 0) + coalesce(r.desconto2, 0)) FROM talda_fin.recebimento_fatura r
                      WHERE r.sequencial_titulo_receber = p_sequencial_titulo_receber), 0);
$$;
-- The client's latest title: its issue date and value, as text.
CREATE OR REPLACE FUNCTION talda_fin.ultima_compra_data_valor(p_codigo_cliente numeric)
RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT to_char(t.data_emissao, 'DD/MM/YYYY') || ' - ' || to_char(t.valor, 'FM999G999G990D00')
      FROM talda_fin.titulo_receber t
     WHERE t.codigo_cliente = p_codigo_cliente
     ORDER BY t.data_emissao DESC, t.sequencial_titulo_receber DESC
     LIMIT 1;
$$;
