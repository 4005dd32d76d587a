// CNAB 240 and CNAB 400 remittance and return files of Caixa (104).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TextoNosTestes.h"

#include "Cnab.h"
#include "billing/boCob104.h"
#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;
using cnab::Campo;
using cnab::Registro;

namespace {

using cnab::Data;
using cnab::Retorno;
using cnab::Valor;

// A remittance of bank 104 in the given layout, file 7 of 10/03/2024.
struct Remessa : cnab::Remessa {
    // The base constructor adds the ATitulos titles of bank 104, so the loop can index them only
    // here in the body. Number 7 and SeuNumero 4567 are what the expected records and refusal
    // messages below quote; changing either means changing those texts too.
    explicit Remessa(TLayoutArquivo ALayout, int ATitulos = 1) : cnab::Remessa(u"104"_s, ATitulos) {
        cobranca.NumeroArquivo = 7;
        cobranca.LayoutArquivo = ALayout;
        for (int i = 0; i < ATitulos; ++i)
            Titulo(i).SeuNumero = u"4567"_s;
    }
};

// ---------------------------------------------------------------------------
// CNAB 240 remittance

TEST(Cnab104Remessa240, OneTitleGivesSixRecords) {
    // One title gives a file header, a batch header, segments P and Q, a batch trailer and a file
    // trailer, in that order. The other CNAB 240 tests index the records by this order: 0 and 1
    // are the headers, 2 is the first P and 3 its Q.
    Remessa r(laCNAB240);
    const QStringList linhas = r.Gerar();
    // The count has to be fatal and checked here, since the lines below index linhas[0] to
    // linhas[5]. Each record is then compared whole, so a stray character in a column that
    // Registro leaves blank fails as well.
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirRegistros(linhas, 6, 240));
    // 72: modulo 11 of agency 00057 and account 000000012345.
    EXPECT_EQ(linhas[0], Registro(240, {{1, u"10400000"_s},
                                        {18, u"2"_s},
                                        {19, u"12345678000195"_s},
                                        {33, u"0000000000654321"_s},
                                        {53, u"00057"_s},
                                        {58, u"3"_s},
                                        {59, u"000000012345"_s},
                                        {71, u"75"_s},
                                        {73, u"COBRANCA EXEMPLAR LTDA"_s},
                                        {103, u"CAIXA ECONOMICA FEDERAL"_s},
                                        {143, u"1"_s},
                                        {144, u"10032024"_s},
                                        {152, u"102030"_s},
                                        {158, u"000007"_s},
                                        {164, u"03000000"_s}}));
    // The company's number takes 15 digits here against 14 in the file header, so what follows it
    // sits one column further right: the agency is at 54, not 53. The 75 at 72 is the account's
    // digit 7 and then the check digit: weights 2 to 9 from the right over 00057000000012345 sum
    // to 127, 127 mod 11 is 6, and 11 - 6 gives 5.
    EXPECT_EQ(linhas[1], Registro(240, {{1, u"10400011R0100020"_s},
                                        {18, u"2"_s},
                                        {19, u"012345678000195"_s},
                                        {34, u"0000000000654321"_s},
                                        {54, u"00057"_s},
                                        {59, u"3"_s},
                                        {60, u"000000012345"_s},
                                        {72, u"75"_s},
                                        {74, u"COBRANCA EXEMPLAR LTDA"_s},
                                        {184, u"00000007"_s},
                                        {192, u"10032024"_s}}));
    // The first text packs bank 104, batch 0001, record type 3, sequence 00001, the segment letter
    // at 14 and the movement 01 at 16. Amounts are in cents without a separator, so 1.234,56
    // becomes 000000000123456. The groups at 118 and 142 are a code, an 8-digit date and a
    // 15-digit amount; with no interest and no discount they read 4 and 0 followed by zeros.
    EXPECT_EQ(linhas[2], Registro(240, {{1, u"1040001300001P 01"_s},
                                        {18, u"00057"_s},
                                        {23, u"3"_s},
                                        {24, u"000000012345"_s},
                                        {36, u"75"_s},
                                        {47, u"00012345678"_s},
                                        {58, u"11122"_s},
                                        {63, u"00000004567"_s},
                                        {78, u"15032024"_s},
                                        {86, u"000000000123456"_s},
                                        {101, u"00000"_s},
                                        {107, u"02A01032024"_s},
                                        {118, u"4"_s + QString(23, u'0')},
                                        {142, u"0"_s + QString(23, u'0')},
                                        {166, QString(30, u'0')},
                                        {196, u"4567"_s},
                                        {221, u"3002000"_s},
                                        {228, u"09"_s}}));
    // The Q carries on the batch's numbering, 00002 after the P's 00001, and repeats the movement
    // at 16. The payer's number is filled to 15 digits after the type at 18, so the 11 digits of a
    // person's number come with four zeros in front.
    EXPECT_EQ(linhas[3], Registro(240, {{1, u"1040001300002Q 01"_s},
                                        {18, u"1"_s},
                                        {19, u"000012345678909"_s},
                                        {34, u"JOSE DA SILVA"_s},
                                        {74, u"RUA DAS FLORES 100 AP 2"_s},
                                        {114, u"CENTRO"_s},
                                        {129, u"86010000"_s},
                                        {137, u"LONDRINA"_s},
                                        {152, u"PR"_s},
                                        {154, QString(16, u'0')}}));
    // 000004 counts the records of the batch with its own header and trailer: batch header, P, Q
    // and batch trailer.
    EXPECT_EQ(linhas[4], Registro(240, {{1, u"10400015"_s},
                                        {18, u"000004"_s},
                                        {24, QString(23, u'0')},
                                        {70, QString(23, u'0')}}));
    // Two counts of six digits: one batch at 18, then six records at 24, which include the file's
    // header and trailer.
    EXPECT_EQ(linhas[5], Registro(240, {{1, u"10499999"_s}, {18, u"000001000006"_s}}));
}

// Each case makes one change to an otherwise default remittance and looks at a single field, so a
// failure points at one rule. What the defaults give in the same columns is pinned by the
// whole-record test above.
TEST(Cnab104Remessa240, FieldsOfTheRecords) {
    // ajustar receives the component as well as the title because the test mode is set on the
    // component. linha counts records from 0, while posicao counts columns from 1, as Campo does.
    struct Caso {
        const char* nome;
        std::function<void(TboCobranca&, TboTitulo&)> ajustar;
        int linha;
        int posicao;
        // Its length is also the width compared, so a shorter text checks fewer columns. That is
        // why REMESSA-TESTE is given with its 7 blanks: 13 + 7 covers the 20 columns from 192.
        QString campo;
    };
    // A case's position may fall inside a longer group of the record. Interest of 0.41 without a
    // date, for instance, is read from 118 as code 1, eight zeros for the date and 000000000000041
    // for the amount.
    const Caso casos[] = {
        {"remessa de teste", [](TboCobranca& c, TboTitulo&) { c.TipoMovimento = tmRemessaTeste; },
         0, 192, u"REMESSA-TESTE"_s + QString(7, u' ')},
        {"remessa comum", [](TboCobranca&, TboTitulo&) {}, 0, 192, QString(20, u' ')},
        {"cedente de outro tipo",
         [](TboCobranca&, TboTitulo& t) { t.Cedente.TipoInscricao = tiOutro; }, 0, 18, u"3"_s},
        {"sacado de outro tipo",
         [](TboCobranca&, TboTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 3, 18, u"9"_s},
        {"juros sem data", [](TboCobranca&, TboTitulo& t) { t.ValorMoraJuros = Valor("0.41"); }, 2,
         118, u"100000000000000000000041"_s},
        {"juros com data",
         [](TboCobranca&, TboTitulo& t) {
             // 0.415 is 41.5 cents and must come out as 42, which pins the rounding to whole
             // cents. The expected text is code 1, the date 16032024 and 000000000000042.
             t.ValorMoraJuros = Valor("0.415");
             t.DataMoraJuros = Data(2024, 3, 16);
         },
         2, 118, u"116032024000000000000042"_s},
        {"desconto com data",
         [](TboCobranca&, TboTitulo& t) {
             // The discount group has the shape of the interest one: code 1, the date 12032024 and
             // 500 cents in 15 digits.
             t.ValorDesconto = Valor("5");
             t.DataDesconto = Data(2024, 3, 12);
         },
         2, 142, u"112032024000000000000500"_s},
        {"protesto 120 dias depois",
         [](TboCobranca&, TboTitulo& t) { t.DataProtesto = Data(2024, 7, 13); }, 2, 221, u"120"_s},
        {"protesto no vencimento",
         [](TboCobranca&, TboTitulo& t) { t.DataProtesto = t.DataVencimento; }, 2, 221, u"300"_s},
        {"baixa 30 dias depois",
         [](TboCobranca&, TboTitulo& t) { t.DataBaixa = Data(2024, 4, 14); }, 2, 224, u"1030"_s},
        {"banco emite", [](TboCobranca&, TboTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 2, 61,
         u"11"_s},
        {"banco reemite", [](TboCobranca&, TboTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 2,
         61, u"41"_s},
        {"banco não reemite",
         [](TboCobranca&, TboTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, 2, 61, u"52"_s},
        {"dispensar juros",
         [](TboCobranca&, TboTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 3, 16,
         u"31"_s},
        {"alterar nome e endereço",
         [](TboCobranca&, TboTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNomeEnderecoSacado; },
         2, 16, u"31"_s},
        {"cancelar protesto",
         [](TboCobranca&, TboTitulo& t) { t.TipoOcorrencia = toRemessaCancelarInstrucaoProtesto; },
         2, 16, u"10"_s},
        {"cheque", [](TboCobranca&, TboTitulo& t) { t.EspecieDocumento = edCheque; }, 2, 107,
         u"01"_s},
        {"recibo", [](TboCobranca&, TboTitulo& t) { t.EspecieDocumento = edRecibo; }, 2, 107,
         u"17"_s},
        {"aluguel", [](TboCobranca&, TboTitulo& t) { t.EspecieDocumento = edAluguel; }, 2, 107,
         u"99"_s},
        {"nosso número de 17 com 11 significativos",
         [](TboCobranca&, TboTitulo& t) { t.NossoNumero = u"00000012345678901"_s; }, 2, 47,
         u"12345678901"_s},
    };
    for (const Caso& caso : casos) {
        // A new remittance for each case, so that no change carries over into the next one.
        Remessa r(laCNAB240);
        caso.ajustar(r.cobranca, r.Titulo());
        const QStringList linhas = r.Gerar();
        // Guards the index caso.linha below. Being fatal, it ends the whole test at the first case
        // with a wrong count, and the cases after it do not run.
        ASSERT_EQ(linhas.size(), 6) << caso.nome;
        EXPECT_EQ(Campo(linhas[caso.linha], caso.posicao, int(caso.campo.size())), caso.campo)
            << caso.nome;
    }
}

TEST(Cnab104Remessa240, SequenceNumbersAndCountsFollowTheTitles) {
    // Three titles give 10 records: two headers, a P and a Q for each title, and two trailers.
    Remessa r(laCNAB240, 3);
    const QStringList linhas = r.Gerar();
    ASSERT_EQ(linhas.size(), 10);
    // The numbering runs on through the batch and does not restart with each title. Even values of
    // i are P and odd ones Q, so i = 2, the second title's P, must read 00003P in columns 9 to 14.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Campo(linhas[i + 2], 9, 6),
                  Zeros(QString::number(i + 1), 5) + (i % 2 ? u'Q' : u'P'));
    // The batch trailer leaves out the file's header and trailer (10 - 2 = 8), while the file
    // trailer below counts all 10.
    EXPECT_EQ(Campo(linhas[8], 18, 6), u"000008"_s);
    EXPECT_EQ(Campo(linhas[9], 24, 6), u"000010"_s);
}

TEST(Cnab104Remessa240, RefusalsNameTheTitleAndWriteNothing) {
    // The ending shared by the refusals that leave both numbers as they were. The case that
    // changes NossoNumero has to spell out its own.
    const QString titulo = u"Nosso número: 12345678 / Seu número: 4567"_s;
    // The limits are tried just past their edge. NossoNumero has 12 digits where 11 fit;
    // 10.000.000.000.000,00 is 10^15 cents, 16 digits where 15 fit. Leading zeros do not count
    // towards the 11: the test of the fields accepts a number of 17 characters with 11 significant
    // ones.
    const cnab::Recusa casos[] = {
        {[](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(u"341"_s); },
         u"O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)"_s},
        {[](TboTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; },
         u"Ocorrência inválida em remessa - "_s + titulo},
        {[](TboTitulo& t) { t.NossoNumero = u"123456789012"_s; },
         u"Nosso número com mais de 11 dígitos em remessa - Nosso número: 123456789012 / Seu número: 4567"_s},
        {[](TboTitulo& t) { t.ValorMoraJuros = Valor("-0.01"); },
         u"Valor negativo em remessa (ValorMoraJuros: -0,01) - "_s + titulo},
        {[](TboTitulo& t) { t.ValorDocumento = Valor("10000000000000"); },
         u"Valor maior do que o arquivo remessa comporta (ValorDocumento: 10.000.000.000.000,00, até 15 dígitos) - "_s +
             titulo},
    };
    // Two titles are required, because Conferir changes the one at index 1. The first stays valid,
    // so the refusal comes with a good title ahead of the bad one, and Falha checks that not even
    // a partial file is left.
    for (const cnab::Recusa& caso : casos)
        Remessa(laCNAB240, 2).Conferir(caso);
}

TEST(Cnab104Remessa240, AnotherLayoutWritesNothing) {
    // A layout the bank does not write is reported by a false result, not by an error as with a
    // bad title. The caller has to look at what GerarRemessa returns.
    Remessa r(laOutro);
    EXPECT_FALSE(r.cobranca.GerarRemessa());
    EXPECT_TRUE(r.SemArquivo());
}

// ---------------------------------------------------------------------------
// CNAB 240 return

QString Arquivo240(QChar ARetorno = u'2', const QString& ABanco = u"104"_s) {
    // Column 143 tells a return, 2, from a remittance, which has 1 there. The file date that a
    // remittance writes at 144 is left blank, so the date the reading tests expect can only come
    // from the batch header.
    return Registro(240, {{1, ABanco + u"00000"_s},
                          {18, u"2"_s},
                          {19, u"12345678000195"_s},
                          {33, u"0000000000654321"_s},
                          {53, u"00057"_s},
                          {58, u"3"_s},
                          {59, u"000000012345"_s},
                          {71, u"7"_s},
                          {73, u"EMPRESA"_s},
                          {103, u"C ECON FEDERAL"_s},
                          {143, QString(ARetorno)},
                          {158, u"000007"_s}});
}

QString Lote240(const QString& AOperacao = u"T01"_s) {
    // AOperacao fills columns 9 to 11: T01 marks a return batch where a remittance writes R01. The
    // date at 192 is the one the reader gives as DataArquivo.
    return Registro(240,
                    {{1, u"10400011"_s + AOperacao}, {184, u"00000007"_s}, {192, u"10032024"_s}});
}

QString SegmentoT(const QString& ANossoNumero, const QString& AMovimento = u"06"_s) {
    // The sequence number at 9 to 13 stays blank, so the tests do not depend on the reader looking
    // at it. The payer's group at 133 is the type, 1, followed by the number in 15 digits.
    return Registro(240, {{1, u"10400013"_s},
                          {14, u"T "_s + AMovimento},
                          {47, ANossoNumero},
                          {59, u"00000004567"_s},
                          {74, u"15032024"_s},
                          {82, u"000000000123456"_s},
                          {133, u"1000012345678909"_s},
                          {149, u"JOSE DA SILVA"_s},
                          {199, u"000000000000250"_s},
                          {214, u"A1"_s}});
}

QString SegmentoU() {
    // Each amount differs from the others, so two swapped fields would show. The one at 108 is
    // filled with blanks instead of zeros and must still read as 3.00.
    return Registro(240, {{1, u"10400013"_s},
                          {14, u"U 06"_s},
                          {18, u"000000000000041"_s},
                          {33, u"000000000000500"_s},
                          {48, u"000000000000100"_s},
                          {63, u"000000000000001"_s},
                          {108, u"            300"_s},
                          {123, u"000000000000075"_s},
                          {146, u"18032024"_s}});
}

QString OutroSegmento(QChar ASegmento) {
    // Only the record type at 8, the segment letter at 14 and a movement are laid, enough for the
    // reader to tell that it is neither a T nor a U.
    return Registro(240, {{1, u"10400013"_s}, {14, QString(ASegmento) + u" 01"_s}});
}

QString TrailerLote() {
    // No count is written, here or in the file trailer below, so these returns read without the
    // totals being there to check.
    return Registro(240, {{1, u"10400015"_s}});
}

QString TrailerArquivo() {
    return Registro(240, {{1, u"10499999"_s}});
}

// A T without its U gets nothing of the title before it, and a segment of
// another kind is passed over.
TEST(Cnab104Retorno240, EveryTSegmentIsATitleOfItsOwn) {
    // The second title has a Y where its U would be, and the third has a U again. Three T segments
    // must give three titles whatever comes between them.
    Retorno r({Arquivo240(), Lote240(), SegmentoT(u"0000000001"_s), SegmentoU(),
               SegmentoT(u"0000000002"_s, u"02"_s), OutroSegmento(u'Y'), SegmentoT(u"0000000003"_s),
               SegmentoU(), TrailerLote(), TrailerArquivo()});
    ASSERT_TRUE(r.cobranca.LerRetorno());
    // The component learns the layout from the file it reads.
    EXPECT_EQ(r.cobranca.LayoutArquivo, laCNAB240);
    // Fatal on the count, which the calls to Titulo below rely on. The 7 stands in both headers,
    // but the date only in the batch header.
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(r.cobranca, 7, Data(2024, 3, 10), 3));

    const TboTitulo& a = r.Titulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.NossoNumero, u"0000000001"_s);
    // Text is kept as the file has it, zeros included: SeuNumero is not cut down to 4567.
    EXPECT_EQ(a.SeuNumero, u"00000004567"_s);
    EXPECT_EQ(a.DataVencimento, Data(2024, 3, 15));
    EXPECT_EQ(a.ValorDocumento, Valor("1234.56"));
    EXPECT_EQ(a.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(a.Sacado.NumeroCPFCGC, u"000012345678909"_s);
    EXPECT_EQ(a.Sacado.Nome, u"JOSE DA SILVA"_s);
    EXPECT_EQ(a.ValorDespesaCobranca, Valor("2.50"));
    // The reason keeps its full width of 10 columns, trailing blanks included, while the names
    // come back without theirs. Code that compares this field has to allow for the blanks.
    EXPECT_EQ(a.MotivoRejeicaoComando, u"A1        "_s);
    EXPECT_EQ(a.ValorMoraJuros, Valor("0.41"));
    EXPECT_EQ(a.ValorDesconto, Valor("5"));
    EXPECT_EQ(a.ValorAbatimento, Valor("1"));
    EXPECT_EQ(a.ValorIOF, Valor("0.01"));
    EXPECT_EQ(a.ValorOutrasDespesas, Valor("3"));
    EXPECT_EQ(a.ValorOutrosCreditos, Valor("0.75"));
    EXPECT_EQ(a.DataCredito, Data(2024, 3, 18));
    // The payee's data stand only in the file header, so they have to be copied into each title.
    // The name is checked again on the second title for that reason.
    const TboCedente& cedente = a.Cedente;
    EXPECT_EQ(cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(cedente.NumeroCPFCGC, u"12345678000195"_s);
    EXPECT_EQ(cedente.CodigoCedente, u"0000000000654321"_s);
    EXPECT_EQ(cedente.Nome, u"EMPRESA"_s);
    EXPECT_EQ(cedente.ContaBancaria.Banco.Codigo(), u"104"_s);
    EXPECT_EQ(cedente.ContaBancaria.CodigoAgencia, u"00057"_s);
    EXPECT_EQ(cedente.ContaBancaria.DigitoAgencia, u"3"_s);
    EXPECT_EQ(cedente.ContaBancaria.NumeroConta, u"000000012345"_s);
    EXPECT_EQ(cedente.ContaBancaria.DigitoConta, u"7"_s);

    // This title comes right after one with interest, discount and credits but has no U of its
    // own. Its amounts must be zero and its credit date empty; values held over from the previous
    // U would show up here.
    const TboTitulo& b = r.Titulo(1);
    EXPECT_EQ(b.NossoNumero, u"0000000002"_s);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(b.ValorMoraJuros, plat::Currency());
    EXPECT_EQ(b.ValorDesconto, plat::Currency());
    EXPECT_EQ(b.ValorOutrosCreditos, plat::Currency());
    EXPECT_TRUE(DataVazia(b.DataCredito));
    EXPECT_EQ(b.Cedente.Nome, u"EMPRESA"_s);
    EXPECT_EQ(r.Titulo(2).NossoNumero, u"0000000003"_s);
}

TEST(Cnab104Retorno240, MovementCodes) {
    // Several codes may read as the same occurrence: 03 and 30 are both a refusal, 06 and 17 both
    // a payment. Codes without an entry of their own, such as 01 and 99, must fall to
    // toRetornoOutrasOcorrencias and not stop the reading.
    const cnab::Ocorrencias casos = {
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"30", toRetornoRegistroRecusado},
        {"06", toRetornoLiquidado},
        {"17", toRetornoLiquidado},
        {"09", toRetornoBaixado},
        {"12", toRetornoRecebimentoInstrucaoConcederAbatimento},
        {"13", toRetornoRecebimentoInstrucaoCancelarAbatimento},
        {"14", toRetornoRecebimentoInstrucaoAlterarVencimento},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio},
        {"24", toRetornoRetiradoDeCartorio},
        {"25", toRetornoProtestado},
        {"26", toRetornoComandoRecusado},
        {"27", toRetornoRecebimentoInstrucaoAlterarDados},
        {"28", toRetornoDebitoTarifas},
        {"36", toRetornoRecebimentoInstrucaoConcederDesconto},
        {"37", toRetornoRecebimentoInstrucaoCancelarDesconto},
        {"43", toRetornoProtestoOuSustacaoEstornado},
        {"44", toRetornoBaixaOuLiquidacaoEstornada},
        {"45", toRetornoDadosAlterados},
        {"01", toRetornoOutrasOcorrencias},
        {"99", toRetornoOutrasOcorrencias},
    };
    QStringList linhas{Arquivo240(), Lote240()};
    // The titles share one NossoNumero and are told apart by their order alone, so the reader must
    // neither merge nor reorder them. No U is needed for the occurrence, which comes from the T.
    for (const auto& [codigo, ocorrencia] : casos)
        linhas << SegmentoT(u"1"_s, QString::fromLatin1(codigo));
    linhas << TrailerLote() << TrailerArquivo();
    Retorno(linhas).ConferirOcorrencias(casos);
}

TEST(Cnab104Retorno240, RefusalsOfTheReader) {
    QString valor = SegmentoU();
    // QString counts from 0, so index 17 is column 18, the interest. The new text has the same 15
    // characters, which keeps the record at 240 columns; otherwise its length could be refused
    // before the number is looked at.
    valor.replace(17, 15, u"0000000000004,1"_s);
    const std::pair<QStringList, QString> casos[] = {
        {{}, u"O retorno está vazio. Não há dados para processar"_s},
        {{QString(399, u' ')}, u"Tamanho de registro inválido: 399"_s},
        {{Arquivo240(u'1'), Lote240()},
         u"caixa.ret não é um arquivo de retorno de cobrança com layout CNAB240"_s},
        {{Arquivo240(u'2', u"341"_s), Lote240()},
         u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_s},
        {{QString(Arquivo240()).replace(7, 1, u'1'), Lote240()},
         u"Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"_s},
        {{Arquivo240(), Lote240(u"R01"_s)}, u"Este não é um lote de retorno de cobrança"_s},
        {{Arquivo240()}, u"Este não é um lote de retorno de cobrança"_s},
        {{Arquivo240(), Lote240(), SegmentoU(), TrailerLote(), TrailerArquivo()},
         u"Linha 3 do arquivo retorno: segmento U sem o segmento T do seu título"_s},
        {{Arquivo240(), Lote240(), SegmentoT(u"1"_s), valor, TrailerLote(), TrailerArquivo()},
         u"Linha 4 do arquivo retorno, campo ValorMoraJuros (posições 18 a 32): \"0000000000004,1\" não é um número"_s},
    };
    for (const auto& [linhas, mensagem] : casos) {
        // The lines go straight to the bank's reader, so caixa.ret need not exist; the name is
        // only there for the message that quotes it.
        TboCobranca c;
        c.NomeArquivo = u"caixa.ret"_s;
        // A title from before the call must be gone afterwards, even when the file is empty. The
        // last case also has a T read before the bad U, and that half-read title may not stay
        // either.
        c.Titulos().Add(TboTitulo());
        EXPECT_EQ(cnab::Mensagem([&] { TboBanco104::LerRetorno(&c, linhas); }), mensagem);
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
    // A record length that is neither 240 nor 400 must leave the layout at laOutro. Contrast the
    // CNAB 400 refusals below, where the length fits and the layout stays set although the file is
    // refused.
    TboCobranca c;
    EXPECT_THROW(TboBanco104::LerRetorno(&c, {QString(399, u' ')}), plat::Error);
    EXPECT_EQ(c.LayoutArquivo, laOutro);
}

TEST(Cnab104Retorno240, PublishedSampleFileReads) {
    TboCobranca c;
    // LerAmostra sets only the file name, so the bank and the layout have to be found from the
    // file itself.
    ASSERT_TRUE(cnab::LerAmostra(c, "104_cnab240_ret_cnabphp_retorno_cnab240_caixa.ret"));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(c, 1622, Data(2014, 1, 6), 9));
    const TboTitulo& a = c.Titulos().Items(0);
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.NumeroCPFCGC, u"09018380000199"_s);
    EXPECT_EQ(a.Cedente.Nome, u"EMPRESA"_s);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.DataVencimento, Data(2014, 1, 2));
    EXPECT_EQ(a.ValorDocumento, Valor("80"));
    EXPECT_EQ(a.ValorDespesaCobranca, Valor("1.25"));
    EXPECT_EQ(a.DataCredito, Data(2014, 1, 7));
    // Both lists follow the order of the titles in the file, entry i for title i. The eighth, with
    // 60 and 480, stands out from the rest and would reveal a shift by one.
    const char* descontos[] = {"0", "0", "10", "10", "10", "10", "0", "60", "10"};
    const char* valores[] = {"80", "80", "80", "80", "80", "80", "80", "480", "80"};
    for (int i = 0; i < 9; ++i) {
        const TboTitulo& t = c.Titulos().Items(i);
        EXPECT_EQ(t.ValorDesconto, Valor(descontos[i])) << i;
        EXPECT_EQ(t.ValorDocumento, Valor(valores[i])) << i;
        EXPECT_EQ(t.DataCredito, Data(2014, 1, 7)) << i;
    }
    EXPECT_EQ(c.Titulos().Items(8).ValorDespesaCobranca, Valor("2.70"));
}

// ---------------------------------------------------------------------------
// CNAB 400 remittance

TEST(Cnab104Remessa400, TwoTitlesGiveFourRecords) {
    Remessa r(laCNAB400, 2);
    // Only the second title gets instructions and an explicit toRemessaRegistrar. Its record is
    // later compared with the first one's, which also shows that the default occurrence is written
    // just like an explicit registration.
    r.Titulo(1).Instrucoes = QStringList{u"Linha um"_s, u"Linha dois"_s};
    r.Titulo(1).TipoOcorrencia = toRemessaRegistrar;
    const QStringList linhas = r.Gerar();
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirRegistros(linhas, 4, 400));
    // The last text is two fields: the file number 00007 at 390 and the record's own sequence
    // number 000001 at 395. Dates have a two-digit year in this layout, so 10/03/2024 is 100324.
    EXPECT_EQ(linhas[0], Registro(400, {{1, u"01REMESSA01COBRANCA"_s},
                                        {27, u"0057"_s},
                                        {31, u"00000012345"_s},
                                        {42, u"7"_s},
                                        {47, u"COBRANCA EXEMPLAR LTDA"_s},
                                        {77, u"104C ECON FEDERAL"_s},
                                        {95, u"100324"_s},
                                        {390, u"00007000001"_s}}));
    // 73: modulo 11 of the 17-digit nosso número.
    const QString detalhe = Registro(400, {{1, u"102"_s},
                                           {4, u"12345678000195"_s},
                                           {18, u"0057"_s},
                                           {22, u"00000012345"_s},
                                           {33, u"7"_s},
                                           {36, u"00"_s},
                                           {38, u"4567"_s},
                                           {63, u"00123456789"_s},
                                           {107, u"0901"_s},
                                           {111, u"4567"_s},
                                           {121, u"150324"_s},
                                           {127, u"0000000123456"_s},
                                           {140, u"1040000009N"_s},
                                           {151, u"010324"_s},
                                           {161, QString(58, u'0')},
                                           {219, u"01"_s},
                                           {221, u"00012345678909"_s},
                                           {235, u"JOSE DA SILVA"_s},
                                           {275, u"RUA DAS FLORES 100 AP 2"_s},
                                           {315, u"CENTRO"_s},
                                           {327, u"86010000"_s},
                                           {335, u"LONDRINA"_s},
                                           {350, u"PR"_s},
                                           {352, QString(16, u'0')},
                                           {390, u"00001000002"_s}});
    // The 00123456789 at 63 is the number 12345678 filled to 10 digits and then its check digit.
    // Weights 2 to 9 from the right over the 17 digits sum to 156, 156 mod 11 is 2, and 11 - 2
    // gives 9.
    EXPECT_EQ(linhas[1], detalhe);
    // The instructions are put in capitals and share the 30 columns from 77, the second starting
    // at 87.
    EXPECT_EQ(Campo(linhas[2], 77, 30), u"LINHA UM  LINHA DOIS          "_s);
    // With the instructions blanked out (index 76 is column 77), the two details must agree up to
    // column 394. The columns after that hold the sequence number, which differs by nature and is
    // checked on its own below.
    EXPECT_EQ(QString(linhas[2]).replace(76, 30, QString(30, u' ')).left(394), detalhe.left(394));
    EXPECT_EQ(Campo(linhas[2], 395, 6), u"000003"_s);
    EXPECT_EQ(linhas[3], Registro(400, {{1, u"9"_s}, {395, u"000004"_s}}));
}

TEST(Cnab104Remessa400, RefusalsNameTheTitleAndWriteNothing) {
    const QString titulo = u"Nosso número: 12345678 / Seu número: 4567"_s;
    const cnab::Recusa casos[] = {
        {[](TboTitulo& t) { t.TipoOcorrencia = toRemessaBaixar; },
         u"Ocorrência inválida em remessa - "_s + titulo},
        {[](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo(u"341"_s); },
         u"Titulo não pertence ao banco 104 - Caixa Econ. Federal"_s},
        {[](TboTitulo& t) { t.NossoNumero = u"12345678901234567"_s; },
         u"Nosso número com mais de 10 dígitos em remessa - Nosso número: 12345678901234567 / Seu número: 4567"_s},
        {[](TboTitulo& t) { t.ValorDocumento = Valor("100000000000"); },
         u"Valor maior do que o arquivo remessa comporta (ValorDocumento: 100.000.000.000,00, até 13 dígitos) - "_s +
             titulo},
    };
    for (const cnab::Recusa& caso : casos)
        Remessa(laCNAB400, 2).Conferir(caso);
}

// ---------------------------------------------------------------------------
// CNAB 400 return

QString Cabecalho400() {
    // The leading 02RETORNO is what a remittance has as 01REMESSA, and the bank code is at 77. The
    // file number, 35, is in the five digits at 390, ahead of the sequence number.
    return Registro(400, {{1, u"02RETORNO01COBRANCA"_s},
                          {47, u"EMPRESA"_s},
                          {77, u"104C ECON FEDERAL"_s},
                          {95, u"100324"_s},
                          {390, u"00035000001"_s}});
}

QString Detalhe400(const QString& AMotivo, const QString& AOcorrencia) {
    // AMotivo has to be three characters and AOcorrencia two, to fill 80 to 82 and 109 to 110
    // exactly. The 01 in front of the occurrence is read as Carteira.
    return Registro(400, {{1, u"102"_s},
                          {4, u"12345678000195"_s},
                          {18, u"0057"_s},
                          {22, u"00000012345"_s},
                          {33, u"7"_s},
                          {38, u"4567"_s},
                          {63, u"0012345678"_s},
                          {80, AMotivo},
                          {107, u"01"_s + AOcorrencia},
                          {153, u"0000000123456"_s},
                          {176, u"0000000000250"_s},
                          {267, u"0000000000041"_s},
                          {294, u"180324"_s},
                          {325, u"JOSE DA SILVA"_s}});
}

// The trailer of a file of ALinhas records, which its sequence number counts.
QString Trailer400(int ALinhas = 4) {
    // The default of 4 suits a header, two details and this trailer; longer files pass their own
    // count, the trailer included.
    return Registro(400, {{1, u"9201104"_s}, {395, Zeros(QString::number(ALinhas), 6)}});
}

// The bank writes the occurrence at 109-110 and the reason of a rejection at
// 80-82.
TEST(Cnab104Retorno400, OccurrenceFrom109AndReasonFrom80) {
    QString recusa = Detalhe400(u"   "_s, u"99"_s);
    // Two ways of writing nothing: zeros for the credit date at 294 and blanks for the amount at
    // 153. They must read as an empty date and as zero, not be refused as malformed.
    recusa.replace(293, 6, u"000000"_s);
    recusa.replace(152, 13, QString(13, u' '));
    Retorno r({Cabecalho400(), Detalhe400(u"003"_s, u"21"_s), recusa, Trailer400()});
    ASSERT_TRUE(r.cobranca.LerRetorno());
    EXPECT_EQ(r.cobranca.LayoutArquivo, laCNAB400);
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(r.cobranca, 35, Data(2024, 3, 10), 2));

    const TboTitulo& a = r.Titulo(0);
    EXPECT_EQ(a.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(a.MotivoRejeicaoComando, u"003"_s);
    EXPECT_EQ(a.Cedente.Nome, u"EMPRESA"_s);
    EXPECT_EQ(a.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(a.Cedente.ContaBancaria.Banco.Codigo(), u"104"_s);
    EXPECT_EQ(a.Cedente.ContaBancaria.NumeroConta, u"00000012345"_s);
    EXPECT_EQ(a.Cedente.ContaBancaria.DigitoConta, u"7"_s);
    // SeuNumero comes with the blanks that fill its 25 columns, so it has to be trimmed before it
    // is compared with the number that was sent.
    EXPECT_EQ(a.SeuNumero, u"4567"_s.leftJustified(25));
    EXPECT_EQ(a.NossoNumero, u"0012345678"_s);
    EXPECT_EQ(a.Carteira, u"01"_s);
    EXPECT_EQ(a.ValorDocumento, Valor("1234.56"));
    EXPECT_EQ(a.ValorDespesaCobranca, Valor("2.50"));
    EXPECT_EQ(a.ValorMoraJuros, Valor("0.41"));
    EXPECT_EQ(a.DataCredito, Data(2024, 3, 18));
    // Trimmed here, so the test leaves open whether the name comes with its padding.
    EXPECT_EQ(a.Sacado.Nome.trimmed(), u"JOSE DA SILVA"_s);

    const TboTitulo& b = r.Titulo(1);
    EXPECT_EQ(b.TipoOcorrencia, toRetornoRegistroRecusado);
    // A reason of blanks stays three blanks and does not become an empty string, so isEmpty()
    // would not tell that there is none.
    EXPECT_EQ(b.MotivoRejeicaoComando, u"   "_s);
    EXPECT_TRUE(DataVazia(b.DataCredito));
    EXPECT_EQ(b.ValorDocumento, plat::Currency());
}

TEST(Cnab104Retorno400, OccurrenceCodes) {
    // The codes are not those of CNAB 240: 02 is a write-off here and a confirmed registration
    // there, 06 changed data here and a payment there. The two tables must be kept apart. As
    // there, codes without an entry, such as 13 and 34, read as toRetornoOutrasOcorrencias.
    const cnab::Ocorrencias casos = {
        {"01", toRetornoRegistroConfirmado},
        {"02", toRetornoBaixado},
        {"23", toRetornoBaixado},
        {"24", toRetornoBaixado},
        {"03", toRetornoAbatimentoConcedido},
        {"04", toRetornoAbatimentoCancelado},
        {"05", toRetornoVencimentoAlterado},
        {"06", toRetornoDadosAlterados},
        {"12", toRetornoDadosAlterados},
        {"30", toRetornoDadosAlterados},
        {"20", toRetornoTituloEmSer},
        {"21", toRetornoLiquidado},
        {"22", toRetornoLiquidado},
        {"25", toRetornoProtestado},
        {"26", toRetornoEncaminhadoACartorio},
        {"27", toRetornoProtestoSustado},
        {"28", toRetornoProtestoOuSustacaoEstornado},
        {"29", toRetornoProtestoOuSustacaoEstornado},
        {"31", toRetornoDebitoTarifas},
        {"32", toRetornoDebitoTarifas},
        {"33", toRetornoBaixaOuLiquidacaoEstornada},
        {"99", toRetornoRegistroRecusado},
        {"13", toRetornoOutrasOcorrencias},
        {"34", toRetornoOutrasOcorrencias},
    };
    QStringList linhas{Cabecalho400()};
    for (const auto& [codigo, ocorrencia] : casos)
        linhas << Detalhe400(u"   "_s, QString::fromLatin1(codigo));
    // The trailer counts itself, hence the + 1: a header and 24 details make 25 lines, and the
    // trailer is number 26.
    linhas << Trailer400(int(linhas.size()) + 1);
    Retorno(linhas).ConferirOcorrencias(casos);
}

TEST(Cnab104Retorno400, RefusalsOfTheReader) {
    QString data = Detalhe400(u"   "_s, u"21"_s);
    // The blank inside the date keeps the six columns from 294 in place, so it is the date that is
    // refused and not the record's length. Only a field of nothing but zeros was seen above to
    // read as no date.
    data.replace(293, 6, u"18 324"_s);
    // The bad date comes after a good detail, so the empty list expected below means that titles
    // already read are dropped when a later line fails.
    const std::pair<QStringList, QString> casos[] = {
        {{QString(Cabecalho400()).replace(0, 2, u"01"_s), Trailer400()},
         u"caixa.ret não é um arquivo de retorno de cobrança com layout CNAB400"_s},
        {{QString(Cabecalho400()).replace(76, 3, u"341"_s), Trailer400()},
         u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_s},
        {{Cabecalho400(), Detalhe400(u"   "_s, u"21"_s), data, Trailer400()},
         u"Linha 3 do arquivo retorno, campo DataCredito (posições 294 a 299): \"18 324\" não é uma data válida"_s},
    };
    for (const auto& [linhas, mensagem] : casos) {
        TboCobranca c;
        c.NomeArquivo = u"caixa.ret"_s;
        EXPECT_EQ(cnab::Mensagem([&] { TboBanco104::LerRetorno(&c, linhas); }), mensagem);
        EXPECT_EQ(c.Titulos().Count(), 0);
        // The layout is settled by the record length before the header is checked, so it reads
        // laCNAB400 even for a header that is refused.
        EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    }
}

TEST(Cnab104Retorno400, PublishedSampleFiles) {
    TboCobranca c;
    ASSERT_TRUE(cnab::LerAmostra(c, "104_cnab400_ret_nodeboleto_5446bc1.ret"));
    ASSERT_NO_FATAL_FAILURE(cnab::ConferirLeitura(c, 35, Data(2021, 2, 1), 3));
    const TboTitulo& pago = c.Titulos().Items(0);
    EXPECT_EQ(pago.Cedente.Nome, u"PAGAR.ME PAGAMENTOS S.A."_s);
    EXPECT_EQ(pago.Cedente.NumeroCPFCGC, u"18727053000174"_s);
    EXPECT_EQ(pago.NossoNumero, u"0007311048"_s);
    EXPECT_EQ(pago.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(pago.ValorDocumento, Valor("1.13"));
    EXPECT_EQ(pago.ValorDespesaCobranca, Valor("1.15"));
    EXPECT_EQ(pago.DataCredito, Data(2021, 2, 2));
    EXPECT_EQ(pago.MotivoRejeicaoComando, u"   "_s);
    EXPECT_EQ(c.Titulos().Items(1).TipoOcorrencia, toRetornoRegistroConfirmado);
    // The second title is a confirmed registration, not a payment, and so has no credit date.
    EXPECT_TRUE(DataVazia(c.Titulos().Items(1).DataCredito));
    EXPECT_EQ(c.Titulos().Items(2).TipoOcorrencia, toRetornoOutrasOcorrencias);

    const std::pair<const char*, const char*> recusados[] = {
        {"104_cnab400_ret_laravelboleto_cef.ret",
         " não é um arquivo de retorno de cobrança com layout CNAB400"},
        {"104_cnab400_ret_nodeboleto_70030ba.ret",
         " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"},
    };
    for (const auto& [arquivo, mensagem] : recusados) {
        // The component still holds the three titles of the file read before, so the count of 0
        // below shows that a refused file clears them.
        c.NomeArquivo = cnab::Amostra(arquivo);
        // The message opens with NomeArquivo just as it was set, here the sample's whole path. The
        // two endings differ: the first file is refused as CNAB400, the second as neither of the
        // two layouts.
        EXPECT_EQ(cnab::Mensagem([&] { c.LerRetorno(); }),
                  c.NomeArquivo + QString::fromUtf8(mensagem));
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
}

}  // namespace
