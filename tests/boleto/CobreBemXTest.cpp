// Accounts that print their boletos through the outside boleto component: the
// issuing service hands the component the account, the document and its
// defaults, prints, and ends the run without storing or e-mailing anything.
// A recording stand-in takes the component's place.
#include <QDateTime>
#include <map>

#include <gtest/gtest.h>

#include "BoletoDemoFixture.h"
#include "boleto/U_CobreBemX.h"
#include "boleto/U_EdocImpressaoBoleto.h"
#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "shell/Shell.h"
#include "support/DemoData.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

namespace cobrebemxtest {

using boleto::TF_eDocImpressaoBoleto;
using testsupport::ScriptedDialogs;

// Shared record of what the service does with the component. The recorders write here through a
// reference and keep nothing a test reads, so the results are still there after the service has
// dropped the component and the run has ended by exception.
struct Gravacao {
    std::map<QString, QVariant> componente;
    std::vector<std::map<QString, QVariant>> documentos;
    std::vector<std::pair<QString, QString>> emails;
    int limpezas = 0;
    int impressoes = 0;
};

// Keeps an index, not a reference to its map, because adding another document can reallocate the
// vector and move the maps.
class DocumentoGravado : public boleto::TDocumentoCobreBemX {
  public:
    DocumentoGravado(Gravacao& g, size_t i) : g_(g), i_(i) {}
    void set(const QString& membro, const QVariant& valor) override {
        g_.documentos[i_][membro] = valor;
    }
    void AdicionaEnderecoEmailSacado(const QString& nome, const QString& endereco) override {
        g_.emails.emplace_back(nome, endereco);
    }

  private:
    Gravacao& g_;
    size_t i_;
};

// Each instance writes to the same Gravacao, so the counts add up across instances made within one
// test.
class ComponenteGravado : public boleto::TCobreBemX {
  public:
    explicit ComponenteGravado(Gravacao& g) : g_(g) {}
    void set(const QString& membro, const QVariant& valor) override {
        g_.componente[membro] = valor;
    }
    // Reads back what was set before, except for one member with a fixed answer of 8. Asking for a
    // member that was never set returns an invalid QVariant and also leaves an empty entry in the
    // record.
    QVariant get(const QString& membro) override {
        return membro == "MascaraNossoNumero" ? QVariant(8) : g_.componente[membro];
    }
    // The record and the document objects are emptied together, because each object finds its map
    // by position. References handed out earlier by AdicionaDocumento end here.
    void LimpaDocumentos() override {
        ++g_.limpezas;
        g_.documentos.clear();
        docs_.clear();
    }
    // The map is appended first, so size() - 1 is its index: 0 for the first document, 1 for the
    // second. Holding the objects by unique_ptr keeps the returned reference valid when docs_
    // grows.
    boleto::TDocumentoCobreBemX& AdicionaDocumento() override {
        g_.documentos.emplace_back();
        docs_.push_back(std::make_unique<DocumentoGravado>(g_, g_.documentos.size() - 1));
        return *docs_.back();
    }
    void ImprimeBoletosSemPreview() override { ++g_.impressoes; }

  private:
    Gravacao& g_;
    std::vector<std::unique_ptr<DocumentoGravado>> docs_;
};

class CobreBemXTest : public boletodemo::BoletoDemoTest {
  protected:
    void SetUp() override {
        BoletoDemoTest::SetUp();
        // Caixa (title 90204, account 11) prints through the component.
        sql("UPDATE talda_fin.conta_corrente SET utiliza_cobrebemx = 1 WHERE "
            "sequencial_conta_corrente = 11;"
            "UPDATE talda_fin.agencia SET digito_agencia = '5' WHERE sequencial_agencia = 11;"
            "UPDATE talda_fin.parametros SET caminho_imagens_cobrebemx = 'C:\\CBX' WHERE "
            "codigo_empresa = 1");
        // Row counts are taken after the demo data is in place, so nadaGravado compares with this
        // starting point and does not need empty tables.
        boletos_ = sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto");
        notificacoes_ = sql("SELECT count(*) FROM talda.notificacao");
        qputenv("COBRANCA_COBREBEMX_SMTP_USUARIO", "boletos");
        qputenv("COBRANCA_COBREBEMX_SMTP_SENHA", "segredo-de-teste");
        // Replaces the launching of outside programs: the program and its arguments are stored as
        // one list and true is reported back, so nothing is started.
        anteriorShell_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
            shell.push_back(QStringList{p} + a);
            return true;
        });
        // The earlier factory is kept for TearDown, since the replacement is installed outside the
        // fixture and would otherwise reach later tests.
        anterior_ =
            boleto::setFabricaCobreBemX([this] { return std::make_unique<ComponenteGravado>(g); });
    }
    void TearDown() override {
        if (f)
            f->release();
        // Both installed lambdas capture this, so they must be taken out before the fixture object
        // is destroyed.
        boleto::setFabricaCobreBemX(anterior_);
        plat::shell::setRunner(anteriorShell_);
        qunsetenv("COBRANCA_COBREBEMX_SMTP_USUARIO");
        qunsetenv("COBRANCA_COBREBEMX_SMTP_SENHA");
        FrameTest::TearDown();
    }
    // Creates the form on first use and returns the same one afterwards, so a flag set on it stays
    // in force for later calls to emite in the same test.
    TF_eDocImpressaoBoleto& servico() {
        if (!f)
            f = plat::Form::create<TF_eDocImpressaoBoleto>();
        return *f;
    }
    // Clears list 10 before filling it, so a second call in one test does not carry over titles
    // from the first. The ids go through that list and are not among the arguments of GerarBoleto.
    void emite(std::initializer_list<qint64> titulos) {
        frame::ClearInList(10);
        for (qint64 t : titulos)
            frame::AddToInList(10, plat::Value(static_cast<long long>(t)));
        servico().GerarBoleto("M", "I", 0, QDateTime(QDate(2027, 2, 1), QTime()), "Impressão", true,
                              true, false);
    }
    // Nothing stored, numbered titles aside.
    void nadaGravado() {
        EXPECT_EQ(sql("SELECT count(*) FROM talda_fin.titulo_receber_boleto"), boletos_);
        EXPECT_EQ(sql("SELECT count(*) FROM talda.notificacao"), notificacoes_);
        EXPECT_TRUE(shell.empty());
    }
    // Looks at the first document only. at() throws when there is no document or the member was
    // never set, so a missing member fails the test instead of passing as an empty value.
    QVariant doc(const char* membro) { return g.documentos.at(0).at(QString::fromLatin1(membro)); }

    Gravacao g;
    std::vector<QStringList> shell;
    // Given up through release() in TearDown, not by delete; stays null in a test that never calls
    // servico().
    TF_eDocImpressaoBoleto* f = nullptr;

  private:
    std::string boletos_, notificacoes_;
    boleto::FabricaCobreBemX anterior_;
    plat::shell::Runner anteriorShell_;
};

TEST_F(CobreBemXTest, TheComponentGetsTheAccountTheDocumentAndPrints) {
    // SilentAbort is the normal end of a successful run through the component, not a sign of
    // failure.
    EXPECT_THROW(emite({90204}), plat::SilentAbort);
    nadaGravado();
    EXPECT_EQ(g.impressoes, 1);
    EXPECT_EQ(g.limpezas, 1);
    auto c = [&](const char* m) { return g.componente.at(QString::fromLatin1(m)).toString(); };
    // The digit after the dash is the digito_agencia written in SetUp.
    EXPECT_EQ(c("CodigoAgencia"), "0351-5");
    EXPECT_EQ(c("NumeroContaCorrente"), "00012345-6");
    EXPECT_EQ(c("InicioNossoNumero") + c("FimNossoNumero") + c("ProximoNossoNumero"), "142");
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto"), "CarnetReciboTopo");
    // The folder is stored as C:\CBX without a final separator. The service adds it, then appends
    // the file name to get the logo path.
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras"), "C:\\CBX\\");
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo"), "C:\\CBX\\BannerCBX.gif");
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario"), "boletos");
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoEmail.SMTP.Senha"), "segredo-de-teste");
    EXPECT_EQ(c("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto"), "Boleto de Cobrança");
    ASSERT_EQ(g.documentos.size(), 1u);
    // Caixa's nosso número without its first character.
    EXPECT_EQ(sql("SELECT numero_titulo_banco FROM talda_fin.titulo_receber WHERE "
                  "sequencial_titulo_receber = 90204"),
              "101");
    // The run stores 101 on the title, and the component receives 01.
    EXPECT_EQ(doc("NossoNumero").toString(), "01");
    EXPECT_TRUE(doc("CalculaDacNossoNumero").toBool());
    EXPECT_EQ(doc("NumeroDocumento").toString(), "BOL-4-1");
    EXPECT_EQ(doc("ValorDocumento").toDouble(), 455.10);
    EXPECT_EQ(doc("DataVencimento").toString(), "14/01/2027");
    // With the demo settings the daily interest goes out as an amount, and the percentage is still
    // set, explicitly to zero.
    EXPECT_EQ(doc("ValorJurosDiaAtraso").toDouble(), 0.5);
    EXPECT_EQ(doc("PercentualJurosDiaAtraso").toDouble(), 0.0);
    EXPECT_FALSE(doc("ControleProcessamentoDocumento.EnviaEmail").toBool());
    // The recipient is added even though sending is switched off for the document, and here with
    // an empty address.
    ASSERT_EQ(g.emails.size(), 1u);
    EXPECT_EQ(g.emails[0].second, "");
}

// Two independent settings are changed at once: receipt HTML on the bank replaces the
// CarnetReciboTopo layout, and METODO_C moves the 0.5 from the amount to the percentage.
TEST_F(CobreBemXTest, ABankReceiptLayoutAndDailyInterestAsAPercentage) {
    sql("UPDATE talda_fin.banco SET html_boleto_cobrebemx = '<html>recibo</html>' WHERE "
        "codigo_banco = 104;"
        "UPDATE talda.config_talda SET calculo_mora = 'METODO_C'");
    EXPECT_THROW(emite({90204}), plat::SilentAbort);
    EXPECT_EQ(g.componente.at("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto").toString(),
              "PadraoReciboPersonalizado");
    EXPECT_EQ(
        g.componente.at("PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado").toString(),
        "<html>recibo</html>");
    EXPECT_EQ(doc("PercentualJurosDiaAtraso").toDouble(), 0.5);
    // Uses count because the amount is not sent at all in this mode, and doc() would throw on the
    // absent member.
    EXPECT_EQ(g.documentos[0].count("ValorJurosDiaAtraso"), 0u);
}

// The first title reaches the component and the abort that follows stops the loop, so the other
// two are named to the user and only one print is recorded.
TEST_F(CobreBemXTest, TheRunEndsAtTheComponentAndNamesTheTitlesLeft) {
    ScriptedDialogs dialogs;
    dialogs.expect("Não foram emitidos os títulos: 90205, 90206.");
    EXPECT_THROW(emite({90204, 90205, 90206}), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    nadaGravado();
    EXPECT_EQ(g.impressoes, 1);
}

TEST_F(CobreBemXTest, WithoutImageFolderOrComponentNoBoleto) {
    sql("UPDATE talda_fin.parametros SET caminho_imagens_cobrebemx = NULL WHERE codigo_empresa = "
        "1");
    {
        ScriptedDialogs dialogs;
        dialogs.expect("É necessário informar o caminho das imagens nos Parâmetros Financeiro! ");
        EXPECT_THROW(emite({90204}), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
    }
    // With this flag the same refusal arrives as a plat::Error for the caller to handle, in place
    // of a dialog followed by SilentAbort. The text then has no trailing space.
    servico().ImpressaoBoletoPelaTelaTituloReceber = true;
    try {
        emite({90204});
        ADD_FAILURE() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(),
                  "É necessário informar o caminho das imagens nos Parâmetros Financeiro!");
    }
    EXPECT_EQ(g.impressoes, 0);

    // An empty factory means no component is available. The image folder is still NULL and the
    // flag still set, so getting the component's message shows that this check comes before the
    // folder check.
    boleto::setFabricaCobreBemX({});
    try {
        emite({90204});
        ADD_FAILURE() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_TRUE(e.message().contains("componente CobreBemX")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Nenhum boleto foi gerado."));
    }
    nadaGravado();
}

}  // namespace cobrebemxtest
