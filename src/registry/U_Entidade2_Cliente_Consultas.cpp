/*
 * Builds the SQL text of the client screen's datasets and wires the main one to its handlers,
 * without opening anything. One column list drives both the insert and the update of the client
 * row, so a column added there reaches both unless the insert-only list holds it back. The main
 * query reads a view joined to its lookup tables, while edits go back to TALDA_FIN.CLIENTE alone
 * through the update object. The satellite lists mostly share one filter on the client code.
 * montaConsultas has to run before any of these queries is opened, and whoever opens one supplies
 * its parameters.
 */
#include "registry/U_Entidade2_Cliente.h"

#include "core/Error.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "frame/U_TALDA.h"
#include "registry/U_Entidade2_Cliente_Documento_Credito.h"
#include "registry/U_Entidade2_Cliente_Interno.h"
#include "registry/U_Entidade2_Cliente_Listas.h"
#include "registry/U_Entidade2_Cliente_Solicitacao_Credito.h"
#include "registry/U_PropriedadeRuralDetalhe.h"
#include "shell/Shell.h"
#include "ui/Application.h"
#include "ui/BandedGridView.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"

// The client screen's statements: the client row's read, insert and update,
// and the queries of its lists.

namespace registry {

using namespace cliente_interno;

namespace {

// The 114 columns the insert writes, in its order.
const QStringList kColunasInsertCliente = {"CODIGO_CLIENTE",
                                           "ID_ENTIDADE",
                                           "TIPO_PESSOA",
                                           "RAZAO_SOCIAL",
                                           "NOME_FANTAZIA",
                                           "ENDERECO",
                                           "NUMERO",
                                           "BAIRRO",
                                           "CEP",
                                           "CIDADE",
                                           "UF",
                                           "CAIXA_POSTAL",
                                           "FONE",
                                           "FAX",
                                           "E_MAIL",
                                           "CGC",
                                           "INSCRICAO_ESTADUAL",
                                           "CONTATO",
                                           "CARGO_CONTATO",
                                           "PONTO_REFERENCIA",
                                           "LATITUDE",
                                           "LONGITUDE",
                                           "CEP_COBRANCA",
                                           "ENDERECO_COBRANCA",
                                           "NUMERO_COBRANCA",
                                           "BAIRRO_COBRANCA",
                                           "CIDADE_COBRANCA",
                                           "CAIXA_POSTAL_COBRANCA",
                                           "FONE_COBRANCA",
                                           "FAX_COBRANCA",
                                           "E_MAIL_COBRANCA",
                                           "CNPJ_COBRANCA",
                                           "UF_COBRANCA",
                                           "LATITUDE_COBRANCA",
                                           "LONGITUDE_COBRANCA",
                                           "CODIGO_CIDADE",
                                           "CODIGO_CIDADE_COBRANCA",
                                           "HORARIO_ENTREGA",
                                           "SEQUENCIAL_REGIAO_VENDA",
                                           "SEQUENCIAL_SITUACAO_CLIENTE",
                                           "ID_SETOR_ENTREGA",
                                           "ID_TIPO_CADASTRO",
                                           "ID_CIDADE_REGIAO",
                                           "SUFRAMA",
                                           "DATA_VALIDADE_SUFRAMA",
                                           "SEQUENCIA_ENTREGA",
                                           "INSCRICAO_MUNICIPAL",
                                           "CODIGO_EAN",
                                           "CGC_MATRIZ",
                                           "ORGAO_PUBLICO",
                                           "CODIGO_CONTA_CONTABIL",
                                           "SEQUENCIAL_TIPO_CLIENTE",
                                           "ID_CLIENTE_TAMANHO",
                                           "ID_TIPO_ATENDIMENTO",
                                           "ID_CLIENTE_METRAGEM",
                                           "ID_CLIENTE_FUNCIONARIOS",
                                           "ID_PUBLICO_VENDAS",
                                           "ID_CANAL_VENDAS",
                                           "ID_CLIENTE_NIVEIS",
                                           "BANDEJADO",
                                           "SEQUENCIAL_TABELA_PRECO",
                                           "ID_TIPO_TABELA",
                                           "ID_TIPO_FATURAMENTO",
                                           "ID_ARQUIVO_FATURAMENTO",
                                           "LAYOUT_ETQ_CLIENTE_EXPEDICAO",
                                           "ID_LAYOUT_ARQUIVO_EXP_REC",
                                           "HORARIO_RECEBIMENTO",
                                           "INCLUIR_TAXA_ADICIONAL",
                                           "PERMITIR_DESCONTO_ESPECIAL",
                                           "REGIME_RICMS_DECRETO_49113",
                                           "INCLUIR_TELEMARKETING",
                                           "UTILIZA_PARAMETRO_EXPORTACAO",
                                           "ISENTA_PEPS",
                                           "CONSUMIDOR_FINAL",
                                           "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                                           "EXIGE_INF_PEDIDO_COMPRA_XML",
                                           "PERMITE_EXPEDIR_PROD_VENCIDO",
                                           "CALCULA_ICMSST_ANTECIPADO",
                                           "MOTIVO_ICMSST_ANTECIPADO",
                                           "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
                                           "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                                           "IMPRIMIR_PESO_PADRAO_DANFE",
                                           "UTILIZA_DIAS_FIXOS_VENCIMENTO",
                                           "TIPO_DIAS_PERMITIDOS",
                                           "DIAS_VENCIMENTO_PERMITIDOS",
                                           "DIAS_SEMANA_PERMITIDOS",
                                           "COBRAR_FRETE_VENDA",
                                           "CODIGO_MODALIDADE_FRETE",
                                           "BENEFICIO_PIS_COFINS",
                                           "OBS_PIS_COFINS_BENEFICIO",
                                           "ALIQUOTA_PIS",
                                           "ALIQUOTA_COFINS",
                                           "DESCONTO_VENDA_ECF",
                                           "EXPORTAR_MODULO_PDV",
                                           "OBSERVACAO",
                                           "ESPECIE_PAGAMENTO",
                                           "TIPO_TROCA",
                                           "QUEBRA_NOTA_ITENS",
                                           "QUEBRA_NOTA_LINHA",
                                           "TOTAL_ITENS_QUEBRA",
                                           "BLOQUEIO_AUTOMATICO",
                                           "QUANTIDADE_DIAS_BLOQUEIO",
                                           "SEQUENCIAL_MODELO_ROTULO",
                                           "LIMITE_DATA_PRODUCAO",
                                           "PERCENTUAL_MORA_DIARIA",
                                           "ORIGEM",
                                           "COMPRA_SEG_HORARIO",
                                           "COMPRA_TER_HORARIO",
                                           "COMPRA_QUA_HORARIO",
                                           "COMPRA_QUI_HORARIO",
                                           "COMPRA_SEX_HORARIO",
                                           "COMPRA_SAB_HORARIO",
                                           "STATUS_COMPRA",
                                           "LIMITE_CREDITO_SOLICITADO"};

// Written at insert only.
const QStringList kSoInsertCliente = {
    "CODIGO_CLIENTE",     "ID_ENTIDADE",        "COMPRA_SEG_HORARIO",
    "COMPRA_TER_HORARIO", "COMPRA_QUA_HORARIO", "COMPRA_QUI_HORARIO",
    "COMPRA_SEX_HORARIO", "COMPRA_SAB_HORARIO", "LIMITE_CREDITO_SOLICITADO",
    "STATUS_COMPRA"};

// Walks the column list once to collect one value expression per column, then joins names and
// values in the same order, so each value lands in its own column by position. A plain column
// takes a placeholder of its own name: CIDADE gives :CIDADE. A new column therefore needs a field
// of that name in the client query, or the placeholder has nothing to take its value from.
QString insertCliente() {
    QStringList valores;
    for (const QString& c : kColunasInsertCliente) {
        // A client without a state registration is stored with the text '0' instead of null. The
        // cast gives the placeholder a definite type, which the database could not infer from a
        // bare null.
        if (c == QLatin1String("INSCRICAO_ESTADUAL"))
            valores << QStringLiteral("COALESCE(CAST(:INSCRICAO_ESTADUAL AS varchar), '0')");
        else if (c == QLatin1String("IMPRIMIR_PESO_PADRAO_DANFE"))
            valores << QStringLiteral("COALESCE(CAST(:IMPRIMIR_PESO_PADRAO_DANFE AS numeric), 0)");
        else
            valores << QLatin1Char(':') + c;
    }
    // The names come straight from the list and the values from the loop above, which adds exactly
    // one entry per name. A column skipped in the loop would shift every later value or leave the
    // counts unequal.
    return QStringLiteral("INSERT /*PRG#4358*/ INTO TALDA_FIN.CLIENTE\n  (") +
           kColunasInsertCliente.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES (") +
           valores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Derives the SET list from the insert's columns by leaving some out. Of the 114 columns, the ten
// insert-only ones and INSCRICAO_ESTADUAL are skipped, which leaves 103 assignments, and
// FORMA_ANALISE_CREDITO makes 104. The key ID_ENTIDADE is among those skipped, so an update never
// moves a row to another entity.
QString modifyCliente() {
    QStringList sets;
    for (const QString& c : kColunasInsertCliente) {
        // INSCRICAO_ESTADUAL is tested by name because it is not in the insert-only list. This
        // statement leaves the stored registration as it is, whatever the edited record holds.
        if (kSoInsertCliente.contains(c) || c == QLatin1String("INSCRICAO_ESTADUAL"))
            continue;
        // The same null-to-zero rule as in the insert, so clearing the field during an edit stores
        // 0 too. The two expressions are written separately and must be changed together.
        if (c == QLatin1String("IMPRIMIR_PESO_PADRAO_DANFE"))
            sets << c + QStringLiteral(
                            " = COALESCE(CAST(:IMPRIMIR_PESO_PADRAO_DANFE AS numeric), 0)");
        else
            sets << c + QStringLiteral(" = :") + c;
    }
    // This column is missing from the insert list, so a new row gets whatever the database gives
    // it and the value is sent only by an update. It is added after the loop because the loop sees
    // the insert columns alone.
    sets << QStringLiteral("FORMA_ANALISE_CREDITO = :FORMA_ANALISE_CREDITO");
    // The row is found by the OLD_ placeholder, meaning the key as it was read and not as it may
    // stand in the edited record. The delete statement uses the same key.
    return QStringLiteral("UPDATE /*PRG#4358*/ TALDA_FIN.CLIENTE SET\n  ") +
           sets.join(QStringLiteral(",\n  ")) +
           QStringLiteral("\nWHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
}

// The inner join needs the client in both the view and the table; the lookups are left joins, so
// an empty or unknown code blanks a description without losing the client. The credit request
// joined is the one whose id the client row holds. LIMITE_CREDITO_AJUSTADO prefers a positive
// limit: limit 5000 with 8000 requested gives 5000, while limit 0 or null gives 8000, or null when
// there is no request. A negative limit gives the requested value or 0. INFO_SITUACAO is null for
// a status letter outside the four listed.
const QString kSqlCliente = QStringLiteral(
    "SELECT /*PRG#4358*/ V.*, CC.CONTA, CC.DESCRICAO AS DESCRICAO_CONTA,\n"
    "       TC.CODIGO AS CODIGO_TIPO_CADASTRO, TC.DESCRICAO AS DESCRICAO_TIPO_CADASTRO,\n"
    "       TF.DESCRICAO AS DESCRICAO_TIPO_FATURAMENTO,\n"
    "       TP.DESCRICAO AS DESCRICAO_TABELA_PRECO, TP.NUMERO_TABELA,\n"
    "       AF.DESCRICAO AS DESCRICAO_ARQUIVO_FATURAMENTO,\n"
    "       LE.DESCRICAO AS LAYOUT_ETQ_CLIENTE_DESCRICAO,\n"
    "       TA.DESCRICAO AS DESC_FORMA_ANALISE_CREDITO,\n"
    "       LA.DESCRICAO AS DESCRICAO_LAYOUT,\n"
    "       CTA.DESCRICAO AS DESCRICAO_CLIENTE_TAMANHO,\n"
    "       ATD.DESCRICAO AS DESCRICAO_TIPO_ATENDIMENTO,\n"
    "       MET.DESCRICAO AS DESCRICAO_CLIENTE_METRAGEM,\n"
    "       FUN.DESCRICAO AS DESCRICAO_CLIENTE_FUNCIONARIO,\n"
    "       PUB.DESCRICAO AS DESCRICAO_PUBLICO_VENDAS,\n"
    "       CAN.DESCRICAO AS DESCRICAO_CANAL_VENDAS, NIV.DESCRICAO AS NIVEL,\n"
    "       LS.VALOR_SOLICITADO, LS.SITUACAO,\n"
    "       CASE LS.SITUACAO WHEN 'A' THEN 'Aprovado' WHEN 'P' THEN 'Pendente'\n"
    "            WHEN 'E' THEN 'Em Avaliação' WHEN 'C' THEN 'Recusada' END AS INFO_SITUACAO,\n"
    "       CASE WHEN V.LIMITE_CREDITO > 0 THEN V.LIMITE_CREDITO\n"
    "            WHEN NVL(V.LIMITE_CREDITO, 0) = 0 THEN LS.VALOR_SOLICITADO\n"
    "            ELSE NVL(LS.VALOR_SOLICITADO, 0) END AS LIMITE_CREDITO_AJUSTADO\n"
    "  FROM TALDA_FIN.V_CLIENTE V\n"
    "  JOIN TALDA_FIN.CLIENTE C ON C.ID_ENTIDADE = V.ID_ENTIDADE\n"
    "  LEFT JOIN TALDA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = "
    "C.CODIGO_CONTA_CONTABIL\n"
    "  LEFT JOIN TALDA_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = C.ID_TIPO_CADASTRO\n"
    "  LEFT JOIN TALDA_VEN.TIPO_FATURAMENTO TF ON TF.ID_TIPO_FATURAMENTO = C.ID_TIPO_FATURAMENTO\n"
    "  LEFT JOIN TALDA_VEN.TABELA_PRECO TP\n"
    "         ON TP.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO\n"
    "  LEFT JOIN TALDA_VEN.ARQUIVO_FATURAMENTO AF\n"
    "         ON AF.ID_ARQUIVO_FATURAMENTO = C.ID_ARQUIVO_FATURAMENTO\n"
    "  LEFT JOIN TALDA_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = C.LAYOUT_ETQ_CLIENTE_EXPEDICAO\n"
    "  LEFT JOIN TALDA_FIN.TIPO_ANALISE_CREDITO TA\n"
    "         ON TA.ID_TIPO_ANALISE_CREDITO = C.FORMA_ANALISE_CREDITO\n"
    "  LEFT JOIN TALDA_VEN.LAYOUT_ARQUIVO_EXP_REC LA\n"
    "         ON LA.ID_LAYOUT_ARQUIVO_EXP_REC = C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_TAMANHO CTA ON CTA.ID_CLIENTE_TAMANHO = C.ID_CLIENTE_TAMANHO\n"
    "  LEFT JOIN TALDA_VEN.TIPO_ATENDIMENTO ATD\n"
    "         ON ATD.ID_TIPO_ATENDIMENTO = C.ID_TIPO_ATENDIMENTO\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_METRAGEM MET\n"
    "         ON MET.ID_CLIENTE_METRAGEM = C.ID_CLIENTE_METRAGEM\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_FUNCIONARIOS FUN\n"
    "         ON FUN.ID_CLIENTE_FUNCIONARIOS = C.ID_CLIENTE_FUNCIONARIOS\n"
    "  LEFT JOIN TALDA_VEN.PUBLICO_VENDAS PUB ON PUB.ID_PUBLICO_VENDAS = C.ID_PUBLICO_VENDAS\n"
    "  LEFT JOIN TALDA_VEN.CANAL_VENDAS CAN ON CAN.ID_CANAL_VENDAS = C.ID_CANAL_VENDAS\n"
    "  LEFT JOIN TALDA_FIN.CLIENTE_NIVEIS NIV ON NIV.ID_CLIENTE_NIVEIS = C.ID_CLIENTE_NIVEIS\n"
    "  LEFT JOIN (SELECT MAX(L.ID_LIMITE_SOLICITACAO) AS ID_LIMITE_SOLICITACAO,\n"
    "                    L.CODIGO_CLIENTE, L.VALOR_SOLICITADO, L.SITUACAO\n"
    "               FROM TALDA_FIN.LIMITE_SOLICITACAO L\n"
    "              GROUP BY L.CODIGO_CLIENTE, L.VALOR_SOLICITADO, L.SITUACAO) LS\n"
    "         ON LS.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
    "        AND LS.ID_LIMITE_SOLICITACAO = C.ID_LIMITE_SOLICITACAO\n"
    " WHERE V.ID_ENTIDADE = :ID_ENTIDADE\n"
    " ORDER BY V.RAZAO_SOCIAL");

}  // namespace

// Assigns names, statement texts and handlers only; it binds no parameters and reads no rows. The
// handlers capture this form, so it must outlive the datasets and the data source that call them.
void TF_Entidade2_Cliente::montaConsultas() {
    qryCliente.setName(QStringLiteral("qryCliente"));
    qryCliente.sql().setText(kSqlCliente);
    // Posted changes wait in the dataset until they are applied, and then go through the
    // statements of upd_Cliente. The select spans a view and many joined tables, so the write
    // statements have to be given explicitly.
    qryCliente.setCachedUpdates(true);
    qryCliente.setUpdateObject(&upd_Cliente);
    upd_Cliente.insertSql().setText(insertCliente());
    upd_Cliente.modifySql().setText(modifyCliente());
    upd_Cliente.deleteSql().setText(QStringLiteral(
        "DELETE /*PRG#4358*/ FROM TALDA_FIN.CLIENTE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE"));
    // The dataset argument is dropped in these handlers because each is attached to qryCliente
    // alone. Attaching one to another dataset would still run this form's client logic.
    qryCliente.afterOpen = [this](plat::DataSet&) { qryClienteAfterOpen(); };
    qryCliente.afterInsert = [this](plat::DataSet&) { qryClienteAfterInsert(); };
    qryCliente.beforePost = [this](plat::DataSet&) { qryClienteBeforePost(); };
    // The action is passed on by reference, so qryClienteUpdateError decides what happens to the
    // failed row by setting it. The kind of update is not passed on, so the handler cannot tell an
    // insert from an update or a delete by its arguments.
    qryCliente.onUpdateError =
        [this](plat::DataSet&, const plat::DbError& e, plat::DataSet::UpdateKind,
               plat::DataSet::UpdateAction& action) { qryClienteUpdateError(e, action); };
    // Filters the data source's events so that dsClienteDataChange runs only when the record as a
    // whole or its head office number may have changed. Without the filter it would run again for
    // each edited field.
    dsCliente.listen([this](plat::DataEvent ev, plat::Field* f) {
        if (ev == plat::DataEvent::StateChanged) {
            // Saving needs both an edit in progress and a screen that is not read-only. The button
            // is refreshed only on a state change, so code that alters somenteLeitura_ during an
            // edit must refresh it itself.
            B_Grava->setEnabled(editando() && !somenteLeitura_);
            return;
        }
        // These two events are ignored, so writing pending edits to the record or fetching more
        // rows does not start a refresh.
        if (ev == plat::DataEvent::UpdateRecord || ev == plat::DataEvent::RowsFetched)
            return;
        // A change to RAZAO_SOCIAL stops here, while one to CGC_MATRIZ, in any letter case, goes
        // on to the refresh. A field change that names no field also goes on, since it could
        // concern any of them.
        if (ev == plat::DataEvent::FieldChanged && f &&
            f->fieldName().compare(QLatin1String("CGC_MATRIZ"), Qt::CaseInsensitive) != 0) {
            return;
        }
        dsClienteDataChange();
    });

    // Shared setup for the queries below, which get a name and a text but no handlers or update
    // object here.
    const auto lista = [](plat::Query& q, const char* nome, const QString& sql) {
        q.setName(QString::fromLatin1(nome));
        q.sql().setText(sql);
    };
    // Appended to most of the lists, so each of those must give the alias X to the table that
    // holds CODIGO_CLIENTE. The leading space keeps it apart from the text before it, and it must
    // come after the joins and before any ORDER BY.
    const QString porCliente = QStringLiteral(" WHERE X.CODIGO_CLIENTE = :CODIGO_CLIENTE");
    lista(qryLocalEntrega, "qryLocalEntrega",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.LOCAL_ENTREGA X") + porCliente +
              QStringLiteral(" ORDER BY X.SEQUENCIAL_LOCAL_ENTREGA"));
    // A group is looked up by family and group code together, because the group code alone is not
    // treated as unique. A row without a matching group still shows its family, and the other way
    // round.
    lista(qryGrupoCliente, "qryGrupoCliente",
          QStringLiteral("SELECT X.CODIGO_CLIENTE, X.CODIGO_FAMILIA, X.CODIGO_GRUPO,\n"
                         "       F.NOME AS DESCRICAO_FAMILIA, G.NOME AS DESCRICAO_GRUPO\n"
                         "  FROM TALDA_FIN.GRUPO_CLIENTE X\n"
                         "  LEFT JOIN TALDA_MAT.GRUPO G\n"
                         "         ON G.CODIGO_GRUPO = X.CODIGO_GRUPO\n"
                         "        AND G.CODIGO_FAMILIA = X.CODIGO_FAMILIA\n"
                         "  LEFT JOIN TALDA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = X.CODIGO_FAMILIA") +
              porCliente);
    lista(Q_ParametroConta, "Q_ParametroConta",
          QStringLiteral("SELECT X.* FROM TALDA_FIS.PARAMETRO_CLIENTE X") + porCliente);
    // The permission is that of the database user of the session, not one passed in as a
    // parameter. A user without a permission row gets SOLICITAR_CREDITO 0 through the left join
    // and NVL. A company without a parameter row returns no row at all, so the reader must handle
    // an empty result.
    lista(Q_ValidaPanel, "Q_ValidaPanel",
          QStringLiteral(
              "SELECT NVL(P.ATIVAR_CONTROLE_ANALI_CREDITO, 0) AS ATIVAR_CONTROLE_ANALI_CREDITO,\n"
              "       NVL(PAC.SOLICITAR_CREDITO, 0) AS SOLICITAR_CREDITO\n"
              "  FROM TALDA_VEN.PARAMETROS P\n"
              "  LEFT JOIN TALDA_VEN.PERMISSAO_ANALISE_CREDITO PAC\n"
              "         ON PAC.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PAC.USUARIO = SESSION_USER\n"
              " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    lista(Q_Dependentes, "Q_Dependentes",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.DEPENDENTES X") + porCliente);
    // Only 'B' reads as blocked; any other type, null included, is shown as 'Desbloqueado'. The
    // history runs from the oldest entry to the newest.
    lista(Q_Bloqueio, "Q_Bloqueio",
          QStringLiteral("SELECT X.DATA, X.MOTIVO,\n"
                         "       DECODE(X.TIPO, 'B', 'Bloqueado', 'Desbloqueado') AS TIPO,\n"
                         "       X.USUARIO\n"
                         "  FROM TALDA_FIN.HISTORICO_BLOQUEIO_CLIENTE X") +
              porCliente + QStringLiteral(" ORDER BY X.DATA"));
    lista(Q_Instrucao_Cliente, "Q_Instrucao_Cliente",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.INSTRUCAO_CLIENTE X") + porCliente);
    lista(Q_Especie_Cobranca, "Q_Especie_Cobranca",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.ESPECIE_COBRANCA_CLIENTE X") + porCliente);
    // Newest first, the opposite of the block history. Occurrences with the same date are ordered
    // by their sequence number, highest first, so their order is stable.
    lista(Q_Ocorrencia, "Q_Ocorrencia",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.V_OCORRENCIA_CLIENTE X") + porCliente +
              QStringLiteral(" ORDER BY X.DATA DESC, X.SEQUENCIAL_OCORRENCIA_CLIENTE DESC"));
    lista(Q_Entidade2_Proprietario, "Q_Entidade2_Proprietario",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_PROPRIETARIO X") + porCliente);
    lista(Q_Entidade2_Fornecedor, "Q_Entidade2_Fornecedor",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_FORNECEDOR X") + porCliente);
    lista(Q_Entidade2_Informacao, "Q_Entidade2_Informacao",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_FORNECEDOR X") + porCliente);
    lista(Q_Cliente_Linha, "Q_Cliente_Linha",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.LINHA_CLIENTE X") + porCliente);
    lista(Q_Modelo_Etiqueta, "Q_Modelo_Etiqueta",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_ETIQUETA X") + porCliente);
    lista(Q_Categoria_Pedido_Cliente, "Q_Categoria_Pedido_Cliente",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.CATEGORIA_PEDIDO_CLIENTE X") + porCliente);
    lista(qryContatoCliente, "qryContatoCliente",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_CONTATO X") + porCliente);
    lista(Q_Secao, "Q_Secao",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.SECAO_COMERCIAL_CLIENTE X") + porCliente);
    lista(Q_CategoriaSaida, "Q_CategoriaSaida",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.CONTA_CATEGORIA X") + porCliente);
    lista(qryCND, "qryCND", QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_CND X") + porCliente);
    lista(Q_TabelaPreco, "Q_TabelaPreco",
          QStringLiteral("SELECT X.* FROM TALDA_FIN.CLIENTE_TABELA_PRECO X") + porCliente);
    // An inner join, unlike most of the lists here: a client activity whose ID_CNAE has no row in
    // the CNAE table is not listed.
    lista(Q_CNAECliente, "Q_CNAECliente",
          QStringLiteral("SELECT X.*, N.CODIGO, N.DESCRICAO, N.REVENDA\n"
                         "  FROM TALDA_VEN.CNAE_CLIENTE X JOIN TALDA_VEN.CNAE N ON N.ID_CNAE = "
                         "X.ID_CNAE") +
              porCliente);
    lista(Q_RestricaoSIFCliente, "Q_RestricaoSIFCliente",
          QStringLiteral("SELECT X.* FROM TALDA_VEN.RESTRICAO_SIF_CLIENTE X") + porCliente);
    // Turns an entity type code into its id. It does not depend on the client, so its parameter is
    // the code and not CODIGO_CLIENTE.
    lista(Q_Tipo_Entidade, "Q_Tipo_Entidade",
          QStringLiteral("SELECT ID_TIPO_ENTIDADE FROM TALDA_VEN.TIPO_ENTIDADE\n"
                         " WHERE CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ENTIDADE"));
    lista(Q_Parametros, "Q_Parametros",
          QStringLiteral(
              "SELECT * FROM TALDA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The texts of this query, Q_Documentacao and Q_Propriedade come from the classes that own
    // those screens. A change of columns or parameters there also reaches the client screen.
    lista(Q_Limite, "Q_Limite", TF_Entidade2_Cliente_Solicitacao_Credito::SqlLimite());
    lista(Q_Documentacao, "Q_Documentacao",
          TF_Entidade2_Cliente_Documento_Credito::SqlDocumentacao());
    lista(Q_Propriedade, "Q_Propriedade", TF_PropriedadeRuralDetalhe::SqlPropriedade());
    // NVL turns an unset flag into 0, so the flags can be tested without a null check once a row
    // is found. A company with no parameter row still yields an empty result.
    lista(Q_ParametrosVenda, "Q_ParametrosVenda",
          QStringLiteral(
              "SELECT NVL(OBRIG_INF_ADIC_PRE_CADASTRO, 0) AS OBRIG_INF_ADIC_PRE_CADASTRO,\n"
              "       NVL(TABELA_PRECO_DESCENTRALIZADA, 0) AS TABELA_PRECO_DESCENTRALIZADA,\n"
              "       NVL(OBRIGA_INF_HORARIO_RECEBIMENTO, 0) AS OBRIGA_INF_HORARIO_RECEBIMENTO\n"
              "  FROM TALDA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The cast sorts the codes as numbers, so 9 comes before 10, where text order would put 10
    // first. It also means that a single non-numeric code makes the whole query fail. The
    // description shown is the code and its text joined, cut to 100 characters.
    lista(
        Q_ModalidadeFrete, "Q_ModalidadeFrete",
        QStringLiteral("SELECT CODIGO, SUBSTR(CODIGO || ' - ' || DESCRICAO, 1, 100) AS DESCRICAO\n"
                       "  FROM TALDA_FIS.MODALIDADE_FRETE_NFE ORDER BY CAST(CODIGO AS numeric)"));
    // Gathers the distinct receiving hours already stored for any client, so it takes no parameter
    // and its result grows as new hours are saved.
    lista(Q_HorarioRecebimento, "Q_HorarioRecebimento",
          QStringLiteral("SELECT DISTINCT HORARIO_RECEBIMENTO FROM TALDA_FIN.CLIENTE\n"
                         " WHERE HORARIO_RECEBIMENTO IS NOT NULL ORDER BY 1"));
    // The left join keeps a link whose representative is not found, with an empty name.
    lista(Q_ClienteRepresentante, "Q_ClienteRepresentante",
          QStringLiteral("SELECT X.*, R.NOME FROM TALDA_FIN.CLIENTE_REPRESENTANTE X\n"
                         "  LEFT JOIN TALDA_FIN.REPRESENTANTE R\n"
                         "         ON R.CODIGO_REPRESENTANTE = X.CODIGO_REPRESENTANTE") +
              porCliente);
    // A head office is the client whose own CGC equals its CGC_MATRIZ. If clients A and B both
    // carry A as CGC_MATRIZ, this finds A and qryFilial finds B. The placeholder here is :matriz,
    // not :CGC_MATRIZ as in qryFilial.
    lista(qryMatriz, "qryMatriz",
          QStringLiteral("SELECT C.CGC_MATRIZ, E.NOME FROM TALDA_FIN.CLIENTE C\n"
                         "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                         " WHERE C.CGC_MATRIZ = :matriz AND C.CGC = C.CGC_MATRIZ"));
    // Lists the clients under the same head office number, leaving out the head office itself. The
    // comparison uses the entity's CPF_CNPJ, and an entity where that is null is left out too,
    // since a comparison with null is not true.
    lista(qryFilial, "qryFilial",
          QStringLiteral("SELECT E.CPF_CNPJ, E.NOME, E.FANTASIA FROM TALDA_FIN.CLIENTE C\n"
                         "  JOIN TALDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                         " WHERE C.CGC_MATRIZ = :CGC_MATRIZ AND E.CPF_CNPJ <> C.CGC_MATRIZ\n"
                         " ORDER BY E.NOME"));
    lista(qryCEP, "qryCEP", QStringLiteral("SELECT * FROM TALDA_FIN.CEP WHERE CEP = :CEP"));
    // Reaches the city through the postal code row, whose CODIGO_CIDADE holds the city's
    // ID_CIDADE. An unknown postal code, or one without a matching city, returns no row, even
    // where qryCEP finds the postal code itself.
    lista(qryCidade, "qryCidade",
          QStringLiteral("SELECT C.DESCRICAO, C.UF, C.ID_CIDADE FROM TALDA_FIN.CIDADE C\n"
                         "  JOIN TALDA_FIN.CEP ON CEP.CODIGO_CIDADE = C.ID_CIDADE\n"
                         " WHERE CEP.CEP = :CEP"));
}

// The layout: tabs with the record's edits and the satellite grids.

}  // namespace registry
