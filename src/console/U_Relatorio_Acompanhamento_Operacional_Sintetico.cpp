#include "console/U_Relatorio_Acompanhamento_Operacional_Sintetico.h"

#include <tuple>

#include "core/Fmt.h"
#include "db/Field.h"
#include "ui/Clock.h"

namespace console {

using namespace plat::report;

namespace {

const QString kMoeda = QStringLiteral("##,###,##0.00");
constexpr int kFonte = 7;

const char* const kDiaBase =
    "CAST(CASE WHEN CAST(:CRITERIO AS integer) = 0 THEN CAST(:DATA AS timestamp) "
    "ELSE LOCALTIMESTAMP END AS pg_catalog.date)";

// Rows the user sees through his sales teams ('E') or sales regions ('R'):
// the regions any user works in, or only his own. %1 is the branch's alias.
QString visibilidade(const QString& a, bool todasAsRegioes) {
    return QStringLiteral(R"(
           AND (CAST(:REPRESENTANTE AS numeric) = 0 OR %1.CODIGO_REPRESENTANTE = CAST(:REPRESENTANTE AS numeric))
           AND ((V.FILTRO_DIGITACAO_PEDIDO = 'E'
                 AND EXISTS (SELECT 1 FROM TALDA_VEN.EQUIPE_VENDA_MEMBRO M
                               JOIN TALDA_VEN.EQUIPE_VENDA EV ON EV.CODIGO_EQUIPE_VENDA = M.CODIGO_EQUIPE_VENDA
                               JOIN TALDA_VEN.EQUIPE_VENDA_USUARIO U ON U.CODIGO_EQUIPE_VENDA = EV.CODIGO_EQUIPE_VENDA
                              WHERE M.CODIGO_REPRESENTANTE = %1.CODIGO_REPRESENTANTE
                                AND U.USERNAME = SESSION_USER
                                AND (CAST(:CODIGO_EQUIPE_VENDA AS numeric) = 0
                                     OR EV.CODIGO_EQUIPE_VENDA = CAST(:CODIGO_EQUIPE_VENDA AS numeric))))
             OR (V.FILTRO_DIGITACAO_PEDIDO = 'R'
                 AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_USUARIO RU
                              WHERE RU.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA%2
                                AND (CAST(:REGIAO AS numeric) = 0
                                     OR RU.SEQUENCIAL_REGIAO_VENDA = CAST(:REGIAO AS numeric)))))
)")
        .arg(a, todasAsRegioes
                    ? QString()
                    : QStringLiteral(
                          "\n                                AND RU.USUARIO = SESSION_USER"));
}

QString partes(const QString& a, const QString& vencimento) {
    return QStringLiteral(
               R"(           /*EMPRESA(I)*/ AND %1.CODIGO_EMPRESA IN (SELECT CI.NUMERO FROM TALDA.CLAUSULA_IN CI WHERE CI.CHAVE = 10) /*EMPRESA(F)*/
           /*DIAS_VENCIMENTO(I)*/ AND %2 BETWEEN CAST(:DATA AS timestamp) - CAST(:DIAS2 AS integer) * INTERVAL '1 day'
                                          AND CAST(:DATA AS timestamp) - CAST(:DIAS AS integer) * INTERVAL '1 day' /*DIAS_VENCIMENTO(F)*/
           /*PERIODO_VENCIMENTO(I)*/ AND %2 BETWEEN CAST(:INI_VENCIMENTO AS timestamp) AND CAST(:FIM_VENCIMENTO AS timestamp) /*PERIODO_VENCIMENTO(F)*/
           /*REGUA_COBRANCA(I)*/ AND %2 < date_trunc('day', LOCALTIMESTAMP) /*REGUA_COBRANCA(F)*/)")
        .arg(a, vencimento);
}

// The unsettled titles in the criteria; PENDENTE marks those with an open
// and an updated value.
QString titulos(bool todasAsRegioes) {
    return QStringLiteral(
               R"(SELECT 'TIT' ESPECIE, T.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,
                       R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.VALOR,
                       PKG_TITULO_RECEBER.ABERTO(T) ABERTO, PKG_TITULO_RECEBER.ATUALIZADO(T, PF) ATUALIZADO,
                       CASE WHEN PKG_TITULO_RECEBER.ABERTO(T) <> 0 AND PKG_TITULO_RECEBER.ATUALIZADO(T, PF) <> 0
                            THEN 1 ELSE 0 END PENDENTE,
                       %1 - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) ATRASO
                  FROM TALDA_FIN.TITULO_RECEBER T
                  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
                  JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
                  JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                 WHERE T.DATA_BAIXA IS NULL
                   AND T.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E))")
               .arg(QLatin1String(kDiaBase)) +
           visibilidade(QStringLiteral("T"), todasAsRegioes) +
           partes(QStringLiteral("T"), QStringLiteral("T.DATA_VENCIMENTO"));
}

// The unsettled cheques in the criteria: each one is pending.
QString cheques(bool todasAsRegioes) {
    return QStringLiteral(
               R"(SELECT 'CHE', CHE.CODIGO_CLIENTE, C.RAZAO_SOCIAL, R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL,
                       CHE.VALOR, PKG_CHEQUE_PRE.ABERTO(CHE), PKG_CHEQUE_PRE.ATUALIZADO(CHE, PF), 1,
                       %1 - CAST(CHE.VENCIMENTO AS pg_catalog.date)
                  FROM TALDA_FIN.CHEQUE_PRE CHE
                  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CHE.CODIGO_CLIENTE
                  JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CHE.CODIGO_REPRESENTANTE
                  JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
                  LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
                 WHERE CHE.DATA_BAIXA IS NULL
                   AND CHE.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E))")
               .arg(QLatin1String(kDiaBase)) +
           visibilidade(QStringLiteral("CHE"), todasAsRegioes) +
           partes(QStringLiteral("CHE"), QStringLiteral("CHE.VENCIMENTO"));
}

// Everything the client owes, whatever the criteria.
QString global(bool comCheques) {
    QString texto = QStringLiteral(R"(
         CROSS JOIN LATERAL (
               SELECT ROUND(NVL(SUM(A.ABERTO), 0), 2) VALOR_ABERTO,
                      ROUND(NVL(SUM(A.ATUALIZADO), 0), 2) VALOR_ATUALIZADO,
                      COUNT(*) QUANTIDADE
                 FROM (SELECT PKG_TITULO_RECEBER.ABERTO(T) ABERTO, PKG_TITULO_RECEBER.ATUALIZADO(T, PF) ATUALIZADO
                         FROM TALDA_FIN.TITULO_RECEBER T
                         LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                        WHERE T.CODIGO_CLIENTE = X.CODIGO_CLIENTE AND T.DATA_BAIXA IS NULL)");
    if (comCheques) {
        texto += QStringLiteral(R"(
                       UNION ALL
                       SELECT PKG_CHEQUE_PRE.ABERTO(CHE), PKG_CHEQUE_PRE.ATUALIZADO(CHE, PF)
                         FROM TALDA_FIN.CHEQUE_PRE CHE
                         LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
                        WHERE CHE.CODIGO_CLIENTE = X.CODIGO_CLIENTE AND CHE.DATA_BAIXA IS NULL)");
    }
    return texto + QStringLiteral(") A) G");
}

void pequeno(TextItem& t, bool negrito = false) {
    t.font.setPointSize(kFonte);
    t.font.setBold(negrito);
    t.autoSize = false;
}

Label& rotulo(Band& band, const QString& nome, const QRectF& r, const QString& texto,
              bool negrito = false, Qt::Alignment alinhamento = Qt::AlignLeft) {
    Label& l = band.addLabel(nome, r, texto);
    pequeno(l, negrito);
    l.alignment = alinhamento;
    return l;
}

struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    Qt::Alignment alinhamento;
    bool moeda;
};

const Coluna kColunas[] = {
    {"Cliente", "RAZAO_SOCIAL_CLIENTE", 200, Qt::AlignLeft, false},
    {"Valor Aberto", "VALOR_ABERTO", 62, Qt::AlignRight, true},
    {"Qtde Tit.", "QUANTIDADE", 44, Qt::AlignRight, false},
    {"Valor Original", "VALOR_PENDENCIA", 62, Qt::AlignRight, true},
    {"Qtde Pend", "ATRASO_PENDENCIA", 44, Qt::AlignRight, false},
    {"Atraso", "ATRASO", 32, Qt::AlignRight, false},
    {"Situação do Cliente", "BLOQUEIO_CLIENTE", 90, Qt::AlignLeft, false},
    {"Total Aberto", "TOTAL_ABERTO", 62, Qt::AlignRight, true},
    {"Atualizado", "TOTAL_ATUALIZADO", 62, Qt::AlignRight, true},
};
constexpr double kEspaco = 4;
constexpr int kValorOriginal = 3, kQtdePend = 4, kTotalAberto = 7, kAtualizado = 8;

double esquerdaDa(int coluna) {
    double x = 0;
    for (int i = 0; i < coluna; ++i)
        x += kColunas[i].largura + kEspaco;
    return x;
}

QRectF caixaDa(int coluna, double y) {
    return QRectF(esquerdaDa(coluna), y, kColunas[coluna].largura, 12);
}

}  // namespace

QString textoRelTodos(bool todasAsRegioes, bool comCheques) {
    QString linhas = titulos(todasAsRegioes);
    if (comCheques)
        linhas += QStringLiteral("\n                UNION ALL\n                ") +
                  cheques(todasAsRegioes);
    return QStringLiteral(
               R"(SELECT /*PRG# 3498*/ X.CODIGO_CLIENTE, X.RAZAO_SOCIAL_CLIENTE, X.CODIGO_REPRESENTANTE,
       X.RAZAO_SOCIAL_REPRESENTANTE, X.ATRASO_DEBITO, X.VALOR_DEBITO, X.ATRASO_PENDENCIA, X.VALOR_PENDENCIA,
       X.TOTAL_ABERTO, X.TOTAL_ATUALIZADO,
       SUM(X.VALOR_PENDENCIA) OVER (PARTITION BY X.CODIGO_REPRESENTANTE) VALOR_PENDENCIA_REPRESENTANTE,
       SUM(X.TOTAL_ABERTO) OVER (PARTITION BY X.CODIGO_REPRESENTANTE) TOTAL_ABERTO_REPRESENTANTE,
       SUM(X.TOTAL_ATUALIZADO) OVER (PARTITION BY X.CODIGO_REPRESENTANTE) TOTAL_ATUALIZADO_REPRESENTANTE,
       SUM(X.ATRASO_PENDENCIA) OVER (PARTITION BY X.CODIGO_REPRESENTANTE) ATRASO_PENDENCIA_REPRESENTANTE,
       X.ATRASO,
       PKG_CLIENTE.ULTIMA_OCORRENCIA(X.CODIGO_CLIENTE) HISTORICO,
       G.VALOR_ABERTO, G.VALOR_ATUALIZADO, G.QUANTIDADE,
       NVL(SC.DESCRICAO, '0') BLOQUEIO_CLIENTE,
       SESSION_USER USUARIO
  FROM (SELECT P.CODIGO_CLIENTE, MAX(P.RAZAO_SOCIAL_CLIENTE) RAZAO_SOCIAL_CLIENTE,
               P.CODIGO_REPRESENTANTE, MAX(P.RAZAO_SOCIAL_REPRESENTANTE) RAZAO_SOCIAL_REPRESENTANTE,
               COUNT(*) FILTER (WHERE P.ESPECIE = 'TIT') ATRASO_DEBITO,
               NVL(SUM(P.VALOR) FILTER (WHERE P.ESPECIE = 'TIT'), 0) VALOR_DEBITO,
               COUNT(*) FILTER (WHERE P.PENDENTE = 1) ATRASO_PENDENCIA,
               NVL(SUM(P.VALOR) FILTER (WHERE P.PENDENTE = 1), 0) VALOR_PENDENCIA,
               ROUND(NVL(SUM(P.ABERTO) FILTER (WHERE P.PENDENTE = 1), 0), 2) TOTAL_ABERTO,
               ROUND(NVL(SUM(P.ATUALIZADO) FILTER (WHERE P.PENDENTE = 1), 0), 2) TOTAL_ATUALIZADO,
               GREATEST(NVL(MAX(P.ATRASO), 0), 0) ATRASO
          FROM ()") +
           linhas + QStringLiteral(R"(
               ) P
         GROUP BY P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE) X
  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = X.CODIGO_CLIENTE
  LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE)") +
           global(comCheques) + QStringLiteral(R"(
 WHERE G.VALOR_ABERTO > 0
 ORDER BY X.RAZAO_SOCIAL_REPRESENTANTE, X.CODIGO_REPRESENTANTE, X.RAZAO_SOCIAL_CLIENTE, X.CODIGO_CLIENTE)");
}

TF_Relatorio_Acompanhamento_Operacional_Sintetico::
    TF_Relatorio_Acompanhamento_Operacional_Sintetico() {
    title = QStringLiteral("Acompanhamento de Inadimplência Gerencial - Sintético");
    QRLabel1->caption = title;
    const double w = contentWidth();
    QRLabelCodigo = &PageHeaderBand1->addLabel(
        QStringLiteral("QRLabelCodigo"), QRectF(w - 80, 38, 80, 12), QStringLiteral("FIN071"));
    pequeno(*QRLabelCodigo);
    QRLabelCodigo->alignment = Qt::AlignRight;
    Q_Relatorio.setName(QStringLiteral("Q_Relatorio"));
    dataSet = &Q_Relatorio;
    criaColunas();
    criaGrupos();
    criaRodape();
    beforePrint = [this](Report&, bool&) {
        F_Relatorio_DefaultBeforePrint();
        total_aberto = total_pendencia = total_atualizado = plat::Currency();
        total_qtde_pendencia = 0;
    };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaColunas() {
    QRBand2 = &addBand(BandKind::ColumnHeader, QStringLiteral("QRBand2"), 76);
    const double y = criaCriterios(*QRBand2, criterios) + 4;
    const double pendencia = esquerdaDa(kTotalAberto);
    rotulo(*QRBand2, QStringLiteral("QRLabelPendenciaGlobal"),
           QRectF(pendencia, y, esquerdaDa(kAtualizado + 1) - pendencia, 12),
           QStringLiteral("Pendência Global"), true, Qt::AlignCenter);
    for (size_t i = 0; i < std::size(kColunas); ++i) {
        const Coluna& c = kColunas[i];
        rotulo(*QRBand2, QStringLiteral("QRLabelColuna_") + QString::fromLatin1(c.campo),
               caixaDa(int(i), y + 13), QString::fromUtf8(c.titulo), true, c.alinhamento);
    }
    QRBand2->add<Line>(QStringLiteral("QRShapeColunas"), QRectF(0, y + 25, QRBand2->width(), 4));
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaGrupos() {
    QRGroup1 = &addBand(BandKind::GroupHeader, QStringLiteral("QRGroup1"), 18);
    QRGroup1->groupFields = QStringLiteral("CODIGO_REPRESENTANTE");
    rotulo(*QRGroup1, QStringLiteral("QRLabelAgente"), QRectF(0, 4, 40, 12),
           QStringLiteral("Agente:"), true);
    for (const auto& [nome, campo, x, largura] :
         {std::tuple{"QRDBTextCodigoRepresentante", "CODIGO_REPRESENTANTE", 42.0, 46.0},
          std::tuple{"QRDBTextRepresentante", "RAZAO_SOCIAL_REPRESENTANTE", 90.0, 400.0}}) {
        DataText& t = QRGroup1->addDataText(QString::fromLatin1(nome), QRectF(x, 4, largura, 12),
                                            &Q_Relatorio, QString::fromLatin1(campo));
        pequeno(t, true);
    }

    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 13);
    for (size_t i = 0; i < std::size(kColunas); ++i) {
        const Coluna& c = kColunas[i];
        DataText& t = DetailBand1->addDataText(
            QStringLiteral("QRDBText_") + QString::fromLatin1(c.campo), caixaDa(int(i), 0),
            &Q_Relatorio, QString::fromLatin1(c.campo));
        pequeno(t);
        t.alignment = c.alinhamento;
        if (c.moeda)
            t.mask = kMoeda;
    }
    DetailBand1->afterPrint = [this](Band&, bool impresso) {
        if (!impresso)
            return;
        auto campo = [this](const char* nome) -> plat::Field& {
            return Q_Relatorio.fieldByName(QString::fromLatin1(nome));
        };
        total_aberto += campo("TOTAL_ABERTO").asCurrency();
        total_pendencia += campo("VALOR_PENDENCIA").asCurrency();
        total_atualizado += campo("TOTAL_ATUALIZADO").asCurrency();
        total_qtde_pendencia += campo("ATRASO_PENDENCIA").asInteger();
    };

    // The agent's totals come with each of his lines.
    QRBand3 = &QRGroup1->addFooter(QStringLiteral("QRBand3"), 20);
    rotulo(*QRBand3, QStringLiteral("QRLabelTotalAgente"), QRectF(0, 4, esquerdaDa(1) - 8, 12),
           QStringLiteral("Total do Agente:"), true, Qt::AlignRight);
    for (const auto& [coluna, campo] : {std::pair{kValorOriginal, "VALOR_PENDENCIA_REPRESENTANTE"},
                                        std::pair{kQtdePend, "ATRASO_PENDENCIA_REPRESENTANTE"},
                                        std::pair{kTotalAberto, "TOTAL_ABERTO_REPRESENTANTE"},
                                        std::pair{kAtualizado, "TOTAL_ATUALIZADO_REPRESENTANTE"}}) {
        DataText& t =
            QRBand3->addDataText(QStringLiteral("QRDBText_") + QString::fromLatin1(campo),
                                 caixaDa(coluna, 4), &Q_Relatorio, QString::fromLatin1(campo));
        pequeno(t, true);
        t.alignment = Qt::AlignRight;
        if (kColunas[coluna].moeda)
            t.mask = kMoeda;
    }
    QRBand3->add<Line>(QStringLiteral("QRShapeAgente"), QRectF(0, 0, QRBand3->width(), 2));

    SummaryBand1 = &addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 22);
    SummaryBand1->add<Line>(QStringLiteral("QRShapeTotal"), QRectF(0, 0, SummaryBand1->width(), 4));
    rotulo(*SummaryBand1, QStringLiteral("QRLabelTotal"), QRectF(0, 6, esquerdaDa(1) - 8, 12),
           QStringLiteral("TOTAL"), true, Qt::AlignRight);
    for (const auto& [coluna, nome] : {std::pair{kValorOriginal, "QRLabelTotalPendencia"},
                                       std::pair{kQtdePend, "QRLabelTotalQtdePendencia"},
                                       std::pair{kTotalAberto, "QRLabelTotalAberto"},
                                       std::pair{kAtualizado, "QRLabelTotalAtualizado"}}) {
        rotulo(*SummaryBand1, QString::fromLatin1(nome), caixaDa(coluna, 6), QString(), true,
               Qt::AlignRight);
    }
    SummaryBand1->beforePrint = [this](Band& b, bool&) {
        b.itemAs<Label>(QStringLiteral("QRLabelTotalPendencia"))->caption =
            plat::fmt::formatFloat(kMoeda, total_pendencia);
        b.itemAs<Label>(QStringLiteral("QRLabelTotalQtdePendencia"))->caption =
            QString::number(total_qtde_pendencia);
        b.itemAs<Label>(QStringLiteral("QRLabelTotalAberto"))->caption =
            plat::fmt::formatFloat(kMoeda, total_aberto);
        b.itemAs<Label>(QStringLiteral("QRLabelTotalAtualizado"))->caption =
            plat::fmt::formatFloat(kMoeda, total_atualizado);
    };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaRodape() {
    QRBand4 = &addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 16);
    const double w = QRBand4->width();
    rotulo(*QRBand4, QStringLiteral("QRLabelProduto"), QRectF(0, 2, 200, 12),
           QStringLiteral("MORVANTI Software"));
    rotulo(*QRBand4, QStringLiteral("QRLabelUsuario"), QRectF(w / 2 - 100, 2, 40, 12),
           QStringLiteral("Usuário:"));
    DataText& usuario =
        QRBand4->addDataText(QStringLiteral("QRDBTextUsuario"), QRectF(w / 2 - 58, 2, 160, 12),
                             &Q_Relatorio, QStringLiteral("USUARIO"));
    pequeno(usuario);
    QRLabelHora = &rotulo(*QRBand4, QStringLiteral("QRLabelHora"), QRectF(w - 120, 2, 120, 12),
                          QString(), false, Qt::AlignRight);
    QRBand4->beforePrint = [this](Band&, bool&) { QRBand4BeforePrint(); };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::QRBand4BeforePrint() {
    QRLabelHora->caption =
        plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), plat::Clock::now());
}

}  // namespace console
