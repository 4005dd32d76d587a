// The hand-made reports show every fixed caption whole: a clipped caption
// fits its box, and a caption that takes its text's width does not run into
// its neighbours on the same line; the headings read whole in the PDF.
#include <algorithm>
#include <functional>
#include <memory>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "console/U_Relatorio_Acompanhamento_Operacional.h"
#include "console/U_Relatorio_Acompanhamento_Operacional_Sintetico.h"
#include "db/Query.h"
#include "frame/forms/U_Relatorio_Default.h"
#include "receivables/TituloReceberRelatorios.h"
#include "registry/U_CepCadastro.h"
#include "report/Band.h"
#include "report/Page.h"
#include "report/ReportItem.h"
#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "settlement/U_Rel_Analise_Credito_Orpel.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"
#include "support/FrameFixture.h"
#include "support/PdfTools.h"

namespace relatorioslayouttest {
namespace {

using plat::report::Item;
using plat::report::Label;
using plat::report::TextItem;

// Where a caption draws: one of its own width keeps its aligned side, one in
// a fixed box is clipped to it. A field's value may fill its whole box.
QRectF caixaDesenhada(const Item& item) {
    // Works out the drawn area from the text's width. With a box from 0 to 100 and a caption 140
    // wide that sizes itself, left alignment gives 0 to 140, right alignment -40 to 100 and
    // centring -20 to 120.
    QRectF r = item.rect();
    const auto* label = dynamic_cast<const Label*>(&item);
    // Fields, empty captions and wrapped captions count as filling their box.
    if (!label || label->caption.isEmpty() || label->wordWrap)
        return r;
    double w = plat::report::textWidth(label->font, label->caption.trimmed());
    // In a fixed box the text never draws past the edge, so 140 in a box of 100 counts as 100; a
    // narrower text still counts as its own width.
    if (!label->autoSize)
        w = std::min(w, r.width());
    if (label->alignment & Qt::AlignRight)
        r.setLeft(r.right() - w);
    else if (label->alignment & Qt::AlignHCenter)
        r = QRectF(r.center().x() - w / 2, r.top(), w, r.height());
    else
        r.setWidth(w);
    return r;
}

// Boxes share a line when they overlap vertically by more than one unit. One from 0 to 20 and
// another from 19 to 39 only touch, so they count as separate lines.
bool mesmaLinha(const QRectF& a, const QRectF& b) {
    return a.top() < b.bottom() - 1 && b.top() < a.bottom() - 1;
}

// Every problem found in the report's bands, one line each.
QStringList problemas(const plat::report::Report& relatorio) {
    // Two faults are looked for in each band: a fixed caption wider than its box, and a
    // self-sizing caption that overlaps another text. An empty list means the layout is good.
    QStringList achados;
    for (const auto& banda : relatorio.bands()) {
        std::vector<const Item*> textos;
        for (const auto& item : banda->items()) {
            // Disabled items are left out, so they can neither be reported nor get in a caption's
            // way.
            if (item->enabled && dynamic_cast<const TextItem*>(item.get()))
                textos.push_back(item.get());
        }
        for (const Item* item : textos) {
            const auto* label = dynamic_cast<const Label*>(item);
            // Wrapped captions are exempt because they go on to another line, and self-sizing ones
            // because they have no fixed width to exceed. The half unit absorbs rounding in the
            // measured width.
            if (label && !label->autoSize && !label->wordWrap &&
                plat::report::textWidth(label->font, label->caption.trimmed()) >
                    item->rect().width() + 0.5)
                achados << QStringLiteral("%1: \"%2\" is cut (%3 wide in a box of %4)")
                               .arg(item->name(), label->caption)
                               .arg(plat::report::textWidth(label->font, label->caption), 0, 'f', 1)
                               .arg(item->rect().width());
            // Only self-sizing captions start a comparison, as a fixed one is clipped to its box.
            // The other side may be any text of the band, so two self-sizing captions that overlap
            // are reported twice, once from each.
            if (!label || !label->autoSize)
                continue;
            const QRectF caixa = caixaDesenhada(*item);
            for (const Item* outro : textos) {
                const QRectF a = caixaDesenhada(*outro);
                if (outro != item && mesmaLinha(caixa, a) && caixa.intersected(a).width() > 0.5)
                    achados << QStringLiteral("%1: \"%2\" runs into %3")
                                   .arg(item->name(), label->caption, outro->name());
            }
        }
    }
    return achados;
}

// Blanks squeezed to one, as a caption reads in pdftotext's layout.
QString espremido(const QString& texto) {
    // Line breaks count as blanks too, so the page becomes one long line and a caption can be
    // found whatever spacing the layout put between its words.
    return QString(texto).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// The bands printed on the first page whatever the data: their captions.
bool cabecalho(plat::report::BandKind kind) {
    using plat::report::BandKind;
    // Detail and summary bands are left out because what they print can depend on the data, and
    // these reports are built without any.
    return kind == BandKind::PageHeader || kind == BandKind::Title ||
           kind == BandKind::ColumnHeader;
}

using Relatorios =
    std::vector<std::pair<const char*, std::function<std::unique_ptr<plat::report::Report>()>>>;

class RelatoriosLayoutTest : public testsupport::FrameTest {
  protected:
    // Stays without SQL and unopened: the reports that take a query are only built and laid out
    // here.
    plat::Query dados;
    // Kept in the fixture because the credit analysis report is built on a reference to this form,
    // which has to live for as long as the report does.
    std::unique_ptr<settlement::TF_Relatorio_Analise_Credito_Orpel> filtro;

    Relatorios relatorios() {
        // The list holds factories, not reports, so each report is created inside the loop that
        // checks it and destroyed before the next one. The names serve as trace labels and, in the
        // PDF test, as file names.
        return {
            {"default", [] { return std::make_unique<forms::TF_Relatorio_Default>(); }},
            {"console",
             [] { return std::make_unique<console::TF_Relatorio_Acompanhamento_Operacional>(); }},
            {"console summary",
             [] {
                 return std::make_unique<
                     console::TF_Relatorio_Acompanhamento_Operacional_Sintetico>();
             }},
            {"titles", [this] { return std::make_unique<receivables::RelatorioTitulos>(dados); }},
            {"manual title",
             [this] { return std::make_unique<receivables::RelatorioTituloManual>(dados); }},
            {"postcodes", [this] { return std::make_unique<registry::TF_Relatorio_Cep>(&dados); }},
            {"credit analysis",
             [this] {
                 // Replaces the form left by an earlier call, so no report from this factory may
                 // still be in use when it runs again.
                 filtro = std::make_unique<settlement::TF_Relatorio_Analise_Credito_Orpel>();
                 return std::make_unique<settlement::TF_Rel_Analise_Credito_Orpel>(*filtro);
             }},
            {"promissory note",
             [] { return std::make_unique<settlement::TF_RRelatorioNotaPromissoria>(); }},
        };
    }
};

// Measures the layout only, with nothing printed; each problem found becomes a line of the failure
// message.
TEST_F(RelatoriosLayoutTest, EveryHandMadeReportShowsItsCaptionsWholeAndApart) {
    for (const auto& [nome, cria] : relatorios()) {
        SCOPED_TRACE(nome);
        const auto relatorio = cria();
        EXPECT_TRUE(problemas(*relatorio).isEmpty())
            << problemas(*relatorio).join('\n').toStdString();
    }
}

// Complements the measured check by reading the captions back from the first page of a real PDF.
TEST_F(RelatoriosLayoutTest, EveryHandMadeReportPrintsItsHeadingsWholeInItsPdf) {
    QTemporaryDir pasta;
    for (const auto& [nome, cria] : relatorios()) {
        SCOPED_TRACE(nome);
        const auto relatorio = cria();
        const QString pdf = pasta.filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf"));
        relatorio->exportPdf(pdf);
        const QString texto = espremido(pdftools::pageText(pdf, 1));
        int lidas = 0;
        for (const auto& banda : relatorio->bands()) {
            if (!cabecalho(banda->kind()))
                continue;
            for (const auto& item : banda->items()) {
                const auto* label = dynamic_cast<const Label*>(item.get());
                // Items that are not labels get an empty text here and are skipped below together
                // with the blank captions.
                const QString legenda = label ? espremido(label->caption.trimmed()) : QString();
                if (!item->enabled || legenda.isEmpty())
                    continue;
                ++lidas;
                EXPECT_TRUE(texto.contains(legenda))
                    << item->name().toStdString() << ": \"" << legenda.toStdString()
                    << "\" is not whole in:\n"
                    << texto.toStdString();
            }
        }
        // Without this a report with no header caption at all would pass, having had nothing to
        // compare.
        EXPECT_GT(lidas, 0);
    }
}

}  // namespace
}  // namespace relatorioslayouttest
