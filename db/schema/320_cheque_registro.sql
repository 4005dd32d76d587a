-- The received-cheque registry and the CMC7 reader's station for src/settlement.
-- The received-cheque registry: what the cheque list, its detail and its
-- collection instructions read and write beside the cheque itself, and the
-- station peripherals the CMC7 reader is set up from.

-- Switches: UTILIZA_LEITOR_CHEQUE 1 turns the CMC7 reader features on;
-- ALTERAR_EMISSAO_CHEQUE 1 lets a cheque's issue date be typed.
ALTER TABLE talda.config_talda
    ADD COLUMN utiliza_leitor_cheque   numeric(1) DEFAULT 0,
    ADD COLUMN alterar_emissao_cheque  numeric(1) DEFAULT 0;

-- The species new cheques of a company get.
ALTER TABLE talda_fin.parametros
    ADD COLUMN sequencial_especie_cheque numeric(10)
        CONSTRAINT fk_parametros_fin_especie_cheque REFERENCES talda_fin.especie_titulo;

-- The registry's columns of a cheque. CODIGO_EMPENHO is the revenue
-- commitment, or the ledger account under the unified chart.
ALTER TABLE talda_fin.cheque_pre
    ADD COLUMN sequencial_agencia          numeric(10),
    ADD COLUMN tipo_pessoa                 varchar(1),
    ADD COLUMN cpf                         varchar(18),
    ADD COLUMN codigo_tipo_baixa           numeric(5),
    ADD COLUMN codigo_representante_baixa  numeric(12),
    ADD COLUMN data_devolucao              timestamp(0),
    ADD COLUMN acrescimo                   numeric(15,2) DEFAULT 0,
    ADD COLUMN desconto                    numeric(15,2) DEFAULT 0,
    ADD COLUMN situacao_cheque             varchar(2),
    ADD COLUMN sequencial_bordero_cheque   numeric(12),
    ADD COLUMN codigo_empenho              numeric(12),
    ADD COLUMN codigo_objeto_custo         numeric(12);
-- The registry's searches: a company's cheques of a bank and agency, and
-- the key and cheque number within a company.
CREATE INDEX cheque_pre_empresa_banco
    ON talda_fin.cheque_pre (codigo_empresa, codigo_banco, codigo_agencia, numero_conta);

-- One cheque with the names the detail shows. Every name is optional, so a
-- cheque from other screens (without commitment, say) still shows.
CREATE VIEW talda_fin.v_cheque_pre AS
SELECT c.sequencial_cheque_pre, c.codigo_empresa, c.codigo_empresa_local, c.codigo_cliente,
       c.codigo_cliente_emitente, c.codigo_representante, c.codigo_banco, c.codigo_agencia,
       c.sequencial_agencia, c.numero_conta, c.numero_cheque, c.codigo_barra, c.tipo_pessoa, c.cpf,
       c.valor, c.data, c.vencimento_original, c.vencimento, c.data_baixa, c.valor_baixado,
       c.codigo_tipo_baixa, c.codigo_representante_baixa, c.data_devolucao, c.acrescimo, c.desconto,
       c.situacao_cheque, c.sequencial_bordero_cheque, c.sequencial_especie_titulo, c.custodia,
       c.portador, c.observacao, c.codigo_empenho, c.codigo_objeto_custo, c.codigo_indice,
       c.usuario_criacao, c.data_criacao, c.data_baixa_perda,
       e.razao_social razao_social_empresa, l.razao_social razao_social_local, b.nome banco,
       cl.razao_social cliente, coalesce(ce.razao_social, c.emitente) emitente,
       r.razao_social razao_social_representante, em.descricao empenho,
       oc.descricao objeto_custo, et.codigo_especie, et.descricao descricao_especie,
       i.descricao descricao_indice, CAST(NULL AS varchar(60)) cotacao_dia
  FROM talda_fin.cheque_pre c
  LEFT JOIN talda_fis.empresa e ON e.codigo_empresa = c.codigo_empresa
  LEFT JOIN talda_fis.empresa l ON l.codigo_empresa = c.codigo_empresa_local
  LEFT JOIN talda_fin.banco b ON b.codigo_banco = c.codigo_banco
  LEFT JOIN talda_fin.cliente cl ON cl.codigo_cliente = c.codigo_cliente
  LEFT JOIN talda_fin.cliente ce ON ce.codigo_cliente = c.codigo_cliente_emitente
  LEFT JOIN talda_fin.representante r ON r.codigo_representante = c.codigo_representante
  LEFT JOIN talda_ger.empenho em ON em.codigo_empenho = c.codigo_empenho
  LEFT JOIN talda_ger.objeto_custo oc ON oc.codigo_objeto_custo = c.codigo_objeto_custo
  LEFT JOIN talda_fin.especie_titulo et ON et.sequencial_especie_titulo = c.sequencial_especie_titulo
  LEFT JOIN talda_fin.indice i ON i.codigo_indice = c.codigo_indice;
GRANT SELECT ON talda_fin.v_cheque_pre TO talda_user;

-- The documents a cheque came from: the titles it paid, one line each.
CREATE FUNCTION pkg_cheque_pre.origem_cheque_pre(p_sequencial_cheque_pre numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT string_agg('Título ' || t.numero_titulo || ' - ' || cl.razao_social
                      || ' - Valor ' || to_char(r.valor_bruto, 'FM999G999G990D00'),
                      chr(13) || chr(10) ORDER BY r.data, t.numero_titulo)
      FROM talda_fin.recebimento_titulo_cheque r
      JOIN talda_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
      JOIN talda_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente
     WHERE r.sequencial_cheque_pre = p_sequencial_cheque_pre;
$$;

-- Collection instructions given on a cheque. USUARIO is the database user's
-- id (pg_roles.oid), as the screens know it.
CREATE SEQUENCE talda_fin.sq_instrucao_cheque;
CREATE TABLE talda_fin.instrucao_cheque (
    id_instrucao_cheque        numeric(12) CONSTRAINT pk_instrucao_cheque PRIMARY KEY,
    codigo_instrucao_cobranca  numeric(5) NOT NULL
                               CONSTRAINT fk_instrucao_cheque_instrucao REFERENCES talda_fin.instrucao_cobranca,
    sequencial_cheque_pre      numeric(12) NOT NULL
                               CONSTRAINT fk_instrucao_cheque_cheque REFERENCES talda_fin.cheque_pre ON DELETE CASCADE,
    data                       timestamp(0) NOT NULL,
    usuario                    numeric(12),
    complemento                varchar(100),
    observacao                 varchar(1024),
    usuario_criacao            numeric(12),
    data_criacao               timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX instrucao_cheque_cheque ON talda_fin.instrucao_cheque (sequencial_cheque_pre);

-- Who created an instruction row, when the screen left it out.
CREATE FUNCTION talda_fin.instrucao_cheque_criacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.usuario_criacao := coalesce(NEW.usuario_criacao, NEW.usuario,
                                    (SELECT CAST(CAST(oid AS bigint) AS numeric) FROM pg_roles WHERE rolname = session_user));
    RETURN NEW;
END
$$;
CREATE TRIGGER instrucao_cheque_criacao BEFORE INSERT ON talda_fin.instrucao_cheque
    FOR EACH ROW EXECUTE FUNCTION talda_fin.instrucao_cheque_criacao();

-- Agent blocks: the newest row (highest id) of an agent decides; 'B' blocked.
CREATE SEQUENCE talda_fin.sq_hist_bloqueio_representante;
CREATE TABLE talda_fin.hist_bloqueio_representante (
    id_historico_bloqueio  numeric(12) CONSTRAINT pk_hist_bloqueio_representante PRIMARY KEY,
    codigo_representante   numeric(12) NOT NULL
                           CONSTRAINT fk_hist_bloqueio_repr REFERENCES talda_fin.representante,
    data                   timestamp(0) NOT NULL,
    tipo                   varchar(1) NOT NULL
                           CONSTRAINT ck_hist_bloqueio_repr_tipo CHECK (tipo IN ('B', 'D')),
    motivo                 varchar(200),
    usuario                varchar(30) DEFAULT session_user
);
CREATE INDEX hist_bloqueio_representante_ultimo
    ON talda_fin.hist_bloqueio_representante (codigo_representante, id_historico_bloqueio DESC);

-- Why a cheque came back from the bank.
CREATE TABLE talda_fin.motivo_devolucao (
    codigo_motivo_devolucao  numeric(5) CONSTRAINT pk_motivo_devolucao PRIMARY KEY,
    descricao                varchar(100) NOT NULL
);

-- A cheque's bank movements: TIPO 1 a settlement (deposit), any other a
-- return with its reason.
CREATE SEQUENCE talda_fin.sq_movimento_cheque_pre;
CREATE TABLE talda_fin.movimento_cheque_pre (
    id_movimento_cheque_pre        numeric(12) CONSTRAINT pk_movimento_cheque_pre PRIMARY KEY,
    sequencial_cheque_pre          numeric(12) NOT NULL
                                   CONSTRAINT fk_movimento_cheque_cheque REFERENCES talda_fin.cheque_pre,
    sequencial_movimento_bancario  numeric(12) NOT NULL
                                   CONSTRAINT fk_movimento_cheque_movimento REFERENCES talda_fin.movimento_bancario,
    tipo                           numeric(1) NOT NULL,
    codigo_tipo_baixa              numeric(5) CONSTRAINT fk_movimento_cheque_tipo REFERENCES talda_fin.tipo_baixa,
    codigo_motivo_devolucao        numeric(5) CONSTRAINT fk_movimento_cheque_motivo REFERENCES talda_fin.motivo_devolucao,
    data                           timestamp(0) NOT NULL,
    valor_bruto                    numeric(15,2) NOT NULL,
    acrescimo1                     numeric(15,2),
    acrescimo2                     numeric(15,2),
    desconto1                      numeric(15,2),
    desconto2                      numeric(15,2),
    valor_liquido                  numeric(15,2) NOT NULL,
    observacao                     varchar(4000),
    usuario                        varchar(30) DEFAULT session_user,
    data_criacao                   timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX movimento_cheque_pre_cheque ON talda_fin.movimento_cheque_pre (sequencial_cheque_pre);

-- Settlements of a cheque taken by the cheque itself (counter receipts).
CREATE SEQUENCE talda_fin.sq_recebimento_cheque_pre;
CREATE TABLE talda_fin.recebimento_cheque_pre (
    id_recebimento_cheque_pre  numeric(12) CONSTRAINT pk_recebimento_cheque_pre PRIMARY KEY,
    sequencial_cheque_pre      numeric(12) NOT NULL
                               CONSTRAINT fk_recebimento_cheque_pre_cheque REFERENCES talda_fin.cheque_pre,
    codigo_tipo_baixa          numeric(5) CONSTRAINT fk_recebimento_cheque_pre_tipo REFERENCES talda_fin.tipo_baixa,
    data                       timestamp(0) NOT NULL,
    valor_bruto                numeric(15,2) NOT NULL,
    acrescimo1                 numeric(15,2),
    acrescimo2                 numeric(15,2),
    desconto1                  numeric(15,2),
    desconto2                  numeric(15,2),
    valor_liquido              numeric(15,2) NOT NULL,
    observacao                 varchar(4000),
    usuario                    varchar(30) DEFAULT session_user,
    data_criacao               timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX recebimento_cheque_pre_cheque ON talda_fin.recebimento_cheque_pre (sequencial_cheque_pre);

-- Settlements cancelled afterwards; TIPO 'C' a cheque's (ID_DOCUMENTO its key).
CREATE SEQUENCE talda_fin.sq_historico_cancelamento_liq;
CREATE TABLE talda_fin.historico_cancelamento_liquida (
    id_historico_cancelamento  numeric(12) CONSTRAINT pk_historico_cancelamento_liq PRIMARY KEY,
    tipo                       varchar(1) NOT NULL,
    id_documento               numeric(12) NOT NULL,
    data                       timestamp(0),
    valor                      numeric(15,2),
    usuario                    varchar(30) DEFAULT session_user,
    data_criacao               timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX historico_cancelamento_liq_doc ON talda_fin.historico_cancelamento_liquida (tipo, id_documento);

-- The station peripherals of the ERP: one row per company and station
-- (upper-case machine name). TIPO_LEITOR 'S' a serial CMC7 reader, 'L' a
-- keyboard reader.
CREATE SCHEMA IF NOT EXISTS talda_pcp;
GRANT USAGE ON SCHEMA talda_pcp TO talda_user;
CREATE TABLE talda_pcp.parametro_balanca (
    codigo_empresa          numeric(5) NOT NULL
                            CONSTRAINT fk_parametro_balanca_empresa REFERENCES talda_fis.empresa,
    estacao                 varchar(60) NOT NULL,
    tipo_leitor             varchar(1),
    porta_leitor            varchar(20),
    bits_segundos_leitor    numeric(7),
    bits_dados_leitor       numeric(2),
    bits_parada_leitor      numeric(3,1),
    paridade_leitor         varchar(20),
    controle_fluxo_leitor   varchar(20),
    CONSTRAINT pk_parametro_balanca PRIMARY KEY (codigo_empresa, estacao)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_pcp.parametro_balanca TO talda_user;

GRANT EXECUTE ON FUNCTION pkg_cheque_pre.origem_cheque_pre(numeric) TO talda_user;
