-- The carrier's freight rules and transport documents for src/roles: the
-- purchase-freight apportionment per company, the sales-freight methods per
-- company, the CT-e and MDF-e series per company, the insurance policies and
-- the debt-clearance certificates; and what their look-ups read.

-- A freight method settles through a commission species; only a debit
-- species that generates titles may close the purchase freight into a
-- transport-receipt title.
ALTER TABLE talda_fin.especie_comissao
    ADD COLUMN IF NOT EXISTS sequencial_especie_comissao  numeric(10),
    ADD COLUMN IF NOT EXISTS gerar_titulo                 numeric(1) DEFAULT 0;
ALTER TABLE talda_ven.calculo_frete
    ADD COLUMN IF NOT EXISTS sequencial_especie_comissao  numeric(10);

-- Order categories a cargo manifest may be issued for.
ALTER TABLE talda_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS manifesto_eletronico  numeric(1) DEFAULT 0;

-- The name a message template is chosen by.
ALTER TABLE talda.auto_texto
    ADD COLUMN IF NOT EXISTS nome  varchar(100);

CREATE TABLE IF NOT EXISTS talda_mat.natureza_operacao (
    codigo_natureza_operacao  numeric(10) CONSTRAINT pk_natureza_operacao PRIMARY KEY,
    nome                      varchar(100) NOT NULL
);

-- Two title species share each company's purchase freight; the percentages
-- need not add up to 100 and a company may have several rows.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_rateio_valor_frete_compra;
CREATE TABLE IF NOT EXISTS talda_ven.rateio_valor_frete_compra (
    id_rateio_valor_frete_compra  numeric(12) CONSTRAINT pk_rateio_valor_frete_compra PRIMARY KEY,
    sequencial_transportadora     numeric(12) NOT NULL,
    codigo_empresa                numeric(5) NOT NULL,
    percentual1                   numeric(7,3),
    especie1                      numeric(10),
    percentual2                   numeric(7,3),
    especie2                      numeric(10)
);
CREATE INDEX IF NOT EXISTS rateio_valor_frete_compra_transp
    ON talda_ven.rateio_valor_frete_compra (sequencial_transportadora);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_transportadora_frete_venda;
CREATE TABLE IF NOT EXISTS talda_ven.transportadora_frete_venda (
    id_transportadora_frete_venda  numeric(12) CONSTRAINT pk_transportadora_frete_venda PRIMARY KEY,
    sequencial_transportadora      numeric(12) NOT NULL,
    codigo_empresa                 numeric(5) NOT NULL,
    id_calculo_frete               numeric(10) NOT NULL,
    id_calculo_transbordo          numeric(10)
);
CREATE INDEX IF NOT EXISTS transportadora_frete_venda_transp
    ON talda_ven.transportadora_frete_venda (sequencial_transportadora);

-- One row per carrier and company holds both its CT-e and its MDF-e series.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_transportadora_cte;
CREATE TABLE IF NOT EXISTS talda_ven.transportadora_cte (
    sequencial_transportadora_cte  numeric(12) CONSTRAINT pk_transportadora_cte PRIMARY KEY,
    sequencial_transportadora      numeric(12) NOT NULL,
    codigo_empresa                 numeric(5) NOT NULL,
    serie_transporte               numeric(5),
    serie_transporte_fora_estado   numeric(5),
    serie_mdfe                     numeric(5)
);
CREATE INDEX IF NOT EXISTS transportadora_cte_transp
    ON talda_ven.transportadora_cte (sequencial_transportadora);

-- Cargo insurance policies; SEQUENCIAL_TRANSPORTADORA is the party's code,
-- the key its change log is kept under.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_transportadora_seguro;
CREATE TABLE IF NOT EXISTS talda_ven.transportadora_seguro (
    id_transportadora_seguro   numeric(12) CONSTRAINT pk_transportadora_seguro PRIMARY KEY,
    sequencial_transportadora  numeric(12) NOT NULL,
    id_seguradora              numeric(10),
    nome_seguradora            varchar(60),
    numero_apolice             varchar(30),
    data_contrato              timestamp(0),
    data_validade              timestamp(0),
    valor_limite_apolice       numeric(15,2),
    valor_limite_fracionado    numeric(15,2),
    data_criacao               timestamp(0),
    usuario_criacao            varchar(30)
);
CREATE INDEX IF NOT EXISTS transportadora_seguro_transp
    ON talda_ven.transportadora_seguro (sequencial_transportadora, id_seguradora);

CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_transportadora_cnd;
CREATE TABLE IF NOT EXISTS talda_ven.transportadora_cnd (
    id_transportadora_cnd      numeric(12) CONSTRAINT pk_transportadora_cnd PRIMARY KEY,
    sequencial_transportadora  numeric(12) NOT NULL,
    numero                     varchar(30),
    protocolo                  varchar(30),
    data_validade              timestamp(0)
);
CREATE INDEX IF NOT EXISTS transportadora_cnd_transp
    ON talda_ven.transportadora_cnd (sequencial_transportadora);

-- The policies' changes are logged under the party's code (the change
-- log's function knows the carrier's key).
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_trigger t
                    WHERE t.tgrelid = 'talda_ven.transportadora_seguro'::regclass
                      AND t.tgname = 'trg_parametro_log') THEN
        -- The policy's stamp is rewritten at every save.
        CREATE TRIGGER trg_parametro_log AFTER UPDATE ON talda_ven.transportadora_seguro
            FOR EACH ROW
            EXECUTE FUNCTION talda.registra_parametro_log('data_criacao', 'usuario_criacao');
    END IF;
END;
$$;

-- The registry's answer about the carrier's RNTRC, shown beside it; this
-- system never writes it.
ALTER TABLE talda_ven.transportadora
    ADD COLUMN IF NOT EXISTS rntrc_data_validade  timestamp(0),
    ADD COLUMN IF NOT EXISTS rntrc_situacao       varchar(60);

-- The carrier types "ETC", "TAC" and "CTC" are three letters long.
ALTER TABLE talda_ven.transportadora ALTER COLUMN tipo_transportador TYPE varchar(3);
