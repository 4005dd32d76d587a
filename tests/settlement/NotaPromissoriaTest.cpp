// The promissory note: due date and amount in words on two lines ending in
// the asterisk fill, one note per key, the titles each note stands for.
#include <gtest/gtest.h>

#include "frame/U_TALDA.h"
#include "report/Page.h"
#include "settlement/LiquidacaoFixture.h"
#include "settlement/U_RRelatorioNotaPromissoria.h"
#include "support/DemoData.h"

namespace notapromissoriatest {

namespace {

using settlement::TF_RRelatorioNotaPromissoria;

// The tests lay the report out without a preview and read texts and bands from the finished pages,
// by the names of the report's items.
class NotaPromissoriaTest : public liquidacaotest::LiquidacaoTest {
  protected:
    void SetUp() override {
        LiquidacaoTest::SetUp();
        admin(testsupport::sourceFile("db/demo/400_demo_liquidacao_cheque.sql"));
        // Title 91005 gets an amount with thousands and cents to spell out. Note 91004 is linked
        // to receipt 91051 of title 980002, which makes it the one note given for a settlement.
        // The receipt's key is written explicitly because the link row needs it.
        admin(R"(
UPDATE talda_fin.titulo_receber SET valor = 1234.56 WHERE sequencial_titulo_receber = 91005;
INSERT INTO talda_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,
                                          codigo_historico, codigo_especie_movimento, documento, origem, valor,
                                          codigo_empresa)
VALUES (91051, 2, '2030-01-10', 10, 'CRE', 'MOV-91051', 'R', 490.00, 1);
INSERT INTO talda_fin.recebimento_titulo (id_recebimento_titulo, sequencial_movimento_bancario,
                                          sequencial_titulo_receber, codigo_tipo_baixa, data, valor_bruto,
                                          valor_liquido)
VALUES (91051, 91051, 980002, 1, '2030-01-10', 500, 490);
INSERT INTO talda_fin.link_recebimento_nota (sequencial_titulo_receber, id_recebimento_titulo)
VALUES (91004, 91051);
)");
    }
    // The notes of these keys, laid out.
    std::vector<plat::report::Page> notas(const QList<qint64>& chaves) {
        // List 0 is how the report learns its keys. It is emptied first, or keys of an earlier
        // call would be printed as well.
        frame::ClearInList(0);
        for (qint64 c : chaves)
            frame::AddToInList(0, plat::Value(static_cast<long long>(c)));
        TF_RRelatorioNotaPromissoria r;
        // Closing and reopening makes the query read the list just filled, whatever state the
        // constructor left it in.
        r.Q_Relatorio.close();
        r.Q_Relatorio.open();
        r.prepare();
        // The pages are returned by value, so they outlive the report object, which is destroyed
        // here.
        return r.pages();
    }
    // Collects the item's texts in page order, so lists of different items can be compared by
    // index when each note prints each item once.
    static QStringList textos(const std::vector<plat::report::Page>& paginas, const char* item) {
        QStringList out;
        for (const auto& p : paginas)
            for (const auto& e : p.elements)
                if (e.item == QLatin1String(item))
                    out << e.text;
        return out;
    }
    // Counts how often a band was printed over all pages; the comparison adds 1 for each match.
    static int faixas(const std::vector<plat::report::Page>& paginas, const char* banda) {
        int n = 0;
        for (const auto& p : paginas)
            for (const auto& b : p.bands)
                n += b.band == QLatin1String(banda);
        return n;
    }
};

TEST_F(NotaPromissoriaTest, EachNoteWritesItsDueDateAndAmountInWordsOnTwoFilledLines) {
    // The keys are deliberately not in ascending order, and the result is not expected to follow
    // the order given.
    const auto paginas = notas({91004, 91005, 91003});
    EXPECT_EQ(faixas(paginas, "DetailBand1"), 3);
    EXPECT_EQ(faixas(paginas, "GroupHeaderBand1"), 3);
    const QStringList data1 = textos(paginas, "Linha1ExtensoData");
    const QStringList data2 = textos(paginas, "Linha2ExtensoData");
    const QStringList valor1 = textos(paginas, "Linha1ValorExtenso");
    ASSERT_EQ(data1.size(), 3);
    // A run of 160 characters, long enough to show that the fill goes on to the end of the line
    // and is not just a mark after the text.
    const QString estrelas = QStringLiteral(" *").repeated(80);
    const struct {
        const char* data;
        const char* valor;
    } esperados[] = {
        {"cinco dia(s) do mês de Outubro do ano de dois mil e trinta  * *",
         "cento e cinquenta reais * *"},
        {"seis dia(s) do mês de Outubro do ano de dois mil e trinta  * *",
         "mil duzentos e trinta e quatro reais e cinquenta e seis centavos * *"},
        {"sete dia(s) do mês de Setembro do ano de dois mil e trinta  * *",
         "trinta e três reais e trinta e quatro centavos * *"},
    };
    // The notes come in the database's order: find each by its words.
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.data);
        // When no text matches, find_if returns the end and the index becomes 3, which the next
        // assertion catches before the lists are indexed with it.
        const int i = int(std::find_if(data1.begin(), data1.end(),
                                       [&](const QString& t) {
                                           return t.startsWith(QString::fromUtf8(e.data));
                                       }) -
                          data1.begin());
        ASSERT_LT(i, 3);
        EXPECT_TRUE(data1[i].endsWith(estrelas));
        // These dates fit on the first line, so the second has no words and starts directly with
        // the fill.
        EXPECT_TRUE(data2[i].startsWith(QStringLiteral("* *")));
        EXPECT_TRUE(data2[i].endsWith(estrelas));
        // The amount is checked at the index found through the date, which ties both to the same
        // note.
        EXPECT_TRUE(valor1[i].startsWith(QString::fromUtf8(e.valor)));
    }
    // Only the note given for a settlement lists it.
    EXPECT_EQ(textos(paginas, "QRDBText14"), QStringList{QStringLiteral("LQ-0002")});
    EXPECT_EQ(textos(paginas, "QRLabel18"),
              QStringList{QStringLiteral("Nota Promissória referente ao(s) Título(s) :")});
}

// An empty list must mean no notes. If it were taken as no filter, every title would come out as a
// note.
TEST_F(NotaPromissoriaTest, AnEmptyKeyListGivesAnEmptyPreview) {
    const auto paginas = notas({});
    EXPECT_EQ(faixas(paginas, "DetailBand1"), 0);
}

// DuasLinhasExtenso takes the font by reference and shrinks it when the text does not fit, so the
// caller has to draw with the font it gets back.
TEST(NotaPromissoriaLinhas, AnAmountTooLongForTwoLinesGetsASmallerFontInsteadOfBeingCut) {
    const QString texto = QStringLiteral(
        "novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e "
        "noventa e nove reais e noventa e nove centavos");
    QFont fonte(QStringLiteral("Arial"), 10);
    const QStringList linhas = settlement::DuasLinhasExtenso(texto, 180, fonte);
    EXPECT_LT(fonte.pointSizeF(), 10);
    ASSERT_EQ(linhas.size(), 2);
    // Joining the lines and removing the fill must give back the full text, which proves that no
    // word was lost or split at the line break.
    QString juntas = linhas.join(QLatin1Char(' '));
    juntas.remove(QStringLiteral(" *"));
    EXPECT_EQ(juntas.simplified(), texto);

    // The counterpart: a short text in a wide field keeps the size of 10, and the fill starts
    // right after its last word.
    QFont normal(QStringLiteral("Arial"), 10);
    const QStringList curtas =
        settlement::DuasLinhasExtenso(QStringLiteral("cem reais"), 513, normal);
    EXPECT_EQ(normal.pointSizeF(), 10);
    EXPECT_TRUE(curtas[0].startsWith(QStringLiteral("cem reais * *")));
}

}  // namespace

}  // namespace notapromissoriatest
