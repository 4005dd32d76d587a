-- Payment modality rows of payable titles: what settles a row, what the bank
-- answered about it, the INSS payment parameters the tax rows name, and the
-- code lists of the banks whose modalities are data rather than program
-- (Banrisul 41, Safra 422, Sofisa 637, Sicoob 756).

-- The modality row a settlement paid.
ALTER TABLE talda_fin.pagamento_titulo
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade numeric(12);
CREATE INDEX IF NOT EXISTS pagamento_titulo_modalidade
    ON talda_fin.pagamento_titulo (id_titulo_pagar_modalidade);

-- The modality row an electronic payment item sent.
ALTER TABLE talda_fin.item_pagamento_eletronico
    ADD COLUMN IF NOT EXISTS id_titulo_pagar_modalidade numeric(12);
CREATE INDEX IF NOT EXISTS item_pagamento_eletronico_modalidade
    ON talda_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);

-- INSS payment parameters (GPS payment codes) a tax row may name.
CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_parametro_pagamento_inss;
CREATE TABLE IF NOT EXISTS talda_rh.parametro_pagamento_inss (
    id_parametro_pagamento_inss  numeric(12) CONSTRAINT pk_parametro_pagamento_inss PRIMARY KEY,
    codigo                       numeric(6) NOT NULL,
    descricao                    varchar(500)
);

-- Supplier bank data and PIX key the modality rows fall back on.
ALTER TABLE talda_mat.fornecedor
    ADD COLUMN IF NOT EXISTS codigo_banco               numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_agencia             varchar(10),
    ADD COLUMN IF NOT EXISTS digito_agencia             varchar(10),
    ADD COLUMN IF NOT EXISTS conta_corrente_fornecedor  varchar(20),
    ADD COLUMN IF NOT EXISTS digito_conta_corrente      varchar(10),
    ADD COLUMN IF NOT EXISTS tipo_conta                 numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS tipo_chave                 varchar(2),
    ADD COLUMN IF NOT EXISTS chave_pix                  varchar(77);

-- Modalities of the banks whose lists are data.
CREATE OR REPLACE VIEW talda_fin.v_descricao_modalidade_pagto AS
SELECT CAST(m.modalidade_pagamento AS varchar(3)) AS modalidade_pagamento,
       CAST(m.descricao_modalidade AS varchar(100)) AS descricao_modalidade,
       CAST(b.codigo_banco AS numeric(5)) AS codigo_banco,
       CAST(m.tipo AS varchar(1)) AS tipo,
       CAST(m.eviar_observacao AS numeric(1)) AS eviar_observacao
  FROM (VALUES (41), (637), (756)) AS b (codigo_banco)
 CROSS JOIN (VALUES ('01', 'Crédito em Conta Corrente', 'C', 1),
                    ('03', 'DOC/TED', 'C', 1),
                    ('05', 'Crédito em Conta Poupança', 'C', 1),
                    ('11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0),
                    ('13', 'Pagamento de Concessionárias', 'T', 0),
                    ('16', 'Tributo - DARF Normal', 'T', 0),
                    ('17', 'Tributo - GPS (Guia da Previdência Social)', 'T', 0),
                    ('30', 'Liquidação de Títulos do Próprio Banco', 'B', 0),
                    ('31', 'Pagamento de Títulos de Outros Bancos', 'B', 0),
                    ('41', 'TED - Outra Titularidade', 'C', 1),
                    ('43', 'TED - Mesma Titularidade', 'C', 1),
                    ('45', 'Transferências via PIX', 'P', 1),
                    ('47', 'PIX QR-CODE', 'P', 1)) AS m (modalidade_pagamento, descricao_modalidade, tipo,
                                                         eviar_observacao)
UNION ALL
SELECT CAST(s.modalidade_pagamento AS varchar(3)), CAST(s.descricao_modalidade AS varchar(100)),
       CAST(422 AS numeric(5)), CAST(s.tipo AS varchar(1)), CAST(s.eviar_observacao AS numeric(1))
  FROM (VALUES ('01', 'Crédito em Conta Corrente', 'C', 1),
               ('03', 'DOC/TED', 'C', 1),
               ('CAB', 'Pagamento de Títulos do Próprio Banco', 'B', 0),
               ('COB', 'Pagamento de Títulos de Outros Bancos', 'B', 0),
               ('11', 'Pagamento de Contas e Tributos com Código de Barras', 'T', 0)) AS s (modalidade_pagamento,
                                                                                        descricao_modalidade,
                                                                                        tipo, eviar_observacao);

-- Service types (payment purposes) of those banks.
CREATE OR REPLACE VIEW talda_fin.v_finalidade_doc_pagto AS
SELECT CAST(f.finalidade_doc AS varchar(5)) AS finalidade_doc,
       CAST(f.descricao AS varchar(100)) AS descricao_finalidade_doc,
       CAST(b.codigo_banco AS numeric(5)) AS codigo_banco
  FROM (VALUES (41), (422), (637), (756)) AS b (codigo_banco)
 CROSS JOIN (VALUES ('01', 'Cobrança'), ('03', 'Boleto de Pagamento Eletrônico'), ('10', 'Dividendos'),
                    ('20', 'Pagamento Fornecedor'), ('22', 'Pagamento de Contas, Tributos e Impostos'),
                    ('30', 'Pagamento Salários'), ('98', 'Pagamentos Diversos')) AS f (finalidade_doc, descricao);

-- Service-type complements of those banks.
CREATE OR REPLACE VIEW talda_fin.v_comp_tipo_servico_pagto AS
SELECT CAST(c.comp_tipo_servico AS varchar(5)) AS comp_tipo_servico,
       CAST(c.descricao AS varchar(100)) AS descricao_comp_tipo_servico,
       CAST(b.codigo_banco AS numeric(5)) AS codigo_banco
  FROM (VALUES (41), (422), (637), (756)) AS b (codigo_banco)
 CROSS JOIN (VALUES ('01', 'Crédito em Conta'), ('02', 'Pagamento de Aluguel/Condomínio'),
                    ('03', 'Pagamento de Duplicata/Títulos'), ('04', 'Pagamento de Dividendos'),
                    ('05', 'Pagamento de Mensalidade Escolar'), ('06', 'Pagamento de Salários'),
                    ('07', 'Pagamento a Fornecedores'), ('99', 'Outros')) AS c (comp_tipo_servico, descricao);

-- TED purposes of those banks.
CREATE OR REPLACE VIEW talda_fin.v_finalidade_ted_pagto AS
SELECT CAST(t.finalidade_ted AS varchar(5)) AS finalidade_ted,
       CAST(t.descricao AS varchar(100)) AS descricao_finalidade_ted,
       CAST(b.codigo_banco AS numeric(5)) AS codigo_banco
  FROM (VALUES (41), (422), (637), (756)) AS b (codigo_banco)
 CROSS JOIN (VALUES ('00001', 'Pagamento de Impostos, Tributos e Taxas'),
                    ('00003', 'Pagamento a Concessionárias de Serviço Público'),
                    ('00005', 'Pagamento de Fornecedores'), ('00006', 'Pagamento de Salários'),
                    ('00010', 'Crédito em Conta'), ('99999', 'Outros')) AS t (finalidade_ted, descricao);

GRANT SELECT ON talda_fin.v_descricao_modalidade_pagto, talda_fin.v_finalidade_doc_pagto,
                talda_fin.v_comp_tipo_servico_pagto, talda_fin.v_finalidade_ted_pagto TO talda_user;

-- Only active accounts of a supplier's entity stand in for its bank data.
ALTER TABLE talda_fin.conta_corrente_entidade
    ADD COLUMN IF NOT EXISTS ativa numeric(1) DEFAULT 1;
