// The remittance file: every record 250 characters at the bank's columns,
// the fill rules, the file-name check and the refusals that leave no file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "console/U_RemessaCustodiaChequeBradesco.h"
#include "core/Error.h"
#include "module/Library.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using console::PreencherCampo;

namespace {

CobrancaDateTime dia(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return {y, m, d, h, mi, s};
}

// One cheque of a batch of one, as the host's query gives it.
CobrancaCustodyItem cheque(const char* cmc7, const char* emitente, const char* cgc,
                           const char* tipoPessoa) {
    CobrancaCustodyItem i{};
    i.codigo_empresa_custodia = "77";
    i.codigo_agencia = "3001";
    i.numero_conta = "1234567";
    i.digito = "P";
    i.codigo_filial_custodia = "12";
    i.codigo_barra = cmc7;
    i.valor_cheque = 10;  // R$ 0,10
    i.data = dia(2023, 12, 31);
    i.vencimento = dia(2024, 1, 2);
    i.codigo_cliente_emitente = emitente;
    i.cgc = cgc;
    i.tipo_pessoa = tipoPessoa;
    i.id_custodia_cheque = 1;
    i.id_custodia_cheque_item = 2;
    i.sequencial_linha = 2;
    i.total_linhas = 3;
    i.qtde_registros = 1;
    i.valor_total = 10;
    return i;
}

class RemessaTest : public testsupport::FrameTest {
  protected:
    CobrancaCustodyScreen tela(const std::vector<CobrancaCustodyItem>& itens,
                               const QString& nome = QStringLiteral("REM.TXT")) {
        caminho_ = dir_.filePath(nome).toUtf8();
        CobrancaCustodyScreen s{};
        s.version = COBRANCA_CUSTODY_SCREEN_VERSION;
        s.size = sizeof(CobrancaCustodyScreen);
        s.remessa.data_envio = dia(2024, 2, 29, 23, 59, 58);
        s.remessa.itens = itens.empty() ? nullptr : itens.data();
        s.remessa.item_count = uint32_t(itens.size());
        s.remessa.nome_arquivo = caminho_.constData();
        return s;
    }
    QStringList linhas() {
        QFile f(QString::fromUtf8(caminho_));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = f.readAll();
        EXPECT_TRUE(all.endsWith("\r\n"));
        QStringList r = QString::fromLatin1(all).split("\r\n");
        r.removeLast();
        for (const QString& l : r)
            EXPECT_EQ(l.size(), 250) << l.toStdString();
        return r;
    }
    bool escreveu() const { return QFile::exists(QString::fromUtf8(caminho_)); }

    QTemporaryDir dir_;
    QByteArray caminho_;
};

}  // namespace

TEST(PreencherCampo, TrimsFillsAndCuts) {
    struct Case {
        const char* texto;
        char tipo;
        bool corta;
        int tamanho;
        const char* esperado;
    } cases[] = {
        {" 12 ", 'N', true, 5, "00012"},
        {" AB ", 'A', true, 4, "AB  "},
        {"123456", 'N', true, 4, "1234"},
        {"ABCDEF", 'A', true, 3, "ABC"},
        {"123456", 'N', false, 4, "123456"},
        {"", 'N', true, 3, "000"},
        {"", 'A', true, 2, "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PreencherCampo(c.texto, QLatin1Char(c.tipo), c.corta, c.tamanho), c.esperado)
            << c.texto << " " << c.tipo << c.tamanho;
    }
}

TEST_F(RemessaTest, IssuerDocumentByPersonTypeAndRegistration) {
    const char* cmc7 = "237300150180001015200001234566";
    std::vector<CobrancaCustodyItem> itens{cheque(cmc7, "9", "12345678000195", "J")};
    struct Case {
        const char* emitente;
        const char* cgc;
        const char* tipoPessoa;
        const char* documento;  // columns 67-82
        const char* tipo;       // columns 116-119
    } cases[] = {
        {"9", "12345678000195", "J", "0123456780000195", "0004"},
        {"9", "12345678909", "F", "1234567890000009", "0004"},
        {nullptr, "12345678909", "F", "0000000000000000", "0006"},
    };
    for (const Case& c : cases) {
        itens[0] = cheque(cmc7, c.emitente, c.cgc, c.tipoPessoa);
        CobrancaCustodyScreen s = tela(itens);
        ex_remessa_custodia_cheque_bradesco(&s);
        const QStringList l = linhas();
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l[1].mid(66, 16), c.documento);
        EXPECT_EQ(l[1].mid(115, 4), c.tipo);
    }
    // The account of ten characters takes two zeros in front; the header's
    // account fields and the send date and time come through.
    const QStringList l = linhas();
    EXPECT_EQ(l[1].mid(12, 12), "000000123456");
    EXPECT_EQ(l[0].left(34), "020240229CUSTODIA00000000077235958");
    EXPECT_EQ(l[0].mid(34, 28),
              "23703001000000123456"
              "7P 00012");
    EXPECT_EQ(l[2].left(43), "920240229CUSTODIA00000000100000000000000010");
    EXPECT_EQ(l[2].mid(180, 10), "0000000003");
}

TEST_F(RemessaTest, AnEmptyBatchGivesHeaderAndTrailerWithEmptyCounts) {
    CobrancaCustodyScreen s = tela({});
    ex_remessa_custodia_cheque_bradesco(&s);
    const QStringList l = linhas();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mid(22, 6), "000000");
    EXPECT_EQ(l[0].mid(37, 25),
              "000000000000000000 "
              " 00000");
    EXPECT_EQ(l[1].mid(17, 26), QString(26, '0'));
    EXPECT_EQ(l[1].mid(180, 10), "0000000000");
}

TEST_F(RemessaTest, RefusesBadNamesAndShortCmc7LinesBeforeTouchingTheFile) {
    std::vector<CobrancaCustodyItem> itens{
        cheque("237300150180001015200001234566", nullptr, "", "")};
    const QString nome = QStringLiteral("O nome do arquivo não pode exceder 21 caracteres");
    struct Case {
        QString arquivo;
        const char* cmc7;
        QString mensagem;  // empty: written
    } cases[] = {
        {QString(17, 'A') + ".REM", "237300150180001015200001234566", {}},
        {QString(18, 'A') + ".REM", "237300150180001015200001234566", nome},
        {"   ", "237300150180001015200001234566", nome},
        {"CURTO.REM", "23730015018000101520000123456",
         "O código CMC7 \"23730015018000101520000123456\" do cheque do item 2 não tem 30 "
         "dígitos. O arquivo não foi gerado."},
        // Longer, or stored with its printed symbols, it would shift the record.
        {"LONGO.REM", "2373001501800010152000012345660",
         "O código CMC7 \"2373001501800010152000012345660\" do cheque do item 2 não tem 30 "
         "dígitos. O arquivo não foi gerado."},
        {"SIMBOLO.REM", "<23730015<0180001015>200001234566:",
         "O código CMC7 \"<23730015<0180001015>200001234566:\" do cheque do item 2 não tem 30 "
         "dígitos. O arquivo não foi gerado."},
        {"LETRA.REM", "23730015018000101520000123456A",
         "O código CMC7 \"23730015018000101520000123456A\" do cheque do item 2 não tem 30 "
         "dígitos. O arquivo não foi gerado."},
    };
    for (const Case& c : cases) {
        itens[0].codigo_barra = c.cmc7;
        CobrancaCustodyScreen s = tela(itens, c.arquivo);
        testsupport::ScriptedDialogs dialogs;
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.mensagem);
        ex_remessa_custodia_cheque_bradesco(&s);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(escreveu(), c.mensagem.isEmpty()) << c.arquivo.toStdString();
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(dialogs.log.at(0).type, plat::MsgType::Error);
        }
    }
}

TEST_F(RemessaTest, AScreenOfAnotherVersionIsRefused) {
    CobrancaCustodyScreen s = tela({});
    s.version = 1;
    s.size = 8;
    testsupport::ScriptedDialogs dialogs;
    dialogs
        .expect(
            "A tela de custódia do sistema (versão 1, 8 bytes) não é a que este módulo "
            "conhece (versão 2")
        .expect("A tela de custódia do sistema (nenhuma tela)");
    ex_remessa_custodia_cheque_bradesco(&s);
    ex_retorno_custodia_cheque_bradesco(nullptr);
    EXPECT_FALSE(escreveu());
    EXPECT_FALSE(dialogs.pending());
}

TEST_F(RemessaTest, AWriteFailureIsRaised) {
    std::vector<CobrancaCustodyItem> itens{
        cheque("237300150180001015200001234566", nullptr, "", "")};
    CobrancaCustodyScreen s = tela(itens);
    for (const char* caminho : {"/dev/full", "/nao/existe/REM.TXT"}) {
        s.remessa.nome_arquivo = caminho;
        EXPECT_THROW(console::GerarRemessaCustodiaBradesco(s.remessa), plat::Error) << caminho;
    }
}

TEST_F(RemessaTest, RefusesDatesAndAmountsTheRecordsCannotHoldBeforeWritingAnything) {
    const QString data = QStringLiteral(
        "A data ou o vencimento do cheque do item 2 não é uma data válida. O arquivo não foi "
        "gerado.");
    const QString valor = QStringLiteral(
        "O valor do cheque do item 2 deve estar entre 0,00 e 99.999.999.999,99. O arquivo não "
        "foi gerado.");
    const QString total = QStringLiteral(
        "O valor total do lote deve estar entre 0,00 e 99.999.999.999,99. O arquivo não foi "
        "gerado.");
    const QString envio =
        QStringLiteral("A data de envio do lote não é uma data válida. O arquivo não foi gerado.");
    struct Case {
        const char* nome;
        std::function<void(CobrancaCustodyScreen&, CobrancaCustodyItem&)> muda;
        QString mensagem;  // empty: written
    } cases[] = {
        {"limites",
         [](auto&, auto& i) {
             i.data = dia(1000, 1, 1);
             i.vencimento = dia(9999, 12, 31);
             i.valor_cheque = 9'999'999'999'999;
             i.valor_total = 9'999'999'999'999;
         },
         {}},
        {"ano5", [](auto&, auto& i) { i.vencimento = dia(10000, 1, 1); }, data},
        {"ano3", [](auto&, auto& i) { i.data = dia(999, 12, 31); }, data},
        {"negativo", [](auto&, auto& i) { i.data = dia(-2024, 1, 1); }, data},
        {"envio", [](auto& s, auto&) { s.remessa.data_envio = dia(20240, 1, 1, 10, 0, 0); }, envio},
        {"valor-", [](auto&, auto& i) { i.valor_cheque = -1; }, valor},
        {"valormin", [](auto&, auto& i) { i.valor_cheque = INT64_MIN; }, valor},
        {"valor14", [](auto&, auto& i) { i.valor_cheque = 10'000'000'000'000; }, valor},
        {"total14", [](auto&, auto& i) { i.valor_total = 10'000'000'000'000; }, total},
        {"total-", [](auto&, auto& i) { i.valor_total = -10; }, total},
    };
    for (const Case& c : cases) {
        std::vector<CobrancaCustodyItem> itens{
            cheque("237300150180001015200001234566", nullptr, "", "")};
        CobrancaCustodyScreen s = tela(itens, QString::fromLatin1(c.nome) + ".REM");
        c.muda(s, itens[0]);
        testsupport::ScriptedDialogs dialogs;
        if (!c.mensagem.isEmpty())
            dialogs.expect(c.mensagem);
        ex_remessa_custodia_cheque_bradesco(&s);
        EXPECT_FALSE(dialogs.pending()) << c.nome;
        EXPECT_EQ(escreveu(), c.mensagem.isEmpty()) << c.nome;
        if (c.mensagem.isEmpty()) {
            const QStringList l = linhas();
            ASSERT_EQ(l.size(), 3);
            EXPECT_EQ(l[1].mid(32, 17), "00009999999999999");
            EXPECT_EQ(l[1].mid(50, 16), "1000010199991231");
        }
    }
}

TEST_F(RemessaTest, TextsAreWrittenInWindows1252AndOthersAreRefused) {
    std::vector<CobrancaCustodyItem> itens{
        cheque("237300150180001015200001234566", nullptr, "", "")};
    itens[0].digito = "€";
    CobrancaCustodyScreen s = tela(itens);
    ex_remessa_custodia_cheque_bradesco(&s);
    QFile f(QString::fromUtf8(caminho_));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().at(55), '\x80');  // the account digit, column 56
    f.close();
    QFile::remove(f.fileName());

    // Not in the code page, or a line end inside a record: nothing is written.
    itens[0].digito = "P";
    for (const char* conta : {"12Ω34", "12\r34"}) {
        itens[0].numero_conta = conta;
        s = tela(itens);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(
            "A linha 1 do arquivo contém caracteres que o banco não aceita. O arquivo não foi "
            "gerado.");
        ex_remessa_custodia_cheque_bradesco(&s);
        EXPECT_FALSE(dialogs.pending()) << conta;
        EXPECT_FALSE(escreveu()) << conta;
    }
}
