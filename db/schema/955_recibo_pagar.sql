-- What the supplier payment receipt prints beyond the title and its
-- payments: the layout chosen for the installation, which write-off types
-- pay suppliers, and the company's own address lines.

-- IMPRIME_RECIBO_PAGAR: "LAYOUT_B" … "LAYOUT_F"; anything else prints the
-- one-receipt-per-title layout.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS imprime_recibo_pagar  varchar(20);

-- PAGAR 1: a write-off type used to pay payable titles (receipts list
-- those of TIPO 'B', 'C' or 'D').
ALTER TABLE talda_fin.tipo_baixa
    ADD COLUMN IF NOT EXISTS pagar  numeric(1) DEFAULT 0;

-- The company's street, number, phone and registrations as the receipt's
-- header prints them.
ALTER TABLE talda_fis.empresa
    ADD COLUMN IF NOT EXISTS numero              varchar(10),
    ADD COLUMN IF NOT EXISTS fone                varchar(20),
    ADD COLUMN IF NOT EXISTS inscricao_estadual  varchar(20),
    ADD COLUMN IF NOT EXISTS tipo_pessoa         varchar(1) DEFAULT 'J';
