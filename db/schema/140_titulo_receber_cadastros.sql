-- Registers, switches and rights the title screens read, for src/receivables.
-- What the receivable title screens read beside the title itself: the
-- configuration switches and staff rights they follow, banks and accounts,
-- currency indices and their daily values, the ledger (accounts "empenho",
-- their groups, cost objects, branches), accounting parameters, postcodes
-- and holidays.

-- Configuration switches of the title screens.
--   MOEDA_NACIONAL, MOEDA_ESTRANGEIRA1/2  index codes (TALDA_FIN.INDICE) of the
--                                national currency and the two foreign ones;
--   PLANO_CONTAS_UNIFICADO       1: the title's "empenho" is a ledger account
--                                of the unified chart of accounts;
--   UTILIZA_ACADEMICO            1: titles may come from school fees (origin M);
--   CODIGO_COOPERATIVA           above 0: the company works with a cooperative;
--   CONTROLA_LUCRO_PERDA         1: titles carry a profit-or-loss value;
--   CALCULO_FATURAMENTO          the billing method ('METODO_A', 'METODO_C'…);
--   UTILIZA_EMITENTE_TITULO      not 0: a manual title may name its issuer;
--   CONTA_CORRENTE_TITULO_RECEBER 1: a title names its bank account.
-- MOEDA_NACIONAL held a currency symbol until now; it becomes the index code.
ALTER TABLE talda.config_talda ALTER COLUMN moeda_nacional DROP DEFAULT;
ALTER TABLE talda.config_talda
    ALTER COLUMN moeda_nacional TYPE numeric(5)
    USING CASE WHEN moeda_nacional ~ '^[0-9]+$' THEN CAST(moeda_nacional AS numeric) ELSE 1 END;
ALTER TABLE talda.config_talda
    ALTER COLUMN moeda_nacional SET DEFAULT 1,
    ADD COLUMN moeda_estrangeira1             numeric(5),
    ADD COLUMN moeda_estrangeira2             numeric(5),
    ADD COLUMN plano_contas_unificado         numeric(1) DEFAULT 0,
    ADD COLUMN utiliza_academico              numeric(1) DEFAULT 0,
    ADD COLUMN codigo_cooperativa             numeric(5) DEFAULT 0,
    ADD COLUMN controla_lucro_perda           numeric(1) DEFAULT 0,
    ADD COLUMN calculo_faturamento            varchar(20),
    ADD COLUMN utiliza_emitente_titulo        numeric(1) DEFAULT 0,
    ADD COLUMN conta_corrente_titulo_receber  numeric(1) DEFAULT 1;
UPDATE talda.config_talda SET moeda_nacional = 1 WHERE moeda_nacional IS NULL;

-- Staff rights on receivable titles:
--   VISUALIZAR_TITULO_RECEBER  1 sees every title; 0 or null only those he created;
--   ALTERAR_TITULO             '1' may change the identification and amounts of
--                              titles that did not come from billing.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN visualizar_titulo_receber numeric(1) DEFAULT 1,
    ADD COLUMN alterar_titulo            varchar(1);

-- Company parameters the title detail reads.
ALTER TABLE talda_fin.parametros
    ADD COLUMN obrigatorio_objeto_custo numeric(1) DEFAULT 0 NOT NULL;
ALTER TABLE talda_ven.parametros
    ADD COLUMN desconto_abatimento_boleto    numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN codigo_instrucao_cancelamento numeric(5)
        CONSTRAINT fk_parametros_ven_instr_cancel REFERENCES talda_fin.instrucao_cobranca;

-- Company address lines, for the boleto e-mails, and the currency a
-- company's new titles are kept in (the index, added below).
ALTER TABLE talda_fis.empresa
    ADD COLUMN endereco      varchar(60),
    ADD COLUMN cep           varchar(9),
    ADD COLUMN codigo_indice numeric(5) DEFAULT 1;

-- Branches: CODIGO_EMPRESA_FILIAL is a branch of CODIGO_EMPRESA.
CREATE TABLE talda_fis.filial (
    codigo_empresa         numeric(5) NOT NULL CONSTRAINT fk_filial_empresa REFERENCES talda_fis.empresa,
    codigo_empresa_filial  numeric(5) NOT NULL CONSTRAINT fk_filial_filial REFERENCES talda_fis.empresa,
    CONSTRAINT pk_filial PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);
CREATE INDEX filial_filial ON talda_fis.filial (codigo_empresa_filial);

-- Banks, agencies and bank accounts. A bank flagged BANCO_CORRESPONDENTE
-- collects through a correspondent: its accounts name the correspondent's
-- account in SEQ_CONTA_CORRESPONDENTE. SEQUENCIAL_CONTA_CORRENTE of a bank is
-- its default account. An account is usable while ATIVA is 'S'.
CREATE TABLE talda_fin.banco (
    codigo_banco               numeric(5) CONSTRAINT pk_banco PRIMARY KEY,
    nome                       varchar(60) NOT NULL,
    banco_correspondente       numeric(1) DEFAULT 0 NOT NULL,
    sequencial_conta_corrente  numeric(10)
);

CREATE SEQUENCE talda_fin.sq_agencia;
CREATE TABLE talda_fin.agencia (
    sequencial_agencia  numeric(10) CONSTRAINT pk_agencia PRIMARY KEY,
    codigo_banco        numeric(5) NOT NULL CONSTRAINT fk_agencia_banco REFERENCES talda_fin.banco,
    codigo_agencia      varchar(10) NOT NULL,
    digito_agencia      varchar(2),
    nome                varchar(60)
);
CREATE INDEX agencia_banco ON talda_fin.agencia (codigo_banco, codigo_agencia);

CREATE SEQUENCE talda_fin.sq_conta_corrente;
CREATE TABLE talda_fin.conta_corrente (
    sequencial_conta_corrente  numeric(10) CONSTRAINT pk_conta_corrente PRIMARY KEY,
    codigo_banco               numeric(5) NOT NULL CONSTRAINT fk_conta_corrente_banco REFERENCES talda_fin.banco,
    sequencial_agencia         numeric(10) CONSTRAINT fk_conta_corrente_agencia REFERENCES talda_fin.agencia,
    codigo_empresa             numeric(5) CONSTRAINT fk_conta_corrente_empresa REFERENCES talda_fis.empresa,
    numero_conta               varchar(20) NOT NULL,
    digito_conta               varchar(2),
    nome                       varchar(60) NOT NULL,
    ativa                      varchar(1) DEFAULT 'S' NOT NULL
                               CONSTRAINT ck_conta_corrente_ativa CHECK (ativa IN ('S', 'N')),
    seq_conta_correspondente   numeric(10) CONSTRAINT fk_conta_corrente_corresp REFERENCES talda_fin.conta_corrente
);
CREATE INDEX conta_corrente_banco_numero ON talda_fin.conta_corrente (codigo_banco, numero_conta);
CREATE INDEX conta_corrente_numero ON talda_fin.conta_corrente (numero_conta);
ALTER TABLE talda_fin.banco
    ADD CONSTRAINT fk_banco_conta_corrente FOREIGN KEY (sequencial_conta_corrente)
        REFERENCES talda_fin.conta_corrente DEFERRABLE INITIALLY DEFERRED;

-- Currency indices (the real, the dollar, the euro…) and their value per day,
-- in national currency. MASCARA is the display pattern of amounts in it.
CREATE TABLE talda_fin.indice (
    codigo_indice  numeric(5) CONSTRAINT pk_indice PRIMARY KEY,
    descricao      varchar(60) NOT NULL,
    mascara        varchar(30),
    cifra          varchar(10)
);

CREATE TABLE talda_fin.cotacao_indice (
    codigo_indice  numeric(5) NOT NULL CONSTRAINT fk_cotacao_indice_indice REFERENCES talda_fin.indice,
    data           timestamp(0) NOT NULL,
    valor          numeric(18,8) NOT NULL,
    CONSTRAINT pk_cotacao_indice PRIMARY KEY (codigo_indice, data)
);

-- Ledger accounts of the financial area ("empenho"), grouped by kind: TIPO
-- 'R' revenue, 'I' non-operating, 'D' expense, 'C' cost. A title's account
-- must be active and visible to finance (TIPO_EMPENHO_FINANCEIRO = 1).
CREATE TABLE talda_ger.grupo_empenho (
    codigo_grupo_empenho  numeric(10) CONSTRAINT pk_grupo_empenho PRIMARY KEY,
    descricao             varchar(60) NOT NULL,
    tipo                  varchar(1) NOT NULL
);

CREATE TABLE talda_ger.empenho (
    codigo_empenho           numeric(12) CONSTRAINT pk_empenho PRIMARY KEY,
    descricao                varchar(100) NOT NULL,
    codigo_grupo_empenho     numeric(10) CONSTRAINT fk_empenho_grupo REFERENCES talda_ger.grupo_empenho,
    ativo                    numeric(1) DEFAULT 1 NOT NULL,
    tipo_empenho_financeiro  numeric(1) DEFAULT 1 NOT NULL
);
CREATE INDEX empenho_grupo ON talda_ger.empenho (codigo_grupo_empenho);

-- Cost objects, and the cost objects a ledger account may be apportioned to.
CREATE TABLE talda_ger.objeto_custo (
    codigo_objeto_custo  numeric(12) CONSTRAINT pk_objeto_custo PRIMARY KEY,
    descricao            varchar(100) NOT NULL,
    ativo                numeric(1) DEFAULT 1 NOT NULL
);

-- The unified chart: a ledger account whose CONTA is an "empenho" code;
-- POSSUI_CENTRO_CUSTO 1 when its entries go to cost centres; an account with
-- children (CODIGO_CONTA_PAI pointing at it) takes no entries.
ALTER TABLE talda_fis.conta_contabil
    ADD COLUMN possui_centro_custo numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN codigo_conta_pai    numeric(12)
        CONSTRAINT fk_conta_contabil_pai REFERENCES talda_fis.conta_contabil;
CREATE INDEX conta_contabil_pai ON talda_fis.conta_contabil (codigo_conta_pai);

CREATE TABLE talda_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil  numeric(12) NOT NULL
                           CONSTRAINT fk_conta_obj_custo_conta REFERENCES talda_fis.conta_contabil,
    codigo_objeto_custo    numeric(12) NOT NULL
                           CONSTRAINT fk_conta_obj_custo_objeto REFERENCES talda_ger.objeto_custo,
    CONSTRAINT pk_conta_contabil_objeto_custo PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);
CREATE INDEX conta_contabil_objeto_custo_obj ON talda_fis.conta_contabil_objeto_custo (codigo_objeto_custo);

CREATE SCHEMA pkg_conta_contabil;
GRANT USAGE ON SCHEMA pkg_conta_contabil TO talda_user;

-- 1 when the ledger account has child accounts (so takes no entries), else 0.
CREATE FUNCTION pkg_conta_contabil.possui_filhos(p_codigo_conta_contabil numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_fis.conta_contabil c
                              WHERE c.codigo_conta_pai = p_codigo_conta_contabil) THEN 1 ELSE 0 END;
$$;

-- Named accounting parameters: a number (VALOR_N) or a text (VALOR_C).
CREATE TABLE talda_fis.parametro_contabil (
    nome     varchar(60) CONSTRAINT pk_parametro_contabil PRIMARY KEY,
    valor_n  numeric,
    valor_c  varchar(200)
);

-- Holidays: a row without company holds for every company.
CREATE SEQUENCE talda_fin.sq_feriado;
CREATE TABLE talda_fin.feriado (
    id_feriado      numeric(10) CONSTRAINT pk_feriado PRIMARY KEY,
    data            timestamp(0) NOT NULL,
    codigo_empresa  numeric(5) CONSTRAINT fk_feriado_empresa REFERENCES talda_fis.empresa,
    descricao       varchar(60)
);
CREATE INDEX feriado_data ON talda_fin.feriado (data);

-- The national currency every installation has: the index MOEDA_NACIONAL
-- names by default.
INSERT INTO talda_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES
    (1, 'Real', '###,###,##0.00', 'R$');
ALTER TABLE talda_fis.empresa
    ADD CONSTRAINT fk_empresa_indice FOREIGN KEY (codigo_indice) REFERENCES talda_fin.indice;
