// The registration service's field maps and body builders over a dataset
// made in the test, and the text routines they use.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "boleto/FMXUtils.h"
#include "boleto/U_MapeamentoDadosPlugBoleto.h"
#include "support/MemoryDataSet.h"

namespace {

using boleto::TFMXUtils;
using testsupport::MemoryDataSet;

// Pins the length of each map and a few positions in it. The body builder writes one key per entry
// in list order, so an entry added in the middle moves the indexes checked here. Positions count
// from zero: 57 is the last of the 58 title entries.
TEST(MapeamentoPlugBoletoTest, CincoListasComSeusTamanhos) {
    EXPECT_EQ(boleto::MapeamentoTitulo().Count(), 58);
    EXPECT_EQ(boleto::MapeamentoImpressao().Count(), 1);
    EXPECT_EQ(boleto::MapeamentoCedente().Count(), 11);
    EXPECT_EQ(boleto::MapeamentoConta().Count(), 10);
    EXPECT_EQ(boleto::MapeamentoConvenio().Count(), 15);
    const boleto::TListaMapeamento& t = boleto::MapeamentoTitulo();
    EXPECT_EQ(t.IndexOf("valor"), 22);
    EXPECT_EQ(t.Entrada(22).TipoDoCampoJSON(), boleto::TJSONTipoCampo::tpMoney);
    EXPECT_EQ(t.Entrada(57).NomeColunaAPI(), "TituloTipoCobranca");
    EXPECT_EQ(boleto::MapeamentoConvenio().Entrada(9).TipoDoCampoJSON(),
              boleto::TJSONTipoCampo::tpInteger);
}

// A column the dataset lacks still sends its key, as "" (or 0 for money);
// "Á" becomes "A" in the include body while other accents stay.
TEST(MapeamentoPlugBoletoTest, ColunaAusenteVaiVaziaEAAgudoViraA) {
    // The row has three columns, so the rest of the title map finds nothing to read.
    MemoryDataSet d({{"NOME_CLIENTE", 25}, {"VALOR", 1700}, {"DATA_EMISSAO", 1114}},
                    {{QStringLiteral("ÁGUA É VIDA"), QStringLiteral("1234.5"),
                      QStringLiteral("2026-12-01 00:00:00")}});
    d.open();
    const QString texto = boleto::MontarJsonBoletos(&d, boleto::MapeamentoTitulo(), nullptr);
    const QJsonObject o = QJsonDocument::fromJson(texto.toUtf8()).array().at(0).toObject();
    // The 58 keys are the whole map. With no message dataset passed (the null third argument) no
    // message key follows them.
    EXPECT_EQ(o.size(), 58);
    EXPECT_EQ(o.value("SacadoNome").toString(), "AGUA É VIDA");
    // Money goes as text with a dot for thousands, a comma for decimals and two places: 1234.5
    // becomes "1.234,50".
    EXPECT_EQ(o.value("TituloValor").toString(), "1.234,50");
    EXPECT_EQ(o.value("TituloDataEmissao").toString(), "01/12/2026");
    EXPECT_EQ(o.value("SacadoEnderecoBairro").toString(), "");
    EXPECT_TRUE(o.value("TituloValorJuros").isString());

    MemoryDataSet semValor({{"NOME_CLIENTE", 25}}, {{QStringLiteral("X")}});
    semValor.open();
    const QJsonObject z =
        QJsonDocument::fromJson(
            boleto::MontarJsonBoletos(&semValor, boleto::MapeamentoTitulo(), nullptr).toUtf8())
            .array()
            .at(0)
            .toObject();
    // toInt(-1) gives -1 for a string or an absent key, so 0 here proves that a real JSON number
    // was written.
    EXPECT_EQ(z.value("TituloValor").toInt(-1), 0);
    // Without a dataset the result is empty text, not an empty array.
    EXPECT_EQ(boleto::MontarJsonBoletos(nullptr, boleto::MapeamentoTitulo(), nullptr), "");
}

TEST(MapeamentoPlugBoletoTest, ImpressaoSemTipoVaiZeroEIdsComoNumeroOuTexto) {
    MemoryDataSet d({{"VALOR", 1700}}, {{QStringLiteral("10")}});
    d.open();
    // An id that is a plain number goes bare, one already in quotes goes as it is, and "0012" gets
    // quotes because a JSON number may not start with a zero.
    EXPECT_EQ(
        boleto::MontarJsonImpressao(&d, boleto::MapeamentoImpressao(), {"123", "\"AB-1\"", "0012"}),
        "{\"TipoImpressao\":0,\"Boletos\":[123,\"AB-1\",\"0012\"]}");
    MemoryDataSet comTipo({{"TIPO_IMPRESSAO_PLUGBOLETO", 20}}, {{QStringLiteral("3")}});
    comTipo.open();
    EXPECT_EQ(boleto::MontarJsonImpressao(&comTipo, boleto::MapeamentoImpressao(), {}),
              "{\"TipoImpressao\":3,\"Boletos\":[]}");
}

// A line ends at a period, which it keeps, and text after the last period is dropped. Accents and
// line breaks are removed, a line holds at most 70 characters, and at most eight lines come out:
// of the ten in the last case, "i." and "j." are left out.
TEST(MapeamentoPlugBoletoTest, LinhasDeMensagem) {
    struct Caso {
        QString observacao;
        QStringList linhas;  // the non-empty ones
    };
    // With 80 letters before its period, the sentence is cut at 70 and loses the period too.
    const QString longa = QString(80, QLatin1Char('x')) + QStringLiteral(".");
    const Caso casos[] = {
        {"Primeira frase. Segunda sem ponto", {"Primeira frase."}},
        {longa, {QString(70, QLatin1Char('x'))}},
        {"Protesto em  dias.", {"Protesto em  dias."}},
        {"Conceder Abatimento de R$1.234,50 sobre o Valor.",
         {"Conceder Abatimento de R$1.", "234,50 sobre o Valor."}},
        {"Não\r\nreceber após.", {"Naoreceber apos."}},
        {"   ", {}},
        {"a.b.c.d.e.f.g.h.i.j.", {"a.", "b.", "c.", "d.", "e.", "f.", "g.", "h."}},
    };
    for (const Caso& c : casos) {
        QStringList naoVazias;
        // The routine may return empty lines as well, so only those with text are compared.
        for (const QString& l : boleto::LinhasMensagem(c.observacao))
            if (!l.isEmpty())
                naoVazias << l;
        EXPECT_EQ(naoVazias, c.linhas) << c.observacao.toStdString();
    }
}

TEST(MapeamentoPlugBoletoTest, RotinasDeTexto) {
    EXPECT_EQ(TFMXUtils::RemoveAcento("Ação à vista – “já” ñ 漢"), "Acao a vista - \"ja\" n ?");
    // Searched from the start after each replacement: the last two digits win.
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("a\\u0041b\\u00e9"), "aAb\u00e9");
    // The digits 2022 end in 22, and 0x22 is the double quote.
    EXPECT_EQ(TFMXUtils::ReplaceHexToString("\\u2022"), "\"");
    EXPECT_EQ(TFMXUtils::StringToHex("AB"), "4142");
    EXPECT_EQ(TFMXUtils::HexToString("414243"), "BC");
    EXPECT_EQ(TFMXUtils::ReplaceCommaText("\"1\",\"2\""), "1,2");
}

}  // namespace
