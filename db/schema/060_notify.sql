-- The notification queue the e-mails are written to, for src/frame.
-- The ERP's notification queue. The module never sends e-mail itself: it
-- writes each message here, with its attachments, and a sender outside the
-- module delivers the rows whose ENVIADO is 0.

-- A party's e-mail addresses by kind: FI financial, FA invoicing, CO
-- commercial, EX export, PE personal, CP purchasing, anything else file
-- transfer. The composer offers those of its process's kind first.
CREATE SEQUENCE talda_ven.sq_entidade_email;
CREATE TABLE talda_ven.entidade_email (
    id_entidade_email  numeric(12) CONSTRAINT pk_entidade_email PRIMARY KEY,
    id_entidade        numeric(12) NOT NULL
                       CONSTRAINT fk_entidade_email_entidade REFERENCES talda_ven.entidade,
    tipo_mail          varchar(2) NOT NULL,
    email              varchar(200) NOT NULL
);
CREATE INDEX entidade_email_entidade ON talda_ven.entidade_email (id_entidade, tipo_mail);

-- The party's main address, shown beside its name.
ALTER TABLE talda_ven.entidade ADD COLUMN IF NOT EXISTS e_mail varchar(200);

-- The business processes that send notifications, each with the sender its
-- messages go out from unless the user picks one of his own addresses.
CREATE TABLE talda.processo_notificacao (
    id_processo_notificacao  numeric(5) CONSTRAINT pk_processo_notificacao PRIMARY KEY,
    descricao                varchar(60) NOT NULL,
    remetente_default        varchar(200)
);
INSERT INTO talda.processo_notificacao (id_processo_notificacao, descricao) VALUES
    (1, 'Financeiro'),
    (2, 'Compras');

-- One message to deliver. TABELA and CHAVE name the business row it is about
-- (a party, a receivable title); DESTINATARIO holds the addresses joined by ";".
CREATE SEQUENCE talda.sq_notificacao;
CREATE TABLE talda.notificacao (
    id_notificacao           numeric(12) CONSTRAINT pk_notificacao PRIMARY KEY,
    id_processo_notificacao  numeric(5) NOT NULL
                             CONSTRAINT fk_notificacao_processo REFERENCES talda.processo_notificacao,
    data_criacao             timestamp(0) NOT NULL,
    usuario_criacao          varchar(30) NOT NULL,
    tipo                     varchar(1) NOT NULL,
    remetente                varchar(200) NOT NULL,
    destinatario             varchar(4000) NOT NULL,
    assunto                  varchar(200) NOT NULL,
    mensagem                 text NOT NULL,
    enviado                  numeric(1) DEFAULT 0 NOT NULL,
    tabela                   varchar(60),
    chave                    varchar(100),
    codigo_empresa           numeric(5) CONSTRAINT fk_notificacao_empresa REFERENCES talda_fis.empresa
);
-- The sender looks for what is still to go.
CREATE INDEX notificacao_pendente ON talda.notificacao (id_notificacao) WHERE enviado = 0;

-- The files that go with a message, as they were when it was queued.
CREATE SEQUENCE talda.sq_notificacao_anexo;
CREATE TABLE talda.notificacao_anexo (
    id_notificacao_anexo  numeric(12) CONSTRAINT pk_notificacao_anexo PRIMARY KEY,
    id_notificacao        numeric(12) NOT NULL
                          CONSTRAINT fk_notificacao_anexo_notificacao REFERENCES talda.notificacao,
    anexo                 bytea NOT NULL,
    nome_arquivo          varchar(255) NOT NULL
);
CREATE INDEX notificacao_anexo_notificacao ON talda.notificacao_anexo (id_notificacao);
