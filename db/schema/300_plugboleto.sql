-- The boleto registration service's accounts and ids for src/boleto.
-- Boleto registration service: which accounts register their boletos with
-- the outside service ('PM' or 'PA' in TIPO_REMESSA) and the print layout it
-- renders for them; the service's id of a title's boleto and the remittance
-- type it was registered under; the financial e-mail of a company, sent as
-- the payer's e-mail.
ALTER TABLE talda_fin.conta_corrente
    ADD COLUMN IF NOT EXISTS tipo_remessa               varchar(2),
    ADD COLUMN IF NOT EXISTS tipo_impressao_plugboleto  numeric(3);
ALTER TABLE talda_fin.titulo_receber
    ADD COLUMN IF NOT EXISTS id_integracao_plugboleto  varchar(60),
    ADD COLUMN IF NOT EXISTS tipo_remessa              varchar(2);
ALTER TABLE talda_fis.empresa
    ADD COLUMN IF NOT EXISTS email_financeiro  varchar(100);
