#include "receivables/U_Titulo_Receber_Novo.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_Rel_DivergenciaHomologacao.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "receivables/TituloReceberRelatorios.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

namespace receivables {

TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

namespace {

// Rows brought at a time in grid mode: the grid shows the first ones at once
// and asks for more as the user scrolls down.
constexpr int kLinhasPorVez = 100;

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

const char* const kDeleteTitulo =
    "DELETE FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
    ":OLD_SEQUENCIAL_TITULO_RECEBER";

const char* const kSqlEmpresa =
    R"SQL(SELECT CAST(0 AS NUMERIC) CODIGO_EMPRESA, '<Todas>' DESCRICAO FROM DUAL
UNION ALL
SELECT E.CODIGO_EMPRESA, '(' || LPAD(CAST(E.CODIGO_EMPRESA AS VARCHAR), 2, '0') || ') ' || E.RAZAO_SOCIAL
  FROM TALDA_FIS.EMPRESA E
 WHERE TALDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1
 ORDER BY 2)SQL";

// The search fields, in the order of the field list: the parameter each
// fills and how the word is read.
enum class Leitura { Texto, Numero, NumeroOuZero, Data, ComoDigitado, Periodo };
struct CampoPesquisa {
    const char* nome;
    const char* parametro;
    Leitura leitura;
};
const CampoPesquisa kCampos[] = {
    {"Numero Titulo", "NUMERO_TITULO", Leitura::Texto},
    {"Chave", "CHAVE", Leitura::Numero},
    {"Codigo Especie", "CODIGO_ESPECIE", Leitura::Texto},
    {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", Leitura::Texto},
    {"Favorecido", "FAVORECIDO", Leitura::Texto},
    {"Nome Fantasia Cliente", "NOME_FANTAZIA", Leitura::Texto},
    {"Nota Saida", "nota_saida", Leitura::Numero},
    {"Data Emissao", "DATA_EMISSAO", Leitura::Data},
    {"Data Vencimento", "DATA_VENCIMENTO", Leitura::Data},
    {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", Leitura::Data},
    {"Data Baixa", "DATA_BAIXA", Leitura::Data},
    {"Valor", "VALOR", Leitura::Numero},
    {"Agente", "AGENTE", Leitura::Texto},
    {"Conta Contabil - Empenho", "EMPENHO", Leitura::Texto},
    {"Borderô", "BORDERO", Leitura::NumeroOuZero},
    {"Código Cliente", "CODIGO_CLIENTE", Leitura::Texto},
    {"Invoice", "NUMERO_INVOICE", Leitura::Texto},
    {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", Leitura::NumeroOuZero},
    {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", Leitura::Texto},
    {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", Leitura::Texto},
    {"Boleto Gerado", "GERADO", Leitura::ComoDigitado},
    {"Data Vencimento (Período)", "", Leitura::Periodo},
};
constexpr int kPeriodo = 21;
constexpr int kBoletoGerado = 20;

const QString kOperadoresTexto = QStringLiteral("Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>");
const QString kOperadoresValor = QStringLiteral("=,<,<=,>,>=,<>");

QString parte(int posicao) {
    return QStringLiteral("CRITERIO-%1").arg(posicao, 2, 10, QLatin1Char('0'));
}

QStringList todasAsPartes() {
    QStringList nomes;
    for (int i = 0; i <= 20; ++i)
        nomes << parte(i);
    nomes << QStringLiteral("CRITERIO-A") << QStringLiteral("CRITERIO-B")
          << QStringLiteral("CRITERIO-C") << QStringLiteral("CRITERIO-D")
          << QStringLiteral("CRITERIO-U") << QStringLiteral("CRITERIO-E")
          << QStringLiteral("CRITERIO-F") << QStringLiteral("CRITERIO-21");
    return nomes;
}

// The part as designed, in place of the part as it stands, with its
// operator and letter case.
void refazParte(plat::Query& q, const QString& designed, const QString& nome,
                const QString& operador, const QString& caixa) {
    const QString inicio = QStringLiteral("/*%1(I)*/").arg(nome);
    const QString fim = QStringLiteral("/*%1(F)*/").arg(nome);
    QString texto = q.sql().text();
    const qsizetype a = texto.indexOf(inicio);
    const qsizetype b = texto.indexOf(fim, a);
    const qsizetype da = designed.indexOf(inicio);
    const qsizetype db = designed.indexOf(fim, da);
    if (a < 0 || b < 0 || da < 0 || db < 0)
        return;
    QString nova = designed.mid(da, db - da);
    nova.replace(QStringLiteral("=="), operador);
    if (caixa != QLatin1String("UPPER("))
        nova.replace(QStringLiteral("UPPER("), caixa);
    q.sql().setText(texto.left(a) + nova + texto.mid(b));
}

plat::Value valorDe(const plat::Field& f) {
    return f.isNull() ? plat::Value() : f.value();
}

QString dataTexto(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Half to even, to cents: kept as the original computes the advance's total.
plat::Currency centavosPar(plat::Currency v) {
    const int64_t cem = plat::Currency::kScale / 100;
    int64_t r = v.raw();
    const bool negativo = r < 0;
    if (negativo)
        r = -r;
    int64_t inteiro = r / cem;
    const int64_t resto = r % cem;
    if (resto * 2 > cem || (resto * 2 == cem && inteiro % 2 == 1))
        ++inteiro;
    return plat::Currency::fromRaw((negativo ? -inteiro : inteiro) * cem);
}

}  // namespace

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

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    // The view goes before the dataset it shows.
    delete view_TituloReceber;
    view_TituloReceber = nullptr;
}

// ------------------------------------------------------------------ building

void TF_Titulo_Receber_Novo::criaConsultas() {
    Q_Titulo_Receber = std::make_unique<plat::Query>();
    Q_Titulo_Receber->setName(QStringLiteral("Q_Titulo_Receber"));
    Q_Titulo_Receber->sql().setText(QString::fromUtf8(kSqlTitulos));
    Q_Titulo_Receber->setCachedUpdates(true);
    Upd_Titulo_Receber.insertSql().setText(QString::fromUtf8(kInsertTitulo));
    Upd_Titulo_Receber.modifySql().setText(QString::fromUtf8(kModifyTitulo));
    Upd_Titulo_Receber.deleteSql().setText(QString::fromUtf8(kDeleteTitulo));
    Q_Titulo_Receber->setUpdateObject(&Upd_Titulo_Receber);
    DS_Titulo_Receber = std::make_unique<plat::DataSource>(Q_Titulo_Receber.get());

    Q_Empresa = std::make_unique<plat::Query>();
    Q_Empresa->setName(QStringLiteral("Q_Empresa"));
    Q_Empresa->sql().setText(QString::fromUtf8(kSqlEmpresa));
    DS_Empresa = std::make_unique<plat::DataSource>(Q_Empresa.get());
}

void TF_Titulo_Receber_Novo::criaBarra() {
    b_Boleto = ToolBar1->insertButton(QStringLiteral("b_Boleto"), QStringLiteral("&Boleto"),
                                      QStringLiteral("Boletos dos títulos marcados"), B_Sair);
    b_exportar = ToolBar1->insertButton(QStringLiteral("b_exportar"), QStringLiteral("E&xportar"),
                                        QStringLiteral("Exporta os títulos listados"), B_Sair);
    b_reabertura =
        ToolBar1->insertButton(QStringLiteral("b_reabertura"), QStringLiteral("&Reabertura"),
                               QStringLiteral("Reabre o título como um novo"), B_Sair);
    b_reabertura->setVisible(false);
    b_reabertura->setEnabled(false);
}

void TF_Titulo_Receber_Novo::criaPesquisa() {
    auto* painel = new plat::Panel(QStringLiteral("pnlPesquisa"), body());
    auto* grade = new QGridLayout(painel);

    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), painel);
    ComboBox1->setDropDownList(true);
    QStringList campos;
    for (const CampoPesquisa& c : kCampos)
        campos << QString::fromUtf8(c.nome);
    ComboBox1->setItems(campos);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), painel);
    ComboBox2->setDropDownList(true);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), painel);
    Word_Search->setMinimumWidth(220);

    pnlPeriodo = new plat::Panel(QStringLiteral("pnlPeriodo"), painel);
    auto* periodo = new QHBoxLayout(pnlPeriodo);
    periodo->setContentsMargins(0, 0, 0, 0);
    edtDataInicial = new plat::DateEdit(QStringLiteral("edtDataInicial"), pnlPeriodo);
    edtDataFinal = new plat::DateEdit(QStringLiteral("edtDataFinal"), pnlPeriodo);
    periodo->addWidget(edtDataInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), pnlPeriodo));
    periodo->addWidget(edtDataFinal);
    pnlPeriodo->setVisible(false);

    B_Pesquisa =
        new plat::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisa"), painel);
    B_Pesquisa->setHint(QStringLiteral("Pesquisa os títulos (F9)"));

    auto* linha = new QHBoxLayout();
    linha->addWidget(new QLabel(QStringLiteral("Campo"), painel));
    linha->addWidget(ComboBox1);
    linha->addWidget(new QLabel(QStringLiteral("Operador"), painel));
    linha->addWidget(ComboBox2);
    linha->addWidget(Word_Search, 1);
    linha->addWidget(pnlPeriodo, 1);
    linha->addWidget(B_Pesquisa);
    grade->addLayout(linha, 0, 0, 1, 3);

    auto* caixa = new plat::GroupBox(QStringLiteral("gbCaixa"), QString(), painel);
    auto* caixaLayout = new QHBoxLayout(caixa);
    RadioMaiuscula = new plat::RadioButton(QStringLiteral("RadioMaiuscula"),
                                           QStringLiteral("&Maiúsculas"), caixa);
    RadioMinuscula = new plat::RadioButton(QStringLiteral("RadioMinuscula"),
                                           QStringLiteral("Mi&núsculas"), caixa);
    RadioIdentico =
        new plat::RadioButton(QStringLiteral("RadioIdentico"), QStringLiteral("&Idêntico"), caixa);
    RadioMaiuscula->setChecked(true);
    caixaLayout->addWidget(RadioMaiuscula);
    caixaLayout->addWidget(RadioMinuscula);
    caixaLayout->addWidget(RadioIdentico);
    grade->addWidget(caixa, 1, 0);

    auto* status = new plat::GroupBox(QStringLiteral("gbStatus"), QString(), painel);
    auto* statusLayout = new QHBoxLayout(status);
    CheckBox1 = new plat::CheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Abertos"), status);
    CheckBox2 =
        new plat::CheckBox(QStringLiteral("CheckBox2"), QStringLiteral("Liquidados"), status);
    CheckBox3 = new plat::CheckBox(QStringLiteral("CheckBox3"), QStringLiteral("Vencidos"), status);
    CheckBox1->setChecked(true);
    statusLayout->addWidget(CheckBox1);
    statusLayout->addWidget(CheckBox2);
    statusLayout->addWidget(CheckBox3);
    grade->addWidget(status, 1, 1);

    auto* empresa = new QHBoxLayout();
    empresa->addWidget(new QLabel(QStringLiteral("Empresa"), painel));
    DBLookupComboBox1 = new plat::DBLookupCombo(QStringLiteral("DBLookupComboBox1"), painel);
    DBLookupComboBox1->setMinimumWidth(260);
    DBLookupComboBox1->setListSource(DS_Empresa.get(), QStringLiteral("CODIGO_EMPRESA"),
                                     QStringLiteral("DESCRICAO"));
    empresa->addWidget(DBLookupComboBox1, 1);
    ToggleSwitchFiltros = new plat::CheckBox(QStringLiteral("ToggleSwitchFiltros"),
                                             QStringLiteral("Opções de filtragem"), painel);
    empresa->addWidget(ToggleSwitchFiltros);
    grade->addLayout(empresa, 1, 2);
    bodyLayout()->addWidget(painel);
}

void TF_Titulo_Receber_Novo::criaGrade() {
    view_TituloReceber = new plat::BandedGridView(QStringLiteral("view_TituloReceber"), body());
    view_TituloReceber->setBands({plat::GridBand(), plat::GridBand(QStringLiteral("Boleto")),
                                  plat::GridBand(), plat::GridBand(QStringLiteral("Ordem Venda"))});
    struct Coluna {
        const char* chave;
        const char* campo;
        const char* titulo;
        int banda;
        bool visivel;
    };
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
        plat::GridViewColumn col(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        col.name = QStringLiteral("view_TituloReceber") + QString::fromLatin1(c.chave);
        col.band = c.banda;
        col.visible = c.visivel;
        col.readOnly = true;
        if (QLatin1String(c.chave) == QLatin1String("Check")) {
            col.kind = plat::ColumnKind::CheckBox;
            col.readOnly = false;
            col.sortable = false;
        }
        colunas.push_back(col);
    }
    view_TituloReceber->setColumns(std::move(colunas));
    view_TituloReceber->setMultiSelect(true);
    view_TituloReceber->setAlternatingRowColors(true);
    QPalette cores = view_TituloReceber->palette();
    cores.setColor(QPalette::Highlight, QColor(0, 0, 128));
    cores.setColor(QPalette::HighlightedText, Qt::white);
    view_TituloReceber->setPalette(cores);
    view_TituloReceber->onCellStyle = [this](int, const plat::GridViewColumn& c,
                                             plat::CellStyle& style) { corLinha(c, style); };
    // "Gerado" "Não" with inconsistencies leads to them.
    view_TituloReceber->hasCellButton = [this](int, const plat::GridViewColumn& c) {
        if (c.name != QLatin1String("view_TituloReceberGerado"))
            return false;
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

void TF_Titulo_Receber_Novo::ligaEventos() {
    B_Novo->onClick = [this](QWidget&) { B_NovoClick(); };
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
    ComboBox1->onChange = [this](QWidget&) { ComboBox1Change(); };
    Word_Search->onExit = [this](QWidget&) { normalizaBoletoGerado(); };
    for (plat::CheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->onClick = [this, box](QWidget&) { statusClick(box); };
    DBLookupComboBox1->onChange = [this](QWidget&) { DBLookupComboBox1Change(); };
    view_TituloReceber->onDblClick = [this](QWidget&) { B_Altera->click(); };
    // The statement orders by the grid's sorted columns at its next opening.
    view_TituloReceber->onSortChanged = [this](plat::GridView& v) {
        QStringList ordem;
        for (int c : v.sortedColumns()) {
            ordem << v.column(c).fieldName + (v.column(c).sortOrder == plat::SortOrder::Descending
                                                  ? QStringLiteral(" DESC ")
                                                  : QStringLiteral(" ASC"));
        }
        OrdenacaoCxGrid = ordem.join(QLatin1Char(','));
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
    return detalhe_.data();
}

void TF_Titulo_Receber_Novo::FormCreate() {
    forms::TF_EntryGrid2::FormCreate();
    ConsultaParametrosCobranca = false;
    detalhe_ = plat::Form::create<TF_Titulo_Receber_Novo_Detalhe>(this);
    F_Titulo_Receber_Novo_Detalhe = detalhe_;
    F_Titulo_Receber_Inconsistencias = plat::Form::create<TF_Titulo_Receber_Inconsistencias>(this);
    MainTable = Q_Titulo_Receber.get();
    sql_anterior = Q_Titulo_Receber->sql().text();
    Q_Empresa->open();
    DBLookupComboBox1->setKeyValue(plat::Value(0LL));
    frame::ClearInList(33);
}

void TF_Titulo_Receber_Novo::FormShow() {
    vSelecao = false;
    view_TituloReceber->clearSorting();
    OrdenacaoCxGrid.clear();
    fg_OrdenacaoGrid = false;
    ComboBox1->setItemIndex(0);
    ComboBox1Change();
    const QDate hoje = frame::ServerNow().date();
    edtDataInicial->setDate(hoje);
    edtDataFinal->setDate(hoje);
    ToggleSwitchFiltros->setChecked(false);
    plano_contas_unificado =
        int(frame::ConfigValue(QStringLiteral("PLANO_CONTAS_UNIFICADO")).toInt());
    // The rights are read before the search: in grid mode any later statement
    // would bring every row of the search first.
    plat::Query* q = MainTable;
    MainTableFiltro = q;
    MainTable = nullptr;
    try {
        forms::TF_EntryGrid2::FormShow();
    } catch (...) {
        MainTable = q;
        throw;
    }
    MainTable = q;
    B_PesquisaClick();
    ComboBox2->setItemIndex(0);
    consulta = false;
    view_TituloReceber->setColumnCaption(
        view_TituloReceber->columnIndex(QStringLiteral("view_TituloReceberEmpenho")),
        plano_contas_unificado == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The detail and inconsistency forms, owned by the list, were released
// before it (owned forms go first).
void TF_Titulo_Receber_Novo::FormDestroy() {
    if (detalhe_)
        detalhe_->release();
    if (F_Titulo_Receber_Inconsistencias && F_Titulo_Receber_Inconsistencias->parent() == this)
        F_Titulo_Receber_Inconsistencias->release();
    forms::TF_EntryGrid2::FormDestroy();
    if (F_Titulo_Receber_Novo == this)
        F_Titulo_Receber_Novo = nullptr;
}

void TF_Titulo_Receber_Novo::FormKeyDown(int& key, Qt::KeyboardModifiers shift) {
    forms::TF_EntryGrid2::FormKeyDown(key, shift);
    if (key == Qt::Key_F9) {
        key = 0;
        B_Pesquisa->click();
    }
}

// ------------------------------------------------------------------ search

void TF_Titulo_Receber_Novo::ComboBox1Change() {
    const int campo = ComboBox1->itemIndex();
    Word_Search->clear();
    Word_Search->setVisible(true);
    pnlPeriodo->setVisible(false);
    static const std::vector<int> kValores = {1, 6, 7, 8, 9, 10, 11, 14, 17};
    if (campo == kPeriodo) {
        ComboBox2->setItems({QStringLiteral("Entre")});
        const QDate hoje = frame::ServerNow().date();
        edtDataInicial->setDate(hoje);
        edtDataFinal->setDate(hoje);
        Word_Search->setVisible(false);
        pnlPeriodo->setVisible(true);
    } else if (std::find(kValores.begin(), kValores.end(), campo) != kValores.end()) {
        ComboBox2->setItems(kOperadoresValor.split(QLatin1Char(',')));
    } else {
        ComboBox2->setItems(kOperadoresTexto.split(QLatin1Char(',')));
    }
    ComboBox2->setItemIndex(0);
}

void TF_Titulo_Receber_Novo::normalizaBoletoGerado() {
    if (ComboBox1->itemIndex() != kBoletoGerado)
        return;
    const QString palavra = Word_Search->text().trimmed().toLower();
    if (palavra == QLatin1String("sim"))
        Word_Search->setText(QStringLiteral("Sim"));
    else if (palavra == QStringLiteral("não") || palavra == QLatin1String("nao"))
        Word_Search->setText(QStringLiteral("Não"));
}

// At least one status stays ticked: unticking the last one ticks
// "Liquidados" (after "Abertos") or "Abertos" (after the others).
void TF_Titulo_Receber_Novo::statusClick(plat::CheckBox* box) {
    if (CheckBox1->checked() || CheckBox2->checked() || CheckBox3->checked())
        return;
    (box == CheckBox1 ? CheckBox2 : CheckBox1)->setChecked(true);
}

void TF_Titulo_Receber_Novo::DBLookupComboBox1Change() {
    plat::Query& q = *Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->keyValue().toInt());
    q.open();
}

void TF_Titulo_Receber_Novo::B_PesquisaClick() {
    if (!Word_Search->text().isEmpty())
        normalizaBoletoGerado();
    vSelecao = false;
    plat::WaitCursor wait;
    plat::Query& q = *Q_Titulo_Receber;
    q.close();
    q.sql().setText(sql_anterior);
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->keyValue().toInt());
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    auto sn = [](const plat::CheckBox* b) {
        return b->checked() ? QStringLiteral("S") : QStringLiteral("N");
    };
    q.paramByName(QStringLiteral("ABERTO")).setAsString(sn(CheckBox1));
    q.paramByName(QStringLiteral("LIQUIDADO")).setAsString(sn(CheckBox2));
    q.paramByName(QStringLiteral("VENCIDO")).setAsString(sn(CheckBox3));
    const bool gradeInteira = ToggleSwitchFiltros->checked();
    q.setFetchSize(gradeInteira ? 0 : kLinhasPorVez);
    view_TituloReceber->setGridMode(!gradeInteira);
    q.open();
}

// ------------------------------------------------------------------ the statement

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen() {
    plat::Query& q = *Q_Titulo_Receber;
    frame::ToggleSqlHints(q, todasAsPartes(), false);
    montaCriterios(q);
    aplicaPalavra(q);
    aplicaOrdenacao(q);
}

void TF_Titulo_Receber_Novo::montaCriterios(plat::Query& q) {
    // The server's day, the user and whether he sees the others' titles,
    // in one round trip: every opening of the list asks.
    auto sessao = frame::AbreConsulta(
        QStringLiteral("SELECT TRUNC(SYSDATE()) HOJE, TRIM(SESSION_USER) USUARIO, "
                       "(SELECT F.VISUALIZAR_TITULO_RECEBER FROM TALDA_RH.FUNCIONARIO F "
                       "WHERE F.USERNAME = TRIM(SESSION_USER) LIMIT 1) VISUALIZAR FROM DUAL"));
    const QDate hoje = sessao->fieldByName(QStringLiteral("HOJE")).asDateTime().date();
    const QString usuario = sessao->fieldByName(QStringLiteral("USUARIO")).asString();
    const plat::Field& ve = sessao->fieldByName(QStringLiteral("VISUALIZAR"));
    const bool soOsSeus = ve.isNull() || ve.asInteger() == 0;
    if (soOsSeus)
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-U")}, true);
    const qint64 empresa = q.paramByName(QStringLiteral("EMPRESA")).value().toInt();
    if (empresa != 0)
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-E")}, true);
    const qint64 chave = q.paramByName(QStringLiteral("CHAVE")).value().toInt();
    if (chave != 0) {
        frame::ToggleSqlHints(q, {parte(1)}, true);
        refazParte(q, sql_anterior, parte(1), QStringLiteral("="), QStringLiteral("UPPER("));
    } else {
        const QString combinacao = q.paramByName(QStringLiteral("ABERTO")).asString() +
                                   q.paramByName(QStringLiteral("LIQUIDADO")).asString() +
                                   q.paramByName(QStringLiteral("VENCIDO")).asString();
        QStringList partes;
        if (combinacao == QLatin1String("SNN"))
            partes = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")};
        else if (combinacao == QLatin1String("SSN"))
            partes = {QStringLiteral("CRITERIO-F")};
        else if (combinacao == QLatin1String("SNS"))
            partes = {QStringLiteral("CRITERIO-A")};
        else if (combinacao == QLatin1String("NSN"))
            partes = {QStringLiteral("CRITERIO-D")};
        else if (combinacao == QLatin1String("NSS"))
            partes = {QStringLiteral("CRITERIO-C")};
        else if (combinacao == QLatin1String("NNS"))
            partes = {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-C")};
        if (!partes.isEmpty())
            frame::ToggleSqlHints(q, partes, true);
    }
    // Parameters are set once their parts are in the text.
    if (plat::Param* p = q.params().find(QStringLiteral("HOJE")))
        p->setAsDateTime(QDateTime(hoje, QTime(0, 0)));
    if (plat::Param* p = q.params().find(QStringLiteral("USUARIO")))
        p->setAsString(usuario);
}

void TF_Titulo_Receber_Novo::aplicaPalavra(plat::Query& q) {
    const QString digitada = Word_Search->text();
    const int campo = ComboBox1->itemIndex();
    if (campo < 0)
        return;
    if (campo == kPeriodo) {
        // The period is typed in its own editors; the word is hidden then.
        frame::ToggleSqlHints(q, {QStringLiteral("CRITERIO-21")}, true);
        q.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(edtDataInicial->date());
        q.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(edtDataFinal->date());
        return;
    }
    if (digitada.isEmpty())
        return;
    const CampoPesquisa& c = kCampos[campo];
    const QString operador = ComboBox2->text();
    const bool semelhante = operador == QLatin1String("Contendo") ||
                            operador == QLatin1String("Iniciado") ||
                            operador == QLatin1String("Finalizado");
    QString valor = digitada.trimmed();
    QString caixa = QStringLiteral("UPPER(");
    if (c.leitura != Leitura::ComoDigitado) {
        if (RadioMaiuscula->checked()) {
            valor = valor.toUpper();
        } else if (RadioMinuscula->checked()) {
            valor = valor.toLower();
            caixa = QStringLiteral("LOWER(");
        } else {
            caixa = QStringLiteral("(");
        }
    }
    if (operador == QLatin1String("Contendo"))
        valor = QLatin1Char('%') + valor + QLatin1Char('%');
    else if (operador == QLatin1String("Iniciado"))
        valor += QLatin1Char('%');
    else if (operador == QLatin1String("Finalizado"))
        valor = QLatin1Char('%') + valor;

    const QString nome = parte(campo);
    frame::ToggleSqlHints(q, {nome}, true);
    refazParte(q, sql_anterior, nome, semelhante ? QStringLiteral("LIKE") : operador, caixa);
    plat::Param& p = q.paramByName(QString::fromLatin1(c.parametro));
    switch (c.leitura) {
        case Leitura::Texto:
        case Leitura::ComoDigitado:
            p.setAsString(valor);
            break;
        case Leitura::Numero:
            // A word that is no number is the conversion error the user sees.
            p.setAsCurrency(plat::Value(valor).toCurrency());
            break;
        case Leitura::NumeroOuZero: {
            const std::optional<plat::Currency> n = plat::fmt::strToCurrency(valor);
            p.setAsCurrency(n ? *n : plat::Currency());
            break;
        }
        case Leitura::Data:
            p.setAsDate(plat::Value(valor).toDateTime().date());
            break;
        case Leitura::Periodo:
            break;
    }
}

void TF_Titulo_Receber_Novo::aplicaOrdenacao(plat::Query& q) {
    const QString marca = QStringLiteral("/*ORDENACAO*/");
    QString texto = q.sql().text();
    // Ordered by a column title: that order stands for this opening.
    if (texto.contains(QStringLiteral("/* Clausula ORDER BY */")))
        return;
    if (!texto.contains(marca)) {
        const qsizetype at = texto.lastIndexOf(QStringLiteral("ORDER BY"));
        if (at >= 0)
            texto = texto.left(at);
        texto += QLatin1Char('\n') + marca;
    }
    if (!OrdenacaoCxGrid.isEmpty() && fg_OrdenacaoGrid)
        texto.replace(marca, QStringLiteral(" ORDER BY ") + OrdenacaoCxGrid);
    if (texto != q.sql().text())
        q.sql().setText(texto);
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen() {
    plat::Query& q = *Q_Titulo_Receber;
    for (const char* campo :
         {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO",
          "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
          "VALOR_ABERTO_DOLAR"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.00"));
    }
    for (const char* campo :
         {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"}) {
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(QStringLiteral(",0.0000"));
    }
    // Ticking "Gerar" is a selection, not a change of the title.
    if (plat::Field* f = q.findField(QStringLiteral("check")))
        f->onChange = [this](plat::Field&) { vSelecao = true; };
    if (detalhe_) {
        for (plat::Query* aba :
             {detalhe_->Q_Comissao.get(), detalhe_->Q_HistCancelamentoBaixa.get()}) {
            if (!aba->sql().text().trimmed().isEmpty()) {
                aba->close();
                aba->open();
            }
        }
    }
}

// ------------------------------------------------------------------ the record

void TF_Titulo_Receber_Novo::B_NovoClick() {
    detalhe_->b_parcela->setEnabled(true);
    detalhe_->NovoRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick() {
    forms::TF_EntryGrid2::B_AlteraClick();
    detalhe_->b_parcela->setEnabled(false);
    detalhe_->AlteraRegistro(*Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick() {
    forms::TF_EntryGrid2::B_ExcluiClick();
    detalhe_->ExcluiRegistro(*Q_Titulo_Receber);
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao() {
    plat::Query& q = *Q_Titulo_Receber;
    return q.active() && q.state() == plat::DataSet::State::Insert &&
           q.fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("D") &&
           diasEmissaoTituloAvulso() > 0;
}

int TF_Titulo_Receber_Novo::diasEmissaoTituloAvulso() {
    const plat::Value v =
        frame::LookupValue(QStringLiteral("TALDA_FIS.PARAMETRO_CONTABIL"),
                           QStringLiteral("VALOR_N"), QStringLiteral("NOME"), QString(),
                           plat::Value(QStringLiteral("p$dias_emissao_titulo_avulso")));
    return v.isNull() ? 0 : int(v.toInt());
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber,
                                                  const QString& msg) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "INSERT INTO TALDA_FIN.TITULO_RECEB_INCONSISTENCIA "
        "(ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, MENSAGEM) "
        "VALUES (NEXTVAL('TALDA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA'), :SEQUENCIAL_TITULO_RECEBER, "
        ":MENSAGEM)"));
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))
        .setAsInteger(qint64(sequencial_titulo_receber));
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(msg);
    q.execSql();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert() {
    plat::Query& q = *Q_Titulo_Receber;
    auto campo = [&](const char* nome) -> plat::Field& {
        return q.fieldByName(QString::fromLatin1(nome));
    };
    const qint64 chave = frame::NextSequenceValue(QStringLiteral("TALDA_FIN.SQ_TITULO_RECEBER"));
    campo("CHAVE").setAsInteger(chave);
    // The key column too, so that the row, once saved, is changed and
    // deleted by it.
    campo("SEQUENCIAL_TITULO_RECEBER").setAsInteger(chave);
    const qint64 escolhida = DBLookupComboBox1->keyValue().toInt();
    const plat::Value empresa =
        escolhida != 0 ? plat::Value(static_cast<long long>(escolhida)) : frame::CurrentCompany();
    campo("CODIGO_EMPRESA").setValue(empresa);
    campo("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    if (!AdiantamentoFornecedorDetalhe && detalhe_)
        detalhe_->DBEdit11Exit();
    campo("ORIGEM").setAsString(QStringLiteral("D"));
    campo("MANUAL").setAsInteger(1);
    campo("SITUACAO_APROVACAO").setAsString(QStringLiteral("P"));
    campo("DESCRICAO_SITUACAO_APROVACAO").setAsString(QStringLiteral("Pendente"));
    campo("CODIGO_INDICE")
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIS.EMPRESA"),
                                     QStringLiteral("CODIGO_INDICE"),
                                     QStringLiteral("CODIGO_EMPRESA"), QString(), empresa));
    campo("DATA_EMISSAO").setAsDateTime(QDateTime(plat::Clock::now().date(), QTime(0, 0)));
    auto especie = frame::AbreConsulta(QStringLiteral(
        "SELECT CODIGO_ESPECIE, DESCRICAO FROM TALDA_FIN.ESPECIE_TITULO "
        "WHERE CODIGO_ESPECIE = (SELECT MAX(CODIGO_ESPECIE) FROM TALDA_FIN.ESPECIE_TITULO)"));
    if (!especie->isEmpty()) {
        campo("CODIGO_ESPECIE").setValue(especie->field(0).value());
        campo("DESCRICAO_ESPECIE_TITULO").setValue(especie->field(1).value());
    }
    campo("VALOR_FECHAMENTO_CAMBIO").setAsInteger(0);
    auto cifra = frame::AbreConsulta(
        QStringLiteral("SELECT I.CIFRA FROM TALDA_FIN.INDICE I JOIN TALDA.CONFIG_TALDA C "
                       "ON C.MOEDA_NACIONAL = I.CODIGO_INDICE"));
    if (!cifra->isEmpty())
        campo("CIFRA_MOEDA_NACIONAL").setValue(cifra->field(0).value());
    campo("NUMERO_TITULO_BANCO").setAsString(QStringLiteral("."));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterEdit() {
    if (!detalhe_)
        return;
    const int origens = int(detalhe_->DBRadioGroup1->items().size());
    auto botao = [&](int i) {
        return detalhe_->findChild<QAbstractButton*>(QStringLiteral("DBRadioGroup1_%1").arg(i));
    };
    for (int i = 2; i <= 5 && i < origens; ++i) {
        if (QAbstractButton* b = botao(i))
            b->setEnabled(false);
    }
    if (detalhe_->isVisible() &&
        Q_Titulo_Receber->fieldByName(QStringLiteral("ORIGEM")).asString() == QLatin1String("F")) {
        for (int i : {0, 1}) {
            if (QAbstractButton* b = botao(i))
                b->setEnabled(false);
        }
        if (origens == 7) {
            if (QAbstractButton* b = botao(6))
                b->setEnabled(false);
        }
    }
}

void TF_Titulo_Receber_Novo::abandona(const QString& text, plat::MsgType type) {
    plat::messageDlg(text, type, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost() {
    plat::Query& q = *Q_Titulo_Receber;
    const plat::Field& check = q.fieldByName(QStringLiteral("check"));
    if (vSelecao || check.value() != check.oldValue())
        return;
    const bool inserindo = q.state() == plat::DataSet::State::Insert;
    const QString origem = q.fieldByName(QStringLiteral("ORIGEM")).asString();
    if (inserindo)
        q.fieldByName(QStringLiteral("MANUAL")).setAsInteger(origem == QLatin1String("D") ? 1 : 0);
    q.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_TITULO"),
                                     QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"),
                                     QStringLiteral("CODIGO_ESPECIE"), QString(),
                                     q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value()));
    plat::Query& parametro = *detalhe_->Q_Parametro;
    parametro.close();
    parametro.paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
    parametro.open();
    if (inserindo && origem == QLatin1String("F")) {
        abandona(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"),
                 plat::MsgType::Information);
    }
    const plat::Field& cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE"));
    q.fieldByName(QStringLiteral("DESCRICAO_TITULO"))
        .setValue(cliente.isNull()
                      ? frame::LookupValue(QStringLiteral("TALDA_GER.EMPENHO"),
                                           QStringLiteral("DESCRICAO"),
                                           QStringLiteral("CODIGO_EMPENHO"), QString(),
                                           q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).value())
                      : frame::LookupValue(
                            QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                            QStringLiteral("CODIGO_CLIENTE"), QString(), cliente.value()));
    validaContaGrupo();
    validaContaContabil(inserindo);
    q.fieldByName(QStringLiteral("TIPO_COBRANCA"))
        .setValue(frame::LookupValue(QStringLiteral("TALDA_FIN.ESPECIE_COBRANCA"),
                                     QStringLiteral("TIPO"), QStringLiteral("ID_ESPECIE_COBRANCA"),
                                     QString(),
                                     q.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).value()));
    detalhe_->ValidaContaCorrente();
    detalhe_->Panel8->setVisible(
        !q.fieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE")).isNull());
    validaAdiantamento();
    validaPartes();
    validaDataEmissao();
    if (origem != QLatin1String("F")) {
        plat::Field& usuario = q.fieldByName(QStringLiteral("USUARIO_APROVA"));
        if (usuario.asString().isEmpty())
            usuario.setValue(valorDe(q.fieldByName(QStringLiteral("USUARIO_CRIACAO"))));
        plat::Field& data = q.fieldByName(QStringLiteral("DATA_APROVA"));
        if (data.isNull())
            data.setValue(valorDe(q.fieldByName(QStringLiteral("DATA_CRIACAO"))));
    }
}

// The account must be one of revenue ('R') or non-operating ('I') results.
void TF_Titulo_Receber_Novo::validaContaGrupo() {
    auto grupo = std::make_unique<plat::Query>();
    grupo->sql().setText(QStringLiteral(
        "SELECT G.TIPO FROM TALDA_GER.EMPENHO E "
        "JOIN TALDA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO"));
    grupo->paramByName(QStringLiteral("CODIGO_EMPENHO"))
        .setValue(valorDe(Q_Titulo_Receber->fieldByName(QStringLiteral("CODIGO_EMPENHO"))));
    grupo->open();
    const QString tipo = grupo->isEmpty() ? QString() : grupo->field(0).asString();
    if (tipo == QLatin1String("R") || tipo == QLatin1String("I"))
        return;
    abandona(
        detalhe_->plano_contas_unificado == 1
            ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou "
                             "'Não Operacionais' !")
            : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou "
                             "'Não Operacionais' !"),
        plat::MsgType::Error);
}

void TF_Titulo_Receber_Novo::validaContaContabil(bool inserindo) {
    plat::Query& q = *Q_Titulo_Receber;
    plat::Field& objeto = q.fieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    const bool obrigatorio =
        !detalhe_->Q_Parametro->isEmpty() &&
        detalhe_->Q_Parametro->fieldByName(QStringLiteral("OBRIGATORIO_OBJETO_CUSTO"))
                .asInteger() == 1;
    auto exigeObjeto = [&] {
        if (inserindo && obrigatorio && detalhe_->DBEdit15->text().trimmed().isEmpty())
            abandona(QStringLiteral("Objeto de Custo Obrigatório"), plat::MsgType::Error);
    };
    if (detalhe_->plano_contas_unificado != 1) {
        exigeObjeto();
        return;
    }
    const plat::Field& empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO"));
    detalhe_->verifica_conta_contabil(empenho.asFloat());
    plat::Query& conta = *detalhe_->Q_ContaContabil;
    const bool temConta = conta.active() && !conta.isEmpty();
    const qint64 objetos =
        temConta ? conta.fieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO")).asInteger() : 0;
    const qint64 centro =
        temConta ? conta.fieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO")).asInteger() : 0;
    if (objetos >= 1) {
        exigeObjeto();
        auto permitido = std::make_unique<plat::Query>();
        permitido->sql().setText(
            QStringLiteral("SELECT 1 FROM TALDA_GER.OBJETO_CUSTO O "
                           "JOIN TALDA_FIS.CONTA_CONTABIL_OBJETO_CUSTO C ON C.CODIGO_OBJETO_CUSTO "
                           "= O.CODIGO_OBJETO_CUSTO "
                           "WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO "
                           "AND C.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"));
        permitido->paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setValue(valorDe(objeto));
        permitido->paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL"))
            .setValue(conta.fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value());
        permitido->open();
        if (permitido->isEmpty()) {
            abandona(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! "
                                    "Verificar Tabela de Rateio! "),
                     plat::MsgType::Error);
        }
    }
    if (centro == 0 && !objeto.isNull()) {
        objeto.clear();
        q.fieldByName(QStringLiteral("DESCRICAO_OBJETO_CUSTO")).clear();
    }
    if (empenho.isNull())
        return;
    auto valida = std::make_unique<plat::Query>();
    valida->sql().setText(QStringLiteral(
        "SELECT 1 FROM TALDA_GER.EMPENHO E "
        "JOIN TALDA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO "
        "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = "
        "1 "
        "AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR EXISTS (SELECT 1 FROM TALDA_FIS.FILIAL F "
        "WHERE F.CODIGO_EMPRESA = C.CODIGO_EMPRESA AND F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
        "AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"));
    valida->paramByName(QStringLiteral("CODIGO_EMPENHO")).setValue(empenho.value());
    valida->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA"))));
    valida->open();
    if (valida->isEmpty()) {
        abandona(
            QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no "
                           "Módulo Financeiro! É necessário configurá-la no cadastro de Plano de "
                           "Contas! "),
            plat::MsgType::Error);
    }
}

// A title that gives back a supplier advance may not, with what was paid on
// the advance and its other reimbursements, exceed the advance.
void TF_Titulo_Receber_Novo::validaAdiantamento() {
    plat::Query& q = *Q_Titulo_Receber;
    auto a = std::make_unique<plat::Query>();
    a->sql().setText(QStringLiteral(
        "SELECT A.DATA_CRIACAO, A.VALOR_ADIANTAMENTO, "
        "       (SELECT COALESCE(SUM(V.VALOR_PAGO), 0) FROM TALDA_MAT.VENCIMENTOS_NOTA V "
        "         WHERE V.SEQUENCIAL_NOTA_ENTRADA = A.SEQUENCIAL_NOTA_ENTRADA) VALOR_PAGO, "
        "       (SELECT COALESCE(SUM(T.VALOR), 0) FROM TALDA_FIN.ADIANTAMENTO_RESARCIMENTO O "
        "          JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "O.SEQUENCIAL_TITULO_RECEBER "
        "         WHERE O.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR "
        "           AND O.SEQUENCIAL_TITULO_RECEBER <> R.SEQUENCIAL_TITULO_RECEBER) OUTROS "
        "  FROM TALDA_FIN.ADIANTAMENTO_RESARCIMENTO R "
        "  JOIN TALDA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.ID_ADIANTAMENTO_FORNECEDOR = "
        "R.ID_ADIANTAMENTO_FORNECEDOR "
        " WHERE R.SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    a->paramByName(QStringLiteral("CHAVE"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CHAVE"))));
    a->open();
    if (a->isEmpty())
        return;
    const plat::Currency valor = q.fieldByName(QStringLiteral("VALOR")).asCurrency();
    const plat::Currency pago = a->fieldByName(QStringLiteral("VALOR_PAGO")).asCurrency();
    const plat::Currency outros = a->fieldByName(QStringLiteral("OUTROS")).asCurrency();
    const plat::Currency adiantamento =
        a->fieldByName(QStringLiteral("VALOR_ADIANTAMENTO")).asCurrency();
    if (centavosPar(valor + pago + outros) <= centavosPar(adiantamento))
        return;
    const QString formato = QStringLiteral("####0.00");
    abandona(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ") +
                 dataTexto(a->fieldByName(QStringLiteral("DATA_CRIACAO")).asDateTime().date()) +
                 QStringLiteral(".A somatória dos ressarcimentos: ") +
                 plat::fmt::formatFloat(formato, valor + outros) +
                 QStringLiteral(" com valor compensado :") + plat::fmt::formatFloat(formato, pago) +
                 QStringLiteral(", ultrapassa o valor do adiantamento:") +
                 plat::fmt::formatFloat(formato, adiantamento) +
                 QStringLiteral(". Por Favor, verifique!"),
             plat::MsgType::Warning);
}

void TF_Titulo_Receber_Novo::validaPartes() {
    plat::Query& q = *Q_Titulo_Receber;
    auto ativa = [](const QString& tabela, const QString& chave, const plat::Value& codigo) {
        const plat::Value entidade =
            frame::LookupValue(tabela, QStringLiteral("ID_ENTIDADE"), chave, QString(), codigo);
        return !entidade.isNull() && frame::EntidadeAtiva(entidade.toInt()) == 1;
    };
    const plat::Field& cliente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE"));
    if (cliente.asFloat() > 0 &&
        !q.fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
               cliente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
    const plat::Field& emitente = q.fieldByName(QStringLiteral("CODIGO_CLIENTE_EMITENTE"));
    if (!emitente.isNull() && !q.fieldByName(QStringLiteral("EMITENTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
               emitente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
    const plat::Field& agente = q.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE"));
    if (!agente.isNull() &&
        !q.fieldByName(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE")).asString().isEmpty() &&
        !ativa(QStringLiteral("TALDA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
               agente.value())) {
        abandona(
            QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o "
                           "Cadastro de Entidades! "),
            plat::MsgType::Error);
    }
}

// A manual title may be dated only within the company's window back from today.
void TF_Titulo_Receber_Novo::validaDataEmissao() {
    plat::Query& q = *Q_Titulo_Receber;
    if (q.state() != plat::DataSet::State::Insert ||
        q.fieldByName(QStringLiteral("ORIGEM")).asString() != QLatin1String("D")) {
        return;
    }
    const int dias = diasEmissaoTituloAvulso();
    if (dias <= 0)
        return;
    const QDate hoje = plat::Clock::now().date();
    const QDate primeira = hoje.addDays(-dias);
    const QDate emissao = q.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime().date();
    if (emissao.isValid() && emissao >= primeira && emissao <= hoje) {
        frame::SetEditsWritable(detalhe_->DBDateEdit1, false);
        return;
    }
    plat::messageBox(QStringLiteral("Data de Emissão não permitida!\n Informe uma data entre ") +
                         dataTexto(primeira) + QStringLiteral(" e ") + dataTexto(hoje),
                     QStringLiteral("Atenção"), plat::MsgType::Warning, plat::Btn::Ok);
    throw plat::SilentAbort();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost() {
    if (!vSelecao && !prorrogando_) {
        plat::Query& q = *Q_Titulo_Receber;
        id_adiantamento_fornecedor = 0;
        if (frame::ConfigValue(QStringLiteral("UTILIZA_REPLICACAO_DADOS")).toInt() == 1 &&
            !q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).isNull()) {
            frame::SetEditsWritable(detalhe_->DBEdit30, false);
            detalhe_->b_empresa->setEnabled(false);
        }
        detalhe_->old_banco = q.fieldByName(QStringLiteral("CODIGO_BANCO")).asFloat();
        detalhe_->old_conta = q.fieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).asFloat();
        prorrogaVencimento();
    }
    vSelecao = false;
}

// A due date that falls on a day the company does not work moves to the
// next one. The record is posted again; the save that posted it writes it.
void TF_Titulo_Receber_Novo::prorrogaVencimento() {
    plat::Query& q = *Q_Titulo_Receber;
    const plat::Field& vencimento = q.fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (vencimento.isNull())
        return;
    auto p = std::make_unique<plat::Query>();
    p->sql().setText(
        QStringLiteral("SELECT PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:CODIGO_EMPRESA, "
                       ":DATA_VENCIMENTO) DATA FROM DUAL"));
    p->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setValue(valorDe(q.fieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))));
    p->paramByName(QStringLiteral("DATA_VENCIMENTO")).setAsDate(vencimento.asDateTime().date());
    p->open();
    if (p->isEmpty() || p->field(0).isNull())
        return;
    const QDate nova = p->field(0).asDateTime().date();
    if (nova == vencimento.asDateTime().date())
        return;
    prorrogando_ = true;
    try {
        q.edit();
        q.fieldByName(QStringLiteral("DATA_VENCIMENTO"))
            .setAsDateTime(QDateTime(nova, QTime(0, 0)));
        q.post();
    } catch (...) {
        prorrogando_ = false;
        throw;
    }
    prorrogando_ = false;
}

}  // namespace receivables

// ------------------------------------------------------------------ the grid

namespace receivables {

namespace {

// A column's key (its name less the view's) and what the statement orders by.
const std::pair<const char*, const char*> kOrdemPorColuna[] = {
    {"Empresa", "TITULO_RECEBER.CODIGO_EMPRESA"},
    {"Chave", "CHAVE"},
    {"Especie", "ESPECIE_TITULO.CODIGO_ESPECIE"},
    {"Numero", "TITULO_RECEBER.NUMERO_TITULO"},
    {"Cliente", "TITULO_RECEBER.CODIGO_CLIENTE"},
    {"Favorecido", "DESCRICAO_TITULO"},
    {"Cidade", "CIDADE_CLIENTE"},
    {"Vencimento", "TITULO_RECEBER.DATA_VENCIMENTO"},
    {"Moeda", "INDICE.CIFRA"},
    {"Valor", "TITULO_RECEBER.VALOR"},
    {"Gerado", "TR_BOLETO.GERADO"},
    {"EspecieCobranca", "ESPECIE_COBRANCA.DESCRICAO"},
    {"ValorCancelado", "VALOR_CANCELADO"},
    {"ValorRecebido", "VALOR_RECEBIDO_GRID"},
    {"ValorAtualizado", "VALOR_ATUALIZADO"},
    {"Emissao", "TITULO_RECEBER.DATA_EMISSAO"},
    {"TipoBaixa", "TITULO_RECEBER.CODIGO_TIPO_BAIXA"},
    {"Empenho", "TITULO_RECEBER.CODIGO_EMPENHO"},
    {"Liquidacao", "TITULO_RECEBER.DATA_BAIXA"},
    {"Bordero", "TITULO_RECEBER.SEQUENCIAL_BORDERO"},
    {"DataBaixa", "TITULO_RECEBER.DATA_BAIXA"},
    {"TipoCobranca", "ESPECIE_COBRANCA.TIPO"},
    {"QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS"},
    {"QTDE_BOLETOS", "QTDE_BOLETOS"},
    {"NUMERO_ORDEM_VENDA", "RT.NUMERO_ORDEM_VENDA"},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "RT.NUMERO_REFERENCIA_FRIGORIFICO"},
    {"NUMERO_REFERENCIA_CLIENTE", "RT.NUMERO_REFERENCIA_CLIENTE"},
};

}  // namespace

void TF_Titulo_Receber_Novo::criaSelecao() {
    auto* painel = new plat::Panel(QStringLiteral("pnlSelecao"), body());
    auto* linha = new QHBoxLayout(painel);
    b_SelecionarTodos = new plat::Button(QStringLiteral("b_SelecionarTodos"),
                                         QStringLiteral("Selecionar Todos"), painel);
    b_DesmarcarTodos = new plat::Button(QStringLiteral("b_DesmarcarTodos"),
                                        QStringLiteral("Desmarcar Todos"), painel);
    b_InverterSelecao = new plat::Button(QStringLiteral("b_InverterSelecao"),
                                         QStringLiteral("Inverter Seleção"), painel);
    linha->addWidget(b_SelecionarTodos);
    linha->addWidget(b_DesmarcarTodos);
    linha->addWidget(b_InverterSelecao);
    linha->addStretch(1);
    bodyLayout()->addWidget(painel);
}

// Settled titles black; open ones red once past due, blue up to the due day.
void TF_Titulo_Receber_Novo::corLinha(const plat::GridViewColumn&, plat::CellStyle& style) {
    const plat::Query& q = *Q_Titulo_Receber;
    QFont fonte = view_TituloReceber->font();
    fonte.setBold(false);
    style.font = fonte;
    style.fontSet = true;
    style.foreground = Qt::black;
    if (!q.fieldByName(QStringLiteral("DATA_BAIXA")).isNull())
        return;
    const QDate vencimento = q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date();
    style.foreground = vencimento < plat::Clock::now().date() ? QColor(Qt::red) : QColor(Qt::blue);
}

std::vector<int> TF_Titulo_Receber_Novo::linhasMarcadas() const {
    std::vector<int> marcadas;
    const plat::Query& q = *Q_Titulo_Receber;
    if (!q.active())
        return marcadas;
    const int check = q.fieldByName(QStringLiteral("check")).index();
    for (int row : view_TituloReceber->rowsInViewOrder()) {
        if (q.valueAt(row, check).toString() == QLatin1String("1"))
            marcadas.push_back(row);
    }
    return marcadas;
}

// Each row of the view through the dataset, posted at once; a selection,
// so the title's own checks do not run.
void TF_Titulo_Receber_Novo::marcaLinhas(const std::function<int(int atual)>& novo) {
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active())
        return;
    const std::vector<int> linhas = view_TituloReceber->rowsInViewOrder();
    view_TituloReceber->beginUpdate();
    try {
        for (int row : linhas) {
            q.setRecNo(row + 1);
            plat::Field& check = q.fieldByName(QStringLiteral("check"));
            const int valor = novo(int(check.asInteger()));
            vSelecao = true;
            q.edit();
            check.setValue(plat::Value(valor));
            q.post();
        }
    } catch (...) {
        vSelecao = false;
        view_TituloReceber->endUpdate();
        throw;
    }
    vSelecao = false;
    view_TituloReceber->endUpdate();
}

void TF_Titulo_Receber_Novo::b_SelecionarTodosClick() {
    marcaLinhas([](int) { return 1; });
}

void TF_Titulo_Receber_Novo::b_DesmarcarTodosClick() {
    marcaLinhas([](int) { return 0; });
}

void TF_Titulo_Receber_Novo::b_InverterSelecaoClick() {
    marcaLinhas([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_Titulo_Receber_Novo::view_TituloReceberTitleClick(const plat::GridViewColumn& column) {
    QString chave = column.name;
    chave.remove(0, view_TituloReceber->objectName().size());
    QString expressao;
    for (const auto& [k, e] : kOrdemPorColuna) {
        if (chave == QLatin1String(k))
            expressao = QString::fromLatin1(e);
    }
    if (expressao.isEmpty())
        return;  // "Gerar" and unknown columns keep the order
    plat::WaitCursor wait;
    plat::Query& q = *Q_Titulo_Receber;
    const QString atual = q.sql().text();
    q.close();
    if (expressao != cxcampoGrid)
        cxcampoGrid = expressao;
    const bool descendente = atual.contains(QStringLiteral("ORDER BY ") + expressao +
                                            QStringLiteral(" ASC /* ORDER ASC */"));
    // The designed statement ends with its ordering mark, the only line of
    // the outer query that orders; the sub-queries keep theirs.
    QStringList linhas = sql_anterior.split(QLatin1Char('\n'));
    for (QString& l : linhas) {
        if (l.contains(QStringLiteral("/*ORDENACAO*/")) ||
            l.contains(QStringLiteral("/* Clausula ORDER BY */")))
            l.clear();
    }
    linhas << QStringLiteral("/* Clausula ORDER BY */")
           << QStringLiteral("ORDER BY ") + expressao +
                  (descendente ? QStringLiteral(" DESC /* ORDER DESC */")
                               : QStringLiteral(" ASC /* ORDER ASC */"));
    q.sql().setText(linhas.join(QLatin1Char('\n')));
    const bool ordenacaoGrade = fg_OrdenacaoGrid;
    fg_OrdenacaoGrid = false;
    try {
        q.open();
    } catch (...) {
        fg_OrdenacaoGrid = ordenacaoGrade;
        throw;
    }
    fg_OrdenacaoGrid = ordenacaoGrade;
}

void TF_Titulo_Receber_Novo::GeradoButtonClick() {
    auto* f = plat::Form::create<TF_Titulo_Receber_Inconsistencias>(this);
    try {
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

// A title that already had boletos: its stored boleto printed or previewed
// with the answers of the batch's dialog, which the first such title shows.
void TF_Titulo_Receber_Novo::boletoGeradoLinha(double chave) {
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe_;
    plat::Query& q = *Q_Titulo_Receber;
    apagaInconsistencias(chave);
    if (q.fieldByName(QStringLiteral("TIPO_COBRANCA")).asString() != QLatin1String("CO")) {
        InsereInconsistencia(chave, QStringLiteral("Somente é permitido gerar boletos para títulos "
                                                   "de Espécie Cobrança do Tipo Cobrança!"));
        return;
    }
    if (!q.fieldByName(QStringLiteral("DATA_BAIXA")).isNull()) {
        InsereInconsistencia(chave,
                             QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
        return;
    }
    if (d.vMostrouTelaImpressaoBoleto) {
        auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
        try {
            servico->ImpressaoBoletoPelaTelaTituloReceber = true;
            servico->Empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
            servico->ImprimeBoletoGerado(chave, ImprimeVisualiza == QLatin1String("V"));
        } catch (...) {
            servico->release();
            throw;
        }
        servico->release();
        return;
    }
    auto* dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    try {
        dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
        dialogo->setSequencialTitulo(chave);
        dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
        dialogo->showModal();
        d.vMostrouTelaImpressaoBoleto = true;
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

void TF_Titulo_Receber_Novo::b_BoletoClick() {
    plat::Query& q = *Q_Titulo_Receber;
    const std::vector<int> marcadas = linhasMarcadas();
    if (marcadas.empty()) {
        plat::messageDlg(QStringLiteral("Nenhum título foi selecionado."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    const QString s = marcadas.size() > 1 ? QStringLiteral("s") : QString();
    if (plat::messageDlg(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") +
                             s + QStringLiteral(" do") + s + QStringLiteral(" Título") + s +
                             QStringLiteral(" selecionado") + s + QStringLiteral("?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe_;
    view_TituloReceber->beginUpdate();
    const int boletos = q.fieldByName(QStringLiteral("QTDE_BOLETOS")).index();
    const int chaveCampo = q.fieldByName(QStringLiteral("CHAVE")).index();
    BoletosNovos = 0;
    std::vector<plat::Value> chaves;
    for (int row : marcadas) {
        if (q.valueAt(row, boletos).toString() == QLatin1String("0"))
            ++BoletosNovos;
        chaves.push_back(q.valueAt(row, chaveCampo));
    }
    d.vMostrouTelaImpressaoBoleto = false;
    // The batch's homologation problems, title after title, start from none.
    d.vErroHomologacao = false;
    boleto::LimparDivergenciasHomologacao();
    auto limpa = [&] {
        d.ImpressaoBoletoPelaTelaTituloReceber = false;
        q.close();
        q.open();
        view_TituloReceber->endUpdate();
    };
    try {
        if (BoletosNovos > 0) {
            d.ImpressaoBoletoPelaTelaTituloReceber = true;
            d.onShow(d);
            d.btnNovoBoletoClick();
            d.ImpressaoBoletoPelaTelaTituloReceber = false;
            if (boleto::F_Titulo_Receber_Novo_Detalhe_Boleto)
                boleto::F_Titulo_Receber_Novo_Detalhe_Boleto->release();
        }
        d.ImpressaoBoletoPelaTelaTituloReceber = true;
        for (const plat::Value& chave : chaves) {
            if (!q.locate(QStringLiteral("CHAVE"), {chave}))
                continue;
            if (q.fieldByName(QStringLiteral("check")).asString() != QLatin1String("1") ||
                q.fieldByName(QStringLiteral("QTDE_BOLETOS")).asString() == QLatin1String("0"))
                continue;
            try {
                boletoGeradoLinha(chave.toDouble());
            } catch (const plat::SilentAbort&) {
            } catch (const std::exception& e) {
                InsereInconsistencia(chave.toDouble(), QString::fromUtf8(e.what()));
            }
        }
        if (d.vErroHomologacao) {
            auto* relatorio = plat::Form::create<boleto::TF_Rel_DivergenciaHomologacao>(this);
            try {
                relatorio->Pr_ImprimeDivergenciaHomologacao();
            } catch (...) {
                relatorio->release();
                throw;
            }
            relatorio->release();
        }
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

}  // namespace receivables

// ------------------------------------------------------------------ export, printing,
// the manual title's report and reopening

namespace receivables {

namespace {

// The blocks that ended in COMMIT: the statements, then the session's commit,
// which takes whatever else the screen had pending too.
void commitaComoOBlocoDaLista() {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    if (db.inTransaction())
        db.commit();
}

void mostraNoPreview(QWidget* dono, plat::report::Report& relatorio) {
    auto* preview = plat::Form::create<forms::TF_Preview>(dono);
    try {
        preview->Execute(relatorio);
    } catch (...) {
        preview->release();
        throw;
    }
    preview->release();
}

// The PDF of the report as the title's one attachment: replaced when there is
// one, added otherwise.
void guardaAnexo(qint64 chave, const QString& nome, const QByteArray& pdf) {
    plat::Query u;
    u.sql().setText(QStringLiteral(
        "UPDATE TALDA_FIN.TITULO_RECEBER_ANEXO SET NOME_RELATORIO = :NOME_RELATORIO, "
        "RELATORIO_APROVACAO = :RELATORIO_APROVACAO "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER"));
    u.paramByName(QStringLiteral("NOME_RELATORIO")).setAsString(nome);
    u.paramByName(QStringLiteral("RELATORIO_APROVACAO")).setAsBytes(pdf);
    u.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
    u.execSql();
    if (u.rowsAffected() == 0) {
        plat::Query i;
        i.sql().setText(QStringLiteral(
            "INSERT INTO TALDA_FIN.TITULO_RECEBER_ANEXO (ID_TITULO_RECEBER_ANEXO, "
            "SEQUENCIAL_TITULO_RECEBER, NOME_RELATORIO, RELATORIO_APROVACAO) "
            "VALUES (nextval('talda_fin.sq_titulo_receber_anexo'), :SEQUENCIAL_TITULO_RECEBER, "
            ":NOME_RELATORIO, :RELATORIO_APROVACAO)"));
        i.paramByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).setAsInteger(chave);
        i.paramByName(QStringLiteral("NOME_RELATORIO")).setAsString(nome);
        i.paramByName(QStringLiteral("RELATORIO_APROVACAO")).setAsBytes(pdf);
        i.execSql();
    }
    commitaComoOBlocoDaLista();
}

}  // namespace

void TF_Titulo_Receber_Novo::criaExportacao() {
    Q_RelatorioTituloReceber = std::make_unique<plat::Query>();
    Q_RelatorioTituloReceber->setName(QStringLiteral("Q_RelatorioTituloReceber"));
    Q_RelatorioTituloReceber->sql().setText(SqlRelatorioTituloReceber());
    Exportar1 = PopupMenu1->addItem(QStringLiteral("Exportar1"), QStringLiteral("Exportar"), {},
                                    [this] { b_exportar->click(); });
    // Printing needs a title listed.
    DS_Titulo_Receber->listen([this](plat::DataEvent e, plat::Field*) {
        if (e != plat::DataEvent::FieldChanged && e != plat::DataEvent::UpdateRecord)
            habilitaImpressao();
    });
}

void TF_Titulo_Receber_Novo::habilitaImpressao() {
    const plat::Query& q = *Q_Titulo_Receber;
    B_Print->setEnabled(q.active() && !q.isEmpty());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_Titulo_Receber_Novo::b_exportarClick() {
    plat::FileDialogOptions opcoes;
    opcoes.title = QStringLiteral("Exportar");
    opcoes.filter = QStringLiteral("Arquivos CSV|*.csv|Todos os arquivos|*.*");
    if (!plat::Dialogs::current().openFile(opcoes))
        opcoes.fileName.clear();
    if (opcoes.fileName.trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"),
                         plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active() || q.isEmpty()) {
        plat::messageDlg(QStringLiteral("Não há dados para serem gerados !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    {
        plat::WaitCursor espera;
        q.fetchAll();
        ExportaTitulosCsv(q, opcoes.fileName + QStringLiteral(".csv"));
    }
    plat::messageDlg(QStringLiteral("Arquivo gerado !"), plat::MsgType::Information, plat::Btn::Ok);
}

void TF_Titulo_Receber_Novo::B_PrintClick() {
    forms::TF_EntryGrid2::B_PrintClick();
    plat::Query& q = *Q_Titulo_Receber;
    RelatorioTitulos relatorio(q);
    relatorio.ppAbertos->checked = CheckBox1->checked();
    relatorio.ppLiquidados->checked = CheckBox2->checked();
    relatorio.ppVencidos->checked = CheckBox3->checked();
    relatorio.ppNomeUsuario->caption = frame::CurrentDbUser().trimmed();
    relatorio.ppLblEmpresa->caption = DBLookupComboBox1->currentText();
    try {
        relatorio.ppLogo->picture = frame::CompanyLogo();
    } catch (...) {
    }
    // The list stays still while the report goes through its rows.
    plat::WaitCursor espera;
    view_TituloReceber->setUpdatesEnabled(false);
    struct Descongela {
        QWidget* w;
        ~Descongela() { w->setUpdatesEnabled(true); }
    } descongela{view_TituloReceber};
    if (fg_OrdenacaoGrid && !OrdenacaoCxGrid.isEmpty()) {
        q.close();
        q.open();
    }
    mostraNoPreview(this, relatorio);
}

void TF_Titulo_Receber_Novo::GeraRelatorio(int GeraArquivo, const QDate& Data, double Chave) {
    plat::Query& q = *Q_RelatorioTituloReceber;
    q.close();
    q.paramByName(QStringLiteral("HOJE")).setAsDateTime(QDateTime(Data, QTime(0, 0)));
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(qint64(Chave));
    q.open();
    struct Fecha {
        plat::Query& q;
        ~Fecha() { q.close(); }
    } fecha{q};
    if (q.isEmpty()) {
        if (GeraArquivo == 0) {
            plat::messageDlg(QStringLiteral("Não Existe dados para ser impresso."),
                             plat::MsgType::Information, plat::Btn::Ok);
        }
        return;
    }
    RelatorioTituloManual relatorio(q);
    if (GeraArquivo != 1) {
        mostraNoPreview(this, relatorio);
        return;
    }
    // Made in the temporary folder and gone on every road.
    const QString nome =
        q.fieldByName(QStringLiteral("ARQUIVO")).asString() + QStringLiteral(".PDF");
    const QString caminho = QDir(frame::DiretorioTemporario()).filePath(nome);
    struct Apaga {
        QString caminho;
        ~Apaga() { QFile::remove(caminho); }
    } apaga{caminho};
    relatorio.exportPdf(caminho);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw plat::Error(QStringLiteral("Não foi possível ler o arquivo ") + caminho +
                          QStringLiteral(": ") + arquivo.errorString());
    const QByteArray pdf = arquivo.readAll();
    arquivo.close();
    guardaAnexo(qint64(Chave), nome, pdf);
}

void TF_Titulo_Receber_Novo::b_reaberturaClick() {
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active() || q.isEmpty())
        return;
    const qint64 usuario = frame::CodigoUsuarioAtual();
    const qint64 chave = q.fieldByName(QStringLiteral("CHAVE")).asInteger();
    const plat::Value especie = q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).value();
    plat::Query antigo;
    antigo.sql().setText(QStringLiteral(
        "SELECT NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO, DATA_VENCIMENTO, "
        "DATA_VENCIMENTO_ORIGINAL, VALOR, MULTA, MORA_DIARIA, DESCONTO, DATA_DESCONTO, "
        "ABATIMENTO, DESPESAS, NUMERO_TITULO_BANCO, CODIGO_EMPRESA_LOCAL, CODIGO_REPRESENTANTE, "
        "COMISSAO, TERMO_RESPONSABILIDADE, SEQUENCIAL_ESPECIE_TITULO "
        "FROM TALDA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"));
    antigo.paramByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    antigo.open();
    if (antigo.isEmpty())
        return;
    q.insert();
    auto copia = [&](const char* campo) {
        const plat::Field& de = antigo.fieldByName(QString::fromLatin1(campo));
        if (!de.isNull())
            q.fieldByName(QString::fromLatin1(campo)).setValue(de.value());
    };
    for (const char* campo :
         {"CODIGO_CLIENTE", "CODIGO_EMPENHO", "DATA_VENCIMENTO", "DATA_VENCIMENTO_ORIGINAL",
          "VALOR", "MULTA", "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "ABATIMENTO", "DESPESAS",
          "NUMERO_TITULO_BANCO", "CODIGO_EMPRESA_LOCAL", "CODIGO_REPRESENTANTE", "COMISSAO",
          "TERMO_RESPONSABILIDADE", "SEQUENCIAL_ESPECIE_TITULO"}) {
        copia(campo);
    }
    q.fieldByName(QStringLiteral("NUMERO_TITULO"))
        .setAsString(antigo.fieldByName(QStringLiteral("NUMERO_TITULO")).asString() +
                     QStringLiteral("-1"));
    q.fieldByName(QStringLiteral("CODIGO_ESPECIE")).setValue(especie);
    q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_ANTERIOR")).setAsInteger(chave);
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    q.fieldByName(QStringLiteral("DATA_REABERTURA")).setAsDateTime(hoje);
    q.fieldByName(QStringLiteral("DATA_EMISSAO")).setAsDateTime(hoje);
    q.fieldByName(QStringLiteral("ORIGEM")).setAsString(QStringLiteral("D"));
    q.fieldByName(QStringLiteral("USUARIO_REABERTURA")).setAsString(QString::number(usuario));
    q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).setValue(frame::CurrentCompany());
    detalhe_->AlteraRegistro(q);
}

}  // namespace receivables
