/*
 * Builds and runs the list of titles to be received: one large search statement, the statements
 * that write a title back, and a banded grid over them. The constructor makes the queries first
 * and then the controls and handlers that refer to them. FormCreate adds the detail and
 * inconsistency forms, and FormShow resets the search state and runs the first search. The
 * handlers, the grid and the detail form share Q_Titulo_Receber and its current row.
 * MostraTituloParaConsulta uses the same list without showing it, to load one title and present it
 * in the detail form with its controls disabled.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "ui/Dialogs.h"

namespace receivables {

// Points to a list without owning it. MostraTituloParaConsulta sets it to the list it makes, and
// FormDestroy clears it only when it still points to the list being destroyed.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

// The list's statement. Optional parts stand between "/*NAME(I)*/" and
// "/*NAME(F)*/"; in a field criterion "==" stands for the operator and
// "UPPER(" for the letter case chosen. The search parameters come back as
// the P_ columns.
const char* const kSqlTitulos = R"SQL(SELECT /*PRG #4049*/
       0 "check",
       TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER CHAVE,
       TITULO_RECEBER.*,
       EMITENTE.RAZAO_SOCIAL EMITENTE,
       ESPECIE_TITULO.CODIGO_ESPECIE,
       ESPECIE_TITULO.DESCRICAO DESCRICAO_ESPECIE_TITULO,
       SUBSTR(NVL(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) DESCRICAO_TITULO,
       SUBSTR(NVL(CLIENTE.RAZAO_SOCIAL, EMPENHO.DESCRICAO), 1, 40) FAVORECIDO,
       CLIENTE.NOME_FANTAZIA NOME_FANTASIA_CLIENTE,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
       CLIENTE.ID_ENTIDADE,
       NVL(CIDADE.DESCRICAO, CLIENTE.CIDADE) CIDADE_CLIENTE,
       CLIENTE.CGC CLIENTE_CNPJ,
       CEDENTE.NOME_FANTAZIA NOME_FANTASIA_CEDENTE,
       CEDENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,
       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE,
       EMPENHO.DESCRICAO DESCRICAO_EMPENHO,
       OBJETO_CUSTO.DESCRICAO DESCRICAO_OBJETO_CUSTO,
       EMPRESA.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       EMPRESA_LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       EMPRESA.CGC EMPRESA_CNPJ,
       EMPRESA.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,
       EMPRESA.ENDERECO EMPRESA_ENDERECO,
       EMPRESA.CEP EMPRESA_CEP,
       EMPRESA.UF EMPRESA_UF,
       EMPRESA.CIDADE EMPRESA_CIDADE,
       NVL(TITULO_RECEBER.VALOR, 0) - NVL(TITULO_RECEBER.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,
       ESPECIE_COBRANCA.TIPO TIPO_COBRANCA,
       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,
       INDICE.DESCRICAO DESCRICAO_INDICE,
       INDICE.MASCARA,
       INDICE.CIFRA,
       MOEDA_NACIONAL.CIFRA CIFRA_MOEDA_NACIONAL,
       TO_CHAR(CAST(:HOJE AS TIMESTAMP), 'DD/MM/YYYY') || ' - '
           || REPLACE(TO_CHAR(COT.HOJE, 'FM9990.00000'), '.', ',') COTACAO_DIA,
       TO_CHAR(COT.DIA_EMISSAO, 'DD/MM/YYYY') || ' - '
           || REPLACE(TO_CHAR(COT.EMISSAO, 'FM9990.00000'), '.', ',') COTACAO_EMISSAO,
       COT.CAMBIO VALOR_CAMBIO,
       COT.HOJE_OU_ONTEM COTACAO_HOJE,
       CASE WHEN COT.LUCRO_PERDA
                 THEN TALDA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,
                                                         NVL(TITULO_RECEBER.DATA_BAIXA, CAST(:HOJE AS TIMESTAMP)))
            WHEN TITULO_RECEBER.CODIGO_INDICE <> CFG.MOEDA_NACIONAL
                 THEN ROUND(TITULO_RECEBER.VALOR * COT.CAMBIO, 2)
            ELSE TITULO_RECEBER.VALOR END VALOR_CONVERTIDO,
       CASE WHEN COT.LUCRO_PERDA
                 THEN TALDA_FIN.VALOR_TITULO_LUCRO_PERDA(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER,
                                                         NVL(TITULO_RECEBER.DATA_BAIXA, CAST(:HOJE AS TIMESTAMP)))
            ELSE TITULO_RECEBER.VALOR END VALOR_TOTAL_CONVERTIDO,
       PKG_TITULO_RECEBER.CANCELADO(TITULO_RECEBER) VALOR_CANCELADO,
       CASE WHEN COT.OUTRA_MOEDA
                 THEN ROUND((TITULO_RECEBER.VALOR - ROUND(PKG_TITULO_RECEBER.LIQUIDADO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP)), 2))
                            * COT.HOJE, 2)
            ELSE PKG_TITULO_RECEBER.ATUALIZADO(TITULO_RECEBER, PARAMETROS, CAST(:HOJE AS TIMESTAMP)) END VALOR_ATUALIZADO,
       CASE WHEN COT.OUTRA_MOEDA
                 THEN ROUND((TITULO_RECEBER.VALOR - ROUND(PKG_TITULO_RECEBER.LIQUIDADO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP)), 2))
                            * COT.HOJE, 2)
            ELSE PKG_TITULO_RECEBER.ABERTO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP)) END VALOR_ABERTO,
       CASE WHEN COT.OUTRA_MOEDA
                 THEN TITULO_RECEBER.VALOR - ROUND(PKG_TITULO_RECEBER.LIQUIDADO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP)), 2)
            ELSE ROUND(PKG_TITULO_RECEBER.ATUALIZADO(TITULO_RECEBER, PARAMETROS, CAST(:HOJE AS TIMESTAMP))
                       / NULLIF(COT.EMISSAO_OU_HOJE, 0), 2) END VALOR_ATUALIZADO_DOLAR,
       CASE WHEN COT.OUTRA_MOEDA
                 THEN TITULO_RECEBER.VALOR - ROUND(PKG_TITULO_RECEBER.LIQUIDADO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP)), 2)
            ELSE ROUND(PKG_TITULO_RECEBER.ABERTO(TITULO_RECEBER, CAST(:HOJE AS TIMESTAMP))
                       / NULLIF(COT.EMISSAO_OU_HOJE, 0), 2) END VALOR_ABERTO_DOLAR,
       PKG_TITULO_RECEBER.LIQUIDADO(TITULO_RECEBER) VALOR_RECEBIDO_GRID,
       CONTA_CORRENTE.NUMERO_CONTA,
       CONTA_CORRENTE.NOME NOME_CONTA_CORRENTE,
       CONTA_CORRES.NUMERO_CONTA NUMERO_CONTA_CORRES,
       CONTA_CORRES.NOME NOME_CONTA_CORRES,
       BANCO.NOME NOME_BANCO,
       BANCO_CORRES.NOME NOME_BANCO_CORRESPONDENTE,
       NOTA_SAIDA.NUMERO_NOTA NOTA_SAIDA,
       NOTA_SAIDA.ESPECIE ESPECIE_NOTA,
       NOTA_SAIDA.SERIE SERIE_NOTA,
       RT.NUMERO_INVOICE,
       RT.NUMERO_ORDEM_VENDA,
       RT.NUMERO_REFERENCIA_FRIGORIFICO,
       RT.NUMERO_REFERENCIA_CLIENTE,
       DECODE(TITULO_RECEBER.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação',
              'R', 'Reprovado', 'Aprovado') DESCRICAO_SITUACAO_APROVACAO,
       NVL(TITULO_RECEBER.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,
       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.DATA_CRIACAO
            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE TITULO_RECEBER.DATA_APROVACAO END DATA_APROVA,
       CASE WHEN TITULO_RECEBER.SITUACAO_APROVACAO IS NULL THEN TITULO_RECEBER.USUARIO_CRIACAO
            WHEN TITULO_RECEBER.SITUACAO_APROVACAO = 'P' THEN NULL
            ELSE TITULO_RECEBER.USUARIO_APROVACAO END USUARIO_APROVA,
       NVL(TITULO_RECEBER.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,
       TR_BOLETO.GERADO,
       TR_BOLETO.QTDE_INCONSISTENCIAS,
       TR_BOLETO.QTDE_BOLETOS,
       CAST(:ABERTO AS VARCHAR(1)) P_ABERTO,
       CAST(:LIQUIDADO AS VARCHAR(1)) P_LIQUIDADO,
       CAST(:VENCIDO AS VARCHAR(1)) P_VENCIDO,
       CAST(:EMPRESA AS NUMERIC) P_EMPRESA,
       CAST(:CHAVE AS NUMERIC) P_CHAVE,
       CAST(:NUMERO_TITULO AS VARCHAR(100)) P_NUMERO_TITULO,
       CAST(:CODIGO_ESPECIE AS VARCHAR(100)) P_CODIGO_ESPECIE,
       CAST(:NUMERO_TITULO_BANCO AS VARCHAR(100)) P_NUMERO_TITULO_BANCO,
       CAST(:FAVORECIDO AS VARCHAR(100)) P_FAVORECIDO,
       CAST(:NOME_FANTAZIA AS VARCHAR(100)) P_NOME_FANTAZIA,
       CAST(:nota_saida AS NUMERIC) P_NOTA_SAIDA,
       CAST(:DATA_EMISSAO AS TIMESTAMP) P_DATA_EMISSAO,
       CAST(:DATA_VENCIMENTO AS TIMESTAMP) P_DATA_VENCIMENTO,
       CAST(:DATA_VENCIMENTO_ORIGINAL AS TIMESTAMP) P_DATA_VENCIMENTO_ORIGINAL,
       CAST(:DATA_BAIXA AS TIMESTAMP) P_DATA_BAIXA,
       CAST(:VALOR AS NUMERIC) P_VALOR,
       CAST(:AGENTE AS VARCHAR(100)) P_AGENTE,
       CAST(:EMPENHO AS VARCHAR(100)) P_EMPENHO,
       CAST(:BORDERO AS NUMERIC) P_BORDERO,
       CAST(:CODIGO_CLIENTE AS VARCHAR(100)) P_CODIGO_CLIENTE,
       CAST(:NUMERO_INVOICE AS VARCHAR(100)) P_NUMERO_INVOICE,
       CAST(:NUMERO_ORDEM_VENDA AS NUMERIC) P_NUMERO_ORDEM_VENDA,
       CAST(:NUMERO_REFERENCIA_FRIGORIFICO AS VARCHAR(100)) P_NUMERO_REFERENCIA_FRIGORIFICO,
       CAST(:NUMERO_REFERENCIA_CLIENTE AS VARCHAR(100)) P_NUMERO_REFERENCIA_CLIENTE
  FROM TALDA_FIN.TITULO_RECEBER TITULO_RECEBER
  JOIN TALDA_FIS.EMPRESA EMPRESA ON EMPRESA.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA
  JOIN TALDA_FIS.EMPRESA EMPRESA_LOCAL ON EMPRESA_LOCAL.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA_LOCAL
  JOIN TALDA_GER.EMPENHO EMPENHO ON EMPENHO.CODIGO_EMPENHO = TITULO_RECEBER.CODIGO_EMPENHO
  JOIN TALDA_FIN.ESPECIE_TITULO ESPECIE_TITULO
       ON ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO
  CROSS JOIN LATERAL (
       SELECT CASE WHEN EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEBER_BOLETO B
                                 WHERE B.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
                    AND NOT EXISTS (SELECT 1 FROM TALDA_FIN.TITULO_RECEB_INCONSISTENCIA I
                                     WHERE I.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER)
                   THEN 'Sim' ELSE 'Não' END GERADO,
              (SELECT COUNT(*) FROM TALDA_FIN.TITULO_RECEB_INCONSISTENCIA I
                WHERE I.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_INCONSISTENCIAS,
              (SELECT COUNT(*) FROM TALDA_FIN.TITULO_RECEBER_BOLETO B
                WHERE B.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS) TR_BOLETO
  CROSS JOIN TALDA.CONFIG_TALDA CFG
  LEFT JOIN TALDA_FIN.INDICE MOEDA_NACIONAL ON MOEDA_NACIONAL.CODIGO_INDICE = CFG.MOEDA_NACIONAL
  LEFT JOIN TALDA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE
  LEFT JOIN TALDA_FIN.CEP CEP ON CEP.CEP = CLIENTE.CEP
  LEFT JOIN TALDA_FIN.CIDADE CIDADE ON CIDADE.ID_CIDADE = CEP.CODIGO_CIDADE
  LEFT JOIN TALDA_FIN.CLIENTE EMITENTE ON EMITENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN TALDA_FIN.CLIENTE CEDENTE ON CEDENTE.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CEDENTE
  LEFT JOIN TALDA_FIN.REPRESENTANTE REPRESENTANTE
       ON REPRESENTANTE.CODIGO_REPRESENTANTE = TITULO_RECEBER.CODIGO_REPRESENTANTE
  LEFT JOIN TALDA_GER.OBJETO_CUSTO OBJETO_CUSTO
       ON OBJETO_CUSTO.CODIGO_OBJETO_CUSTO = TITULO_RECEBER.CODIGO_OBJETO_CUSTO
  LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA
       ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = TITULO_RECEBER.ID_ESPECIE_COBRANCA
  LEFT JOIN TALDA_FIN.INDICE INDICE ON INDICE.CODIGO_INDICE = TITULO_RECEBER.CODIGO_INDICE
  LEFT JOIN TALDA_FIN.BANCO BANCO ON BANCO.CODIGO_BANCO = TITULO_RECEBER.CODIGO_BANCO
  LEFT JOIN TALDA_FIN.BANCO BANCO_CORRES ON BANCO_CORRES.CODIGO_BANCO = TITULO_RECEBER.BANCO_CORRESPONDENTE
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CONTA_CORRENTE
       ON CONTA_CORRENTE.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN TALDA_FIN.CONTA_CORRENTE CONTA_CORRES
       ON CONTA_CORRES.SEQUENCIAL_CONTA_CORRENTE = TITULO_RECEBER.SEQ_CONTA_CORRESPONDENTE
  LEFT JOIN TALDA_MAT.NOTA_SAIDA NOTA_SAIDA ON NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = TITULO_RECEBER.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN TALDA_FIN.BORDERO BORDERO ON BORDERO.SEQUENCIAL_BORDERO = TITULO_RECEBER.SEQUENCIAL_BORDERO
  LEFT JOIN TALDA_FIN.PARAMETROS PARAMETROS ON PARAMETROS.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA
  LEFT JOIN LATERAL (
       SELECT INVOICE.NUMERO_INVOICE,
              PEDIDO.NUMERO_PEDIDO NUMERO_ORDEM_VENDA,
              PEDIDO.NUMERO_REFERENCIA_FRIGORIFICO,
              PEDIDO.NUMERO_REFERENCIA_CLIENTE
         FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R
         LEFT JOIN TALDA_VEN.INVOICE_CONTAINER CONTAINER ON CONTAINER.ID_INVOICE_CONTAINER = R.ID_INVOICE_CONTAINER
         LEFT JOIN TALDA_VEN.INVOICE INVOICE ON INVOICE.ID_INVOICE = CONTAINER.ID_INVOICE
         LEFT JOIN TALDA_VEN.PEDIDO PEDIDO
              ON PEDIDO.SEQUENCIAL_PEDIDO = NVL(CONTAINER.SEQUENCIAL_PEDIDO, R.SEQUENCIAL_PEDIDO)
        WHERE R.SEQUENCIAL_TITULO_RECEBER = TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER
          AND (R.ID_INVOICE_CONTAINER IS NOT NULL OR R.SEQUENCIAL_PEDIDO IS NOT NULL)
        ORDER BY R.ID_RELACIONAMENTO_TITULO_RECEB
        LIMIT 1) RT ON TRUE
  CROSS JOIN LATERAL (
       SELECT HOJE.VALOR HOJE,
              CASE WHEN HOJE.VALOR = 0 THEN ONTEM.VALOR ELSE HOJE.VALOR END HOJE_OU_ONTEM,
              EMISSAO.VALOR EMISSAO,
              NVL(TRUNC(TITULO_RECEBER.DATA_EMISSAO), CAST(:HOJE AS TIMESTAMP)) DIA_EMISSAO,
              CASE WHEN TITULO_RECEBER.DATA_EMISSAO IS NULL THEN HOJE.VALOR ELSE EMISSAO.VALOR END EMISSAO_OU_HOJE,
              CASE WHEN TITULO_RECEBER.ORIGEM = 'F' THEN NVL(TITULO_RECEBER.VALOR_CAMBIO_FATURAMENTO, EMISSAO.VALOR)
                   ELSE EMISSAO.VALOR END CAMBIO,
              NVL(TITULO_RECEBER.VALOR_LUCRO_PERDA, 0) <> 0
                  AND TITULO_RECEBER.CODIGO_INDICE_LUCRO_PERDA <> TITULO_RECEBER.CODIGO_INDICE LUCRO_PERDA,
              TITULO_RECEBER.CODIGO_INDICE NOT IN (CFG.MOEDA_NACIONAL, NVL(CFG.MOEDA_ESTRANGEIRA1, 0),
                                                   NVL(CFG.MOEDA_ESTRANGEIRA2, 0)) OUTRA_MOEDA
         FROM (SELECT CASE WHEN TITULO_RECEBER.CODIGO_INDICE = CFG.MOEDA_NACIONAL THEN 1
                           ELSE TALDA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, CAST(:HOJE AS TIMESTAMP))
                      END VALOR) HOJE,
              (SELECT CASE WHEN TITULO_RECEBER.CODIGO_INDICE = CFG.MOEDA_NACIONAL THEN 1
                           ELSE TALDA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE,
                                                       CAST(:HOJE AS TIMESTAMP) - INTERVAL '1 day')
                      END VALOR) ONTEM,
              (SELECT CASE WHEN TITULO_RECEBER.CODIGO_INDICE = CFG.MOEDA_NACIONAL THEN 1
                           ELSE TALDA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, TITULO_RECEBER.DATA_EMISSAO)
                      END VALOR) EMISSAO) COT
 WHERE TITULO_RECEBER.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS P)
   /*CRITERIO-U(I)*/ AND TITULO_RECEBER.USUARIO_CRIACAO = :USUARIO /*CRITERIO-U(F)*/
   /*CRITERIO-E(I)*/ AND TITULO_RECEBER.CODIGO_EMPRESA = :EMPRESA /*CRITERIO-E(F)*/
   /*CRITERIO-A(I)*/ AND TITULO_RECEBER.DATA_BAIXA IS NULL /*CRITERIO-A(F)*/
   /*CRITERIO-B(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE /*CRITERIO-B(F)*/
   /*CRITERIO-C(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO < :HOJE /*CRITERIO-C(F)*/
   /*CRITERIO-D(I)*/ AND TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY') /*CRITERIO-D(F)*/
   /*CRITERIO-F(I)*/ AND (TITULO_RECEBER.DATA_VENCIMENTO >= :HOJE
                          OR TITULO_RECEBER.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')) /*CRITERIO-F(F)*/
   /*CRITERIO-00(I)*/ AND UPPER(TITULO_RECEBER.NUMERO_TITULO) == :NUMERO_TITULO /*CRITERIO-00(F)*/
   /*CRITERIO-01(I)*/ AND TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER == :CHAVE /*CRITERIO-01(F)*/
   /*CRITERIO-02(I)*/ AND UPPER(ESPECIE_TITULO.CODIGO_ESPECIE) == :CODIGO_ESPECIE /*CRITERIO-02(F)*/
   /*CRITERIO-03(I)*/ AND UPPER(TITULO_RECEBER.NUMERO_TITULO_BANCO) == :NUMERO_TITULO_BANCO /*CRITERIO-03(F)*/
   /*CRITERIO-04(I)*/ AND UPPER(CLIENTE.RAZAO_SOCIAL) == :FAVORECIDO /*CRITERIO-04(F)*/
   /*CRITERIO-05(I)*/ AND UPPER(CLIENTE.NOME_FANTAZIA) == :NOME_FANTAZIA /*CRITERIO-05(F)*/
   /*CRITERIO-06(I)*/ AND NOTA_SAIDA.NUMERO_NOTA == :nota_saida /*CRITERIO-06(F)*/
   /*CRITERIO-07(I)*/ AND TRUNC(TITULO_RECEBER.DATA_EMISSAO) == :DATA_EMISSAO /*CRITERIO-07(F)*/
   /*CRITERIO-08(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO == :DATA_VENCIMENTO /*CRITERIO-08(F)*/
   /*CRITERIO-09(I)*/ AND TRUNC(TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL) == :DATA_VENCIMENTO_ORIGINAL /*CRITERIO-09(F)*/
   /*CRITERIO-10(I)*/ AND TRUNC(TITULO_RECEBER.DATA_BAIXA) == :DATA_BAIXA /*CRITERIO-10(F)*/
   /*CRITERIO-11(I)*/ AND TITULO_RECEBER.VALOR == :VALOR /*CRITERIO-11(F)*/
   /*CRITERIO-12(I)*/ AND UPPER(REPRESENTANTE.RAZAO_SOCIAL) == :AGENTE /*CRITERIO-12(F)*/
   /*CRITERIO-13(I)*/ AND UPPER(EMPENHO.DESCRICAO) == :EMPENHO /*CRITERIO-13(F)*/
   /*CRITERIO-14(I)*/ AND TITULO_RECEBER.SEQUENCIAL_BORDERO == :BORDERO /*CRITERIO-14(F)*/
   /*CRITERIO-15(I)*/ AND UPPER(CAST(TITULO_RECEBER.CODIGO_CLIENTE AS VARCHAR(20))) == :CODIGO_CLIENTE /*CRITERIO-15(F)*/
   /*CRITERIO-16(I)*/ AND UPPER(RT.NUMERO_INVOICE) == :NUMERO_INVOICE /*CRITERIO-16(F)*/
   /*CRITERIO-17(I)*/ AND RT.NUMERO_ORDEM_VENDA == :NUMERO_ORDEM_VENDA /*CRITERIO-17(F)*/
   /*CRITERIO-18(I)*/ AND UPPER(RT.NUMERO_REFERENCIA_FRIGORIFICO) == :NUMERO_REFERENCIA_FRIGORIFICO /*CRITERIO-18(F)*/
   /*CRITERIO-19(I)*/ AND UPPER(RT.NUMERO_REFERENCIA_CLIENTE) == :NUMERO_REFERENCIA_CLIENTE /*CRITERIO-19(F)*/
   /*CRITERIO-20(I)*/ AND TR_BOLETO.GERADO == :GERADO /*CRITERIO-20(F)*/
   /*CRITERIO-21(I)*/ AND TITULO_RECEBER.DATA_VENCIMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL /*CRITERIO-21(F)*/
/*ORDENACAO*/)SQL";

// The columns written; the modify statement leaves out those that never
// change after the insert.
const char* const kInsertTitulo = R"SQL(INSERT INTO TALDA_FIN.TITULO_RECEBER
  (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_COBRANCA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_TRANSPORTADORA,
   CODIGO_EMPENHO, CODIGO_CLIENTE, SEQUENCIAL_ESPECIE_TITULO, CODIGO_TIPO_BAIXA, CODIGO_REPRESENTANTE,
   CODIGO_EMPRESA, SEQUENCIAL_TITULO_ANTERIOR, SEQUENCIAL_BORDERO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL,
   DATA_VENCIMENTO, VALOR, NUMERO_TITULO, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, DATA_BAIXA,
   VALOR_RECEBIDO, ORIGEM, JUSTIFICATIVA, USUARIO_BAIXA, COMISSAO, TERMO_RESPONSABILIDADE,
   USUARIO_REABERTURA, DATA_REABERTURA, DATA_COMISSAO, ABATIMENTO, DESPESAS, NUMERO_COBRANCA,
   NUMERO_RECNO_DATAFLEX, CODIGO_REPRESENTANTE_BAIXA, SEQUENCIAL_AD, CODIGO_INDICE, CODIGO_BANCO,
   DATA_LUCRO_PERDA, CODIGO_INDICE_LUCRO_PERDA, VALOR_LUCRO_PERDA, ID_CONTRATO, ID_ESPECIE_COBRANCA,
   CODIGO_EMPRESA_LOCAL, OBSERVACAO, CODIGO_CLIENTE_EMITENTE, CODIGO_OBJETO_CUSTO,
   SEQUENCIAL_CONTA_CORRENTE, SEQ_CONTA_CORRESPONDENTE, BANCO_CORRESPONDENTE, DATA_FECHAMENTO_CAMBIO,
   VALOR_FECHAMENTO_CAMBIO, SEQUENCIAL_ROMANEIO, MANUAL, CODIGO_CEDENTE)
VALUES
  (:CHAVE, :SEQUENCIAL_COBRANCA, :SEQUENCIAL_NOTA_SAIDA, :SEQUENCIAL_TRANSPORTADORA,
   :CODIGO_EMPENHO, :CODIGO_CLIENTE, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_TIPO_BAIXA, :CODIGO_REPRESENTANTE,
   :CODIGO_EMPRESA, :SEQUENCIAL_TITULO_ANTERIOR, :SEQUENCIAL_BORDERO,
   TRUNC(CAST(:DATA_EMISSAO AS TIMESTAMP)), TRUNC(CAST(:DATA_VENCIMENTO_ORIGINAL AS TIMESTAMP)),
   TRUNC(CAST(:DATA_VENCIMENTO AS TIMESTAMP)), COALESCE(CAST(:VALOR AS NUMERIC), 0), :NUMERO_TITULO,
   COALESCE(CAST(:MULTA AS NUMERIC), 0), COALESCE(CAST(:MORA_DIARIA AS NUMERIC), 0),
   COALESCE(CAST(:DESCONTO AS NUMERIC), 0), TRUNC(CAST(:DATA_DESCONTO AS TIMESTAMP)), :DATA_BAIXA,
   COALESCE(CAST(:VALOR_RECEBIDO AS NUMERIC), 0), :ORIGEM, :JUSTIFICATIVA, :USUARIO_BAIXA,
   COALESCE(CAST(:COMISSAO AS NUMERIC), 0), COALESCE(CAST(:TERMO_RESPONSABILIDADE AS NUMERIC), 0),
   :USUARIO_REABERTURA, :DATA_REABERTURA, :DATA_COMISSAO, COALESCE(CAST(:ABATIMENTO AS NUMERIC), 0),
   COALESCE(CAST(:DESPESAS AS NUMERIC), 0), COALESCE(CAST(:NUMERO_COBRANCA AS NUMERIC), 0),
   :NUMERO_RECNO_DATAFLEX, :CODIGO_REPRESENTANTE_BAIXA, :SEQUENCIAL_AD, :CODIGO_INDICE, :CODIGO_BANCO,
   TRUNC(CAST(:DATA_LUCRO_PERDA AS TIMESTAMP)), :CODIGO_INDICE_LUCRO_PERDA,
   COALESCE(CAST(:VALOR_LUCRO_PERDA AS NUMERIC), 0), :ID_CONTRATO, :ID_ESPECIE_COBRANCA,
   :CODIGO_EMPRESA_LOCAL, :OBSERVACAO, :CODIGO_CLIENTE_EMITENTE, :CODIGO_OBJETO_CUSTO,
   :SEQUENCIAL_CONTA_CORRENTE, :SEQ_CONTA_CORRESPONDENTE, :BANCO_CORRESPONDENTE, :DATA_FECHAMENTO_CAMBIO,
   COALESCE(CAST(:VALOR_FECHAMENTO_CAMBIO AS NUMERIC), 0), :SEQUENCIAL_ROMANEIO,
   CASE WHEN CAST(:ORIGEM AS VARCHAR(1)) = 'D' THEN 1 ELSE 0 END, :CODIGO_CEDENTE))SQL";

// The row is found by the key it was read with, so the key itself is not changed here. DATA_BAIXA,
// ABATIMENTO, ID_CONTRATO, SEQUENCIAL_ROMANEIO and MANUAL are in the insert but not here, so a
// change to one of them in the dataset does not reach the table through this statement. A null
// amount is stored as 0, and the issue, due, discount and profit or loss dates lose their time of
// day. A column added to the insert has to be added here too if it can be edited.
const char* const kModifyTitulo = R"SQL(UPDATE TALDA_FIN.TITULO_RECEBER SET
   SEQUENCIAL_COBRANCA = :SEQUENCIAL_COBRANCA,
   SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA,
   SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,
   CODIGO_EMPENHO = :CODIGO_EMPENHO,
   CODIGO_CLIENTE = :CODIGO_CLIENTE,
   SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,
   CODIGO_TIPO_BAIXA = :CODIGO_TIPO_BAIXA,
   CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE,
   CODIGO_EMPRESA = :CODIGO_EMPRESA,
   SEQUENCIAL_TITULO_ANTERIOR = :SEQUENCIAL_TITULO_ANTERIOR,
   SEQUENCIAL_BORDERO = :SEQUENCIAL_BORDERO,
   DATA_EMISSAO = TRUNC(CAST(:DATA_EMISSAO AS TIMESTAMP)),
   DATA_VENCIMENTO_ORIGINAL = TRUNC(CAST(:DATA_VENCIMENTO_ORIGINAL AS TIMESTAMP)),
   DATA_VENCIMENTO = TRUNC(CAST(:DATA_VENCIMENTO AS TIMESTAMP)),
   VALOR = COALESCE(CAST(:VALOR AS NUMERIC), 0),
   NUMERO_TITULO = :NUMERO_TITULO,
   MULTA = COALESCE(CAST(:MULTA AS NUMERIC), 0),
   MORA_DIARIA = COALESCE(CAST(:MORA_DIARIA AS NUMERIC), 0),
   DESCONTO = COALESCE(CAST(:DESCONTO AS NUMERIC), 0),
   DATA_DESCONTO = TRUNC(CAST(:DATA_DESCONTO AS TIMESTAMP)),
   VALOR_RECEBIDO = COALESCE(CAST(:VALOR_RECEBIDO AS NUMERIC), 0),
   ORIGEM = :ORIGEM,
   JUSTIFICATIVA = :JUSTIFICATIVA,
   USUARIO_BAIXA = :USUARIO_BAIXA,
   COMISSAO = COALESCE(CAST(:COMISSAO AS NUMERIC), 0),
   TERMO_RESPONSABILIDADE = COALESCE(CAST(:TERMO_RESPONSABILIDADE AS NUMERIC), 0),
   USUARIO_REABERTURA = :USUARIO_REABERTURA,
   DATA_REABERTURA = :DATA_REABERTURA,
   DATA_COMISSAO = :DATA_COMISSAO,
   DESPESAS = COALESCE(CAST(:DESPESAS AS NUMERIC), 0),
   NUMERO_COBRANCA = COALESCE(CAST(:NUMERO_COBRANCA AS NUMERIC), 0),
   NUMERO_RECNO_DATAFLEX = :NUMERO_RECNO_DATAFLEX,
   CODIGO_REPRESENTANTE_BAIXA = :CODIGO_REPRESENTANTE_BAIXA,
   SEQUENCIAL_AD = :SEQUENCIAL_AD,
   CODIGO_INDICE = :CODIGO_INDICE,
   CODIGO_BANCO = :CODIGO_BANCO,
   DATA_LUCRO_PERDA = TRUNC(CAST(:DATA_LUCRO_PERDA AS TIMESTAMP)),
   CODIGO_INDICE_LUCRO_PERDA = :CODIGO_INDICE_LUCRO_PERDA,
   VALOR_LUCRO_PERDA = COALESCE(CAST(:VALOR_LUCRO_PERDA AS NUMERIC), 0),
   ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA,
   CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA_LOCAL,
   OBSERVACAO = :OBSERVACAO,
   CODIGO_CLIENTE_EMITENTE = :CODIGO_CLIENTE_EMITENTE,
   CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,
   SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE,
   SEQ_CONTA_CORRESPONDENTE = :SEQ_CONTA_CORRESPONDENTE,
   BANCO_CORRESPONDENTE = :BANCO_CORRESPONDENTE,
   DATA_FECHAMENTO_CAMBIO = :DATA_FECHAMENTO_CAMBIO,
   VALOR_FECHAMENTO_CAMBIO = COALESCE(CAST(:VALOR_FECHAMENTO_CAMBIO AS NUMERIC), 0),
   CODIGO_CEDENTE = :CODIGO_CEDENTE
 WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER)SQL";

// Matches on the old key alone and compares no other column, so a title that somebody else has
// changed since it was read is still deleted.
const char* const kDeleteTitulo =
    "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
    ":OLD_SEQUENCIAL_TITULO_RECEBER";

// The row with company 0 stands for all companies, and FormCreate selects it by that key. The
// other rows are limited to the companies for which PERMISSAO_EMPRESA gives 1. The sort is on the
// text, so the code is padded to two digits: company 2 becomes "(02)" and comes before "(10)",
// while an unpadded "(2)" would come after it.
const char* const kSqlEmpresa =
    R"SQL(SELECT CAST(0 AS NUMERIC) CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM DUAL
UNION ALL
SELECT E.CODIGO_EMPRESA, '(' || LPAD(CAST(E.CODIGO_EMPRESA AS VARCHAR), 2, '0') || ') ' || E.RAZAO_SOCIAL
  FROM TALDA_FIS.EMPRESA E
 WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY 2)SQL";

}  // namespace

// The order of these calls matters. criaGrade hands DS_Titulo_Receber to the view, and ligaEventos
// dereferences the query, the view and the toolbar buttons, so each of these has to exist by then.
// No query is opened here: the companies are opened in FormCreate and the titles are searched from
// FormShow.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner) : forms::TF_EntryGrid2(owner) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setCaption(QStringLiteral("Títulos a Receber"));
    criaConsultas();
    criaBarra();
    criaPesquisa();
    criaGrade();
    ligaEventos();
    criaExportacao();
    resize(1100, 700);
}

// The view is a child widget of the body, and Qt deletes child widgets in the base destructor,
// which runs after the members of this class are gone, the query and its data source among them.
// Deleting the view by hand puts it first. A deleted QObject takes itself off its parent's list of
// children, so it is not deleted a second time.
TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    // The view goes before the dataset it shows.
    delete view_TituloReceber;
    view_TituloReceber = nullptr;
}

// ------------------------------------------------------------------ building

void TF_Titulo_Receber_Novo::criaConsultas() {
    // The search has to give one row for each title, because the mark and the pending edits belong
    // to a row. For this reason the counts of boletos and inconsistencies come from subqueries,
    // and the related order or invoice from a lateral part cut to its first row; a title tied to
    // three orders shows only the first. CONFIG_TALDA must hold a single row for the same reason.
    // Company, local company, EMPENHO and ESPECIE_TITULO are inner joins, so a title lacking one
    // of them is not listed.
    Q_Titulo_Receber = std::make_unique<plat::Query>();
    Q_Titulo_Receber->setName(QStringLiteral("Q_Titulo_Receber"));
    // The text has to be read as UTF-8 because it contains accented literals such as 'Não', which
    // the grid's button test compares with GERADO. For a currency that is neither the national one
    // nor one of the two foreign ones configured, the open value is what is still unpaid at
    // today's rate: a title of 1000 with 400 settled and a rate of 5.2 gives (1000 - 400) * 5.2 =
    // 3120. The national currency has rate 1.
    Q_Titulo_Receber->sql().setText(QString::fromUtf8(kSqlTitulos));
    // With cached updates a posted row stays in the dataset until the updates are applied, so
    // posting alone does not yet change the table.
    Q_Titulo_Receber->setCachedUpdates(true);
    // The key of a new title is taken from CHAVE, not from SEQUENCIAL_TITULO_RECEBER, so CHAVE
    // must be filled before the row is written. MANUAL is not a field of its own here: it becomes
    // 1 when ORIGEM is 'D' and 0 for anything else, null included.
    Upd_Titulo_Receber.insertSql().setText(QString::fromUtf8(kInsertTitulo));
    Upd_Titulo_Receber.modifySql().setText(QString::fromUtf8(kModifyTitulo));
    Upd_Titulo_Receber.deleteSql().setText(QString::fromUtf8(kDeleteTitulo));
    // The search joins many tables and returns computed columns, so its rows cannot be written
    // back as they are. These three statements touch TITULO_RECEBER alone. None of them mentions
    // "check", so marking a title in the grid leaves nothing in the database.
    Q_Titulo_Receber->setUpdateObject(&Upd_Titulo_Receber);
    DS_Titulo_Receber = std::make_unique<plat::DataSource>(Q_Titulo_Receber.get());

    Q_Empresa = std::make_unique<plat::Query>();
    Q_Empresa->setName(QStringLiteral("Q_Empresa"));
    Q_Empresa->sql().setText(QString::fromUtf8(kSqlEmpresa));
    // The data source receives a bare pointer. The form keeps the ownership, so the query has to
    // stay alive as long as anything shows it.
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());
}

void TF_Titulo_Receber_Novo::criaBarra() {
    // The ampersand marks the letter that works with Alt: B here, x for exporting and R for
    // reopening. A new button needs a letter that is still free in the bar.
    b_Boleto = ToolBar1->insertButton(QStringLiteral("b_Boleto"), QStringLiteral("&Boleto"),
                                      QStringLiteral("Boletos dos títulos marcados"), B_Sair);
    b_exportar = ToolBar1->insertButton(QStringLiteral("b_exportar"), QStringLiteral("E&xportar"),
                                        QStringLiteral("Exporta os títulos listados"), B_Sair);
    b_reabertura =
        ToolBar1->insertButton(QStringLiteral("b_reabertura"), QStringLiteral("&Reabertura"),
                               QStringLiteral("Reabre o título como um novo"), B_Sair);
    // The button is built and gets its click handler in ligaEventos, but it starts both hidden and
    // disabled. Code that offers the reopening has to turn on both, since making it visible alone
    // would show a button that does not respond.
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
}

void TF_Titulo_Receber_Novo::criaGrade() {
    view_TituloReceber = new plat::BandedGridView(QStringLiteral("view_TituloReceber"), body());
    // A column refers to its band by position in this list: 0 and 2 have no title, 1 is "Boleto"
    // and 3 is "Ordem Venda". A band put in the middle shifts the later numbers, and the table
    // below would have to follow.
    view_TituloReceber->setBands({plat::GridBand(), plat::GridBand(QStringLiteral("Boleto")),
                                  plat::GridBand(), plat::GridBand(QStringLiteral("Ordem Venda"))});
    // One row describes one grid column. chave is only the end of the column's name, campo is the
    // field of the search it shows, and banda is an index into the bands above. The row with chave
    // "Gerado" becomes the column view_TituloReceberGerado under the title "Boleto".
    struct Coluna {
        const char* chave;
        const char* campo;
        const char* titulo;
        int banda;
        bool visivel;
    };
    // The keys are part of the contract with the rest of the form: "Check" is tested in the loop
    // below, "Gerado" decides where the cell button appears, and "Empenho" is looked up in
    // FormShow to change its caption. Renaming one here compiles but loses that behaviour.
    // DATA_BAIXA stands behind two columns, the visible Liquidacao and the hidden DataBaixa, so a
    // column has to be told apart by its name and not by its field.
    static const Coluna kColunas[] = {
        {"Empresa", "CODIGO_EMPRESA", "Empresa", 0, true},
        {"Chave", "CHAVE", "Chave", 0, true},
        {"Especie", "CODIGO_ESPECIE", "Esp.", 0, true},
        {"Numero", "NUMERO_TITULO", "Número", 0, true},
        {"Cliente", "CODIGO_CLIENTE", "Cliente", 0, true},
        {"Favorecido", "DESCRICAO_TITULO", "Favorecido", 0, true},
        {"Cidade", "CIDADE_CLIENTE", "Cidade", 0, true},
        {"Vencimento", "DATA_VENCIMENTO", "Vencimento", 0, true},
        {"Moeda", "CIFRA", "Moeda", 0, true},
        {"Valor", "VALOR", "Valor", 0, true},
        {"Check", "check", "Gerar", 1, true},
        {"Gerado", "GERADO", "Gerado", 1, true},
        {"EspecieCobranca", "DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 2, true},
        {"ValorCancelado", "VALOR_CANCELADO", "Valor Cancelado", 2, true},
        {"ValorRecebido", "VALOR_RECEBIDO_GRID", "Valor Recebido", 2, true},
        {"ValorAtualizado", "VALOR_ATUALIZADO", "Valor Atualizado", 2, true},
        {"Emissao", "DATA_EMISSAO", "Emissão", 2, true},
        {"TipoBaixa", "CODIGO_TIPO_BAIXA", "Tipo Baixa", 2, true},
        {"Empenho", "CODIGO_EMPENHO", "Empenho", 2, true},
        {"Liquidacao", "DATA_BAIXA", "Liquidacao", 2, true},
        {"Bordero", "SEQUENCIAL_BORDERO", "Borderô", 2, true},
        {"DataBaixa", "DATA_BAIXA", "Data Baixa", 2, false},
        {"TipoCobranca", "TIPO_COBRANCA", "Tipo Cobrança", 2, false},
        {"QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS", "Inconsistências", 2, false},
        {"QTDE_BOLETOS", "QTDE_BOLETOS", "Boletos", 2, false},
        {"NUMERO_ORDEM_VENDA", "NUMERO_ORDEM_VENDA", "No. Ordem Venda", 3, true},
        {"NUMERO_REFERENCIA_FRIGORIFICO", "NUMERO_REFERENCIA_FRIGORIFICO",
         "No. Referência Frigorífico", 3, true},
        {"NUMERO_REFERENCIA_CLIENTE", "NUMERO_REFERENCIA_CLIENTE", "No. Referência Cliente", 3,
         true},
    };
    std::vector<plat::GridViewColumn> colunas;
    for (const Coluna& c : kColunas) {
        // Field names are plain ASCII, while the titles contain accents and need the UTF-8
        // conversion.
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        col.name = QStringLiteral("view_TituloReceber") + QString::fromLatin1(c.chave);
        col.band = c.banda;
        col.visible = c.visivel;
        // Cells are for reading only, as titles are changed in the detail form. The mark is the
        // one exception, made just below.
        col.readOnly = true;
        if (QLatin1String(c.chave) == QLatin1String("Check")) {
            col.kind = plat::ColumnKind::CheckBox;
            col.readOnly = false;
            // Sorting is done by the statement when it is opened again, and there "check" is a
            // constant 0. Ordering by it would put the rows in no useful order, and the reopened
            // rows would come back unmarked.
            col.sortable = false;
        }
        colunas.push_back(col);
    }
    view_TituloReceber->setColumns(std::move(colunas));
    view_TituloReceber->setMultiSelect(true);
    view_TituloReceber->setAlternatingRowColors(true);
    // The palette is copied, changed and set again, because changing the copy alone has no effect
    // on the view. Fixed colours for the selected row, white on dark blue, keep it readable
    // whatever the desktop theme is and stand out from the alternating row colours.
    QPalette cores = view_TituloReceber->palette();
    cores.setColor(QPalette::Highlight, QColor(0, 0, 128));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    view_TituloReceber->setPalette(cores);
    view_TituloReceber->onCellStyle = [this](int, const plat::GridViewColumn& c,
                                             plat::CellStyle& style) { corLinha(c, style); };
    // "Gerado" "Não" with inconsistencies leads to them.
    view_TituloReceber->hasCellButton = [this](int, const plat::GridViewColumn& c) {
        // The row number is not used: the answer is read from the current record of the query. It
        // is right only while the dataset stands on the row the grid is asking about, so do not
        // call this for another row without moving the query there first.
        if (c.name != QLatin1String("view_TituloReceberGerado"))
            return false;
        // GERADO is 'Sim' only when the title has boletos and no inconsistency, so 'Não' alone
        // does not say that there is something to show. With 2 boletos and 1 inconsistency it is
        // 'Não' with a count of 1, and the button appears. With no boletos and no inconsistencies
        // it is also 'Não', but the count is 0 and there is no button.
        const plat::Query& q = *Q_Titulo_Receber;
        return q.fieldByName(QStringLiteral("GERADO")).asString() == QStringLiteral("Não") &&
               q.fieldByName(QStringLiteral("QTDE_INCONSISTENCIAS")).asInteger() > 0;
    };
    view_TituloReceber->onCellButtonClick = [this](int, const plat::GridViewColumn&) {
        GeradoButtonClick();
    };
    view_TituloReceber->setDataSource(DS_Titulo_Receber.get());
    bodyLayout()->addWidget(view_TituloReceber, 1);
    criaSelecao();
}

// The handlers are stored in the controls and in the query, so this has to run after all of them
// are created. They capture the form by its pointer and must not be kept by anything that outlives
// it.
void TF_Titulo_Receber_Novo::ligaEventos() {
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    Word_Search->onExit = [this](QWidget&) { normalizaBoletoGerado(); };
    // The box is captured by value, so each of the three handlers tells statusClick which box was
    // clicked. A captured reference would refer to the loop variable, which is gone by the time of
    // the click.
    for (plat::CheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->onClick = [this, box](QWidget&) { statusClick(box); };
    DBLookupComboBox1->onChange = [this](QWidget&) { DBLookupComboBox1Change(); };
    // A double click presses the button instead of calling a method directly, so both ways of
    // opening a title go through the same handler.
    view_TituloReceber->onDblClick = [this](QWidget&) { B_Altera->click(); };
    // The statement orders by the grid's sorted columns at its next opening.
    view_TituloReceber->onSortChanged = [this](plat::GridView& v) {
        // The fields are listed in the order in which sortedColumns gives them. With due date
        // descending and then number ascending the text becomes "DATA_VENCIMENTO DESC
        // ,NUMERO_TITULO ASC". The field name goes into the statement as it is, so a sortable
        // column needs a field by which the statement can order.
        QStringList ordem;
        for (int c : v.sortedColumns()) {
            ordem << v.column(c).fieldName + (v.column(c).sortOrder == plat::SortOrder::Descending
                                                  ? QStringLiteral(" DESC ")
                                                  : QStringLiteral(" ASC"));
        }
        OrdenacaoCxGrid = ordem.join(QLatin1Char(','));
        // When the last sorted column is released the text is empty and the flag goes back to
        // false. Text and flag have to be changed together, as FormShow also does.
        fg_OrdenacaoGrid = !OrdenacaoCxGrid.isEmpty();
    };
    b_exportar->onClick = [this](QWidget&) { b_exportarClick(); };
    b_reabertura->onClick = [this](QWidget&) { b_reaberturaClick(); };
    b_Boleto->onClick = [this](QWidget&) { b_BoletoClick(); };
    view_TituloReceber->onTitleClick = [this](plat::GridView&, const plat::GridViewColumn& c) {
        view_TituloReceberTitleClick(c);
    };
    b_SelecionarTodos->onClick = [this](QWidget&) { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->onClick = [this](QWidget&) { b_DesmarcarTodosClick(); };
    b_InverterSelecao->onClick = [this](QWidget&) { b_InverterSelecaoClick(); };

    // These handlers belong to the query and not to the search button, so they also run when other
    // code opens or edits it. MostraTituloParaConsulta opens the query directly and passes through
    // the same before and after steps.
    plat::Query& q = *Q_Titulo_Receber;
    q.beforeOpen = [this](plat::DataSet&) { Q_Titulo_ReceberBeforeOpen(); };
    q.afterOpen = [this](plat::DataSet&) { Q_Titulo_ReceberAfterOpen(); };
    q.afterInsert = [this](plat::DataSet&) { Q_Titulo_ReceberAfterInsert(); };
    q.afterEdit = [this](plat::DataSet&) { Q_Titulo_ReceberAfterEdit(); };
    q.beforePost = [this](plat::DataSet&) { Q_Titulo_ReceberBeforePost(); };
    q.afterPost = [this](plat::DataSet&) { Q_Titulo_ReceberAfterPost(); };
}

// ------------------------------------------------------------------ life

TF_Titulo_Receber_Novo_Detalhe* TF_Titulo_Receber_Novo::detalhe() const {
    // Null until FormCreate has made the detail form. The list owns the form, so a caller may use
    // the pointer but must not delete it, nor keep it after the list is gone.
    return detalhe_.data();
}

void TF_Titulo_Receber_Novo::FormCreate() {
    forms::TF_EntryGrid2::FormCreate();
    ConsultaParametrosCobranca = false;
    // Both forms are created with this list as owner, and the two global pointers then refer to
    // the forms of the list created last. Code working for a particular list should therefore
    // reach the detail form through detalhe() and not through the global.
    detalhe_ = plat::Form::create<TF_Titulo_Receber_Novo_Detalhe>(this);
    F_Titulo_Receber_Novo_Detalhe = detalhe_;
    F_Titulo_Receber_Inconsistencias = plat::Form::create<TF_Titulo_Receber_Inconsistencias>(this);
    MainTable = Q_Titulo_Receber.get();
    // Keeps the statement as it was built, with its optional parts, their markers and the "=="
    // operators still in place. It has to be taken before anything rewrites the SQL for a search,
    // or the parts removed by that search would be missing from the copy.
    sql_anterior = Q_Titulo_Receber->sql().text();
    // The companies are opened before the selection is set, so that key 0 finds its row,
    // "<Todas>". The list thus starts without a particular company chosen.
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(plat::Value(0LL));
    frame::ClearInList(33);
}

// Runs at each showing and brings the search back to its starting state, so criteria, sorting and
// dates from an earlier showing do not carry over. What has to be read from the server is read
// before the search, and the search itself comes near the end.
void TF_Titulo_Receber_Novo::FormShow() {
    vSelecao = false;
    view_TituloReceber->clearSorting();
    // The text and the flag are reset here as well, so the next opening has no grid order whether
    // or not clearing the sort has called onSortChanged.
    OrdenacaoCxGrid.clear();
    fg_OrdenacaoGrid = false;
    ComboBox1->setItemIndex(0);
    // Called by hand so that the controls depending on the criterion match the first item even if
    // setting the index raises no change event.
    ComboBox1Change();
    // The day comes from the server, so a workstation with a wrong clock still starts on the right
    // date. Both ends get the same day, which makes the initial interval exactly one day long.
    const QDate hoje = frame::ServerNow().date();
    edtDataInicial->setDate(hoje);
    edtDataFinal->setDate(hoje);
    ToggleSwitchFiltros->setChecked(false);
    // Read here, although it is used only for the caption at the end, because reading it after the
    // search would be one of those later statements that bring every row first.
    plano_contas_unificado =
        int(frame::ConfigValue(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt());
    // The rights are read before the search: in grid mode any later statement
    // would bring every row of the search first.
    plat::Query* q = MainTable;
    MainTableFiltro = q;
    // While the inherited FormShow runs there is no main table, so it cannot act on the title
    // query through MainTable. MainTableFiltro holds the query during that time.
    MainTable = nullptr;
    try {
        forms::TF_EntryGrid2::FormShow();
    } catch (...) {
        // The pointer is restored on failure too. Without this an exception from the inherited
        // method would leave the form open with a null MainTable, and a later use of it would
        // crash. The exception then goes on to the caller.
        MainTable = q;
        throw;
    }
    MainTable = q;
    B_PesquisaClick();
    ComboBox2->setItemIndex(0);
    consulta = false;
    // The same field, CODIGO_EMPENHO, is shown under another name when the setting is 1; any other
    // value gives "Empenho". Because it is done at each showing, a changed setting takes effect
    // the next time the list is shown. The column is found by the name composed in criaGrade.
    view_TituloReceber->setColumnCaption(
        view_TituloReceber->columnIndex(QStringLiteral("view_TituloReceberEmpenho")),
        plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Adds the maximized flag to the present state instead of replacing it, so other flags of the
    // window are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The detail and inconsistency forms, owned by the list, were released
// before it (owned forms go first).
void TF_Titulo_Receber_Novo::FormDestroy() {
    // The test covers both a list whose FormCreate did not get as far as making the detail form
    // and one whose detail form is already gone.
    if (detalhe_)
        detalhe_->release();
    // The global may by now refer to the form of another list, since each FormCreate overwrites
    // it. Comparing the parent keeps this list from releasing a form it does not own.
    if (F_Titulo_Receber_Inconsistencias && F_Titulo_Receber_Inconsistencias->parent() == this)
        F_Titulo_Receber_Inconsistencias->release();
    forms::TF_EntryGrid2::FormDestroy();
    // With two lists alive the global may belong to the other one, and clearing it without the
    // test would take away a pointer still in use.
    if (F_Titulo_Receber_Novo == this)
        F_Titulo_Receber_Novo = nullptr;
}

// The inherited method sees the key first and receives it by reference, so if it sets the key to 0
// the F9 test below no longer matches. F9 is set to 0 in turn, to mark it as handled before the
// search starts, and the search goes through the button as a click would.
void TF_Titulo_Receber_Novo::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    forms::TF_EntryGrid2::FormKeyDown(key, shift);
    if (key == Qt::Key_F9) {
        key = 0;
        B_Pesquisa->click();
    }
}

// Shows one title for reading, with the list serving only as the holder of the query and of the
// detail form. The list is created but not shown, so the resets and the search of FormShow do not
// run, and the parameters have to be set here. It relies on the creation having run FormCreate,
// because detalhe() is null before that.
void MostraTituloParaConsulta(QWidget* owner, const plat::Value& chave) {
    auto* lista = plat::Form::create<TF_Titulo_Receber_Novo>(owner);
    F_Titulo_Receber_Novo = lista;
    // The guard needs a name: an unnamed temporary would end on this same line. As a local object
    // it is destroyed on each way out, also when opening the query or showing the form throws, and
    // on a normal return only after the modal form has closed.
    const frame::LiberaJanela libera(lista);
    plat::Query& t = *lista->Q_Titulo_Receber;
    t.close();
    // Company 0 is the key of "<Todas>", and the three states are all asked for, so that the
    // choice is left to CHAVE: a settled title is wanted here as much as an open or overdue one.
    // The limit to the permitted companies is a fixed part of the statement and still applies, so
    // a title of another company gives no row.
    t.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    t.paramByName(QStringLiteral("ABERTO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("LIQUIDADO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("VENCIDO")).setAsString(QStringLiteral("S"));
    t.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    t.open();
    TF_Titulo_Receber_Novo_Detalhe* d = lista->detalhe();
    // Everything is disabled first and the exit button enabled afterwards. In the opposite order
    // the button would be disabled with the rest, and the user would lose it as a way to close the
    // modal form.
    frame::SetControlsEnabled(d, false);
    d->B_Sair->setEnabled(true);
    // Menu items are dealt with apart from the controls. Each one loses its shortcut as well as
    // its place in the menu, so it can be reached neither with the mouse nor from the keyboard.
    for (plat::MenuItem* m : {d->Novo1, d->Grava1}) {
        m->setVisible(false);
        m->setShortCut(QString());
    }
    // Does not return until the form is closed. The list and its query must live through this
    // call, since the detail form belongs to that list.
    d->showModal();
}

}  // namespace receivables
