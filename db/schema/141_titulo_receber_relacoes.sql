-- What hangs from a receivable title (invoices, orders, boletos) for src/receivables.
-- What hangs from a receivable title: the outgoing invoice and sales order it
-- came from, export invoices and their containers, the bordereau that
-- negotiated it, its stored boletos and their inconsistencies, and the
-- supplier advances a title reimburses.

-- Outgoing invoices and sales orders (the parts the title screens read).
CREATE TABLE talda_mat.nota_saida (
    sequencial_nota_saida  numeric(12) CONSTRAINT pk_nota_saida PRIMARY KEY,
    codigo_empresa         numeric(5) NOT NULL CONSTRAINT fk_nota_saida_empresa REFERENCES talda_fis.empresa,
    numero_nota            numeric(10) NOT NULL,
    especie                varchar(5),
    serie                  varchar(3),
    data_emissao           timestamp(0),
    codigo_cliente         numeric(12),
    valor_total            numeric(15,2)
);
CREATE INDEX nota_saida_numero ON talda_mat.nota_saida (numero_nota);

CREATE TABLE talda_ven.pedido (
    sequencial_pedido              numeric(12) CONSTRAINT pk_pedido PRIMARY KEY,
    codigo_empresa                 numeric(5) NOT NULL CONSTRAINT fk_pedido_empresa REFERENCES talda_fis.empresa,
    numero_pedido                  numeric(12) NOT NULL,
    codigo_cliente                 numeric(12),
    numero_referencia_frigorifico  varchar(30),
    numero_referencia_cliente      varchar(30)
);
CREATE INDEX pedido_numero ON talda_ven.pedido (numero_pedido);

-- Export invoices and the containers they ship in, each container holding
-- one sales order.
CREATE TABLE talda_ven.invoice (
    id_invoice      numeric(12) CONSTRAINT pk_invoice PRIMARY KEY,
    numero_invoice  varchar(30) NOT NULL
);

CREATE TABLE talda_ven.invoice_container (
    id_invoice_container  numeric(12) CONSTRAINT pk_invoice_container PRIMARY KEY,
    id_invoice            numeric(12) NOT NULL CONSTRAINT fk_invoice_container_invoice REFERENCES talda_ven.invoice,
    sequencial_pedido     numeric(12) CONSTRAINT fk_invoice_container_pedido REFERENCES talda_ven.pedido,
    numero_container      varchar(20)
);
CREATE INDEX invoice_container_invoice ON talda_ven.invoice_container (id_invoice);

-- A title's links to the documents it came from: an outgoing invoice, a
-- sales order, an export invoice's container.
CREATE SEQUENCE talda_fin.sq_relacionamento_titulo_receb;
CREATE TABLE talda_fin.relacionamento_titulo_receber (
    id_relacionamento_titulo_receb  numeric(12) CONSTRAINT pk_relacionamento_titulo_receb PRIMARY KEY,
    sequencial_titulo_receber       numeric(12) NOT NULL
                                    CONSTRAINT fk_relac_titulo_titulo REFERENCES talda_fin.titulo_receber,
    sequencial_nota_saida           numeric(12) CONSTRAINT fk_relac_titulo_nota REFERENCES talda_mat.nota_saida,
    sequencial_pedido               numeric(12) CONSTRAINT fk_relac_titulo_pedido REFERENCES talda_ven.pedido,
    id_invoice_container            numeric(12)
                                    CONSTRAINT fk_relac_titulo_container REFERENCES talda_ven.invoice_container
);
CREATE INDEX relacionamento_titulo_titulo
    ON talda_fin.relacionamento_titulo_receber (sequencial_titulo_receber, id_relacionamento_titulo_receb);
CREATE INDEX relacionamento_titulo_nota ON talda_fin.relacionamento_titulo_receber (sequencial_nota_saida);
CREATE INDEX relacionamento_titulo_pedido ON talda_fin.relacionamento_titulo_receber (sequencial_pedido);

-- The number of the document each link names: the invoice's number, else
-- the order's.
CREATE VIEW talda_fin.v_relacionamento_titulo_receb AS
    SELECT r.id_relacionamento_titulo_receb,
           r.sequencial_titulo_receber,
           r.sequencial_nota_saida,
           r.sequencial_pedido,
           coalesce(CAST(n.numero_nota AS varchar), CAST(p.numero_pedido AS varchar)) AS numero_documento
      FROM talda_fin.relacionamento_titulo_receber r
      LEFT JOIN talda_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida
      LEFT JOIN talda_ven.pedido p ON p.sequencial_pedido = r.sequencial_pedido;

-- Bordereaux: titles negotiated together with a bank or a factoring company.
CREATE SEQUENCE talda_fin.sq_bordero;
CREATE TABLE talda_fin.bordero (
    sequencial_bordero       numeric(12) CONSTRAINT pk_bordero PRIMARY KEY,
    codigo_empresa           numeric(5) CONSTRAINT fk_bordero_empresa REFERENCES talda_fis.empresa,
    codigo_banco             numeric(5) CONSTRAINT fk_bordero_banco REFERENCES talda_fin.banco,
    sequencial_agencia       numeric(10) CONSTRAINT fk_bordero_agencia REFERENCES talda_fin.agencia,
    codigo_empresa_coligada  numeric(5),
    codigo_factoring         numeric(12),
    carteira                 varchar(10),
    data                     timestamp(0),
    usuario                  varchar(30) DEFAULT session_user
);

-- Boletos stored for a title (the PDF as issued) and the problems met when
-- issuing them.
CREATE SEQUENCE talda_fin.sq_titulo_receber_boleto;
CREATE TABLE talda_fin.titulo_receber_boleto (
    id_titulo_receber_boleto   numeric(12) CONSTRAINT pk_titulo_receber_boleto PRIMARY KEY,
    sequencial_titulo_receber  numeric(12) NOT NULL
                               CONSTRAINT fk_titulo_receber_boleto_titulo REFERENCES talda_fin.titulo_receber,
    boleto_impresso            bytea,
    nome_arquivo               varchar(255),
    origem                     varchar(1),
    valor_boleto               numeric(15,2),
    justificativa              varchar(4000),
    usuario_criacao            varchar(30) DEFAULT session_user,
    data_criacao               timestamp(0) DEFAULT localtimestamp(0)
);
CREATE INDEX titulo_receber_boleto_titulo
    ON talda_fin.titulo_receber_boleto (sequencial_titulo_receber, data_criacao);

CREATE SEQUENCE talda_fin.sq_titulo_receb_inconsistencia;
CREATE TABLE talda_fin.titulo_receb_inconsistencia (
    id_titulo_receb_inconsistencia  numeric(12) CONSTRAINT pk_titulo_receb_inconsistencia PRIMARY KEY,
    sequencial_titulo_receber       numeric(12) NOT NULL
                                    CONSTRAINT fk_titulo_receb_inconsist_tit REFERENCES talda_fin.titulo_receber,
    mensagem                        varchar(4000)
);
CREATE INDEX titulo_receb_inconsistencia_tit
    ON talda_fin.titulo_receb_inconsistencia (sequencial_titulo_receber, id_titulo_receb_inconsistencia);

-- Supplier advances: money advanced to a supplier, paid through a payable
-- document (its instalments in TALDA_MAT.VENCIMENTOS_NOTA) and given back
-- through receivable titles (ADIANTAMENTO_RESARCIMENTO) or compensated.
CREATE TABLE talda_mat.vencimentos_nota (
    sequencial_vencimento    numeric(12) CONSTRAINT pk_vencimentos_nota PRIMARY KEY,
    sequencial_nota_entrada  numeric(12) NOT NULL,
    data_vencimento          timestamp(0),
    valor                    numeric(15,2) DEFAULT 0 NOT NULL,
    valor_pago               numeric(15,2) DEFAULT 0
);
CREATE INDEX vencimentos_nota_nota ON talda_mat.vencimentos_nota (sequencial_nota_entrada);

CREATE SEQUENCE talda_fin.sq_adiantamento_fornecedor;
CREATE TABLE talda_fin.adiantamento_fornecedor (
    id_adiantamento_fornecedor  numeric(12) CONSTRAINT pk_adiantamento_fornecedor PRIMARY KEY,
    codigo_empresa              numeric(5) NOT NULL CONSTRAINT fk_adiantamento_forn_empresa REFERENCES talda_fis.empresa,
    codigo_fornecedor           numeric(12) NOT NULL
                                CONSTRAINT fk_adiantamento_forn_fornecedor REFERENCES talda_mat.fornecedor,
    sequencial_nota_entrada     numeric(12),
    valor_adiantamento          numeric(15,2) NOT NULL
                                CONSTRAINT ck_adiantamento_forn_valor CHECK (valor_adiantamento >= 0),
    data_criacao                timestamp(0) DEFAULT localtimestamp(0) NOT NULL,
    usuario_criacao             varchar(30) DEFAULT session_user
);
CREATE INDEX adiantamento_fornecedor_nota ON talda_fin.adiantamento_fornecedor (sequencial_nota_entrada);

CREATE SEQUENCE talda_fin.sq_adiantamento_resarcimento;
CREATE TABLE talda_fin.adiantamento_resarcimento (
    id_adiantamento_resarcimento  numeric(12) CONSTRAINT pk_adiantamento_resarcimento PRIMARY KEY,
    id_adiantamento_fornecedor    numeric(12) NOT NULL
                                  CONSTRAINT fk_adiantamento_resarc_adiant REFERENCES talda_fin.adiantamento_fornecedor,
    sequencial_titulo_receber     numeric(12) NOT NULL
                                  CONSTRAINT fk_adiantamento_resarc_titulo REFERENCES talda_fin.titulo_receber
                                  CONSTRAINT uk_adiantamento_resarc_titulo UNIQUE
);
CREATE INDEX adiantamento_resarcimento_adiant ON talda_fin.adiantamento_resarcimento (id_adiantamento_fornecedor);

-- The title itself: the day a billing title came from the integration, and
-- the keys its screens search and join by.
ALTER TABLE talda_fin.titulo_receber
    ADD COLUMN data_integracao timestamp(0),
    ADD CONSTRAINT fk_titulo_receber_empenho FOREIGN KEY (codigo_empenho) REFERENCES talda_ger.empenho,
    ADD CONSTRAINT fk_titulo_receber_objeto_custo
        FOREIGN KEY (codigo_objeto_custo) REFERENCES talda_ger.objeto_custo,
    ADD CONSTRAINT fk_titulo_receber_indice FOREIGN KEY (codigo_indice) REFERENCES talda_fin.indice,
    ADD CONSTRAINT fk_titulo_receber_banco FOREIGN KEY (codigo_banco) REFERENCES talda_fin.banco,
    ADD CONSTRAINT fk_titulo_receber_conta_corrente
        FOREIGN KEY (sequencial_conta_corrente) REFERENCES talda_fin.conta_corrente,
    ADD CONSTRAINT fk_titulo_receber_conta_corresp
        FOREIGN KEY (seq_conta_correspondente) REFERENCES talda_fin.conta_corrente,
    ADD CONSTRAINT fk_titulo_receber_nota_saida
        FOREIGN KEY (sequencial_nota_saida) REFERENCES talda_mat.nota_saida,
    ADD CONSTRAINT fk_titulo_receber_bordero FOREIGN KEY (sequencial_bordero) REFERENCES talda_fin.bordero,
    ADD CONSTRAINT ck_titulo_receber_origem CHECK (origem IN ('D', 'P', 'F', 'T', 'A', 'M', 'O')),
    ADD CONSTRAINT ck_titulo_receber_situacao_aprov CHECK (situacao_aprovacao IN ('P', 'N', 'A', 'R'));

-- Searches of the title list: overdue or not (every title), settled, the
-- titles a user created, the bank's number, the title number in capitals.
CREATE INDEX titulo_receber_vencimento ON talda_fin.titulo_receber (data_vencimento);
CREATE INDEX titulo_receber_baixa ON talda_fin.titulo_receber (data_baixa) WHERE data_baixa IS NOT NULL;
CREATE INDEX titulo_receber_usuario_criacao ON talda_fin.titulo_receber (usuario_criacao);
CREATE INDEX titulo_receber_numero_banco ON talda_fin.titulo_receber (numero_titulo_banco);
CREATE INDEX titulo_receber_numero_upper
    ON talda_fin.titulo_receber (upper(numero_titulo) text_pattern_ops);
CREATE INDEX titulo_receber_nota_saida ON talda_fin.titulo_receber (sequencial_nota_saida)
    WHERE sequencial_nota_saida IS NOT NULL;
CREATE INDEX titulo_receber_bordero ON talda_fin.titulo_receber (sequencial_bordero)
    WHERE sequencial_bordero IS NOT NULL;

-- A title entered by hand starts pending approval: the screens that write
-- titles leave the approval columns to the database.
CREATE FUNCTION talda_fin.trg_titulo_receber_aprovacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.manual = 1 AND NEW.situacao_aprovacao IS NULL THEN
        NEW.situacao_aprovacao := 'P';
    END IF;
    RETURN NEW;
END
$$;
CREATE TRIGGER titulo_receber_aprovacao BEFORE INSERT ON talda_fin.titulo_receber
    FOR EACH ROW EXECUTE FUNCTION talda_fin.trg_titulo_receber_aprovacao();
