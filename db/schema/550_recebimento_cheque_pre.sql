-- Cheque counter receipts in a cheque's settled amounts for src/settlement.
-- A cheque's counter receipts (TALDA_FIN.RECEBIMENTO_CHEQUE_PRE) settle it
-- as its direct write-offs do: they count in its settled and received
-- amounts, its open value and its settlement day, and a change to them
-- recomputes the cheque at once.

CREATE OR REPLACE VIEW talda_fin.v_recebimento_cheque_pre AS
    SELECT sequencial_cheque_pre, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_cheque_fatura
    UNION ALL
    SELECT sequencial_cheque_pre, data, valor_bruto, valor_liquido FROM talda_fin.recebimento_cheque_pre;

CREATE TRIGGER recebimento_cheque_pre_ins AFTER INSERT ON talda_fin.recebimento_cheque_pre
    REFERENCING NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION talda_fin.trg_recebimento_cheque();
CREATE TRIGGER recebimento_cheque_pre_upd AFTER UPDATE ON talda_fin.recebimento_cheque_pre
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos
    FOR EACH STATEMENT EXECUTE FUNCTION talda_fin.trg_recebimento_cheque();
CREATE TRIGGER recebimento_cheque_pre_del AFTER DELETE ON talda_fin.recebimento_cheque_pre
    REFERENCING OLD TABLE AS antigos
    FOR EACH STATEMENT EXECUTE FUNCTION talda_fin.trg_recebimento_cheque();
