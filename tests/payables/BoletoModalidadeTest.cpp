// Slips and utility codes typed into the modality editor in process: the
// entry checks and the split by the supplier bank's bar-code type, the
// review written back by the save, the 48-digit sub-tabs and the panels.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "frame/Rotinas.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using payment::PaginaBoleto;
using payment::PaginaBoletoCtl;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;

namespace {

constexpr long long kTituloBoleto = 820001;
// 44 digits: bank 001 first, the value 0000000100 at 10-19, which is 1,00, and the free field in
// the last 25. The line below is the same slip in 47 digits, with its general check digit 3 at
// position 33 and the value at 38-47.
const QString kCodigoBB = QStringLiteral("00193373700000001000500940144816060680935031");
const QString kLinhaBB = QStringLiteral("00190500954014481606906809350314337370000000100");
// A utility code of 44 digits. Its value is at 5-15: 00000006678, or 66,78.
const QString kContaConsumo = QStringLiteral("83620000000667800481001809756573100158963608");

// Opens the modality editor on a title whose supplier bank has a described bar-code type, so that
// a typed code can be followed from the page's entry through the split into the review grid and
// the row. The pages are reached through the editor's own records, and their handlers are called
// directly, without key presses.
class BoletoEditorTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        admin("update talda.config_talda set validar_cnpj_cpf = 0");
        admin(
            "insert into talda_fin.banco (codigo_banco, nome) values (1, 'BANCO DO BRASIL'), "
            "(33, 'SANTANDER'), (41, 'BANRISUL'), (409, 'UNIBANCO') on conflict do nothing");
        // Only 9701 is marked as the default and only it gets a layout below. That layout is
        // stored twice, as tipo 0 for the bar code and tipo 1 for the line, because the same field
        // sits at different positions in the two.
        admin(
            "insert into talda_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, "
            "codigo_barra_padrao) values (9701, 1, 'BB PADRAO', 1), (9702, 1, 'BB OUTRO', 0) "
            "on conflict do nothing");
        // The bar code's layout, and the line's: bank, value, free field.
        admin(
            "insert into talda_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, "
            "codigo_banco, tipo, ordem, nome_campo, descricao, posicao, tamanho) values "
            "(97011, 9701, 1, 0, 1, 'CODIGO_BANCO', 'Banco', 1, 3), "
            "(97012, 9701, 1, 0, 2, 'VALOR_DOCUMENTO', 'Valor', 10, 10), "
            "(97013, 9701, 1, 0, 3, 'CAMPO_LIVRE', 'Campo livre', 20, 25), "
            "(97014, 9701, 1, 1, 1, 'CODIGO_BANCO', 'Banco', 1, 3), "
            "(97015, 9701, 1, 1, 2, 'VALOR_DOCUMENTO', 'Valor', 38, 10) on conflict do nothing");
        cria();
        if (titulo().active() && titulo().editing())
            titulo().cancel();
        pesquisa(true, true, true, 0);
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTituloBoleto)}));
        detalhe()->AbreModalidades();
        editor().MainTable = &linhas();
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    // A new row of the paying bank and code, with a supplier bank and type.
    void nova(int banco, const char* codigo, const char* tipo = "9701") {
        // The row stays in insert state until the test cancels it. An empty tipo is for tests that
        // need no split by type.
        linhas().insert();
        m("VALOR").setAsCurrency(plat::Currency::fromInt(10));
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
        m("CODIGO_BANCO_FORNECEDOR").setAsInteger(1);
        m("ID_TIPO_CODBAR").setAsString(QString::fromLatin1(tipo));
    }
    PaginaBoletoCtl& pagina(PaginaBoleto p) { return editor().boletos.at(p); }
};

// Both forms of the slip must end in the same row values: 001 is read as 1, and 0000000100 as 1,
// whichever layout was used.
TEST_F(BoletoEditorTest, EnterSplitsACheckedSlipByTheType) {
    struct Caso {
        const char* nome;
        int leiaute;
        QString texto;
        const char* banco;
        const char* valor;
    } casos[] = {
        {"bar code", 0, kCodigoBB, "1", "1"},
        {"line", 1, kLinhaBB, "1", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(1, "31");
        PaginaBoletoCtl& p = pagina(PaginaBoleto::BancoDoBrasil);
        p.leiaute->setItemIndex(c.leiaute);
        p.entrada->setText(c.texto);
        editor().EnterCodigoBoleto(p);
        EXPECT_EQ(m("CODIGO_BANCO").asString(), QString::fromLatin1(c.banco));
        EXPECT_EQ(m("VALOR_DOCUMENTO").asString(), QString::fromLatin1(c.valor));
        ASSERT_TRUE(editor().Q_Grid.active());
        // The bar code's layout has three fields and the line's has two, so two is the lower bound
        // that fits both cases.
        EXPECT_GE(editor().Q_Grid.recordCount(), 2);
        linhas().cancel();
    }
}

// The length is judged by the chosen layout, not by the text: a correct 47-digit line is refused
// under the bar-code layout. The wrong-digit case changes only position 33 of a good line from 3
// to 4, so nothing but the general check digit can cause that refusal.
TEST_F(BoletoEditorTest, RefusalsKeepTextFocusAndRow) {
    struct Caso {
        const char* nome;
        PaginaBoleto pagina;
        int banco;
        const char* codigo;
        int leiaute;
        QString texto;
        const char* mensagem;  // nullptr: a conversion error
    } casos[] = {
        {"45 characters", PaginaBoleto::BancoDoBrasil, 1, "31", 0, kCodigoBB + "1",
         "Quantidade de dígitos do Código de Barra Incorreta!"},
        {"48 from the reader", PaginaBoleto::BancoDoBrasil, 1, "31", 1, kLinhaBB + "0",
         "Quantidade de dígitos da Linha Digitável Incorreta!"},
        {"a line under the code layout", PaginaBoleto::Unibanco, 409, "30", 0, kLinhaBB,
         "Quantidade de dígitos do Código de Barra Incorreta!"},
        {"a wrong general digit in a line", PaginaBoleto::BancoDoBrasil, 1, "30", 1,
         kLinhaBB.left(32) + "4" + kLinhaBB.mid(33), "Dac´s da Linha Digitável não conferem!"},
        {"a letter", PaginaBoleto::BancoDoBrasil, 1, "31", 0, QStringLiteral("0019A"), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nova(c.banco, c.codigo);
        // A value from before the entry; if it is still there after the refusal, the split did not
        // write into the row.
        m("CAMPO_LIVRE").setAsString(QStringLiteral("antes"));
        PaginaBoletoCtl& p = pagina(c.pagina);
        p.leiaute->setItemIndex(c.leiaute);
        // An edit cuts text set beyond its maximum length, so with the usual 47 the 48-digit case
        // would arrive as a correct line.
        p.entrada->setMaxLength(100);  // as the serial reader writes it
        p.entrada->setText(c.texto);
        ScriptedDialogs dialogs;
        if (c.mensagem) {
            dialogs.expect(QString::fromUtf8(c.mensagem));
            EXPECT_THROW(editor().EnterCodigoBoleto(p), plat::SilentAbort);
        } else {
            // A letter raises no dialog: it fails in the conversion, with a different exception
            // type from the length and digit checks.
            EXPECT_THROW(editor().EnterCodigoBoleto(p), plat::ConvertError);
        }
        EXPECT_EQ(p.entrada->text(), c.texto);
        EXPECT_EQ(m("CAMPO_LIVRE").asString(), QStringLiteral("antes"));
        EXPECT_TRUE(m("VALOR_DOCUMENTO").isNull());
        // The pages outlive the loop, so the limit is put back before the next case.
        p.entrada->setMaxLength(47);
        linhas().cancel();
    }
}

TEST_F(BoletoEditorTest, ExitSplitsOnlyTheLineLayoutAndNeverTheMark) {
    nova(1, "31");
    PaginaBoletoCtl& p = pagina(PaginaBoleto::BancoDoBrasil);
    p.leiaute->setItemIndex(0);
    p.entrada->setText(kCodigoBB);
    editor().SaidaCodigoBoleto(p);
    // Under the bar-code layout leaving the edit does not split, while Enter does, as the first
    // test shows. The row must still be empty here.
    EXPECT_TRUE(m("VALOR_DOCUMENTO").isNull());
    p.leiaute->setItemIndex(1);
    p.entrada->setText(kLinhaBB);
    editor().SaidaCodigoBoleto(p);
    EXPECT_EQ(m("VALOR_DOCUMENTO").asString(), QStringLiteral("1"));
    // Cleared after the successful split, so that a value found below could only come from the
    // mark having been split.
    m("VALOR_DOCUMENTO").clear();
    p.entrada->setText(QStringLiteral("!"));
    editor().EnterCodigoBoleto(p);
    EXPECT_TRUE(m("VALOR_DOCUMENTO").isNull());
    linhas().cancel();
}

// The bar code is put together from the line: 0019, then the general digit 3, then 37370000000100,
// and last the free field from the three blocks without their check digits, 05009, 4014481606 and
// 0680935031.
TEST_F(BoletoEditorTest, SantanderStoresTheBarCodeOfItsLine) {
    nova(33, "31", "");
    PaginaBoletoCtl& p = pagina(PaginaBoleto::Santander);
    p.leiaute->setItemIndex(1);
    p.entrada->setText(kLinhaBB);
    editor().SaidaCodigoBoleto(p);
    EXPECT_EQ(m("CODIGO_BARRA_BOLETO").asString(), kCodigoBB);
    linhas().cancel();
}

TEST_F(BoletoEditorTest, BanrisulAsksForTheSupplierBankFirst) {
    nova(41, "30");
    m("CODIGO_BANCO_FORNECEDOR").clear();
    PaginaBoletoCtl& p = pagina(PaginaBoleto::Banrisul);
    p.entrada->setText(kCodigoBB);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!"),
                   plat::mrOk, QStringLiteral(".:: Advertência ::."));
    // The result tells the caller whether it may go on. The missing bank is reported by a false
    // result here, not by SilentAbort as in the refusals above.
    EXPECT_FALSE(editor().SaidaCodigoBoleto(p));
    EXPECT_TRUE(m("VALOR_DOCUMENTO").isNull());
    p.entrada->setText(QString());
    EXPECT_TRUE(editor().SaidaCodigoBoleto(p));  // nothing typed: nothing asked
    linhas().cancel();
}

TEST_F(BoletoEditorTest, DefaultTypeAndTheCorrectedReviewIsSaved) {
    // Bank 1 has two types and the one marked as default is returned; bank 409 has none, which
    // gives 0.
    EXPECT_EQ(editor().BuscaTipoCodBarPadrao(1), 9701);
    EXPECT_EQ(editor().BuscaTipoCodBarPadrao(409), 0);
    nova(1, "31");
    PaginaBoletoCtl& p = pagina(PaginaBoleto::BancoDoBrasil);
    p.leiaute->setItemIndex(0);
    p.entrada->setText(kCodigoBB);
    editor().EnterCodigoBoleto(p);
    plat::MemTable& g = editor().Q_Grid;
    // Stops at the record it has changed. Only this field is corrected, so the saved row shows
    // that the value came from the review and not from the typed code.
    for (g.first(); !g.eof(); g.next())
        if (g.fieldByName(QStringLiteral("NOME_CAMPO")).asString() ==
            QLatin1String("CAMPO_LIVRE")) {
            g.edit();
            g.fieldByName(QStringLiteral("VALOR_CAMPO")).setAsString(QStringLiteral("CORRIGIDO"));
            g.post();
            break;
        }
    // Until this call the correction exists only in the grid; it copies the reviewed values into
    // the row.
    editor().SetaValorCampoBoleto(true);
    EXPECT_EQ(m("CAMPO_LIVRE").asString(), QStringLiteral("CORRIGIDO"));
    const int antes = g.recordCount();
    EXPECT_THROW(g.append(), plat::SilentAbort);  // the review takes no rows of its own
    EXPECT_EQ(g.recordCount(), antes);
    linhas().cancel();
}

TEST_F(BoletoEditorTest, UtilityCodesOnTheSantanderSubTab) {
    nova(33, "11", "");
    payment::PaginaArrecadacaoCtl& p = editor().arrecadacoes.at(33);
    // The code goes into the row's field here, unlike the slip pages, whose text is set on the
    // entry edit.
    m("CODIGO_BARRA_BOLETO").setAsString(kContaConsumo);
    editor().SaidaCodigoArrecadacao(p);
    EXPECT_EQ(m("VALOR").asString(), QStringLiteral("66,78"));
    EXPECT_EQ(m("VALOR_DOCUMENTO").asString(), QStringLiteral("66,78"));
    // The line is the bar code in four blocks of 11 digits, each followed by its check digit:
    // 83620000000 and 5, 66780048100 and 0, 18097565731 and 3, 00158963608 and 1.
    EXPECT_EQ(m("LINHA_DIGITAVEL_BOLETO").asString(),
              QStringLiteral("836200000005667800481000180975657313001589636081"));

    // A bank slip is no utility code: refused, the value kept.
    m("CODIGO_BARRA_BOLETO").setAsString(kCodigoBB);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("conta de consumo ou tributo"));
    EXPECT_THROW(editor().SaidaCodigoArrecadacao(p), plat::SilentAbort);
    // The amount is still that of the accepted code: the refusal happens before anything of the
    // slip reaches it.
    EXPECT_EQ(m("VALOR").asString(), QStringLiteral("66,78"));
    linhas().cancel();
}

TEST_F(BoletoEditorTest, TypedBlocksOnTheBanrisulSubTab) {
    nova(41, "11", "");
    payment::PaginaArrecadacaoCtl& p = editor().arrecadacoes.at(41);
    p.leiaute->setItemIndex(1);
    const QString linha = QStringLiteral("836200000005667800481000180975657313001589636081");
    {
        // The blocks must be filled in order. Block 2 holds its digits but block 1 is empty, so
        // leaving block 2, index 1, is refused. The inner scope ends the scripted dialogs before
        // the complete entry below, which expects none.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("O Bloco 1 deve ser preenchido"));
        m("LINHA_DIGITAVEL_BLOCO2").setAsString(linha.mid(12, 12));
        EXPECT_THROW(editor().SaidaBlocoArrecadacao(p, 1), plat::SilentAbort);
    }
    // The field names count from 1 and the handler's index from 0. After the fourth block,
    // dropping the last digit of each 12 gives the 44-digit bar code again.
    for (int i = 0; i < 4; ++i) {
        m(QStringLiteral("LINHA_DIGITAVEL_BLOCO%1").arg(i + 1).toLatin1().constData())
            .setAsString(linha.mid(i * 12, 12));
        editor().SaidaBlocoArrecadacao(p, i);
    }
    EXPECT_EQ(m("CODIGO_BARRA_BOLETO").asString(), kContaConsumo);
    EXPECT_EQ(m("VALOR").asString(), QStringLiteral("66,78"));
    EXPECT_TRUE(m("VALOR_DOCUMENTO").isNull());  // Santander only
    linhas().cancel();
}

// A modulus-11 utility code carrying the due date yyyymmdd at 20-27.
QString contaComVencimento(const char* data) {
    QString c = QStringLiteral("8180000000015000001") + QString::fromLatin1(data) +
                QStringLiteral("00000000000000000");
    // The check digit is the fourth one and is computed over the other 43, so it is left out of
    // the sum and written last. The zero in the literal only holds its place.
    c[3] = QChar(u'0' + frame::CheckDigitMod10Mod11(c.left(3) + c.mid(4), 11));
    return c;
}

TEST_F(BoletoEditorTest, DueDateLockAndLayoutSwitch) {
    nova(33, "11", "");
    payment::PaginaArrecadacaoCtl& p = editor().arrecadacoes.at(33);
    // The date 20991231 lies at 20-27 and the amount 00000001500 at 5-15, which gives 15. A date
    // read from the code locks the due date edit.
    m("CODIGO_BARRA_BOLETO").setAsString(contaComVencimento("20991231"));
    editor().SaidaCodigoArrecadacao(p);
    EXPECT_EQ(m("DATA_VENCIMENTO_BOLETO").asDateTime().date(), QDate(2099, 12, 31));
    EXPECT_EQ(m("VALOR").asString(), QStringLiteral("15"));
    EXPECT_TRUE(p.vencimento->isReadOnly());

    // A date before the title's emission is dropped: the column and the
    // edit stay as they were.
    m("DATA_VENCIMENTO_BOLETO").clear();
    m("CODIGO_BARRA_BOLETO").setAsString(contaComVencimento("19000101"));
    editor().SaidaCodigoArrecadacao(p);
    EXPECT_TRUE(m("DATA_VENCIMENTO_BOLETO").isNull());
    EXPECT_FALSE(p.vencimento->isReadOnly());

    // L opens the blocks for typing and locks the code, and B does the reverse. The amount stays
    // locked under both, so the switch must not free it.
    editor().AlternaEdicaoLinhaDigitavel(QStringLiteral("L"));
    EXPECT_TRUE(p.codigo->isReadOnly());
    EXPECT_FALSE(p.blocos[0]->isReadOnly());
    EXPECT_TRUE(p.valor->isReadOnly());
    editor().AlternaEdicaoLinhaDigitavel(QStringLiteral("B"));
    EXPECT_FALSE(p.codigo->isReadOnly());
    EXPECT_TRUE(p.blocos[3]->isReadOnly());
    EXPECT_TRUE(p.valor->isReadOnly());

    editor().LimpaCodigoArrecadacao(p);
    EXPECT_TRUE(m("CODIGO_BARRA_BOLETO").isNull());
    editor().LimpaBlocosArrecadacao(p);
    EXPECT_TRUE(m("LINHA_DIGITAVEL_BOLETO").isNull());
    linhas().cancel();
}

TEST_F(BoletoEditorTest, PanelsOfTheRowsCode) {
    nova(1, "11", "");
    m("PAGAMENTO_FGTS").setAsInteger(0);
    editor().MostraTabBanco();
    // The row was started without a purpose, so the 98 is written while the tab is being shown.
    EXPECT_EQ(m("FINALIDADE_DOC").asString(), QStringLiteral("98"));
    plat::PageControl* pg = editor().abas[editor().TabBrasil].paginas;
    QStringList visiveis;
    for (plat::TabSheet* s : pg->pages())
        if (s->tabVisible())
            visiveis << s->objectName();
    // Joining the names checks the whole set at once: one more visible sub-tab would change the
    // text.
    EXPECT_EQ(visiveis.join(u','), QStringLiteral("TabDupBancariaBB"));
    // A new row takes the supplier as its favoured party where the tab shows it.
    EXPECT_FALSE(m("RAZAO_SOCIAL_FAVORECIDO").asString().isEmpty());
    linhas().cancel();
}

}  // namespace
