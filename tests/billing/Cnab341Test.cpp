// CNAB 400 remittance and return files of Itaú (341), which bank 653 writes
// and reads the same way.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TextoNosTestes.h"

#include "Cnab.h"
#include "billing/boCob341.h"
#include "billing/boCob653.h"
#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;
using cnab::Campo;
using cnab::Registro;

// The file's own names, apart from those of the units compiled in its batch.
namespace cnab341test {

namespace {

using cnab::Data;
using cnab::Remessa;
using cnab::Retorno;
using cnab::Valor;

// ---------------------------------------------------------------------------
// Remittance

TEST(Cnab341Remessa, OneTitleGivesHeaderDetailAndTrailerByteForByte) {
    Remessa r(u"341"_s);
    TboTitulo& t = r.Titulo();
    t.ValorDocumento = Valor("1234.565");  // half a cent: to the even cent
    t.ValorMoraJuros = Valor("0.41");
    // Short values are filled on the side their meaning needs. The postal code gets zeros on the
    // right, so 8601 becomes 86010000 at column 327, and the one-letter state gets a blank on the
    // left, giving " P" at column 350.
    t.Sacado.Endereco.CEP = u"8601"_s;
    t.Sacado.Endereco.Estado = u"P"_s;
    ASSERT_TRUE(r.cobranca.GerarRemessa());

    // Registro takes the record length and pairs of first column and text. Columns count from 1,
    // so the field at column 77 sits at index 76 of the string; places that edit a record with
    // replace have to subtract one.
    const QString cabecalho = Registro(400, {{1, u"01REMESSA01COBRANCA"_s},
                                             {27, u"0057"_s},
                                             {31, u"00"_s},
                                             {33, u"12345"_s},
                                             {38, u"7"_s},
                                             {47, u"COBRANCA EXEMPLAR LTDA"_s},
                                             {77, u"341"_s},
                                             {80, u"BANCO ITAU S.A."_s},
                                             {95, u"100324"_s},
                                             {395, u"000001"_s}});
    // Amounts are cents in 13 digits without a separator: the interest of 0.41 set above is
    // 0000000000041 at column 161. An absent discount, IOF or rebate is written as zeros and not
    // as blanks, and the absent discount date as 000000.
    const QString detalhe = Registro(400, {{1, u"1"_s},
                                           {2, u"02"_s},
                                           {4, u"12345678000195"_s},
                                           {18, u"0057"_s},
                                           {22, u"00"_s},
                                           {24, u"12345"_s},
                                           {29, u"7"_s},
                                           {38, u"DOC-1"_s},
                                           {63, u"12345678"_s},
                                           {71, u"0000000000000"_s},
                                           {84, u"109"_s},
                                           {108, u"I"_s},
                                           {109, u"01"_s},
                                           {111, u"NF 123"_s},
                                           {121, u"150324"_s},
                                           {127, u"0000000123456"_s},
                                           {140, u"341"_s},
                                           {143, u"00000"_s},
                                           {148, u"01"_s},
                                           {150, u"A"_s},
                                           {151, u"010324"_s},
                                           {161, u"0000000000041"_s},
                                           {174, u"000000"_s},
                                           {180, u"0000000000000"_s},
                                           {193, u"0000000000000"_s},
                                           {206, u"0000000000000"_s},
                                           {219, u"01"_s},
                                           {221, u"00012345678909"_s},
                                           {235, u"JOSE DA SILVA"_s},
                                           {275, u"RUA DAS FLORES 100 AP 2"_s},
                                           {315, u"CENTRO"_s},
                                           {327, u"86010000"_s},
                                           {335, u"LONDRINA"_s},
                                           {350, u" P"_s},
                                           {395, u"000002"_s}});
    const QString trailer = Registro(400, {{1, u"9"_s}, {395, u"000003"_s}});
    const QByteArray esperado = cnab::Cp1252({cabecalho, detalhe, trailer});
    EXPECT_EQ(r.Bytes(), esperado);
    // A record is 400 bytes plus a two-byte line end, the trailer's included, so three records
    // give 1206 bytes. A missing line end after the trailer would show here.
    EXPECT_EQ(r.Bytes().size(), 3 * 402);
}

// Bank 653 writes Itaú's records; only its code and the first fifteen
// characters of its name differ.
TEST(Cnab341Remessa, Bank653WritesTheSameRecordsUnderItsOwnCodeAndName) {
    Remessa itau(u"341"_s);
    Remessa indusval(u"653"_s);
    QStringList esperado = itau.Gerar();
    ASSERT_EQ(esperado.size(), 3);
    // Index 76 is column 77 of the header, where the 3-character code and the 15-character name
    // lie side by side. The replacement is 18 characters long like the text it covers, which
    // leaves the later columns in place.
    esperado[0].replace(76, 18, u"653BANCO INDUSVAL "_s);
    esperado[1].replace(139, 3, u"653"_s);
    EXPECT_EQ(indusval.Gerar(), esperado);
}

TEST(Cnab341Remessa, FieldsOfTheDetail) {
    // One change to a fresh title and the text it must produce at a column. The length of campo is
    // also the width compared, so a row can cover neighbouring fields or the blanks after one.
    struct Caso {
        const char* nome;
        std::function<void(TboTitulo&)> ajustar;
        int posicao;
        QString campo;
    };
    // A NossoNumero longer than eight digits keeps its last eight: 123456789 gives 23456789. The
    // largest amount, 99999999999.99, fills its field with nines. The long name is put in capitals
    // and cut at 30 characters, and its row compares 40 columns so that the ten blanks after the
    // cut are checked too.
    const Caso casos[] = {
        {"nosso número de nove dígitos", [](TboTitulo& t) { t.NossoNumero = u"123456789"_s; }, 63,
         u"23456789"_s},
        {"data de desconto",
         [](TboTitulo& t) {
             t.DataDesconto = Data(2024, 3, 12);
             t.ValorDesconto = Valor("5");
         },
         174, u"1203240000000000500"_s},
        {"IOF e abatimento com meio centavo",
         [](TboTitulo& t) {
             // Half cents go to the even neighbour: 1.5 cents become 2 and 2.5 cents also become
             // 2. Rounding half up would write 3 for the second, and cutting off would write 1 for
             // the first.
             t.ValorIOF = Valor("0.015");
             t.ValorAbatimento = Valor("0.025");
         },
         193, u"00000000000020000000000002"_s},
        {"maior valor", [](TboTitulo& t) { t.ValorDocumento = Valor("99999999999.99"); }, 127,
         u"9999999999999"_s},
        {"não aceito", [](TboTitulo& t) { t.AceiteDocumento = adNao; }, 150, u"N"_s},
        {"cedente pessoa física", [](TboTitulo& t) { t.Cedente.TipoInscricao = tiPessoaFisica; }, 2,
         u"01"_s},
        {"sacado de outro tipo", [](TboTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219,
         u"03"_s},
        {"nome longo do sacado",
         [](TboTitulo& t) { t.Sacado.Nome = u"Maria Aparecida dos Santos Oliveira"_s; }, 235,
         u"MARIA APARECIDA DOS SANTOS OLI          "_s},
        {"outras instruções", [](TboTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 108,
         u"I47"_s},
    };
    for (const Caso& caso : casos) {
        Remessa r(u"341"_s);
        caso.ajustar(r.Titulo());
        const QStringList linhas = r.Gerar();
        ASSERT_EQ(linhas.size(), 3) << caso.nome;
        EXPECT_EQ(Campo(linhas[1], caso.posicao, int(caso.campo.size())), caso.campo) << caso.nome;
    }
}

// One remittance carries a title for each code, so the order is tested along with the codes: title
// i must come out at index i + 1, after the header.
TEST(Cnab341Remessa, OccurrenceAndSpeciesCodes) {
    const std::pair<TTipoOcorrencia, const char*> ocorrencias[] = {
        {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
        {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "18"},
        {toRemessaDispensarJuros, "47"},
    };
    // Several species share a code, so the mapping cannot be turned round: edNotaPromissoria and
    // edNotaPromissoriaRural both give 02, and edFatura and edCheque both give 99.
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        {edDuplicataMercantil, "01"},
        {edDuplicataMercantialIndicacao, "01"},
        {edNotaPromissoria, "02"},
        {edNotaPromissoriaRural, "02"},
        {edNotaSeguro, "03"},
        {edMensalidadeEscolar, "04"},
        {edRecibo, "05"},
        {edContrato, "06"},
        {edCosseguros, "07"},
        {edDuplicataServico, "08"},
        {edDuplicataServicoIndicacao, "08"},
        {edLetraCambio, "09"},
        {edNotaDebito, "13"},
        {edFatura, "99"},
        {edCheque, "99"},
    };
    Remessa r(u"341"_s, int(std::size(ocorrencias)));
    for (int i = 0; i < int(std::size(ocorrencias)); ++i)
        r.Titulo(i).TipoOcorrencia = ocorrencias[i].first;
    QStringList linhas = r.Gerar();
    for (int i = 0; i < int(std::size(ocorrencias)); ++i)
        EXPECT_EQ(Campo(linhas[i + 1], 109, 2), QString::fromLatin1(ocorrencias[i].second));

    Remessa s(u"341"_s, int(std::size(especies)));
    for (int i = 0; i < int(std::size(especies)); ++i)
        s.Titulo(i).EspecieDocumento = especies[i].first;
    linhas = s.Gerar();
    for (int i = 0; i < int(std::size(especies)); ++i) {
        EXPECT_EQ(Campo(linhas[i + 1], 148, 2), QString::fromLatin1(especies[i].second));
        EXPECT_EQ(Campo(linhas[i + 1], 395, 6), Zeros(QString::number(i + 2), 6));
    }
    // Numbering starts at 1 with the header, so title i holds i + 2 and the trailer holds the
    // count of lines, itself included: 15 species give 17 lines and 000017.
    EXPECT_EQ(Campo(linhas.last(), 395, 6), Zeros(QString::number(linhas.size()), 6));
}

// Nothing is written for a remittance that stops.
TEST(Cnab341Remessa, RefusalsNameTheTitleAndWriteNothing) {
    struct Caso {
        const char* banco;
        cnab::Recusa recusa;
    };
    const QString titulo = u"Nosso número: 12345678 / Seu número: DOC-1"_s;
    // The 653 row with a title of bank 341 shows that a shared record layout does not make titles
    // interchangeable. 100000000000.00 is refused because it needs 14 digits in cents and the
    // field has 13. The messages about the bank name the bank, while the others end with the
    // title's numbers.
    const Caso casos[] = {
        {"341",
         {[](TboTitulo& t) { t.TipoOcorrencia = toRemessaConcederDesconto; },
          u"Ocorrência inválida em remessa - "_s + titulo}},
        {"341",
         {[](TboTitulo& t) { t.TipoOcorrencia = toRetornoLiquidado; },
          u"Ocorrência inválida em remessa - "_s + titulo}},
        {"341",
         {[](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(u"237"_s); },
          u"Titulo não pertence ao banco 341 - Banco Itaú S.A."_s}},
        {"653",
         {[](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(u"341"_s); },
          u"Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter"_s}},
        {"341",
         {[](TboTitulo& t) { t.ValorDocumento = Valor("-1"); },
          u"Valor negativo em remessa (ValorDocumento: -1,00) - "_s + titulo}},
        {"653",
         {[](TboTitulo& t) { t.ValorAbatimento = Valor("100000000000"); },
          u"Valor maior do que o arquivo remessa comporta (ValorAbatimento: 100.000.000.000,00, até 13 dígitos) - "_s +
              titulo}},
    };
    for (const Caso& caso : casos)
        Remessa(QString::fromLatin1(caso.banco), 2).Conferir(caso.recusa);
}

// ---------------------------------------------------------------------------
// Return

QString Cabecalho(const QString& AData = u"100324"_s, const QString& ABanco = u"341"_s) {
    // AData goes to column 95 as day, month and two-digit year, and ABanco to column 77, where the
    // reader looks for its own bank. The 00042 at column 109 is read as NumeroArquivo 42.
    return Registro(400, {{1, u"02RETORNO01COBRANCA"_s},
                          {27, u"0057"_s},
                          {47, u"Cobrança Exemplar"_s},
                          {77, ABanco},
                          {80, u"BANCO ITAU SA"_s},
                          {95, AData},
                          {109, u"00042"_s},
                          {395, u"000001"_s}});
}

QString Trailer(int ALinha) {
    // ALinha must be the trailer's own line number, which is also the count of records, as the
    // reader compares the two. The columns for the detail count and the total stay blank, and the
    // tests expect a trailer without them to be accepted.
    return Registro(400, {{1, u"9201341"_s}, {395, Zeros(QString::number(ALinha), 6)}});
}

// A liquidation with every field the reader keeps.
QString Liquidacao() {
    // The columns are those of the return, which differ from the remittance: the carteira is at 83
    // here and at 84 there. The species at 174 is left out so that a blank one is read, and the
    // amount at 280 is filled with blanks instead of zeros, to be read as 12.34.
    return Registro(400, {{1, u"102"_s},
                          {4, u"12345678000195"_s},
                          {18, u"0057"_s},
                          {22, u"00"_s},
                          {24, u"12345"_s},
                          {29, u"7"_s},
                          {38, u"DOC-1"_s},
                          {63, u"12345678"_s},
                          {83, u"109"_s},
                          {108, u"I08"_s},
                          {153, u"0000000123456"_s},
                          {176, u"0000000000250"_s},
                          {215, u"0000000000001"_s},
                          {228, u"0000000000100"_s},
                          {241, u"0000000000200"_s},
                          {267, u"0000000000041"_s},
                          {280, u"         1234"_s},
                          {296, u"180324"_s},
                          {325, u"JOSE DA SILVA"_s},
                          {395, u"000002"_s}});
}

// A confirmation: no credit date, amounts left blank, occurrence 99.
QString Confirmacao(const char* AOcorrencia = "02") {
    return Registro(400, {{1, u"101"_s},
                          {63, u"00000077"_s},
                          {109, QString::fromLatin1(AOcorrencia)},
                          {174, u"01"_s},
                          {296, u"000000"_s},
                          {395, u"000003"_s}});
}

TEST(Cnab341Retorno, HeaderTwoDetailsAndTrailerGiveTwoTitles) {
    Retorno r({Cabecalho(), Liquidacao(), Confirmacao("99"), Trailer(4)});
    ASSERT_TRUE(r.cobranca.LerRetorno());
    EXPECT_EQ(r.cobranca.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.cobranca.TipoMovimento, tmRetorno);
    // The header gives the number 42 and the date, and there are two details. A fatal failure
    // inside a helper returns from that helper alone; the macro makes it end this test before
    // Titulo(0) and Titulo(1) are used.
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(r.cobranca, 42, Data(2024, 3, 10), 2));

    const TboTitulo& t = r.Titulo(0);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.Cedente.Nome, u"Cobrança Exemplar"_s);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, u"12345678000195"_s);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), u"341"_s);
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, u"0057"_s);
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, u"12345"_s);
    // CodigoCedente repeats the account number of column 24, and DigitoCodigoCedente the digit of
    // column 29, so each pair has one source.
    EXPECT_EQ(t.Cedente.CodigoCedente, u"12345"_s);
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, u"7"_s);
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, u"7"_s);
    // SeuNumero and Sacado.Nome keep the blanks of their columns, 25 and 30 wide, while the name
    // taken from the header comes without them. Code that compares the padded fields with other
    // text has to trim first.
    EXPECT_EQ(t.SeuNumero, u"DOC-1"_s.leftJustified(25));
    EXPECT_EQ(t.NossoNumero, u"12345678"_s);
    EXPECT_EQ(t.Carteira, u"109"_s);
    EXPECT_EQ(t.EspecieDocumento, edOutros);
    EXPECT_EQ(t.ValorDocumento, Valor("1234.56"));
    EXPECT_EQ(t.ValorDespesaCobranca, Valor("2.50"));
    EXPECT_EQ(t.ValorIOF, Valor("0.01"));
    EXPECT_EQ(t.ValorAbatimento, Valor("1"));
    EXPECT_EQ(t.ValorDesconto, Valor("2"));
    EXPECT_EQ(t.ValorMoraJuros, Valor("0.41"));
    EXPECT_EQ(t.ValorOutrosCreditos, Valor("12.34"));
    EXPECT_EQ(t.DataCredito, Data(2024, 3, 18));
    EXPECT_EQ(t.Sacado.Nome, u"JOSE DA SILVA"_s.leftJustified(30));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    EXPECT_TRUE(DataVazia(t.DataVencimento));
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());

    // The confirmation has no credit date and blank amounts.
    const TboTitulo& u = r.Titulo(1);
    EXPECT_EQ(u.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(u.Cedente.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(u.EspecieDocumento, edDuplicataMercantil);
    // A date of six zeros means no date, and blank amounts are read as zero.
    EXPECT_TRUE(DataVazia(u.DataCredito));
    EXPECT_EQ(u.ValorDocumento, plat::Currency());
    EXPECT_EQ(u.ValorOutrosCreditos, plat::Currency());
}

TEST(Cnab341Retorno, TwoDigitYearsAbove69AreOfThe1900s) {
    // Two-digit years split between 69 and 70: 69 becomes 2069 and 70 becomes 1970. 29 February of
    // year 00 is accepted because 2000 was a leap year; had 00 meant 1900, that day would not
    // exist. Six zeros and six blanks both give a null QDate instead of a refusal.
    const std::pair<const char*, QDate> casos[] = {{"010170", QDate(1970, 1, 1)},
                                                   {"311269", QDate(2069, 12, 31)},
                                                   {"290200", QDate(2000, 2, 29)},
                                                   {"000000", QDate()},
                                                   {"      ", QDate()}};
    for (const auto& [texto, data] : casos) {
        Retorno r({Cabecalho(QString::fromLatin1(texto)), Confirmacao(), Trailer(3)});
        ASSERT_TRUE(r.cobranca.LerRetorno()) << texto;
        EXPECT_EQ(r.cobranca.DataArquivo.date(), data) << texto;
    }
}

TEST(Cnab341Retorno, OccurrenceAndSpeciesCodes) {
    // Several codes can give one occurrence, such as 06 and 08 for toRetornoLiquidado or 34 and 45
    // for toRetornoDespesasProtesto. 25, 31, 47, 57 and 99 give toRetornoOutrasOcorrencias, so
    // they do not stop the reading.
    const std::pair<const char*, TTipoOcorrencia> ocorrencias[] = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"08", toRetornoLiquidado},
        {"09", toRetornoBaixado},
        {"11", toRetornoTituloEmSer},
        {"12", toRetornoAbatimentoConcedido},
        {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado},
        {"16", toRetornoComandoRecusado},
        {"17", toRetornoComandoRecusado},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio},
        {"32", toRetornoProtestado},
        {"34", toRetornoDespesasProtesto},
        {"45", toRetornoDespesasProtesto},
        {"35", toRetornoDespesasSustacaoProtesto},
        {"46", toRetornoDespesasSustacaoProtesto},
        {"26", toRetornoDebitoTarifas},
        {"30", toRetornoDebitoTarifas},
        {"33", toRetornoDebitoTarifas},
        {"36", toRetornoDebitoTarifas},
        {"44", toRetornoDebitoTarifas},
        {"48", toRetornoDebitoTarifas},
        {"51", toRetornoDebitoTarifas},
        {"56", toRetornoDebitoTarifas},
        {"25", toRetornoOutrasOcorrencias},
        {"31", toRetornoOutrasOcorrencias},
        {"47", toRetornoOutrasOcorrencias},
        {"57", toRetornoOutrasOcorrencias},
        {"99", toRetornoOutrasOcorrencias},
    };
    const std::pair<const char*, TEspecieDocumento> especies[] = {
        {"  ", edOutros},      {"01", edDuplicataMercantil}, {"02", edNotaPromissoria},
        {"03", edNotaSeguro},  {"04", edMensalidadeEscolar}, {"05", edRecibo},
        {"06", edContrato},    {"07", edCosseguros},         {"08", edDuplicataServico},
        {"09", edLetraCambio}, {"13", edNotaDebito},         {"10", edOutros},
        {"00", edOutros},
    };
    // One file holds both tables: a header, 32 occurrences, 13 species and a trailer, 47 lines in
    // all. Titles come out in the order of the lines, which lets a single index run through both
    // loops at the end.
    QStringList linhas{Cabecalho()};
    for (const auto& [codigo, ocorrencia] : ocorrencias)
        linhas << Registro(400, {{1, u"1"_s}, {109, QString::fromLatin1(codigo)}});
    // The occurrence is set to 06 because a blank one would stop the reading and leave no species
    // to check.
    for (const auto& [codigo, especie] : especies)
        linhas << Registro(400, {{1, u"1"_s}, {109, u"06"_s}, {174, QString::fromLatin1(codigo)}});
    // The argument is worked out before the trailer is appended: 46 lines so far give 47, its own
    // number.
    linhas << Trailer(int(linhas.size()) + 1);
    Retorno r(linhas);
    ASSERT_TRUE(r.cobranca.LerRetorno());
    ASSERT_EQ(r.cobranca.Titulos().Count(), int(std::size(ocorrencias) + std::size(especies)));
    int i = 0;
    for (const auto& [codigo, ocorrencia] : ocorrencias)
        EXPECT_EQ(r.Titulo(i++).TipoOcorrencia, ocorrencia) << codigo;
    for (const auto& [codigo, especie] : especies)
        EXPECT_EQ(r.Titulo(i++).EspecieDocumento, especie) << codigo;
}

// A field that is neither a number nor a date stops the reading with the
// line and the field named, and no title is kept.
TEST(Cnab341Retorno, AFieldThatIsNoNumberOrDateStopsTheReading) {
    struct Caso {
        QString detalhe;  // line 3, after a good one on line 2
        QString mensagem;
    };
    // Index 152 is column 153. The replacements here are as long as the fields they cover, 13
    // characters for the amount, so the record stays at 400 characters and the columns after it do
    // not move.
    QString valor = Confirmacao();
    valor.replace(152, 13, u"12A456       "_s);
    QString data = Confirmacao();
    data.replace(295, 6, u"310224"_s);
    QString ocorrencia = Confirmacao();
    // Blanks are accepted for amounts, species and dates, but not for the occurrence.
    ocorrencia.replace(108, 2, u"  "_s);
    QString especie = Confirmacao();
    especie.replace(173, 2, u"D "_s);
    const Caso casos[] = {
        {valor,
         u"Linha 3 do arquivo retorno, campo ValorDocumento (posições 153 a 165): \"12A456       \" não é um número"_s},
        {data,
         u"Linha 3 do arquivo retorno, campo DataCredito (posições 296 a 301): \"310224\" não é uma data válida"_s},
        {ocorrencia,
         u"Linha 3 do arquivo retorno, campo TipoOcorrencia (posições 109 a 110): \"  \" não é um número"_s},
        {especie,
         u"Linha 3 do arquivo retorno, campo EspecieDocumento (posições 174 a 175): \"D \" não é um número"_s},
    };
    for (const Caso& caso : casos) {
        Retorno r({Cabecalho(), Liquidacao(), caso.detalhe, Trailer(4)});
        // The header carries 42, so finding 5 afterwards shows that its values are not stored when
        // a later line fails.
        r.cobranca.NumeroArquivo = 5;
        EXPECT_EQ(cnab::Mensagem([&] { r.cobranca.LerRetorno(); }), caso.mensagem);
        EXPECT_EQ(r.cobranca.Titulos().Count(), 0);
        EXPECT_EQ(r.cobranca.NumeroArquivo, 5);
    }
}

// The reader called by itself, as the component would not call it.
TEST(Cnab341Retorno, TheReaderChecksItsHeader) {
    // One component serves the whole test, so its list carries over from call to call. The title
    // added by hand must be gone after the first refusal: the readers empty the list even when
    // they then stop.
    TboCobranca c;
    c.NomeArquivo = u"itau.ret"_s;
    c.Titulos().Add(TboTitulo());
    // The second row changes columns 3 to 9 of a good header from RETORNO to REMESSA, both seven
    // letters long. The lines are passed in directly, so NomeArquivo matters here just as text for
    // the message.
    const std::pair<QStringList, QString> casos[] = {
        {{}, u"O retorno está vazio. Não há dados para processar"_s},
        {{QString(Cabecalho()).replace(2, 7, u"REMESSA"_s), Trailer(2)},
         u"itau.ret não é um arquivo de retorno de cobrança"_s},
        {{Cabecalho(u"100324"_s, u"653"_s), Trailer(2)},
         u"Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A."_s},
    };
    for (const auto& [linhas, mensagem] : casos) {
        EXPECT_EQ(cnab::Mensagem([&] { TboBanco341::LerRetorno(&c, linhas); }), mensagem);
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
    EXPECT_EQ(cnab::Mensagem([&] {
                  TboBanco653::LerRetorno(&c, {Cabecalho(), Trailer(2)});
              }),
              u"Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"_s);
    // A file of header and trailer alone is valid and gives no titles.
    EXPECT_TRUE(TboBanco341::LerRetorno(&c, {Cabecalho(), Trailer(2)}));
    EXPECT_EQ(c.Titulos().Count(), 0);
    EXPECT_TRUE(
        TboBanco653::LerRetorno(&c, {Cabecalho(u"100324"_s, u"653"_s), Confirmacao(), Trailer(3)}));
    ASSERT_EQ(c.Titulos().Count(), 1);
    // The title gets its bank although the detail built by Confirmacao holds no bank code of its
    // own.
    EXPECT_EQ(c.Titulos().Items(0).Cedente.ContaBancaria.Banco.Codigo(), u"653"_s);
}

// What a remittance writes, the return of the same bank reads back.
TEST(Cnab341Retorno, PublishedSampleFilesRead) {
    // The same component reads two sample files in turn. The second must give 52 titles and not
    // 56, so a reading replaces the titles of the one before.
    TboCobranca c;
    ASSERT_TRUE(cnab::LerAmostra(c, "341_cnab400_ret_cnabphp_retorno-cnab400-itau.ret"));
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(c, 112, Data(2013, 8, 22), 4));
    const TboTitulo& a = c.Titulos().Items(0);
    EXPECT_EQ(a.Cedente.Nome, u"Teste de Retorno"_s);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, u"09361352000321"_s);
    EXPECT_EQ(a.Cedente.ContaBancaria.CodigoAgencia, u"0177"_s);
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, u"65373"_s);
    EXPECT_EQ(a.NossoNumero, u"00231327"_s);
    EXPECT_EQ(a.Carteira, u"109"_s);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.ValorDocumento, Valor("389.75"));
    EXPECT_EQ(a.ValorDespesaCobranca, Valor("3.33"));
    EXPECT_EQ(a.ValorDesconto, Valor("176.45"));
    EXPECT_EQ(a.ValorMoraJuros, Valor("123123.12"));
    EXPECT_EQ(a.DataCredito, Data(2013, 6, 21));
    const QString nossosNumeros[] = {u"00231327"_s, u"00123442"_s, u"00211842"_s, u"00237636"_s};
    const char* valores[] = {"389.75", "565", "395.41", "545.60"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Titulos().Items(i).NossoNumero, nossosNumeros[i]);
        EXPECT_EQ(c.Titulos().Items(i).ValorDocumento, Valor(valores[i]));
    }

    ASSERT_TRUE(cnab::LerAmostra(c, "341_cnab400_ret_brcobranca_CNAB400ITAU.RET"));
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(c, 25, Data(2013, 5, 20), 52));
    const TboTitulo& primeiro = c.Titulos().Items(0);
    EXPECT_EQ(primeiro.Cedente.Nome, u"PLUTO ALTO ELENTAS LTDA ME"_s);
    EXPECT_EQ(primeiro.NossoNumero, u"00000011"_s);
    EXPECT_EQ(primeiro.ValorDocumento, Valor("40"));
    EXPECT_EQ(primeiro.ValorDespesaCobranca, Valor("2.10"));
    EXPECT_EQ(primeiro.DataCredito, Data(2013, 5, 21));
    // Item 51 is the last of 52. It has no credit date, and its Sacado.Nome is trimmed before
    // comparing because the reader keeps the padding.
    const TboTitulo& ultimo = c.Titulos().Items(51);
    EXPECT_EQ(ultimo.NossoNumero, u"27714592"_s);
    EXPECT_EQ(ultimo.Carteira, u"157"_s);
    EXPECT_EQ(ultimo.TipoOcorrencia, toRetornoBaixado);
    EXPECT_TRUE(DataVazia(ultimo.DataCredito));
    EXPECT_EQ(ultimo.Sacado.Nome.trimmed(), u"MIRCALO TIADORO"_s);
}

}  // namespace

}  // namespace cnab341test
