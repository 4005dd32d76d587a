-- The client screen's tabs and attached files for src/registry.
-- The client screen's commercial, accounting, preference and point-of-sale
-- tabs, and the files attached to a client: reference tables, the export
-- tables of the point-of-sale module, and the package functions the tabs call.

-- Commercial classification of a client.
CREATE TABLE talda_fin.cliente_tamanho (
    id_cliente_tamanho  numeric(10) CONSTRAINT pk_cliente_tamanho PRIMARY KEY,
    descricao           varchar(60) NOT NULL
);
CREATE TABLE talda_fin.cliente_metragem (
    id_cliente_metragem  numeric(10) CONSTRAINT pk_cliente_metragem PRIMARY KEY,
    descricao            varchar(60) NOT NULL
);
CREATE TABLE talda_fin.cliente_funcionarios (
    id_cliente_funcionarios  numeric(10) CONSTRAINT pk_cliente_funcionarios PRIMARY KEY,
    descricao                varchar(60) NOT NULL
);
CREATE TABLE talda_fin.cliente_niveis (
    id_cliente_niveis  numeric(10) CONSTRAINT pk_cliente_niveis PRIMARY KEY,
    descricao          varchar(60) NOT NULL
);
CREATE TABLE talda_ven.tipo_atendimento (
    id_tipo_atendimento  numeric(10) CONSTRAINT pk_tipo_atendimento PRIMARY KEY,
    descricao            varchar(60) NOT NULL
);
CREATE INDEX tipo_atendimento_item_tipo ON talda_ven.tipo_atendimento_item (id_tipo_atendimento);
CREATE TABLE talda_ven.publico_vendas (
    id_publico_vendas  numeric(10) CONSTRAINT pk_publico_vendas PRIMARY KEY,
    descricao          varchar(60) NOT NULL
);
CREATE TABLE talda_ven.canal_vendas (
    id_canal_vendas  numeric(10) CONSTRAINT pk_canal_vendas PRIMARY KEY,
    descricao        varchar(60) NOT NULL
);
-- A client type's own sales channel, and the channel per service type.
ALTER TABLE talda_fin.tipo_cliente
    ADD COLUMN IF NOT EXISTS id_canal_vendas  numeric(10);
CREATE TABLE talda_fin.tipo_cliente_canal (
    sequencial_tipo_cliente  numeric(10) NOT NULL
                             CONSTRAINT fk_tipo_cliente_canal_tipo REFERENCES talda_fin.tipo_cliente,
    id_tipo_atendimento      numeric(10) NOT NULL
                             CONSTRAINT fk_tipo_cliente_canal_atend REFERENCES talda_ven.tipo_atendimento,
    id_canal_vendas          numeric(10) NOT NULL
                             CONSTRAINT fk_tipo_cliente_canal_canal REFERENCES talda_ven.canal_vendas,
    CONSTRAINT pk_tipo_cliente_canal PRIMARY KEY (sequencial_tipo_cliente, id_tipo_atendimento)
);

CREATE SCHEMA IF NOT EXISTS pkg_tipo_cliente;
GRANT USAGE ON SCHEMA pkg_tipo_cliente TO talda_user;

-- Rebuilds the client's price tables from his client type: every row of the
-- client in CLIENTE_TABELA_PRECO goes, and when the type uses the standard
-- price table that table becomes the client's one row, flagged standard.
-- A null client (a client not yet saved) has no rows: nothing is done.
CREATE FUNCTION pkg_tipo_cliente.atualizar_tabela_preco_cliente(
    p_sequencial_tipo_cliente numeric, p_codigo_cliente numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_tabela numeric;
BEGIN
    IF p_codigo_cliente IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM talda_fin.cliente_tabela_preco WHERE codigo_cliente = p_codigo_cliente;
    SELECT t.sequencial_tabela_preco INTO v_tabela
      FROM talda_fin.tipo_cliente t
     WHERE t.sequencial_tipo_cliente = p_sequencial_tipo_cliente
       AND NVL(t.utiliza_tabela_preco_padrao, 0) = 1;
    IF v_tabela IS NOT NULL THEN
        INSERT INTO talda_fin.cliente_tabela_preco
            (id_cliente_tabela_preco, codigo_cliente, sequencial_tabela_preco, padrao)
        VALUES (nextval('talda_fin.sq_cliente_tabela_preco'), p_codigo_cliente, v_tabela, 1);
    END IF;
END
$$;

-- Chart of accounts: the kind of an account, the accounts offered to
-- clients, and the per-company switches of the automatic analytic account.
ALTER TABLE talda_fis.conta_contabil
    ADD COLUMN IF NOT EXISTS tipo_classificacao  varchar(1);
CREATE TABLE talda_fis.conta_contabil_cliente (
    codigo_conta_contabil  numeric(12) CONSTRAINT pk_conta_contabil_cliente PRIMARY KEY
                           CONSTRAINT fk_conta_contabil_cliente_conta REFERENCES talda_fis.conta_contabil
);
CREATE TABLE talda_fis.parametros (
    codigo_empresa              numeric(5) CONSTRAINT pk_parametros_fis PRIMARY KEY
                                CONSTRAINT fk_parametros_fis_empresa REFERENCES talda_fis.empresa,
    criar_conta_analit_cliente  numeric(1) DEFAULT 0,
    utiliza_contas_analiticas   numeric(1) DEFAULT 0,
    tipo_classificacao_cliente  varchar(1)
);

CREATE SCHEMA IF NOT EXISTS pkg_parametro_cliente;
GRANT USAGE ON SCHEMA pkg_parametro_cliente TO talda_user;

-- 'S' when the client already has an account of his own linked for the company.
CREATE FUNCTION pkg_parametro_cliente.existe_conta_contabil_cliente(
    p_codigo_empresa numeric, p_codigo_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_fis.parametro_cliente p
                              WHERE p.codigo_cliente = p_codigo_cliente
                                AND p.codigo_empresa = p_codigo_empresa
                                AND p.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END;
$$;

-- 'S' when the client row already names a ledger account.
CREATE FUNCTION pkg_parametro_cliente.existe_conta_vinculada(
    p_codigo_empresa numeric, p_codigo_cliente numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT FROM talda_fin.cliente c
                              WHERE c.codigo_cliente = p_codigo_cliente
                                AND c.codigo_conta_contabil IS NOT NULL)
                THEN 'S' ELSE 'N' END;
$$;

-- Creates the client's analytic account under the synthetic account with
-- that number (of the company, else of its group): the next free number of
-- the synthetic account's company, its classification extended by one
-- level, named after the client, active, of the synthetic account's kind and
-- enabled for clients. The account becomes the client's ledger account and
-- his account for the company (the link is replaced when there was one).
CREATE FUNCTION pkg_parametro_cliente.insere_conta_analitica_cliente(
    p_codigo_empresa numeric, p_codigo_cliente numeric, p_codigo_conta_sintetica numeric)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    s      talda_fis.conta_contabil%ROWTYPE;
    v_nome varchar;
    v_id   numeric;
    v_num  numeric;
    v_fil  numeric;
BEGIN
    SELECT c.* INTO s
      FROM talda_fis.conta_contabil c
     WHERE c.conta = p_codigo_conta_sintetica
       AND (c.codigo_empresa = p_codigo_empresa
            OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM talda_fis.filial f
                                     WHERE f.codigo_empresa_filial = p_codigo_empresa
                                        OR f.codigo_empresa = p_codigo_empresa))
     ORDER BY CASE WHEN c.codigo_empresa = p_codigo_empresa THEN 0 ELSE 1 END
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Conta sintética % não cadastrada.', p_codigo_conta_sintetica;
    END IF;
    SELECT razao_social INTO v_nome FROM talda_fin.cliente WHERE codigo_cliente = p_codigo_cliente;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
    END IF;
    SELECT NVL(MAX(c.conta), 0) + 1 INTO v_num
      FROM talda_fis.conta_contabil c WHERE c.codigo_empresa = s.codigo_empresa;
    SELECT COUNT(*) + 1 INTO v_fil
      FROM talda_fis.conta_contabil c WHERE c.codigo_conta_pai = s.codigo_conta_contabil;
    v_id := nextval('talda_fis.sq_conta_contabil');
    INSERT INTO talda_fis.conta_contabil
        (codigo_conta_contabil, codigo_empresa, conta, classificacao, descricao, ativa,
         codigo_conta_pai, tipo_classificacao)
    VALUES (v_id, s.codigo_empresa, v_num,
            SUBSTR(NVL(s.classificacao, '') || '.' || LPAD(v_fil::text, 4, '0'), 1, 30),
            SUBSTR(v_nome, 1, 100), 1, s.codigo_conta_contabil, s.tipo_classificacao);
    INSERT INTO talda_fis.conta_contabil_cliente (codigo_conta_contabil) VALUES (v_id);
    DELETE FROM talda_fis.parametro_cliente
     WHERE codigo_cliente = p_codigo_cliente AND codigo_empresa = p_codigo_empresa;
    INSERT INTO talda_fis.parametro_cliente
        (id_parametro_cliente, codigo_cliente, codigo_empresa, codigo_conta_contabil)
    VALUES (nextval('talda_fis.sq_parametro_cliente'), p_codigo_cliente, p_codigo_empresa, v_id);
    UPDATE talda_fin.cliente SET codigo_conta_contabil = v_id
     WHERE codigo_cliente = p_codigo_cliente;
    RETURN v_id;
END
$$;

-- Expedition/reception file layouts: active, and whether for expedition.
ALTER TABLE talda_ven.layout_arquivo_exp_rec
    ADD COLUMN IF NOT EXISTS ativo      numeric(1) DEFAULT 1 NOT NULL,
    ADD COLUMN IF NOT EXISTS expedicao  numeric(1) DEFAULT 1 NOT NULL;

-- What the point-of-sale module exports: the tables, the rows to export and
-- each row's export to a point of sale ('I' once integrated there).
CREATE SEQUENCE talda_pdv.sq_tabela_base;
CREATE TABLE talda_pdv.tabela_base (
    id_tabela_base         numeric(10) CONSTRAINT pk_tabela_base PRIMARY KEY,
    table_owner_morvanti   varchar(30) NOT NULL,
    table_name_morvanti    varchar(30) NOT NULL
);
CREATE SEQUENCE talda_pdv.sq_tabela_exportar;
CREATE TABLE talda_pdv.tabela_exportar (
    id_tabela_exportar  numeric(12) CONSTRAINT pk_tabela_exportar PRIMARY KEY,
    id_tabela_base      numeric(10) NOT NULL
                        CONSTRAINT fk_tabela_exportar_base REFERENCES talda_pdv.tabela_base,
    chave               varchar(100) NOT NULL
);
CREATE INDEX tabela_exportar_chave ON talda_pdv.tabela_exportar (id_tabela_base, chave);
CREATE SEQUENCE talda_pdv.sq_tabela_exportar_ponto_venda;
CREATE TABLE talda_pdv.tabela_exportar_ponto_venda (
    id_tabela_exportar_ponto_venda  numeric(12) CONSTRAINT pk_tabela_exportar_ponto_venda PRIMARY KEY,
    id_tabela_exportar              numeric(12) NOT NULL
                                    CONSTRAINT fk_tabela_exp_pv_exportar REFERENCES talda_pdv.tabela_exportar,
    situacao_integracao             varchar(1),
    data_cancelamento               timestamp(0),
    usuario_cancelamento            varchar(30)
);
CREATE INDEX tabela_exportar_pv_exportar ON talda_pdv.tabela_exportar_ponto_venda (id_tabela_exportar);
INSERT INTO talda_pdv.tabela_base VALUES (nextval('talda_pdv.sq_tabela_base'), 'TALDA_FIN', 'CLIENTE');

-- Order categories of a client: the default flag.
ALTER TABLE talda_ven.categoria_pedido_cliente
    ADD COLUMN IF NOT EXISTS "default"  numeric(1) DEFAULT 0 NOT NULL;

-- Files attached to a client; date and user are the database's.
CREATE SEQUENCE talda_fin.sq_anexo_cliente;
CREATE TABLE talda_fin.anexo_cliente (
    id_anexo        numeric(12) CONSTRAINT pk_anexo_cliente PRIMARY KEY,
    codigo_cliente  numeric(12) NOT NULL
                    CONSTRAINT fk_anexo_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    observacao      varchar(400),
    nome_anexo      varchar(255),
    anexo           bytea,
    data            timestamp(0) DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    usuario         varchar(30) DEFAULT SESSION_USER NOT NULL
);
CREATE INDEX anexo_cliente_cliente ON talda_fin.anexo_cliente (codigo_cliente);
