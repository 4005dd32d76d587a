/*
 * Builds and prints the analytic overdue report, from the SQL that collects unsettled titles and
 * cheques to the bands that lay them out. The query returns one or two rows per title, depending
 * on its comments, sorted by agent and then by title, and the nested groups rely on that order.
 * The constructor creates the bands; at print time their handlers carry the amounts along: a
 * title's header adds to the agent's sums, the agent's footer shows them and passes them to the
 * report's totals, and the summary shows those. One column table places heads, values and sums
 * alike. Some of the layout helpers also serve the synthetic report.
 */
#include "console/U_Relatorio_Acompanhamento_Operacional.h"

#include "console/ConsultaAcompanhamentoSql.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "ui/Clock.h"

namespace console {

using namespace plat::report;

namespace {

const QString kData = QStringLiteral("dd/mm/yyyy");

// Rows the user sees, as on the console, except that a company reached by
// region also asks the agent to serve the client's region. a is the
// branch's alias.
QString visibilidadeAnalitico(const QString& a) {
    // The added condition reads C.SEQUENCIAL_REGIAO_VENDA, so the branch that uses this text must
    // join CLIENTE under the alias C, as both branches here do. The alias passed in serves the
    // agent's side: T gives T.CODIGO_REPRESENTANTE, CHE gives CHE.CODIGO_REPRESENTANTE.
    return sql::visibilidade(a, sql::regiaoDoUsuarioOuTodas(),
                             QStringLiteral(R"(
                 AND EXISTS (SELECT 1 FROM TALDA_FIN.REGIAO_REPRESENTANTE RR
                              WHERE RR.CODIGO_REPRESENTANTE = %1.CODIGO_REPRESENTANTE
                                AND RR.SEQUENCIAL_REGIAO_VENDA = C.SEQUENCIAL_REGIAO_VENDA))")
                                 .arg(a));
}

// The two latest comments of a title or cheque (latest date, then the
// highest key), one row each; the row stands alone when it has none.
QString comentariosAnalitico(const QString& coluna, const QString& chave) {
    // LATERAL lets the subquery use the key of the row beside it, so LIMIT 2 counts per title and
    // not over the whole table. Of comments dated 10 March, 5 March and undated, the first two
    // come back; NULLS LAST is needed because a descending sort in PostgreSQL puts nulls first.
    // LEFT JOIN with ON TRUE keeps a title without comments as one row with null comment fields,
    // which QRBand4BeforePrint tests for.
    return QStringLiteral(R"(
          LEFT JOIN LATERAL (SELECT CO.ID_COMENTARIO_TITULO_RECEBER, CO.DATA_OCORRENCIA, CO.COMENTARIO
                               FROM TALDA_FIN.COMENTARIO_TITULO_RECEBER CO
                              WHERE CO.%1 = %2
                              ORDER BY CO.DATA_OCORRENCIA DESC NULLS LAST, CO.ID_COMENTARIO_TITULO_RECEBER DESC
                              LIMIT 2) CM ON TRUE)")
        .arg(coluna, chave);
}

// First branch of the union, so the column names given here are the ones the bands bind to, for
// cheque rows too. The 0 in SEQUENCIAL_CHEQUE_PRE fills the key a title lacks. The inner joins
// drop a title with no matching client, agent or TALDA_VEN.PARAMETROS row, while the left joins
// keep it with nulls.
QString titulosAnalitico() {
    // SALDO_DEVEDOR is the face value less what was received, a null receipt counting as 0: 100.00
    // with 30.00 received leaves 70.00. VALOR_ABERTO and SALDO come from the package functions
    // instead, rounded to cents. ATRASO is the base day minus the due date, so a title due five
    // days earlier reads 5 and one due later reads negative. The arg call binds to this first
    // literal alone, before the pieces are joined.
    return QStringLiteral(
               R"(SELECT 0 SEQUENCIAL_CHEQUE_PRE, 'TIT' ESPECIE, T.DATA_EMISSAO DATA_DE_EMISSAO, EC.TIPO TIPO_COBRANCA,
               EC.ID_ESPECIE_COBRANCA, ET.CODIGO_ESPECIE, T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL,
               T.NUMERO_TITULO DOCUMENTO, C.CODIGO_CLIENTE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.NOME_FANTAZIA,
               R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, T.SEQUENCIAL_TITULO_RECEBER,
               T.VALOR, T.DATA_VENCIMENTO,
               %1 - CAST(T.DATA_VENCIMENTO AS pg_catalog.date) ATRASO,
               ROUND(PKG_TITULO_RECEBER.ATUALIZADO(T, PF), 2) SALDO,
               NVL(T.VALOR_RECEBIDO, 0) VALOR_RECEBIDO,
               T.VALOR - NVL(T.VALOR_RECEBIDO, 0) SALDO_DEVEDOR,
               ROUND(PKG_TITULO_RECEBER.ABERTO(T), 2) VALOR_ABERTO,
               SC.DESCRICAO BLOQUEIO_CLIENTE,
               T.SEQUENCIAL_TITULO_RECEBER CHAVE,
               CM.ID_COMENTARIO_TITULO_RECEBER, CM.DATA_OCORRENCIA, CM.COMENTARIO
          FROM TALDA_FIN.TITULO_RECEBER T
          JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
          JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
          JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = T.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = T.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE)")
               .arg(QLatin1String(sql::kDiaBase)) +
           comentariosAnalitico(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                                QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER")) +
           QStringLiteral(R"(
         WHERE T.DATA_BAIXA IS NULL
           AND T.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E)
           AND PKG_TITULO_RECEBER.ABERTO(T) <> 0)") +
           visibilidadeAnalitico(QStringLiteral("T")) +
           sql::partes(QStringLiteral("T"), QStringLiteral("T.DATA_VENCIMENTO"),
                       QStringLiteral("T.SEQUENCIAL_TITULO_RECEBER"), 1);
}

// Second branch of the union. SQL matches it to the titles by position, so a column added, removed
// or moved in one branch must change in the other as well. The cheque's key goes both to the first
// column and to CHAVE, and 0 stands in for the title's key.
QString chequesAnalitico() {
    // The cheque number is cast to text for the DOCUMENTO column it shares with the title numbers.
    // ID_ESPECIE_COBRANCA is null for a cheque. RECEBIDO supplies both the received value and the
    // amount subtracted from VALOR, so the two columns agree.
    return QStringLiteral(
               R"(SELECT CHE.SEQUENCIAL_CHEQUE_PRE, 'CHE', CHE.DATA, 'CH', NULL, ET.CODIGO_ESPECIE, CHE.CODIGO_EMPRESA,
               CHE.CODIGO_EMPRESA_LOCAL, CAST(CHE.NUMERO_CHEQUE AS varchar), C.CODIGO_CLIENTE, C.RAZAO_SOCIAL,
               C.NOME_FANTAZIA, R.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, 0, CHE.VALOR, CHE.VENCIMENTO,
               %1 - CAST(CHE.VENCIMENTO AS pg_catalog.date),
               ROUND(PKG_CHEQUE_PRE.ATUALIZADO(CHE, PF), 2),
               PKG_CHEQUE_PRE.RECEBIDO(CHE),
               CHE.VALOR - PKG_CHEQUE_PRE.RECEBIDO(CHE),
               ROUND(PKG_CHEQUE_PRE.ABERTO(CHE), 2),
               SC.DESCRICAO,
               CHE.SEQUENCIAL_CHEQUE_PRE,
               CM.ID_COMENTARIO_TITULO_RECEBER, CM.DATA_OCORRENCIA, CM.COMENTARIO
          FROM TALDA_FIN.CHEQUE_PRE CHE
          JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CHE.CODIGO_CLIENTE
          JOIN TALDA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = CHE.CODIGO_REPRESENTANTE
          JOIN TALDA_VEN.PARAMETROS V ON V.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.PARAMETROS PF ON PF.CODIGO_EMPRESA = CHE.CODIGO_EMPRESA
          LEFT JOIN TALDA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = CHE.SEQUENCIAL_ESPECIE_TITULO
          LEFT JOIN TALDA_FIN.SITUACAO_CLIENTE SC ON SC.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE)")
               .arg(QLatin1String(sql::kDiaBase)) +
           comentariosAnalitico(QStringLiteral("SEQUENCIAL_CHEQUE_PRE"),
                                QStringLiteral("CHE.SEQUENCIAL_CHEQUE_PRE")) +
           QStringLiteral(R"(
         WHERE CHE.DATA_BAIXA IS NULL
           AND CHE.CODIGO_EMPRESA IN (SELECT E.CODIGO_EMPRESA FROM TALDA.EMPRESAS_PERMITIDAS E)
           AND PKG_CHEQUE_PRE.ABERTO(CHE) <> 0)") +
           visibilidadeAnalitico(QStringLiteral("CHE")) +
           sql::partes(QStringLiteral("CHE"), QStringLiteral("CHE.VENCIMENTO"),
                       QStringLiteral("CHE.SEQUENCIAL_CHEQUE_PRE"), 2);
}

// Agent, client and due date; then each title's or cheque's rows together,
// its latest comment first.
QString textoAnalitico(bool comCheques) {
    // SESSION_USER travels with the rows because the page footer reads the user's name from the
    // query.
    QString texto = QStringLiteral(R"(SELECT /*PRG# 3791*/ TMP.*,
       '<Todos>' TIPO_AGRUPAMENTO,
       SESSION_USER USUARIO
  FROM ()") + titulosAnalitico();
    // UNION ALL spends no work on removing duplicates, and none can arise between the branches,
    // since ESPECIE tells them apart.
    if (comCheques)
        texto += QStringLiteral("\n        UNION ALL\n        ") + chequesAnalitico();
    // The order has to keep the rows of a group adjacent, or its header would print again. The
    // agent's code follows his name so that two agents of the same name do not mix. ESPECIE and
    // CHAVE come before the comment date so that two titles of one client due on the same day do
    // not interleave their comments. The comments are sorted again because the order inside the
    // lateral subquery does not bind the outer result.
    return texto + QStringLiteral(R"(
       ) TMP
 ORDER BY TMP.RAZAO_SOCIAL_REPRESENTANTE, TMP.CODIGO_REPRESENTANTE, TMP.RAZAO_SOCIAL_CLIENTE,
          TMP.DATA_VENCIMENTO, TMP.ESPECIE, TMP.CHAVE,
          TMP.DATA_OCORRENCIA DESC NULLS LAST, TMP.ID_COMENTARIO_TITULO_RECEBER DESC)");
}

// One printed column. The same entry drives the head in criaColunas, the value in criaGrupos and,
// for the amounts, the sums, so a change of width moves them together.
struct ColunaAnalitico {
    // Read as UTF-8, since heads such as "Espécie" carry accents.
    const char* titulo;
    // The query's field, which also ends the item names that start with QRLabelColuna_ and
    // QRDBText_.
    const char* campo;
    // Without the gap, which esquerdaDa adds.
    double largura;
    Qt::Alignment alinhamento;
    // Address of a shared mask, or null to leave the value unmasked.
    const QString* mascara;
};

// Left to right across the landscape page.
const ColunaAnalitico kColunasAnalitico[] = {
    {"Emp", "CODIGO_EMPRESA", 22, Qt::AlignLeft, nullptr},
    {"Tipo", "ESPECIE", 24, Qt::AlignLeft, nullptr},
    {"Espécie", "CODIGO_ESPECIE", 36, Qt::AlignLeft, nullptr},
    {"Cobr", "ID_ESPECIE_COBRANCA", 24, Qt::AlignLeft, nullptr},
    {"Cliente", "RAZAO_SOCIAL_CLIENTE", 174, Qt::AlignLeft, nullptr},
    {"Chave", "SEQUENCIAL_TITULO_RECEBER", 46, Qt::AlignRight, nullptr},
    {"Documento", "DOCUMENTO", 66, Qt::AlignLeft, nullptr},
    {"Emissão", "DATA_DE_EMISSAO", 50, Qt::AlignLeft, &kData},
    {"Vencimento", "DATA_VENCIMENTO", 54, Qt::AlignLeft, &kData},
    {"Atraso", "ATRASO", 32, Qt::AlignRight, nullptr},
    {"Valor Original", "VALOR", 62, Qt::AlignRight, &relatorio::kMoeda},
    {"Valor Aberto", "VALOR_ABERTO", 62, Qt::AlignRight, &relatorio::kMoeda},
    {"Recebido", "VALOR_RECEBIDO", 62, Qt::AlignRight, &relatorio::kMoeda},
    {"Pendente", "SALDO_DEVEDOR", 62, Qt::AlignRight, &relatorio::kMoeda},
    {"Atualizado", "SALDO", 62, Qt::AlignRight, &relatorio::kMoeda},
    {"Situação do Cliente", "BLOQUEIO_CLIENTE", 100, Qt::AlignLeft, nullptr},
    {"Cód.", "CODIGO_CLIENTE", 40, Qt::AlignRight, nullptr},
};
// The sums stand under the five amount columns, from "Valor Original" on.
constexpr int kPrimeiraSoma = 10;
// Name endings of the sum labels, in the order of table columns 10 to 14 and of the lists given to
// mostraSomas. Reordering one of the three alone would put amounts under the wrong head.
const char* const kSomas[] = {"Valor", "Aberto", "Recebido", "Pendente", "Atualizado"};

double esquerdaAnalitico(int coluna) {
    // Column 4, for instance, starts at 22 + 24 + 36 + 24 plus four gaps of 4, which is 122.
    return relatorio::esquerdaDa(kColunasAnalitico, coluna);
}

}  // namespace

namespace relatorio {

// Bold is set either way, so a call without the argument clears it; italics are left alone, and
// callers set them afterwards. With autoSize off the item keeps the box it was given and stays
// within its column.
void pequeno(TextItem& t, bool negrito) {
    t.font.setPointSize(kFonte);
    t.font.setBold(negrito);
    t.autoSize = false;
}

// The name is how mostraSomas finds a label again; callers that refill a label themselves keep the
// address of the returned reference instead.
Label& rotulo(Band& band, const QString& nome, const QRectF& r, const QString& texto, bool negrito,
              Qt::Alignment alinhamento) {
    Label& l = band.addLabel(nome, r, texto);
    pequeno(l, negrito);
    l.alignment = alinhamento;
    return l;
}

}  // namespace relatorio

// Has to run before bands are added that take their width from the page, as the constructor below
// does. A report already in landscape is left untouched.
void viraPaisagem(forms::TF_Relatorio_Default& report) {
    if (report.orientation == Report::Orientation::Landscape)
        return;
    // contentWidth follows the orientation, so the gain is the difference between a reading before
    // the switch and one after it.
    const double antes = report.contentWidth();
    report.orientation = Report::Orientation::Landscape;
    const double mais = report.contentWidth() - antes;
    // These keep their size and move by the whole gain, which holds their distance from the right
    // edge.
    for (Item* i : std::initializer_list<Item*>{report.QRLabel5, report.QRSysData1, report.QRLabel6,
                                                report.QRSysData2}) {
        i->moveBy(mais, 0);
    }
    // These keep their left edge and stretch instead. The two shapes are looked up by name, and
    // the null check skips one that is not found.
    for (Item* i :
         std::initializer_list<Item*>{report.QRLabel1, report.QRLabelEmpresa,
                                      report.PageHeaderBand1->item(QStringLiteral("QRShape1")),
                                      report.PageFooterBand1->item(QStringLiteral("QRShape2"))}) {
        if (i)
            i->setWidth(i->rect().width() + mais);
    }
}

// Lays six caption and value pairs in three columns and two rows, with the note below. The value
// labels start empty; their addresses go into c for the caller to fill.
double criaCriterios(Band& band, CriteriosRelatorio& c) {
    // In a band 750 wide a third is 250: a caption takes 0 to 68, its value 70 to 246, and the
    // next pair starts at 250.
    const double col = band.width() / 3;
    // Caption and value of one criterion: "QRCriterio<name>Titulo" and "QRCriterio<name>".
    auto par = [&](const char* nome, const char* titulo, double x, double y, Label*& valor) {
        const QString n = QStringLiteral("QRCriterio") + QString::fromLatin1(nome);
        Label& t = relatorio::rotulo(band, n + QStringLiteral("Titulo"), QRectF(x, y, 68, 12),
                                     QString::fromUtf8(titulo), true);
        // valor refers to the field of c passed by the call, so this assignment is what fills the
        // struct.
        valor = &relatorio::rotulo(band, n, QRectF(x + 70, y, col - 74, 12), QString());
        return &t;
    };
    par("Empresa", "Empresa:", 0, 0, c.Empresa);
    par("Regiao", "Região Venda:", col, 0, c.Regiao);
    par("Equipe", "Equipe Venda:", 2 * col, 0, c.Equipe);
    par("Representante", "Agente:", 0, 13, c.Representante);
    // The captions of these two pairs are kept because they vary with the criterion; the other
    // four stay as created.
    c.CriterioTitulo = par("Criterio", "Dias Atraso:", col, 13, c.Criterio);
    c.DataTitulo = par("Data", "Data:", 2 * col, 13, c.Data);
    Label& nota =
        relatorio::rotulo(band, QStringLiteral("QRLabelNota"), QRectF(0, 26, band.width(), 12),
                          QStringLiteral("Resultado considerando Permissão de Região de Venda"));
    nota.font.setItalic(true);
    // The note ends at 26 + 12 = 38, and 2 more part it from what follows.
    return 40;
}

TF_Relatorio_Acompanhamento_Operacional::TF_Relatorio_Acompanhamento_Operacional() {
    title = QStringLiteral("Acompanhamento de Inadimplência Operacional - Analítico");
    // Comes before a width is read: the code label and the bands below take theirs from the
    // landscape page.
    viraPaisagem(*this);
    QRLabel1->caption = title;
    const double w = contentWidth();
    QRLabelCodigo = &PageHeaderBand1->addLabel(
        QStringLiteral("QRLabelCodigo"), QRectF(w - 80, 38, 80, 12), QStringLiteral("FIN070"));
    QRLabelCodigo->alignment = Qt::AlignRight;
    relatorio::pequeno(*QRLabelCodigo);

    // Both texts are made ready, but dataSet and the bound items refer to Q_Relatorio. Leaving out
    // the cheques therefore means giving this query the other text, not switching to the other
    // query.
    Q_Relatorio.setName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio.sql().setText(textoAnalitico(true));
    Q_RelatorioAux.setName(QStringLiteral("Q_RelatorioAux"));
    Q_RelatorioAux.sql().setText(textoAnalitico(false));
    // Only the e-mail of marked rows asks for the marks.
    for (plat::Query* q : {&Q_Relatorio, &Q_RelatorioAux})
        frame::ToggleSqlHints(*q, {QStringLiteral("SELECIONADO")}, false);
    dataSet = &Q_Relatorio;

    criaColunas();
    criaGrupos();
    criaRodape();
    beforePrint = [this](Report&, bool&) { F_Relatorio_DefaultBeforePrint(); };
}

void TF_Relatorio_Acompanhamento_Operacional::criaColunas() {
    QRBand2 = &addBand(BandKind::ColumnHeader, QStringLiteral("QRBand2"), 60);
    // The criteria take 40 and a gap of 4 follows, so the heads run from 44 to 56 and the line
    // below them from 56 to 60, the full height of the band.
    const double y = criaCriterios(*QRBand2, criterios) + 4;
    for (size_t i = 0; i < std::size(kColunasAnalitico); ++i) {
        const ColunaAnalitico& c = kColunasAnalitico[i];
        Label& l = relatorio::rotulo(
            *QRBand2, QStringLiteral("QRLabelColuna_") + QString::fromLatin1(c.campo),
            QRectF(esquerdaAnalitico(int(i)), y, c.largura, 12), QString::fromUtf8(c.titulo), true);
        l.alignment = c.alinhamento;
    }
    QRBand2->add<Line>(QStringLiteral("QRShapeColunas"), QRectF(0, y + 12, QRBand2->width(), 4));
}

// Splits a title between two bands: its own line is the header of the inner group, while the
// detail band stands for a query row, that is, a comment. The group fields must agree with the
// sort in textoAnalitico.
void TF_Relatorio_Acompanhamento_Operacional::criaGrupos() {
    QRGroup2 = &addBand(BandKind::GroupHeader, QStringLiteral("QRGroup2"), 18);
    // Breaks on the code and not on the name, so two agents of the same name get separate sums.
    QRGroup2->groupFields = QStringLiteral("CODIGO_REPRESENTANTE");
    relatorio::rotulo(*QRGroup2, QStringLiteral("QRLabelAgente"), QRectF(0, 4, 40, 12),
                      QStringLiteral("Agente:"), true);
    DataText& codigo =
        QRGroup2->addDataText(QStringLiteral("QRDBTextCodigoRepresentante"), QRectF(42, 4, 46, 12),
                              &Q_Relatorio, QStringLiteral("CODIGO_REPRESENTANTE"));
    relatorio::pequeno(codigo, true);
    DataText& nome =
        QRGroup2->addDataText(QStringLiteral("QRDBTextRepresentante"), QRectF(90, 4, 400, 12),
                              &Q_Relatorio, QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"));
    relatorio::pequeno(nome, true);

    QRGroup1 = &addBand(BandKind::GroupHeader, QStringLiteral("QRGroup1"), 13);
    // The three fields together identify a line: title 15 gives TIT, 15, 0 and cheque 15 gives
    // CHE, 0, 15, so the two stay apart even as neighbours.
    QRGroup1->groupFields =
        QStringLiteral("ESPECIE;SEQUENCIAL_TITULO_RECEBER;SEQUENCIAL_CHEQUE_PRE");
    for (size_t i = 0; i < std::size(kColunasAnalitico); ++i) {
        const ColunaAnalitico& c = kColunasAnalitico[i];
        DataText& t =
            QRGroup1->addDataText(QStringLiteral("QRDBText_") + QString::fromLatin1(c.campo),
                                  QRectF(esquerdaAnalitico(int(i)), 0, c.largura, 12), &Q_Relatorio,
                                  QString::fromLatin1(c.campo));
        relatorio::pequeno(t);
        t.alignment = c.alinhamento;
        if (c.mascara)
            t.mask = *c.mascara;
    }

    QRBand4 = &addBand(BandKind::Detail, QStringLiteral("QRBand4"), 15);
    // Comments are indented to the client column, at 122. The date takes 50, and the text runs
    // from 176 to the right end of the band.
    const double x = esquerdaAnalitico(4);
    DataText& data =
        QRBand4->addDataText(QStringLiteral("QRDBTextDataOcorrencia"), QRectF(x, 1, 50, 12),
                             &Q_Relatorio, QStringLiteral("DATA_OCORRENCIA"));
    relatorio::pequeno(data);
    data.mask = kData;
    data.font.setItalic(true);
    DataText& comentario = QRBand4->addDataText(QStringLiteral("QRDBTextComentario"),
                                                QRectF(x + 54, 1, QRBand4->width() - x - 54, 12),
                                                &Q_Relatorio, QStringLiteral("COMENTARIO"));
    relatorio::pequeno(comentario);
    comentario.font.setItalic(true);

    QRBand3 = &QRGroup2->addFooter(QStringLiteral("QRBand3"), 20);
    // The rule runs from the start of the first sum, 568, to the start of the column after the
    // last one, 898.
    QRBand3->add<Line>(
        QStringLiteral("QRShapeAgente"),
        QRectF(esquerdaAnalitico(kPrimeiraSoma), 0,
               esquerdaAnalitico(kPrimeiraSoma + 5) - esquerdaAnalitico(kPrimeiraSoma), 2));
    // The caption ends at 568 - 140 + 136 = 564, one gap before the first sum.
    relatorio::rotulo(*QRBand3, QStringLiteral("QRLabelTotalAgente"),
                      QRectF(esquerdaAnalitico(kPrimeiraSoma) - 140, 4, 136, 12),
                      QStringLiteral("Total do Agente:"), true)
        .alignment = Qt::AlignRight;
    // QRBand3BeforePrint must use this same prefix. The endings keep names such as
    // QRLabelAgenteValor apart from the plain QRLabelAgente in the header.
    criaSomas(*QRBand3, QStringLiteral("QRLabelAgente"));

    SummaryBand1 = &addBand(BandKind::Summary, QStringLiteral("SummaryBand1"), 22);
    SummaryBand1->add<Line>(QStringLiteral("QRShapeTotal"), QRectF(0, 0, SummaryBand1->width(), 4));
    relatorio::rotulo(*SummaryBand1, QStringLiteral("QRLabelTotal"),
                      QRectF(esquerdaAnalitico(kPrimeiraSoma) - 140, 6, 136, 12),
                      QStringLiteral("TOTAL"), true)
        .alignment = Qt::AlignRight;
    criaSomas(*SummaryBand1, QStringLiteral("QRLabelTotal"));

    // A header that did not print adds nothing, so the sums agree with the printed lines.
    QRGroup1->afterPrint = [this](Band&, bool impresso) {
        if (impresso)
            QRGroup1AfterPrint();
    };
    // Clearing at the agent's header, ahead of his titles, leaves the sums intact until his footer
    // has shown them.
    QRGroup2->afterPrint = [this](Band&, bool impresso) {
        if (impresso)
            QRGroup2AfterPrint();
    };
    // These bands need their captions or height settled before they are drawn, hence beforePrint.
    QRBand3->beforePrint = [this](Band&, bool&) { QRBand3BeforePrint(); };
    SummaryBand1->beforePrint = [this](Band&, bool&) { SummaryBand1BeforePrint(); };
    QRBand4->beforePrint = [this](Band&, bool&) { QRBand4BeforePrint(); };
}

// The labels start empty, and mostraSomas fills them at print time. The top of 6 or 4 sets them
// level with the captions "TOTAL" and "Total do Agente:".
void TF_Relatorio_Acompanhamento_Operacional::criaSomas(Band& band, const QString& prefixo) {
    for (int i = 0; i < 5; ++i) {
        const ColunaAnalitico& c = kColunasAnalitico[kPrimeiraSoma + i];
        Label& l =
            relatorio::rotulo(band, prefixo + QString::fromLatin1(kSomas[i]),
                              QRectF(esquerdaAnalitico(kPrimeiraSoma + i),
                                     band.kind() == BandKind::Summary ? 6 : 4, c.largura, 12),
                              QString(), true);
        l.alignment = Qt::AlignRight;
    }
}

// Expects criaSomas to have run on the same band with the same prefix, since the labels are found
// by name, and a list no longer than the five endings in kSomas.
void TF_Relatorio_Acompanhamento_Operacional::mostraSomas(
    Band& band, const QString& prefixo, std::initializer_list<plat::Currency> somas) {
    int i = 0;
    for (const plat::Currency& s : somas) {
        band.itemAs<Label>(prefixo + QString::fromLatin1(kSomas[i++]))->caption =
            plat::fmt::formatFloat(relatorio::kMoeda, s);
    }
}

// The user's name is a bound field, while the time label stays empty until the footer prints.
void TF_Relatorio_Acompanhamento_Operacional::criaRodape() {
    QRBand1 = &addBand(BandKind::PageFooter, QStringLiteral("QRBand1"), 16);
    relatorio::rotulo(*QRBand1, QStringLiteral("QRLabelProduto"), QRectF(0, 2, 200, 12),
                      QStringLiteral("MORVANTI Software"));
    const double w = QRBand1->width();
    relatorio::rotulo(*QRBand1, QStringLiteral("QRLabelUsuario"), QRectF(w / 2 - 100, 2, 40, 12),
                      QStringLiteral("Usuário:"));
    DataText& usuario =
        QRBand1->addDataText(QStringLiteral("QRDBTextUsuario"), QRectF(w / 2 - 58, 2, 160, 12),
                             &Q_Relatorio, QStringLiteral("USUARIO"));
    relatorio::pequeno(usuario);
    QRLabelHora = &relatorio::rotulo(*QRBand1, QStringLiteral("QRLabelHora"),
                                     QRectF(w - 120, 2, 120, 12), QString());
    QRLabelHora->alignment = Qt::AlignRight;
    QRBand1->beforePrint = [this](Band&, bool&) { QRBand1BeforePrint(); };
}

// The base handler runs first; then both levels of sums are cleared, since they live in the object
// and outlast a print.
void TF_Relatorio_Acompanhamento_Operacional::F_Relatorio_DefaultBeforePrint() {
    TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint();
    total_valor = total_valor_aberto = total_valor_recebido = total_saldo_real =
        total_saldo_corrigido = plat::Currency();
    // A report prepared again starts its agent from nothing too.
    valor = valor_aberto = valor_recebido = saldo_real = saldo_corrigido = plat::Currency();
}

// Once per title or cheque, however many comment lines it prints.
void TF_Relatorio_Acompanhamento_Operacional::QRGroup1AfterPrint() {
    // Reads the current row of Q_Relatorio, so it counts on the query still standing on the title
    // just printed.
    auto soma = [this](const char* campo) {
        return Q_Relatorio.fieldByName(QString::fromLatin1(campo)).asCurrency();
    };
    valor += soma("VALOR");
    valor_aberto += soma("VALOR_ABERTO");
    valor_recebido += soma("VALOR_RECEBIDO");
    // SALDO_DEVEDOR feeds saldo_real, printed as "Pendente", and SALDO feeds saldo_corrigido,
    // printed as "Atualizado".
    saldo_real += soma("SALDO_DEVEDOR");
    saldo_corrigido += soma("SALDO");
}

void TF_Relatorio_Acompanhamento_Operacional::QRBand3BeforePrint() {
    mostraSomas(*QRBand3, QStringLiteral("QRLabelAgente"),
                {valor, valor_aberto, valor_recebido, saldo_real, saldo_corrigido});
    // The totals grow by whole agents: 100.00 for one and 250.00 for the next make 350.00. This
    // handler must run once per agent, as a second run would count him twice.
    total_valor += valor;
    total_valor_aberto += valor_aberto;
    total_valor_recebido += valor_recebido;
    total_saldo_real += saldo_real;
    total_saldo_corrigido += saldo_corrigido;
}

// A new agent starts his sums from nothing.
void TF_Relatorio_Acompanhamento_Operacional::QRGroup2AfterPrint() {
    valor = valor_aberto = valor_recebido = saldo_real = saldo_corrigido = plat::Currency();
}

void TF_Relatorio_Acompanhamento_Operacional::SummaryBand1BeforePrint() {
    // Complete once the last agent's footer has passed his sums on.
    mostraSomas(*SummaryBand1, QStringLiteral("QRLabelTotal"),
                {total_valor, total_valor_aberto, total_valor_recebido, total_saldo_real,
                 total_saldo_corrigido});
}

void TF_Relatorio_Acompanhamento_Operacional::QRBand4BeforePrint() {
    // The state of the query is tested first, so the field is not read from a closed or empty one.
    const bool comentario =
        Q_Relatorio.active() && !Q_Relatorio.isEmpty() &&
        !Q_Relatorio.fieldByName(QStringLiteral("ID_COMENTARIO_TITULO_RECEBER")).isNull();
    // Set both ways because the band is reused: a row without a comment shrinks it to 0, and the
    // next one with a comment needs 15 again.
    QRBand4->height = ImprimirComentarios && comentario ? 15 : 0;
}

void TF_Relatorio_Acompanhamento_Operacional::QRBand1BeforePrint() {
    // Taken as the footer prints, so it shows the time of printing and not that of the report's
    // creation.
    QRLabelHora->caption =
        plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:mm"), plat::Clock::now());
}

}  // namespace console
