-- Who confirmed what a second login allowed, for src/console, src/receivables and src/registry.
-- Who confirmed, with a login of his own, what a second login allowed: the
-- occurrence of a title or cheque sent to legal collection, written off as a
-- commercial loss or marked as doubtful credit, the write-off receipt that
-- goes with it, and an entity's last activation or inactivation (beside the
-- clerk who did it, USUARIO_BLOQUEIO_DESBLOQUEIO).
ALTER TABLE talda_fin.ocorrencia_titulo_receber
    ADD COLUMN usuario_aprovacao varchar(30);
ALTER TABLE talda_fin.recebimento_fatura
    ADD COLUMN usuario_aprovacao varchar(30);
ALTER TABLE talda_fin.recebimento_cheque_fatura
    ADD COLUMN usuario_aprovacao varchar(30);
ALTER TABLE talda_ven.entidade
    ADD COLUMN usuario_aprovacao_bloq_desbloq varchar(30);
