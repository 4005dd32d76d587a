// What every CNAB return reader shares: the published sample files read the
// same whatever their line ends, and a file damaged on the way (a record cut
// short, two records on one line, a file cut before its trailer, a trailer
// that does not count what the file holds, a date no bank wrote) is refused
// naming its line, with nothing read.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "Cnab.h"
#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"
#include "core/TextFile.h"

using namespace billing;
using namespace Qt::StringLiterals;

namespace cnabretornotest {

namespace {

const char* const k341Itau = "341_cnab400_ret_cnabphp_retorno-cnab400-itau.ret";
const char* const k341Brcobranca = "341_cnab400_ret_brcobranca_CNAB400ITAU.RET";
const char* const k104Cnab240 = "104_cnab240_ret_cnabphp_retorno_cnab240_caixa.ret";
const char* const k104Cnab400 = "104_cnab400_ret_nodeboleto_5446bc1.ret";

QStringList LinhasDaAmostra(const char* AArquivo) {
    QStringList linhas;
    // Lines are split as bytes and then decoded from Windows-1252, where one byte is one
    // character, so that a column of the layout is the same index in the string.
    for (const QByteArray& linha : plat::splitLines(cnab::Ler(cnab::Amostra(AArquivo))))
        linhas << plat::fromWindows1252(linha);
    return linhas;
}

// The return component over a file of the given bytes.
struct Leitura {
    // The directory and the file in it are removed when the Leitura goes away, so it must live as
    // long as the component may read. Each Leitura gets a directory of its own.
    QTemporaryDir dir;
    TboCobranca cobranca;

    explicit Leitura(const QByteArray& ABytes) {
        cobranca.NomeArquivo = dir.filePath(u"retorno.ret"_s);
        cnab::Gravar(cobranca.NomeArquivo, ABytes);
        // Values a refused file must leave as they were.
        cobranca.NumeroArquivo = -1;
    }
    // Encodes the lines back to the bytes of a file, so damaged lines pass through the whole
    // component and not just a bank's reader.
    explicit Leitura(const QStringList& ALinhas) : Leitura(cnab::Cp1252(ALinhas)) {}

    // The refusal's message; empty when the file was read.
    QString Erro() {
        // Only plat::Error counts as a refusal; an exception of another type goes on to the test.
        // LerRetorno's result is not looked at, so an empty message says that nothing was thrown.
        try {
            cobranca.LerRetorno();
        } catch (const plat::Error& e) {
            return e.message();
        }
        return {};
    }
};

// What a reading gave, title by title, to compare two readings.
QStringList Resumo(const TboCobranca& c) {
    // The first entry holds the file's number and date, so the list is not empty even for a file
    // without titles.
    QStringList resumo{u"%1 %2"_s.arg(c.NumeroArquivo).arg(c.DataArquivo.toString(Qt::ISODate))};
    for (int i = 0; i < c.Titulos().Count(); ++i) {
        const TboTitulo& t = c.Titulos().Items(i);
        // The first arg call fills %1 and %2, the int takes the lowest marker left, %3, and the
        // last call fills %4 to %8. Two readings that differ in a field left out here compare as
        // equal.
        resumo << u"%1|%2|%3|%4|%5|%6|%7|%8"_s.arg(t.NossoNumero, t.SeuNumero)
                      .arg(int(t.TipoOcorrencia))
                      .arg(t.ValorDocumento.toPlainString(), t.ValorDesconto.toPlainString(),
                           t.DataVencimento.toString(Qt::ISODate),
                           t.DataCredito.toString(Qt::ISODate), t.Sacado.Nome);
    }
    return resumo;
}

QStringList ResumoDaAmostra(const char* AArquivo) {
    // Reads the untouched lines and records a test failure itself if they are refused, since the
    // summary of a failed reading would prove nothing.
    Leitura l(LinhasDaAmostra(AArquivo));
    EXPECT_EQ(l.Erro(), QString()) << AArquivo;
    return Resumo(l.cobranca);
}

plat::Currency Soma(const TboCobranca& c) {
    plat::Currency soma;
    for (int i = 0; i < c.Titulos().Count(); ++i)
        soma += c.Titulos().Items(i).ValorDocumento;
    return soma;
}

// The lines with one of them replaced by what AMudar makes of it.
QStringList Mudada(QStringList ALinhas, int ALinha, const std::function<QString(QString)>& AMudar) {
    // ALinha counts from 1, as the refusal messages do, and must exist. The list is taken by
    // value, so the caller's sample stays whole for the next case.
    ALinhas[ALinha - 1] = AMudar(ALinhas[ALinha - 1]);
    return ALinhas;
}

QStringList Cortada(const QStringList& ALinhas, int ALinha, int ATamanho) {
    return Mudada(ALinhas, ALinha, [=](const QString& l) { return l.left(ATamanho); });
}

QStringList Juntas(QStringList ALinhas, int ALinha) {
    // Index ALinha is the line after line ALinha. It is joined to the end and then removed, so two
    // records of 400 become one line of 800 and the lines below move up by one.
    ALinhas[ALinha - 1] += ALinhas[ALinha];
    ALinhas.removeAt(ALinha);
    return ALinhas;
}

QStringList Sem(QStringList ALinhas, int ALinha) {
    ALinhas.removeAt(ALinha - 1);
    return ALinhas;
}

// The lines with others inserted after line ALinha.
QStringList Inseridas(QStringList ALinhas, int ALinha, const QStringList& AOutras) {
    // Index ALinha + i keeps the inserted lines in their given order; inserting each at ALinha
    // would reverse them.
    for (qsizetype i = 0; i < AOutras.size(); ++i)
        ALinhas.insert(ALinha + i, AOutras[i]);
    return ALinhas;
}

QStringList Primeiras(const QStringList& ALinhas, int AQuantas) {
    return ALinhas.mid(0, AQuantas);
}

QStringList ComCampo(const QStringList& ALinhas, int ALinha, int APosicao, const QString& AValor) {
    // Overwrites as many characters as AValor has, so the record keeps its length and later fields
    // stay in place. APosicao counts from 1.
    return Mudada(ALinhas, ALinha,
                  [=](QString l) { return l.replace(APosicao - 1, AValor.size(), AValor); });
}

QString Linha(int ALinha) {
    return u"Linha %1 do arquivo retorno: "_s.arg(ALinha);
}

QString Incompleto(int ALinha, int ATamanho, int ALayout) {
    return Linha(ALinha) +
           u"registro incompleto, com %1 dos %2 caracteres do layout"_s.arg(ATamanho).arg(ALayout);
}

QString Longo(int ALinha, int ATamanho, int ALayout) {
    return Linha(ALinha) +
           u"registro com %1 caracteres, mais do que os %2 do layout"_s.arg(ATamanho).arg(ALayout);
}

QString SemTrailer(int ALinha, const char* ATrailer, char ATipo) {
    return Linha(ALinha) + u"o arquivo termina sem o %1 (registro tipo %2)"_s.arg(
                               QString::fromUtf8(ATrailer), QChar::fromLatin1(ATipo));
}

QString Conferencia(int ALinha, const char* ACampo, int APosicao, int ATamanho,
                    const char* AInformado, const char* ANoArquivo) {
    // The last column is included: position 395 with 6 characters ends at 400. The values come in
    // as the text the message shows, such as 2.688,96 for a total and 52 for a count.
    return u"Linha %1 do arquivo retorno, campo %2 (posições %3 a %4): o trailer informa %5 e o arquivo tem %6"_s
        .arg(QString::number(ALinha), QString::fromLatin1(ACampo), QString::number(APosicao),
             QString::number(APosicao + ATamanho - 1), QString::fromUtf8(AInformado),
             QString::fromUtf8(ANoArquivo));
}

}  // namespace

// Every published file, as published and with its line ends rewritten in
// every form a file may travel in, reads alike: the values the publishers
// assert, or the same refusal.
TEST(CnabRetorno, PublishedFilesReadAlikeWhateverTheLineEnds) {
    // The fields from numero on describe a file that is read; a refused row leaves them zero or
    // null and they are not looked at. soma is the total of ValorDocumento, and primeiro and
    // ultimo the NossoNumero of the first and last titles.
    struct Publicado {
        const char* arquivo;
        const char* recusa;  // the refusal after the file's name; null when read
        int numero;
        QDate data;
        int titulos;
        const char* soma;
        const char* primeiro;
        const char* ultimo;
    };
    const Publicado publicados[] = {
        {k341Itau, nullptr, 112, QDate(2013, 8, 22), 4, "1895.76", "00231327", "00237636"},
        {k341Brcobranca, nullptr, 25, QDate(2013, 5, 20), 52, "2688.96", "00000011", "27714592"},
        {k104Cnab240, nullptr, 1622, QDate(2014, 1, 6), 9, "1120", "0011136997", "0000030572"},
        {k104Cnab400, nullptr, 35, QDate(2021, 2, 1), 3, "2.26", "0007311048", "0000000000"},
        {"104_cnab400_ret_laravelboleto_cef.ret",
         " não é um arquivo de retorno de cobrança com layout CNAB400",
         0,
         {},
         0,
         nullptr,
         nullptr,
         nullptr},
        {"104_cnab400_ret_nodeboleto_70030ba.ret",
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400",
         0,
         {},
         0,
         nullptr,
         nullptr,
         nullptr},
    };
    QStringList cobertos;
    for (const Publicado& p : publicados)
        cobertos << QString::fromLatin1(p.arquivo);
    cobertos.sort();
    // The table must name exactly the return files of the directory. A new sample without a row,
    // or a row whose file is gone, fails here. Both lists are in name order, which the comparison
    // needs.
    const QStringList arquivos =
        QDir(cnab::Amostra("")).entryList({u"*.ret"_s, u"*.RET"_s}, QDir::Files, QDir::Name);
    EXPECT_EQ(cobertos, arquivos) << "every published file has its line in the table";

    const std::pair<const char*, const char*> fins[] = {
        {"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"CR CR LF", "\r\r\n"}};
    for (const Publicado& p : publicados) {
        const QByteArray publicado = cnab::Ler(cnab::Amostra(p.arquivo));
        // Nine forms for each sample: as published, then each of the four line ends twice, with
        // and without one after the last line.
        std::vector<std::pair<std::string, QByteArray>> formas{{"as published", publicado}};
        for (const auto& [nome, fim] : fins) {
            QByteArray bytes;
            for (const QByteArray& linha : plat::splitLines(publicado))
                bytes += linha + fim;
            formas.emplace_back(nome, bytes);
            // Takes off as many bytes as the line end has, 3 for CR CR LF, so the last record ends
            // the file with nothing after it.
            formas.emplace_back(std::string(nome) + " but the last", bytes.chopped(qstrlen(fim)));
        }
        QStringList primeiraLeitura;
        for (const auto& [forma, bytes] : formas) {
            Leitura l(bytes);
            const std::string caso = std::string(p.arquivo) + ", " + forma;
            const QString erro = l.Erro();
            if (p.recusa) {
                // The message begins with the full path in the temporary directory, which differs
                // for each form, so it is taken from the component.
                EXPECT_EQ(erro, l.cobranca.NomeArquivo + QString::fromUtf8(p.recusa)) << caso;
                EXPECT_EQ(l.cobranca.Titulos().Count(), 0) << caso;
                continue;
            }
            ASSERT_EQ(erro, QString()) << caso;
            const TboTituloList& titulos = l.cobranca.Titulos();
            EXPECT_EQ(l.cobranca.NumeroArquivo, p.numero) << caso;
            EXPECT_EQ(l.cobranca.DataArquivo, plat::makeDateTime(p.data)) << caso;
            // Asserted, since Items(p.titulos - 1) below needs that many titles.
            ASSERT_EQ(titulos.Count(), p.titulos) << caso;
            EXPECT_EQ(Soma(l.cobranca), *plat::Currency::parse(p.soma)) << caso;
            EXPECT_EQ(titulos.Items(0).NossoNumero, QString::fromLatin1(p.primeiro)) << caso;
            EXPECT_EQ(titulos.Items(p.titulos - 1).NossoNumero, QString::fromLatin1(p.ultimo))
                << caso;
            // The published form comes first and becomes the reference; the rewritten ones are
            // held against its summary.
            if (primeiraLeitura.isEmpty())
                primeiraLeitura = Resumo(l.cobranca);
            EXPECT_EQ(Resumo(l.cobranca), primeiraLeitura) << caso;
        }
    }
}

// Damage that leaves every field readable but reads another file than the
// bank's: refused naming the line, and nothing read.
TEST(CnabRetorno, ADamagedFileIsRefusedNamingItsLine) {
    // The cases rely on the shape of these samples: six lines with four details, 54 lines with 52
    // details, five lines with three details, and 22 lines in which a file header and a batch
    // header come before nine pairs of T and U segments and the two trailers.
    const QStringList itau = LinhasDaAmostra(k341Itau);
    const QStringList brcobranca = LinhasDaAmostra(k341Brcobranca);
    const QStringList caixa400 = LinhasDaAmostra(k104Cnab400);
    const QStringList caixa240 = LinhasDaAmostra(k104Cnab240);
    const struct {
        const char* caso;
        QStringList linhas;
        QString mensagem;
    } casos[] = {
        // A record cut short: the amount and the dates after the cut would
        // read as blanks.
        {"341 detail cut at 160", Cortada(itau, 2, 160), Incompleto(2, 160, 400)},
        {"104 (400) detail cut at 160", Cortada(caixa400, 3, 160), Incompleto(3, 160, 400)},
        {"240 T segment cut at 90", Cortada(caixa240, 3, 90), Incompleto(3, 90, 240)},
        {"240 U segment cut at 140", Cortada(caixa240, 6, 140), Incompleto(6, 140, 240)},
        {"240 batch header cut at 200", Cortada(caixa240, 2, 200), Incompleto(2, 200, 240)},
        {"341 trailer cut at 100", Cortada(itau, 6, 100), Incompleto(6, 100, 400)},
        {"341 detail split over two lines", Inseridas(Cortada(itau, 2, 160), 2, {itau[1].mid(160)}),
         Incompleto(2, 160, 400)},
        // Two records on one line: the second would be lost.
        {"341 two details on one line", Juntas(itau, 2), Longo(2, 800, 400)},
        {"104 (400) two details on one line", Juntas(caixa400, 2), Longo(2, 800, 400)},
        {"240 T and its U on one line", Juntas(caixa240, 3), Longo(3, 480, 240)},
        // A file cut after a detail: its last title would be taken for the
        // trailer.
        {"341 without its trailer", Primeiras(itau, 5), SemTrailer(5, "registro trailer", '9')},
        {"341 cut after its header and a detail", Primeiras(brcobranca, 3),
         SemTrailer(3, "registro trailer", '9')},
        {"104 (400) without its trailer", Primeiras(caixa400, 4),
         SemTrailer(4, "registro trailer", '9')},
        {"240 without its file trailer", Primeiras(caixa240, 21),
         SemTrailer(21, "trailer de arquivo", '9')},
        {"240 without both trailers", Primeiras(caixa240, 20),
         SemTrailer(20, "trailer de arquivo", '9')},
        {"240 without its batch trailer", Sem(caixa240, 21),
         SemTrailer(20, "trailer de lote", '5')},
        {"341 with a line after its trailer", itau + QStringList{itau[1]},
         SemTrailer(7, "registro trailer", '9')},
        // A trailer that does not count what the file holds.
        {"341 without a detail", Sem(itau, 3),
         Conferencia(5, "NumeroSequencial", 395, 6, "6", "5")},
        {"104 (400) without a detail", Sem(caixa400, 2),
         Conferencia(4, "NumeroSequencial", 395, 6, "5", "4")},
        {"341 trailer counting another number of details",
         ComCampo(brcobranca, 54, 213, u"00000051"_s),
         Conferencia(54, "QuantidadeDetalhes", 213, 8, "51", "52")},
        {"341 detail whose amount is not the bank's",
         ComCampo(brcobranca, 2, 153, u"0000000004001"_s),
         Conferencia(54, "ValorTotal", 221, 14, "2.688,96", "2.688,97")},
        {"240 without a title's T and U", Sem(Sem(caixa240, 3), 3),
         Conferencia(19, "QuantidadeRegistrosLote", 18, 6, "20", "18")},
        {"240 with a title's T and U twice", Inseridas(caixa240, 4, {caixa240[2], caixa240[3]}),
         Conferencia(23, "QuantidadeRegistrosLote", 18, 6, "20", "22")},
        {"240 file trailer counting another number of records",
         ComCampo(caixa240, 22, 24, u"000023"_s),
         Conferencia(22, "QuantidadeRegistros", 24, 6, "23", "22")},
        {"240 file trailer counting two batches", ComCampo(caixa240, 22, 18, u"000002"_s),
         Conferencia(22, "QuantidadeLotes", 18, 6, "2", "1")},
    };
    for (const auto& c : casos) {
        Leitura l(c.linhas);
        EXPECT_EQ(l.Erro(), c.mensagem) << c.caso;
        EXPECT_EQ(l.cobranca.Titulos().Count(), 0) << c.caso;
        // Leitura set -1 before the reading, so finding it again shows that nothing from the
        // header was stored.
        EXPECT_EQ(l.cobranca.NumeroArquivo, -1) << c.caso;
    }
}

// A line may lack only the blanks its layout leaves at the end of its kind of
// record (an editor strips them), and may carry blanks past its length;
// either way it reads as the whole line does.
TEST(CnabRetorno, ALineMayLackOnlyTheBlanksItsLayoutEndsWith) {
    const QStringList itau = LinhasDaAmostra(k341Itau);
    const QStringList caixa400 = LinhasDaAmostra(k104Cnab400);
    const QStringList caixa240 = LinhasDaAmostra(k104Cnab240);
    const auto mais = [](const QStringList& ALinhas, int ALinha, const QString& AFim) {
        return Mudada(ALinhas, ALinha, [=](const QString& l) { return l + AFim; });
    };
    // Pairs of rows mark each limit: a T segment is read with 223 characters and refused with 222,
    // and the message still speaks of the 240 of the layout. The limits are 233 for U, 123 for the
    // batch trailer and 35 for the file trailer, while the batch header and the 400 details must
    // be complete. In the last row the trailer stands on the eighth line yet its 6 is accepted, so
    // blank lines are not counted as records.
    const struct {
        const char* caso;
        const char* amostra;
        QStringList linhas;
        QString mensagem;  // empty: reads as the published file
    } casos[] = {
        {"T segment ending where its filler starts", k104Cnab240, Cortada(caixa240, 3, 223), {}},
        {"T segment one short of that", k104Cnab240, Cortada(caixa240, 3, 222),
         Incompleto(3, 222, 240)},
        {"U segment ending where its filler starts", k104Cnab240, Cortada(caixa240, 4, 233), {}},
        {"U segment one short of that", k104Cnab240, Cortada(caixa240, 4, 232),
         Incompleto(4, 232, 240)},
        {"batch trailer ending where its filler starts",
         k104Cnab240,
         Cortada(caixa240, 21, 123),
         {}},
        {"batch trailer one short of that", k104Cnab240, Cortada(caixa240, 21, 122),
         Incompleto(21, 122, 240)},
        {"file trailer ending where its filler starts", k104Cnab240, Cortada(caixa240, 22, 35), {}},
        {"file trailer one short of that", k104Cnab240, Cortada(caixa240, 22, 34),
         Incompleto(22, 34, 240)},
        {"batch header one short", k104Cnab240, Cortada(caixa240, 2, 239), Incompleto(2, 239, 240)},
        {"segments and trailers with blanks past 240",
         k104Cnab240,
         mais(mais(mais(caixa240, 3, u"       "_s), 4, u" "_s), 22, u"   "_s),
         {}},
        {"a T segment with more than blanks past 240", k104Cnab240, mais(caixa240, 3, u"   1"_s),
         Longo(3, 244, 240)},
        {"341 detail and trailer with blanks past 400",
         k341Itau,
         mais(mais(itau, 2, u"          "_s), 6, u" "_s),
         {}},
        {"341 detail one short", k341Itau, Cortada(itau, 2, 399), Incompleto(2, 399, 400)},
        {"104 (400) detail one short", k104Cnab400, Cortada(caixa400, 2, 399),
         Incompleto(2, 399, 400)},
        {"104 (400) trailer with a character past 400", k104Cnab400, mais(caixa400, 5, u"9"_s),
         Longo(5, 401, 400)},
        {"blank lines between the records and after the trailer",
         k341Itau,
         QStringList{itau[0], {}, itau[1], u"   "_s, itau[2], itau[3], itau[4], itau[5], {}, {}},
         {}},
    };
    for (const auto& c : casos) {
        Leitura l(c.linhas);
        // An empty mensagem matches the empty result of a file that was read, so one comparison
        // serves both kinds of row.
        EXPECT_EQ(l.Erro(), c.mensagem) << c.caso;
        if (c.mensagem.isEmpty())
            EXPECT_EQ(Resumo(l.cobranca), ResumoDaAmostra(c.amostra)) << c.caso;
        else
            EXPECT_EQ(l.cobranca.Titulos().Count(), 0) << c.caso;
    }
}

// A four-digit year outside 1990 to 2100 is a misplaced field, not a date.
TEST(CnabRetorno, AFourDigitYearOutsideItsWindowIsRefused) {
    const QStringList caixa240 = LinhasDaAmostra(k104Cnab240);
    // The window includes both ends: 01011990 and 31122100 are read, 31121989 and 01012101
    // refused. The 06010214 of the last row is a real day in the year 214, so the window is what
    // stops it.
    const struct {
        int linha;
        int posicao;
        const char* campo;
        const char* data;
        QDate lida;  // null: refused
    } casos[] = {
        {3, 74, "DataVencimento", "01010001", {}},
        {3, 74, "DataVencimento", "31121989", {}},
        {3, 74, "DataVencimento", "01011990", QDate(1990, 1, 1)},
        {3, 74, "DataVencimento", "31122100", QDate(2100, 12, 31)},
        {3, 74, "DataVencimento", "01012101", {}},
        {4, 146, "DataCredito", "01019999", {}},
        {2, 192, "DataArquivo", "06010214", {}},
    };
    for (const auto& c : casos) {
        const QString data = QString::fromLatin1(c.data);
        Leitura l(ComCampo(caixa240, c.linha, c.posicao, data));
        const QString erro = l.Erro();
        if (c.lida.isNull()) {
            // A date takes eight digits, so column 74 runs to 81.
            EXPECT_EQ(
                erro,
                u"Linha %1 do arquivo retorno, campo %2 (posições %3 a %4): \"%5\" não é uma data de 1990 a 2100"_s
                    .arg(QString::number(c.linha), QString::fromLatin1(c.campo),
                         QString::number(c.posicao), QString::number(c.posicao + 7), data));
            EXPECT_EQ(l.cobranca.Titulos().Count(), 0) << c.data;
        } else {
            EXPECT_EQ(erro, QString()) << c.data;
            ASSERT_EQ(l.cobranca.Titulos().Count(), 9);
            EXPECT_EQ(l.cobranca.Titulos().Items(0).DataVencimento, plat::makeDateTime(c.lida));
        }
    }
}

}  // namespace cnabretornotest
