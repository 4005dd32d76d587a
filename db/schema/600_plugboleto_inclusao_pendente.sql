-- The registration service's pending includes for src/boleto.
-- Boleto registration service: when an include of a title's boleto was sent
-- and its answer has not been read yet (null when none is outstanding). The
-- service may have registered a boleto whose answer was lost, so a title
-- marked here is never sent again without a decision.
ALTER TABLE talda_fin.titulo_receber
    ADD COLUMN IF NOT EXISTS inclusao_plugboleto_pendente  timestamp;
