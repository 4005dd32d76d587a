/*
 * Lays out a printed title listing, band by band, in the constructor: page header, column heads,
 * detail line, summary and footer. One table of columns drives the heads, the detail fields and
 * the totals, so the three line up. The total labels start blank and are filled by somaTotais just
 * before the summary prints, found again by the name they were given here. The report keeps a
 * reference to the data set and a view of the column table, so both must outlive it.
 */
#include "frame/ListagemTitulos.h"

#include "core/Fmt.h"
#include "db/DataSet.h"
#include "db/Field.h"

namespace frame {

using namespace plat::report;

namespace {

constexpr int kFonte = 7;
const QString kMoeda = QStringLiteral("##,##0.00");
const QString kData = QStringLiteral("dd/mm/yyyy");

// With autoSize off an item keeps the rectangle it was given, which the column widths and the
// right alignment of amounts rely on.
void pequeno(TextItem& t, bool negrito = false) {
    t.font.setPointSize(kFonte);
    t.font.setBold(negrito);
    t.autoSize = false;
}

Label& rotulo(Band& band, const QString& nome, const QRectF& r, const QString& texto,
              bool negrito = false) {
    Label& l = band.addLabel(nome, r, texto);
    pequeno(l, negrito);
    return l;
}

}  // namespace

CheckBox& RelatorioListagemTitulos::caixa(Band& band, const QString& nome, const QString& texto,
                                          double x, double y) {
    // The box sits one point below the top of its caption, and the caption starts 14 points from
    // the box's left edge, leaving a gap of 4.
    CheckBox& c = band.add<CheckBox>(nome, QRectF(x, y + 1, 10, 10));
    rotulo(band, nome + QStringLiteral("Label"), QRectF(x + 14, y, 60, 12), texto);
    return c;
}

// Adds up the widths and gaps of the columns before this one: with widths 50 and 40 and a gap of
// 4, column 2 starts at 98. The index must not exceed the number of columns.
double RelatorioListagemTitulos::esquerdaDa(int coluna) const {
    double x = 0;
    for (int i = 0; i < coluna; ++i)
        x += colunas_[size_t(i)].largura + espaco_;
    return x;
}

RelatorioListagemTitulos::RelatorioListagemTitulos(plat::DataSet& titulos, const QString& titulo,
                                                   std::span<const ColunaListagem> colunas,
                                                   int primeiroValor, double espaco)
    : titulos_(titulos), colunas_(colunas), primeiroValor_(primeiroValor), espaco_(espaco) {
    title = titulo;
    margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
    dataSet = &titulos;
    // Taken once the margins are set; the rules across the page, the title, the company and the
    // user name are all sized or placed from it.
    const double w = contentWidth();

    ppHeaderBand = &addBand(BandKind::PageHeader, QStringLiteral("ppHeaderBand"), 58);
    Band& cabecalho = *ppHeaderBand;
    ppLogo = &cabecalho.add<Image>(QStringLiteral("ppLogo"), QRectF(0, 0, 90, 44));
    ppLogo->stretch = true;
    ppLogo->keepAspect = true;
    Label& texto =
        cabecalho.addLabel(QStringLiteral("ppTitulo"), QRectF(100, 0, w - 100, 20), title);
    texto.font.setPointSize(12);
    texto.font.setBold(true);
    texto.autoSize = false;
    ppAbertos = &caixa(cabecalho, QStringLiteral("ppAbertos"), QStringLiteral("Abertos"), 100, 24);
    ppLiquidados =
        &caixa(cabecalho, QStringLiteral("ppLiquidados"), QStringLiteral("Liquidados"), 180, 24);
    ppVencidos =
        &caixa(cabecalho, QStringLiteral("ppVencidos"), QStringLiteral("Vencidos"), 260, 24);
    rotulo(cabecalho, QStringLiteral("ppLabelEmpresa"), QRectF(100, 40, 44, 12),
           QStringLiteral("Empresa:"), true);
    ppLblEmpresa =
        &rotulo(cabecalho, QStringLiteral("ppLblEmpresa"), QRectF(146, 40, w - 146, 12), QString());
    cabecalho.add<Line>(QStringLiteral("ppLinhaCabecalho"), QRectF(0, 55, w, 2));

    Band& cabecas = addBand(BandKind::ColumnHeader, QStringLiteral("ppColumnHeaderBand"), 16);
    Band& detalhe = addBand(BandKind::Detail, QStringLiteral("ppDetailBand"), 12);
    for (int i = 0; i < int(colunas_.size()); ++i) {
        const ColunaListagem& c = colunas_[size_t(i)];
        // Head and field share this rectangle, so a heading stands exactly over its values.
        const QRectF r(esquerdaDa(i), 0, c.largura, 12);
        Label& l = rotulo(cabecas, QStringLiteral("ppLabel_") + QString::fromLatin1(c.campo), r,
                          QString::fromUtf8(c.titulo), true);
        DataText& t = detalhe.addDataText(QStringLiteral("ppDB_") + QString::fromLatin1(c.campo), r,
                                          &titulos, QString::fromLatin1(c.campo));
        pequeno(t);
        // The amount flag wins when a column sets both flags, so the date mask is then not
        // applied.
        if (c.valor) {
            l.alignment = Qt::AlignRight;
            t.alignment = Qt::AlignRight;
            t.mask = kMoeda;
        } else if (c.data) {
            t.mask = kData;
        }
    }
    cabecas.add<Line>(QStringLiteral("ppLinhaColunas"), QRectF(0, 13, w, 2));

    ppSummaryBand = &addBand(BandKind::Summary, QStringLiteral("ppSummaryBand"), 20);
    ppSummaryBand->add<Line>(QStringLiteral("ppLinhaTotal"), QRectF(0, 0, w, 2));
    // The word ends 4 points before the first total: if that column starts at 300, the label runs
    // from 236 to 296.
    rotulo(*ppSummaryBand, QStringLiteral("ppLabelTotal"),
           QRectF(esquerdaDa(primeiroValor_) - 64, 4, 60, 12), QStringLiteral("Total"), true)
        .alignment = Qt::AlignRight;
    // Each column from primeiroValor_ to the last gets a total, whatever its valor flag says, so
    // the amount columns have to come last in the table.
    for (int i = primeiroValor_; i < int(colunas_.size()); ++i) {
        const ColunaListagem& c = colunas_[size_t(i)];
        rotulo(*ppSummaryBand, QStringLiteral("ppTotal_") + QString::fromLatin1(c.campo),
               QRectF(esquerdaDa(i), 4, c.largura, 12), QString(), true)
            .alignment = Qt::AlignRight;
    }
    // The handler captures this report's address, so the object must stay where it was built until
    // printing is over.
    ppSummaryBand->beforePrint = [this](Band& b, bool&) { somaTotais(b); };

    Band& rodape = addBand(BandKind::PageFooter, QStringLiteral("ppFooterBand"), 18);
    rodape.add<Line>(QStringLiteral("ppLinhaRodape"), QRectF(0, 0, w, 2));
    rotulo(rodape, QStringLiteral("ppLabelSistema"), QRectF(0, 4, 180, 12),
           QStringLiteral("TALDA - Sistemas Corporativos"));
    rotulo(rodape, QStringLiteral("ppLabelEmissao"), QRectF(200, 4, 40, 12),
           QStringLiteral("Emissão:"));
    SysData& hora =
        rodape.add<SysData>(QStringLiteral("ppSystemVariableData"), QRectF(242, 4, 100, 12));
    pequeno(hora);
    // Here "nn" is the minutes, since "mm" is already the month.
    hora.format = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    SysData& pagina =
        rodape.add<SysData>(QStringLiteral("ppSystemVariablePagina"), QRectF(360, 4, 80, 12));
    pequeno(pagina);
    pagina.data = SysData::Data::PageNumber;
    pagina.prefix = QStringLiteral("Página: ");
    ppNomeUsuario =
        &rotulo(rodape, QStringLiteral("ppNomeUsuario"), QRectF(w - 160, 4, 160, 12), QString());
    ppNomeUsuario->alignment = Qt::AlignRight;
}

// The sums of the rows the report went through: all of them, fetched by now.
void RelatorioListagemTitulos::somaTotais(Band& band) {
    for (int i = primeiroValor_; i < int(colunas_.size()); ++i) {
        const QString campo = QString::fromLatin1(colunas_[size_t(i)].campo);
        plat::Currency soma;
        // A field the data set does not have adds nothing, and its column still gets a formatted
        // total. Rows are read by number rather than by stepping through the set.
        if (plat::Field* f = titulos_.findField(campo)) {
            for (int r = 0; r < titulos_.recordCount(); ++r)
                soma += titulos_.valueAt(r, f->index()).toCurrency();
        }
        // The name must be built just as in the constructor, or the label is not found.
        band.itemAs<Label>(QStringLiteral("ppTotal_") + campo)->caption =
            plat::fmt::formatFloat(kMoeda, soma);
    }
}

}  // namespace frame
