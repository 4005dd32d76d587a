-- Sales agents, their regions and teams, for src/console and src/settlement.
-- Sales agents (representatives), the regions they and the users work in,
-- and the sales teams that group them.

-- An agent is a party's representative role. ACESSAR_COBRANCA = 1 locks the
-- collection screens of the agent's own login to his own receivables.
CREATE TABLE talda_fin.representante (
    codigo_representante  numeric(12) CONSTRAINT pk_representante PRIMARY KEY,
    id_entidade           numeric(12) NOT NULL
                          CONSTRAINT fk_representante_entidade REFERENCES talda_ven.entidade
                          CONSTRAINT uk_representante_entidade UNIQUE,
    razao_social          varchar(60) NOT NULL,
    nome_fantasia         varchar(60),
    cgc_cpf               varchar(18),
    e_mail                varchar(200),
    fone                  varchar(20),
    acessar_cobranca      numeric(1) DEFAULT 0 NOT NULL,
    ativo                 numeric(1) DEFAULT 1 NOT NULL
);

-- The regions an agent serves. Only links with a key above 0 count.
CREATE SEQUENCE talda_fin.sq_regiao_representante;
CREATE TABLE talda_fin.regiao_representante (
    sequencial_regiao_representant  numeric(12) CONSTRAINT pk_regiao_representante PRIMARY KEY,
    sequencial_regiao_venda         numeric(10) NOT NULL
                                    CONSTRAINT fk_regiao_representante_regiao REFERENCES talda_fin.regiao_venda,
    codigo_representante            numeric(12) NOT NULL
                                    CONSTRAINT fk_regiao_representante_repres REFERENCES talda_fin.representante,
    CONSTRAINT uk_regiao_representante UNIQUE (sequencial_regiao_venda, codigo_representante)
);
CREATE INDEX regiao_representante_repres ON talda_fin.regiao_representante (codigo_representante, sequencial_regiao_venda);

-- The regions each user works in.
CREATE TABLE talda_fin.regiao_usuario (
    sequencial_regiao_venda  numeric(10) NOT NULL
                             CONSTRAINT fk_regiao_usuario_regiao REFERENCES talda_fin.regiao_venda,
    usuario                  varchar(30) NOT NULL,
    CONSTRAINT pk_regiao_usuario PRIMARY KEY (usuario, sequencial_regiao_venda)
);
CREATE INDEX regiao_usuario_regiao ON talda_fin.regiao_usuario (sequencial_regiao_venda);

CREATE SEQUENCE talda_ven.sq_equipe_venda;
CREATE TABLE talda_ven.equipe_venda (
    codigo_equipe_venda  numeric(10) CONSTRAINT pk_equipe_venda PRIMARY KEY,
    descricao            varchar(60) NOT NULL,
    ativa                numeric(1) DEFAULT 1 NOT NULL
);

-- The users who work with a team's agents.
CREATE TABLE talda_ven.equipe_venda_usuario (
    codigo_equipe_venda  numeric(10) NOT NULL
                         CONSTRAINT fk_equipe_venda_usuario_equipe REFERENCES talda_ven.equipe_venda,
    username             varchar(30) NOT NULL,
    CONSTRAINT pk_equipe_venda_usuario PRIMARY KEY (username, codigo_equipe_venda)
);
CREATE INDEX equipe_venda_usuario_equipe ON talda_ven.equipe_venda_usuario (codigo_equipe_venda);

-- The agents of a team.
CREATE TABLE talda_ven.equipe_venda_membro (
    codigo_equipe_venda   numeric(10) NOT NULL
                          CONSTRAINT fk_equipe_venda_membro_equipe REFERENCES talda_ven.equipe_venda,
    codigo_representante  numeric(12) NOT NULL
                          CONSTRAINT fk_equipe_venda_membro_repres REFERENCES talda_fin.representante,
    CONSTRAINT pk_equipe_venda_membro PRIMARY KEY (codigo_equipe_venda, codigo_representante)
);
CREATE INDEX equipe_venda_membro_repres ON talda_ven.equipe_venda_membro (codigo_representante, codigo_equipe_venda);
