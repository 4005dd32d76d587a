-- The staff switch the login confirmation reads, for src/registry.
-- The staff switch the login confirmation reads for the confirming user:
-- 1 = may give returned goods to another client of the same load list.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN permite_cliente_dev_romaneio numeric(1) DEFAULT 0 NOT NULL;
