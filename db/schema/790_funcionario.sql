-- The employee row of src/roles: one party may be employed in several
-- companies and again after a dismissal, each time in a row of its own with
-- its own CODIGO_FUNCIONARIO. The same row is the permission profile of the
-- database user named in USERNAME: its flags (1 allowed, 0 not) and modes are
-- read all over the system for the connected user.

-- Holders of TALDA_ADMIN see and set the permission profiles.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'talda_admin') THEN
        CREATE ROLE talda_admin NOLOGIN;
    END IF;
END
$$;

-- 'E' the registration number is the employee code, 'R' the company's
-- highest + 1, anything else the sequence SQ_CODIGO_RE.
ALTER TABLE talda.config_talda
    ADD COLUMN IF NOT EXISTS codigo_re_funcionario    varchar(1),
    ADD COLUMN IF NOT EXISTS codigo_funcao_motorista  numeric(5);

-- OBRIGATORIO_MOTORISTA_CTE 1: a driver's address, licence and PIS are
-- required. LAYOUT_EXPORTACAO_DADOS: the route planner the loads go to
-- (1 Roteirizador, 2 Visilog, 3 Pathfind).
ALTER TABLE talda_ven.parametros
    ADD COLUMN IF NOT EXISTS obrigatorio_motorista_cte  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS layout_exportacao_dados    numeric(1);

CREATE SEQUENCE IF NOT EXISTS talda_rh.sq_codigo_re;

-- ---------------------------------------------------------------- code tables

CREATE TABLE IF NOT EXISTS talda_rh.funcao (
    codigo_funcao  numeric(5) CONSTRAINT pk_funcao PRIMARY KEY,
    descricao      varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.fpas (
    id_fpas             numeric(10) CONSTRAINT pk_fpas PRIMARY KEY,
    codigo_fpas         numeric(5) NOT NULL CONSTRAINT uk_fpas_codigo UNIQUE,
    descricao           varchar(100) NOT NULL,
    percentual_fpas     numeric(7,4)
);

-- A company's payroll settings.
CREATE TABLE IF NOT EXISTS talda_rh.parametro_folha (
    codigo_empresa             numeric(5) CONSTRAINT pk_parametro_folha PRIMARY KEY
                               CONSTRAINT fk_parametro_folha_empresa REFERENCES talda_fis.empresa,
    id_fpas                    numeric(10) CONSTRAINT fk_parametro_folha_fpas REFERENCES talda_rh.fpas,
    permite_personalizar_fpas  numeric(1) DEFAULT 0
);

CREATE TABLE IF NOT EXISTS talda_rh.estado_civil (
    id_estado_civil      numeric(10) CONSTRAINT pk_estado_civil PRIMARY KEY,
    codigo_estado_civil  numeric(5) NOT NULL CONSTRAINT uk_estado_civil_codigo UNIQUE,
    descricao            varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.nacionalidade (
    id_nacionalidade      numeric(10) CONSTRAINT pk_nacionalidade PRIMARY KEY,
    codigo_nacionalidade  numeric(5) NOT NULL CONSTRAINT uk_nacionalidade_codigo UNIQUE,
    descricao             varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.cor_raca (
    id_cor_raca      numeric(10) CONSTRAINT pk_cor_raca PRIMARY KEY,
    codigo_cor_raca  numeric(5) NOT NULL CONSTRAINT uk_cor_raca_codigo UNIQUE,
    descricao        varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.vinculo_empregaticio (
    id_vinculo_empregaticio      numeric(10) CONSTRAINT pk_vinculo_empregaticio PRIMARY KEY,
    codigo_vinculo_empregaticio  numeric(5) NOT NULL CONSTRAINT uk_vinculo_empregaticio_codigo UNIQUE,
    descricao                    varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.grau_instrucao (
    id_grau_instrucao      numeric(10) CONSTRAINT pk_grau_instrucao PRIMARY KEY,
    codigo_grau_instrucao  numeric(5) NOT NULL CONSTRAINT uk_grau_instrucao_codigo UNIQUE,
    descricao              varchar(60) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_rh.ocorrencia_sefip (
    id_ocorrencia_sefip      numeric(10) CONSTRAINT pk_ocorrencia_sefip PRIMARY KEY,
    codigo_ocorrencia_sefip  numeric(5) NOT NULL CONSTRAINT uk_ocorrencia_sefip_codigo UNIQUE,
    descricao                varchar(100) NOT NULL
);

CREATE TABLE IF NOT EXISTS talda_fis.seguradora (
    id_seguradora  numeric(10) CONSTRAINT pk_seguradora PRIMARY KEY,
    nome           varchar(60) NOT NULL
);

-- 1 when the PIS/PASEP number (digits only, 11 of them) carries its check digit.
CREATE OR REPLACE FUNCTION talda.valida_pis(pis varchar) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    d     text := regexp_replace(coalesce(pis, ''), '[^0-9]', '', 'g');
    pesos int[] := ARRAY[3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
    soma  int := 0;
    dv    int;
BEGIN
    IF length(d) <> 11 OR d = repeat(substr(d, 1, 1), 11) THEN
        RETURN 0;
    END IF;
    FOR i IN 1..10 LOOP
        soma := soma + substr(d, i, 1)::int * pesos[i];
    END LOOP;
    dv := 11 - soma % 11;
    IF dv >= 10 THEN
        dv := 0;
    END IF;
    RETURN CASE WHEN dv = substr(d, 11, 1)::int THEN 1 ELSE 0 END;
END;
$$;

-- ---------------------------------------------------------------- the row

-- Registration numbers are counted (highest + 1), so they are numbers.
DO $$
BEGIN
    IF (SELECT data_type FROM information_schema.columns
         WHERE table_schema = 'talda_rh' AND table_name = 'funcionario'
           AND column_name = 'codigo_re') <> 'numeric' THEN
        ALTER TABLE talda_rh.funcionario
            ALTER COLUMN codigo_re TYPE numeric(10) USING nullif(trim(codigo_re), '')::numeric;
    END IF;
END
$$;

-- The screen updates and deletes a row by its employee code alone.
create unique index if not exists uk_funcionario_codigo_funcionario
    on talda_rh.funcionario (codigo_funcionario);
-- A registration number counted as the company's highest + 1 by two clerks
-- at once is stored only once: the later save fails and, tried again, is
-- offered the next free number.
CREATE UNIQUE INDEX IF NOT EXISTS uk_funcionario_empresa_codigo_re
    ON talda_rh.funcionario (codigo_empresa, codigo_re);

ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS referencia_numerica           numeric(6),
    ADD COLUMN IF NOT EXISTS codigo_funcao                 numeric(5),
    ADD COLUMN IF NOT EXISTS codigo_objeto_custo           numeric(12),
    ADD COLUMN IF NOT EXISTS conta_contabil                numeric(12),
    ADD COLUMN IF NOT EXISTS orgao_emissor_rg              varchar(20),
    ADD COLUMN IF NOT EXISTS data_emissao_rg               timestamp(0),
    ADD COLUMN IF NOT EXISTS uf_emissao_rg                 varchar(2),
    ADD COLUMN IF NOT EXISTS cnh                           varchar(20),
    ADD COLUMN IF NOT EXISTS data_validade_cnh             timestamp(0),
    ADD COLUMN IF NOT EXISTS id_seguradora                 numeric(10),
    ADD COLUMN IF NOT EXISTS codigo_seguro                 varchar(30),
    ADD COLUMN IF NOT EXISTS data_vigencia_seguro          timestamp(0),
    ADD COLUMN IF NOT EXISTS custo_hora_normal             numeric(15,2),
    ADD COLUMN IF NOT EXISTS custo_hora_extra              numeric(15,2),
    ADD COLUMN IF NOT EXISTS custo_hora_terceiro           numeric(15,2),
    ADD COLUMN IF NOT EXISTS sexo                          varchar(1),
    ADD COLUMN IF NOT EXISTS nome_pai                      varchar(60),
    ADD COLUMN IF NOT EXISTS nome_conjuge                  varchar(60),
    ADD COLUMN IF NOT EXISTS local_nascimento              varchar(60),
    ADD COLUMN IF NOT EXISTS uf_nascimento                 varchar(2),
    ADD COLUMN IF NOT EXISTS id_nacionalidade              numeric(10),
    ADD COLUMN IF NOT EXISTS id_nacionalidade_pai          numeric(10),
    ADD COLUMN IF NOT EXISTS id_nacionalidade_mae          numeric(10),
    ADD COLUMN IF NOT EXISTS id_estado_civil               numeric(10),
    ADD COLUMN IF NOT EXISTS id_cor_raca                   numeric(10),
    ADD COLUMN IF NOT EXISTS casado_brasileiro             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS naturalizado                  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS data_chegada                  timestamp(0),
    ADD COLUMN IF NOT EXISTS numero_carteira_trabalho      varchar(20),
    ADD COLUMN IF NOT EXISTS serie_carteira_trabalho       varchar(10),
    ADD COLUMN IF NOT EXISTS data_emissao_carteira         timestamp(0),
    ADD COLUMN IF NOT EXISTS uf_emissao_carteira           varchar(2),
    ADD COLUMN IF NOT EXISTS numero_carteira_reservista    varchar(20),
    ADD COLUMN IF NOT EXISTS categoria_reservista          varchar(10),
    ADD COLUMN IF NOT EXISTS titulo_eleitor                varchar(20),
    ADD COLUMN IF NOT EXISTS zona_titulo_eleitor           varchar(10),
    ADD COLUMN IF NOT EXISTS secao_titulo_eleitor          varchar(10),
    ADD COLUMN IF NOT EXISTS deficiente_fisico             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS tipo_deficiencia              numeric(1),
    ADD COLUMN IF NOT EXISTS grupo_sanguineo               varchar(5),
    ADD COLUMN IF NOT EXISTS numero_registro               varchar(20),
    ADD COLUMN IF NOT EXISTS numero_chapeira               varchar(20),
    ADD COLUMN IF NOT EXISTS numero_cartao                 varchar(20),
    ADD COLUMN IF NOT EXISTS numero_folha                  varchar(20),
    ADD COLUMN IF NOT EXISTS id_fpas                       numeric(10),
    ADD COLUMN IF NOT EXISTS id_vinculo_empregaticio       numeric(10),
    ADD COLUMN IF NOT EXISTS id_grau_instrucao             numeric(10),
    ADD COLUMN IF NOT EXISTS id_ocorrencia_sefip           numeric(10),
    ADD COLUMN IF NOT EXISTS data_admissao                 timestamp(0),
    ADD COLUMN IF NOT EXISTS data_aviso_previo             timestamp(0),
    ADD COLUMN IF NOT EXISTS alterar_financeiro_matricula  numeric(1) DEFAULT 0;

-- The permission profile. Rights added by earlier files keep their types
-- and defaults; the defaults here are those a new employee row takes.
ALTER TABLE talda_rh.funcionario
    ADD COLUMN IF NOT EXISTS visualizar_regioes              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_venda                   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_desconto                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualizar_pedidos              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_pedidos                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS desbloqueio_tabela_preco        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelar_pedido                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_regiao_venda            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS observacao_sigilosa             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_visualizar_comissao     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_frete_pedido          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_perc_limite_pedido    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS altera_pedido_aprovado          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desativar_validacao     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario       numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_incluir_agente          numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_cliente_dev_romaneio    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS libera_carregamento_divergente  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_liberar_carga_exp       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_prec_fora_fx_liberacao  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_reabrir_pedido          numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_gerar_rom_tela_pedido   numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_desativar_cota          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS verifica_estoque                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualizar_titulo_pagar         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualizar_titulo_receber       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_titulo                  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_parametro_financeiro    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aprovacao_pagamento             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS libera_titulo_aprovacao         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_bloqueios               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_movimento_bancario      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_data_base_liquidacao    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_distribuicao            numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desfazer_remessa_banc   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_excluir_instrucoes      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_excluir_ocorrencia      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_excluir_distrib_fin     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_conta_bancario  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelar_liquidacao             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS ajustar_limite_cliente          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS perm_ajustar_limite_congelado   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_bloq_manual_cliente     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_expedicao               numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS excluir_requisicao              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_expedicao_manual        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_peso_conta_corrente   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_conta_corrente  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_criterio_expedicao    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_empenho_solicit_compra  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_prorrogar_entr_venc     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_requisicao      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS req_todos_prod_almoxarifado     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_estorno_expedicao       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_reabrir_req_produto     numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_estorno_fech_expedicao  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codbar_manual_expedicao         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS codbar_manual_dev_fisica        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_requisicao_bloqueada    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta_desossa       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta_miudos        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta_tendal        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS utiliza_peso_padrao             numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS encerrar_ordem_producao         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_tara_produto    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_pesagem_desossa_manual  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiqueta_embutidos     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_pesagem_quarteio_man    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_etiq_industrializado   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permitir_pesagem_desossa_aut    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_reimpressao_etiquetas   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_imp_etq_man_brinco      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pesagem_produto_manual          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_data_impressa   numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_alterar_lote_imp_eqta   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS solicita_senha_altera_lote      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_impressao_2_via         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_montar_pallet_misto     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_digit_manual_cracha     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_enderecamento_manual    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_reorganizar_seq_abate   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pesagem_desossa_leitor          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS pesagem_desossa_manual          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_bens_patrimoniais     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_bens_equipamentos     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_bens_veiculos         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_cancelar_calculo_rh     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_parametros_nfe  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_operacao_emissor_nfe    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS modo_emissao_documento_edoc     varchar(1) DEFAULT 'I',
    ADD COLUMN IF NOT EXISTS alterar_nota_saida              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_valor_nota              numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cte_permitir_faturar            numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permissao_ordem_compra_gado     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_acerto                  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprimir_pesagem_carcaca        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_liberar_pes_carcaca     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS visualiza_rastreabilidade       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_precos_lote     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_acompanhar_peso_abate   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_bloquear_propriedade    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_programa_bonus          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_pesomanual_recebimento  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_recepcionar_especie     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_valor_negociado         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cancelar_ordem_compra_gado      numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS altera_tab_desconto_gado        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_baixa_carcaca_manual    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desfazer_frete_gado     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_km_negociado    numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_desativar_pistola_aut   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_encer_lote_acomp_abate  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_pesagem_feto_manual     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS peso_manual                     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS obriga_numero_caixa_recepcao    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_lancamento_contabil     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS imprime_recepcao_produto        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS liberar_requisicao_epi          numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS encerrar_item_expedicao         numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permitir_pesagem_recepcao_aut   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_estornar_recepcao       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_efetivar_pre_cad_entid  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_ajuste_tolerancia       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_encerrar_romaneio_exp   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_inf_qtde_ganchos_roman  numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_inf_qtde_pallet_roman   numeric(1) DEFAULT 1,
    ADD COLUMN IF NOT EXISTS permite_bloquear_entidade       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desbloquear_entidade    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_desfazer_dev_pedido     numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_fechamento_frete_venda  numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_tabela_pauta    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS alterar_valor_dev_nf_saida      numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_rom_integrado   numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_alterar_dados_seguro    numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS aprovacao_pedido                numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS modo_alteracao_comissao         numeric(1) DEFAULT 2,
    ADD COLUMN IF NOT EXISTS aprovacao_modo                  varchar(1) DEFAULT 'N',
    ADD COLUMN IF NOT EXISTS liberacao_modo                  varchar(1) DEFAULT 'N',
    ADD COLUMN IF NOT EXISTS aprovacao_orcamento             varchar(1) DEFAULT 'N',
    ADD COLUMN IF NOT EXISTS altera_balancao                 numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS permite_estornar_producao       numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS estornar_producao_leitor        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS estornar_producao_manual        numeric(1) DEFAULT 0,
    ADD COLUMN IF NOT EXISTS cte_permitir_lancar_desconto    numeric(1) DEFAULT 0;
