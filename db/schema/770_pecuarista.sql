-- The cattle farmer's role row, signature cards, documents and lawsuits for src/roles.
-- The farmer row gets a key of its own (ID_PECUARISTA) that its children
-- refer to; ID_ENTIDADE stays unique, one farmer row per party. Documents
-- and certificates are exchanged with the traceability service outside the
-- module, which fills ID_INTEGRACAO and URL_RETORNO_NICEPLANET. The
-- lawsuits that suspend the farmer's contribution come from the fiscal
-- register of lawsuits (REINF).

-- 1 = the farmer's slaughter batch numbers are reserved by hand.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS lotes_abate_manual_reservados numeric(1) DEFAULT 0;

-- ---------------------------------------------------------------- farmer row

CREATE SEQUENCE talda_pec.sq_pecuarista;
-- The default fills the rows already there and serves writers that do not
-- draw the key themselves.
ALTER TABLE talda_pec.pecuarista
    ADD COLUMN id_pecuarista             numeric(12) NOT NULL
                                         DEFAULT nextval('talda_pec.sq_pecuarista'),
    ADD COLUMN cnpj                      varchar(18),
    ADD COLUMN possui_cnpj               numeric(1) DEFAULT 0,
    ADD COLUMN utiliza_cnpj_sefaz        numeric(1) DEFAULT 0,
    ADD COLUMN tipo_pessoa               varchar(1),
    ADD COLUMN previdencia_contribuicao  varchar(1) DEFAULT '1',
    ADD COLUMN destaca_funrural          numeric(1) DEFAULT 0,
    ADD COLUMN incidencia_funrural       varchar(1) DEFAULT 'R',
    ADD COLUMN aliquota_funrural         numeric(5,2) DEFAULT 0,
    ADD COLUMN nr_lote_inicial           numeric(10),
    ADD COLUMN nr_lote_final             numeric(10);
ALTER SEQUENCE talda_pec.sq_pecuarista OWNED BY talda_pec.pecuarista.id_pecuarista;
ALTER TABLE talda_pec.pecuarista
    DROP CONSTRAINT pk_pecuarista,
    ADD CONSTRAINT pk_pecuarista PRIMARY KEY (id_pecuarista),
    ADD CONSTRAINT uk_pecuarista_entidade UNIQUE (id_entidade),
    ADD CONSTRAINT ck_pecuarista_tipo_pessoa CHECK (tipo_pessoa IN ('A', 'C', 'F', 'J')),
    ADD CONSTRAINT ck_pecuarista_incidencia CHECK (incidencia_funrural IN ('R', 'F'));

-- The social-security indicator of the farmer's production (as the fiscal
-- bookkeeping of rural purchases codes it).
CREATE VIEW talda_pec.v_indicador_aquisicao_pec AS
SELECT t.codigo::varchar(1) AS codigo, t.descricao::varchar(150) AS descricao
  FROM (VALUES
        ('1', 'Aquisição de produtor rural pessoa física ou segurado especial em geral'),
        ('2', 'Aquisição de produtor rural pessoa física ou segurado especial por entidade do PAA'),
        ('3', 'Aquisição de produtor rural pessoa jurídica por entidade do PAA'),
        ('4', 'Aquisição de produtor rural pessoa física ou segurado especial - produção isenta'),
        ('5', 'Aquisição por entidade do PAA de pessoa física ou segurado especial - produção isenta'),
        ('6', 'Aquisição por entidade do PAA de pessoa jurídica - produção isenta'),
        ('7', 'Aquisição de produtor rural pessoa física ou segurado especial para exportação'))
       t (codigo, descricao);

-- ---------------------------------------------------------------- signature cards

-- One card of a farmer is current (DATA_VIGENCIA empty): adding a card
-- closes the one before it.
CREATE SEQUENCE talda_pec.sq_pecuarista_assinatura;
CREATE TABLE talda_pec.pecuarista_assinatura (
    id_pecuarista_assinatura   numeric(12) CONSTRAINT pk_pecuarista_assinatura PRIMARY KEY,
    id_pecuarista              numeric(12) NOT NULL
                               CONSTRAINT fk_pecuarista_assinatura_pec
                               REFERENCES talda_pec.pecuarista (id_pecuarista),
    usuario                    varchar(30) NOT NULL,
    data_inclusao              timestamp(0) NOT NULL,
    data_vigencia              timestamp(0),
    cartao_assinatura_nome     varchar(255),
    cartao_assinatura_arquivo  bytea
);
CREATE INDEX pecuarista_assinatura_pec ON talda_pec.pecuarista_assinatura (id_pecuarista);
CREATE UNIQUE INDEX uk_pecuarista_assinatura_vigente
    ON talda_pec.pecuarista_assinatura (id_pecuarista) WHERE data_vigencia IS NULL;

-- ---------------------------------------------------------------- documents

-- The kinds of documents and the results of their checks.
CREATE VIEW talda_pec.v_tipo_doc_pecuarista_smgeo AS
SELECT t.codigo::numeric(2) AS codigo, t.descricao::varchar(60) AS descricao
  FROM (VALUES (1, 'Certidão Negativa de Embargos'), (2, 'Licença Ambiental'),
               (3, 'Cadastro Ambiental Rural - CAR'),
               (4, 'Certificado de Cadastro de Imóvel Rural - CCIR'), (5, 'Outros')) t (codigo, descricao);
CREATE VIEW talda_pec.v_result_doc_pecuarista_smgeo AS
SELECT t.codigo::numeric(2) AS codigo, t.descricao::varchar(60) AS descricao
  FROM (VALUES (1, 'Conforme'), (2, 'Não Conforme'), (3, 'Pendente')) t (codigo, descricao);

-- ID_INTEGRACAO not zero: sent to the traceability service, so the row is
-- only marked EXCLUIDO = 1 when deleted.
CREATE SEQUENCE talda_pec.sq_pecuarista_documentos;
CREATE TABLE talda_pec.pecuarista_documentos (
    id_pecuarista_documentos  numeric(12) CONSTRAINT pk_pecuarista_documentos PRIMARY KEY,
    id_pecuarista             numeric(12) NOT NULL
                              CONSTRAINT fk_pecuarista_documentos_pec
                              REFERENCES talda_pec.pecuarista (id_pecuarista),
    descricao                 varchar(200),
    tipo                      numeric(2) NOT NULL,
    data_validade             timestamp(0),
    resultado                 numeric(2),
    data_emissao_certidao     timestamp(0),
    nome_arquivo              varchar(255),
    arquivo                   bytea,
    id_integracao             numeric(12) DEFAULT 0,
    url_retorno_niceplanet    varchar(1000),
    excluido                  numeric(1) DEFAULT 0 NOT NULL
                              CONSTRAINT ck_pecuarista_documentos_excl CHECK (excluido IN (0, 1))
);
CREATE INDEX pecuarista_documentos_pec ON talda_pec.pecuarista_documentos (id_pecuarista);

-- ---------------------------------------------------------------- lawsuits

-- The fiscal register of lawsuits (administrative or judicial) and their
-- validity.
CREATE VIEW talda_fis.v_reinf_tipo_processo AS
SELECT t.codigo::numeric(1) AS codigo, t.descricao::varchar(30) AS descricao
  FROM (VALUES (1, 'Administrativo'), (2, 'Judicial')) t (codigo, descricao);
CREATE SEQUENCE talda_fis.sq_reinf_processo;
CREATE TABLE talda_fis.reinf_processo (
    id_reinf_processo     numeric(12) CONSTRAINT pk_reinf_processo PRIMARY KEY,
    numero_processo       varchar(21) NOT NULL,
    codigo_empresa        numeric(5) NOT NULL
                          CONSTRAINT fk_reinf_processo_empresa REFERENCES talda_fis.empresa,
    codigo_tipo_processo  numeric(1) NOT NULL,
    inicio_validade       timestamp(0) NOT NULL,
    fim_validade          timestamp(0)
);

-- The lawsuits that suspend the farmer's contribution; each lawsuit once.
CREATE SEQUENCE talda_pec.sq_pecuarista_proc_judicial;
CREATE TABLE talda_pec.pecuarista_processo_judicial (
    id_pecuarista_proc_judicial  numeric(12) CONSTRAINT pk_pecuarista_proc_judicial PRIMARY KEY,
    id_pecuarista                numeric(12) NOT NULL
                                 CONSTRAINT fk_pecuarista_proc_judicial_pec
                                 REFERENCES talda_pec.pecuarista (id_pecuarista),
    id_reinf_processo            numeric(12) NOT NULL
                                 CONSTRAINT fk_pecuarista_proc_judicial_proc
                                 REFERENCES talda_fis.reinf_processo,
    CONSTRAINT uk_pecuarista_proc_judicial UNIQUE (id_pecuarista, id_reinf_processo)
);
CREATE INDEX pecuarista_proc_judicial_proc
    ON talda_pec.pecuarista_processo_judicial (id_reinf_processo);

-- ---------------------------------------------------------------- check digit

-- The modulus-11 check digit of a foreign taxpayer number (the RUC): the
-- digits from the right weigh 2, 3, … up to p_basemax and start again at 2;
-- a remainder r of the sum by 11 gives 11 - r, or 0 when r is 0 or 1.
-- NULL for anything but digits.
CREATE FUNCTION pkg_entidade.pa_calcular_dv_11_a(p_numero varchar, p_basemax numeric DEFAULT 11)
RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_total  numeric := 0;
    v_peso   numeric := 2;
    v_resto  numeric;
BEGIN
    IF p_numero IS NULL OR p_numero !~ '^[0-9]+$' THEN
        RETURN NULL;
    END IF;
    FOR i IN REVERSE char_length(p_numero)..1 LOOP
        v_total := v_total + CAST(pg_catalog.substr(p_numero, i, 1) AS numeric) * v_peso;
        v_peso := CASE WHEN v_peso >= p_basemax THEN 2 ELSE v_peso + 1 END;
    END LOOP;
    v_resto := v_total % 11;
    RETURN CASE WHEN v_resto > 1 THEN 11 - v_resto ELSE 0 END;
END
$$;

INSERT INTO talda.mensagem_constraint (nome_constraint, mensagem) VALUES
    ('TALDA_PEC.UK_PECUARISTA_ENTIDADE', 'A entidade já possui dados de pecuarista.'),
    ('TALDA_PEC.CK_PECUARISTA_TIPO_PESSOA', 'Tipo Pessoa inválido!'),
    ('TALDA_PEC.CK_PECUARISTA_INCIDENCIA', 'Incidência do Funrural inválida!'),
    ('TALDA_PEC.UK_PECUARISTA_ASSINATURA_VIGENTE',
     'O pecuarista já possui um Cartão de Assinatura vigente.'),
    ('TALDA_PEC.FK_PECUARISTA_ASSINATURA_PEC',
     'O pecuarista possui Cartões de Assinatura e não pode ser excluído.'),
    ('TALDA_PEC.FK_PECUARISTA_DOCUMENTOS_PEC',
     'O pecuarista possui Documentos e não pode ser excluído.'),
    ('TALDA_PEC.FK_PECUARISTA_PROC_JUDICIAL_PEC',
     'O pecuarista possui Processos de Suspensão e não pode ser excluído.'),
    ('TALDA_PEC.UK_PECUARISTA_PROC_JUDICIAL',
     'Operação Não Permitida. Esse mesmo processo já foi adicionado!'),
    ('TALDA_PEC.FK_PECUARISTA_PROC_JUDICIAL_PROC',
     'O processo está vinculado a um pecuarista e não pode ser excluído.')
ON CONFLICT DO NOTHING;
