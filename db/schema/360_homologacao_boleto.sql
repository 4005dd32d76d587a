-- Boleto homologation fingerprints and checks for src/boleto.
-- Boleto homologation: the fingerprint of a pair (collection species, current
-- account) kept while the bank approves its sample boletos, the history of the
-- fingerprints written, and the differences found by the last check of each
-- session.

CREATE SEQUENCE talda_fin.sq_homologacao_boleto;
ALTER TABLE talda_fin.homologacao_boleto
    ADD COLUMN id_homologacao_boleto numeric(12) DEFAULT nextval('talda_fin.sq_homologacao_boleto') NOT NULL
        CONSTRAINT uk_homologacao_boleto_id UNIQUE,
    ADD COLUMN data_chave_boleto     timestamp(0),
    ADD COLUMN usuario_chave_boleto  varchar(30),
    ADD COLUMN versao_chave_boleto   numeric(3);
-- The scrambled fingerprint holds two hexadecimal digits per character of 58
-- settings, the bank's observation among them.
ALTER TABLE talda_fin.homologacao_boleto ALTER COLUMN chave_boleto TYPE varchar(20000);

CREATE SEQUENCE talda_fin.sq_historico_homologacao;
CREATE TABLE talda_fin.historico_homologacao (
    id_historico_homologacao   numeric(12) CONSTRAINT pk_historico_homologacao PRIMARY KEY,
    sequencial_conta_corrente  numeric(10) NOT NULL,
    id_especie_cobranca        numeric(10) NOT NULL,
    tipo                       varchar(1) NOT NULL,
    sequencial_titulo_receber  numeric(12),
    usuario                    varchar(30),
    data                       timestamp(0)
);
CREATE INDEX historico_homologacao_par
    ON talda_fin.historico_homologacao (id_especie_cobranca, sequencial_conta_corrente);

-- Divergences belong to the session that found them: two users issuing at
-- once each keep, count and report their own.
CREATE SEQUENCE talda_fin.sq_divergencia_homologacao_boleto;
CREATE TABLE talda_fin.divergencia_homologacao_boleto_rows (
    session_key                    bigint NOT NULL DEFAULT talda.session_key(),
    id_divergencia_homologacao     numeric(12) DEFAULT nextval('talda_fin.sq_divergencia_homologacao_boleto')
                                   CONSTRAINT pk_divergencia_homologacao_boleto PRIMARY KEY,
    sequencial_conta_corrente      numeric(10),
    id_especie_cobranca            numeric(10),
    sequencial_titulo_receber      numeric(12),
    campo_alterado                 varchar(200),
    valor_antigo                   varchar(4000),
    valor_novo                     varchar(4000)
);
CREATE INDEX divergencia_homologacao_boleto_sessao
    ON talda_fin.divergencia_homologacao_boleto_rows (session_key);

CREATE VIEW talda_fin.divergencia_homologacao_boleto AS
    SELECT id_divergencia_homologacao, sequencial_conta_corrente, id_especie_cobranca, sequencial_titulo_receber,
           campo_alterado, valor_antigo, valor_novo
      FROM talda_fin.divergencia_homologacao_boleto_rows
     WHERE session_key = (SELECT talda.session_key());

REVOKE ALL ON talda_fin.divergencia_homologacao_boleto_rows FROM talda_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON talda_fin.divergencia_homologacao_boleto TO talda_user;

-- Whether a collection species' invoices leave their boleto out of the
-- invoice's e-mail.
ALTER TABLE talda_fin.especie_cobranca
    ADD COLUMN IF NOT EXISTS nao_emite_boleto_faturamento numeric(1) DEFAULT 0;
-- The bank's own receipt layout for the outside boleto component.
ALTER TABLE talda_fin.banco
    ADD COLUMN IF NOT EXISTS html_boleto_cobrebemx varchar(4000);
