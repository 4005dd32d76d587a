-- Complementary and substitute boletos (title conversions) for src/boleto.
-- Complementary and substitute boletos: a receivable title is converted into
-- a new title that carries its own boleto. The conversion has the old title
-- as origin ('O') and the new one as destination ('D'), both marked as made by
-- a boleto ('B').

CREATE SEQUENCE talda_fin.sq_conversao_receber START 100000;

-- TALDA_FIN.PKG_TITULO_RECEBER.GERA_TITULO_COMPLEMENTAR: the new title, a copy
-- of the old one under the number, ledger account, collection species, bank,
-- account and due date given, worth the old one's open ('VA') or updated
-- ('VT') value today. Answers the new title's key.
CREATE FUNCTION pkg_titulo_receber.gera_titulo_complementar(
    p_sequencial_titulo_receber numeric, p_numero_titulo varchar, p_conta_contabil numeric,
    p_especie_cobranca numeric, p_banco numeric, p_conta_corrente numeric, p_data_vencimento timestamp,
    p_origem_processo varchar, p_tipo_valor varchar) RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    t          talda_fin.titulo_receber%ROWTYPE;
    v_chave    numeric;
    v_conversao numeric;
    v_valor    numeric;
BEGIN
    SELECT * INTO t FROM talda_fin.titulo_receber
     WHERE sequencial_titulo_receber = p_sequencial_titulo_receber FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Título % não encontrado!', p_sequencial_titulo_receber;
    END IF;
    IF coalesce(p_origem_processo, ' ') NOT IN ('C', 'S') THEN
        RAISE EXCEPTION 'Origem do processo inválida: %', p_origem_processo;
    END IF;
    IF EXISTS (SELECT 1 FROM talda_fin.item_conversao_receber o
                 JOIN talda_fin.item_conversao_receber d
                   ON d.sequencial_conversao = o.sequencial_conversao AND d.tipo_item = 'D'
                WHERE o.tipo_item = 'O' AND o.origem = 'B'
                  AND o.sequencial_titulo_receber = p_sequencial_titulo_receber) THEN
        RAISE EXCEPTION 'O título já foi convertido em outro boleto!';
    END IF;
    v_valor := CASE WHEN p_tipo_valor = 'VA'
                    THEN pkg_titulo_receber.valor_aberto(t.sequencial_titulo_receber, localtimestamp(0))
                    ELSE pkg_titulo_receber.valor_atualizado(t.sequencial_titulo_receber, localtimestamp(0)) END;
    v_chave := nextval('talda_fin.sq_titulo_receber');
    INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,
                                          numero_titulo, sequencial_especie_titulo, id_especie_cobranca,
                                          codigo_cliente, codigo_cliente_emitente, codigo_representante,
                                          codigo_empenho, codigo_objeto_custo, data_emissao,
                                          data_vencimento_original, data_vencimento, valor, multa, mora_diaria,
                                          desconto, origem, observacao, comissao, sequencial_titulo_anterior,
                                          sequencial_conta_corrente, codigo_banco, codigo_indice, manual,
                                          situacao_aprovacao)
    VALUES (v_chave, t.codigo_empresa, t.codigo_empresa_local, p_numero_titulo, t.sequencial_especie_titulo,
            p_especie_cobranca, t.codigo_cliente, t.codigo_cliente_emitente, t.codigo_representante,
            coalesce(p_conta_contabil, t.codigo_empenho), t.codigo_objeto_custo, trunc(SYSDATE()),
            p_data_vencimento, p_data_vencimento, greatest(coalesce(v_valor, 0), 0), t.multa, t.mora_diaria,
            t.desconto, t.origem, t.observacao, t.comissao, t.sequencial_titulo_receber,
            nullif(p_conta_corrente, 0), p_banco, t.codigo_indice, t.manual, 'A');
    v_conversao := nextval('talda_fin.sq_conversao_receber');
    INSERT INTO talda_fin.item_conversao_receber (sequencial_conversao, tipo_item, sequencial_titulo_receber, origem)
    VALUES (v_conversao, 'O', t.sequencial_titulo_receber, 'B'),
           (v_conversao, 'D', v_chave, 'B');
    RETURN v_chave;
END
$$;

-- TALDA_FIN.PKG_TITULO_RECEBER.EXCLUI_TITULO_COMPLEMENTAR: removes the titles
-- a boleto conversion made from the title, with the conversion's items; a
-- title whose boleto was already stored stays.
CREATE FUNCTION pkg_titulo_receber.exclui_titulo_complementar(p_sequencial_titulo_receber numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT o.sequencial_conversao, d.sequencial_titulo_receber destino
               FROM talda_fin.item_conversao_receber o
               JOIN talda_fin.item_conversao_receber d
                 ON d.sequencial_conversao = o.sequencial_conversao AND d.tipo_item = 'D'
              WHERE o.tipo_item = 'O' AND o.origem = 'B'
                AND o.sequencial_titulo_receber = p_sequencial_titulo_receber
    LOOP
        IF EXISTS (SELECT 1 FROM talda_fin.titulo_receber_boleto b
                    WHERE b.sequencial_titulo_receber = c.destino) THEN
            RAISE EXCEPTION 'Operação não permitida o boleto já foi impresso!';
        END IF;
        DELETE FROM talda_fin.item_conversao_receber WHERE sequencial_conversao = c.sequencial_conversao;
        DELETE FROM talda_fin.titulo_receber WHERE sequencial_titulo_receber = c.destino;
    END LOOP;
END
$$;
