-- Payable titles and what their list, record and detail read, for src/payables.
-- One row of TITULO_PAGAR is one amount owed to a supplier (or to a client
-- paid as a supplier). Settlement, approval and electronic payment fill the
-- columns the list only reads (DATA_BAIXA, VALOR_PAGO, SITUACAO_APROVACAO,
-- STATUS_PAGFOR …) outside this module. Balances come from PKG_TITULO_PAGAR.

-- ---------------------------------------------------------------- switches

--   RECIBO_TITULO_PAGAR     1: the list offers the supplier payment receipt;
--   ATIVA_LOG_AUDITORIA     0: the audit rows of TALDA.LOG_TALDA are written.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS recibo_titulo_pagar  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ativa_log_auditoria  numeric(1) DEFAULT 1;

-- Per company: the default collection place of a new title, the longest
-- span from emission to due date (0 or less: none), whether approved or
-- visaed titles may still be changed, and how many approval steps a title
-- goes through.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS codigo_empresa_local_tit_pagar numeric(5),
    ADD COLUMN IF NOT EXISTS dias_vencimento_futuro_pagar   numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS altera_titulo_pagar            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS qtde_aprovacao_financeira      numeric(2) DEFAULT 1;

-- TALDA_RH.FUNCIONARIO.VISUALIZAR_TITULO_PAGAR (the employee's profile,
-- 790): 1 sees every payable title; 0 or null only the ones he created.

-- 'I': the supplier is inactive. Bank data of the supplier as payee.
ALTER TABLE talda_mat.fornecedor
    ADD COLUMN IF NOT EXISTS situacao         varchar(1) DEFAULT 'A',
    ADD COLUMN IF NOT EXISTS codigo_banco     numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia   varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia   varchar(2),
    ADD COLUMN IF NOT EXISTS conta_corrente   varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta     varchar(2);

-- The rate an exchange contract closed at, and the title it pays.
ALTER TABLE talda_fin.contrato_cambio
    ADD COLUMN IF NOT EXISTS valor_cambio             numeric(15,6),
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar  numeric(12);

-- ---------------------------------------------------------------- the title

CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_titulo_pagar;
CREATE TABLE IF NOT EXISTS talda_fin.titulo_pagar (
    sequencial_titulo_pagar        numeric(12) CONSTRAINT pk_titulo_pagar PRIMARY KEY,
    codigo_empenho                 numeric(12),
    codigo_fornecedor              numeric(12),
    data_emissao                   timestamp(0),
    data_vencimento_original       timestamp(0),
    data_vencimento                timestamp(0),
    valor                          numeric(15,2) DEFAULT 0 NOT NULL,
    numero_titulo                  varchar(30),
    multa                          numeric(15,2) DEFAULT 0,
    mora_diaria                    numeric(15,4) DEFAULT 0,
    desconto                       numeric(15,2) DEFAULT 0,
    data_desconto                  timestamp(0),
    sequencial_especie_titulo      numeric(10)
                                   CONSTRAINT fk_titulo_pagar_especie REFERENCES talda_fin.especie_titulo,
    origem                         varchar(1) DEFAULT 'D',
    abatimento                     numeric(15,2) DEFAULT 0,
    despesas                       numeric(15,2) DEFAULT 0,
    codigo_empresa                 numeric(5) NOT NULL
                                   CONSTRAINT fk_titulo_pagar_empresa REFERENCES talda_fis.empresa,
    codigo_indice                  numeric(5) CONSTRAINT fk_titulo_pagar_indice REFERENCES talda_fin.indice,
    numero_titulo_banco            varchar(30),
    codigo_objeto_custo            numeric(12),
    codigo_banco                   numeric(5),
    desconto_diario                numeric(15,2) DEFAULT 0,
    juros_multa                    numeric(9,4) DEFAULT 0,
    juros_mora                     numeric(9,4) DEFAULT 0,
    codigo_usuario                 numeric(10),
    id_contrato                    numeric(12),
    valor_juros                    numeric(15,2) DEFAULT 0,
    observacao                     varchar(1024),
    usuario_criacao                varchar(30),
    codigo_empresa_local           numeric(5) NOT NULL
                                   CONSTRAINT fk_titulo_pagar_empresa_local REFERENCES talda_fis.empresa,
    modalidade_pagamento           varchar(2) DEFAULT '00',
    campo_livre                    varchar(25),
    codigo_agencia_fornecedor      varchar(10),
    digito_agencia_fornecedor      varchar(2),
    codigo_banco_fornecedor        numeric(5),
    conta_corrente_fornecedor      varchar(20),
    digito_conta_fornecedor        varchar(2),
    tipo_documento                 varchar(2),
    finalidade_doc                 varchar(2),
    tipo_conta                     varchar(2),
    instrucao                      varchar(2),
    carteira                       varchar(3),
    fator_vencimento               varchar(4),
    digito_codigo_barra            varchar(1),
    nosso_numero                   varchar(20),
    razao_social_favorecido        varchar(60),
    tipo_pessoa_favorecido         varchar(1),
    cnpj_cpf_favorecido            varchar(18),
    valor_documento                numeric(15,2) DEFAULT 0,
    valor_carteira                 numeric(15,2) DEFAULT 0,
    documento                      varchar(30),
    taxa_boleto                    numeric(15,2) DEFAULT 0,
    tipo_desconto                  varchar(1) DEFAULT 'P'
                                   CONSTRAINT ck_titulo_pagar_tipo_desconto CHECK (tipo_desconto IN ('P', 'V')),
    sequencial_nota_entrada        numeric(12),
    data_fechamento_cambio         timestamp(0),
    valor_fechamento_cambio        numeric(15,4) DEFAULT 0,
    compra_gado_aprovada           numeric(1),
    id_boletim_ocorrencia_dev      numeric(12),
    id_boletim_ocorrencia_gnre     numeric(12),
    sequencial_tributacao_entrada  numeric(12),
    codigo_favorecido              numeric(12),
    id_cte_viagem                  numeric(12),
    id_adiantamento_fornecedor     numeric(12),
    sequencial_romaneio            numeric(12),
    observacao_pagfor              varchar(40),
    id_conta_corrente_entidade     numeric(12),
    id_contrato_cambio             numeric(12),
    -- Kept by settlement, approval and electronic payment.
    data_baixa                     timestamp(0),
    valor_pago                     numeric(15,2) DEFAULT 0,
    justificativa                  varchar(255),
    usuario_baixa                  varchar(30),
    codigo_tipo_baixa              numeric(5),
    numero_recno_dataflex          numeric(12),
    finalidade_cheque              varchar(60),
    finalidade_titulo              varchar(60),
    codigo_representante           numeric(10),
    codigo_cliente                 numeric(12),
    pedido_cheque                  numeric(1) DEFAULT 0,
    ano_nosso_numero               numeric(4),
    status_pagfor                  varchar(1),
    data_baixa_pagfor              timestamp(0),
    usuario_aprovacao_pagto        varchar(30),
    data_aprovacao_pagto           timestamp(0),
    situacao_aprovacao             varchar(1) DEFAULT 'N'
                                   CONSTRAINT ck_titulo_pagar_situacao CHECK (situacao_aprovacao IN ('N', 'V', 'A', 'R')),
    usuario_redirecionamento       varchar(30),
    data_redirecionamento          timestamp(0),
    data_integracao                timestamp(0),
    data_envio                     timestamp(0),
    data_criacao                   timestamp(0) DEFAULT localtimestamp(0),
    excluir_fluxo_caixa            numeric(1) DEFAULT 0,
    id_integracao_contabil         numeric(12),
    titulo_icms_frete              numeric(1) DEFAULT 0,
    pagamento_antecipado_liberado  numeric(1) DEFAULT 0,
    CONSTRAINT ck_titulo_pagar_origem CHECK (origem IN ('M', 'T', 'A', 'D', 'P', 'C', 'O', 'L'))
);
-- The list's usual roads: open titles of a company by due date, a
-- supplier's titles, an invoice's titles, the creator's own.
CREATE INDEX IF NOT EXISTS titulo_pagar_empresa_aberto
    ON talda_fin.titulo_pagar (codigo_empresa, data_vencimento) WHERE data_baixa IS NULL;
CREATE INDEX IF NOT EXISTS titulo_pagar_empresa_vencimento
    ON talda_fin.titulo_pagar (codigo_empresa, data_vencimento);
CREATE INDEX IF NOT EXISTS titulo_pagar_fornecedor ON talda_fin.titulo_pagar (codigo_fornecedor);
CREATE INDEX IF NOT EXISTS titulo_pagar_nota_entrada
    ON talda_fin.titulo_pagar (sequencial_nota_entrada) WHERE sequencial_nota_entrada IS NOT NULL;
CREATE INDEX IF NOT EXISTS titulo_pagar_usuario_criacao ON talda_fin.titulo_pagar (usuario_criacao);
CREATE INDEX IF NOT EXISTS titulo_pagar_numero ON talda_fin.titulo_pagar (numero_titulo);
CREATE INDEX IF NOT EXISTS contrato_cambio_titulo_pagar
    ON talda_fin.contrato_cambio (sequencial_titulo_pagar) WHERE sequencial_titulo_pagar IS NOT NULL;

-- Approval rows now also belong to payable titles: 'N' pending, 'V' visa,
-- 'A' approval, 'R' rejection.
ALTER TABLE talda_fin.titulo_pagar_aprovacao
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar numeric(12)
        CONSTRAINT fk_titulo_pagar_aprov_titulo REFERENCES talda_fin.titulo_pagar ON DELETE CASCADE;
ALTER TABLE talda_fin.titulo_pagar_aprovacao DROP CONSTRAINT IF EXISTS ck_titulo_pagar_aprov_tipo;
ALTER TABLE talda_fin.titulo_pagar_aprovacao
    ADD CONSTRAINT ck_titulo_pagar_aprov_tipo CHECK (tipo IN ('V', 'A', 'R', 'N'));
CREATE INDEX IF NOT EXISTS titulo_pagar_aprovacao_titulo
    ON talda_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo)
    WHERE sequencial_titulo_pagar IS NOT NULL;

-- ---------------------------------------------------------------- around it

-- The species each database user may give a payable title (USUARIO upper case).
CREATE TABLE IF NOT EXISTS talda_fin.especie_titulo_usuario (
    id_especie_titulo  numeric(10) NOT NULL
                       CONSTRAINT fk_especie_titulo_usuario_especie REFERENCES talda_fin.especie_titulo,
    usuario            varchar(30) NOT NULL,
    CONSTRAINT pk_especie_titulo_usuario PRIMARY KEY (usuario, id_especie_titulo)
);

-- Contracts a title of origin 'T' is charged to; TIPO 'FO', 'DP', 'CG' are
-- supplier contracts.
CREATE TABLE IF NOT EXISTS talda_fin.tipo_contrato (
    id_tipo_contrato  numeric(10) CONSTRAINT pk_tipo_contrato PRIMARY KEY,
    descricao         varchar(60) NOT NULL,
    tipo              varchar(2) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_fin.contrato (
    id_contrato        numeric(12) CONSTRAINT pk_contrato PRIMARY KEY,
    id_tipo_contrato   numeric(10) NOT NULL CONSTRAINT fk_contrato_tipo REFERENCES talda_fin.tipo_contrato,
    codigo_fornecedor  numeric(12) CONSTRAINT fk_contrato_fornecedor REFERENCES talda_mat.fornecedor,
    descricao          varchar(60)
);

-- Occurrence kinds of payable titles and the occurrences of each title. An
-- occurrence of a numeric kind that changes the abatement ('N', 'A', 'A',
-- ATUALIZA_TITULO 1) adds COMPLEMENTO to the title's abatement.
CREATE TABLE IF NOT EXISTS talda_fin.ocorrencia_pagar (
    id_ocorrencia_pagar  numeric(10) CONSTRAINT pk_ocorrencia_pagar PRIMARY KEY,
    descricao            varchar(60) NOT NULL,
    tipo_complemento     varchar(1),
    campo_modificacao    varchar(1),
    tipo_modificacao     varchar(1),
    atualiza_titulo      numeric(1) DEFAULT 0
);
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_historico_ocorrencia;
CREATE TABLE IF NOT EXISTS talda_fin.historico_ocorrencia (
    id_historico_ocorrencia  numeric(12) DEFAULT nextval('talda_fin.sq_historico_ocorrencia')
                             CONSTRAINT pk_historico_ocorrencia PRIMARY KEY,
    sequencial_titulo_pagar  numeric(12) NOT NULL
                             CONSTRAINT fk_historico_ocorrencia_titulo REFERENCES talda_fin.titulo_pagar
                             ON DELETE CASCADE,
    id_ocorrencia_pagar      numeric(10) NOT NULL
                             CONSTRAINT fk_historico_ocorrencia_tipo REFERENCES talda_fin.ocorrencia_pagar,
    complemento              varchar(255),
    usuario                  varchar(30) DEFAULT session_user,
    data                     timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX IF NOT EXISTS historico_ocorrencia_titulo
    ON talda_fin.historico_ocorrencia (sequencial_titulo_pagar);

-- Bank accounts through which a supplier's entity pays a favoured entity.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_conta_corrente_entidade;
CREATE TABLE IF NOT EXISTS talda_fin.conta_corrente_entidade (
    id_conta_corrente_entidade  numeric(12) CONSTRAINT pk_conta_corrente_entidade PRIMARY KEY,
    id_entidade                 numeric(12) NOT NULL,
    id_entidade_favorecido      numeric(12),
    codigo_banco                numeric(5),
    agencia                     varchar(10),
    digito_agencia              varchar(2),
    conta                       varchar(20),
    digito_conta                varchar(2),
    tipo_pessoa_favorecido      varchar(1),
    cnpj_cpf_favorecido         varchar(20)
);
CREATE INDEX IF NOT EXISTS conta_corrente_entidade_entidade
    ON talda_fin.conta_corrente_entidade (id_entidade, id_entidade_favorecido);

-- Items of electronic payment files; RETORNO null while the bank has not
-- answered.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_item_pagamento_eletronico;
CREATE TABLE IF NOT EXISTS talda_fin.item_pagamento_eletronico (
    id_item_pagamento_eletronico  numeric(12) DEFAULT nextval('talda_fin.sq_item_pagamento_eletronico')
                                  CONSTRAINT pk_item_pagamento_eletronico PRIMARY KEY,
    sequencial_pagamento          numeric(12),
    sequencial_titulo_pagar       numeric(12) NOT NULL
                                  CONSTRAINT fk_item_pag_eletronico_titulo REFERENCES talda_fin.titulo_pagar
                                  ON DELETE CASCADE,
    retorno                       varchar(1)
);
CREATE INDEX IF NOT EXISTS item_pagamento_eletronico_titulo
    ON talda_fin.item_pagamento_eletronico (sequencial_titulo_pagar) WHERE retorno IS NULL;

-- Payments of a payable title, each through a bank movement; MOEDA_PAGAMENTO
-- the index the payment was made in, VALOR_MOEDA its amount there.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_pagamento_titulo;
CREATE TABLE IF NOT EXISTS talda_fin.pagamento_titulo (
    id_pagamento_titulo            numeric(12) DEFAULT nextval('talda_fin.sq_pagamento_titulo')
                                   CONSTRAINT pk_pagamento_titulo PRIMARY KEY,
    sequencial_titulo_pagar        numeric(12) NOT NULL
                                   CONSTRAINT fk_pagamento_titulo_titulo REFERENCES talda_fin.titulo_pagar
                                   ON DELETE CASCADE,
    sequencial_movimento_bancario  numeric(12),
    data_pagamento                 timestamp(0) NOT NULL,
    valor                          numeric(15,2) DEFAULT 0 NOT NULL,
    juros                          numeric(15,2) DEFAULT 0,
    desconto                       numeric(15,2) DEFAULT 0,
    moeda_pagamento                numeric(5),
    valor_moeda                    numeric(15,2)
);
CREATE INDEX IF NOT EXISTS pagamento_titulo_titulo ON talda_fin.pagamento_titulo (sequencial_titulo_pagar);

-- Payments of a title made through a supplier invoice (fatura).
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_pagamento_fatura;
CREATE TABLE IF NOT EXISTS talda_fin.pagamento_fatura (
    id_pagamento_fatura      numeric(12) DEFAULT nextval('talda_fin.sq_pagamento_fatura')
                             CONSTRAINT pk_pagamento_fatura PRIMARY KEY,
    sequencial_titulo_pagar  numeric(12) NOT NULL
                             CONSTRAINT fk_pagamento_fatura_titulo REFERENCES talda_fin.titulo_pagar
                             ON DELETE CASCADE,
    sequencial_fatura        numeric(12),
    data_pagamento           timestamp(0) NOT NULL,
    valor                    numeric(15,2) DEFAULT 0 NOT NULL
);
CREATE INDEX IF NOT EXISTS pagamento_fatura_titulo ON talda_fin.pagamento_fatura (sequencial_titulo_pagar);

-- Cancelled electronic payments of a title.
CREATE TABLE IF NOT EXISTS talda_fin.historico_cancelamento_pagfor (
    id_historico_cancelamento  bigint GENERATED BY DEFAULT AS IDENTITY
                               CONSTRAINT pk_historico_cancelamento_pagfor PRIMARY KEY,
    sequencial_titulo_pagar    numeric(12) NOT NULL,
    sequencial_pagamento       numeric(12),
    id_titulo_pagar_modalidade numeric(12),
    data_pagamento             timestamp(0),
    retorno                    varchar(1),
    data_baixa                 timestamp(0),
    usuario_cancelamento       varchar(30),
    data_cancelamento          timestamp(0)
);
CREATE INDEX IF NOT EXISTS historico_cancelamento_pagfor_titulo
    ON talda_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);

-- Sales orders behind an incoming invoice: the invoice's export invoices
-- and their orders.
CREATE TABLE IF NOT EXISTS talda_ven.ordem_venda (
    id_ordem_venda                 numeric(12) CONSTRAINT pk_ordem_venda PRIMARY KEY,
    id_invoice                     numeric(12) NOT NULL,
    numero_ordem_venda             varchar(30),
    numero_referencia_frigorifico  varchar(30),
    numero_referencia_cliente      varchar(30)
);
CREATE INDEX IF NOT EXISTS ordem_venda_invoice ON talda_ven.ordem_venda (id_invoice);
CREATE TABLE IF NOT EXISTS talda_mat.nota_entrada_invoice (
    sequencial_nota_entrada  numeric(12) NOT NULL,
    id_invoice               numeric(12) NOT NULL,
    CONSTRAINT pk_nota_entrada_invoice PRIMARY KEY (sequencial_nota_entrada, id_invoice)
);
ALTER TABLE talda_mat.vencimentos_nota
    ADD COLUMN IF NOT EXISTS sequencial_titulo_pagar numeric(12),
    ADD COLUMN IF NOT EXISTS id_invoice              numeric(12);
CREATE INDEX IF NOT EXISTS vencimentos_nota_titulo_pagar
    ON talda_mat.vencimentos_nota (sequencial_titulo_pagar) WHERE sequencial_titulo_pagar IS NOT NULL;

-- School enrolments: a title of origin 'C' names one in DOCUMENTO.
CREATE SCHEMA IF NOT EXISTS talda_acad;
GRANT USAGE ON SCHEMA talda_acad TO talda_user;
CREATE TABLE IF NOT EXISTS talda_acad.curso (
    id_curso        numeric(10) CONSTRAINT pk_curso PRIMARY KEY,
    codigo_empresa  numeric(5) NOT NULL,
    descricao       varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_acad.serie (
    id_serie   numeric(10) CONSTRAINT pk_serie PRIMARY KEY,
    id_curso   numeric(10) NOT NULL CONSTRAINT fk_serie_curso REFERENCES talda_acad.curso,
    descricao  varchar(60) NOT NULL
);
CREATE TABLE IF NOT EXISTS talda_acad.matricula (
    id_matricula           numeric(12) CONSTRAINT pk_matricula PRIMARY KEY,
    id_serie               numeric(10) NOT NULL CONSTRAINT fk_matricula_serie REFERENCES talda_acad.serie,
    id_pessoa_contratante  numeric(12)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA talda_acad TO talda_user;

-- The audit rows a list writes when auditing is on.
CREATE TABLE IF NOT EXISTS talda.log_talda (
    id_log_talda  bigint GENERATED BY DEFAULT AS IDENTITY CONSTRAINT pk_log_talda PRIMARY KEY,
    usuario       varchar(30),
    data          timestamp(0),
    form          varchar(100),
    action        varchar(30),
    observacao    varchar(4000)
);

-- ---------------------------------------------------------------- balances

-- Balances of a payable title on a day. The row forms take what was paid
-- by that day, so that they stay single expressions the planner inlines
-- into a list's statement (which reads each title's payments once); the
-- key forms read the title and its payments themselves.

-- What has been paid of a title up to a day (inclusive), in national currency.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.pago(t talda_fin.titulo_pagar, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT sum(p.valor) FROM talda_fin.pagamento_titulo p
                      WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                        AND (p_data IS NULL
                             OR p.data_pagamento < date_trunc('day', p_data) + interval '1 day')), 0);
$$;

-- What has been paid up to a day in the title's own index (the amounts paid
-- in that index, the others at the day's value).
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.liquidado(t talda_fin.titulo_pagar, p_data timestamp,
                                                      p_codigo_indice numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT sum(CASE WHEN p.moeda_pagamento = p_codigo_indice
                                     THEN coalesce(p.valor_moeda, p.valor)
                                     WHEN talda_fin.valor_indice(p_codigo_indice, p_data) = 0 THEN 0
                                     ELSE p.valor / talda_fin.valor_indice(p_codigo_indice, p_data) END)
                       FROM talda_fin.pagamento_titulo p
                      WHERE p.sequencial_titulo_pagar = t.sequencial_titulo_pagar
                        AND p.data_pagamento < date_trunc('day', p_data) + interval '1 day'), 0);
$$;

-- The open face value on a day, given what was paid by then: value less
-- abatement and payments; 0 once settled.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.aberto(t talda_fin.titulo_pagar, p_data timestamp,
                                                   p_pago numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN t.data_baixa IS NOT NULL
                     AND t.data_baixa < date_trunc('day', p_data) + interval '1 day' THEN 0
                ELSE greatest(t.valor - coalesce(t.abatimento, 0) - coalesce(p_pago, 0), 0)
           END;
$$;

-- What the title costs if paid on that day, given what was paid by then:
-- the open value with the fine and the daily interest once past its
-- original due date, the interest amount and expenses, less a discount
-- still in force and the early-payment discount. A title without an
-- original due date carries no fine and no interest.
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.atualizado(t talda_fin.titulo_pagar, p_data timestamp,
                                                       p_pago numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN t.data_baixa IS NOT NULL
                     AND t.data_baixa < date_trunc('day', p_data) + interval '1 day' THEN 0
           ELSE round(pkg_titulo_pagar.aberto(t, p_data, p_pago)
                + CASE WHEN t.data_vencimento_original IS NOT NULL
                            AND date_trunc('day', p_data) > t.data_vencimento_original
                       THEN coalesce(t.multa, 0)
                            + coalesce(t.mora_diaria, 0)
                              * (CAST(p_data AS date) - CAST(t.data_vencimento_original AS date))
                       ELSE 0 END
                + coalesce(t.valor_juros, 0) + coalesce(t.despesas, 0)
                - CASE WHEN t.data_desconto IS NOT NULL AND t.data_desconto >= date_trunc('day', p_data)
                       THEN CASE WHEN t.tipo_desconto = 'P' THEN coalesce(t.desconto, 0) / 100 * t.valor
                                 ELSE coalesce(t.desconto, 0) END
                       ELSE 0 END
                - CASE WHEN t.data_vencimento_original IS NOT NULL
                            AND t.data_vencimento_original > date_trunc('day', p_data)
                       THEN coalesce(t.desconto_diario, 0)
                            * (CAST(t.data_vencimento_original AS date) - CAST(p_data AS date))
                       ELSE 0 END, 2)
           END;
$$;

CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_pago(p_chave numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_pagar.pago(t, p_data) FROM talda_fin.titulo_pagar t
     WHERE t.sequencial_titulo_pagar = p_chave;
$$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_liquidado(p_chave numeric, p_data timestamp,
                                                            p_codigo_indice numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_pagar.liquidado(t, p_data, p_codigo_indice) FROM talda_fin.titulo_pagar t
     WHERE t.sequencial_titulo_pagar = p_chave;
$$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_aberto(p_chave numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_pagar.aberto(t, p_data, pkg_titulo_pagar.pago(t, p_data)) FROM talda_fin.titulo_pagar t
     WHERE t.sequencial_titulo_pagar = p_chave;
$$;
CREATE OR REPLACE FUNCTION pkg_titulo_pagar.valor_atualizado(p_chave numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT pkg_titulo_pagar.atualizado(t, p_data, pkg_titulo_pagar.pago(t, p_data)) FROM talda_fin.titulo_pagar t
     WHERE t.sequencial_titulo_pagar = p_chave;
$$;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA pkg_titulo_pagar TO talda_user;

-- The payee's name of each title, for the record's "Favorecido": the client
-- when the title pays a client, else the supplier. Set-based so that lists
-- can join it; the key form serves single look-ups.
CREATE OR REPLACE VIEW talda_fin.v_descricao_titulo_pagar AS
    SELECT t.sequencial_titulo_pagar,
           coalesce(c.razao_social, f.razao_social) descricao
      FROM talda_fin.titulo_pagar t
      LEFT JOIN talda_fin.cliente c ON c.codigo_cliente = t.codigo_cliente
      LEFT JOIN talda_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor;
CREATE OR REPLACE FUNCTION talda_fin.descricao_titulo(p_chave numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT v.descricao FROM talda_fin.v_descricao_titulo_pagar v WHERE v.sequencial_titulo_pagar = p_chave;
$$;

-- The payable titles with their names and balances today, for reports and
-- queries outside the screens.
CREATE OR REPLACE VIEW talda_fin.v_titulo_pagar AS
    SELECT t.*,
           e.codigo_especie,
           f.razao_social razao_social_fornecedor,
           pkg_titulo_pagar.aberto(t, localtimestamp(0), pkg_titulo_pagar.pago(t, localtimestamp(0))) valor_aberto,
           pkg_titulo_pagar.atualizado(t, localtimestamp(0), pkg_titulo_pagar.pago(t, localtimestamp(0))) valor_atualizado
      FROM talda_fin.titulo_pagar t
      LEFT JOIN talda_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo
      LEFT JOIN talda_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor;
GRANT SELECT ON talda_fin.v_titulo_pagar, talda_fin.v_descricao_titulo_pagar TO talda_user;

-- Cost rows of a title: how its value is spread over ledger accounts and
-- cost objects.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_custo_titulo_pagar;
CREATE TABLE IF NOT EXISTS talda_fin.custo_titulo_pagar (
    id_custo_titulo_pagar    numeric(12) DEFAULT nextval('talda_fin.sq_custo_titulo_pagar')
                             CONSTRAINT pk_custo_titulo_pagar PRIMARY KEY,
    sequencial_titulo_pagar  numeric(12) NOT NULL
                             CONSTRAINT fk_custo_titulo_pagar_titulo REFERENCES talda_fin.titulo_pagar
                             ON DELETE CASCADE,
    codigo_empenho           numeric(12),
    codigo_objeto_custo      numeric(12),
    valor                    numeric(15,2) DEFAULT 0 NOT NULL
);
CREATE INDEX IF NOT EXISTS custo_titulo_pagar_titulo ON talda_fin.custo_titulo_pagar (sequencial_titulo_pagar);

-- The shortest span from emission to due date a company accepts for its
-- payable titles, and the same per ledger account ("empenho"); the account's
-- figure, when its cost rows have one, wins.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS dias_minimo_vencimento numeric(5) DEFAULT 0;
CREATE TABLE IF NOT EXISTS talda_fin.parametros_empenho (
    codigo_empresa          numeric(5) NOT NULL,
    codigo_empenho          numeric(12) NOT NULL,
    dias_minimo_vencimento  numeric(5),
    CONSTRAINT pk_parametros_empenho PRIMARY KEY (codigo_empresa, codigo_empenho)
);

-- Conversions of payable titles: each item takes an origin title to a
-- destination title.
CREATE TABLE IF NOT EXISTS talda_fin.item_conversao_pagar (
    id_item_conversao_pagar    bigint GENERATED BY DEFAULT AS IDENTITY
                               CONSTRAINT pk_item_conversao_pagar PRIMARY KEY,
    sequencial_conversao       numeric(12) NOT NULL,
    sequencial_titulo_origem   numeric(12),
    sequencial_titulo_destino  numeric(12)
);
CREATE INDEX IF NOT EXISTS item_conversao_pagar_destino
    ON talda_fin.item_conversao_pagar (sequencial_titulo_destino);

-- Electronic payments sent to a bank; their items are ITEM_PAGAMENTO_ELETRONICO.
CREATE TABLE IF NOT EXISTS talda_fin.pagamento_eletronico (
    sequencial_pagamento  numeric(12) CONSTRAINT pk_pagamento_eletronico PRIMARY KEY,
    numero_pagamento      numeric(12),
    codigo_banco          numeric(5),
    data_pagamento        timestamp(0)
);
