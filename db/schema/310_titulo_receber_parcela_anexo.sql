-- Title instalments and the approval report for src/receivables.
-- Instalments and the approval report of receivable titles.

-- The separator between a title's number and its instalment, per company:
-- the instalment dialog reads a title's instalment part after it.
ALTER TABLE talda_fin.parametros
    ADD COLUMN separador_sufixo_parcela varchar(1) DEFAULT '-' NOT NULL;

-- The report of a manual title sent for approval, as a PDF: one row per
-- title at most, replaced at each new send.
CREATE SEQUENCE talda_fin.sq_titulo_receber_anexo;
CREATE TABLE talda_fin.titulo_receber_anexo (
    id_titulo_receber_anexo    numeric(12) CONSTRAINT pk_titulo_receber_anexo PRIMARY KEY,
    sequencial_titulo_receber  numeric(12) NOT NULL
                               CONSTRAINT uk_titulo_receber_anexo_titulo UNIQUE
                               CONSTRAINT fk_titulo_receber_anexo_titulo
                               REFERENCES talda_fin.titulo_receber ON DELETE CASCADE,
    nome_relatorio             varchar(100),
    relatorio_aprovacao        bytea
);
