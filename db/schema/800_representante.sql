-- The sales agent's own screen for src/roles: the agent row's settings,
-- commission payment criteria, order numbering, wholesale or retail
-- grouping, sales sectors and the view the region links are written through.

-- An agent whose party code another agent already holds takes its code from
-- here; codes are the key of every satellite of the agent.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_representante START 900000;

ALTER TABLE talda_fin.representante
    ADD COLUMN IF NOT EXISTS comissao                      numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS percentual_faturamento        numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS percentual_recebimento        numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS comissao_avista               numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS comissao_outros               numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS id_tipo_comissao_equipe       numeric(10),
    ADD COLUMN IF NOT EXISTS recebe_comissao_equipe        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS base_comissao_supervisor      varchar(1) DEFAULT 'C',
    ADD COLUMN IF NOT EXISTS id_tipo_fechamento_comissao   numeric(10),
    ADD COLUMN IF NOT EXISTS data_alteracao_tipo_comissao  timestamp(0),
    ADD COLUMN IF NOT EXISTS usuario_altera_tipo_comissao  varchar(30),
    ADD COLUMN IF NOT EXISTS tipo_agente                   varchar(1) DEFAULT 'R',
    ADD COLUMN IF NOT EXISTS codigo_gerente                numeric(12),
    ADD COLUMN IF NOT EXISTS codigo_funcionario            numeric(12),
    ADD COLUMN IF NOT EXISTS venda_balcao                  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS venda_telefone                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS venda_visita                  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS venda_padrao                  varchar(2) DEFAULT 'BA',
    ADD COLUMN IF NOT EXISTS desconto_concedido            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto_promocional          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desconto_especial             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS percentual_limite_pedido      numeric(7,2) DEFAULT 20,
    ADD COLUMN IF NOT EXISTS participa_campanha_venda      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS verifica_limite_credito       numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS abatimento_automatico_tit     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_conta_contabil         numeric(12),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo           numeric(12),
    -- Read by the handheld order device as typed.
    ADD COLUMN IF NOT EXISTS senha_pocket                  varchar(30);

-- The change log (290) never keeps a SENHA… column, so this one stays out
-- of it.

-- A commission type: COMPOSICAO is its calculation method ('S' standard,
-- 'O' over price, 'R' pass-through, any other margin).
ALTER TABLE talda_fin.tipo_comissao
    ADD COLUMN IF NOT EXISTS comissao_fixa      numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS comissao_variavel  numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS faturamento        numeric(7,4) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liquidacao         numeric(7,4) DEFAULT 0;

CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_tipo_comissao_variavel;
CREATE TABLE IF NOT EXISTS talda_fin.tipo_comissao_variavel (
    id_tipo_comissao_variavel  numeric(12) CONSTRAINT pk_tipo_comissao_variavel PRIMARY KEY,
    id_tipo_comissao           numeric(10) NOT NULL
                               CONSTRAINT fk_tipo_comissao_variavel_tipo REFERENCES talda_fin.tipo_comissao,
    tipo                       varchar(1),
    descricao                  varchar(60),
    faixa_inicial              numeric(7,2),
    faixa_final                numeric(7,2),
    premio                     numeric(7,2)
);
CREATE INDEX IF NOT EXISTS tipo_comissao_variavel_tipo
    ON talda_fin.tipo_comissao_variavel (id_tipo_comissao);

-- Who receives which share of an agent's commission in each company; the
-- shares of one company add up to 100.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_criterio_pagamento_comissao;
CREATE TABLE IF NOT EXISTS talda_fin.criterio_pagamento_comissao (
    id_criterio_pagamento_comissao  numeric(12) CONSTRAINT pk_criterio_pagamento_comissao PRIMARY KEY,
    codigo_representante            numeric(12) NOT NULL
                                    CONSTRAINT fk_criterio_pag_com_repres REFERENCES talda_fin.representante,
    codigo_empresa                  numeric(5) NOT NULL
                                    CONSTRAINT fk_criterio_pag_com_empresa REFERENCES talda_fis.empresa,
    sequencial_especie_titulo       numeric(10) NOT NULL
                                    CONSTRAINT fk_criterio_pag_com_especie REFERENCES talda_fin.especie_titulo,
    percentual_pagamento            numeric(7,4) NOT NULL,
    id_entidade                     numeric(12) NOT NULL
                                    CONSTRAINT fk_criterio_pag_com_entidade REFERENCES talda_ven.entidade
);
CREATE INDEX IF NOT EXISTS criterio_pagamento_comissao_rep
    ON talda_fin.criterio_pagamento_comissao (codigo_representante, codigo_empresa);

-- An agent's block of order numbers on the handheld device: one per agent.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_pedido_controle_numero;
CREATE TABLE IF NOT EXISTS talda_ven.pedido_controle_numero (
    id_pedido_controle_numero  numeric(12) CONSTRAINT pk_pedido_controle_numero PRIMARY KEY,
    codigo_representante       numeric(12) NOT NULL
                               CONSTRAINT fk_pedido_controle_num_repres REFERENCES talda_fin.representante
                               CONSTRAINT uk_pedido_controle_num_repres UNIQUE,
    sequencial_grupo           numeric(10),
    valor_limite               numeric(15,2),
    ultimo_pedido              numeric(12)
);

-- Whether an agent sells wholesale (0) or retail (1).
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_agrupamento_agente;
CREATE TABLE IF NOT EXISTS talda_ven.agrupamento_agente (
    id_agrupamento_agente  numeric(12) CONSTRAINT pk_agrupamento_agente PRIMARY KEY,
    codigo_representante   numeric(12) NOT NULL
                           CONSTRAINT fk_agrupamento_agente_repres REFERENCES talda_fin.representante
                           CONSTRAINT uk_agrupamento_agente_repres UNIQUE,
    tipo_agrupamento       numeric(1) NOT NULL
                           CONSTRAINT ck_agrupamento_agente_tipo CHECK (tipo_agrupamento IN (0, 1))
);

-- Whether a company requires every agent to have a sales region, and a
-- wholesale or retail grouping.
ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS regiao_venda_agente  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS agrupamento_agente   numeric(1) DEFAULT 0;

-- Who may see the agent's order surcharge limit.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS visualiza_perc_limite_pedido  numeric(1) DEFAULT 0;

-- Sales sectors group the sales regions.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_setor_venda;
CREATE TABLE IF NOT EXISTS talda_fin.setor_venda (
    sequencial_setor_venda  numeric(10) CONSTRAINT pk_setor_venda PRIMARY KEY,
    nome                    varchar(60) NOT NULL
);
ALTER TABLE talda_fin.regiao_venda
    ADD COLUMN IF NOT EXISTS sequencial_setor_venda  numeric(10)
        CONSTRAINT fk_regiao_venda_setor REFERENCES talda_fin.setor_venda;
CREATE INDEX IF NOT EXISTS regiao_venda_setor ON talda_fin.regiao_venda (sequencial_setor_venda);

-- A client link not yet sent to the handheld device is drawn in red.
ALTER TABLE talda_fin.cliente_representante
    ADD COLUMN IF NOT EXISTS atualizado  varchar(1);

-- The agent's region links with their sector and names; written through.
CREATE OR REPLACE VIEW talda_ven.v_regiao_representante AS
SELECT rr.sequencial_regiao_representant, rr.sequencial_regiao_venda, rr.codigo_representante,
       rv.sequencial_setor_venda, s.nome AS nome_setor, rv.nome AS nome_regiao
  FROM talda_fin.regiao_representante rr
  JOIN talda_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda
  LEFT JOIN talda_fin.setor_venda s ON s.sequencial_setor_venda = rv.sequencial_setor_venda;

CREATE OR REPLACE FUNCTION talda_ven.v_regiao_representante_grava() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO talda_fin.regiao_representante
               (sequencial_regiao_representant, sequencial_regiao_venda, codigo_representante)
        VALUES (NEW.sequencial_regiao_representant, NEW.sequencial_regiao_venda,
                NEW.codigo_representante);
        RETURN NEW;
    ELSIF TG_OP = 'UPDATE' THEN
        UPDATE talda_fin.regiao_representante
           SET sequencial_regiao_representant = NEW.sequencial_regiao_representant,
               sequencial_regiao_venda = NEW.sequencial_regiao_venda,
               codigo_representante = NEW.codigo_representante
         WHERE sequencial_regiao_representant = OLD.sequencial_regiao_representant;
        RETURN NEW;
    END IF;
    DELETE FROM talda_fin.regiao_representante
     WHERE sequencial_regiao_representant = OLD.sequencial_regiao_representant;
    RETURN OLD;
END;
$$;
DROP TRIGGER IF EXISTS v_regiao_representante_grava ON talda_ven.v_regiao_representante;
CREATE TRIGGER v_regiao_representante_grava
    INSTEAD OF INSERT OR UPDATE OR DELETE ON talda_ven.v_regiao_representante
    FOR EACH ROW EXECUTE FUNCTION talda_ven.v_regiao_representante_grava();
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_ven.v_regiao_representante TO talda_user;
