-- The change log of the party and role tables for src/registry.
-- The change log of the party and role tables: one row per column an UPDATE
-- changed, with the old and new values as text, the table as
-- "SCHEMA.TABLE", who and when, and as key the party's CODIGO_ENTIDADE
-- (which is also its client code). The entity detail's history window reads
-- it. Tables created by later files attach the trigger themselves.
CREATE SEQUENCE talda.sq_parametro_log;
CREATE TABLE talda.parametro_log (
    id_parametro_log  numeric(15) DEFAULT nextval('talda.sq_parametro_log')
                      CONSTRAINT pk_parametro_log PRIMARY KEY,
    data_alteracao    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
    usuario           varchar(30) NOT NULL DEFAULT session_user,
    nome_tabela       varchar(61) NOT NULL,
    chave_tabela      varchar(40),
    nome_campo        varchar(30) NOT NULL,
    valor_anterior    varchar(4000),
    valor_atual       varchar(4000)
);
CREATE INDEX parametro_log_chave ON talda.parametro_log (chave_tabela, data_alteracao);

CREATE FUNCTION talda.registra_parametro_log() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    antigo jsonb := to_jsonb(OLD);
    novo   jsonb := to_jsonb(NEW);
    chave  text;
    campo  text;
BEGIN
    IF novo->>'id_entidade' IS NOT NULL THEN
        SELECT CAST(e.codigo_entidade AS text) INTO chave
          FROM talda_ven.entidade e
         WHERE e.id_entidade = CAST(novo->>'id_entidade' AS numeric);
    ELSIF novo->>'codigo_cliente' IS NOT NULL THEN
        chave := novo->>'codigo_cliente';
    ELSIF novo->>'sequencial_transportadora' IS NOT NULL THEN
        -- A table keyed by the carrier, whose code is the party's.
        chave := novo->>'sequencial_transportadora';
    END IF;
    -- A password column (SENHA…) is never kept, old or new; a table may name,
    -- as the trigger's arguments, bookkeeping columns of its own that every
    -- save rewrites and that are not worth a history line.
    FOR campo IN SELECT jsonb_object_keys(novo) LOOP
        IF campo NOT LIKE 'senha%' AND NOT (campo = ANY (coalesce(TG_ARGV, '{}')))
           AND antigo->campo IS DISTINCT FROM novo->campo THEN
            INSERT INTO talda.parametro_log (nome_tabela, chave_tabela, nome_campo,
                                             valor_anterior, valor_atual)
            VALUES (upper(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME), chave, upper(campo),
                    left(antigo->>campo, 4000), left(novo->>campo, 4000));
        END IF;
    END LOOP;
    RETURN NEW;
END;
$$;

DO $$
DECLARE
    tabela text;
BEGIN
    FOREACH tabela IN ARRAY ARRAY[
        'talda_pec.pecuarista', 'talda_pec.assessor_pecuario', 'talda_fin.representante',
        'talda_coop.cooperado', 'talda_ven.transportadora', 'talda_ven.entidade',
        'talda_rh.funcionario', 'talda_fin.cliente', 'talda_mat.fornecedor',
        'talda_ven.transportadora_seguro', 'talda_fin.instrucao_cliente',
        'talda_fin.especie_cobranca_cliente', 'talda_ven.linha_cliente',
        'talda_fin.cliente_etiqueta', 'talda_ven.categoria_pedido_cliente',
        'talda_fin.cliente_tabela_preco', 'talda_ven.cnae_cliente']
    LOOP
        IF to_regclass(tabela) IS NOT NULL THEN
            EXECUTE format('CREATE TRIGGER trg_parametro_log AFTER UPDATE ON %s '
                           'FOR EACH ROW EXECUTE FUNCTION talda.registra_parametro_log()', tabela);
        END IF;
    END LOOP;
END;
$$;
