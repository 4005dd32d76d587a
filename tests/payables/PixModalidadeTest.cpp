// PIX keys on the modality editor's four PIX banks, and the copy of a row's
// key or account into the supplier's registry, over the payables demo.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "core/Error.h"
#include "db/Database.h"
#include "payables/PagarFixture.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "roles/DireitoFornecedor.h"
#include "support/Scripted.h"

using pagartest::PagarTest;
using payment::PixCtl;
using payment::TF_Titulo_Pagar_Detalhe_Modalidade;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

// Drives the modality editor through its real controls and checks what reaches the payment row,
// then what the update button carries from that row into the registry of supplier 9902. SetUp
// makes the title current and opens its modalities, novaLinha inserts an unposted row, and
// naJanela runs a test's steps while the editor is up. Tests cancel the row at the end, so the
// next bank or case starts from a fresh one. A refusal shows as a scripted dialog, mostly followed
// by a SilentAbort. The supplier tests call the button's handler directly and read the outcome
// through admin, whose session is separate from the editor's.
constexpr long long kTituloPix = 820001;  // supplier 9902

class PixTest : public PagarTest {
  protected:
    void SetUp() override {
        PagarTest::SetUp();
        // Both statements run before cria() and pesquisa(), so whatever the forms read from here
        // on already includes the setting and the banks.
        admin("update talda.config_talda set validar_cnpj_cpf = 0");
        // The four codes are those of kBancosPix. The conflict clause lets the insert pass when
        // the demo data already holds one of them.
        admin(
            "insert into talda_fin.banco (codigo_banco, nome) values (41, 'BANRISUL'), (237, "
            "'BRADESCO'), (341, 'ITAU'), (637, 'SOFISA') on conflict do nothing");
        cria();
        pesquisa(true, true, true, 0);
        // Locating the title makes it the current row before its detail is opened. The fatal
        // assertion keeps the test body from running against some other title.
        ASSERT_TRUE(titulo().locate("SEQUENCIAL_TITULO_PAGAR", {plat::Value(kTituloPix)}));
        detalhe()->AbreModalidades();
        // Tests write fields through m() and read them back from the editor's controls, so both
        // have to work on the same query.
        editor().MainTable = &linhas();
    }
    plat::Query& linhas() { return *detalhe()->Q_Titulo_Modalidade; }
    TF_Titulo_Pagar_Detalhe_Modalidade& editor() { return *detalhe()->F_Modalidade; }
    plat::Field& m(const char* nome) { return linhas().fieldByName(QString::fromLatin1(nome)); }
    // A new row of the bank and code, its tab and panels shown.
    void novaLinha(int banco, const char* codigo, bool cnab240 = false) {
        // The row stays in insert state and is never posted here, which is why a plain cancel() is
        // enough to get rid of it.
        linhas().insert();
        m("VALOR").setAsCurrency(plat::Currency::fromInt(10));
        m("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
        m("MODALIDADE_PAGAMENTO").setAsString(QString::fromLatin1(codigo));
        // Set on each call, back to empty as well, so the CNAB 240 layout of a Bradesco row does
        // not carry over to the next bank. It has to precede MostraTabBanco(), which shows the
        // panels for the row as it stands.
        editor().leiaute_pagfor = cnab240 ? QStringLiteral("CNAB 240") : QString();
        editor().MostraTabBanco();
    }
    // Clicks the button itself instead of setting the group's index, so the group reacts as it
    // does to a user. The button is found by its child name: item 2 of a group named "g" is "g_2".
    static void escolhe(plat::RadioGroup* g, int item) {
        auto* b = g->findChild<QAbstractButton*>(g->objectName() + QLatin1Char('_') +
                                                 QString::number(item));
        // A fatal assertion in a helper leaves only the helper. The calling test carries on with
        // the old choice, so its later failures may stem from here.
        ASSERT_NE(b, nullptr);
        b->click();
    }
    // The cast to text lets numeric and text columns be read alike, and a null comes back as "-".
    // The column name is pasted into the SQL, so pass constants only.
    std::string fornecedor(const char* coluna) {
        return admin(std::string("select coalesce(") + coluna +
                     "::text, '-') from talda_mat.fornecedor where codigo_fornecedor = 9902");
    }
    // Shows the editor on the current row and runs `faz` while it is up.
    void naJanela(const std::function<void(TF_Titulo_Pagar_Detalhe_Modalidade&)>& faz) {
        // The handler must be registered before showModal(), which blocks until the editor closes.
        // The steps therefore run inside that call, and lambdas may hold references to the test's
        // locals.
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Titulo_Pagar_Detalhe_Modalidade"),
                  [&](plat::Form& f) { faz(static_cast<TF_Titulo_Pagar_Detalhe_Modalidade&>(f)); });
        editor().showModal();
    }
};

// nome serves only to label failures, while cnab240 selects the layout novaLinha gives the editor
// before the tab is shown.
struct BancoPix {
    int banco;
    const char* nome;
    bool cnab240;
};
// The order matters: the QR code test takes the first three entries by index and so leaves
// Banrisul out.
const BancoPix kBancosPix[] = {{341, "Itaú", false},
                               {237, "Bradesco CNAB 240", true},
                               {637, "Sofisa", false},
                               {41, "Banrisul", false}};

// Item 0 of the key type is the phone. The "+55" in the field comes from the editor, as the test
// itself never types it.
TEST_F(PixTest, APhoneKeyTakesDigitsOnlyAndTheCountryCode) {
    for (const BancoPix& b : kBancosPix) {
        SCOPED_TRACE(b.nome);
        novaLinha(b.banco, "45", b.cnab240);
        naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
            PixCtl& p = e.pix[b.banco];
            ASSERT_TRUE(p.chave->isEnabled());
            escolhe(p.tipoChave, 0);
            p.chave->setFocus();
            // The letter and the second plus sign are dropped, so 1, 1 and 9 follow the country
            // code and give "+55119".
            QTest::keyClicks(p.chave, QStringLiteral("1a1+9"));
            EXPECT_EQ(p.chave->text(), "+55119");
            // Six characters are already there, so eight of these nine digits fit and the final 9
            // is lost.
            QTest::keyClicks(p.chave, QStringLiteral("123456789"));
            EXPECT_EQ(p.chave->text(), "+5511912345678");  // 14 at most
            // Runs the field's exit handling directly, with no need to move the focus to another
            // control. The row's CHAVE_PIX is checked only after it.
            p.chave->runExit();
            EXPECT_EQ(m("CHAVE_PIX").asString(), "+5511912345678");
        });
        // Discards the inserted row, so that the next bank's novaLinha does not start on top of
        // it.
        linhas().cancel();
    }
}

// Twelve digits match neither length and are refused, while the punctuation of "123.456.789-09" is
// removed to leave eleven. An empty key passes silently. E-mail and random keys are stored in
// lower case. All cases of a bank run on one row, so each sets both the type and the key.
TEST_F(PixTest, LeavingTheKeyChecksAndStoresItByType) {
    const QString aleatoria = QStringLiteral("123E4567-E89B-12D3-A456-426614174000");
    const struct {
        int tipo;
        QString chave;
        QString guardada;  // empty with a message: refused, kept as typed
        const char* mensagem;
    } casos[] = {
        {2, QStringLiteral("123456789012"), {}, "Tipo Chave CPF/CNPJ precisa conter 11 ou 14"},
        {2, QStringLiteral("12345678909"), QStringLiteral("12345678909"), nullptr},
        {2, QStringLiteral("12345678000195"), QStringLiteral("12345678000195"), nullptr},
        {2, QStringLiteral("123.456.789-09"), QStringLiteral("12345678909"), nullptr},
        {2, QString(), QString(), nullptr},
        {1, QStringLiteral("fulano.exemplo.com.br"), {}, "O padrão do Tipo Chave E-mail"},
        {1, QStringLiteral("Fulano@Exemplo.COM.br"), QStringLiteral("fulano@exemplo.com.br"),
         nullptr},
        {3, aleatoria, aleatoria.toLower(), nullptr},
    };
    for (const BancoPix& b : kBancosPix) {
        novaLinha(b.banco, "45", b.cnab240);
        naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
            PixCtl& p = e.pix[b.banco];
            for (const auto& c : casos) {
                SCOPED_TRACE(std::string(b.nome) + " " + c.chave.toStdString());
                escolhe(p.tipoChave, c.tipo);
                // Writing the field goes around the filter on typed characters, which leaves the
                // exit check as the only guard. It has to follow the type click, because on Itaú a
                // new type empties the key.
                m("CHAVE_PIX").setAsString(c.chave);  // as pasted
                // Created anew per case, so the log checked below holds this case's messages only.
                ScriptedDialogs dialogs;
                if (c.mensagem) {
                    dialogs.expect(QString::fromUtf8(c.mensagem));
                    // The abort comes after the message and leaves the field's value untouched, so
                    // the user can correct what was entered.
                    EXPECT_THROW(p.chave->runExit(), plat::SilentAbort);
                    EXPECT_EQ(m("CHAVE_PIX").asString(), c.chave);
                } else {
                    p.chave->runExit();
                    EXPECT_EQ(m("CHAVE_PIX").asString(), c.guardada);
                    EXPECT_TRUE(dialogs.log.empty());
                }
            }
        });
        linhas().cancel();
    }
}

// The phone type is absent because its limit of 14 is covered by the phone test. The limit must
// follow the choice at once, as the same field is reused for the three types.
TEST_F(PixTest, KeyLengthFollowsTheKeyType) {
    novaLinha(237, "45", true);
    naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        PixCtl& p = e.pix[237];
        const struct {
            int tipo;
            int tamanho;
        } casos[] = {{1, 77}, {2, 14}, {3, 40}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.tipo);
            escolhe(p.tipoChave, c.tipo);
            p.chave->clear();
            p.chave->setFocus();
            // Ninety characters exceed the largest limit of 77, so the final size is the limit
            // itself. A digit is used because the CPF/CNPJ type takes it too. The exit handling is
            // not run, so nobody judges the sevens as an e-mail.
            QTest::keyClicks(p.chave, QString(90, QLatin1Char('7')));
            EXPECT_EQ(p.chave->text().size(), c.tamanho);
        }
    });
    linhas().cancel();
}

// Code 47 opens the QR code field and closes the key field, the reverse of the rows with code 45.
// The mixed case of "Abc" has to survive the exit, unlike that of an e-mail key.
TEST_F(PixTest, AQrCodeIsKeptAsTyped) {
    for (const BancoPix& b : {kBancosPix[0], kBancosPix[1], kBancosPix[2]}) {
        SCOPED_TRACE(b.nome);
        novaLinha(b.banco, "47", b.cnab240);
        naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
            PixCtl& p = e.pix[b.banco];
            ASSERT_TRUE(p.qrCode->isEnabled());
            EXPECT_FALSE(p.chave->isEnabled());
            p.qrCode->setFocus();
            QTest::keyClicks(p.qrCode, QStringLiteral("00020126br.gov.bcb.pix0136Abc"));
            p.qrCode->runExit();
            EXPECT_EQ(m("PIX_QRCODE").asString(), "00020126br.gov.bcb.pix0136Abc");
        });
        linhas().cancel();
    }
}

TEST_F(PixTest, ANewKeyTypeEmptiesTheKeyOnItauOnly) {
    for (const BancoPix& b : kBancosPix) {
        SCOPED_TRACE(b.nome);
        novaLinha(b.banco, "45", b.cnab240);
        naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
            PixCtl& p = e.pix[b.banco];
            escolhe(p.tipoChave, 1);
            // Set after the first type click and before the second, so the second click is the one
            // that finds a key to empty or keep.
            m("CHAVE_PIX").setAsString(QStringLiteral("12345678909"));
            escolhe(p.tipoChave, 2);
            const QString esperada = b.banco == 341 ? QString() : QStringLiteral("12345678909");
            EXPECT_EQ(m("CHAVE_PIX").asString(), esperada);
            EXPECT_EQ(p.chave->text(), esperada);
            // Leaves the lambda only. The row is still cancelled below and the loop goes on to the
            // next bank.
            if (b.banco == 341)
                return;
            // Kept, and judged by the new type on leaving.
            escolhe(p.tipoChave, 1);
            ScriptedDialogs dialogs;
            dialogs.expect(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto"));
            EXPECT_THROW(p.chave->runExit(), plat::SilentAbort);
        });
        linhas().cancel();
    }
}

// The fifth item, index 4, is the one that opens the supplier's bank, branch and account for
// typing, together with the bank search button. For the other four the fields are read-only.
TEST_F(PixTest, BanrisulBankDataAreTypedOnlyForDadosBancarios) {
    novaLinha(41, "45");
    naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        const payment::AbaBanco& a = e.abas[e.tabBanrisul];
        ASSERT_TRUE(e.ckb_Banrisul_tipo_chave_pix->isEnabled());
        for (int tipo = 0; tipo < 5; ++tipo) {
            SCOPED_TRACE(tipo);
            escolhe(e.ckb_Banrisul_tipo_chave_pix, tipo);
            const bool dadosBancarios = tipo == 4;
            // The stored code is one above the item's index: item 0 gives "01" and item 4 gives
            // "05". Hence "02" in later tests is the e-mail type and "03" the CPF/CNPJ type.
            EXPECT_EQ(m("TIPO_CHAVE").asString(), QStringLiteral("0%1").arg(tipo + 1));
            for (plat::DBEdit* edit : {a.bancoFornecedor, a.agencia, a.conta})
                EXPECT_EQ(edit->isReadOnly(), !dadosBancarios) << edit->objectName().toStdString();
            EXPECT_EQ(a.pesquisaBanco->isEnabled(), dadosBancarios);
        }
    });
    linhas().cancel();
}

TEST_F(PixTest, BanrisulPixClearingOnlyForAPixTransfer) {
    novaLinha(41, "41");
    naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        // Both fields get a value first, otherwise the null checks below would pass even if the
        // refusal cleared nothing.
        m("TIPO_CHAVE").setAsString(QStringLiteral("02"));
        m("CHAVE_PIX").setAsString(QStringLiteral("a@b"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atenção: Somente é permitido PIX para Forma de "
                                      "Lançamento = \"Transferências via PIX\""),
                       plat::mrOk, QStringLiteral(".:: Opção Não Disponível ::."));
        // Item 2 is the PIX choice, refused here because the row's code is "41". Besides showing
        // the message, the refusal must empty the key and its type.
        escolhe(e.rgpBanrisulCamaraCompensacao, 2);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(m("TIPO_CHAVE").isNull());
        EXPECT_TRUE(m("CHAVE_PIX").isNull());
    });
    linhas().cancel();
}

// ---------------------------------------------------------------- supplier update

class AtualizaFornecedorTest : public PixTest {
  protected:
    void SetUp() override {
        PixTest::SetUp();
        reinicia();
    }
    void reinicia() {
        admin(
            "update talda_mat.fornecedor set codigo_banco = 1, codigo_agencia = '1', "
            "digito_agencia = '1', conta_corrente_fornecedor = '1', digito_conta_corrente = '1', "
            "tipo_chave = '02', chave_pix = 'velha@chave.com' where codigo_fornecedor = 9902");
        admin("delete from talda.parametro_log");
    }
    // Fills the key and the bank account together, with values unlike those of reinicia(), so a
    // test can tell which of the two was copied. The row for bank 237 gets the CNAB 240 layout.
    void linhaPix(int banco, const char* codigo, const char* tipo, const char* chave) {
        novaLinha(banco, codigo, banco == 237);
        m("TIPO_CHAVE").setAsString(QString::fromLatin1(tipo));
        m("CHAVE_PIX").setAsString(QString::fromLatin1(chave));
        m("CODIGO_BANCO_FORNECEDOR").setAsInteger(341);
        m("CODIGO_AGENCIA_FORNECEDOR").setAsString(QStringLiteral("4321"));
        m("DIGITO_AGENCIA_FORNECEDOR").setAsString(QStringLiteral("9"));
        m("CONTA_CORRENTE_FORNECEDOR").setAsString(QStringLiteral("55555"));
        m("DIGITO_CONTA_FORNECEDOR").setAsString(QStringLiteral("0"));
    }
    // Joins bank, branch and account into one text, for example "341 4321-9 55555-0", so a single
    // comparison covers five columns.
    std::string conta() {
        return fornecedor("codigo_banco") + " " + fornecedor("codigo_agencia") + "-" +
               fornecedor("digito_agencia") + " " + fornecedor("conta_corrente_fornecedor") + "-" +
               fornecedor("digito_conta_corrente");
    }
    std::string chave() { return fornecedor("tipo_chave") + " " + fornecedor("chave_pix"); }
    // Only the start of the question. It holds accented letters, so it is passed through fromUtf8
    // where it is used.
    static constexpr const char* kConfirma = "Confirma a atualização dos dados referente";
};

// A row counts as PIX when both the bank and the code fit: bank 341 with code "01" and bank 1 with
// code "45" each fail one half and copy the account instead.
TEST_F(AtualizaFornecedorTest, APixRowCopiesTheKeyAnyOtherRowTheAccount) {
    const struct {
        int banco;
        const char* codigo;
        const char* chave;  // the row's key, e-mail type
        bool pix;
    } casos[] = {
        {341, "45", "Nova@Chave.COM", true},  {237, "47", "nova@chave.com", true},
        {41, "45", "nova@chave.com", true},   {637, "45", "NOVA@chave.com", true},
        {341, "01", "nova@chave.com", false}, {1, "45", "nova@chave.com", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.banco) + " " + c.codigo);
        reinicia();
        linhaPix(c.banco, c.codigo, "02", c.chave);
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(kConfirma), plat::mrYes);
        // Copying the account ends with a message and copying the key ends silently, hence two
        // dialogs against one in the log.
        if (!c.pix)
            dialogs.expect(QStringLiteral("Dados atualizados!"));
        editor().B_AtualizaCadFornClick();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(dialogs.log.size(), c.pix ? 1u : 2u);
        if (c.pix) {
            EXPECT_EQ(chave(), "02 nova@chave.com");
            EXPECT_EQ(conta(), "1 1-1 1-1");
            // The log keeps the user, the old key and the new key. reinicia() emptied it for this
            // case, so the entry can only come from this update.
            EXPECT_EQ(admin("select usuario || ' ' || valor_anterior || ' ' || valor_atual "
                            "from talda.parametro_log where nome_campo = 'CHAVE_PIX' and "
                            "nome_tabela = 'TALDA_MAT.FORNECEDOR'"),
                      "demo velha@chave.com nova@chave.com");
        } else {
            EXPECT_EQ(chave(), "02 velha@chave.com");
            EXPECT_EQ(conta(), "341 4321-9 55555-0");
        }
        linhas().cancel();
    }
}

// Three ways to be stopped run one after the other on the same row. The registry and the log are
// checked once at the end, so a change made by any of them shows up there.
TEST_F(AtualizaFornecedorTest, ARefusedKeyANoAndAMissingRightChangeNothing) {
    // Type "03" wants 11 or 14 digits and gets twelve. The check happens only after the user has
    // answered yes, which fixes the order of the three dialogs below.
    linhaPix(341, "45", "03", "123456789012");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(kConfirma), plat::mrYes)
            .expect(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!"))
            .expect(QStringLiteral("Não foi possível atualizar os dados no cad. do forncedor!"));
        editor().B_AtualizaCadFornClick();
        EXPECT_FALSE(dialogs.pending());
    }
    // Turns the row into one that would copy the account, so the answer no is tried on that path
    // as well.
    m("MODALIDADE_PAGAMENTO").setAsString(QStringLiteral("01"));
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(kConfirma), plat::mrNo);
        editor().B_AtualizaCadFornClick();
        EXPECT_FALSE(dialogs.pending());
    }
    admin("insert into talda.permissao_programa values ('demo', " +
          std::to_string(roles::kProgramaCadastroFornecedor) + ", 0, 1, 0)");
    // Starts as true so that the check below fails if the window's steps never run.
    bool habilitado = true;
    naJanela([&](TF_Titulo_Pagar_Detalhe_Modalidade& e) {
        habilitado = e.B_AtualizaCadForn->isEnabled();
    });
    EXPECT_FALSE(habilitado);
    {
        // The handler is called although the button is disabled, which proves that it tests the
        // right itself and stops before asking for confirmation.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Usuário sem permissão"));
        editor().B_AtualizaCadFornClick();
        EXPECT_FALSE(dialogs.pending());
    }
    EXPECT_EQ(chave(), "02 velha@chave.com");
    EXPECT_EQ(conta(), "1 1-1 1-1");
    EXPECT_EQ(admin("select count(*) from talda.parametro_log"), "0");
    linhas().cancel();
}

}  // namespace

namespace {

TEST_F(AtualizaFornecedorTest, InsideAGoodsReturnTheUpdateBelongsToItsTransaction) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    // Opened before the row is made, so the handler finds a transaction that somebody else started
    // and must neither commit nor end it.
    db.startTransaction();
    linhaPix(341, "01", "02", "nova@chave.com");
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(kConfirma), plat::mrYes)
            .expect(QStringLiteral("Dados atualizados!"));
        editor().B_AtualizaCadFornClick();
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(conta(), "1 1-1 1-1");  // another session sees nothing yet
    // The handler has already reported success, yet the rollback has to take its update along,
    // leaving the old account for good.
    db.rollback();
    EXPECT_EQ(conta(), "1 1-1 1-1");
}

}  // namespace
