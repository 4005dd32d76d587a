-- What a title's boleto actions read, for src/receivables.
-- What the boleto actions of a receivable title read: the electronic invoice
-- of an outgoing invoice (only an authorised one lets its titles' boletos be
-- seen), whether a title carries its company's bank-withdrawal instruction,
-- and the boleto of a Serasa PEFIN notice item, issued through a temporary
-- title.

-- Electronic invoices: SITUACAO 'A' authorised; 'P' waiting for the tax
-- authority, 'R' refused, 'C' cancelled, 'D' denied.
CREATE TABLE talda_nfe.nota_fiscal (
    id_nota_fiscal         numeric(12) CONSTRAINT pk_nota_fiscal PRIMARY KEY,
    sequencial_nota_saida  numeric(12) NOT NULL
                           CONSTRAINT fk_nota_fiscal_nota_saida REFERENCES talda_mat.nota_saida,
    numero_documento       numeric(10) NOT NULL,
    situacao               varchar(1) NOT NULL
                           CONSTRAINT ck_nota_fiscal_situacao CHECK (situacao IN ('A', 'P', 'R', 'C', 'D'))
);
CREATE INDEX nota_fiscal_nota_saida ON talda_nfe.nota_fiscal (sequencial_nota_saida);

-- 1 when the title has its company's cancellation (bank-withdrawal)
-- instruction (TALDA_VEN.PARAMETROS.CODIGO_INSTRUCAO_CANCELAMENTO), else 0.
CREATE FUNCTION pkg_titulo_receber.possui_retirada_banco(p_sequencial_titulo_receber numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (
               SELECT 1
                 FROM talda_fin.titulo_receber t
                 JOIN talda_ven.parametros p ON p.codigo_empresa = t.codigo_empresa
                 JOIN talda_fin.instrucao_titulo i
                   ON i.sequencial_titulo_receber = t.sequencial_titulo_receber
                  AND i.codigo_instrucao_cobranca = p.codigo_instrucao_cancelamento
                WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber)
           THEN 1 ELSE 0 END
$$;

-- TALDA_FIN.PKG_SERASA_PEFIN_ITEM
CREATE SCHEMA pkg_serasa_pefin_item;
GRANT USAGE ON SCHEMA pkg_serasa_pefin_item TO talda_user;

-- The boleto of a notice item ('B') is issued like a title's: a temporary
-- open title carries the item's company, number, dates, value and collection
-- species, and the client, bank and account of the item's first title. Its
-- key goes to the item's SEQUENCIAL_TITULO_GERADO and is returned; the caller
-- deletes the title when the boleto is made.
CREATE FUNCTION pkg_serasa_pefin_item.gera_boleto_pefin(p_id_serasa_pefin_item numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
    v_item   talda_fin.serasa_pefin_item%ROWTYPE;
    v_origem talda_fin.titulo_receber%ROWTYPE;
    v_chave  numeric;
BEGIN
    SELECT * INTO v_item FROM talda_fin.serasa_pefin_item
     WHERE id_serasa_pefin_item = p_id_serasa_pefin_item FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Item % do comunicado Serasa não encontrado.', p_id_serasa_pefin_item;
    END IF;
    SELECT t.* INTO v_origem
      FROM talda_fin.serasa_pefin_item_documento d
      JOIN talda_fin.titulo_receber t ON t.sequencial_titulo_receber = d.sequencial_titulo_receber
     WHERE d.id_serasa_pefin_item = p_id_serasa_pefin_item
     ORDER BY d.id_serasa_pefin_item_documento
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'O item % do comunicado Serasa não possui títulos.', p_id_serasa_pefin_item;
    END IF;
    v_chave := nextval('talda_fin.sq_titulo_receber');
    INSERT INTO talda_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo,
                                          sequencial_especie_titulo, id_especie_cobranca, codigo_cliente,
                                          data_emissao, data_vencimento_original, data_vencimento, valor,
                                          origem, manual, codigo_indice, codigo_banco,
                                          sequencial_conta_corrente, numero_titulo_banco,
                                          situacao_aprovacao, data_criacao, usuario_criacao)
    VALUES (v_chave, COALESCE(v_item.codigo_empresa, v_origem.codigo_empresa),
            COALESCE(v_item.numero_titulo, 'PEFIN-' || p_id_serasa_pefin_item),
            v_origem.sequencial_especie_titulo, COALESCE(v_item.id_especie_cobranca, v_origem.id_especie_cobranca),
            v_origem.codigo_cliente, COALESCE(v_item.data_emissao, TRUNC(SYSDATE())),
            v_item.data_vencimento, v_item.data_vencimento, COALESCE(v_item.valor_boleto, 0),
            'D', 0, v_origem.codigo_indice, v_origem.codigo_banco, v_origem.sequencial_conta_corrente,
            v_item.numero_titulo_banco, 'A', SYSDATE(), SESSION_USER);
    UPDATE talda_fin.serasa_pefin_item SET sequencial_titulo_gerado = v_chave
     WHERE id_serasa_pefin_item = p_id_serasa_pefin_item;
    RETURN v_chave;
END
$$;

-- A conversion item made by a substitute or complementary boleto has origin 'B'.
ALTER TABLE talda_fin.item_conversao_receber
    ADD COLUMN IF NOT EXISTS origem varchar(1);
