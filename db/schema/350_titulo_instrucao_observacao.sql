-- Title instructions with their remittances, returns and remarks for src/receivables.
-- A title's collection instructions with the remittance that carried them and
-- the return that answered them, the visto and approval rows of an
-- instruction, who may delete instructions, the invoice references a
-- company working with a co-op keeps beside a title, and the database logic
-- by which an instruction changes the title it is given to.

-- Bank remittances and returns, as far as an instruction shows them.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_remessa;
CREATE TABLE IF NOT EXISTS talda_fin.remessa (
    sequencial_remessa  numeric(12) CONSTRAINT pk_remessa PRIMARY KEY,
    numero_remessa      numeric(10) NOT NULL,
    data                timestamp(0) NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_retorno;
CREATE TABLE IF NOT EXISTS talda_fin.retorno (
    sequencial_retorno  numeric(12) CONSTRAINT pk_retorno PRIMARY KEY,
    data                timestamp(0) NOT NULL
);

-- USUARIO_CRIACAO: the login that gave the instruction, always filled here.
-- VALOR_ANTERIOR: what the title held before a title-updating instruction
-- changed it, put back when the instruction is deleted.
ALTER TABLE talda_fin.instrucao_titulo
    ADD COLUMN usuario_criacao     varchar(30),
    ADD COLUMN sequencial_remessa  numeric(12) CONSTRAINT fk_instrucao_titulo_remessa REFERENCES talda_fin.remessa,
    ADD COLUMN sequencial_retorno  numeric(12) CONSTRAINT fk_instrucao_titulo_retorno REFERENCES talda_fin.retorno,
    ADD COLUMN valor_anterior      varchar(100);
CREATE INDEX instrucao_titulo_remessa ON talda_fin.instrucao_titulo (sequencial_remessa)
    WHERE sequencial_remessa IS NOT NULL;
CREATE INDEX instrucao_titulo_retorno ON talda_fin.instrucao_titulo (sequencial_retorno)
    WHERE sequencial_retorno IS NOT NULL;

-- Visto ('V') and approval ('A') given to an instruction.
CREATE SEQUENCE IF NOT EXISTS talda_fin.sq_titulo_pagar_aprovacao;
CREATE TABLE IF NOT EXISTS talda_fin.titulo_pagar_aprovacao (
    id_titulo_pagar_aprovacao     numeric(12) CONSTRAINT pk_titulo_pagar_aprovacao PRIMARY KEY,
    sequencial_instrucao_receber  numeric(12)
                                  CONSTRAINT fk_titulo_pagar_aprov_instrucao REFERENCES talda_fin.instrucao_titulo
                                  ON DELETE CASCADE,
    tipo                          varchar(1) NOT NULL CONSTRAINT ck_titulo_pagar_aprov_tipo CHECK (tipo IN ('V', 'A')),
    usuario                       varchar(30) NOT NULL,
    data                          timestamp(0) NOT NULL
);
CREATE INDEX titulo_pagar_aprovacao_instrucao
    ON talda_fin.titulo_pagar_aprovacao (sequencial_instrucao_receber, tipo);

-- 0: the employee may not delete a title's instructions.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN permite_excluir_instrucoes numeric(1) DEFAULT 1 NOT NULL;

-- Not 0: instructions of types that need approval cannot be changed once approved.
ALTER TABLE talda.config_talda
    ADD COLUMN aprovacao_pagamento numeric(1) DEFAULT 0 NOT NULL;

-- Invoice references beside a title (companies working with a co-op): day,
-- invoice number, series and value.
CREATE SEQUENCE talda_fin.sq_titulo_receber_observacao;
CREATE TABLE talda_fin.titulo_receber_observacao (
    id_titulo_receber_observacao  numeric(12) CONSTRAINT pk_titulo_receber_observacao PRIMARY KEY,
    sequencial_titulo_receber     numeric(12) NOT NULL
                                  CONSTRAINT fk_titulo_receber_obs_titulo REFERENCES talda_fin.titulo_receber,
    observacao1                   varchar(10),
    observacao2                   varchar(20),
    observacao3                   varchar(10),
    observacao4                   numeric(15,2)
);
CREATE INDEX titulo_receber_observacao_titulo
    ON talda_fin.titulo_receber_observacao (sequencial_titulo_receber);

-- A complement typed as a pt-BR amount ("1.234,56") or a plain one ("1234.56").
CREATE OR REPLACE FUNCTION pkg_instrucao_cobranca.complemento_numerico(p_complemento varchar)
RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN position(',' IN p_complemento) > 0
                THEN CAST(replace(replace(trim(p_complemento), '.', ''), ',', '.') AS numeric)
                ELSE CAST(trim(p_complemento) AS numeric) END;
$$;

-- A new instruction: its creator is recorded, and a type with ATUALIZA_TITULO
-- = 1 changes the title from the complement by its CAMPO_MODIFICACAO:
--   'V' the value, 'D' the due date (DD/MM/YYYY), 'T' the discount,
--   'L' the local company.
-- What the title held is kept in VALOR_ANTERIOR.
CREATE OR REPLACE FUNCTION talda_fin.instrucao_titulo_antes_incluir()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_campo  varchar(1);
    v_atualiza numeric;
BEGIN
    NEW.usuario_criacao := COALESCE(NEW.usuario_criacao, NEW.username, CAST(session_user AS varchar));
    SELECT ic.campo_modificacao, ic.atualiza_titulo INTO v_campo, v_atualiza
      FROM talda_fin.instrucao_cobranca ic
     WHERE ic.codigo_instrucao_cobranca = NEW.codigo_instrucao_cobranca;
    IF v_atualiza IS DISTINCT FROM 1 OR NULLIF(trim(NEW.complemento), '') IS NULL
       OR trim(NEW.complemento) = '.' THEN
        RETURN NEW;
    END IF;
    IF v_campo = 'V' THEN
        SELECT CAST(t.valor AS varchar) INTO NEW.valor_anterior
          FROM talda_fin.titulo_receber t WHERE t.sequencial_titulo_receber = NEW.sequencial_titulo_receber;
        UPDATE talda_fin.titulo_receber
           SET valor = pkg_instrucao_cobranca.complemento_numerico(NEW.complemento)
         WHERE sequencial_titulo_receber = NEW.sequencial_titulo_receber;
    ELSIF v_campo = 'D' THEN
        SELECT to_char(t.data_vencimento, 'DD/MM/YYYY') INTO NEW.valor_anterior
          FROM talda_fin.titulo_receber t WHERE t.sequencial_titulo_receber = NEW.sequencial_titulo_receber;
        UPDATE talda_fin.titulo_receber
           SET data_vencimento = CAST(to_date(trim(NEW.complemento), 'DD/MM/YYYY') AS timestamp(0))
         WHERE sequencial_titulo_receber = NEW.sequencial_titulo_receber;
    ELSIF v_campo = 'T' THEN
        SELECT CAST(t.desconto AS varchar) INTO NEW.valor_anterior
          FROM talda_fin.titulo_receber t WHERE t.sequencial_titulo_receber = NEW.sequencial_titulo_receber;
        UPDATE talda_fin.titulo_receber
           SET desconto = pkg_instrucao_cobranca.complemento_numerico(NEW.complemento)
         WHERE sequencial_titulo_receber = NEW.sequencial_titulo_receber;
    ELSIF v_campo = 'L' THEN
        SELECT CAST(t.codigo_empresa_local AS varchar) INTO NEW.valor_anterior
          FROM talda_fin.titulo_receber t WHERE t.sequencial_titulo_receber = NEW.sequencial_titulo_receber;
        UPDATE talda_fin.titulo_receber
           SET codigo_empresa_local = pkg_instrucao_cobranca.complemento_numerico(NEW.complemento)
         WHERE sequencial_titulo_receber = NEW.sequencial_titulo_receber;
    END IF;
    RETURN NEW;
END;
$$;

CREATE TRIGGER instrucao_titulo_antes_incluir
    BEFORE INSERT ON talda_fin.instrucao_titulo
    FOR EACH ROW EXECUTE FUNCTION talda_fin.instrucao_titulo_antes_incluir();

-- Deleting a title-updating instruction puts back what the title held before
-- it (the screens delete them last-created first, so the values unwind in order).
CREATE OR REPLACE FUNCTION talda_fin.instrucao_titulo_antes_excluir()
RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_campo  varchar(1);
    v_atualiza numeric;
BEGIN
    IF OLD.valor_anterior IS NULL THEN
        RETURN OLD;
    END IF;
    SELECT ic.campo_modificacao, ic.atualiza_titulo INTO v_campo, v_atualiza
      FROM talda_fin.instrucao_cobranca ic
     WHERE ic.codigo_instrucao_cobranca = OLD.codigo_instrucao_cobranca;
    IF v_atualiza IS DISTINCT FROM 1 THEN
        RETURN OLD;
    END IF;
    IF v_campo = 'V' THEN
        UPDATE talda_fin.titulo_receber SET valor = CAST(OLD.valor_anterior AS numeric)
         WHERE sequencial_titulo_receber = OLD.sequencial_titulo_receber;
    ELSIF v_campo = 'D' THEN
        UPDATE talda_fin.titulo_receber
           SET data_vencimento = CAST(to_date(OLD.valor_anterior, 'DD/MM/YYYY') AS timestamp(0))
         WHERE sequencial_titulo_receber = OLD.sequencial_titulo_receber;
    ELSIF v_campo = 'T' THEN
        UPDATE talda_fin.titulo_receber SET desconto = CAST(OLD.valor_anterior AS numeric)
         WHERE sequencial_titulo_receber = OLD.sequencial_titulo_receber;
    ELSIF v_campo = 'L' THEN
        UPDATE talda_fin.titulo_receber SET codigo_empresa_local = CAST(OLD.valor_anterior AS numeric)
         WHERE sequencial_titulo_receber = OLD.sequencial_titulo_receber;
    END IF;
    RETURN OLD;
END;
$$;

CREATE TRIGGER instrucao_titulo_antes_excluir
    BEFORE DELETE ON talda_fin.instrucao_titulo
    FOR EACH ROW EXECUTE FUNCTION talda_fin.instrucao_titulo_antes_excluir();
