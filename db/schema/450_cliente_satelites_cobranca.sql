-- A client's delivery places, collection species and agents for src/registry.
-- The client's delivery places, collection species and occurrences, and the
-- sales agents who serve him, as the client screen's satellite editors keep
-- them.

-- Delivery places: the address, the billing document and the coordinates of
-- each place; CODIGO_LOCAL is the place's key as text.
ALTER TABLE talda_fin.local_entrega
    ALTER COLUMN numero TYPE varchar(20),
    ADD COLUMN IF NOT EXISTS codigo_local        varchar(20),
    ADD COLUMN IF NOT EXISTS codigo_cidade       numeric(10),
    ADD COLUMN IF NOT EXISTS telefone            varchar(20),
    ADD COLUMN IF NOT EXISTS cnpj_cobranca       varchar(20),
    ADD COLUMN IF NOT EXISTS numero_matricula    varchar(30),
    ADD COLUMN IF NOT EXISTS itinerario          varchar(200),
    ADD COLUMN IF NOT EXISTS razao_social        varchar(60),
    ADD COLUMN IF NOT EXISTS latitude            varchar(20),
    ADD COLUMN IF NOT EXISTS longitude           varchar(20),
    ADD COLUMN IF NOT EXISTS ponto_referencia    varchar(100);

-- Collection species: at most one default per client (the screen warns
-- first); a species may forbid being anyone's default.
ALTER TABLE talda_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS permite_padrao  numeric(1) DEFAULT 1 NOT NULL;
ALTER TABLE talda_fin.especie_cobranca_cliente
    ADD COLUMN IF NOT EXISTS padrao  numeric(1) DEFAULT 0 NOT NULL;
ALTER TABLE talda_fin.especie_cobranca_cliente
    ADD CONSTRAINT fk_especie_cob_cliente_especie FOREIGN KEY (id_especie_cobranca)
        REFERENCES talda_fin.especie_cobranca;

-- Occurrences: a follow-up date and the attached file, as text and as bytes.
ALTER TABLE talda_fin.ocorrencia_cliente
    ADD COLUMN IF NOT EXISTS data_agenda  timestamp(0),
    ADD COLUMN IF NOT EXISTS arquivo      text;
ALTER TABLE talda_fin.ocorrencia_cliente
    ALTER COLUMN usuario SET DEFAULT session_user,
    ALTER COLUMN data_criacao SET DEFAULT LOCALTIMESTAMP(0);
CREATE OR REPLACE VIEW talda_fin.v_ocorrencia_cliente AS
SELECT o.sequencial_ocorrencia_cliente, o.codigo_cliente, o.data, o.tipo_consulta,
       o.tipo_ocorrencia, o.historico, o.nome_arquivo, o.usuario, o.data_criacao,
       o.data_agenda
  FROM talda_fin.ocorrencia_cliente o;

-- Sales agents of a client: one link per agent, excluded (date and user) and
-- reactivated, never deleted by the screen.
UPDATE talda_fin.cliente_representante
   SET id_cliente_representante = nextval('talda_fin.sq_cliente_representante')
 WHERE id_cliente_representante IS NULL;
ALTER TABLE talda_fin.cliente_representante
    ALTER COLUMN id_cliente_representante SET DEFAULT nextval('talda_fin.sq_cliente_representante'),
    ALTER COLUMN id_cliente_representante SET NOT NULL,
    ADD COLUMN IF NOT EXISTS periodicidade_visita  varchar(1) DEFAULT 'S'
        CONSTRAINT ck_cliente_repres_periodicidade
        CHECK (periodicidade_visita IN ('S', 'B', 'Q', 'M', 'D')),
    ADD COLUMN IF NOT EXISTS rota_visita           varchar(20),
    ADD COLUMN IF NOT EXISTS sequencia_visita      numeric(6),
    ADD COLUMN IF NOT EXISTS media_compra          numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS limite_pedido         numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS dia_visita            numeric(1)
        CONSTRAINT ck_cliente_repres_dia CHECK (dia_visita BETWEEN 1 AND 7),
    ADD COLUMN IF NOT EXISTS dia_visita2           numeric(1)
        CONSTRAINT ck_cliente_repres_dia2 CHECK (dia_visita2 BETWEEN 1 AND 7),
    ADD COLUMN IF NOT EXISTS dia_mes_visita        numeric(2)
        CONSTRAINT ck_cliente_repres_dia_mes CHECK (dia_mes_visita BETWEEN 1 AND 31),
    ADD COLUMN IF NOT EXISTS data_exclusao         timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_exclusao      varchar(30);

-- Brings back the client's excluded link to the agent (the first one
-- found); true when there was one. The caller commits.
CREATE OR REPLACE FUNCTION talda_fin.reativa_cliente_representante(p_codigo_cliente numeric,
                                                                   p_codigo_representante numeric)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    v_id numeric;
BEGIN
    SELECT id_cliente_representante INTO v_id
      FROM talda_fin.cliente_representante
     WHERE codigo_cliente = p_codigo_cliente
       AND codigo_representante = p_codigo_representante
       AND data_exclusao IS NOT NULL
     ORDER BY id_cliente_representante
     LIMIT 1;
    IF v_id IS NULL THEN
        RETURN false;
    END IF;
    UPDATE talda_fin.cliente_representante
       SET data_exclusao = NULL, usuario_exclusao = NULL
     WHERE id_cliente_representante = v_id
       AND data_exclusao IS NOT NULL;
    RETURN true;
END;
$$;
GRANT EXECUTE ON FUNCTION talda_fin.reativa_cliente_representante(numeric, numeric) TO talda_user;
