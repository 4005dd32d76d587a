-- Settlements by cheques and by conversion, and their undoing, for src/settlement.
-- Settlements by post-dated cheques and by conversion into new titles, the
-- notes' links, and the server functions that undo them.
--
-- A cheque settlement is one RECEBIMENTO_TITULO_CHEQUE row per title (its
-- insert settles the title, 107_recebimento.sql) and one LINK_RECEBIMENTO_CHEQUE
-- row for every pair of title row and cheque entered with it.
--
-- A conversion is one CONVERSAO_TITULO_RECEBER row and its items: one per
-- origin title (SEQUENCIAL_TITULO_ORIGEM) and one per new title
-- (SEQUENCIAL_TITULO_DESTINO). The screens write no settlement row for the
-- origins: inserting an origin item writes the title's RECEBIMENTO_FATURA row
-- of the conversion's settlement type (kind 'V') for its open value, marked
-- with the conversion's key, which settles it.

CREATE SEQUENCE talda_fin.sq_link_recebimento_cheque;
CREATE TABLE talda_fin.link_recebimento_cheque (
    id_link_recebimento_cheque    numeric(12) DEFAULT nextval('talda_fin.sq_link_recebimento_cheque')
                                  CONSTRAINT pk_link_recebimento_cheque PRIMARY KEY,
    id_recebimento_titulo_cheque  numeric(12) NOT NULL
                                  CONSTRAINT fk_link_rec_cheque_recebimento
                                  REFERENCES talda_fin.recebimento_titulo_cheque ON DELETE CASCADE,
    sequencial_cheque_pre         numeric(12) NOT NULL
                                  CONSTRAINT fk_link_rec_cheque_cheque REFERENCES talda_fin.cheque_pre
);
CREATE INDEX link_recebimento_cheque_cheque ON talda_fin.link_recebimento_cheque (sequencial_cheque_pre);
CREATE INDEX link_recebimento_cheque_rec ON talda_fin.link_recebimento_cheque (id_recebimento_titulo_cheque);

CREATE SEQUENCE talda_fin.sq_conversao_titulo_receber;
CREATE TABLE talda_fin.conversao_titulo_receber (
    sequencial_conversao  numeric(12) CONSTRAINT pk_conversao_titulo_receber PRIMARY KEY,
    data                  timestamp(0) NOT NULL,
    codigo_cliente        numeric(12),
    usuario               varchar(30) DEFAULT session_user,
    data_criacao          timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX conversao_titulo_receber_data ON talda_fin.conversao_titulo_receber (data);

-- The items keep TIPO_ITEM and SEQUENCIAL_TITULO_RECEBER, which the title
-- history reads; the origin and destination columns fill them.
ALTER TABLE talda_fin.item_conversao_receber
    ADD COLUMN sequencial_item_conversao  numeric(12),
    ADD COLUMN sequencial_titulo_origem   numeric(12) CONSTRAINT fk_item_conversao_origem REFERENCES talda_fin.titulo_receber,
    ADD COLUMN sequencial_titulo_destino  numeric(12) CONSTRAINT fk_item_conversao_destino REFERENCES talda_fin.titulo_receber;
CREATE INDEX item_conversao_receber_conversao ON talda_fin.item_conversao_receber (sequencial_conversao);

ALTER TABLE talda_fin.recebimento_fatura ADD COLUMN sequencial_conversao numeric(12);
CREATE INDEX recebimento_fatura_conversao ON talda_fin.recebimento_fatura (sequencial_conversao)
    WHERE sequencial_conversao IS NOT NULL;

CREATE FUNCTION talda_fin.trg_item_conversao_preenche() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.sequencial_titulo_origem IS NOT NULL THEN
        NEW.tipo_item := 'O';
        NEW.sequencial_titulo_receber := NEW.sequencial_titulo_origem;
    ELSIF NEW.sequencial_titulo_destino IS NOT NULL THEN
        NEW.tipo_item := 'D';
        NEW.sequencial_titulo_receber := NEW.sequencial_titulo_destino;
    END IF;
    NEW.sequencial_item_conversao := coalesce(NEW.sequencial_item_conversao, NEW.id_item_conversao_receber);
    RETURN NEW;
END
$$;
CREATE TRIGGER item_conversao_preenche BEFORE INSERT ON talda_fin.item_conversao_receber
    FOR EACH ROW EXECUTE FUNCTION talda_fin.trg_item_conversao_preenche();

-- An origin settles its title: the open value, gross and net, on the
-- conversion's day, by the item's type, or else the first receiving type of
-- kind 'V'.
CREATE FUNCTION talda_fin.trg_item_conversao_baixa() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_aberto numeric;
    v_tipo   numeric;
    v_data   timestamp;
BEGIN
    IF NEW.sequencial_titulo_origem IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT c.data INTO v_data FROM talda_fin.conversao_titulo_receber c
     WHERE c.sequencial_conversao = NEW.sequencial_conversao;
    IF v_data IS NULL THEN
        RETURN NULL;
    END IF;
    v_tipo := coalesce(NEW.codigo_tipo_baixa,
                       (SELECT min(b.codigo_tipo_baixa) FROM talda_fin.tipo_baixa b
                         WHERE b.tipo = 'V' AND b.receber = 1));
    v_aberto := greatest(pkg_titulo_receber.valor_aberto(NEW.sequencial_titulo_origem), 0);
    INSERT INTO talda_fin.recebimento_fatura (sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                              acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido,
                                              sequencial_conversao)
    VALUES (NEW.sequencial_titulo_origem, v_tipo, v_data, v_aberto, 0, 0, 0, 0, v_aberto,
            NEW.sequencial_conversao);
    RETURN NULL;
END
$$;
CREATE TRIGGER item_conversao_baixa AFTER INSERT ON talda_fin.item_conversao_receber
    FOR EACH ROW EXECUTE FUNCTION talda_fin.trg_item_conversao_baixa();

-- Promissory notes and the settlements they were given for.
CREATE SEQUENCE talda_fin.sq_link_recebimento_nota;
CREATE TABLE talda_fin.link_recebimento_nota (
    id_link_recebimento_nota   numeric(12) DEFAULT nextval('talda_fin.sq_link_recebimento_nota')
                               CONSTRAINT pk_link_recebimento_nota PRIMARY KEY,
    sequencial_titulo_receber  numeric(12) NOT NULL
                               CONSTRAINT fk_link_rec_nota_titulo REFERENCES talda_fin.titulo_receber,
    id_recebimento_titulo      numeric(12) NOT NULL
                               CONSTRAINT fk_link_rec_nota_recebimento
                               REFERENCES talda_fin.recebimento_titulo ON DELETE CASCADE
);
CREATE INDEX link_recebimento_nota_titulo ON talda_fin.link_recebimento_nota (sequencial_titulo_receber);

-- Undoes a cheque: the title settlements linked to it (with all their links,
-- also to other cheques of the same receipt; the titles become open again
-- through the receipt triggers) and the cheque itself. A cheque that has
-- receipts or a history of its own is refused by the foreign keys.
CREATE FUNCTION pkg_cheque_pre.excluir(p_sequencial_cheque_pre numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM talda_fin.recebimento_titulo_cheque r
     WHERE r.id_recebimento_titulo_cheque IN
           (SELECT l.id_recebimento_titulo_cheque FROM talda_fin.link_recebimento_cheque l
             WHERE l.sequencial_cheque_pre = p_sequencial_cheque_pre);
    DELETE FROM talda_fin.link_recebimento_cheque WHERE sequencial_cheque_pre = p_sequencial_cheque_pre;
    DELETE FROM talda_fin.cheque_pre WHERE sequencial_cheque_pre = p_sequencial_cheque_pre;
END
$$;
GRANT EXECUTE ON FUNCTION pkg_cheque_pre.excluir(numeric) TO talda_user;

-- Undoes a conversion: the origins' settlement rows of the conversion (the
-- origin titles are open again), its items, its new titles and the
-- conversion itself. A new title that was settled or used since is refused by
-- the foreign keys, and nothing is undone.
CREATE FUNCTION talda_fin.exclui_conversao(p_sequencial_conversao numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    v_destinos numeric[];
BEGIN
    SELECT array_agg(i.sequencial_titulo_destino) INTO v_destinos
      FROM talda_fin.item_conversao_receber i
     WHERE i.sequencial_conversao = p_sequencial_conversao AND i.sequencial_titulo_destino IS NOT NULL;
    DELETE FROM talda_fin.recebimento_fatura WHERE sequencial_conversao = p_sequencial_conversao;
    DELETE FROM talda_fin.item_conversao_receber WHERE sequencial_conversao = p_sequencial_conversao;
    DELETE FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber = ANY (coalesce(v_destinos, '{}'));
    DELETE FROM talda_fin.conversao_titulo_receber WHERE sequencial_conversao = p_sequencial_conversao;
END
$$;
GRANT EXECUTE ON FUNCTION talda_fin.exclui_conversao(numeric) TO talda_user;

-- What a title made by a conversion records of where it came from, and the
-- interest columns its screens carry.
ALTER TABLE talda_fin.titulo_receber
    ADD COLUMN IF NOT EXISTS codigo_empresa_origem  numeric(5),
    ADD COLUMN IF NOT EXISTS juros                  numeric(15,2),
    ADD COLUMN IF NOT EXISTS juros_banco            numeric(15,2),
    ADD COLUMN IF NOT EXISTS juros_cheque           numeric(15,2),
    ADD COLUMN IF NOT EXISTS juros_dinheiro         numeric(15,2),
    ADD COLUMN IF NOT EXISTS situacao               varchar(1);

-- The name lists show for a representative code (empty for 0 or unknown).
CREATE OR REPLACE FUNCTION talda_fin.descricao_representante(p_codigo_representante numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
    SELECT r.razao_social FROM talda_fin.representante r WHERE r.codigo_representante = p_codigo_representante
$$;
GRANT EXECUTE ON FUNCTION talda_fin.descricao_representante(numeric) TO talda_user;

-- What a cheque taken in a settlement records: the collection it came
-- through, its collection number and the account it is deposited into; the
-- cheque view shows them after its other columns.
ALTER TABLE talda_fin.cheque_pre
    ADD COLUMN IF NOT EXISTS sequencial_cobranca        numeric(12),
    ADD COLUMN IF NOT EXISTS numero_cobranca            numeric(12),
    ADD COLUMN IF NOT EXISTS sequencial_conta_corrente  numeric(10);
CREATE OR REPLACE VIEW talda_fin.v_cheque_pre AS
SELECT c.sequencial_cheque_pre, c.codigo_empresa, c.codigo_empresa_local, c.codigo_cliente,
       c.codigo_cliente_emitente, c.codigo_representante, c.codigo_banco, c.codigo_agencia,
       c.sequencial_agencia, c.numero_conta, c.numero_cheque, c.codigo_barra, c.tipo_pessoa, c.cpf,
       c.valor, c.data, c.vencimento_original, c.vencimento, c.data_baixa, c.valor_baixado,
       c.codigo_tipo_baixa, c.codigo_representante_baixa, c.data_devolucao, c.acrescimo, c.desconto,
       c.situacao_cheque, c.sequencial_bordero_cheque, c.sequencial_especie_titulo, c.custodia,
       c.portador, c.observacao, c.codigo_empenho, c.codigo_objeto_custo, c.codigo_indice,
       c.usuario_criacao, c.data_criacao, c.data_baixa_perda,
       e.razao_social razao_social_empresa, l.razao_social razao_social_local, b.nome banco,
       cl.razao_social cliente, coalesce(ce.razao_social, c.emitente) emitente,
       r.razao_social razao_social_representante, em.descricao empenho,
       oc.descricao objeto_custo, et.codigo_especie, et.descricao descricao_especie,
       i.descricao descricao_indice, CAST(NULL AS varchar(60)) cotacao_dia,
       c.sequencial_cobranca, c.numero_cobranca, c.sequencial_conta_corrente
  FROM talda_fin.cheque_pre c
  LEFT JOIN talda_fis.empresa e ON e.codigo_empresa = c.codigo_empresa
  LEFT JOIN talda_fis.empresa l ON l.codigo_empresa = c.codigo_empresa_local
  LEFT JOIN talda_fin.banco b ON b.codigo_banco = c.codigo_banco
  LEFT JOIN talda_fin.cliente cl ON cl.codigo_cliente = c.codigo_cliente
  LEFT JOIN talda_fin.cliente ce ON ce.codigo_cliente = c.codigo_cliente_emitente
  LEFT JOIN talda_fin.representante r ON r.codigo_representante = c.codigo_representante
  LEFT JOIN talda_ger.empenho em ON em.codigo_empenho = c.codigo_empenho
  LEFT JOIN talda_ger.objeto_custo oc ON oc.codigo_objeto_custo = c.codigo_objeto_custo
  LEFT JOIN talda_fin.especie_titulo et ON et.sequencial_especie_titulo = c.sequencial_especie_titulo
  LEFT JOIN talda_fin.indice i ON i.codigo_indice = c.codigo_indice;
