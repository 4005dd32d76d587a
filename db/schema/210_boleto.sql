-- Boleto issuing registers, storage and routines for src/boleto.
-- Boleto issuing: what the issuing service reads of banks, accounts, species,
-- wallets and instructions, what it stores with each boleto, and the database
-- routines it calls (nosso número, instalment, payee code).
--
-- Columns are added with IF NOT EXISTS: the bank registry screens extend the
-- same tables.

-- Banks: payment place, the payee code when numbering runs per bank, the last
-- nosso número used per bank, the boleto observation and which number the
-- boleto shows as document ('P' order, 'N' invoice, else the title's).
ALTER TABLE talda_fin.banco
    ADD COLUMN IF NOT EXISTS local_pagamento          varchar(200),
    ADD COLUMN IF NOT EXISTS codigo_empresa_banco     varchar(20),
    ADD COLUMN IF NOT EXISTS digito_empresa_banco     varchar(2),
    ADD COLUMN IF NOT EXISTS tipo_numeracao_boleto    varchar(1) DEFAULT 'B',
    ADD COLUMN IF NOT EXISTS numero_boleto            numeric(20) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS observacao_boleto        varchar(4000),
    ADD COLUMN IF NOT EXISTS numero_documento_boleto  varchar(1);

-- Current accounts: the nosso-número range granted by the bank and its
-- warning, the payee identity at the bank, guarantor and payee address
-- printing, and the account's own boleto observation.
ALTER TABLE talda_fin.conta_corrente
    ADD COLUMN IF NOT EXISTS numero_boleto                   numeric(20) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS nosso_numero_ini                numeric(20),
    ADD COLUMN IF NOT EXISTS nosso_numero_fim                numeric(20),
    ADD COLUMN IF NOT EXISTS flag_mensagem                   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS quantidade_resta_msg            numeric(10) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_cedente                  varchar(20),
    ADD COLUMN IF NOT EXISTS digito_cedente                  varchar(2),
    ADD COLUMN IF NOT EXISTS codigo_operacao                 varchar(20),
    ADD COLUMN IF NOT EXISTS codigo_convenio_pagamento       varchar(20),
    ADD COLUMN IF NOT EXISTS codigo_empresa_banco            varchar(20),
    ADD COLUMN IF NOT EXISTS identificacao_empresa_cobranca  varchar(20),
    ADD COLUMN IF NOT EXISTS uso_banco_cobranca              varchar(10),
    ADD COLUMN IF NOT EXISTS tipo_conta                      varchar(2),
    ADD COLUMN IF NOT EXISTS cip                             varchar(3),
    ADD COLUMN IF NOT EXISTS boleto_responsabilidade         varchar(1),
    ADD COLUMN IF NOT EXISTS imprime_digito_verificador      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS nosso_numero_regra_padrao       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_digitavel_recib_pagador   varchar(60),
    ADD COLUMN IF NOT EXISTS prefixo_boleto                  varchar(10),
    ADD COLUMN IF NOT EXISTS posto_agencia                   varchar(5),
    ADD COLUMN IF NOT EXISTS nome_cedente                    varchar(100),
    ADD COLUMN IF NOT EXISTS nome_beneficiario               varchar(100),
    ADD COLUMN IF NOT EXISTS imprime_endereco_cedente        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS endereco_cedente                varchar(200),
    ADD COLUMN IF NOT EXISTS complemento_cedente             varchar(100),
    ADD COLUMN IF NOT EXISTS imprime_sacador_avalista        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS sacador_avalista                varchar(100),
    ADD COLUMN IF NOT EXISTS sacador_avalista_cnpj           varchar(20),
    ADD COLUMN IF NOT EXISTS utiliza_cobrebemx               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_observacao_boleto       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS observacao_boleto               varchar(4000),
    ADD COLUMN IF NOT EXISTS gerar_obs_padrao_variaveis      numeric(1) DEFAULT 0;

-- Wallets of a bank: the code printed, registered or not, days to protest.
CREATE SEQUENCE talda_fin.sq_carteira_cobranca;
CREATE TABLE talda_fin.carteira_cobranca (
    id_carteira_cobranca    numeric(10) CONSTRAINT pk_carteira_cobranca PRIMARY KEY,
    codigo_banco            numeric(5) NOT NULL CONSTRAINT fk_carteira_cobranca_banco REFERENCES talda_fin.banco,
    descricao               varchar(60) NOT NULL,
    carteira_impressao      varchar(5),
    tipo_cobranca_carteira  numeric(1) DEFAULT 0 NOT NULL,
    dias_protesto           numeric(3) DEFAULT 0 NOT NULL
);

-- Collection species: wallet, acceptance, printed species, the boleto kind and
-- which due date the boleto prints ('O' the original one).
ALTER TABLE talda_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS carteira                   varchar(5),
    ADD COLUMN IF NOT EXISTS id_carteira_cobranca       numeric(10)
                             CONSTRAINT fk_especie_cobranca_carteira REFERENCES talda_fin.carteira_cobranca,
    ADD COLUMN IF NOT EXISTS aceite_cobranca            varchar(1) DEFAULT 'N',
    ADD COLUMN IF NOT EXISTS especie_boleto             varchar(5) DEFAULT 'DM',
    ADD COLUMN IF NOT EXISTS tipo_identificador_boleto  numeric(2) DEFAULT 4,
    ADD COLUMN IF NOT EXISTS cobranca_registrada        numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS impressao_vencimento_fat   varchar(1);

-- Titles: the linha digitável of the newest boleto and the authorisation code
-- of a supplier-financed title.
ALTER TABLE talda_fin.titulo_receber
    ADD COLUMN IF NOT EXISTS linha_digitavel_boleto       varchar(60),
    ADD COLUMN IF NOT EXISTS supplier_codigo_autorizacao  varchar(60);

-- Instructions: how an abatement instruction changes the value ('S' lowers it),
-- the bank's instructions not to send, and the client's fixed complements.
ALTER TABLE talda_fin.instrucao_cobranca
    ADD COLUMN IF NOT EXISTS tipo_modificacao varchar(1);

CREATE TABLE talda_fin.instrucao_banco (
    codigo_banco               numeric(5) NOT NULL CONSTRAINT fk_instrucao_banco_banco REFERENCES talda_fin.banco,
    codigo_instrucao_cobranca  numeric(5) NOT NULL
                               CONSTRAINT fk_instrucao_banco_instrucao REFERENCES talda_fin.instrucao_cobranca,
    nao_enviar                 numeric(1) DEFAULT 0 NOT NULL,
    CONSTRAINT pk_instrucao_banco PRIMARY KEY (codigo_banco, codigo_instrucao_cobranca)
);

CREATE SEQUENCE talda_fin.sq_instrucao_cliente;
CREATE TABLE talda_fin.instrucao_cliente (
    id_instrucao_cliente       numeric(12) CONSTRAINT pk_instrucao_cliente PRIMARY KEY,
    codigo_cliente             numeric(12) NOT NULL
                               CONSTRAINT fk_instrucao_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_instrucao_cobranca  numeric(5) NOT NULL
                               CONSTRAINT fk_instrucao_cliente_instrucao REFERENCES talda_fin.instrucao_cobranca,
    complemento                varchar(100)
);
CREATE INDEX instrucao_cliente_cliente ON talda_fin.instrucao_cliente (codigo_cliente);

-- Company switches: boleto e-mail with its auto text, the delivery receipt,
-- the minimum boleto value; the user's preference to view issued documents.
ALTER TABLE talda_fin.parametros
    ADD COLUMN IF NOT EXISTS enviar_email_boleto          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_auto_texto                numeric(10),
    ADD COLUMN IF NOT EXISTS imprime_comprovante_entrega  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS caminho_imagens_cobrebemx    varchar(255);
ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS valor_minimo_boleto  numeric(15,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS taxa_adicional       numeric(15,2) DEFAULT 0;
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS modo_emissao_documento_edoc varchar(1);
ALTER TABLE talda_fis.empresa
    ADD COLUMN IF NOT EXISTS bairro varchar(40);
-- How the billing computes daily interest and fines ('METODO_C': a
-- percentage of the value).
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS calculo_mora   varchar(20),
    ADD COLUMN IF NOT EXISTS calculo_multa  varchar(20);
-- Clients whose invoices do not e-mail a boleto when billed.
ALTER TABLE talda_fin.cliente
    ADD COLUMN IF NOT EXISTS nao_emite_boleto_faturamento numeric(1) DEFAULT 0;

-- The stored boleto: its eight instruction lines and the printed message.
ALTER TABLE talda_fin.titulo_receber_boleto
    ADD COLUMN IF NOT EXISTS linha_instrucao_1  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_2  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_3  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_4  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_5  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_6  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_7  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_8  varchar(70),
    ADD COLUMN IF NOT EXISTS mensagem_completa  varchar(4000);
CREATE INDEX IF NOT EXISTS titulo_receber_boleto_titulo
    ON talda_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);

-- Negative-record (Serasa PEFIN) items carry their own boleto.
ALTER TABLE talda_fin.serasa_pefin_item
    ADD COLUMN IF NOT EXISTS sequencial_titulo_receber numeric(12)
        CONSTRAINT fk_serasa_pefin_item_titulo REFERENCES talda_fin.titulo_receber;
ALTER TABLE talda_fin.serasa_pefin_item
    ADD COLUMN IF NOT EXISTS boleto_impresso    bytea,
    ADD COLUMN IF NOT EXISTS nome_arquivo       varchar(255),
    ADD COLUMN IF NOT EXISTS linha_digitavel    varchar(60),
    ADD COLUMN IF NOT EXISTS local_pagamento    varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_1  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_2  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_3  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_4  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_5  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_6  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_7  varchar(70),
    ADD COLUMN IF NOT EXISTS linha_instrucao_8  varchar(70);

-- TALDA_FIN.PARCELA: the title's instalment as three digits, read from the
-- number after the last '/' or '-' of the title number; '001' when none.
CREATE FUNCTION talda_fin.parcela(p_sequencial_titulo_receber numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT lpad(coalesce(nullif(substring(t.numero_titulo FROM '[/-]([0-9]{1,3})$'), ''), '1'), 3, '0')
      FROM talda_fin.titulo_receber t
     WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber;
$$;

-- TALDA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE: the payee code as the bank
-- prints it: digits only, its check digit after a '-' for the banks that
-- show one apart (Bradesco, Itaú, Banco do Brasil), else run together.
CREATE SCHEMA IF NOT EXISTS pkg_remessa;
GRANT USAGE ON SCHEMA pkg_remessa TO talda_user;
CREATE FUNCTION pkg_remessa.formata_codigo_cedente(p_codigo_banco numeric, p_codigo varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
               WHEN coalesce(regexp_replace(p_codigo, '[^0-9]', '', 'g'), '') = '' THEN NULL
               WHEN p_codigo_banco IN (1, 237, 341) AND length(regexp_replace(p_codigo, '[^0-9]', '', 'g')) > 1 THEN
                    left(regexp_replace(p_codigo, '[^0-9]', '', 'g'), -1) || '-'
                    || right(regexp_replace(p_codigo, '[^0-9]', '', 'g'), 1)
               ELSE regexp_replace(p_codigo, '[^0-9]', '', 'g')
           END;
$$;

-- TALDA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO: gives the title its nosso
-- número from the range of its bank ('B') or of its current account ('C'),
-- the correspondent's when the title has one. The counter row is locked, so
-- two sessions never draw the same number; a draw past the end of the range
-- is refused, and a title that already has a number keeps it (the bank knows
-- the title by it).
CREATE FUNCTION pkg_titulo_receber.geranossonumero(p_sequencial_titulo_receber numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    t        talda_fin.titulo_receber%ROWTYPE;
    v_banco  numeric;
    v_conta  numeric;
    v_tipo   varchar;
    v_ultimo numeric;
    v_ini    numeric;
    v_fim    numeric;
    v_nome   varchar;
    v_numero numeric;
BEGIN
    SELECT * INTO t FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber = p_sequencial_titulo_receber;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Título % não encontrado!', p_sequencial_titulo_receber;
    END IF;
    IF coalesce(trim(t.numero_titulo_banco), '') <> '' THEN
        RETURN;
    END IF;
    IF t.banco_correspondente IS NOT NULL THEN
        v_banco := t.banco_correspondente;
        v_conta := t.seq_conta_correspondente;
    ELSE
        v_banco := t.codigo_banco;
        v_conta := coalesce(t.sequencial_conta_corrente,
                            (SELECT b.sequencial_conta_corrente FROM talda_fin.banco b WHERE b.codigo_banco = t.codigo_banco));
    END IF;
    SELECT coalesce(b.tipo_numeracao_boleto, 'B') INTO v_tipo FROM talda_fin.banco b WHERE b.codigo_banco = v_banco;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O título % não está relacionado a nenhum banco!', t.numero_titulo;
    END IF;
    SELECT cc.nosso_numero_ini, cc.nosso_numero_fim,
           cc.numero_conta || '-' || coalesce(cc.digito_conta, '') || ' (' || cc.nome || ')'
      INTO v_ini, v_fim, v_nome
      FROM talda_fin.conta_corrente cc WHERE cc.sequencial_conta_corrente = v_conta;
    IF v_tipo = 'C' THEN
        IF v_conta IS NULL THEN
            RAISE EXCEPTION 'Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!';
        END IF;
        SELECT coalesce(cc.numero_boleto, 0) INTO v_ultimo
          FROM talda_fin.conta_corrente cc WHERE cc.sequencial_conta_corrente = v_conta FOR UPDATE;
    ELSE
        SELECT coalesce(b.numero_boleto, 0) INTO v_ultimo
          FROM talda_fin.banco b WHERE b.codigo_banco = v_banco FOR UPDATE;
    END IF;
    v_numero := GREATEST(v_ultimo + 1, coalesce(v_ini, 0));
    IF v_fim IS NOT NULL AND v_numero > v_fim THEN
        IF v_tipo = 'C' THEN
            RAISE EXCEPTION 'A faixa de nosso-número da conta corrente % acabou!', v_nome;
        END IF;
        RAISE EXCEPTION 'A faixa de nosso-número acabou!';
    END IF;
    IF v_tipo = 'C' THEN
        UPDATE talda_fin.conta_corrente SET numero_boleto = v_numero WHERE sequencial_conta_corrente = v_conta;
    ELSE
        UPDATE talda_fin.banco SET numero_boleto = v_numero WHERE codigo_banco = v_banco;
    END IF;
    UPDATE talda_fin.titulo_receber SET numero_titulo_banco = CAST(v_numero AS varchar)
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber;
END;
$$;
