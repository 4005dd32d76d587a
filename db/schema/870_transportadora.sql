-- The carrier's own screen for src/roles: the carrier row's vehicle, manager,
-- account, freight, subcontracting, freight card, transport-document and
-- cargo-manifest columns; the switches and defaults of subcontracting; the
-- small lists of the card page; and the integration registry and log the
-- freight-card service calls go through.

ALTER TABLE talda_ven.transportadora
    ADD COLUMN IF NOT EXISTS placa_veiculo                   varchar(8),
    ADD COLUMN IF NOT EXISTS uf_placa                        varchar(2),
    ADD COLUMN IF NOT EXISTS capacidade_carga                numeric(12,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS capacidade_m3                   numeric(12,3) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_conta_contabil           numeric(12),
    ADD COLUMN IF NOT EXISTS id_entidade_gerente             numeric(12),
    ADD COLUMN IF NOT EXISTS id_calculo_frete_compra         numeric(10),
    ADD COLUMN IF NOT EXISTS gera_ctrc                       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS especie                         varchar(5),
    ADD COLUMN IF NOT EXISTS serie                           varchar(5),
    ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada    numeric(10),
    ADD COLUMN IF NOT EXISTS natureza_operacao_de            numeric(10),
    ADD COLUMN IF NOT EXISTS natureza_operacao_fe            numeric(10),
    ADD COLUMN IF NOT EXISTS aceita_obs_subcontrato          numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS descontar_taxa_monitoramento    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS taxa_monitoramento              numeric(12,2) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS forma_desconto                  varchar(1) DEFAULT 'R',
    ADD COLUMN IF NOT EXISTS tipo_comestivel                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_nao_comestivel             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS enviar_email_transportadora     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_auto_texto                   numeric(10),
    ADD COLUMN IF NOT EXISTS subcontratado                   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_subcontratacao             varchar(2),
    ADD COLUMN IF NOT EXISTS empresa_local_pagar             numeric(5),
    ADD COLUMN IF NOT EXISTS especie_titulo_pagar            numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_empenho_pagar            numeric(12),
    ADD COLUMN IF NOT EXISTS codigo_banco                    numeric(5),
    ADD COLUMN IF NOT EXISTS numero_cartao                   varchar(30),
    ADD COLUMN IF NOT EXISTS tipo_cartao                     numeric(5),
    ADD COLUMN IF NOT EXISTS numero_controle                 varchar(30),
    ADD COLUMN IF NOT EXISTS portador_nome                   varchar(60),
    ADD COLUMN IF NOT EXISTS portador_cpf                    varchar(14),
    ADD COLUMN IF NOT EXISTS portador_rg                     varchar(20),
    ADD COLUMN IF NOT EXISTS portador_data_nascimento        timestamp(0),
    ADD COLUMN IF NOT EXISTS operadora_celular               numeric(5),
    ADD COLUMN IF NOT EXISTS tipo_propriedade                numeric(5),
    ADD COLUMN IF NOT EXISTS reside_desde                    timestamp(0),
    ADD COLUMN IF NOT EXISTS status                          varchar(200),
    ADD COLUMN IF NOT EXISTS gerar_conhecimento_transporte   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS serie_transporte                numeric(5),
    ADD COLUMN IF NOT EXISTS utiliza_serie_tran_fora_estado  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS serie_transporte_fora_estado    numeric(5),
    ADD COLUMN IF NOT EXISTS situacao_tributaria_pis_cofins  varchar(3),
    ADD COLUMN IF NOT EXISTS aliquota_pis                    numeric(7,4),
    ADD COLUMN IF NOT EXISTS aliquota_cofins                 numeric(7,4),
    ADD COLUMN IF NOT EXISTS rntrc                           varchar(20),
    ADD COLUMN IF NOT EXISTS mdfe_gerar                      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS mdfe_serie                      numeric(5),
    ADD COLUMN IF NOT EXISTS tipo_emitente                   numeric(1),
    ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido     numeric(10),
    ADD COLUMN IF NOT EXISTS gera_mdfe_automatico            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_transportador              varchar(2) DEFAULT 'NS',
    ADD COLUMN IF NOT EXISTS utiliza_sistema_monitoramento   numeric(1) DEFAULT 0;

-- Subcontracting: 1 in CTE_VALIDA_CAD_SUBCONTRATADO ties the kind of payment
-- to the party's type; the others are the accounts, companies and title
-- species a carrier paid by freight letter (CF) or manual CIOT takes first.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS cte_valida_cad_subcontratado  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cte_codigo_empenho_ciot       numeric(12),
    ADD COLUMN IF NOT EXISTS cte_codigo_empenho_cf         numeric(12),
    ADD COLUMN IF NOT EXISTS cte_especie_titulo_ciot       numeric(10),
    ADD COLUMN IF NOT EXISTS cte_empresa_titulo_ciot       numeric(5),
    ADD COLUMN IF NOT EXISTS cte_especie_titulo_cf         numeric(10),
    ADD COLUMN IF NOT EXISTS cte_empresa_titulo_cf         numeric(5);

CREATE TABLE IF NOT EXISTS talda_ven.calculo_frete (
    id_calculo_frete  numeric(10) CONSTRAINT pk_calculo_frete PRIMARY KEY,
    descricao         varchar(60) NOT NULL
);

-- OPERACAO 'E' an entry situation, 'S' an exit one; a carrier's transport
-- documents take exit situations only.
CREATE TABLE IF NOT EXISTS talda_fis.situacao_tributaria_pis_cofins (
    codigo_situacao_pis_cofins  varchar(3) CONSTRAINT pk_situacao_tributaria_pis_cofins
                                PRIMARY KEY,
    descricao                   varchar(200) NOT NULL,
    operacao                    varchar(1) NOT NULL
);

-- The freight-card service's own lists, by the codes it expects.
CREATE OR REPLACE VIEW talda_fis.v_tipo_cartao ("Código", "Descrição") AS
    VALUES (1::numeric(5), 'Cartão Frete'::varchar(60)), (2, 'Cartão Pedágio'),
           (3, 'Cartão Frete e Pedágio');
CREATE OR REPLACE VIEW talda_ven.v_operadora_celular (id, "Descrição") AS
    VALUES (1::numeric(5), 'Vivo'::varchar(60)), (2, 'Claro'), (3, 'TIM'), (4, 'Oi'),
           (5, 'Nextel'), (6, 'Outra');
CREATE OR REPLACE VIEW talda_fis.v_tipo_propriedade (id, "Descrição") AS
    VALUES (1::numeric(5), 'Própria'::varchar(60)), (2, 'Alugada'), (3, 'Financiada'),
           (4, 'Cedida');
GRANT SELECT ON talda_fis.v_tipo_cartao, talda_ven.v_operadora_celular,
    talda_fis.v_tipo_propriedade TO talda_user;

-- Outside services this system calls, their resources and one log row per
-- call. USUARIO and SENHA belong to the services that sign in; the
-- freight-card calls carry neither and never read them.
CREATE TABLE IF NOT EXISTS talda_mat.integracao_api (
    id_integracao_api  numeric(10) CONSTRAINT pk_integracao_api PRIMARY KEY,
    nome               varchar(60) NOT NULL,
    url                varchar(500),
    usuario            varchar(100),
    senha              varchar(200)
);
CREATE TABLE IF NOT EXISTS talda_mat.integracao_recurso (
    id_integracao_recurso  numeric(10) CONSTRAINT pk_integracao_recurso PRIMARY KEY,
    id_integracao_api      numeric(10) NOT NULL
                           CONSTRAINT fk_integracao_recurso_api REFERENCES talda_mat.integracao_api,
    nome_recurso           varchar(100) NOT NULL,
    stored_procedure       varchar(100)
);
CREATE SEQUENCE IF NOT EXISTS talda_mat.sq_integracao_log;
CREATE TABLE IF NOT EXISTS talda_mat.integracao_log (
    id_integracao_log      numeric(12) CONSTRAINT pk_integracao_log PRIMARY KEY,
    id_integracao_recurso  numeric(10)
                           CONSTRAINT fk_integracao_log_recurso
                           REFERENCES talda_mat.integracao_recurso,
    timestamp_log          timestamp(0) NOT NULL,
    identificador          varchar(100),
    chave                  numeric(20),
    situacao               varchar(200),
    json_retorno           text,
    mensagem_retorno       varchar(4000),
    resolve_integracao     numeric(1),
    json_envio             text
);
CREATE INDEX IF NOT EXISTS integracao_log_recurso ON talda_mat.integracao_log (id_integracao_recurso);
