/*
 * Lays out and fills the printed credit analysis of one client: bands are built once, and values
 * that depend on the current row are set by lambdas just before or after a band prints. The data
 * belongs to the filter form, of which only a reference is kept, so the form must outlive the
 * report and have its queries open before printing. Title rows add up their amounts as they print,
 * while the cheque footer reads ready totals from query columns and joins both. Counters, totals
 * and section flags are members shared by these lambdas and are reset at the start of a run.
 */
#include "settlement/U_Rel_Analise_Credito_Orpel.h"

#include <cmath>

#include "core/Fmt.h"
#include "db/Field.h"
#include "db/Query.h"
#include "frame/Rotinas.h"
#include "report/Band.h"
#include "report/ReportItem.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"
#include "ui/Clock.h"

namespace settlement {

// Points at the report built last: the constructor overwrites it without regard to an earlier
// instance, and the destructor clears it only while it still names the object being destroyed.
TF_Rel_Analise_Credito_Orpel* F_Rel_Analise_Credito_Orpel = nullptr;

namespace {

const QFont kFonteAnalise(QStringLiteral("Arial"), 7);
const QFont kFonteAnaliseNegrito(QStringLiteral("Arial"), 7, QFont::Bold);

// One column of a section, used both for the caption in the section header and for the item in the
// row, so the two line up. titulo is UTF-8 because of the accents and is read with fromUtf8. A
// true valor makes campoAnalise apply the number mask and align to the right.
struct ColunaAnalise {
    const char* titulo;
    const char* campo;  // empty: the delay text
    // In both tables each x is the previous x plus the previous largura, for example 62 + 36 = 98
    // for the third title column. Widening a column means moving those that follow it.
    double x;
    double largura;
    bool valor;
};

// Columns of a title row; the first seven but "Liquidado" are the title's own.
const ColunaAnalise kColunasTituloAnalise[] = {
    {"Título", "NUMERO_TITULO", 0, 62, false},
    {"Agente", "REPRESENTANTE", 62, 36, false},
    {"Emissão", "DATA_EMISSAO", 98, 50, false},
    {"Espécie", "ESPECIE", 148, 56, false},
    {"Valor Original", "VALOR_TITULO", 204, 62, true},
    {"Liquidado", "VALOR", 266, 56, true},
    {"Vencto", "DATA_VENCIMENTO", 322, 50, false},
    {"Liquidação", "DATA_BAIXA", 372, 50, false},
    {"Aberto", "SALDO", 422, 56, true},
    {"Sit.", "SITUACAO", 478, 20, false},
    {"Atraso/Adiant.", "", 498, 110, false},
    {"Juros", "ACRESCIMO", 608, 50, true},
    {"Desc.", "DESCONTO", 658, 50, true},
};
// Fields hidden when a row belongs to the same title as the row above. The match is by field name,
// so a column renamed in the SQL must be renamed here too. VALOR, DATA_BAIXA, ACRESCIMO and
// DESCONTO are left out because they belong to the settlement and may differ on each row.
const QStringList kProprioTituloAnalise = {
    QStringLiteral("NUMERO_TITULO"), QStringLiteral("REPRESENTANTE"),
    QStringLiteral("DATA_EMISSAO"),  QStringLiteral("ESPECIE"),
    QStringLiteral("VALOR_TITULO"),  QStringLiteral("DATA_VENCIMENTO"),
    QStringLiteral("SITUACAO"),      QStringLiteral("SALDO")};

const ColunaAnalise kColunasChequeAnalise[] = {
    {"Banco", "CODIGO_BANCO", 0, 36, false},
    {"N.Cheque", "NUMERO_CHEQUE", 36, 50, false},
    {"Agente", "CODIGO_REPRESENTANTE", 86, 36, false},
    {"Emissão", "VENCIMENTO_ORIGINAL", 122, 50, false},
    {"Valor Original", "VALOR", 172, 62, true},
    {"Vencimento", "VENCIMENTO", 234, 54, false},
    {"Pagamento", "DATA_LIQUIDACAO", 288, 52, false},
    {"Saldo", "VALOR_LIQUIDO", 340, 56, true},
    {"Desc.", "DESCONTO", 396, 50, true},
    {"Atraso/Adiant.", "", 446, 130, false},
    {"Juros", "ACRESCIMO", 576, 50, true},
    {"Sit.", "SITUACAO", 626, 30, false},
};

// Captions that continue a section on the following pages.
const char* const kContinuaTituloAnalise[] = {
    "Título", "Agente", "Emissão", "Espécie",        "Valor", "Liquidado", "Vencto",
    "Pagto",  "Abt.",   "Sit.",    "Atraso/Adiant.", "Juros", "Desc."};
const char* const kContinuaChequeAnalise[] = {"Banco",    "N.Cheque",       "Agente",    "Emissão",
                                              "Valor",    "Vencimento",     "Pagamento", "Saldo",
                                              "Situação", "Atraso/Adiant.", "Juros",     "Desc."};

// Adds a label of fixed size, with autoSize off so that a long caption can't widen it over its
// neighbour. The item is held by the band, which lets callers capture the returned reference in a
// print lambda and set the caption later.
plat::report::Label& rotuloAnalise(plat::report::Band& band, const QString& nome, double x,
                                   double y, double w, const QString& texto, bool negrito = false) {
    plat::report::Label& l = band.addLabel(nome, QRectF(x, y, w, 12), texto);
    l.font = negrito ? kFonteAnaliseNegrito : kFonteAnalise;
    l.autoSize = false;
    return l;
}

plat::report::DataText& campoAnalise(plat::report::Band& band, plat::DataSet* ds,
                                     const QString& campo, double x, double y, double w, bool valor,
                                     const QString& mascara = QStringLiteral(",0.00")) {
    // The name joins the field and the whole part of x, for example dtSALDO422, so a field may
    // stand twice in a band at different positions without a name clash.
    plat::report::DataText& t = band.addDataText(
        QStringLiteral("dt") + campo + QString::number(int(x)), QRectF(x, y, w, 12), ds, campo);
    t.font = kFonteAnalise;
    t.autoSize = false;
    if (valor) {
        t.mask = mascara;
        t.alignment = Qt::AlignRight;
    }
    return t;
}

QString dinheiroAnalise(double v, const QString& mascara = QStringLiteral("###,###,##0.00")) {
    return plat::fmt::formatFloat(mascara, v);
}

// Reads a number from the current row and gives 0 when the column is absent or null, so the
// footers can add totals without testing each one. A misspelt column name therefore shows up as
// 0.00, not as an error.
double numeroAnalise(const plat::DataSet& ds, const char* campo) {
    const plat::Field* f = ds.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

}  // namespace

// Chooses the wording by the sign of the delay and the row's situation. For a title, -3 with L
// gives "c/antec.de 3 dias" and 5 with L gives "c/atraso de 5 dias"; a cheque gets "pago" in front
// of the same words. A delay of 0, or a combination not listed, gives an empty text and leaves the
// column blank.
QString TF_Rel_Analise_Credito_Orpel::TextoAtraso(const QVariant& atraso, const QString& situacao,
                                                  bool cheque) {
    // The queries compute ATRASO by subtracting from a DATA_BAIXA, so a row without that date
    // arrives here as null.
    if (atraso.isNull() || !atraso.isValid())
        return {};
    const qint64 dias = atraso.toLongLong();
    const QString n = QString::number(std::llabs(dias));
    if (dias < 0 && situacao == QLatin1String("A"))
        return QStringLiteral("a vencer em - ") + n + QStringLiteral(" dias");
    if (dias > 0 && situacao == QLatin1String("A"))
        return QStringLiteral("atrasado - ") + n + QStringLiteral(" dias");
    if (dias < 0 && situacao == QLatin1String("L"))
        return (cheque ? QStringLiteral("pago c/antec.de ") : QStringLiteral("c/antec.de ")) + n +
               QStringLiteral(" dias");
    if (dias > 0 && situacao == QLatin1String("L"))
        return (cheque ? QStringLiteral("pago c/atraso de ") : QStringLiteral("c/atraso de ")) + n +
               QStringLiteral(" dias");
    if (cheque && dias > 0 && situacao == QLatin1String("D"))
        return QStringLiteral("devolvido a - ") + n + QStringLiteral(" dias");
    return {};
}

// Averages over title rows, not over titles: delays of 4 and 10 days on two rows give 14 / 2 =
// 7.00. Early settlements are negative, so -6 and 4 add up to -2 and give the dash. The test on
// contador also keeps a report without title rows from dividing by zero.
QString TF_Rel_Analise_Credito_Orpel::AtrasoMedio(qint64 prazo, int contador) {
    if (prazo <= 0 || contador <= 0)
        return QStringLiteral(" - ");
    return plat::fmt::formatFloat(QStringLiteral(",0.00"),
                                  std::fabs(double(prazo) / double(contador)));
}

// Only builds and wires the bands; no query is read here, so the form can open them afterwards.
// Some lambdas use a member that a later step sets, such as ChildOcorrencias from montaRodape,
// which works because they run at print time.
TF_Rel_Analise_Credito_Orpel::TF_Rel_Analise_Credito_Orpel(
    TF_Relatorio_Analise_Credito_Orpel& filtro)
    : f_(filtro) {
    F_Rel_Analise_Credito_Orpel = this;
    title = QStringLiteral("Análise de Crédito");
    QRLabel1->caption = QStringLiteral("Informações para Análise de Crédito");
    dataSet = &f_.Q_Cliente;
    montaCabecalhoColunas();
    montaCliente();
    montaTitulos();
    montaCheques();
    montaRodape();
    // Clears what an earlier run of the same object left behind. Otherwise a second run would add
    // to the old totals, show section captions on its first page, and take its first title for a
    // repeat if it was also the last one printed before.
    beforePrint = [this](plat::report::Report&, bool&) {
        F_Relatorio_DefaultBeforePrint();
        Chave_Anterior.clear();
        contador = 0;
        prazo = 0;
        Total_Titulos_Vencidos = Total_Aberto_Titulos = Titulos_A_Vencer = 0;
        total_vencer = total_vencido = saldo_total = 0;
        titulosIniciados_ = chequesIniciados_ = false;
    };
}

TF_Rel_Analise_Credito_Orpel::~TF_Rel_Analise_Credito_Orpel() {
    if (F_Rel_Analise_Credito_Orpel == this)
        F_Rel_Analise_Credito_Orpel = nullptr;
}

// Below the period line, at y 16, lie two sets of captions on the same row, one for each section.
// All start disabled, and beforePrint decides which set a page shows.
void TF_Rel_Analise_Credito_Orpel::montaCabecalhoColunas() {
    ColumnHeaderBand1 =
        &addBand(plat::report::BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 30);
    plat::report::Label& periodo = rotuloAnalise(
        *ColumnHeaderBand1, QStringLiteral("QRLabelPeriodo"), 0, 0, 400, QString(), true);
    for (const ColunaAnalise& c : kColunasTituloAnalise) {
        // The position in the array also picks the caption from kContinuaTituloAnalise, so the two
        // arrays must keep the same length and order.
        const int i = int(&c - kColunasTituloAnalise);
        rotuloAnalise(*ColumnHeaderBand1, QStringLiteral("QRContTitulo%1").arg(i), c.x, 16,
                      c.largura, QString::fromUtf8(kContinuaTituloAnalise[i]), true)
            .enabled = false;
    }
    for (const ColunaAnalise& c : kColunasChequeAnalise) {
        const int i = int(&c - kColunasChequeAnalise);
        rotuloAnalise(*ColumnHeaderBand1, QStringLiteral("QRContCheque%1").arg(i), c.x, 16,
                      c.largura, QString::fromUtf8(kContinuaChequeAnalise[i]), true)
            .enabled = false;
    }
    // periodo names a label inside the band, so the captured reference stays valid after this
    // method returns. The dates are read when the band prints, not when it is built.
    ColumnHeaderBand1->beforePrint = [this, &periodo](plat::report::Band& band, bool&) {
        periodo.caption = QStringLiteral(" Período da Consulta: - ") + f_.DateEdit1->text() +
                          QStringLiteral(" a ") + f_.DateEdit2->text();
        // A section that began on an earlier page carries its captions over.
        for (const auto& item : band.items()) {
            // The name prefixes given above tell the two sets apart, so renaming the labels breaks
            // this switch. The title set gives way once the cheque header has printed, since both
            // use the same row.
            if (item->name().startsWith(QLatin1String("QRContTitulo")))
                item->enabled = titulosIniciados_ && !chequesIniciados_;
            else if (item->name().startsWith(QLatin1String("QRContCheque")))
                item->enabled = chequesIniciados_;
        }
        // A height of 16 leaves just the period line; 30 makes room for the captions, which reach
        // down to 16 + 12 = 28.
        band.height = titulosIniciados_ || chequesIniciados_ ? 30 : 16;
    };
}

void TF_Rel_Analise_Credito_Orpel::montaCliente() {
    DetailCliente = &addBand(plat::report::BandKind::Detail, QStringLiteral("DetailCliente"), 110);
    plat::report::Band& b = *DetailCliente;
    plat::DataSet* c = &f_.Q_Cliente;
    rotuloAnalise(b, QStringLiteral("lbCliente"), 0, 0, 40, QStringLiteral("Cliente: "), true);
    campoAnalise(b, c, QStringLiteral("NOME_CLIENTE"), 40, 0, 380, false);
    rotuloAnalise(b, QStringLiteral("lbCNPJ"), 430, 0, 30, QStringLiteral("CNPJ: "), true);
    plat::report::Label& cnpj =
        rotuloAnalise(b, QStringLiteral("QRLabelCNPJ"), 460, 0, 150, QString());
    rotuloAnalise(b, QStringLiteral("lbPraca"), 0, 14, 40, QStringLiteral("Praça: "), true);
    campoAnalise(b, c, QStringLiteral("CIDADE"), 40, 14, 200, false);
    rotuloAnalise(b, QStringLiteral("lbFantasia"), 250, 14, 50, QStringLiteral("Fantasia: "), true);
    campoAnalise(b, c, QStringLiteral("NOME_FANTAZIA"), 300, 14, 300, false);
    rotuloAnalise(b, QStringLiteral("lbEndereco"), 0, 28, 50, QStringLiteral("Endereço: "), true);
    campoAnalise(b, c, QStringLiteral("ENDERECO"), 50, 28, 260, false);
    rotuloAnalise(b, QStringLiteral("lbNumero"), 320, 28, 20, QStringLiteral("Nº:"), true);
    campoAnalise(b, c, QStringLiteral("NUMERO"), 340, 28, 50, false);
    rotuloAnalise(b, QStringLiteral("lbBairro"), 400, 28, 40, QStringLiteral("Bairro: "), true);
    campoAnalise(b, c, QStringLiteral("BAIRRO"), 440, 28, 200, false);
    rotuloAnalise(b, QStringLiteral("lbRegiao"), 0, 42, 40, QStringLiteral("Região: "), true);
    plat::report::Label& regiao =
        rotuloAnalise(b, QStringLiteral("QRLabelRegiao"), 40, 42, 250, QString());
    rotuloAnalise(b, QStringLiteral("lbSituacao"), 300, 42, 50, QStringLiteral("Situação:"), true);
    plat::report::Label& situacao =
        rotuloAnalise(b, QStringLiteral("QRLabelSituacao"), 350, 42, 250, QString());
    // Shares its position with QRLabelSituacao; beforePrint enables exactly one of the two.
    plat::report::Label& nadaConsta = rotuloAnalise(b, QStringLiteral("QRLabelNadaConsta"), 350, 42,
                                                    100, QStringLiteral("NADA CONSTA"), true);
    rotuloAnalise(b, QStringLiteral("lbFone"), 0, 56, 30, QStringLiteral("Fone: "), true);
    campoAnalise(b, c, QStringLiteral("FONE"), 30, 56, 120, false);
    rotuloAnalise(b, QStringLiteral("lbFax"), 160, 56, 30, QStringLiteral("Fax: "), true);
    campoAnalise(b, c, QStringLiteral("FAX"), 190, 56, 120, false);
    rotuloAnalise(b, QStringLiteral("lbLimiteCredito"), 0, 70, 70,
                  QStringLiteral("Limite Crédito:"), true);
    campoAnalise(b, c, QStringLiteral("LIMITE_CREDITO"), 70, 70, 90, true,
                 QStringLiteral("###,###,##0.00"));
    rotuloAnalise(b, QStringLiteral("lbLimitePedido"), 180, 70, 70,
                  QStringLiteral("Limite Pedido:"), true);
    campoAnalise(b, c, QStringLiteral("LIMITE_PEDIDO"), 250, 70, 90, true,
                 QStringLiteral("###,###,##0.00"));
    rotuloAnalise(b, QStringLiteral("lbPrazo"), 360, 70, 40, QStringLiteral("Prazo:"), true);
    campoAnalise(b, c, QStringLiteral("DESCRICAO_SITUACAO"), 400, 70, 250, false);
    b.beforePrint = [this, &cnpj, &regiao, &situacao, &nadaConsta](plat::report::Band&, bool&) {
        plat::Query& q = f_.Q_Cliente;
        QString documento =
            q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("CGC")).asString();
        if (!documento.isEmpty())
            frame::FormataCNPJ(documento);
        cnpj.caption = documento;
        // The query can give several rows for one region, one per representative, but the region
        // columns used here are the same on them, so reading the current row is enough.
        plat::Query& r = f_.Q_Representante;
        regiao.caption = r.isEmpty()
                             ? QString()
                             : r.fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).asString() +
                                   QStringLiteral(" - ") +
                                   r.fieldByName(QStringLiteral("NOME_REGIAO")).asString();
        // Despite its name, SITUACAO_CLIENTE is the newest reason in the client's block history,
        // not the status description, which prints beside "Prazo:". A null or blank reason counts
        // as nothing on record and brings up NADA CONSTA.
        const QString texto =
            q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("SITUACAO_CLIENTE")).asString();
        situacao.caption = texto;
        situacao.enabled = !texto.trimmed().isEmpty();
        nadaConsta.enabled = texto.trimmed().isEmpty();
    };
    // The occurrences of the clients of the period, ready for the footer.
    b.afterPrint = [this](plat::report::Band&, bool impresso) {
        if (!impresso)
            return;
        plat::Query& o = f_.Q_Ocorrencia;
        o.close();
        o.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(f_.DateEdit1->date());
        o.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(f_.DateEdit2->date());
        o.open();
        o.fetchAll();
        auto* memo =
            ChildOcorrencias
                ? ChildOcorrencias->itemAs<plat::report::Memo>(QStringLiteral("QRMemoOcorrencias"))
                : nullptr;
        if (!memo)
            return;
        // Emptied first, because this lambda runs again for a further client row or a further run
        // and would append the same occurrences.
        memo->lines.clear();
        const int d = o.fieldByName(QStringLiteral("DATA")).index();
        const int h = o.fieldByName(QStringLiteral("HISTORICO")).index();
        for (int r = 0; r < o.recordCount(); ++r) {
            memo->lines << plat::fmt::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"),
                                                     o.valueAt(r, d).toDateTime()) +
                               QStringLiteral(" - ") + o.valueAt(r, h).toString();
            memo->lines << QString();
        }
    };
}

// The fields of a row print straight from Q_Titulo; the delay text, the hidden repeats and the
// footer sums all depend on QRBandTituloBeforePrint having run for the row.
void TF_Rel_Analise_Credito_Orpel::montaTitulos() {
    SubDetailTitulos =
        &addBand(plat::report::BandKind::SubDetail, QStringLiteral("SubDetailTitulos"), 14);
    plat::report::Band& b = *SubDetailTitulos;
    b.dataSet = &f_.Q_Titulo;
    b.printIfEmpty = false;
    plat::report::Band& h = b.addHeader(QStringLiteral("HeaderTitulos"), 58);
    rotuloAnalise(h, QStringLiteral("lbTitulosReceber"), 0, 2, 200,
                  QStringLiteral("Títulos a Receber"), true);
    plat::report::Label& sit =
        rotuloAnalise(h, QStringLiteral("QRLabelSituacaoTitulos"), 250, 2, 200, QString(), true);
    rotuloAnalise(h, QStringLiteral("lbHistorico"), 0, 18, 300,
                  QStringLiteral("HISTÓRICO DA MOVIMENTAÇÃO"), true);
    for (const ColunaAnalise& c : kColunasTituloAnalise)
        rotuloAnalise(h, QStringLiteral("hdTit") + QString::number(int(&c - kColunasTituloAnalise)),
                      c.x, 40, c.largura, QString::fromUtf8(c.titulo), true);
    h.beforePrint = [this, &sit](plat::report::Band&, bool&) {
        const QString s = f_.Situacao();
        sit.caption =
            QStringLiteral("Títulos: - ") + (s == QLatin1String("A")   ? QStringLiteral("Abertos")
                                             : s == QLatin1String("L") ? QStringLiteral("Pagos")
                                                                       : QStringLiteral("Todos"));
    };
    // Set only once the header has really printed, so the page on which the section begins does
    // not show the captions twice, in the column header and here.
    h.afterPrint = [this](plat::report::Band&, bool impresso) {
        if (impresso)
            titulosIniciados_ = true;
    };
    plat::DataSet* t = &f_.Q_Titulo;
    for (const ColunaAnalise& c : kColunasTituloAnalise) {
        // An empty field name marks the delay column. Its text is worked out and not stored, so it
        // gets a label, which the row handler finds by name.
        if (*c.campo) {
            plat::report::DataText& d =
                campoAnalise(b, t, QString::fromLatin1(c.campo), c.x, 0, c.largura, c.valor);
            d.frame.left = d.frame.right = true;
        } else {
            plat::report::Label& l = rotuloAnalise(b, QStringLiteral("QRLabelAtrasoTitulo"), c.x, 0,
                                                   c.largura, QString());
            l.frame.left = l.frame.right = true;
        }
    }
    b.beforePrint = [this](plat::report::Band& band, bool&) { QRBandTituloBeforePrint(band); };

    plat::report::Band& r = b.addFooter(QStringLiteral("FooterTitulos"), 44);
    rotuloAnalise(r, QStringLiteral("lbTotaisTit"), 0, 4, 40, QStringLiteral("Totais"), true);
    rotuloAnalise(r, QStringLiteral("lbVencidos"), 60, 4, 80, QStringLiteral("Títulos Vencidos:"),
                  true);
    plat::report::Label& v =
        rotuloAnalise(r, QStringLiteral("QRLabelTitulosVencidos"), 140, 4, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbAVencer"), 240, 4, 80, QStringLiteral("Títulos a Vencer:"),
                  true);
    plat::report::Label& av =
        rotuloAnalise(r, QStringLiteral("QRLabelTitulosAVencer"), 320, 4, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbTotalAberto"), 420, 4, 100,
                  QStringLiteral("Total Aberto Títulos:"), true);
    plat::report::Label& ta =
        rotuloAnalise(r, QStringLiteral("QRLabelTotalAbertoTitulos"), 520, 4, 90, QString());
    for (plat::report::Label* l : {&v, &av, &ta})
        l->alignment = Qt::AlignRight;
    rotuloAnalise(r, QStringLiteral("lbLegendaTit"), 0, 22, 400,
                  QStringLiteral("Situação: A - Aberto     L - Liquidado"));
    // The amounts are running sums of the title rows, so they are complete only when the footer is
    // about to print; setting the captions any earlier would show partial sums.
    r.beforePrint = [this, &v, &av, &ta](plat::report::Band&, bool&) {
        v.caption = dinheiroAnalise(Total_Titulos_Vencidos, QStringLiteral("#,##0.00"));
        av.caption = dinheiroAnalise(Titulos_A_Vencer, QStringLiteral("#,##0.00"));
        ta.caption = dinheiroAnalise(Total_Aberto_Titulos, QStringLiteral("#,##0.00"));
    };
}

// Prepares one title row. A title with several settlements comes as several rows, which the
// query's order keeps next to each other, so comparing with the previous key is enough to spot a
// repeat. The method also counts and adds up, so running it twice for one row would count that
// row's delay twice.
void TF_Rel_Analise_Credito_Orpel::QRBandTituloBeforePrint(plat::report::Band& band) {
    plat::Query& t = f_.Q_Titulo;
    const QString chave = t.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).asString();
    const bool mesmoTitulo = chave == Chave_Anterior;
    for (const auto& item : band.items()) {
        auto* d = dynamic_cast<plat::report::DataText*>(item.get());
        if (!d || !kProprioTituloAnalise.contains(d->fieldName))
            continue;
        // Set for both outcomes, since the same items serve the next row and a field once hidden
        // would stay hidden.
        d->enabled = !mesmoTitulo;
    }
    const plat::Field& atraso = t.fieldByName(QStringLiteral("ATRASO"));
    const QString situacao = t.fieldByName(QStringLiteral("SITUACAO")).asString();
    if (auto* l = band.itemAs<plat::report::Label>(QStringLiteral("QRLabelAtrasoTitulo")))
        l->caption =
            TextoAtraso(atraso.isNull() ? QVariant() : QVariant(qlonglong(atraso.asInteger())),
                        situacao, false);
    // Each row counts, a repeated title as well as a null delay, which adds 0 to prazo but 1 to
    // the divisor: rows with 10 and null give 10 / 2 = 5.00.
    ++contador;
    prazo += atraso.isNull() ? 0 : atraso.asInteger();
    // SALDO is the open value of the whole title and is the same on all its rows. Adding it on the
    // first one alone keeps a title with 100 open and two settlements at 100, not 200.
    if (!mesmoTitulo) {
        const double saldo = numeroAnalise(t, "SALDO");
        Total_Aberto_Titulos += saldo;
        const QDate vencimento =
            t.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date();
        // Only the date is compared, so a title due today counts as still to come, the same rule
        // the SQL uses for VALOR_VENCER. Each balance goes to one side or the other, so the two
        // sums always make up Total_Aberto_Titulos.
        if (vencimento < plat::Clock::now().date())
            Total_Titulos_Vencidos += saldo;
        else
            Titulos_A_Vencer += saldo;
    }
    // Stored last, as the test above needs the key of the row before.
    Chave_Anterior = chave;
}

// Built like the title section, with two differences: a cheque that takes several rows repeats its
// own fields on each, and no sums are kept while the rows print. The second line of footer totals
// covers titles and cheques together.
void TF_Rel_Analise_Credito_Orpel::montaCheques() {
    SubDetailCheques =
        &addBand(plat::report::BandKind::SubDetail, QStringLiteral("SubDetailCheques"), 14);
    plat::report::Band& b = *SubDetailCheques;
    b.dataSet = &f_.Q_Cheque;
    b.printIfEmpty = false;
    plat::report::Band& h = b.addHeader(QStringLiteral("HeaderCheques"), 36);
    rotuloAnalise(h, QStringLiteral("lbChequesPre"), 0, 2, 200,
                  QStringLiteral("Cheques Pré-Datados"), true);
    for (const ColunaAnalise& c : kColunasChequeAnalise)
        rotuloAnalise(h, QStringLiteral("hdChe") + QString::number(int(&c - kColunasChequeAnalise)),
                      c.x, 20, c.largura, QString::fromUtf8(c.titulo), true);
    h.afterPrint = [this](plat::report::Band&, bool impresso) {
        if (impresso)
            chequesIniciados_ = true;
    };
    plat::DataSet* ch = &f_.Q_Cheque;
    for (const ColunaAnalise& c : kColunasChequeAnalise) {
        if (*c.campo) {
            plat::report::DataText& d =
                campoAnalise(b, ch, QString::fromLatin1(c.campo), c.x, 0, c.largura, c.valor);
            d.frame.left = d.frame.right = true;
        } else {
            plat::report::Label& l = rotuloAnalise(b, QStringLiteral("QRLabelAtrasoCheque"), c.x, 0,
                                                   c.largura, QString());
            l.frame.left = l.frame.right = true;
        }
    }
    b.beforePrint = [this](plat::report::Band& band, bool&) { QRBandChequeBeforePrint(band); };

    plat::report::Band& r = b.addFooter(QStringLiteral("FooterCheques"), 62);
    rotuloAnalise(r, QStringLiteral("lbTotaisChe"), 0, 4, 40, QStringLiteral("Totais"), true);
    rotuloAnalise(r, QStringLiteral("lbChequesVencidos"), 48, 4, 92,
                  QStringLiteral("Cheques Vencidos:"), true);
    plat::report::Label& cv =
        rotuloAnalise(r, QStringLiteral("QRLabelChequesVencidos"), 140, 4, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbChequesAVencer"), 228, 4, 92,
                  QStringLiteral("Cheques a Vencer:"), true);
    plat::report::Label& cav =
        rotuloAnalise(r, QStringLiteral("QRLabelChequesAVencer"), 320, 4, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbTotalAbertoChe"), 420, 4, 100,
                  QStringLiteral("Total Aberto Cheques:"), true);
    plat::report::Label& tac =
        rotuloAnalise(r, QStringLiteral("QRLabelTotalAbertoCheques"), 520, 4, 90, QString());
    rotuloAnalise(r, QStringLiteral("lbLegendaChe"), 0, 20, 500,
                  QStringLiteral("Situação: A - Aberto     L - Liquidado     D - Devolução"));
    rotuloAnalise(r, QStringLiteral("lbTotais2"), 0, 38, 40, QStringLiteral("Totais"), true);
    rotuloAnalise(r, QStringLiteral("lbTotalVencidos"), 60, 38, 80,
                  QStringLiteral("Total Vencidos:"), true);
    plat::report::Label& tv =
        rotuloAnalise(r, QStringLiteral("QRLabelTotalVencidos"), 140, 38, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbTotalAVencer"), 240, 38, 80,
                  QStringLiteral("Total a Vencer:"), true);
    plat::report::Label& tav =
        rotuloAnalise(r, QStringLiteral("QRLabelTotalAVencer"), 320, 38, 80, QString());
    rotuloAnalise(r, QStringLiteral("lbTotalAberto2"), 420, 38, 100,
                  QStringLiteral("Total Aberto:"), true);
    plat::report::Label& ta =
        rotuloAnalise(r, QStringLiteral("QRLabelTotalAberto"), 520, 38, 90, QString());
    for (plat::report::Label* l : {&cv, &cav, &tac, &tv, &tav, &ta})
        l->alignment = Qt::AlignRight;
    // The totals are window sums that the queries repeat on each row, so it doesn't matter which
    // row is current here.
    r.beforePrint = [this, &cv, &cav, &tac, &tv, &tav, &ta](plat::report::Band&, bool&) {
        plat::Query& c = f_.Q_Cheque;
        plat::Query& t = f_.Q_Titulo;
        const double chequesVencidos = numeroAnalise(c, "CHEQUES_VENCIDOS");
        const double chequesAVencer = numeroAnalise(c, "CHEQUES_A_VENCER");
        // Titles may be missing while there are cheques; their share of the combined totals is
        // then 0.
        const bool titulos = t.active() && !t.isEmpty();
        cv.caption = dinheiroAnalise(chequesVencidos);
        cav.caption = dinheiroAnalise(chequesAVencer);
        tac.caption = dinheiroAnalise(numeroAnalise(c, "TOTAL_ABERTO"));
        // Overdue titles of 300 and overdue cheques of 200 print as 500.00. The title share is
        // read from the SQL column and not from Total_Titulos_Vencidos, which the title rows add
        // up separately.
        total_vencido = (titulos ? numeroAnalise(t, "TOTAL_VALOR_ATRASO") : 0) + chequesVencidos;
        total_vencer = (titulos ? numeroAnalise(t, "TOTAL_VALOR_VENCER") : 0) + chequesAVencer;
        saldo_total = (titulos ? numeroAnalise(t, "TOTAL_SALDO_ABERTO") : 0) +
                      numeroAnalise(c, "TOTAL_ABERTO");
        tv.caption = dinheiroAnalise(total_vencido, QStringLiteral(",0.00"));
        tav.caption = dinheiroAnalise(total_vencer, QStringLiteral(",0.00"));
        ta.caption = dinheiroAnalise(saldo_total, QStringLiteral(",0.00"));
    };
}

// Sets just the delay text. An open cheque has no DATA_BAIXA, so its delay is null and the column
// stays blank; the last argument picks the cheque wording.
void TF_Rel_Analise_Credito_Orpel::QRBandChequeBeforePrint(plat::report::Band& band) {
    plat::Query& c = f_.Q_Cheque;
    const plat::Field& atraso = c.fieldByName(QStringLiteral("ATRASO"));
    if (auto* l = band.itemAs<plat::report::Label>(QStringLiteral("QRLabelAtrasoCheque")))
        l->caption =
            TextoAtraso(atraso.isNull() ? QVariant() : QVariant(qlonglong(atraso.asInteger())),
                        c.fieldByName(QStringLiteral("SITUACAO")).asString(), true);
}

void TF_Rel_Analise_Credito_Orpel::montaRodape() {
    SummaryCliente =
        &addBand(plat::report::BandKind::Summary, QStringLiteral("SummaryCliente"), 20);
    plat::report::Label& media = rotuloAnalise(
        *SummaryCliente, QStringLiteral("QRLabelAtrasoMedio"), 0, 4, 500, QString(), true);
    SummaryCliente->beforePrint = [this, &media](plat::report::Band&, bool&) {
        media.caption =
            QStringLiteral("Atraso médio de pagamento no período: ") + AtrasoMedio(prazo, contador);
    };
    // Cleared only if the band did print: after a pass that prints nothing, beforePrint still
    // needs the figures for the next attempt.
    SummaryCliente->afterPrint = [this](plat::report::Band&, bool impresso) {
        if (impresso) {
            contador = 0;
            prazo = 0;
        }
    };
    ChildOcorrencias = &SummaryCliente->addChild(QStringLiteral("ChildOcorrencias"), 40);
    rotuloAnalise(*ChildOcorrencias, QStringLiteral("lbOcorrencias"), 0, 2, 300,
                  QStringLiteral("OCORRÊNCIAS NO PERÍODO"), true);
    // The client band's afterPrint finds the memo by this name, so the two must change together.
    // It starts 14 high and grows with its lines.
    auto& memo = ChildOcorrencias->add<plat::report::Memo>(QStringLiteral("QRMemoOcorrencias"),
                                                           QRectF(0, 18, 700, 14));
    memo.font = kFonteAnalise;
    memo.autoStretch = true;
    // Off until the form sets it from its checkbox; the memo is filled either way.
    ChildOcorrencias->enabled = false;
}

}  // namespace settlement
