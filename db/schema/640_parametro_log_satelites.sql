-- The change-log trigger on the client's satellite tables for src/registry.
-- The client's satellite tables that the change history lists were created
-- after the change log, so they attach its trigger here: every table the
-- history window offers logs the changes of its rows.
DO $$
DECLARE
    tabela text;
BEGIN
    FOREACH tabela IN ARRAY ARRAY[
        'talda_fin.especie_cobranca_cliente', 'talda_ven.linha_cliente',
        'talda_fin.cliente_etiqueta', 'talda_ven.categoria_pedido_cliente',
        'talda_fin.cliente_tabela_preco', 'talda_ven.cnae_cliente']
    LOOP
        IF to_regclass(tabela) IS NOT NULL
           AND NOT EXISTS (SELECT 1 FROM pg_trigger t
                            WHERE t.tgrelid = to_regclass(tabela)
                              AND t.tgname = 'trg_parametro_log') THEN
            EXECUTE format('CREATE TRIGGER trg_parametro_log AFTER UPDATE ON %s '
                           'FOR EACH ROW EXECUTE FUNCTION talda.registra_parametro_log()', tabela);
        END IF;
    END LOOP;
END;
$$;
