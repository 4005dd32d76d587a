-- Return reasons and what the goods-return detail viewer reads: the sectors
-- a return occurrence is charged to, the reason's flags (those set outside
-- the reasons registry included), the outgoing invoices of an order, and the
-- agent account rows of an order. A reason that a return or a returned item
-- names cannot be deleted.

CREATE TABLE IF NOT EXISTS talda_ven.setor_ocorrencia_devolucao (
    id_setor_ocorrencia_devolucao  numeric(10) CONSTRAINT pk_setor_ocorrencia_devolucao PRIMARY KEY,
    descricao                      varchar(60) NOT NULL
);

-- Codes below 100 are left to reasons loaded before the registry drew them.
CREATE SEQUENCE IF NOT EXISTS talda_ven.sq_motivo_devolucao_venda START 100;

ALTER TABLE talda_ven.motivo_devolucao_venda
    ADD COLUMN IF NOT EXISTS quebra_peso                    numeric(1) DEFAULT 0 NOT NULL,
    ADD COLUMN IF NOT EXISTS confirmar_motivo               numeric(1) DEFAULT 1 NOT NULL,
    ADD COLUMN IF NOT EXISTS id_setor_ocorrencia_devolucao  numeric(10),
    ADD COLUMN IF NOT EXISTS ativo                          numeric(1) DEFAULT 1 NOT NULL,
    ADD COLUMN IF NOT EXISTS gera_entrada_estoque           numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS efetua_abatimento_titulo       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codigo_baixa_devolucao         numeric(5),
    ADD COLUMN IF NOT EXISTS deduzir_cota_venda             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS gera_debito_comissao_agente    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS instrucao_cobranca_com_envio   numeric(5),
    ADD COLUMN IF NOT EXISTS instrucao_cobranca_sem_envio   numeric(5);

ALTER TABLE talda_ven.motivo_devolucao_venda DROP CONSTRAINT IF EXISTS fk_motivo_devolucao_setor;
ALTER TABLE talda_ven.motivo_devolucao_venda
    ADD CONSTRAINT fk_motivo_devolucao_setor FOREIGN KEY (id_setor_ocorrencia_devolucao)
        REFERENCES talda_ven.setor_ocorrencia_devolucao;

-- A used reason stays: the return document and the returned order item keep it.
ALTER TABLE talda_ven.devolucao_pedido DROP CONSTRAINT IF EXISTS fk_devolucao_pedido_motivo;
ALTER TABLE talda_ven.devolucao_pedido
    ADD CONSTRAINT fk_devolucao_pedido_motivo FOREIGN KEY (codigo_motivo_devolucao)
        REFERENCES talda_ven.motivo_devolucao_venda;
ALTER TABLE talda_ven.item_pedido DROP CONSTRAINT IF EXISTS fk_item_pedido_motivo_devolucao;
ALTER TABLE talda_ven.item_pedido
    ADD CONSTRAINT fk_item_pedido_motivo_devolucao FOREIGN KEY (codigo_motivo_devolucao)
        REFERENCES talda_ven.motivo_devolucao_venda;
CREATE INDEX IF NOT EXISTS devolucao_pedido_motivo ON talda_ven.devolucao_pedido (codigo_motivo_devolucao);
CREATE INDEX IF NOT EXISTS item_pedido_motivo_devolucao ON talda_ven.item_pedido (codigo_motivo_devolucao)
    WHERE codigo_motivo_devolucao IS NOT NULL;

-- One text for both roads to the key: a return naming an unknown reason,
-- and the delete of a reason in use.
INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_VEN.FK_DEVOLUCAO_PEDIDO_MOTIVO',
     'Motivo de devolução não cadastrado, ou utilizado em devoluções: um motivo em uso não pode ser excluído.'),
    ('TALDA_VEN.FK_ITEM_PEDIDO_MOTIVO_DEVOLUCAO',
     'Motivo de devolução não cadastrado, ou utilizado em itens devolvidos: um motivo em uso não pode ser excluído.'),
    ('TALDA_VEN.FK_MOTIVO_DEVOLUCAO_SETOR', 'Setor de ocorrência não cadastrado.')
ON CONFLICT (nome_constraint) DO UPDATE SET mensagem = EXCLUDED.mensagem;

-- The agent account rows of an order: how each was released ('D' debits the
-- agent) and by whom.
ALTER TABLE talda_fin.conta_corrente_agente
    ADD COLUMN IF NOT EXISTS tipo_liberacao  varchar(1),
    ADD COLUMN IF NOT EXISTS usuario         varchar(30);
CREATE INDEX IF NOT EXISTS conta_corrente_agente_pedido ON talda_fin.conta_corrente_agente (pedido);

-- The outgoing invoices of an order, by number.
CREATE OR REPLACE FUNCTION talda_ven.notas_pedido(p_sequencial_pedido numeric)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT string_agg(n.numero_nota::text, ', ' ORDER BY n.numero_nota)
      FROM talda_mat.nota_saida n
     WHERE n.sequencial_pedido = p_sequencial_pedido
$$;

GRANT SELECT, INSERT, UPDATE, DELETE ON talda_ven.setor_ocorrencia_devolucao TO talda_user;
GRANT USAGE, SELECT ON SEQUENCE talda_ven.sq_motivo_devolucao_venda TO talda_user;
GRANT EXECUTE ON FUNCTION talda_ven.notas_pedido(numeric) TO talda_user;
