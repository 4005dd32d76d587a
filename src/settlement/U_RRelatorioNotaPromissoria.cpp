/*
 * Lays out promissory notes on half sheets and previews them, with due date and amount in words
 * and the titles each note was given for. The constructor builds the bands over two queries:
 * Q_Relatorio has one row per note, Q_Titulos the titles of the note being printed. Before each
 * detail band prints, DetailBand1BeforePrint reopens Q_Titulos for that row and spreads the two
 * texts over their pairs of labels. The key list with CHAVE 0 must be filled before
 * ImprimeNotasPromissorias opens the main query.
 */
#include "settlement/U_RRelatorioNotaPromissoria.h"

#include "core/Extenso.h"
#include "frame/forms/U_Preview.h"
#include "report/Page.h"

namespace settlement {

namespace {

using namespace plat::report;

// SQL arrays count from 1, so a due date in month 3 picks the third name, 'Março'. The inner joins
// mean that a title without a client or company row gives no note. Day and year come as text and
// are turned into numbers again for the words.
const char* const kNotaRelatorio =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, TO_CHAR(T.DATA_VENCIMENTO, 'DD') DIA_VENCIMENTO,\n"
    "       (ARRAY['Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho', 'Agosto',\n"
    "              'Setembro', 'Outubro', 'Novembro', 'Dezembro'])\n"
    "           [CAST(EXTRACT(MONTH FROM T.DATA_VENCIMENTO) AS integer)] MES_VENCIMENTO,\n"
    "       TO_CHAR(T.DATA_VENCIMENTO, 'YYYY') ANO_VENCIMENTO, T.NUMERO_TITULO, T.VALOR,\n"
    "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC CGC_EMPRESA,\n"
    "       E.CIDADE || '/' || E.UF CIDADE_UF,\n"
    "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CGC_CLIENTE,\n"
    "       'RG: ' || C.INSCRICAO_ESTADUAL RG_CLIENTE,\n"
    "       C.ENDERECO || ' ' || C.NUMERO || ' - ' || C.BAIRRO || ' - ' || C.CIDADE || '/' || "
    "C.UF\n"
    "           ENDERECO_CLIENTE,\n"
    "       E.CIDADE || '/' || E.UF || ', ' || TO_CHAR(T.DATA_EMISSAO, 'DD/MM/YYYY') "
    "DATA_EMISSAO\n"
    "  FROM TALDA_FIN.TITULO_RECEBER T\n"
    "  JOIN TALDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "  JOIN TALDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT K.NUMERO FROM TALDA.CLAUSULA_IN K WHERE "
    "K.CHAVE = 0)";

// The parameter is the key of the note's own title. The link table leads from it to the
// settlements it paid for, and these lead to the titles listed, so NUMERO_TITULO and VALOR belong
// to the settled titles and not to the note.
const char* const kNotaTitulos =
    "SELECT T.NUMERO_TITULO, T.VALOR, R.VALOR_LIQUIDO\n"
    "  FROM TALDA_FIN.LINK_RECEBIMENTO_NOTA L\n"
    "  JOIN TALDA_FIN.RECEBIMENTO_TITULO R ON R.ID_RECEBIMENTO_TITULO = L.ID_RECEBIMENTO_TITULO\n"
    "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "R.SEQUENCIAL_TITULO_RECEBER\n"
    " WHERE L.SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\n"
    " ORDER BY T.NUMERO_TITULO";

// Greedy word wrap at a width, in the report's units.
QStringList quebraNota(const QString& texto, const QFont& fonte, double largura, int maximo) {
    QStringList linhas;
    QString atual;
    for (const QString& palavra : texto.split(QLatin1Char(' '))) {
        const QString tentativa = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
        // A line is closed only when it already holds a word, so a single word wider than largura
        // stays whole on its own line and no empty line is made.
        if (!atual.isEmpty() && textWidth(fonte, tentativa) > largura) {
            linhas << atual;
            // Stops as soon as maximo lines are full and drops the remaining words. A caller that
            // asks for one line more than it can use learns from the count that the text is too
            // long.
            if (linhas.size() >= maximo)
                return linhas;
            atual = palavra;
        } else {
            atual = tentativa;
        }
    }
    // The last, unfinished line still has to be stored. An empty text leaves atual empty and gives
    // no lines.
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

QString estrelas(int vezes) {
    // Each star has a space in front because quebraNota breaks only at spaces; without it the fill
    // would be one word that cannot be divided.
    return QStringLiteral(" *").repeated(vezes);
}

// Measures with the width of the first label and gives both labels the same font, so that the two
// halves of one text print in the same size. The font is worked on as a copy and written back once
// the size is found.
void poeDuasLinhas(const QString& texto, Label* l1, Label* l2) {
    QFont fonte = l1->font;
    const QStringList linhas = DuasLinhasExtenso(texto, l1->rect().width(), fonte);
    l1->font = fonte;
    l2->font = fonte;
    l1->caption = linhas.value(0);
    l2->caption = linhas.value(1);
}

}  // namespace

// Works in two passes: the plain words are measured first to find the font size, then the text is
// wrapped again with its fill of stars. The loop asks quebraNota for up to 3 lines, because with a
// limit of 2 a text that is too long would look as if it fitted. The size drops by half a point
// per turn, for example 10, 9.5, 9, and is no longer reduced once it is 4 or less.
QStringList DuasLinhasExtenso(const QString& texto, double largura, QFont& fonte) {
    // Smaller until the words alone take two lines at most.
    while (quebraNota(texto, fonte, largura, 3).size() > 2 && fonte.pointSizeF() > 4)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    // With 300 stars behind it the text runs on over the second line, so a short text that ends in
    // the first line still gets a second line made of stars alone.
    const QStringList linhas = quebraNota(texto + estrelas(300), fonte, largura, 2);
    QStringList out;
    for (int i = 0; i < 2; ++i)
        out << linhas.value(i) + estrelas(80);
    return out;
}

// Builds the bands in the order they print: the note itself, then the header, rows and footer of
// its titles. Positions are in the report's own units, relative to each band.
TF_RRelatorioNotaPromissoria::TF_RRelatorioNotaPromissoria() {
    title = QStringLiteral("Nota Promissória");
    QRLabel1->caption = QStringLiteral("NOTA PROMISSÓRIA");
    // A note and its titles: a half sheet of A4's width.
    paperSize = QSizeF(mm(210), mm(148.5));
    margins = QMarginsF(mm(5), mm(5), mm(5), mm(5));
    Q_Relatorio.setName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio.sql().setText(QString::fromUtf8(kNotaRelatorio));
    Q_Titulos.setName(QStringLiteral("Q_Titulos"));
    Q_Titulos.sql().setText(QString::fromUtf8(kNotaTitulos));
    // The report steps through this query and prints DetailBand1 once for each row.
    dataSet = &Q_Relatorio;
    plat::DataSet* r = &Q_Relatorio;

    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 299);
    Band& d = *DetailBand1;
    // The bottom edge is left out, since the group header that follows draws a full frame.
    d.frame.top = d.frame.left = d.frame.right = true;
    d.add<Shape>(QStringLiteral("QRShape1"), QRectF(4, 4, 709, 290));
    auto rotulo = [&d](const char* nome, double x, double y, const QString& texto) -> Label& {
        Label& l = d.addLabel(QLatin1String(nome), QRectF(x, y, 0, 17), texto);
        return l;
    };
    // autoSize goes off before the width is set. The text is then aligned inside a box of known
    // width instead of the box following the text.
    auto fixo = [](TextItem& t, double largura, Qt::Alignment a) {
        t.autoSize = false;
        t.setWidth(largura);
        t.alignment = a;
    };
    rotulo("QRLabel2", 404, 12, QStringLiteral("Vencimento"));
    fixo(campo(d, "QRDBText1", QRectF(477, 12, 22, 17), r, "DIA_VENCIMENTO"), 22, Qt::AlignHCenter);
    rotulo("QRLabel3", 502, 12, QStringLiteral("de"));
    fixo(campo(d, "QRDBText2", QRectF(523, 12, 126, 17), r, "MES_VENCIMENTO"), 126,
         Qt::AlignHCenter);
    rotulo("QRLabel4", 650, 12, QStringLiteral("de"));
    fixo(campo(d, "QRDBText3", QRectF(668, 12, 40, 17), r, "ANO_VENCIMENTO"), 40, Qt::AlignRight);
    Label& numero = rotulo("QRLabel5", 14, 45, QStringLiteral("Nº"));
    numero.font = QFont(QStringLiteral("Arial"), 14, QFont::Bold);
    DataText& nTitulo = campo(d, "QRDBText4", QRectF(35, 45, 200, 22), r, "NUMERO_TITULO");
    nTitulo.font = numero.font;
    DataText& valor = campo(d, "QRDBText5", QRectF(568, 45, 137, 22), r, "VALOR");
    fixo(valor, 137, Qt::AlignRight);
    valor.font.setBold(true);
    valor.mask = QStringLiteral("R$,0.00");
    rotulo("QRLabel6", 14, 75, QStringLiteral("Ao (s)"));
    // Makes an empty label of fixed width. Its caption is filled for each note by poeDuasLinhas,
    // which needs the width of the first label of a pair to wrap the text.
    auto linha = [&d, &fixo](const char* nome, double x, double y, double largura) {
        Label& l = d.addLabel(QLatin1String(nome), QRectF(x, y, largura, 17), QString());
        fixo(l, largura, Qt::AlignLeft);
        return &l;
    };
    // Draws the dotted rule 12 units below the y it is given. For the first date line that is 80 +
    // 12 = 92, the lower edge of the label at 75 with height 17.
    auto pontilhado = [&d](const char* nome, double x, double y, double largura) {
        Line& l = d.add<Line>(QLatin1String(nome), QRectF(x, y + 12, largura, 1));
        l.pen = QPen(Qt::black, 1, Qt::DotLine);
    };
    Linha1ExtensoData = linha("Linha1ExtensoData", 54, 75, 649);
    pontilhado("QRShape2", 56, 80, 647);
    Linha2ExtensoData = linha("Linha2ExtensoData", 14, 96, 380);
    pontilhado("QRShape3", 13, 101, 381);
    Label& pagarei = rotulo("QRLabel7", 393, 97,
                            QStringLiteral("pagarei por esta única via de NOTA PROMISSÓRIA"));
    fixo(pagarei, 312, Qt::AlignRight);
    rotulo("QRLabel8", 14, 117, QStringLiteral("ao"));
    fixo(campo(d, "QRDBText6", QRectF(34, 117, 369, 17), r, "RAZAO_SOCIAL_EMPRESA"), 369,
         Qt::AlignLeft);
    rotulo("QRLabel9", 414, 117, QStringLiteral("CPF/CNPJ"));
    campo(d, "QRDBText7", QRectF(488, 117, 0, 17), r, "CGC_EMPRESA");
    rotulo("QRLabel10", 14, 144, QStringLiteral("ou à sua ordem, a quantia de"));
    Linha1ValorExtenso = linha("Linha1ValorExtenso", 192, 144, 513);
    Linha2ValorExtenso = linha("Linha2ValorExtenso", 14, 165, 691);
    rotulo("QRLabel11", 14, 189, QStringLiteral("em moeda corrente deste país, pagável em "));
    campo(d, "QRDBText8", QRectF(275, 189, 0, 17), r, "CIDADE_UF");
    rotulo("QRLabel12", 14, 225, QStringLiteral("Emitente:"));
    campo(d, "QRDBText9", QRectF(74, 225, 0, 17), r, "RAZAO_SOCIAL_CLIENTE");
    fixo(campo(d, "QRDBText10", QRectF(435, 223, 266, 17), r, "DATA_EMISSAO"), 266,
         Qt::AlignHCenter);
    rotulo("QRLabel13", 14, 244, QStringLiteral("CPF/CNPJ:"));
    campo(d, "QRDBText11", QRectF(88, 244, 0, 17), r, "CGC_CLIENTE");
    campo(d, "QRDBText12", QRectF(248, 244, 0, 17), r, "RG_CLIENTE");
    rotulo("QRLabel14", 14, 265, QStringLiteral("Endereço:"));
    campo(d, "QRDBText13", QRectF(77, 265, 0, 17), r, "ENDERECO_CLIENTE");
    d.add<Line>(QStringLiteral("QRShape4"), QRectF(436, 263, 265, 1));
    // The words and the title list depend on the current row, so they are prepared just before the
    // band prints and not while the report is being built.
    d.beforePrint = [this](Band&, bool&) { DetailBand1BeforePrint(); };

    // The titles the note stands for; header and footer print also without any.
    QRSubDetail1 = &d.report().addBand(BandKind::SubDetail, QStringLiteral("QRSubDetail1"), 18);
    // The sub-detail runs over Q_Titulos, which already holds this note's titles because the
    // detail band above reopened it.
    QRSubDetail1->dataSet = &Q_Titulos;
    QRSubDetail1->printIfEmpty = true;
    QRSubDetail1->frame.left = QRSubDetail1->frame.right = true;
    GroupHeaderBand1 = &QRSubDetail1->addHeader(QStringLiteral("GroupHeaderBand1"), 21);
    GroupHeaderBand1->frame.setAll(true);
    Band& h = *GroupHeaderBand1;
    h.addLabel(QStringLiteral("QRLabel15"), QRectF(288, 2, 0, 17), QStringLiteral("Número Título"));
    Label& vt = h.addLabel(QStringLiteral("QRLabel16"), QRectF(340, 2, 100, 17),
                           QStringLiteral("Valor Título"));
    fixo(vt, 100, Qt::AlignRight);
    Label& vl = h.addLabel(QStringLiteral("QRLabel17"), QRectF(474, 2, 110, 17),
                           QStringLiteral("Valor Liquidado"));
    fixo(vl, 110, Qt::AlignRight);
    // Switches the "referente ao(s) Título(s)" label on again at the start of each note's list.
    // The row band switches it off after printing, so it stands beside the first title only. The
    // label is created further down; that works because the member is read when the band prints.
    h.beforePrint = [this](Band&, bool&) { QRLabelReferente->enabled = true; };
    Band& s = *QRSubDetail1;
    QRLabelReferente = &s.addLabel(QStringLiteral("QRLabel18"), QRectF(20, 1, 0, 16),
                                   QStringLiteral("Nota Promissória referente ao(s) Título(s) :"));
    campo(s, "QRDBText14", QRectF(288, 1, 0, 16), &Q_Titulos, "NUMERO_TITULO");
    DataText& tv = campo(s, "QRDBText15", QRectF(340, 1, 100, 16), &Q_Titulos, "VALOR");
    fixo(tv, 100, Qt::AlignRight);
    tv.mask = QStringLiteral(",0.00");
    DataText& tl = campo(s, "QRDBText16", QRectF(474, 1, 110, 16), &Q_Titulos, "VALOR_LIQUIDO");
    fixo(tl, 110, Qt::AlignRight);
    tl.mask = QStringLiteral(",0.00");
    s.afterPrint = [this](Band&, bool) { QRLabelReferente->enabled = false; };
    GroupFooterBand1 = &QRSubDetail1->addFooter(QStringLiteral("GroupFooterBand1"), 6);
    GroupFooterBand1->add<Line>(QStringLiteral("QRShape5"), QRectF(0, 2, 718, 1));
}

DataText& TF_RRelatorioNotaPromissoria::campo(Band& b, const char* nome, const QRectF& r,
                                              plat::DataSet* ds, const char* field) {
    return b.addDataText(QLatin1String(nome), r, ds, QLatin1String(field));
}

// Runs once per note, before its band prints. It must reopen Q_Titulos here, because the bands
// below print from that query right after.
void TF_RRelatorioNotaPromissoria::DetailBand1BeforePrint() {
    Q_Titulos.close();
    Q_Titulos.paramByName(QStringLiteral("sequencial_titulo_receber"))
        .setValue(Q_Relatorio.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    Q_Titulos.open();
    const QString b = QStringLiteral(" ");
    // Uses the amount-in-words routine for plain numbers: blanks take the place of the currency
    // names, so a day "05" becomes 5 and is written without "reais".
    auto palavras = [&b](const QString& numero) {
        return plat::Extenso(plat::Currency::fromInt(numero.toLongLong()), b, b, b, b);
    };
    // "dia(s)" has no space in front of it, so the gap after the day must come from the text
    // palavras returns.
    const QString data =
        palavras(Q_Relatorio.fieldByName(QStringLiteral("DIA_VENCIMENTO")).asString()) +
        QStringLiteral("dia(s) do mês de ") +
        Q_Relatorio.fieldByName(QStringLiteral("MES_VENCIMENTO")).asString() +
        QStringLiteral(" do ano de ") +
        palavras(Q_Relatorio.fieldByName(QStringLiteral("ANO_VENCIMENTO")).asString());
    poeDuasLinhas(data, Linha1ExtensoData, Linha2ExtensoData);
    const plat::Field& v = Q_Relatorio.fieldByName(QStringLiteral("VALOR"));
    // A title without an amount is written out as a default Currency instead of reading a null
    // field.
    const QString valor = plat::Extenso(v.isNull() ? plat::Currency() : v.asCurrency(),
                                        QStringLiteral("real"), QStringLiteral("reais"),
                                        QStringLiteral("centavo"), QStringLiteral("centavos"));
    poeDuasLinhas(valor, Linha1ValorExtenso, Linha2ValorExtenso);
}

void ImprimeNotasPromissorias() {
    // The report and its queries live on the stack, so the preview must be finished with them when
    // Mostra returns.
    TF_RRelatorioNotaPromissoria relatorio;
    relatorio.Q_Relatorio.close();
    relatorio.Q_Relatorio.open();
    forms::TF_Preview::Mostra(relatorio);
}

}  // namespace settlement
