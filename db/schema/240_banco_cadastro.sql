-- Banks, their products and bar-code layouts for src/boleto.
-- Bank registry: what the bank list and its editor keep of a bank (electronic
-- payment, cheque print positions, boleto numbering, the columns kept by other
-- screens), its financial products, bar-code types with their field layouts,
-- statement-text mapping, and the payment-modality row whose columns the
-- layouts name.

ALTER TABLE talda_fin.banco
    ADD COLUMN IF NOT EXISTS home_page                      varchar(100),
    ADD COLUMN IF NOT EXISTS remessa_pagamento_eletronico   varchar(200),
    ADD COLUMN IF NOT EXISTS retorno_pagamento_eletronico   varchar(200),
    ADD COLUMN IF NOT EXISTS leiaute_pagfor                 varchar(10),
    ADD COLUMN IF NOT EXISTS codigo_ispb                    varchar(8)
                             CONSTRAINT ck_banco_codigo_ispb CHECK (codigo_ispb ~ '^[0-9]{1,8}$'),
    ADD COLUMN IF NOT EXISTS versao_leiaute_arquivo_pagfor  varchar(3),
    ADD COLUMN IF NOT EXISTS densidade_gravacao_pagfor      varchar(5),
    ADD COLUMN IF NOT EXISTS numero_inicial_remessa_pagfor  numeric(5) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS quantidade_linhas              numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS largura                        numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS impressao_oitavos              numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS quantidade_cheques             numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS digito_impressora_cheque       varchar(5),
    ADD COLUMN IF NOT EXISTS linha_valor                    numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_extenso1                 numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_extenso2                 numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_nominal                  numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_data                     numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_ano                      numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS linha_vencimento               numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_valor                   numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso1                numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso2                numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_nominal                 numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_data                    numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_ano                     numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_vencimento              numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_valor_cheque2           numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque2        numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque2        numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_nominal_cheque2         numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_data_cheque2            numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_ano_cheque2             numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_valor_cheque3           numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso1_cheque3        numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_extenso2_cheque3        numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_nominal_cheque3         numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_data_cheque3            numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS coluna_ano_cheque3             numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS descricao_vencimento           varchar(30) DEFAULT 'BOM PARA ',
    ADD COLUMN IF NOT EXISTS ano_quantidade_casas           numeric(1) DEFAULT 4
                             CONSTRAINT ck_banco_ano_quantidade_casas CHECK (ano_quantidade_casas IN (2, 4)),
    ADD COLUMN IF NOT EXISTS taxa                           numeric(9,4),
    ADD COLUMN IF NOT EXISTS endereco                       varchar(100),
    ADD COLUMN IF NOT EXISTS cidade                         varchar(60),
    ADD COLUMN IF NOT EXISTS cep                            varchar(9),
    ADD COLUMN IF NOT EXISTS sequencial_conta_garantida     numeric(10),
    ADD COLUMN IF NOT EXISTS incide_fluxo                   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS sequencial_conta_cobranca      numeric(10),
    ADD COLUMN IF NOT EXISTS procedure_imprime_boleto       varchar(100),
    ADD COLUMN IF NOT EXISTS pos_id_titulo_codigo_barra     numeric(3),
    ADD COLUMN IF NOT EXISTS tam_id_titulo_codigo_barra     numeric(3),
    ADD COLUMN IF NOT EXISTS remessa_cobranca_eletronica    varchar(200),
    ADD COLUMN IF NOT EXISTS retorno_cobranca_eletronica    varchar(200),
    ADD COLUMN IF NOT EXISTS prefixo_remessa                varchar(10),
    ADD COLUMN IF NOT EXISTS extensao_remessa               varchar(5),
    ADD COLUMN IF NOT EXISTS prefixo_retorno                varchar(10),
    ADD COLUMN IF NOT EXISTS extensao_retorno               varchar(5),
    ADD COLUMN IF NOT EXISTS prefixo_boleto                 varchar(10),
    ADD COLUMN IF NOT EXISTS versao_leiaute_arquivo         varchar(3),
    ADD COLUMN IF NOT EXISTS versao_leiaute_lote            varchar(3),
    ADD COLUMN IF NOT EXISTS densidade_gravacao             varchar(5);

-- Financial products a bank offers.
CREATE SEQUENCE talda_fin.sq_banco_produto_financeiro;
CREATE TABLE talda_fin.banco_produto_financeiro (
    id_banco_produto_financeiro  numeric(10) CONSTRAINT pk_banco_produto_financeiro PRIMARY KEY,
    id_produto_financeiro        numeric(10) NOT NULL
                                 CONSTRAINT fk_banco_produto_financeiro_produto REFERENCES talda_fin.produto_financeiro,
    codigo_banco                 numeric(5) NOT NULL
                                 CONSTRAINT fk_banco_produto_financeiro_banco REFERENCES talda_fin.banco,
    CONSTRAINT uk_banco_produto_financeiro UNIQUE (codigo_banco, id_produto_financeiro)
);

-- Bar-code types of a bank; at most one is the bank's default.
CREATE SEQUENCE talda_fin.sq_tipo_codbar;
CREATE TABLE talda_fin.tipo_codbar (
    id_tipo_codbar       numeric(10) CONSTRAINT pk_tipo_codbar PRIMARY KEY,
    codigo_banco         numeric(5) NOT NULL CONSTRAINT fk_tipo_codbar_banco REFERENCES talda_fin.banco,
    descricao            varchar(60) NOT NULL,
    codigo_barra_padrao  numeric(1) DEFAULT 0 NOT NULL
                         CONSTRAINT ck_tipo_codbar_padrao CHECK (codigo_barra_padrao IN (0, 1))
);
CREATE INDEX tipo_codbar_banco ON talda_fin.tipo_codbar (codigo_banco);
CREATE UNIQUE INDEX uk_tipo_codbar_padrao ON talda_fin.tipo_codbar (codigo_banco) WHERE codigo_barra_padrao = 1;

-- Field positions of a type: TIPO 0 cuts the 44-digit bar code, 1 the typed
-- line; the rows of one type and layout apply in ORDEM.
CREATE SEQUENCE talda_fin.sq_config_boleto;
CREATE TABLE talda_fin.config_boleto (
    sequencial_config_boleto  numeric(10) CONSTRAINT pk_config_boleto PRIMARY KEY,
    id_tipo_codbar            numeric(10) NOT NULL CONSTRAINT fk_config_boleto_tipo REFERENCES talda_fin.tipo_codbar,
    codigo_banco              numeric(5) CONSTRAINT fk_config_boleto_banco REFERENCES talda_fin.banco,
    tipo                      numeric(1) DEFAULT 0 NOT NULL CONSTRAINT ck_config_boleto_tipo CHECK (tipo IN (0, 1)),
    ordem                     numeric(3),
    nome_campo                varchar(30) NOT NULL,
    descricao                 varchar(60),
    posicao                   numeric(3),
    tamanho                   numeric(3)
);
CREATE INDEX config_boleto_tipo ON talda_fin.config_boleto (id_tipo_codbar, tipo, ordem);
CREATE INDEX config_boleto_banco ON talda_fin.config_boleto (codigo_banco);

CREATE VIEW talda_fin.v_config_boleto AS
    SELECT c.sequencial_config_boleto, c.id_tipo_codbar, c.codigo_banco, c.tipo, c.ordem, c.nome_campo,
           c.descricao, c.posicao, c.tamanho,
           CAST(CASE c.tipo WHEN 0 THEN 'Código Barra' WHEN 1 THEN 'Linha Digitável' END AS varchar(20))
               AS descricao_tipo
      FROM talda_fin.config_boleto c;

-- Statement texts of a bank mapped to the histories of credit and debit lines.
CREATE SEQUENCE talda_fin.sq_histor_conciliacao_extrato;
CREATE TABLE talda_fin.historico_conciliacao_extrato (
    id_histor_conciliacao_extrato  numeric(10) CONSTRAINT pk_historico_conciliacao_extrato PRIMARY KEY,
    codigo_banco                   numeric(5) NOT NULL
                                   CONSTRAINT fk_historico_conciliacao_extrato_banco REFERENCES talda_fin.banco,
    historico_correspondente       varchar(100) NOT NULL,
    codigo_historico_bancario      numeric(5)
                                   CONSTRAINT fk_historico_conciliacao_extrato_cre REFERENCES talda_fin.historico_bancario,
    codigo_historico_bancario_deb  numeric(5)
                                   CONSTRAINT fk_historico_conciliacao_extrato_deb REFERENCES talda_fin.historico_bancario,
    atualiza_extrato               numeric(1) DEFAULT 1 NOT NULL,
    forma_busca_hist_bancario      numeric(1) DEFAULT 0 NOT NULL
                                   CONSTRAINT ck_historico_conciliacao_extrato_forma CHECK (forma_busca_hist_bancario IN (0, 1))
);
CREATE INDEX historico_conciliacao_extrato_banco ON talda_fin.historico_conciliacao_extrato (codigo_banco);

-- How part of a payable title is paid: through which paying bank
-- (CODIGO_BANCO_MODALIDADE), in which of that bank's modalities, to whom, and
-- the slip, tax or PIX data the modality needs. The bar-code layouts fill its
-- columns by name. The slip's own bank (CODIGO_BANCO) points at no bank: a
-- slip of a bank missing from the registry is still payable.
CREATE SEQUENCE talda_fin.sq_titulo_pagar_modalidade;
CREATE TABLE talda_fin.titulo_pagar_modalidade (
    id_titulo_pagar_modalidade     numeric(12) CONSTRAINT pk_titulo_pagar_modalidade PRIMARY KEY,
    sequencial_titulo_pagar        numeric(12),
    valor                          numeric(15,2),
    modalidade_pagamento           varchar(3),
    razao_social_favorecido        varchar(60),
    tipo_pessoa_favorecido         varchar(1),
    cnpj_cpf_favorecido            varchar(18),
    codigo_banco_fornecedor        numeric(5),
    codigo_agencia_fornecedor      varchar(10),
    digito_agencia_fornecedor      varchar(2),
    conta_corrente_fornecedor      varchar(20),
    digito_conta_fornecedor        varchar(2),
    tipo_documento                 varchar(3),
    campo_livre                    varchar(25),
    finalidade_doc                 varchar(5),
    tipo_conta                     varchar(2),
    instrucao                      varchar(40),
    carteira                       varchar(5),
    valor_documento                numeric(15,2),
    fator_vencimento               varchar(4),
    codigo_banco                   numeric(5),
    codigo_empresa_local           numeric(5),
    digito_codigo_barra            varchar(1),
    nosso_numero                   varchar(20),
    hora_consulta_saldo            time(0),
    codigo_banco_modalidade        numeric(5) CONSTRAINT fk_titulo_pagar_modalidade_banco REFERENCES talda_fin.banco,
    codigo_compensacao             varchar(3),
    id_parametro_pagamento_inss    numeric(12),
    descricao_modalidade           varchar(100),
    tipo_contribuinte              numeric(2),
    id_contribuinte                varchar(20),
    nome_contribuinte              varchar(60),
    codigo_receita_tributo         varchar(10),
    numero_referencia_tributo      varchar(30),
    codigo_divida_ativa            varchar(20),
    inscricao_estadual             varchar(20),
    numero_parcela_notificacao     varchar(20),
    exercicio                      varchar(10),
    renavam                        varchar(20),
    unidade_federativa             varchar(2),
    codigo_municipio               varchar(10),
    placa                          varchar(10),
    valor_receita_bruta_acumulada  numeric(15,2),
    pagamento_fgts                 numeric(1),
    id_fgts                        varchar(20),
    numero_lacre_conect_social     varchar(20),
    digito_lacre_conect_social     varchar(2),
    codigo_filial                  varchar(3),
    linha_digitavel_boleto         varchar(48),
    valor_honorario                numeric(15,2),
    codigo_indice                  numeric(5),
    codigo_barra_boleto            varchar(48),
    valor_outras_entidades         numeric(15,2),
    id_tipo_codbar                 numeric(10) CONSTRAINT fk_titulo_pagar_modalidade_tipo REFERENCES talda_fin.tipo_codbar,
    novo_renavam                   varchar(20),
    codigo_rastreamento            varchar(30),
    reconhecimento_divida          varchar(2),
    codigo_motivo_alegacao         varchar(4),
    moeda                          varchar(1),
    data_vencimento_boleto         timestamp(0),
    data_pagamento_boleto          timestamp(0),
    razao_social_pagador           varchar(60),
    tipo_pessoa_pagador            varchar(1),
    cnpj_cpf_pagador               varchar(18),
    razao_social_sacador           varchar(60),
    tipo_pessoa_sacador            varchar(1),
    cnpj_cpf_sacador               varchar(18),
    tipo_chave                     varchar(2),
    chave_pix                      varchar(77),
    pix_qrcode                     varchar(500),
    indicativo_forma_pagamento     varchar(2),
    comp_tipo_servico              varchar(5),
    finalidade_ted                 varchar(5)
);
CREATE INDEX titulo_pagar_modalidade_titulo ON talda_fin.titulo_pagar_modalidade (sequencial_titulo_pagar);

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_FIN.PK_BANCO', 'Banco já cadastrado.'),
    ('TALDA_FIN.CK_BANCO_CODIGO_ISPB', 'Código ISPB inválido: informe até oito dígitos.'),
    ('TALDA_FIN.UK_BANCO_PRODUTO_FINANCEIRO', 'O banco já possui este produto financeiro.'),
    ('TALDA_FIN.UK_TIPO_CODBAR_PADRAO',
     'Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.');

-- Every key that points at a bank follows a change of its code, so a bank's
-- agencies, accounts, types, layouts, products and mappings stay with it. A
-- delete stays refused while anything points at the bank.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT c.conname, c.conrelid::regclass AS tabela, pg_get_constraintdef(c.oid) AS def
          FROM pg_constraint c
         WHERE c.contype = 'f' AND c.confrelid = 'talda_fin.banco'::regclass AND c.confupdtype <> 'c'
    LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I, ADD CONSTRAINT %I %s', r.tabela, r.conname, r.conname,
                       regexp_replace(r.def, '(REFERENCES [^(]+\([^)]*\))', '\1 ON UPDATE CASCADE'));
    END LOOP;
END
$$;

CREATE SCHEMA pkg_banco;
GRANT USAGE ON SCHEMA pkg_banco TO talda_user;

-- What still points at a bank, as the user reads it ("agências, contas
-- correntes"), or an empty text when nothing does. Reads the keys that
-- reference the bank from the catalogue, so a table added later is counted too.
CREATE FUNCTION pkg_banco.dependencias(p_codigo_banco numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    r record;
    v_existe boolean;
    v_lista text[] := '{}';
BEGIN
    FOR r IN
        SELECT c.conrelid::regclass AS tabela, cl.relname AS nome, a.attname AS coluna
          FROM pg_constraint c
          JOIN pg_class cl ON cl.oid = c.conrelid
          JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
         WHERE c.contype = 'f' AND c.confrelid = 'talda_fin.banco'::regclass
           AND c.conrelid <> 'talda_fin.banco'::regclass AND array_length(c.conkey, 1) = 1
         ORDER BY cl.relname
    LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I = $1)', r.tabela, r.coluna)
           INTO v_existe USING p_codigo_banco;
        IF v_existe THEN
            v_lista := v_lista || CASE r.nome
                WHEN 'agencia' THEN 'agências'
                WHEN 'conta_corrente' THEN 'contas correntes'
                WHEN 'tipo_codbar' THEN 'tipos de código de barras'
                WHEN 'config_boleto' THEN 'campos de código de barras'
                WHEN 'banco_produto_financeiro' THEN 'produtos financeiros'
                WHEN 'historico_conciliacao_extrato' THEN 'históricos de extrato bancário'
                WHEN 'titulo_receber' THEN 'títulos a receber'
                WHEN 'titulo_pagar_modalidade' THEN 'modalidades de pagamento'
                WHEN 'bordero' THEN 'borderôs'
                WHEN 'carteira_cobranca' THEN 'carteiras de cobrança'
                WHEN 'instrucao_banco' THEN 'instruções de cobrança'
                ELSE replace(r.nome::text, '_', ' ') END;
        END IF;
    END LOOP;
    RETURN array_to_string(v_lista, ', ');
END
$$;

-- Copies a bar-code type with its field rows to a bank, under new keys; the
-- copy is not the destination's default. Nothing is written when the source
-- is gone. Returns the new type's key (Null when nothing was copied).
CREATE FUNCTION pkg_banco.copia_tipo_codbar(p_id_tipo_codbar_origem numeric, p_codigo_banco_destino numeric)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    v_descricao talda_fin.tipo_codbar.descricao%TYPE;
    v_novo numeric;
BEGIN
    SELECT t.descricao INTO v_descricao FROM talda_fin.tipo_codbar t WHERE t.id_tipo_codbar = p_id_tipo_codbar_origem;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    v_novo := nextval('talda_fin.sq_tipo_codbar');
    INSERT INTO talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao)
    VALUES (v_novo, p_codigo_banco_destino, v_descricao);
    INSERT INTO talda_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, descricao,
                                         nome_campo, posicao, tamanho, tipo)
    SELECT nextval('talda_fin.sq_config_boleto'), v_novo, p_codigo_banco_destino, c.ordem, c.descricao,
           c.nome_campo, c.posicao, c.tamanho, c.tipo
      FROM talda_fin.config_boleto c
     WHERE c.id_tipo_codbar = p_id_tipo_codbar_origem
     ORDER BY c.tipo, c.ordem, c.sequencial_config_boleto;
    RETURN v_novo;
END
$$;
