-- Boletos of freshly billed invoices for src/billing.
-- Boletos of freshly billed invoices (the e-document manager's road): the
-- invoice's state ('I' issued), the electronic invoice's series, and the
-- Daycoval codes an account keeps in its collection parameters.
ALTER TABLE talda_mat.nota_saida
    ADD COLUMN IF NOT EXISTS situacao varchar(1);
ALTER TABLE talda_nfe.nota_fiscal
    ADD COLUMN IF NOT EXISTS serie varchar(3);

CREATE TABLE talda_fin.parametros_cobranca (
    sequencial_conta_corrente  numeric(10) CONSTRAINT pk_parametros_cobranca PRIMARY KEY
                               CONSTRAINT fk_parametros_cobranca_conta REFERENCES talda_fin.conta_corrente,
    codigo_operacao            varchar(20),
    codigo_cedente             varchar(20),
    digito_cedente             varchar(2)
);
