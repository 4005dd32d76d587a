-- Credit limit history and punctuality writer for src/settlement.
-- Customer credit console, credit settings: the history of limit changes, the automatic-block
-- situation the console does not offer, and the punctuality history writer.

-- The situation given to clients blocked automatically; the console's
-- situation look-up leaves it out.
ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS situacao_cliente_auto_bloqueio numeric(10);

-- Past changes of a client's credit limit, written by the credit analysis.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_historico_limite_credito;
CREATE TABLE IF NOT EXISTS talda_fin.historico_limite_credito (
    id_historico_limite_credito  numeric(12) DEFAULT nextval('talda_fin.sq_historico_limite_credito')
                                 CONSTRAINT pk_historico_limite_credito PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL,
    data                         timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario                      varchar(30) DEFAULT session_user,
    historico                    varchar(4000),
    motivo_alt_limite_credito    varchar(200),
    prazo_avaliacao_dias         timestamp(0)
);
CREATE INDEX IF NOT EXISTS historico_limite_credito_cliente
    ON talda_fin.historico_limite_credito (codigo_cliente, data DESC);

-- One row of the punctuality history: 'C' freezes the client's limit,
-- 'D' unfreezes it.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_historico_pontualidade_cliente;
CREATE OR REPLACE PROCEDURE pkg_historico_pontual_cliente.inserir_hist_pontualidade(
    p_codigo_cliente numeric, p_situacao varchar, p_sequencial_situacao_cliente numeric,
    p_id_parametros_pontualidade numeric)
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO talda_fin.historico_pontualidade_cliente
           (id_historico_pontualidade, codigo_cliente, data, usuario, id_parametros_pontualidade,
            situacao, sequencial_situacao_cliente)
    VALUES (nextval('talda_fin.sq_historico_pontualidade_cliente'), p_codigo_cliente,
            localtimestamp(0), session_user, p_id_parametros_pontualidade, p_situacao,
            p_sequencial_situacao_cliente);
END;
$$;
GRANT EXECUTE ON PROCEDURE pkg_historico_pontual_cliente.inserir_hist_pontualidade(numeric, varchar, numeric, numeric)
    TO talda_user;
