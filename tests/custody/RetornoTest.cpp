// The return file read back: header checks, line rules, the CMC7 match,
// duplicates refused with their physical line, and all or nothing.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "console/U_RetornoCustodiaChequeBradesco.h"
#include "core/Error.h"
#include "custody/CustodiaFixture.h"
#include "module/Library.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using namespace custodytest;

namespace {

const QString kNaoImportou =
    QStringLiteral("Não foi possível importar os dados do arquivo selecionado! ");

class RetornoTest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        loadBatch(conn.get());
    }
    // Imports the lines as return 5 of agency 512, account 98765.
    void importa(const QList<Linha>& linhas) {
        const QString caminho = dir_.filePath("RET.RET");
        writeFile(caminho, linhas);
        importaArquivo(caminho);
    }
    void importaArquivo(const QString& caminho) {
        const QByteArray nome = caminho.toUtf8();
        CobrancaCustodyScreen s{};
        s.version = COBRANCA_CUSTODY_SCREEN_VERSION;
        s.size = sizeof(CobrancaCustodyScreen);
        s.retorno = {nome.constData(), 512, 98765, 5};
        ex_retorno_custodia_cheque_bradesco(&s);
    }
    // Return 5's items, as "item" in the order of their keys.
    std::string itens() {
        return sql(
            "select coalesce(string_agg(id_custodia_cheque_item::text, ',' order by "
            "id_custodia_retorno_item), '') from talda_fin.custodia_cheque_retorno_item");
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST(RemoverZerosEsquerda, KeepsFromTheFirstOtherCharacter) {
    EXPECT_EQ(console::RemoverZerosEsquerda("0000000000123"), "123");
    EXPECT_EQ(console::RemoverZerosEsquerda("0000"), "");
    EXPECT_EQ(console::RemoverZerosEsquerda("01020"), "1020");
    EXPECT_EQ(console::RemoverZerosEsquerda(" 01"), " 01");
}

TEST_F(RetornoTest, ImportsTheBatchAndRefusesTheSameFileAgainAtLine2) {
    {
        testsupport::ScriptedDialogs dialogs;
        importa(retornoDoLote());
        EXPECT_TRUE(dialogs.log.empty());
    }
    EXPECT_EQ(itens(), "11,12,13");
    const std::string antes =
        sql("select string_agg(r::text, ';' order by r::text) from "
            "talda_fin.custodia_cheque_retorno_item r");

    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(kNaoImportou +
                   "Existem registros que já foram importados anteriormente. Linha: 2");
    importa(retornoDoLote());
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(dialogs.log.at(0).type, plat::MsgType::Error);
    EXPECT_EQ(sql("select string_agg(r::text, ';' order by r::text) from "
                  "talda_fin.custodia_cheque_retorno_item r"),
              antes);
}

TEST_F(RetornoTest, RefusesAHeaderOfAnotherLayoutAgencyOrAccount) {
    const QString layout = QStringLiteral(
        "O Arquivo que está sendo importado não satisfaz o layout de retorno. Por favor "
        "verifique!");
    struct Case {
        QList<Linha> linhas;
        QString mensagem;
    } cases[] = {
        {{}, layout},
        {{cabecalhoRetorno("0512", "0000098765", "CNAB ")}, layout},
        {{cabecalhoRetorno("0513")},
         "O Arquivo que está sendo importado pertence a outra Agência. Por favor verifique!"},
        {{cabecalhoRetorno("0512", "0000098766")},
         "O Arquivo que está sendo importado não pertence a Conta Corrente informada. Por favor "
         "verifique a Conta!"},
    };
    for (Case& c : cases) {
        c.linhas.append(retornoDoLote().mid(1));
        if (c.mensagem == layout && c.linhas.size() == 5)
            c.linhas.clear();  // the empty file
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(c.mensagem);
        importa(c.linhas);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(dialogs.log.at(0).type, plat::MsgType::Warning);
        EXPECT_EQ(itens(), "");
    }
}

TEST_F(RetornoTest, ABadLineAnywhereImportsNothing) {
    const Linha bom11 = detalheRetorno(kCmc7[0], "0000000000011");
    const Linha bom12 = detalheRetorno(kCmc7[1], "0000000000012");
    const QString injecao = QStringLiteral("'; drop table talda_fin.custodia_cheque_item; --");
    struct Case {
        QList<Linha> detalhes;
        QString motivo;
    } cases[] = {
        {{bom11, detalheRetorno(kCmc7[1], "0000000000999"), bom12},
         "Item da custódia não encontrado: 999. Linha: 3"},
        {{bom11, bom12, detalheRetorno(kCmc7[0], "0000000000011")},
         "Existem registros que já foram importados anteriormente. Linha: 4"},
        {{bom11, detalheRetorno("237123470180001015200001234560", ""), bom12},
         "Cheque não encontrado: 0182371234700000012345620001010" + QString(19, ' ') +
             "5. Linha: 3"},
        // A line too short to hold a whole CMC7 names no cheque.
        {{bom11, Linha().at(1, "0182371234")}, "Cheque não encontrado: 0182371234. Linha: 3"},
        // Texts from the file reach the database only as bound values.
        {{bom11, Linha().at(1, injecao), bom12},
         "Cheque não encontrado: " + injecao + ". Linha: 3"},
        {{bom11, detalheRetorno(kCmc7[1], "'; drop table")},
         "Item da custódia não encontrado: '; drop table. Linha: 3"},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedDialogs dialogs;
        dialogs.expect(kNaoImportou + c.motivo);
        importa(QList<Linha>{cabecalhoRetorno()} + c.detalhes + QList<Linha>{trailerRetorno()});
        EXPECT_FALSE(dialogs.pending()) << c.motivo.toStdString();
        EXPECT_EQ(itens(), "");
    }
    EXPECT_EQ(sql("select count(*) from talda_fin.custodia_cheque_item"), "3");
    // The file is still good: nothing of the refusals stays behind.
    importa(retornoDoLote());
    EXPECT_EQ(itens(), "11,12,13");
}

TEST_F(RetornoTest, ACmc7MatchTakesTheNewestItemOfTheCheque) {
    sql("insert into talda_fin.custodia_cheque (id_custodia_cheque, codigo_empresa, data, "
        "codigo_agencia, numero_conta, digito, codigo_empresa_custodia, codigo_filial_custodia) "
        "values (8, 1, '2024-04-01', 512, 98765, '4', 4021, 1);"
        "insert into talda_fin.custodia_cheque_item values (21, 8, 3), (20, 8, 2);");
    testsupport::ScriptedDialogs dialogs;
    importa({cabecalhoRetorno(), detalheRetorno(kCmc7[2], "0000000000000"),
             detalheRetorno(kCmc7[1], "")});
    EXPECT_TRUE(dialogs.log.empty());
    EXPECT_EQ(itens(), "21,20");
}

TEST_F(RetornoTest, CommittingIsLeftToTheHost) {
    sql("begin");
    importa(retornoDoLote());
    EXPECT_EQ(itens(), "11,12,13");
    sql("rollback");
    EXPECT_EQ(itens(), "");
}

TEST_F(RetornoTest, AMissingFileIsRaised) {
    const QByteArray nome = dir_.filePath("NAOHA.RET").toUtf8();
    const CobrancaCustodyReturn tela{nome.constData(), 512, 98765, 5};
    EXPECT_THROW(console::ImportarRetornoCustodiaBradesco(tela), plat::Error);
}

namespace {

// The lines as the file's bytes, each followed by its own line end.
QByteArray bytesDe(const QList<Linha>& linhas, const QList<QByteArray>& fins) {
    QByteArray r;
    for (qsizetype i = 0; i < linhas.size(); ++i)
        r += linhas[i].text().toLatin1() + fins[i % fins.size()];
    return r;
}

}  // namespace

TEST(LerArquivoRetornoCustodia, CrLfAndCrLfEachEndALineAndWindows1252Decodes) {
    const QList<Linha> linhas{cabecalhoRetorno(), trailerRetorno(),
                              detalheRetorno(kCmc7[0], "0000000000011"), Linha(),
                              Linha().at(1, "X")};
    for (const QList<QByteArray>& fins : {QList<QByteArray>{"\r"}, QList<QByteArray>{"\n"},
                                          QList<QByteArray>{"\r\n", "\r", "\n"}}) {
        QByteArray bytes = bytesDe(linhas, fins);
        bytes.replace('X', '\x80');
        const console::TArquivoRetornoCustodia a = console::LerArquivoRetornoCustodia(bytes);
        EXPECT_EQ(a.cabecalho, cabecalhoRetorno().text());
        ASSERT_EQ(a.detalhes.size(), 2u) << fins.size();
        EXPECT_EQ(a.detalhes[0].linha, 3);
        EXPECT_EQ(a.detalhes[0].chave, "11");
        EXPECT_EQ(a.detalhes[1].linha, 5);
        EXPECT_EQ(a.detalhes[1].texto, QStringLiteral("€"));
    }
    EXPECT_TRUE(console::LerArquivoRetornoCustodia({}).cabecalho.isEmpty());
}

TEST_F(RetornoTest, EveryLineEndReadsTheWholeFile) {
    const QList<Linha> linhas = retornoDoLote();
    for (const QList<QByteArray>& fins : {QList<QByteArray>{"\r"}, QList<QByteArray>{"\n"},
                                          QList<QByteArray>{"\r", "\r\n", "\n"}}) {
        const QString caminho = dir_.filePath("RET.RET");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytesDe(linhas, fins));
        f.close();
        testsupport::ScriptedDialogs dialogs;
        importaArquivo(caminho);
        EXPECT_TRUE(dialogs.log.empty()) << fins.size();
        EXPECT_EQ(itens(), "11,12,13") << fins.size();
        sql("delete from talda_fin.custodia_cheque_retorno_item");
    }
}

TEST_F(RetornoTest, ALineEndingInsideTheItemKeyIsRefusedByItsLine) {
    const QString bom = detalheRetorno(kCmc7[0], "0000000000011").text();
    // Item 12's line cut inside its key would read item 1 or 12 or nothing.
    const QString chave12 = detalheRetorno(kCmc7[1], "0000000000012").text();
    struct Case {
        int tamanho;
        QString motivo;  // empty: imported
    } cases[] = {
        {132,
         "O registro tem 132 caracteres e termina dentro do código do item (colunas 132 a "
         "144). Linha: 3"},
        {143,
         "O registro tem 143 caracteres e termina dentro do código do item (colunas 132 a "
         "144). Linha: 3"},
        {144, {}},
        // No key at all: the cheque is found by its CMC7.
        {131, {}},
    };
    for (const Case& c : cases) {
        const QString caminho = dir_.filePath("RET.RET");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(cabecalhoRetorno().text().toLatin1() + "\r\n" + bom.toLatin1() + "\r\n" +
                chave12.left(c.tamanho).toLatin1() + "\r\n");
        f.close();
        testsupport::ScriptedDialogs dialogs;
        if (!c.motivo.isEmpty())
            dialogs.expect(kNaoImportou + c.motivo);
        importaArquivo(caminho);
        EXPECT_FALSE(dialogs.pending()) << c.tamanho;
        EXPECT_EQ(itens(), c.motivo.isEmpty() ? "11,12" : "") << c.tamanho;
        sql("delete from talda_fin.custodia_cheque_retorno_item");
    }
}

TEST_F(RetornoTest, TheFileReadsAsWindows1252) {
    // "€" is 0x80 in the bank's code page (Latin-1 would read a control character).
    const QString caminho = dir_.filePath("RET.RET");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(cabecalhoRetorno().text().toLatin1() + "\r\n" + QByteArray("\x80 CHEQUE") + "\r\n");
    f.close();
    testsupport::ScriptedDialogs dialogs;
    dialogs.expect(kNaoImportou + QStringLiteral("Cheque não encontrado: € CHEQUE. Linha: 2"));
    importaArquivo(caminho);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(itens(), "");
}
