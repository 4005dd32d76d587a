-- Collection occurrences, comments and instructions for src/console.
-- What collection does with a title or cheque: occurrences (legal
-- collection, commercial loss, doubtful credit), comments with follow-up
-- dates, and the collection instructions given to titles.

-- An occurrence belongs to a title or to a post-dated cheque. TIPO_OCORRENCIA
-- 'J' legal collection, 'P' commercial loss, 'D' doubtful credit; STATUS 'A'
-- active. CODIGO_FORNECEDOR is the lawyer of a legal collection.
CREATE SEQUENCE talda_fin.sq_ocorrencia_titulo_receber;
CREATE TABLE talda_fin.ocorrencia_titulo_receber (
    id_ocorrencia_titulo_receber  numeric(12) CONSTRAINT pk_ocorrencia_titulo_receber PRIMARY KEY,
    sequencial_titulo_receber     numeric(12)
                                  CONSTRAINT fk_ocorrencia_titulo_titulo REFERENCES talda_fin.titulo_receber,
    sequencial_cheque_pre         numeric(12)
                                  CONSTRAINT fk_ocorrencia_titulo_cheque REFERENCES talda_fin.cheque_pre,
    tipo_ocorrencia               varchar(1) NOT NULL,
    data_ocorrencia               timestamp(0) NOT NULL,
    usuario                       varchar(30),
    status                        varchar(1),
    codigo_fornecedor             numeric(12)
                                  CONSTRAINT fk_ocorrencia_titulo_fornecedor REFERENCES talda_mat.fornecedor,
    ocorrencia                    varchar(4000),
    CONSTRAINT ck_ocorrencia_titulo_documento
        CHECK (sequencial_titulo_receber IS NOT NULL OR sequencial_cheque_pre IS NOT NULL)
);
CREATE INDEX ocorrencia_titulo_receber_tit
    ON talda_fin.ocorrencia_titulo_receber (sequencial_titulo_receber, tipo_ocorrencia)
    WHERE sequencial_titulo_receber IS NOT NULL;
CREATE INDEX ocorrencia_titulo_receber_che
    ON talda_fin.ocorrencia_titulo_receber (sequencial_cheque_pre, tipo_ocorrencia)
    WHERE sequencial_cheque_pre IS NOT NULL;

-- Collection comments of a title or of a cheque. DATA_PROX_OCORRENCIA is the
-- next follow-up date; ID_PARAM_REGUA_COBRANCA_ROTINA the ruler action the
-- comment records.
CREATE SEQUENCE talda_fin.sq_comentario_titulo_receber;
CREATE TABLE talda_fin.comentario_titulo_receber (
    id_comentario_titulo_receber    numeric(12) CONSTRAINT pk_comentario_titulo_receber PRIMARY KEY,
    sequencial_titulo_receber       numeric(12)
                                    CONSTRAINT fk_comentario_titulo_titulo REFERENCES talda_fin.titulo_receber,
    sequencial_cheque_pre           numeric(12)
                                    CONSTRAINT fk_comentario_titulo_cheque REFERENCES talda_fin.cheque_pre,
    comentario                      varchar(4000),
    data_ocorrencia                 timestamp(0),
    data_prox_ocorrencia            timestamp(0),
    usuario                         varchar(30),
    id_ocorrencia_titulo_receber    numeric(12)
                                    CONSTRAINT fk_comentario_titulo_ocorrencia REFERENCES talda_fin.ocorrencia_titulo_receber,
    id_param_regua_cobranca_rotina  numeric(10)
                                    CONSTRAINT fk_comentario_titulo_regua REFERENCES talda_fin.param_regua_cobranca_rotina
);
-- The latest follow-up date of a title or cheque is the last entry for it.
CREATE INDEX comentario_titulo_receber_tit
    ON talda_fin.comentario_titulo_receber (sequencial_titulo_receber, data_prox_ocorrencia)
    WHERE sequencial_titulo_receber IS NOT NULL;
CREATE INDEX comentario_titulo_receber_che
    ON talda_fin.comentario_titulo_receber (sequencial_cheque_pre, data_prox_ocorrencia)
    WHERE sequencial_cheque_pre IS NOT NULL;
CREATE INDEX comentario_titulo_receber_ocor
    ON talda_fin.comentario_titulo_receber (id_ocorrencia_titulo_receber)
    WHERE id_ocorrencia_titulo_receber IS NOT NULL;
CREATE INDEX comentario_titulo_receber_regua
    ON talda_fin.comentario_titulo_receber (id_param_regua_cobranca_rotina)
    WHERE id_param_regua_cobranca_rotina IS NOT NULL;

-- Collection instructions given to a title. USUARIO is the numeric database
-- user id, USERNAME the login.
CREATE SEQUENCE talda_fin.sq_instrucao_titulo;
CREATE TABLE talda_fin.instrucao_titulo (
    sequencial_instrucao_receber  numeric(12) CONSTRAINT pk_instrucao_titulo PRIMARY KEY,
    sequencial_titulo_receber     numeric(12) NOT NULL
                                  CONSTRAINT fk_instrucao_titulo_titulo REFERENCES talda_fin.titulo_receber,
    codigo_instrucao_cobranca     numeric(5) NOT NULL
                                  CONSTRAINT fk_instrucao_titulo_instrucao REFERENCES talda_fin.instrucao_cobranca,
    data                          timestamp(0),
    data_criacao                  timestamp(0),
    usuario                       numeric(12),
    username                      varchar(30),
    complemento                   varchar(100),
    observacao                    varchar(1024),
    situacao_aprovacao            varchar(1),
    id_boletim_ocorrencia_dev     numeric(12)
);
-- A title's latest instruction is the last entry for it.
CREATE INDEX instrucao_titulo_titulo
    ON talda_fin.instrucao_titulo (sequencial_titulo_receber, sequencial_instrucao_receber);
CREATE INDEX instrucao_titulo_instrucao ON talda_fin.instrucao_titulo (codigo_instrucao_cobranca);
