-- The collection ruler's bands and actions for src/console.
-- The collection ruler: bands of days overdue and the actions to carry out
-- for the titles and cheques in each band.

CREATE SEQUENCE talda_fin.sq_parametro_regua_cobranca;
CREATE TABLE talda_fin.parametro_regua_cobranca (
    id_parametro_regua_cobranca  numeric(10) CONSTRAINT pk_parametro_regua_cobranca PRIMARY KEY,
    dias_atraso_inicial          numeric(5) NOT NULL,
    dias_atraso_final            numeric(5) NOT NULL,
    descricao                    varchar(100) NOT NULL,
    ativa                        numeric(1) DEFAULT 1 NOT NULL,
    CONSTRAINT ck_parametro_regua_cobranca_dias CHECK (dias_atraso_final >= dias_atraso_inicial)
);
CREATE INDEX parametro_regua_cobranca_ativa ON talda_fin.parametro_regua_cobranca (dias_atraso_inicial) WHERE ativa = 1;

-- A collection action: what to do, the comment that records it done, and in
-- how many days to contact the client again (0: no follow-up date).
CREATE SEQUENCE talda_fin.sq_rotina_cobranca;
CREATE TABLE talda_fin.rotina_cobranca (
    id_rotina_cobranca    numeric(10) CONSTRAINT pk_rotina_cobranca PRIMARY KEY,
    acao_realizar         varchar(200) NOT NULL,
    comentario_realizado  varchar(4000),
    dias_proximo_contato  numeric(5) DEFAULT 0 NOT NULL
);

-- The actions of each band.
CREATE SEQUENCE talda_fin.sq_param_regua_cobranca_rotina;
CREATE TABLE talda_fin.param_regua_cobranca_rotina (
    id_param_regua_cobranca_rotina  numeric(10) CONSTRAINT pk_param_regua_cobranca_rotina PRIMARY KEY,
    id_parametro_regua_cobranca     numeric(10) NOT NULL
                                    CONSTRAINT fk_param_regua_rotina_faixa REFERENCES talda_fin.parametro_regua_cobranca,
    id_rotina_cobranca              numeric(10) NOT NULL
                                    CONSTRAINT fk_param_regua_rotina_rotina REFERENCES talda_fin.rotina_cobranca,
    CONSTRAINT uk_param_regua_cobranca_rotina UNIQUE (id_parametro_regua_cobranca, id_rotina_cobranca)
);
CREATE INDEX param_regua_cobranca_rotina_rot ON talda_fin.param_regua_cobranca_rotina (id_rotina_cobranca);
