// The remittance and return component: its list, the files it writes and
// reads, how it finds the layout and the bank, and its report.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "TextoNosTestes.h"

#include "BancoDeTeste.h"
#include "Cnab.h"
#include "billing/boCobCNAB.h"
#include "billing/boCobranca.h"
#include "core/DateTime.h"
#include "core/Error.h"

using namespace billing;
using namespace Qt::StringLiterals;
using cnab::Registro;

// The file's own names, apart from those of the units compiled in its batch.
namespace cobrancatest {

namespace {

using cnab::Valor;

// A 341 return: header, the details given, trailer.
QStringList Retorno341(const QStringList& ADetalhes, const QString& ABanco = u"341"_s) {
    QStringList linhas{Registro(400, {{1, u"02RETORNO01COBRANCA"_s},
                                      {47, u"EMPRESA"_s},
                                      {77, ABanco},
                                      {95, u"100324"_s},
                                      {109, u"00012"_s},
                                      {395, u"000001"_s}})};
    linhas << ADetalhes;
    // The trailer's sequence number counts the records.
    linhas << Registro(400, {{1, u"9"_s}, {395, Zeros(QString::number(linhas.size() + 1), 6)}});
    return linhas;
}

QString Detalhe341(const QString& ANomeSacado) {
    return Registro(400, {{1, u"1"_s},
                          {63, u"00001234"_s},
                          {109, u"06"_s},
                          {153, u"0000000010000"_s},
                          {325, ANomeSacado},
                          {395, u"000002"_s}});
}

TEST(Cobranca, StartsAsACnab400ReturnWithAnEmptyList) {
    TboCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.NumeroArquivo, 0);
    EXPECT_TRUE(DataVazia(c.DataArquivo));
    EXPECT_TRUE(c.NomeArquivo.isEmpty());
    EXPECT_EQ(c.Titulos().Count(), 0);
}

TEST(Cobranca, WritingTitulosReplacesTheHeldList) {
    TboCobranca c;
    c.Titulos().Add(TboTitulo());
    auto nova = std::make_unique<TboTituloList>();
    nova->Add(TboTitulo());
    nova->Add(TboTitulo());
    TboTituloList* endereco = nova.get();
    c.SetTitulos(std::move(nova));
    EXPECT_EQ(&c.Titulos(), endereco);
    EXPECT_EQ(c.Titulos().Count(), 2);
}

// A half cent goes to the even cent; a quarter or three quarters of a cent to
// the nearest.
TEST(Cobranca, CentsRoundHalfToEven) {
    const std::pair<const char*, int64_t> casos[] = {
        {"0.005", 0},   {"0.015", 2},         {"0.025", 2},         {"0.0051", 1},
        {"0.0049", 0},  {"1234.565", 123456}, {"1234.575", 123458}, {"-0.015", -2},
        {"-0.025", -2}, {"-0.0051", -1},      {"12", 1200},         {"0", 0},
    };
    for (const auto& [valor, centavos] : casos)
        EXPECT_EQ(CentavosPar(Valor(valor)), centavos) << valor;
}

// ---------------------------------------------------------------------------
// Remittance

struct Pasta {
    QTemporaryDir dir;
    QString Arquivo(const char* ANome) const { return dir.filePath(QString::fromLatin1(ANome)); }
    QStringList Conteudo() const { return QDir(dir.path()).entryList(QDir::Files); }
};

TEST(CobrancaRemessa, RefusesAnEmptyListAndBanksWithoutAWriter) {
    struct Caso {
        const char* codigo;  // nullptr: no title at all
        QString mensagem;
    };
    const Caso casos[] = {
        {nullptr, u"Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"_s},
        {"", u"Processamento de arquivos remessa / retorno para o banco 000 não está disponível"_s},
        {"999",
         u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível"_s},
        {"997", u"A geração de arquivo remessa para o banco 997 não está disponível"_s},
    };
    for (const Caso& caso : casos) {
        Pasta pasta;
        TboCobranca c;
        c.NomeArquivo = pasta.Arquivo("remessa.txt");
        if (caso.codigo) {
            TboTitulo t;
            t.Cedente.ContaBancaria.Banco.SetCodigo(QString::fromLatin1(caso.codigo));
            c.Titulos().Add(t);
        }
        EXPECT_EQ(cnab::Mensagem([&] { c.GerarRemessa(); }), caso.mensagem);
        EXPECT_TRUE(pasta.Conteudo().isEmpty());
    }
}

TEST(CobrancaRemessa, AWriterThatAnswersFalseWritesNoFile) {
    Pasta pasta;
    TboCobranca c;
    c.NomeArquivo = pasta.Arquivo("remessa.txt");
    TboTitulo t;
    bancodeteste::Preencher(t, u"1"_s);
    c.Titulos().Add(t);
    EXPECT_FALSE(c.GerarRemessa());
    EXPECT_TRUE(pasta.Conteudo().isEmpty());
    EXPECT_EQ(c.TipoMovimento, tmRemessa);

    c.TipoMovimento = tmRemessaTeste;
    EXPECT_FALSE(c.GerarRemessa());
    EXPECT_EQ(c.TipoMovimento, tmRemessaTeste);
}

// The file is written beside its target and renamed over it once complete: a
// remittance that fails leaves the earlier file as it was, one that succeeds
// replaces it, and nothing else stays behind in the folder.
TEST(CobrancaRemessa, AnEarlierFileChangesOnlyWhenTheNewOneIsComplete) {
    Pasta pasta;
    const QString caminho = pasta.Arquivo("remessa.txt");
    cnab::Gravar(caminho, "anterior\r\n");
    TboCobranca c;
    c.NomeArquivo = caminho;
    TboTitulo t;
    cnab::Preencher(t, u"341"_s);
    c.Titulos().Add(t);
    c.Titulos().Add(t);
    c.Titulos().Items(1).TipoOcorrencia = toRemessaConcederDesconto;
    EXPECT_THROW(c.GerarRemessa(), plat::Error);
    EXPECT_EQ(cnab::Ler(caminho), QByteArray("anterior\r\n"));

    c.Titulos().Items(1).TipoOcorrencia = toRemessaBaixar;
    EXPECT_TRUE(c.GerarRemessa());
    EXPECT_EQ(cnab::RegistrosCRLF(cnab::Ler(caminho)).size(), 4);
    EXPECT_EQ(pasta.Conteudo(), QStringList{u"remessa.txt"_s});
}

TEST(CobrancaRemessa, AFileThatCannotBeWrittenIsReported) {
    Pasta pasta;
    TboCobranca c;
    c.NomeArquivo = pasta.Arquivo("falta/remessa.txt");
    TboTitulo t;
    cnab::Preencher(t, u"341"_s);
    c.Titulos().Add(t);
    EXPECT_TRUE(cnab::Mensagem([&] {
                    c.GerarRemessa();
                }).startsWith(u"Não foi possível gravar o arquivo "_s + c.NomeArquivo));
    EXPECT_TRUE(pasta.Conteudo().isEmpty());
}

// ---------------------------------------------------------------------------
// Return

TEST(CobrancaRetorno, RefusesWhatIsNoReturnItCanRead) {
    struct Caso {
        const char* nome;
        QStringList linhas;  // empty: no file at all
        QString mensagem;    // %1: the file's path
        TLayoutArquivo layout;
    };
    const QString linha240 = Registro(240, {{1, u"104"_s}, {143, u"1"_s}});
    const QString outra400 = Registro(400, {{1, u"02REMESSA01COBRANCA"_s}, {77, u"341"_s}});
    const Caso casos[] = {
        {"ausente", {}, u"O arquivo %1 não foi localizado"_s, laCNAB400},
        {"remessa240",
         {linha240, linha240, linha240},
         u"%1 não é um arquivo de retorno de cobrança com layout CNAB240"_s,
         laCNAB240},
        {"remessa400",
         {outra400, outra400, outra400},
         u"%1 não é um arquivo de retorno de cobrança com layout CNAB400"_s,
         laCNAB400},
        {"curta",
         {QString(399, u'0'), QString(400, u'0'), QString(400, u'0')},
         u"%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"_s,
         laOutro},
        {"banco999", Retorno341({Detalhe341(u"A"_s)}, u"999"_s),
         u"Processamento de arquivos remessa / retorno para o banco 999 não está disponível"_s,
         laCNAB400},
        {"banco997", Retorno341({Detalhe341(u"A"_s)}, u"997"_s),
         u"O processamento de arquivo retorno do banco 997 não está disponível"_s, laCNAB400},
    };
    for (const Caso& caso : casos) {
        Pasta pasta;
        TboCobranca c;
        c.NomeArquivo = pasta.Arquivo(caso.nome);
        if (!caso.linhas.isEmpty())
            cnab::Gravar(c.NomeArquivo, cnab::Cp1252(caso.linhas));
        c.Titulos().Add(TboTitulo());
        c.LayoutArquivo = laCNAB400;
        const QString mensagem =
            caso.mensagem.contains(u"%1"_s) ? caso.mensagem.arg(c.NomeArquivo) : caso.mensagem;
        EXPECT_EQ(cnab::Mensagem([&] { c.LerRetorno(); }), mensagem) << caso.nome;
        EXPECT_EQ(c.LayoutArquivo, caso.layout) << caso.nome;
        EXPECT_EQ(c.Titulos().Count(), 0) << caso.nome;
    }
}

TEST(CobrancaRetorno, AFileOfTwoLinesAnswersFalseAndChangesNothingElse) {
    Pasta pasta;
    TboCobranca c;
    c.NomeArquivo = pasta.Arquivo("retorno.ret");
    const QStringList linhas = Retorno341({});
    cnab::Gravar(c.NomeArquivo, cnab::Cp1252(linhas));
    c.Titulos().Add(TboTitulo());
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessa;
    c.NumeroArquivo = 7;
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.Titulos().Count(), 0);
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.TipoMovimento, tmRemessa);
    EXPECT_EQ(c.NumeroArquivo, 7);
}

TEST(CobrancaRetorno, AnswersWhatTheBanksReaderAnswers) {
    Pasta pasta;
    TboCobranca c;
    c.NomeArquivo = pasta.Arquivo("retorno.ret");
    cnab::Gravar(c.NomeArquivo, cnab::Cp1252(Retorno341({Detalhe341(u"A"_s)}, u"998"_s)));
    c.TipoMovimento = tmRemessa;
    EXPECT_FALSE(c.LerRetorno());
    EXPECT_EQ(c.TipoMovimento, tmRetorno);

    cnab::Gravar(c.NomeArquivo, cnab::Cp1252(Retorno341({Detalhe341(u"A"_s)})));
    EXPECT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.Titulos().Count(), 1);
}

// Without a byte-order mark the file is Windows-1252, which is not Latin-1 at
// 0x80-0x9F; a mark chooses UTF-8 or UTF-16. The record length counts
// characters, and any line end ends a line.
TEST(CobrancaRetorno, DecodesWindows1252UnlessAByteOrderMarkSaysOtherwise) {
    const QString nome = u"JOSÉ “€”"_s;
    const QStringList linhas = Retorno341({Detalhe341(nome)});
    QByteArray utf8;
    for (const QString& linha : linhas)
        utf8 += linha.toUtf8() + "\n";
    QByteArray utf16("\xFF\xFE", 2);
    for (const QString& linha : linhas) {
        const QString comFim = linha + u"\r\n"_s;
        utf16.append(reinterpret_cast<const char*>(comFim.utf16()), comFim.size() * 2);
    }
    const std::pair<const char*, QByteArray> arquivos[] = {
        {"cp1252 CR LF", cnab::Cp1252(linhas)},
        {"cp1252 LF", cnab::Cp1252(linhas, "\n")},
        {"cp1252 CR", cnab::Cp1252(linhas, "\r")},
        {"utf-8", "\xEF\xBB\xBF" + utf8},
        {"utf-16", utf16},
    };
    EXPECT_TRUE(cnab::Cp1252(linhas).contains("JOS\xC9 \x93\x80\x94"));
    for (const auto& [como, bytes] : arquivos) {
        Pasta pasta;
        TboCobranca c;
        c.NomeArquivo = pasta.Arquivo("retorno.ret");
        cnab::Gravar(c.NomeArquivo, bytes);
        ASSERT_TRUE(c.LerRetorno()) << como;
        ASSERT_EQ(c.Titulos().Count(), 1) << como;
        EXPECT_EQ(c.Titulos().Items(0).Sacado.Nome.trimmed(), nome) << como;
    }
}

// ---------------------------------------------------------------------------
// Report

QStringList BlocoDoArquivo(const QString& ADados) {
    const QString igual(80, u'=');
    QStringList bloco{igual, QString()};
    bloco << ADados.split(u'|');
    bloco << QString() << igual;
    return bloco;
}

TEST(CobrancaRelatorio, AnEmptyListIsTheFileBlockAlone) {
    TboCobranca c;
    c.NomeArquivo = u"/tmp/retorno.ret"_s;
    c.NumeroArquivo = 12;
    c.DataArquivo = plat::makeDateTime(QDate(2024, 3, 10), QTime(10, 20, 30));
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmRemessaTeste;
    const QStringList relatorio = c.Relatorio();
    ASSERT_EQ(relatorio.size(), 9);
    EXPECT_EQ(relatorio, BlocoDoArquivo(u"Nome do arquivo  : /tmp/retorno.ret|"
                                        "Número do arquivo: 12|"
                                        "Data do arquivo  : 10/03/2024 10:20:30|"
                                        "Layout do arquivo: CNAB240|"
                                        "Tipo de movimento: Remessa - Teste"_s));

    const std::pair<TLayoutArquivo, const char*> layouts[] = {{laCNAB400, "CNAB400"},
                                                              {laOutro, "Outro"}};
    for (const auto& [layout, texto] : layouts) {
        c.LayoutArquivo = layout;
        EXPECT_EQ(c.GerarRelatorio()[5], u"Layout do arquivo: "_s + QString::fromLatin1(texto));
    }
    const std::pair<TTipoMovimento, const char*> movimentos[] = {
        {tmRemessa, "Remessa"},
        {tmRetorno, "Retorno"},
        {tmRetornoTeste, "Retorno - Teste"},
        {tmOutro, "Outro"}};
    for (const auto& [movimento, texto] : movimentos) {
        c.TipoMovimento = movimento;
        EXPECT_EQ(c.GerarRelatorio()[6], u"Tipo de movimento: "_s + QString::fromLatin1(texto));
    }
    c.DataArquivo = plat::makeDateTime(QDate(2024, 3, 10));
    EXPECT_EQ(c.GerarRelatorio()[4], u"Data do arquivo  : 10/03/2024"_s);
}

TEST(CobrancaRelatorio, ATitleIsReportedLineByLine) {
    TboCobranca c;
    TboTitulo t;
    cnab::Preencher(t, u"341"_s);
    t.TipoOcorrencia = toRetornoLiquidado;
    t.MotivoRejeicaoComando = u"A1"_s;
    t.DataCredito = plat::makeDateTime(QDate(2024, 3, 18));
    t.ValorDespesaCobranca = Valor("2.5");
    t.ValorDesconto = Valor("10");
    t.DataDesconto = plat::makeDateTime(QDate(2024, 3, 10));
    t.ValorMoraJuros = Valor("1.25");
    t.ValorOutrosCreditos = Valor("0.75");
    t.ValorOutrasDespesas = Valor("1");
    t.DataProtesto = plat::makeDateTime(QDate(2024, 4, 15));
    t.Instrucoes = QStringList{u"Não receber após o vencimento"_s, u"Multa de 2%"_s};
    c.Titulos().Add(t);

    const QStringList esperado = {
        QString(),
        u"Tipo ocorrência  : O título foi liquidado"_s,
        u"Motivo rejeição  : A1"_s,
        u"Seu número       : DOC-1"_s,
        u"Nosso número     : 12345678"_s,
        u"Carteira         : 109"_s,
        u"Número documento : NF 123"_s,
        u"Data documento   : 01/03/2024"_s,
        u"Data vencimento  : 15/03/2024"_s,
        u"Data crédito     : 18/03/2024"_s,
        u"Valor documento  : 1.234,56"_s,
        u"Despesa cobrança : 2,50"_s,
        u"Desconto até     : 10/03/2024"_s,
        u"Vr. desconto/dia : 10,00"_s,
        u"Valor mora/juros : 1,25"_s,
        u"Outros acréscimos: 0,75"_s,
        // 1234,56 - 2,50 - 10,00 + 1,25 + 0,75 - 1,00
        u"Valor do crédito : 1.223,06"_s,
        u"Protestar em     : 15/04/2024"_s,
        u"CEDENTE"_s,
        u" Nome / CNPJ     : Cobrança Exemplar Ltda / 12.345.678/0001-95"_s,
        u" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 57 / 12345-7"_s,
        u" Código cedente  : 654321-9"_s,
        u"SACADO"_s,
        u" Nome / CPF      : José da Silva /    .123.456.789-09"_s,
        u" Endereço        : Rua das Flores 100 Ap 2 - Centro - Londrina - PR - 86010-000"_s,
        u"<INSTRUÇÕES>     :"_s,
        u"Não receber após o vencimento\r\nMulta de 2%\r\n"_s,
        QString(),
        QString(80, u'-'),
    };
    EXPECT_EQ(c.GerarRelatorio().mid(9), esperado);
}

// The credit value only for titles with a credit date, negative or not; the
// discount and interest lines by whether their dates are set.
TEST(CobrancaRelatorio, LinesThatDependOnDatesAndAmounts) {
    struct Caso {
        const char* nome;
        std::function<void(TboTitulo&)> ajustar;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        {"sem crédito", [](TboTitulo&) {}, {}, {u"Valor do crédito : "_s, u"Data crédito"_s}},
        {"crédito negativo",
         [](TboTitulo& t) {
             t.DataCredito = plat::makeDateTime(QDate(2024, 3, 18));
             t.ValorDocumento = Valor("5");
             t.ValorAbatimento = Valor("15");
         },
         {u"Valor do crédito : -10,00"_s, u"Valor abatimento : 15,00"_s},
         {}},
        {"desconto sem data",
         [](TboTitulo& t) { t.ValorDesconto = Valor("3"); },
         {u"Valor desconto   : 3,00"_s},
         {u"Desconto até"_s, u"Vr. desconto/dia"_s}},
        {"juros com data",
         [](TboTitulo& t) {
             t.ValorMoraJuros = Valor("0.41");
             t.DataMoraJuros = plat::makeDateTime(QDate(2024, 3, 16));
         },
         {u"Juros a partir de: 16/03/2024"_s, u"Valor juros/dia  : 0,41"_s},
         {u"Valor mora/juros"_s}},
        {"dígito impresso",
         [](TboTitulo& t) { t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; },
         {u"Nosso número     : 12345678-0"_s},
         {}},
        {"inscrição de outro tipo",
         [](TboTitulo& t) {
             t.Sacado.TipoInscricao = tiOutro;
             t.Sacado.NumeroCPFCGC = u"X-1"_s;
             t.Cedente.CodigoCedente.clear();
             t.Cedente.DigitoCodigoCedente.clear();
             t.Instrucoes = QStringList{u"  "_s};
         },
         {u" Nome / Inscrição: José da Silva / X-1"_s},
         {u" Código cedente"_s, u"<INSTRUÇÕES>"_s}},
    };
    for (const Caso& caso : casos) {
        TboCobranca c;
        auto t = std::make_unique<TboTitulo>();
        cnab::Preencher(*t, u"341"_s);
        caso.ajustar(*t);
        c.Titulos().Insert(0, std::move(t));
        const QString relatorio = c.GerarRelatorio().join(u'\n');
        for (const QString& linha : caso.presentes)
            EXPECT_TRUE(relatorio.contains(u'\n' + linha + u'\n'))
                << caso.nome << ": " << linha.toStdString();
        for (const QString& trecho : caso.ausentes)
            EXPECT_FALSE(relatorio.contains(trecho)) << caso.nome << ": " << trecho.toStdString();
    }
}

}  // namespace

}  // namespace cobrancatest
