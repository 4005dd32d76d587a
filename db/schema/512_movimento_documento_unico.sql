-- One bank document per account and species for src/settlement.
-- With sequential bank documents on (TALDA.CONFIG_TALDA.GERA_DOC_SEQUENCIAL_BANCARIO
-- = 1) the bank receipt refuses a document that its account already has for
-- the movement's species. It looks before it writes; two receipts typed with
-- the same document at once both pass the look, so the movements a bank
-- receipt writes under the switch (ORIGEM 'R') carry DOCUMENTO_UNICO = 1 and
-- a unique index holds them to it. With the switch off documents repeat
-- ("DIVERSOS", a title's number) and nothing is held.
ALTER TABLE talda_fin.movimento_bancario
    ADD COLUMN documento_unico numeric(1) DEFAULT 0 NOT NULL;

CREATE FUNCTION talda_fin.trg_movimento_documento_unico() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.documento_unico := CASE WHEN NEW.origem = 'R'
                                 AND EXISTS (SELECT 1 FROM talda.config_talda c
                                              WHERE c.gera_doc_sequencial_bancario = 1)
                                THEN 1 ELSE 0 END;
    RETURN NEW;
END
$$;
CREATE TRIGGER movimento_bancario_documento_unico BEFORE INSERT ON talda_fin.movimento_bancario
    FOR EACH ROW EXECUTE FUNCTION talda_fin.trg_movimento_documento_unico();

CREATE UNIQUE INDEX uk_movimento_bancario_documento
    ON talda_fin.movimento_bancario (sequencial_conta_corrente, documento, codigo_especie_movimento)
    WHERE documento_unico = 1;

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_FIN.UK_MOVIMENTO_BANCARIO_DOCUMENTO',
     'ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !');
