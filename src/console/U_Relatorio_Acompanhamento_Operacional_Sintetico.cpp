/*
 * Builds the synthetic overdue report: one line per client and agent, grouped by agent. The SQL
 * collects unsettled titles and, if asked, cheques, reduces them to a row per client and agent,
 * and sets beside it what the client owes in full. The agent's totals are computed in the SQL and
 * merely printed, whereas the grand totals are added up here as the client lines print. The
 * constructor lays out the bands but gives the query no text, so the caller has to supply it;
 * textoRelTodos returns a statement with the fields the bands bind to. One column table places
 * heads, values and totals.
 */
#include "console/U_Relatorio_Acompanhamento_Operacional_Sintetico.h"

#include <tuple>

#include "console/ConsultaAcompanhamentoSql.h"
#include "core/Fmt.h"
#include "db/Field.h"
#include "ui/Clock.h"

namespace console {

using namespace plat::report;

namespace {

// Rows the user sees through his sales teams ('E') or sales regions ('R'):
// the regions any user works in, or only his own. a is the branch's alias.
QString visibilidadeSintetico(const QString& a, bool todasAsRegioes) {
    // The user filter names the alias RU, so it has to land where sql::visibilidade has that alias
    // in scope. An empty text leaves the regions unfiltered by user.
    return sql::visibilidade(
        a, todasAsRegioes
               ? QString()
               : QStringLiteral("\n                                AND RU.USUARIO = SESSION_USER"));
}

// The unsettled titles in the criteria; PENDENTE marks those with an open
// and an updated value.
QString titulosSintetico(bool todasAsRegioes) {
    // Titles with an open value of 0 stay in, unlike in the analytic report, and still count in
    // ATRASO_DEBITO and VALOR_DEBITO. PENDENTE sets them apart: open 50.00 and updated 52.00 give
    // 1, while an open value of 0 gives 0, and so does a null, through ELSE. The column names
    // given here hold for the cheque rows too.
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
               .arg(QLatin1String(sql::kDiaBase)) +
           visibilidadeSintetico(QStringLiteral("T"), todasAsRegioes) +
           sql::partes(QStringLiteral("T"), QStringLiteral("T.DATA_VENCIMENTO"));
}

// The unsettled cheques in the criteria: each one is pending.
QString chequesSintetico(bool todasAsRegioes) {
    // Ten columns in the order of titulosSintetico, matched by position in the union. The constant
    // 1 takes a cheque into the pending sums without testing its open value.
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
               .arg(QLatin1String(sql::kDiaBase)) +
           visibilidadeSintetico(QStringLiteral("CHE"), todasAsRegioes) +
           sql::partes(QStringLiteral("CHE"), QStringLiteral("CHE.VENCIMENTO"));
}

// Everything the client owes, whatever the criteria.
QString globalSintetico(bool comCheques) {
    // Ties to the line by client alone, so a client served by two agents shows the same figures on
    // both lines, and adding them up would count him twice. An aggregate without GROUP BY returns
    // one row even when nothing matches, and NVL turns its null sums into 0, so the cross join
    // neither drops nor repeats a line.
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
        // Goes inside the same derived table, so one SUM and one COUNT span titles and cheques.
        texto += QStringLiteral(R"(
                       UNION ALL
                       SELECT PKG_CHEQUE_PRE.ABERTO(CHE), PKG_CHEQUE_PRE.ATUALIZADO(CHE, PF)
                         FROM TALDA_FIN.CHEQUE_PRE CHE
                         LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
                        WHERE CHE.CODIGO_CLIENTE = X.CODIGO_CLIENTE AND CHE.DATA_BAIXA IS NULL)");
    }
    // Closes the list, A, and the lateral subquery, G, that the first text left open; the cheques
    // have to be appended before this.
    return texto + QStringLiteral(") A) G");
}

// One printed column, used for its head, its value and, where it has one, its total.
struct ColunaSintetico {
    const char* titulo;
    const char* campo;
    double largura;
    Qt::Alignment alinhamento;
    // Selects the money mask; counts, days and text go without one.
    bool moeda;
};

// ATRASO_PENDENCIA, under "Qtde Pend", is a count of pending documents and not a number of days;
// the days are in ATRASO. VALOR_ABERTO and QUANTIDADE come from globalSintetico, the other figures
// from the rows in the criteria.
const ColunaSintetico kColunasSintetico[] = {
    {"Cliente", "RAZAO_SOCIAL_CLIENTE", 196, Qt::AlignLeft, false},
    {"Valor Aberto", "VALOR_ABERTO", 62, Qt::AlignRight, true},
    {"Qtde Tit.", "QUANTIDADE", 44, Qt::AlignRight, false},
    {"Valor Original", "VALOR_PENDENCIA", 62, Qt::AlignRight, true},
    {"Qtde Pend", "ATRASO_PENDENCIA", 48, Qt::AlignRight, false},
    {"Atraso", "ATRASO", 32, Qt::AlignRight, false},
    {"Situação do Cliente", "BLOQUEIO_CLIENTE", 90, Qt::AlignLeft, false},
    {"Total Aberto", "TOTAL_ABERTO", 62, Qt::AlignRight, true},
    {"Atualizado", "TOTAL_ATUALIZADO", 62, Qt::AlignRight, true},
};
// Positions in the table above, counted from 0. A column inserted before one of them requires new
// numbers here, or the totals end up under the wrong head.
constexpr int kValorOriginal = 3, kQtdePend = 4, kTotalAberto = 7, kAtualizado = 8;

double esquerdaSintetico(int coluna) {
    // The index one past the last column is valid too, because the sum covers the columns before
    // it: 9 gives 694, the end of the table with its final gap.
    return relatorio::esquerdaDa(kColunasSintetico, coluna);
}

QRectF caixaSintetico(int coluna, double y) {
    // Column 3 at a y of 4, for instance, gives left 314, top 4, width 62 and height 12.
    return QRectF(esquerdaSintetico(coluna), y, kColunasSintetico[coluna].largura, 12);
}

}  // namespace

// Works outward in three levels: P lists the documents, X groups them by client and agent, and the
// outer select adds the client's situation, his whole debt and the agent's totals. comCheques acts
// on the list and on globalSintetico alike, so both cover the same kinds of document.
QString textoRelTodos(bool todasAsRegioes, bool comCheques) {
    QString linhas = titulosSintetico(todasAsRegioes);
    if (comCheques)
        linhas += QStringLiteral("\n                UNION ALL\n                ") +
                  chequesSintetico(todasAsRegioes);
    // Titles of 100.00 pending and 40.00 with nothing open, plus a cheque of 60.00, give
    // ATRASO_DEBITO 2, VALOR_DEBITO 140.00, ATRASO_PENDENCIA 2 and VALOR_PENDENCIA 160.00. ATRASO
    // is the longest delay, held at 0 or more: -5 and 12 give 12, -5 alone gives 0. MAX around the
    // names satisfies GROUP BY, which runs on the codes. Window sums are computed after WHERE, so
    // the agent's totals leave out clients that G.VALOR_ABERTO > 0 removes and agree with his
    // lines.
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
           globalSintetico(comCheques) + QStringLiteral(R"(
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
    relatorio::pequeno(*QRLabelCodigo);
    QRLabelCodigo->alignment = Qt::AlignRight;
    // The items bind by field name, so another text set here must return the same fields.
    Q_Relatorio.setName(QStringLiteral("Q_Relatorio"));
    dataSet = &Q_Relatorio;
    criaColunas();
    criaGrupos();
    criaRodape();
    beforePrint = [this](Report&, bool&) {
        F_Relatorio_DefaultBeforePrint();
        // Clears what DetailBand1 adds up, so a second print does not build on the first. The
        // agent's totals need no reset, as they come with the rows.
        total_aberto = total_pendencia = total_atualizado = plat::Currency();
        total_qtde_pendencia = 0;
    };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaColunas() {
    QRBand2 = &addBand(BandKind::ColumnHeader, QStringLiteral("QRBand2"), 76);
    // The criteria end at 40 and a gap of 4 follows: the heading over the last two columns runs
    // from 44 to 56, the heads from 57 to 69 and the line from 69 to 73, within the band's 76.
    const double y = criaCriterios(*QRBand2, criterios) + 4;
    // The heading is centred over "Total Aberto" and "Atualizado", from 562 to 694.
    const double pendencia = esquerdaSintetico(kTotalAberto);
    relatorio::rotulo(*QRBand2, QStringLiteral("QRLabelPendenciaGlobal"),
                      QRectF(pendencia, y, esquerdaSintetico(kAtualizado + 1) - pendencia, 12),
                      QStringLiteral("Pendência Global"), true, Qt::AlignCenter);
    for (size_t i = 0; i < std::size(kColunasSintetico); ++i) {
        const ColunaSintetico& c = kColunasSintetico[i];
        relatorio::rotulo(*QRBand2, QStringLiteral("QRLabelColuna_") + QString::fromLatin1(c.campo),
                          caixaSintetico(int(i), y + 13), QString::fromUtf8(c.titulo), true,
                          c.alinhamento);
    }
    QRBand2->add<Line>(QStringLiteral("QRShapeColunas"), QRectF(0, y + 25, QRBand2->width(), 4));
}

// One group level is enough, since the query returns a single row per client and agent: agent
// header, client lines, agent footer, and the summary at the end.
void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaGrupos() {
    QRGroup1 = &addBand(BandKind::GroupHeader, QStringLiteral("QRGroup1"), 18);
    // The query sorts by the agent's name and then by this code, so his rows are adjacent and two
    // agents of the same name still get separate groups.
    QRGroup1->groupFields = QStringLiteral("CODIGO_REPRESENTANTE");
    relatorio::rotulo(*QRGroup1, QStringLiteral("QRLabelAgente"), QRectF(0, 4, 40, 12),
                      QStringLiteral("Agente:"), true);
    for (const auto& [nome, campo, x, largura] :
         {std::tuple{"QRDBTextCodigoRepresentante", "CODIGO_REPRESENTANTE", 42.0, 46.0},
          std::tuple{"QRDBTextRepresentante", "RAZAO_SOCIAL_REPRESENTANTE", 90.0, 400.0}}) {
        DataText& t = QRGroup1->addDataText(QString::fromLatin1(nome), QRectF(x, 4, largura, 12),
                                            &Q_Relatorio, QString::fromLatin1(campo));
        relatorio::pequeno(t, true);
    }

    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 13);
    for (size_t i = 0; i < std::size(kColunasSintetico); ++i) {
        const ColunaSintetico& c = kColunasSintetico[i];
        DataText& t = DetailBand1->addDataText(
            QStringLiteral("QRDBText_") + QString::fromLatin1(c.campo), caixaSintetico(int(i), 0),
            &Q_Relatorio, QString::fromLatin1(c.campo));
        relatorio::pequeno(t);
        t.alignment = c.alinhamento;
        if (c.moeda)
            t.mask = relatorio::kMoeda;
    }
    // Adds to the grand totals while the query still stands on the line just printed; a line that
    // did not print is left out. The four values belong to a client and agent pair, so a client
    // with two agents is not counted twice.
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
    // Ends at 200 - 8 = 192, just short of the second column.
    relatorio::rotulo(*QRBand3, QStringLiteral("QRLabelTotalAgente"),
                      QRectF(0, 4, esquerdaSintetico(1) - 8, 12),
                      QStringLiteral("Total do Agente:"), true, Qt::AlignRight);
    // Bound fields instead of computed labels: the window sums repeat on the rows of an agent, so
    // whichever of his rows the query stands on gives the right totals.
    for (const auto& [coluna, campo] : {std::pair{kValorOriginal, "VALOR_PENDENCIA_REPRESENTANTE"},
                                        std::pair{kQtdePend, "ATRASO_PENDENCIA_REPRESENTANTE"},
                                        std::pair{kTotalAberto, "TOTAL_ABERTO_REPRESENTANTE"},
                                        std::pair{kAtualizado, "TOTAL_ATUALIZADO_REPRESENTANTE"}}) {
        // The _REPRESENTANTE ending keeps these item names distinct from those in DetailBand1.
        DataText& t = QRBand3->addDataText(QStringLiteral("QRDBText_") + QString::fromLatin1(campo),
                                           caixaSintetico(coluna, 4), &Q_Relatorio,
                                           QString::fromLatin1(campo));
        relatorio::pequeno(t, true);
        t.alignment = Qt::AlignRight;
        // The column's own flag decides, so the total of "Qtde Pend" stays a plain number.
        if (kColunasSintetico[coluna].moeda)
            t.mask = relatorio::kMoeda;
    }
    QRBand3->add<Line>(QStringLiteral("QRShapeAgente"), QRectF(0, 0, QRBand3->width(), 2));

    SummaryBand1 = &addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 22);
    SummaryBand1->add<Line>(QStringLiteral("QRShapeTotal"), QRectF(0, 0, SummaryBand1->width(), 4));
    relatorio::rotulo(*SummaryBand1, QStringLiteral("QRLabelTotal"),
                      QRectF(0, 6, esquerdaSintetico(1) - 8, 12), QStringLiteral("TOTAL"), true,
                      Qt::AlignRight);
    // The handler below looks these labels up by the same names, so a name changed here must
    // change there too.
    for (const auto& [coluna, nome] : {std::pair{kValorOriginal, "QRLabelTotalPendencia"},
                                       std::pair{kQtdePend, "QRLabelTotalQtdePendencia"},
                                       std::pair{kTotalAberto, "QRLabelTotalAberto"},
                                       std::pair{kAtualizado, "QRLabelTotalAtualizado"}}) {
        relatorio::rotulo(*SummaryBand1, QString::fromLatin1(nome), caixaSintetico(coluna, 6),
                          QString(), true, Qt::AlignRight);
    }
    // Filled just before the band prints, when the client lines have been added; at layout time
    // there is nothing to show yet.
    SummaryBand1->beforePrint = [this](Band& b, bool&) {
        b.itemAs<Label>(QStringLiteral("QRLabelTotalPendencia"))->caption =
            plat::fmt::formatFloat(relatorio::kMoeda, total_pendencia);
        // A count of documents, hence no money mask.
        b.itemAs<Label>(QStringLiteral("QRLabelTotalQtdePendencia"))->caption =
            QString::number(total_qtde_pendencia);
        b.itemAs<Label>(QStringLiteral("QRLabelTotalAberto"))->caption =
            plat::fmt::formatFloat(relatorio::kMoeda, total_aberto);
        b.itemAs<Label>(QStringLiteral("QRLabelTotalAtualizado"))->caption =
            plat::fmt::formatFloat(relatorio::kMoeda, total_atualizado);
    };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::criaRodape() {
    QRBand4 = &addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 16);
    const double w = QRBand4->width();
    relatorio::rotulo(*QRBand4, QStringLiteral("QRLabelProduto"), QRectF(0, 2, 200, 12),
                      QStringLiteral("MORVANTI Software"));
    relatorio::rotulo(*QRBand4, QStringLiteral("QRLabelUsuario"), QRectF(w / 2 - 100, 2, 40, 12),
                      QStringLiteral("Usuário:"));
    // textoRelTodos fills USUARIO from SESSION_USER, so the footer names the database session's
    // user.
    DataText& usuario =
        QRBand4->addDataText(QStringLiteral("QRDBTextUsuario"), QRectF(w / 2 - 58, 2, 160, 12),
                             &Q_Relatorio, QStringLiteral("USUARIO"));
    relatorio::pequeno(usuario);
    // The one footer label whose address is kept, because its caption is set at print time.
    QRLabelHora = &relatorio::rotulo(*QRBand4, QStringLiteral("QRLabelHora"),
                                     QRectF(w - 120, 2, 120, 12), QString(), false, Qt::AlignRight);
    QRBand4->beforePrint = [this](Band&, bool&) { QRBand4BeforePrint(); };
}

void TF_Relatorio_Acompanhamento_Operacional_Sintetico::QRBand4BeforePrint() {
    // Read from the clock whenever the footer prints, so the pages of a long run can show
    // different minutes.
    QRLabelHora->caption =
        plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), plat::Clock::now());
}

}  // namespace console
