-- Pre-registered prospective clients for src/registry.
-- Prospective clients that sales staff pre-register elsewhere in the ERP,
-- pending ('P') until cancelled ('C', with a reason) or made effective
-- (PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE, which takes the row off 'P').
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS permite_efetivar_pre_cad_entid  numeric(1) DEFAULT 0;

-- Price tables, as far as a pre-registration names one.
CREATE TABLE talda_ven.tabela_preco (
    sequencial_tabela_preco  numeric(10) CONSTRAINT pk_tabela_preco PRIMARY KEY,
    numero_tabela            numeric(10) NOT NULL,
    descricao                varchar(60) NOT NULL
);

CREATE SEQUENCE talda_ven.sq_entidade_pre_cadastro;
CREATE TABLE talda_ven.entidade_pre_cadastro (
    id_entidade_pre_cadastro  numeric(12) CONSTRAINT pk_entidade_pre_cadastro PRIMARY KEY,
    id_entidade               numeric(12) CONSTRAINT fk_pre_cadastro_entidade REFERENCES talda_ven.entidade,
    razao_social              varchar(60) NOT NULL,
    fantasia                  varchar(60),
    endereco                  varchar(60),
    endereco_numero           varchar(10),
    endereco_complemento      varchar(60),
    endereco_bairro           varchar(40),
    cidade                    varchar(60),
    cep                       varchar(9),
    uf                        varchar(2),
    e_mail                    varchar(100),
    caixa_postal              varchar(10),
    fone                      varchar(20),
    fax                       varchar(20),
    celular                   varchar(20),
    contato                   varchar(40),
    tipo_entidade             varchar(1) DEFAULT 'J' NOT NULL,
    cpf_cnpj                  varchar(18),
    rg_inscricao              varchar(20),
    inscricao_municipal       varchar(20),
    data_efetivacao           timestamp(0),
    data_cadastro             timestamp(0) DEFAULT localtimestamp(0),
    data_nascimento           timestamp(0),
    data_cancelamento         timestamp(0),
    situacao                  varchar(1) DEFAULT 'P' NOT NULL
                              CONSTRAINT ck_pre_cadastro_situacao CHECK (situacao IN ('P', 'C', 'E')),
    motivo_cancelamento       varchar(1000),
    sugestao_limite_credito   numeric(15,2),
    sequencial_regiao_venda   numeric(10),
    sequencial_tabela_preco   numeric(10),
    usuario_criacao           varchar(30) DEFAULT session_user,
    observacao                varchar(1000),
    codigo_representante      numeric(12),
    usuario_criacao_efetiva   varchar(30),
    id_pais                   numeric(10)
);
CREATE INDEX entidade_pre_cadastro_situacao ON talda_ven.entidade_pre_cadastro (situacao);

CREATE SCHEMA pkg_entidade;
GRANT USAGE ON SCHEMA pkg_entidade TO talda_user;

-- Makes a pending pre-registration a party with its client role: the party
-- (its code from the party sequence), the client row under the same code,
-- the client relationship, and the pre-registration marked effective by
-- whom and when, with the new party's key. A row that is no longer pending
-- is refused, so a second call changes nothing.
CREATE FUNCTION pkg_entidade.efetivar_pre_cadastro_cliente(p_id_entidade_pre_cadastro numeric)
RETURNS numeric
LANGUAGE plpgsql AS $$
DECLARE
    p  talda_ven.entidade_pre_cadastro%ROWTYPE;
    id numeric;
BEGIN
    SELECT * INTO p FROM talda_ven.entidade_pre_cadastro
     WHERE id_entidade_pre_cadastro = p_id_entidade_pre_cadastro
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Pré cadastro % não encontrado.', p_id_entidade_pre_cadastro;
    END IF;
    IF p.situacao <> 'P' THEN
        RAISE EXCEPTION 'O pré cadastro % não está pendente.', p_id_entidade_pre_cadastro;
    END IF;
    id := nextval('talda_ven.sq_entidade');
    INSERT INTO talda_ven.entidade (id_entidade, codigo_entidade, tipo_pessoa, cpf_cnpj, nome,
                                    fantasia, ativa, e_mail, endereco, numero, bairro, cidade,
                                    cep, uf, caixa_postal, fone, fax, rg_inscricao,
                                    inscricao_municipal, observacao, celular, contato,
                                    data_nascimento, data_cadastro, usuario,
                                    complemento_endereco, id_pais)
    VALUES (id, id, p.tipo_entidade, p.cpf_cnpj, p.razao_social, p.fantasia, 1, p.e_mail,
            p.endereco, p.endereco_numero, p.endereco_bairro, p.cidade, p.cep, p.uf,
            p.caixa_postal, p.fone, p.fax, p.rg_inscricao, p.inscricao_municipal, p.observacao,
            p.celular, p.contato, p.data_nascimento, localtimestamp(0), session_user,
            p.endereco_complemento, p.id_pais);
    INSERT INTO talda_fin.cliente (id_entidade, codigo_cliente, razao_social, nome_fantazia,
                                   tipo_pessoa, cgc, inscricao_estadual, endereco, numero,
                                   bairro, cidade, uf, cep, caixa_postal, fone, fax, e_mail,
                                   contato, sequencial_regiao_venda, sequencial_tabela_preco,
                                   limite_credito, observacao, data_cadastro)
    VALUES (id, id, p.razao_social, p.fantasia, p.tipo_entidade, p.cpf_cnpj, p.rg_inscricao,
            p.endereco, p.endereco_numero, p.endereco_bairro, p.cidade, p.uf, p.cep,
            p.caixa_postal, p.fone, p.fax, p.e_mail, p.contato, p.sequencial_regiao_venda,
            p.sequencial_tabela_preco, coalesce(p.sugestao_limite_credito, 0), p.observacao,
            localtimestamp(0));
    INSERT INTO talda_ven.relacionamento_entidade (id_relacionamento_entidade, id_entidade,
                                                   id_tipo_entidade)
    SELECT nextval('talda_ven.sq_relacionamento_entidade'), id, t.id_tipo_entidade
      FROM talda_ven.tipo_entidade t
     WHERE t.codigo_tipo_entidade = 1;
    UPDATE talda_ven.entidade_pre_cadastro
       SET id_entidade = id, situacao = 'E', data_efetivacao = localtimestamp(0),
           usuario_criacao_efetiva = session_user
     WHERE id_entidade_pre_cadastro = p_id_entidade_pre_cadastro;
    RETURN id;
END;
$$;
