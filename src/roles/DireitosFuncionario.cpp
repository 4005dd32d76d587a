/*
 * Keeps one table of the employee's permission columns and does all profile work from it: finding
 * a right by column, listing the columns, filling in defaults and clearing rights whose governing
 * right is off. The table is built once, on first use, and the other functions walk it, so an
 * entry added there reaches lookup, column list, defaults and save without more code. The page
 * list is the exception: it is written by hand and has to agree with the page names in the
 * entries. Defaults belong to a fresh profile, and the dependency check to the moment before a
 * profile is saved.
 */
#include "roles/DireitosFuncionario.h"

#include "core/Value.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace roles {

namespace {

using D = DependenciaDireito;

// Makes an entry for a right that takes one of several values instead of on or off. The choices
// come as one string of caption=value pairs parted by bars: in "Visto=V|Aprovação=A" the caption
// "Visto" stores V. Neither sign can therefore appear inside a caption or a value. The dependency
// is none unless given, so naming a governor alone does not make the save clear the mode.
DireitoFuncionario modo(const char* coluna, const char* legenda, const char* pagina,
                        const char* padrao, const char* governa, const char* opcoes,
                        D dependencia = D::Nenhuma) {
    // The members are filled by position and most are plain character pointers, so reordering the
    // struct would still compile while putting strings in the wrong fields. The null is the box
    // title, which modes do not use.
    DireitoFuncionario d{coluna, legenda, pagina, nullptr, padrao, governa, dependencia};
    d.tipo = TipoDireito::Modo;
    d.opcoes = opcoes;
    // The value ConfirmaDependenciasPerfil writes when the governing right is off. Modes use the
    // letter N because 0 can be a real choice, as it is in "Para Cima=0".
    d.desmarcado = "N";
    return d;
}

// Makes an entry for a column that has no caption and no page, so code that draws the permission
// pages has to go by the type before using either pointer. The column still takes part in the
// column list, the defaults and the save check. Its default is 0.
DireitoFuncionario semControle(const char* coluna, const char* governa = nullptr) {
    // A governor brings the save-time dependency with it and its absence means none, so an entry
    // made here cannot ask for a check without naming the column to check against.
    DireitoFuncionario d{
        coluna, nullptr, nullptr, nullptr, "0", governa, governa ? D::ZeraNaGravacao : D::Nenhuma};
    d.tipo = TipoDireito::SemControle;
    return d;
}

// Builds the table: first the plain rights, page by page, then the modes and the columns without a
// control. The order is what ColunasPerfil returns and what DireitoPorColuna searches. The later
// entries go back to pages already passed, "Vendas" among them, so a page's rights are not one
// unbroken run and have to be picked by page name.
std::vector<DireitoFuncionario> monta() {
    std::vector<DireitoFuncionario> t = {
        // Vendas
        {"VISUALIZAR_REGIOES", "Visualizar todas as Regiões de venda", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"LIBERAR_VENDA", "Permite Liberar Venda", "Vendas", nullptr, "0", nullptr, D::Nenhuma},
        {"LIBERAR_DESCONTO", "Permite Liberar Desconto", "Vendas", nullptr, "0", nullptr,
         D::Nenhuma},
        {"VISUALIZAR_PEDIDOS", "Permite Visualizar Pedidos de todas Regiões de Venda", "Vendas",
         nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERAR_PEDIDOS", "Permite Alterar os Pedidos enviados para a Expedição", "Vendas",
         nullptr, "0", nullptr, D::Nenhuma},
        {"DESBLOQUEIO_TABELA_PRECO", "Permite Desbloquear Tabela Preço", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"CANCELAR_PEDIDO", "Permite Cancelar Pedidos/Notas", "Vendas", nullptr, "0", nullptr,
         D::Nenhuma},
        {"ALTERAR_REGIAO_VENDA", "Permite Alterar Região de Venda", "Vendas", nullptr, "0", nullptr,
         D::Nenhuma},
        {"OBSERVACAO_SIGILOSA", "Permite ver Observação de Sigilo no Pedido", "Vendas", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_VISUALIZAR_COMISSAO", "Permite Visualizar Comissão", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"VISUALIZA_FRETE_PEDIDO", "Permite Visualizar Tipo Frete Pedido", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"VISUALIZA_PERC_LIMITE_PEDIDO", "Permite Visualizar Percentual do Limite do Pedido",
         "Vendas", nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERA_PEDIDO_APROVADO", "Permite Alterar Pedido Aprovado", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_DESATIVAR_VALIDACAO", "Permitir Desativar Validação da Ordem Venda", "Vendas",
         nullptr, "0", nullptr, D::Nenhuma},
        {"VISUALIZA_PEDIDOS_USUARIO", "Visualizar Pedidos somente do Usuário", "Vendas", nullptr,
         "1", nullptr, D::Nenhuma},
        {"LIBERA_PEDIDO_SEM_SINTEGRA", "Permitir Liberar Pedidos Sem Consulta de Sintegra",
         "Vendas", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_INCLUIR_AGENTE", "Permite Alterar / Incluir Agentes de Vendas nos Clientes",
         "Vendas", nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_CLIENTE_DEV_ROMANEIO",
         "Permite incluir Cliente Inadimplente na montagem de Romaneio", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"LIBERA_CARREGAMENTO_DIVERGENTE", "Permite Liberar Carregamento com Peso Divergente",
         "Vendas", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_LIBERAR_CARGA_EXP",
         "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo", "Vendas",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_PREC_FORA_FX_LIBERACAO",
         "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)",
         "Vendas", nullptr, "0", "PERMITE_LIBERAR_PRECO_VENDA", D::ZeraAoDesmarcar},
        {"PERMITE_LIBERAR_PRECO_VENDA", "Permite Liberar Preço de Venda", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_REABRIR_PEDIDO", "Permite Reabrir Pedido", "Vendas", nullptr, "1", nullptr,
         D::Nenhuma},
        {"PERMITE_GERAR_ROM_TELA_PEDIDO",
         "Permite gerar Romaneio através das telas de Digitação de Pedido", "Vendas", nullptr, "1",
         nullptr, D::Nenhuma},
        {"PERMITE_DESATIVAR_COTA", "Permite Desativar Cota de Faturamento", "Vendas", nullptr, "0",
         nullptr, D::Nenhuma},
        {"VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido", "Vendas",
         nullptr, "0", nullptr, D::Nenhuma},
        // Financeiro
        {"VISUALIZAR_TITULO_PAGAR", "Visualizar Todos Títulos a Pagar", "Financeiro", nullptr, "0",
         nullptr, D::Nenhuma},
        {"VISUALIZAR_TITULO_RECEBER", "Visualizar Todos Títulos a Receber", "Financeiro", nullptr,
         "0", nullptr, D::Nenhuma},
        {"ALTERAR_TITULO", "Alterar Títulos", "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERAR_PARAMETRO_FINANCEIRO", "Alterar Parâmetros Financeiros", "Financeiro", nullptr,
         "0", nullptr, D::Nenhuma},
        {"APROVACAO_PAGAMENTO", "Permite aprovar Títulos a Pagar", "Financeiro", nullptr, "0",
         nullptr, D::Nenhuma},
        {"LIBERA_TITULO_APROVACAO",
         "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários",
         "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"LIBERAR_BLOQUEIOS", "Permite Liberar Bloqueios", "Financeiro", nullptr, "0", nullptr,
         D::Nenhuma},
        {"ALTERAR_MOVIMENTO_BANCARIO",
         "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos", "Financeiro", nullptr,
         "0", nullptr, D::Nenhuma},
        {"ALTERAR_DATA_BASE_LIQUIDACAO", "Permite Alterar Data Base na Liquidação de Títulos",
         "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERAR_DISTRIBUICAO", "Permite Alterar Distribuição em Títulos Vistados e Aprovados",
         "Financeiro", nullptr, "0", "PERMITE_EXCLUIR_DISTRIB_FIN", D::LimpaACadaClique},
        {"PERMITE_DESFAZER_REMESSA_BANC", "Permite Desfazer Remessa Bancária", "Financeiro",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_EXCLUIR_INSTRUCOES", "Permite Excluir Instruções de Títulos a Receber",
         "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_EXCLUIR_OCORRENCIA", "Permite Excluir Ocorrências de Títulos a Pagar",
         "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_EXCLUIR_DISTRIB_FIN",
         "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar", "Financeiro",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_CONTA_BANCARIO",
         "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária", "Financeiro",
         nullptr, "0", nullptr, D::Nenhuma},
        {"CANCELAR_LIQUIDACAO", "Permite Cancelar Liquidação/Devolução Títulos e Cheques",
         "Financeiro", nullptr, "0", nullptr, D::Nenhuma},
        {"AJUSTAR_LIMITE_CLIENTE", "Permite Alterar Parâmetros Crédito/Bloqueio", "Financeiro",
         "Perfil Cliente", "0", nullptr, D::Nenhuma},
        {"PERM_AJUSTAR_LIMITE_CONGELADO", "Permite Ajustar Limite de Crédito Congelado",
         "Financeiro", "Perfil Cliente", "0", "AJUSTAR_LIMITE_CLIENTE", D::ZeraAoDesmarcar},
        {"PERMITE_BLOQ_MANUAL_CLIENTE", "Permite Bloquear/Desbloquear Clientes Manualmente",
         "Financeiro", "Perfil Cliente", "0", nullptr, D::Nenhuma},
        // Estoque
        {"LIBERAR_EXPEDICAO", "Liberar Expedição", "Estoque", nullptr, "0", nullptr, D::Nenhuma},
        {"EXCLUIR_REQUISICAO", "Excluir Requisições Atendidas", "Estoque", nullptr, "0", nullptr,
         D::Nenhuma},
        {"PERMITE_EXPEDICAO_MANUAL", "Permite Expedição Manual", "Estoque", nullptr, "0", nullptr,
         D::Nenhuma},
        {"VISUALIZA_PESO_CONTA_CORRENTE", "Permite Visualizar o Peso do Conta Corrente Produto",
         "Estoque", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_CONTA_CORRENTE", "Permite Alteração no Conta Corrente Produto", "Estoque",
         nullptr, "0", nullptr, D::Nenhuma},
        {"VISUALIZA_CRITERIO_EXPEDICAO", "Visualiza Critério Expedição", "Estoque", nullptr, "0",
         nullptr, D::Nenhuma},
        {"ALTERAR_EMPENHO_SOLICIT_COMPRA", "Permite Alterar Empenho na Solicitação Compra",
         "Estoque", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_PRORROGAR_ENTR_VENC",
         "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas", "Estoque",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_REQUISICAO",
         "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas", "Estoque", nullptr,
         "0", nullptr, D::Nenhuma},
        {"REQ_TODOS_PROD_ALMOXARIFADO",
         "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação", "Estoque",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ESTORNO_EXPEDICAO", "Permite Efetuar Estorno na Expedição", "Estoque", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_REABRIR_REQ_PRODUTO", "Permite Reabrir Requisição de Produtos", "Estoque",
         nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_ESTORNO_FECH_EXPEDICAO", "Permitir Estornar Fechamento da Expedição", "Estoque",
         nullptr, "0", nullptr, D::Nenhuma},
        {"CODBAR_MANUAL_EXPEDICAO", "Permite Código Barras Manual - Expedição", "Estoque", nullptr,
         "0", nullptr, D::Nenhuma},
        {"CODBAR_MANUAL_DEV_FISICA", "Permite Código Barras Manual - Recepção Física de Devolução",
         "Estoque", nullptr, "0", nullptr, D::Nenhuma},
        {"LIBERAR_REQUISICAO_BLOQUEADA",
         "Liberar requisições bloqueadas por erro de Leitura de Código de Barras na Saída de "
         "Materiais",
         "Estoque", nullptr, "0", nullptr, D::Nenhuma},
        // Produção
        {"IMPRIMIR_ETIQUETA_DESOSSA", "Imprimir Etiqueta Desossa", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"IMPRIMIR_ETIQUETA_MIUDOS", "Imprimir Etiqueta Miúdos", "Produção", nullptr, "0", nullptr,
         D::Nenhuma},
        {"IMPRIMIR_ETIQUETA_TENDAL", "Imprimir Etiqueta Tendal", "Produção", nullptr, "0", nullptr,
         D::Nenhuma},
        {"UTILIZA_PESO_PADRAO", "Utiliza Peso Padrão", "Produção", nullptr, "0", nullptr,
         D::Nenhuma},
        {"ENCERRAR_ORDEM_PRODUCAO", "Permite Encerrrar Ordem Produção", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_TARA_PRODUTO", "Permite Alterar Taras dos Produtos no Cadastro",
         "Produção", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_PESAGEM_DESOSSA_MANUAL", "Permite Pesagem Desossa Manual", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"IMPRIMIR_ETIQUETA_EMBUTIDOS", "Imprimir Etiqueta Embutidos", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_PESAGEM_QUARTEIO_MAN", "Permite Pesagem Quarteio Manual", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"IMPRIMIR_ETIQ_INDUSTRIALIZADO", "Imprimir Etiqueta Industrializados", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITIR_PESAGEM_DESOSSA_AUT", "Permitir Pesagem Desossa Automática", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_REIMPRESSAO_ETIQUETAS", "Permite Reimpressão de Etiquetas", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_IMP_ETQ_MAN_BRINCO", "Permite Imprimir Etiquetas no Consulta Rastreabilidade",
         "Produção", nullptr, "0", nullptr, D::Nenhuma},
        {"PESAGEM_PRODUTO_MANUAL", "Permite Pesagem Produto Manual", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_DATA_IMPRESSA", "Permite Alterar Data Impressão Etiqueta", "Produção",
         nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "Permite Alterar Lote Impressão Etiqueta", "Produção",
         nullptr, "0", nullptr, D::Nenhuma},
        {"SOLICITA_SENHA_ALTERA_LOTE", "Solicita Senha na Alteração do Lote Impressão Etiqueta",
         "Produção", nullptr, "0", "PERMITE_ALTERAR_LOTE_IMP_EQTA", D::LimpaAoDesmarcar},
        {"PERMITE_IMPRESSAO_2_VIA", "Permite Impressão 2a via Etiquetas", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_MONTAR_PALLET_MISTO", "Permite Montar Pallet Misto", "Produção", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_DIGIT_MANUAL_CRACHA",
         "Permite digitação manual de Crachá na Classificação Final Abate", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_ENDERECAMENTO_MANUAL",
         "Permite digitação manual da caixa na Tela de Endereçamento de Caixa", "Produção", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_REORGANIZAR_SEQ_ABATE",
         "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade",
         "Produção", nullptr, "0", nullptr, D::Nenhuma},
        {"PESAGEM_DESOSSA_LEITOR", "Leitor/Balança", "Produção", "Forma de Entrada", "0",
         "PERMITE_PESAGEM_DESOSSA_MANUAL", D::VisivelSeMarcado},
        {"PESAGEM_DESOSSA_MANUAL", "Manual", "Produção", "Forma de Entrada", "0",
         "PERMITE_PESAGEM_DESOSSA_MANUAL", D::VisivelSeMarcado},
        // Patrimônio
        {"VISUALIZA_BENS_PATRIMONIAIS", "Visualiza Bens", "Patrimônio", nullptr, "0", nullptr,
         D::Nenhuma},
        {"VISUALIZA_BENS_EQUIPAMENTOS", "Visualiza Equipamentos", "Patrimônio", nullptr, "0",
         nullptr, D::Nenhuma},
        {"VISUALIZA_BENS_VEICULOS", "Visualiza Veículos", "Patrimônio", nullptr, "0", nullptr,
         D::Nenhuma},
        // Folha Pagamento
        {"PERMITE_CANCELAR_CALCULO_RH", "Permite Cancelar Cálculos Folha Pagamento",
         "Folha Pagamento", nullptr, "0", nullptr, D::Nenhuma},
        // NFe
        {"PERMITE_ALTERAR_PARAMETROS_NFE", "Permite Alterar Parâmetros NFe", "NFe", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_OPERACAO_EMISSOR_NFE", "Permite Operacões Emissor Nfe", "NFe", nullptr, "0",
         nullptr, D::Nenhuma},
        {"MODO_EMISSAO_DOCUMENTO_EDOC", "Visualizar Documentos Antes de Imprimir", "NFe", nullptr,
         "I", nullptr, D::Nenhuma, "V", "I"},
        {"ALTERAR_NOTA_SAIDA", "Alterar Notas Saída", "NFe", nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERAR_VALOR_NOTA", "Alterar Valores de Notas", "NFe", nullptr, "0", nullptr,
         D::Nenhuma},
        // CTe
        {"CTE_PERMITIR_FATURAR", "Permite Faturar CTe", "CTe", nullptr, "1", nullptr, D::Nenhuma},
        // Matéria-Prima
        {"PERMISSAO_ORDEM_COMPRA_GADO", "Permite Visualizar Lote Abate na Ordem de Compra",
         "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        {"LIBERAR_ACERTO", "Liberar Acerto", "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        {"IMPRIMIR_PESAGEM_CARCACA", "Imprimir Pesagem de Carcaça", "Matéria-Prima", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_LIBERAR_PES_CARCACA", "Permite Liberar Pesagem Carcaça", "Matéria-Prima", nullptr,
         "0", nullptr, D::Nenhuma},
        {"VISUALIZA_RASTREABILIDADE", "Permite Consultar Dados da Rastreabilidade", "Matéria-Prima",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_PRECOS_LOTE", "Permite alterar Preços do Lote", "Matéria-Prima", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_ACOMPANHAR_PESO_ABATE", "Permite Acompanhar peso Abate", "Matéria-Prima", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_BLOQUEAR_PROPRIEDADE", "Permite Bloquear / Desbloquear Propriedade Rural",
         "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        {"ALTERAR_PROGRAMA_BONUS", "Permite Alterar Bônus Fidelidade/Qualidade", "Matéria-Prima",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_PESOMANUAL_RECEBIMENTO", "Permite Pesagem Manual no Recebimento de Animais",
         "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_RECEPCIONAR_ESPECIE",
         "Permite Recepcionar Espécie não Negociada na Ordem de Compra", "Matéria-Prima", nullptr,
         "0", nullptr, D::Nenhuma},
        {"ALTERAR_VALOR_NEGOCIADO",
         "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais", "Matéria-Prima",
         nullptr, "0", nullptr, D::Nenhuma},
        {"CANCELAR_ORDEM_COMPRA_GADO", "Permite Cancelar Ordem Compra de Animais", "Matéria-Prima",
         nullptr, "1", nullptr, D::Nenhuma},
        {"ALTERA_TAB_DESCONTO_GADO",
         "Permite alterar Tabela de Desconto Negociada na Compra de Animais", "Matéria-Prima",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_BAIXA_CARCACA_MANUAL",
         "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio",
         "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_DESFAZER_FRETE_GADO",
         "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima", "Matéria-Prima",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_KM_NEGOCIADO", "Permite Alterar KM Negociado no Fechamento de Frete",
         "Matéria-Prima", nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_DESATIVAR_PISTOLA_AUT",
         "Permite Desativar Pistola Serial para Tipificação de Carcaças", "Matéria-Prima", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_ENCER_LOTE_ACOMP_ABATE",
         "Permite Encerrar Lote no acompanhamento da Pesagem Abate", "Matéria-Prima", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_PESAGEM_FETO_MANUAL", "Permite Registrar ou Excluir Pesagem de Feto Manualmente",
         "Matéria-Prima", nullptr, "0", nullptr, D::Nenhuma},
        // Outros
        {"PESO_MANUAL", "Permite pesagem manual na Recepção de Produtos", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
        {"OBRIGA_NUMERO_CAIXA_RECEPCAO", "Obrigatório digitação do número da caixa", "Outros",
         nullptr, "0", "PESO_MANUAL", D::LimpaACadaClique},
        {"ALTERAR_LANCAMENTO_CONTABIL", "Alterar Lançamentos Contábeis", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
        {"IMPRIME_RECEPCAO_PRODUTO", "Imprime Recepção de Produtos", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
        {"LIBERAR_REQUISICAO_EPI", "Requisitar Materiais que não atingiram a Durabilidade",
         "Outros", nullptr, "0", nullptr, D::Nenhuma},
        {"ENCERRAR_ITEM_EXPEDICAO", "Permite Encerrar Item na Expedição Produtos", "Outros",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITIR_PESAGEM_RECEPCAO_AUT", "Permitir Pesagem Automática na Recepção de Produtos",
         "Outros", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ESTORNAR_RECEPCAO", "Permite Estornar Pesagem/Leitura na Recepção de Produtos",
         "Outros", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_EFETIVAR_PRE_CAD_ENTID", "Permite Efetivar Pré Cadastro de Entidade", "Outros",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_AJUSTE_TOLERANCIA",
         "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da "
         "tolerância",
         "Outros", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ENCERRAR_ROMANEIO_EXP", "Permite Encerrar Romaneio na Expedição Produtos",
         "Outros", nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "Permite Informar Quantidade de Ganchos no Romaneio",
         "Outros", nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_INF_QTDE_PALLET_ROMAN", "Permite Informar Quantidade de Pallet no Romaneio",
         "Outros", nullptr, "1", nullptr, D::Nenhuma},
        {"PERMITE_BLOQUEAR_ENTIDADE", "Permite Inativar Entidade", "Outros", nullptr, "0", nullptr,
         D::Nenhuma},
        {"PERMITE_DESBLOQUEAR_ENTIDADE", "Permite Ativar Entidade", "Outros", nullptr, "0", nullptr,
         D::Nenhuma},
        {"PERMITE_DESFAZER_DEV_PEDIDO", "Permite Desfazer Devolução", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
        {"PERMITE_FECHAMENTO_FRETE_VENDA", "Permite Fechamento Frete Vendas", "Outros", nullptr,
         "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_TABELA_PAUTA", "Permite Alterar Tabela de Pauta", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
        {"ALTERAR_VALOR_DEV_NF_SAIDA", "Permitir Alterar Valores Devolução Notas Saída", "Outros",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_ROM_INTEGRADO", "Permite alterar Romaneio já Integrado", "Outros",
         nullptr, "0", nullptr, D::Nenhuma},
        {"PERMITE_ALTERAR_DADOS_SEGURO",
         "Permite Editar Dados do Seguro no Cadastro de Transportadora", "Outros", nullptr, "0",
         nullptr, D::Nenhuma},
    };
    // The modes. The order-approval group is chosen by the company's branch.
    t.push_back(modo("APROVACAO_PEDIDO", "Permitir Aprovar Pedidos", "Vendas", "0", nullptr,
                     "Não=0|Financeiro=1|Comercial=2|Ambas=3"));
    // The default 2 is the choice "Ambos", so a new profile may change commission both ways once
    // PERMITE_VISUALIZAR_COMISSAO is on. With no dependency given, the stored mode is kept at save
    // even while that right is off.
    t.push_back(modo("MODO_ALTERACAO_COMISSAO", "Alterar Comissão", "Vendas", "2",
                     "PERMITE_VISUALIZAR_COMISSAO", "Para Cima=0|Para Baixo=1|Ambos=2"));
    // The one mode with a save-time dependency: if APROVACAO_PAGAMENTO is not 1 when the profile
    // is saved, a stored V or A is replaced by N. N is also the default and matches neither
    // choice, so a new profile starts with no approval mode picked.
    t.push_back(modo("APROVACAO_MODO", "Modo", "Financeiro", "N", "APROVACAO_PAGAMENTO",
                     "Visto=V|Aprovação=A", D::ZeraNaGravacao));
    // Starts at N, which is none of the four choices. It names LIBERAR_BLOQUEIOS as governor but
    // has no dependency, so ConfirmaDependenciasPerfil leaves its value alone.
    t.push_back(modo("LIBERACAO_MODO", "Modo", "Financeiro", "N", "LIBERAR_BLOQUEIOS",
                     "Contábil=C|Estoque=E|Financeiro=F|Fiscal=I"));
    // Governed by the box "Pagamento Orçamento", which is no column.
    t.push_back(modo("APROVACAO_ORCAMENTO", "Modo", "Outros", "N", nullptr, "Visto=V|Aprovação=A"));
    // From here on come the columns without a control. They stay in the table so that a new
    // profile gets a definite 0 in them.
    t.push_back(semControle("ALTERA_BALANCAO"));
    t.push_back(semControle("PERMITE_ESTORNAR_PRODUCAO"));
    // This column and the next follow PERMITE_ESTORNAR_PRODUCAO: a save with that right off clears
    // both, whatever they held.
    t.push_back(semControle("ESTORNAR_PRODUCAO_LEITOR", "PERMITE_ESTORNAR_PRODUCAO"));
    t.push_back(semControle("ESTORNAR_PRODUCAO_MANUAL", "PERMITE_ESTORNAR_PRODUCAO"));
    t.push_back(semControle("CTE_PERMITIR_LANCAR_DESCONTO"));
    return t;
}

// Turns a table string into the value to store. Text that reads as a whole number becomes a number
// and the rest stays text: "0" gives the number 0, while "N" and "I" stay letters. A code with
// leading zeros would lose them here, "01" becoming 1, so such a code cannot be used as a default
// or unchecked value.
plat::Value valorDe(const char* texto) {
    bool numero = false;
    const int n = QString::fromLatin1(texto).toInt(&numero);
    return numero ? plat::Value(n) : plat::Value(QString::fromLatin1(texto));
}

// Tells whether a governing right is on. The comparison is made on trimmed text, so a value padded
// with blanks still counts, and it accepts exactly "1": "0", an empty text, a letter such as V or
// a mode value such as 2 all read as off. A governor must therefore be a right stored as 1 or 0,
// not a mode.
bool ligado(plat::DataSet& q, const char* coluna) {
    return q.fieldByName(QString::fromLatin1(coluna)).asString().trimmed() == QLatin1String("1");
}

}  // namespace

// The local static is filled by the first call, and C++ guarantees that happens once even if
// threads arrive together. The vector is constant from then on, so references and pointers into it
// hold until the program ends.
const std::vector<DireitoFuncionario>& DireitosFuncionario() {
    static const std::vector<DireitoFuncionario> tabela = monta();
    return tabela;
}

// Finds an entry by column name in any letter case, so "peso_manual" finds PESO_MANUAL. The search
// is linear and stops at the first match, so a column entered twice would show only its first
// entry. The pointer leads into the shared table and must not be deleted; it is null for an
// unknown column, which callers have to test.
const DireitoFuncionario* DireitoPorColuna(const QString& coluna) {
    for (const DireitoFuncionario& d : DireitosFuncionario()) {
        if (coluna.compare(QLatin1String(d.coluna), Qt::CaseInsensitive) == 0)
            return &d;
    }
    return nullptr;
}

// The pages in a fixed order of their own, not derived from the table. An entry belongs to a page
// by its name, so a new or renamed page has to be changed both here and in the entries, accents
// included; otherwise its rights fall under no page listed here. Entries without a control have a
// null page and match none of these.
const QStringList& PaginasPermissoes() {
    static const QStringList paginas = {
        QStringLiteral("Vendas"),   QStringLiteral("Financeiro"), QStringLiteral("Estoque"),
        QStringLiteral("Produção"), QStringLiteral("Patrimônio"), QStringLiteral("Folha Pagamento"),
        QStringLiteral("NFe"),      QStringLiteral("CTe"),        QStringLiteral("Matéria-Prima"),
        QStringLiteral("Outros")};
    return paginas;
}

// Gives the column names in table order, including those without a control, so a statement built
// from this list also covers the columns no page shows. The list is a fresh copy the caller may
// change.
QStringList ColunasPerfil() {
    QStringList c;
    for (const DireitoFuncionario& d : DireitosFuncionario())
        c << QString::fromLatin1(d.coluna);
    return c;
}

// Writes the default of each entry over whatever the row holds, so it suits a new profile; on an
// existing one it would wipe out the rights already given. The dataset must be open for changes
// and carry all the table's columns. After it, CTE_PERMITIR_FATURAR holds 1,
// MODO_ALTERACAO_COMISSAO 2 and APROVACAO_MODO the letter N.
void PoePadroesPerfil(plat::DataSet& funcionario) {
    for (const DireitoFuncionario& d : DireitosFuncionario())
        funcionario.fieldByName(QString::fromLatin1(d.coluna)).setValue(valorDe(d.padrao));
}

// Brings dependent rights into line with their governors, and must run before the row is posted
// for the correction to be stored. With PESO_MANUAL at 0 and OBRIGA_NUMERO_CAIXA_RECEPCAO at 1,
// the latter is reset. One pass is enough because no governor checked here is itself cleared here;
// if one right governed a second that governed a third, the result would depend on their order in
// the table.
void ConfirmaDependenciasPerfil(plat::DataSet& funcionario) {
    for (const DireitoFuncionario& d : DireitosFuncionario()) {
        // Three kinds of dependency are enforced at save. ZeraAoDesmarcar and VisivelSeMarcado are
        // not among them, so PERM_AJUSTAR_LIMITE_CONGELADO, for one, keeps its value here even if
        // AJUSTAR_LIMITE_CLIENTE is off.
        const bool naGravacao = d.dependencia == D::LimpaACadaClique ||
                                d.dependencia == D::LimpaAoDesmarcar ||
                                d.dependencia == D::ZeraNaGravacao;
        // The kind is tested first because entries without a dependency may have a null governor,
        // and ligado needs a real column name. An entry given one of the three kinds must
        // therefore name its governor. When the governor is on, the dependent value is left as it
        // was.
        if (naGravacao && !ligado(funcionario, d.governa))
            funcionario.fieldByName(QString::fromLatin1(d.coluna)).setValue(valorDe(d.desmarcado));
    }
}

}  // namespace roles
