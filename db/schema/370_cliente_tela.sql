-- The client row, its tabs' references and satellite lists for src/registry.
-- The client screen: every column of the client row it edits, the reference
-- tables of its tabs, the satellite lists of a client with their keys and
-- sequences, the credit-limit requests and the client view.

CREATE SCHEMA IF NOT EXISTS talda_pdv;
CREATE SCHEMA IF NOT EXISTS talda_agr;
DO $$
DECLARE
    s text;
BEGIN
    FOREACH s IN ARRAY ARRAY['talda_pdv', 'talda_agr']
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO talda_user', s);
        EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I '
                       'GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO talda_user', s);
    END LOOP;
END
$$;

-- Switches the client screen reads.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS controla_dependente        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cliente_fornecedor         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS total_itens_nota           numeric(5) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS atualiza_consumidor_final  numeric(1) DEFAULT 0;

ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS obrig_inf_adic_pre_cadastro     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS obriga_inf_horario_recebimento  numeric(1) DEFAULT 0;

-- Who may request credit, per company and database user.
CREATE TABLE IF NOT EXISTS talda_ven.permissao_analise_credito (
    codigo_empresa  numeric(5) NOT NULL,
    usuario         varchar(30) NOT NULL
);
ALTER TABLE talda_ven.permissao_analise_credito
    ADD COLUMN IF NOT EXISTS solicitar_credito  numeric(1) DEFAULT 0;

ALTER TABLE talda_ven.item_setup_entidade
    ADD COLUMN IF NOT EXISTS altera_cnpj_matriz  numeric(1) DEFAULT 0;
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS alterar_regiao_venda  numeric(1) DEFAULT 0;
-- A price table belongs to a company.
ALTER TABLE talda_ven.tabela_preco
    ADD COLUMN IF NOT EXISTS codigo_empresa  numeric(5);
ALTER TABLE talda_ven.categoria_pedido
    ADD COLUMN IF NOT EXISTS percentual_tolerancia  numeric(7,4) DEFAULT 0;

-- Reference tables of the tabs.
CREATE TABLE talda_fin.tipo_cadastro (
    id_tipo_cadastro  numeric(10) CONSTRAINT pk_tipo_cadastro PRIMARY KEY,
    codigo            numeric(10) NOT NULL CONSTRAINT uk_tipo_cadastro_codigo UNIQUE,
    descricao         varchar(60) NOT NULL,
    proprietario      numeric(1) DEFAULT 0,
    agente_venda      numeric(1) DEFAULT 0
);
CREATE TABLE talda_fin.tipo_cadastro_usuario (
    id_tipo_cadastro  numeric(10) NOT NULL
                      CONSTRAINT fk_tipo_cadastro_usuario_tipo REFERENCES talda_fin.tipo_cadastro,
    usuario           varchar(30) NOT NULL,
    CONSTRAINT pk_tipo_cadastro_usuario PRIMARY KEY (id_tipo_cadastro, usuario)
);
CREATE TABLE talda_ven.setor_entrega (
    id_setor_entrega      numeric(10) CONSTRAINT pk_setor_entrega PRIMARY KEY,
    codigo_setor_entrega  numeric(10) NOT NULL CONSTRAINT uk_setor_entrega_codigo UNIQUE,
    descricao             varchar(60) NOT NULL
);
CREATE TABLE talda_fin.cidade_regiao (
    id_cidade_regiao  numeric(10) CONSTRAINT pk_cidade_regiao PRIMARY KEY,
    id_cidade         numeric(10) NOT NULL CONSTRAINT fk_cidade_regiao_cidade REFERENCES talda_fin.cidade,
    km_rota           numeric(7,1)
);
CREATE TABLE talda_fin.tipo_cliente (
    sequencial_tipo_cliente      numeric(10) CONSTRAINT pk_tipo_cliente PRIMARY KEY,
    codigo_tipo_cliente          numeric(10) NOT NULL CONSTRAINT uk_tipo_cliente_codigo UNIQUE,
    descricao                    varchar(60) NOT NULL,
    detalhe                      varchar(200),
    utiliza_tabela_preco_padrao  numeric(1) DEFAULT 0,
    sequencial_tabela_preco      numeric(10)
);
CREATE TABLE talda_ven.tipo_faturamento (
    id_tipo_faturamento  numeric(10) CONSTRAINT pk_tipo_faturamento PRIMARY KEY,
    descricao            varchar(60) NOT NULL
);
CREATE TABLE talda_ven.arquivo_faturamento (
    id_arquivo_faturamento  numeric(10) CONSTRAINT pk_arquivo_faturamento PRIMARY KEY,
    descricao               varchar(60) NOT NULL
);
CREATE TABLE talda_fin.tipo_analise_credito (
    id_tipo_analise_credito  numeric(10) CONSTRAINT pk_tipo_analise_credito PRIMARY KEY,
    descricao                varchar(60) NOT NULL
);
INSERT INTO talda_fin.tipo_analise_credito VALUES (1, 'ANÁLISE INTERNA'), (2, 'ANÁLISE DE TERCEIROS');
CREATE TABLE talda_ven.layout_arquivo_exp_rec (
    id_layout_arquivo_exp_rec  numeric(10) CONSTRAINT pk_layout_arquivo_exp_rec PRIMARY KEY,
    descricao                  varchar(60) NOT NULL
);
CREATE TABLE talda_fis.modalidade_frete_nfe (
    codigo     varchar(2) CONSTRAINT pk_modalidade_frete_nfe PRIMARY KEY,
    descricao  varchar(200) NOT NULL
);
INSERT INTO talda_fis.modalidade_frete_nfe VALUES
    ('0', 'Contratação do Frete por conta do Remetente (CIF)'),
    ('1', 'Contratação do Frete por conta do Destinatário (FOB)'),
    ('2', 'Contratação do Frete por conta de Terceiros'),
    ('3', 'Transporte Próprio por conta do Remetente'),
    ('4', 'Transporte Próprio por conta do Destinatário'),
    ('9', 'Sem Ocorrência de Transporte');
-- Items of a service type: the commercial information a client must match.
CREATE TABLE talda_ven.tipo_atendimento_item (
    id_tipo_atendimento_item  numeric(10) CONSTRAINT pk_tipo_atendimento_item PRIMARY KEY,
    id_tipo_atendimento       numeric(10) NOT NULL,
    id_cliente_metragem       numeric(10),
    id_cliente_funcionarios   numeric(10),
    id_cliente_niveis         numeric(10),
    bandejado                 numeric(1)
);
CREATE TABLE talda_pdv.parametro_empresa (
    codigo_empresa  numeric(5) CONSTRAINT pk_parametro_empresa_pdv PRIMARY KEY
);

-- The client row as the screen writes it.
ALTER TABLE talda_fin.cliente
    ADD COLUMN IF NOT EXISTS latitude                        varchar(30),
    ADD COLUMN IF NOT EXISTS longitude                       varchar(30),
    ADD COLUMN IF NOT EXISTS latitude_cobranca               varchar(30),
    ADD COLUMN IF NOT EXISTS longitude_cobranca              varchar(30),
    ADD COLUMN IF NOT EXISTS horario_entrega                 varchar(100),
    ADD COLUMN IF NOT EXISTS id_tipo_cadastro                numeric(10),
    ADD COLUMN IF NOT EXISTS id_cidade_regiao                numeric(10),
    ADD COLUMN IF NOT EXISTS data_validade_suframa           timestamp(0),
    ADD COLUMN IF NOT EXISTS sequencia_entrega               numeric(10),
    ADD COLUMN IF NOT EXISTS inscricao_municipal             varchar(20),
    ADD COLUMN IF NOT EXISTS codigo_ean                      varchar(20),
    ADD COLUMN IF NOT EXISTS orgao_publico                   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_cliente_tamanho              numeric(10),
    ADD COLUMN IF NOT EXISTS id_tipo_atendimento             numeric(10),
    ADD COLUMN IF NOT EXISTS id_cliente_metragem             numeric(10),
    ADD COLUMN IF NOT EXISTS id_cliente_funcionarios         numeric(10),
    ADD COLUMN IF NOT EXISTS id_publico_vendas               numeric(10),
    ADD COLUMN IF NOT EXISTS id_canal_vendas                 numeric(10),
    ADD COLUMN IF NOT EXISTS id_cliente_niveis               numeric(10),
    ADD COLUMN IF NOT EXISTS bandejado                       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_tipo_faturamento             numeric(10),
    ADD COLUMN IF NOT EXISTS id_arquivo_faturamento          numeric(10),
    ADD COLUMN IF NOT EXISTS layout_etq_cliente_expedicao    numeric(10),
    ADD COLUMN IF NOT EXISTS id_layout_arquivo_exp_rec       numeric(10),
    ADD COLUMN IF NOT EXISTS horario_recebimento             varchar(20),
    ADD COLUMN IF NOT EXISTS incluir_taxa_adicional          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permitir_desconto_especial      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS regime_ricms_decreto_49113      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS incluir_telemarketing           numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_parametro_exportacao    numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS isenta_peps                     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS consumidor_final                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS isento_substituicao_tributaria  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_expedir_prod_vencido    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS calcula_icmsst_antecipado       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS motivo_icmsst_antecipado        numeric(2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liminar_excluir_icms_base_pis   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS enviar_arquivo_expedicao_email  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_peso_padrao_danfe      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_dias_fixos_vencimento   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_dias_permitidos            varchar(1),
    ADD COLUMN IF NOT EXISTS dias_vencimento_permitidos      varchar(100),
    ADD COLUMN IF NOT EXISTS dias_semana_permitidos          varchar(20),
    ADD COLUMN IF NOT EXISTS cobrar_frete_venda              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_modalidade_frete         varchar(2),
    ADD COLUMN IF NOT EXISTS beneficio_pis_cofins            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS obs_pis_cofins_beneficio        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aliquota_pis                    numeric(7,4),
    ADD COLUMN IF NOT EXISTS aliquota_cofins                 numeric(7,4),
    ADD COLUMN IF NOT EXISTS desconto_venda_ecf              numeric(7,4),
    ADD COLUMN IF NOT EXISTS exportar_modulo_pdv             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS total_itens_quebra              numeric(5),
    ADD COLUMN IF NOT EXISTS bloqueio_automatico             numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS quantidade_dias_bloqueio        numeric(5),
    ADD COLUMN IF NOT EXISTS limite_data_producao            numeric(5),
    ADD COLUMN IF NOT EXISTS compra_seg_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS compra_ter_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS compra_qua_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS compra_qui_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS compra_sex_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS compra_sab_horario              timestamp(0),
    ADD COLUMN IF NOT EXISTS status_compra                   numeric(1),
    ADD COLUMN IF NOT EXISTS limite_credito_solicitado       numeric(15,2),
    ADD COLUMN IF NOT EXISTS id_limite_solicitacao           numeric(12),
    ADD COLUMN IF NOT EXISTS forma_analise_credito           numeric(10) DEFAULT 1;

-- The client screen's rules on its own rows (they carry STATUS_COMPRA, which
-- only the screen writes); rows loaded by other programs keep theirs. A
-- situation of 0 is the screen's "code not found".
ALTER TABLE talda_fin.cliente
    ADD CONSTRAINT fin0010_0051
        CHECK (status_compra IS NULL OR coalesce(sequencial_situacao_cliente, 0) <> 0),
    ADD CONSTRAINT fin0010_0060
        CHECK (status_compra IS NULL OR (tipo_troca IS NOT NULL AND tipo_troca <> 'ND')),
    ADD CONSTRAINT fin0010_0057
        CHECK (status_compra IS NULL OR especie_pagamento IS NOT NULL);
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_cliente;

-- Credit-limit requests: what the credit analysis fills and where a request
-- came from.
ALTER TABLE talda_fin.limite_solicitacao
    ADD COLUMN IF NOT EXISTS data_situacao                timestamp(0),
    ADD COLUMN IF NOT EXISTS valor_anterior               numeric(15,2),
    ADD COLUMN IF NOT EXISTS valor_aprovado               numeric(15,2),
    ADD COLUMN IF NOT EXISTS valor_recomendado            numeric(15,2),
    ADD COLUMN IF NOT EXISTS observacao                   varchar(4000),
    ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente  numeric(10),
    ADD COLUMN IF NOT EXISTS situacao_aprovada            varchar(1),
    ADD COLUMN IF NOT EXISTS data_aprovacao               timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_aprovacao            varchar(30),
    ADD COLUMN IF NOT EXISTS origem                       varchar(2);
CREATE INDEX IF NOT EXISTS limite_solicitacao_cliente
    ON talda_fin.limite_solicitacao (codigo_cliente, data);

-- Satellite lists of a client.
CREATE SEQUENCE talda_fin.sq_local_entrega;
CREATE TABLE talda_fin.local_entrega (
    sequencial_local_entrega  numeric(12) CONSTRAINT pk_local_entrega PRIMARY KEY,
    codigo_cliente            numeric(12) NOT NULL
                              CONSTRAINT fk_local_entrega_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    descricao                 varchar(60),
    endereco                  varchar(60),
    numero                    varchar(10),
    bairro                    varchar(40),
    cidade                    varchar(60),
    uf                        varchar(2),
    cep                       varchar(9),
    cgc                       varchar(18),
    inscricao_estadual        varchar(20),
    fone                      varchar(20)
);
CREATE INDEX local_entrega_cliente ON talda_fin.local_entrega (codigo_cliente);

CREATE TABLE talda_mat.familia (
    codigo_familia  numeric(10) CONSTRAINT pk_familia PRIMARY KEY,
    nome            varchar(60) NOT NULL
);
CREATE TABLE talda_mat.grupo (
    codigo_familia  numeric(10) NOT NULL CONSTRAINT fk_grupo_familia REFERENCES talda_mat.familia,
    codigo_grupo    numeric(10) NOT NULL,
    nome            varchar(60) NOT NULL,
    CONSTRAINT pk_grupo PRIMARY KEY (codigo_familia, codigo_grupo)
);
CREATE TABLE talda_fin.grupo_cliente (
    codigo_cliente  numeric(12) NOT NULL
                    CONSTRAINT fk_grupo_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_familia  numeric(10) NOT NULL,
    codigo_grupo    numeric(10) NOT NULL,
    CONSTRAINT fin0485_0004 PRIMARY KEY (codigo_cliente, codigo_familia, codigo_grupo)
);

ALTER TABLE talda_fin.cliente_representante
    ADD COLUMN IF NOT EXISTS id_cliente_representante  numeric(12);
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_cliente_representante;
CREATE UNIQUE INDEX IF NOT EXISTS cliente_representante_id
    ON talda_fin.cliente_representante (id_cliente_representante);

CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_especie_cobranca_cliente;
CREATE TABLE IF NOT EXISTS talda_fin.especie_cobranca_cliente (
    id_especie_cobranca_cliente  numeric(12) CONSTRAINT pk_especie_cobranca_cliente PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL
                                 CONSTRAINT fk_especie_cob_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    id_especie_cobranca          numeric(10) NOT NULL
);
CREATE INDEX IF NOT EXISTS especie_cobranca_cliente_cliente
    ON talda_fin.especie_cobranca_cliente (codigo_cliente);

ALTER TABLE talda_fin.ocorrencia_cliente
    ADD COLUMN IF NOT EXISTS arquivo_ocorrencia  bytea;
CREATE VIEW talda_fin.v_ocorrencia_cliente AS
SELECT o.sequencial_ocorrencia_cliente, o.codigo_cliente, o.data, o.tipo_consulta,
       o.tipo_ocorrencia, o.historico, o.nome_arquivo, o.usuario, o.data_criacao
  FROM talda_fin.ocorrencia_cliente o;

CREATE SEQUENCE talda_fin.sq_dependentes;
CREATE TABLE talda_fin.dependentes (
    sequencial_dependentes  numeric(12) CONSTRAINT pk_dependentes PRIMARY KEY,
    codigo_cliente          numeric(12) NOT NULL
                            CONSTRAINT fk_dependentes_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    nome                    varchar(60) NOT NULL,
    cpf                     varchar(14),
    parentesco              varchar(30)
);
CREATE INDEX dependentes_cliente ON talda_fin.dependentes (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_proprietario;
CREATE TABLE talda_fin.cliente_proprietario (
    id_cliente_proprietario  numeric(12) CONSTRAINT pk_cliente_proprietario PRIMARY KEY,
    codigo_cliente           numeric(12) NOT NULL
                             CONSTRAINT fk_cliente_proprietario_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    nome                     varchar(60),
    cpf_cnpj                 varchar(18),
    percentual               numeric(7,4)
);
CREATE INDEX cliente_proprietario_cliente ON talda_fin.cliente_proprietario (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_fornecedor;
CREATE TABLE talda_fin.cliente_fornecedor (
    id_cliente_fornecedor  numeric(12) CONSTRAINT pk_cliente_fornecedor PRIMARY KEY,
    codigo_cliente         numeric(12) NOT NULL
                           CONSTRAINT fk_cliente_fornecedor_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_fornecedor      numeric(12),
    informacao             varchar(200)
);
CREATE INDEX cliente_fornecedor_cliente ON talda_fin.cliente_fornecedor (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_etiqueta;
CREATE TABLE talda_fin.cliente_etiqueta (
    id_cliente_etiqueta  numeric(12) CONSTRAINT pk_cliente_etiqueta PRIMARY KEY,
    codigo_cliente       numeric(12) NOT NULL
                         CONSTRAINT fk_cliente_etiqueta_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    sequencial_modelo_rotulo  numeric(10)
);
CREATE INDEX cliente_etiqueta_cliente ON talda_fin.cliente_etiqueta (codigo_cliente);

CREATE TABLE talda_ven.cnae (
    id_cnae    numeric(10) CONSTRAINT pk_cnae PRIMARY KEY,
    codigo     varchar(10) NOT NULL,
    descricao  varchar(200),
    revenda    numeric(1) DEFAULT 0
);
CREATE SEQUENCE talda_ven.sq_cnae_cliente;
CREATE TABLE talda_ven.cnae_cliente (
    id_cnae_cliente  numeric(12) CONSTRAINT pk_cnae_cliente PRIMARY KEY,
    codigo_cliente   numeric(12) NOT NULL
                     CONSTRAINT fk_cnae_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    id_cnae          numeric(10) NOT NULL CONSTRAINT fk_cnae_cliente_cnae REFERENCES talda_ven.cnae
);
CREATE INDEX cnae_cliente_cliente ON talda_ven.cnae_cliente (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_tabela_preco;
CREATE TABLE talda_fin.cliente_tabela_preco (
    id_cliente_tabela_preco  numeric(12) CONSTRAINT pk_cliente_tabela_preco PRIMARY KEY,
    codigo_cliente           numeric(12) NOT NULL
                             CONSTRAINT fk_cliente_tabela_preco_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    sequencial_tabela_preco  numeric(10),
    padrao                   numeric(1) DEFAULT 0
);
CREATE INDEX cliente_tabela_preco_cliente ON talda_fin.cliente_tabela_preco (codigo_cliente);

CREATE SEQUENCE talda_ven.sq_secao_comercial_cliente;
CREATE TABLE talda_ven.secao_comercial_cliente (
    id_secao_comercial_cliente  numeric(12) CONSTRAINT pk_secao_comercial_cliente PRIMARY KEY,
    codigo_cliente              numeric(12) NOT NULL
                                CONSTRAINT fk_secao_comercial_cliente_cli REFERENCES talda_fin.cliente (codigo_cliente),
    id_secao_comercial          numeric(10)
);
CREATE INDEX secao_comercial_cliente_cliente ON talda_ven.secao_comercial_cliente (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_contato;
CREATE TABLE talda_fin.cliente_contato (
    id_cliente_contato  numeric(12) CONSTRAINT pk_cliente_contato PRIMARY KEY,
    codigo_cliente      numeric(12) NOT NULL
                        CONSTRAINT fk_cliente_contato_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    nome                varchar(60),
    cargo               varchar(40),
    fone                varchar(20),
    e_mail              varchar(200)
);
CREATE INDEX cliente_contato_cliente ON talda_fin.cliente_contato (codigo_cliente);

CREATE SEQUENCE talda_ven.sq_linha_cliente;
CREATE TABLE talda_ven.linha_cliente (
    id_linha_cliente  numeric(12) CONSTRAINT pk_linha_cliente PRIMARY KEY,
    codigo_cliente    numeric(12) NOT NULL
                      CONSTRAINT fk_linha_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_linha      numeric(10)
);
CREATE INDEX linha_cliente_cliente ON talda_ven.linha_cliente (codigo_cliente);

CREATE SEQUENCE talda_ven.sq_restricao_sif_cliente;
CREATE TABLE talda_ven.restricao_sif_cliente (
    id_restricao_sif_cliente  numeric(12) CONSTRAINT pk_restricao_sif_cliente PRIMARY KEY,
    codigo_cliente            numeric(12) NOT NULL
                              CONSTRAINT fk_restricao_sif_cliente_cli REFERENCES talda_fin.cliente (codigo_cliente),
    id_linha_cliente          numeric(12),
    numero_sif                varchar(20)
);

CREATE SEQUENCE talda_ven.sq_categoria_pedido_cliente;
CREATE TABLE talda_ven.categoria_pedido_cliente (
    id_categoria_pedido_cliente  numeric(12) CONSTRAINT pk_categoria_pedido_cliente PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL
                                 CONSTRAINT fk_categoria_pedido_cliente_cli REFERENCES talda_fin.cliente (codigo_cliente),
    sequencial_categoria_pedido  numeric(10)
);
CREATE INDEX categoria_pedido_cliente_cliente ON talda_ven.categoria_pedido_cliente (codigo_cliente);

CREATE SEQUENCE talda_fis.sq_parametro_cliente;
CREATE TABLE talda_fis.parametro_cliente (
    id_parametro_cliente   numeric(12) CONSTRAINT pk_parametro_cliente PRIMARY KEY,
    codigo_cliente         numeric(12) NOT NULL
                           CONSTRAINT fk_parametro_cliente_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    codigo_empresa         numeric(5),
    codigo_conta_contabil  numeric(12)
);
CREATE INDEX parametro_cliente_cliente ON talda_fis.parametro_cliente (codigo_cliente);

CREATE SEQUENCE talda_fin.sq_cliente_cnd;
CREATE TABLE talda_fin.cliente_cnd (
    id_cliente_cnd   numeric(12) CONSTRAINT pk_cliente_cnd PRIMARY KEY,
    codigo_cliente   numeric(12) NOT NULL
                     CONSTRAINT fk_cliente_cnd_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    numero           varchar(40),
    data_emissao     timestamp(0),
    data_validade    timestamp(0)
);
CREATE INDEX cliente_cnd_cliente ON talda_fin.cliente_cnd (codigo_cliente);

CREATE SEQUENCE talda_ven.sq_conta_categoria;
CREATE TABLE talda_ven.conta_categoria (
    id_conta_categoria           numeric(12) CONSTRAINT pk_conta_categoria PRIMARY KEY,
    codigo_cliente               numeric(12) NOT NULL
                                 CONSTRAINT fk_conta_categoria_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    sequencial_categoria_pedido  numeric(10),
    codigo_conta_contabil        numeric(12)
);
CREATE INDEX conta_categoria_cliente ON talda_ven.conta_categoria (codigo_cliente);

-- Credit documents of a client and rural properties of a party.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_cliente_documentos;
CREATE TABLE IF NOT EXISTS talda_fin.cliente_documentos (
    id_cliente_documentos  numeric(12) CONSTRAINT pk_cliente_documentos PRIMARY KEY,
    codigo_cliente         numeric(12) NOT NULL
                           CONSTRAINT fk_cliente_documentos_cliente REFERENCES talda_fin.cliente (codigo_cliente),
    descricao              varchar(100),
    data_entrega           timestamp(0)
);
CREATE SEQUENCE IF NOT EXISTS talda_agr.sq_propriedade_rural;
CREATE TABLE IF NOT EXISTS talda_agr.propriedade_rural (
    id_propriedade_rural  numeric(12) CONSTRAINT pk_propriedade_rural PRIMARY KEY,
    id_entidade           numeric(12) NOT NULL
                          CONSTRAINT fk_propriedade_rural_entidade REFERENCES talda_ven.entidade,
    descricao             varchar(100)
);

-- The client with its descriptive columns and its network: the head-office
-- client (the client whose CGC is this one's CGC_MATRIZ) and its limit. The
-- stored LIMITE_CREDITO_AJUSTADO stays out: the screen computes its own.
-- The client's credit settings, kept by the customer credit console.
ALTER TABLE talda_fin.cliente
    ADD COLUMN IF NOT EXISTS quantidade_dias_bloqueio       numeric(5),
    ADD COLUMN IF NOT EXISTS bloqueio_automatico            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS bloqueio_limite                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS participa_credito              numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS grau_recebimento               numeric(15,2),
    ADD COLUMN IF NOT EXISTS tipo_limite_pedido             varchar(1) DEFAULT 'P',
    ADD COLUMN IF NOT EXISTS usuario_alt_limite_credito     varchar(30),
    ADD COLUMN IF NOT EXISTS motivo_alt_limite_credito      varchar(200),
    ADD COLUMN IF NOT EXISTS prazo_avaliacao_dias           timestamp(0),  -- the evaluation's end
    ADD COLUMN IF NOT EXISTS isenta_politica_pontualidade   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz  numeric(1) DEFAULT 0;

-- The exchange kind is a two-letter code ("CH", "ND"); the view that reads the
-- column goes first and is rebuilt below.
DROP VIEW talda_fin.v_cliente;
ALTER TABLE talda_fin.cliente ALTER COLUMN tipo_troca TYPE varchar(2);
-- The view takes CLIENTE's columns as they are when it is built: a later file
-- that adds columns to CLIENTE calls this function again.
CREATE OR REPLACE FUNCTION talda_fin.recria_v_cliente() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    colunas text;
BEGIN
    DROP VIEW IF EXISTS talda_fin.v_cliente;
    SELECT string_agg('c.' || quote_ident(column_name), ', ' ORDER BY ordinal_position)
      INTO colunas
      FROM information_schema.columns
     WHERE table_schema = 'talda_fin' AND table_name = 'cliente'
       AND column_name <> 'limite_credito_ajustado';
    EXECUTE 'CREATE VIEW talda_fin.v_cliente AS SELECT ' || colunas || $v$,
       s.codigo_situacao, s.descricao AS descricao_situacao,
       r.nome AS descricao_regiao,
       t.codigo_tipo_cliente, t.descricao AS descricao_tipo_cliente,
       t.detalhe AS detalhe_tipo_cliente,
       t.utiliza_tabela_preco_padrao,
       t.sequencial_tabela_preco AS tipo_cliente_seq_tabela_preco,
       se.codigo_setor_entrega, se.descricao AS descricao_setor_entrega,
       tt.descricao AS descricao_tipo_tabela,
       cd.descricao || ' - ' || cd.uf || ' - ' || 'Km Rota ' || cr.km_rota AS descricao_cidade_regiao,
       m.codigo_cliente AS codigo_cliente_matriz,
       m.limite_credito AS limite_credito_matriz
  FROM talda_fin.cliente c
  LEFT JOIN talda_fin.situacao_cliente s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente
  LEFT JOIN talda_fin.regiao_venda r ON r.sequencial_regiao_venda = c.sequencial_regiao_venda
  LEFT JOIN talda_fin.tipo_cliente t ON t.sequencial_tipo_cliente = c.sequencial_tipo_cliente
  LEFT JOIN talda_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega
  LEFT JOIN talda_ven.tipo_tabela tt ON tt.id_tipo_tabela = c.id_tipo_tabela
  LEFT JOIN talda_fin.cidade_regiao cr ON cr.id_cidade_regiao = c.id_cidade_regiao
  LEFT JOIN talda_fin.cidade cd ON cd.id_cidade = cr.id_cidade
  LEFT JOIN LATERAL (SELECT mm.codigo_cliente, mm.limite_credito
                       FROM talda_fin.cliente mm
                      WHERE mm.cgc = c.cgc_matriz
                      ORDER BY mm.codigo_cliente LIMIT 1) m ON true$v$;
    GRANT SELECT ON talda_fin.v_cliente TO talda_user;
END
$$;
SELECT talda_fin.recria_v_cliente();

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_FIN.FIN0485_0004', 'Esta família e este grupo já estão cadastrados.');
