-- Per-company financial and sales parameters for src/settlement and the other screens.
-- Per-company parameters of the financial and sales areas.

-- Financial parameters. The REC_* switches say where a settlement puts the
-- fine and interest (additions 1 and 2) and the discount and rebate
-- (discounts 1 and 2); the REC_ACRESCIMO/REC_DESCONTO columns name the ledger
-- account of each. PERCENTUAL_MULTA (once, after the due date) and
-- PERCENTUAL_MORA_DIARIA (simple interest per day late) are the company's
-- rates for titles that carry none of their own.
CREATE TABLE talda_fin.parametros (
    codigo_empresa               numeric(5) CONSTRAINT pk_parametros_fin PRIMARY KEY
                                 CONSTRAINT fk_parametros_fin_empresa REFERENCES talda_fis.empresa,
    percentual_multa             numeric(7,4) DEFAULT 0 NOT NULL
                                 CONSTRAINT ck_parametros_fin_multa CHECK (percentual_multa >= 0),
    percentual_mora_diaria       numeric(9,6) DEFAULT 0 NOT NULL
                                 CONSTRAINT ck_parametros_fin_mora CHECK (percentual_mora_diaria >= 0),
    juros_mora                   numeric(9,6) DEFAULT 0,
    rec_acrescimo1_multa         numeric(1) DEFAULT 0 NOT NULL,
    rec_acrescimo1_mora          numeric(1) DEFAULT 0 NOT NULL,
    rec_acrescimo2_multa         numeric(1) DEFAULT 0 NOT NULL,
    rec_acrescimo2_mora          numeric(1) DEFAULT 0 NOT NULL,
    rec_desconto1_desconto_ate   numeric(1) DEFAULT 0 NOT NULL,
    rec_desconto1_abatimento     numeric(1) DEFAULT 0 NOT NULL,
    rec_desconto2_desconto_ate   numeric(1) DEFAULT 0 NOT NULL,
    rec_desconto2_abatimento     numeric(1) DEFAULT 0 NOT NULL,
    rec_acrescimo1               numeric(12) CONSTRAINT fk_parametros_fin_acrescimo1 REFERENCES talda_fis.conta_contabil,
    rec_acrescimo2               numeric(12) CONSTRAINT fk_parametros_fin_acrescimo2 REFERENCES talda_fis.conta_contabil,
    rec_desconto1                numeric(12) CONSTRAINT fk_parametros_fin_desconto1 REFERENCES talda_fis.conta_contabil,
    rec_desconto2                numeric(12) CONSTRAINT fk_parametros_fin_desconto2 REFERENCES talda_fis.conta_contabil,
    tipo_baixa_juridico          numeric(5) CONSTRAINT fk_parametros_fin_juridico REFERENCES talda_fin.tipo_baixa,
    tipo_baixa_perda_mercantil   numeric(5) CONSTRAINT fk_parametros_fin_perda REFERENCES talda_fin.tipo_baixa,
    id_auto_texto_inadimplencia  numeric(10) CONSTRAINT fk_parametros_fin_auto_texto REFERENCES talda.auto_texto,
    codigo_especie_cobranca      numeric(10) DEFAULT 0,
    obrig_aprov_receber_manuais  numeric(1) DEFAULT 0 NOT NULL
);

-- Sales parameters. FILTRO_DIGITACAO_PEDIDO chooses how a user reaches the
-- company's receivables: 'E' through his sales teams, 'R' through his sales
-- regions. LIMITE_ATRASO_BLOQUEIO is the days overdue that block a client.
-- BO_PERMITE_* allow deleting one's own collection comments, and others'
-- for the users listed in PARAMETROS_USUARIO_COBRANCA.
CREATE TABLE talda_ven.parametros (
    codigo_empresa              numeric(5) CONSTRAINT pk_parametros_ven PRIMARY KEY
                                CONSTRAINT fk_parametros_ven_empresa REFERENCES talda_fis.empresa,
    filtro_digitacao_pedido     varchar(1) DEFAULT 'R' NOT NULL,
    limite_atraso_bloqueio      numeric(5) DEFAULT 0 NOT NULL,
    bo_permite_usuario_excluir  numeric(1) DEFAULT 0 NOT NULL,
    bo_permite_outros_excluir   numeric(1) DEFAULT 0 NOT NULL
);

CREATE TABLE talda_ven.parametros_usuario_cobranca (
    codigo_empresa  numeric(5) NOT NULL
                    CONSTRAINT fk_parametros_usuario_cob_param REFERENCES talda_ven.parametros,
    usuario         varchar(30) NOT NULL,
    CONSTRAINT pk_parametros_usuario_cobranca PRIMARY KEY (codigo_empresa, usuario)
);
