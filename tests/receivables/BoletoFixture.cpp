/*
 * Puts two recorders in front of the boleto issue and the desktop shell, so that a test can read
 * from emissoes and shell what the screens asked for. SetUp loads the two demo scripts before it
 * installs them, and TearDown puts the previous handlers back. In between, naTela opens one
 * title's detail through the list's change button and runs the test's steps inside that modal
 * window.
 */
#include "receivables/BoletoFixture.h"

#include <optional>
#include "boleto/U_EdocImpressaoBoleto.h"

#include "core/Error.h"
#include "support/DemoData.h"

namespace titulotest {

void BoletoFixture::SetUp() {
    TituloTest::SetUp();
    admin(testsupport::sourceFile("db/demo/210_demo_boleto.sql"));
    admin(testsupport::sourceFile("db/demo/280_demo_titulo_boletos.sql"));
    shellAnterior_ = plat::shell::setRunner([this](const QString& p, const QStringList& a) {
        shell.push_back(QStringList{p} + a);
        return true;
    });
    // A recorded issue stores a boleto for each listed title, as the service does.
    emissorAnterior_ = boleto::setEmissor(
        [this](boleto::TF_eDocImpressaoBoleto& s, const QString& origem, const QString& operacao,
               int opcao, const QDateTime& base, const QString& justificativa, bool, bool, bool) {
            Emissao e{origem,
                      operacao,
                      opcao,
                      base,
                      justificativa,
                      QString::fromStdString(
                          sql("select string_agg(cast(numero as varchar), ',' order by numero) "
                              "from talda.clausula_in where chave = 10")),
                      s.ImpressaoBoletoPelaTelaTituloReceber};
            // Recorded ahead of the injected failure, so an issue that fails still counts in
            // emissoes.
            emissoes.push_back(e);
            if (!falhaInjetada.isEmpty())
                throw plat::Error(falhaInjetada);
            if (s.ID_SERASA_PEFIN_ITEM == 0) {
                // Key list "90301,90302" gives two stored boletos, novo_90301.pdf and
                // novo_90302.pdf.
                for (const QString& chave : e.chaves.split(QLatin1Char(','))) {
                    admin(
                        "insert into talda_fin.titulo_receber_boleto (id_titulo_receber_boleto, "
                        "sequencial_titulo_receber, boleto_impresso, nome_arquivo, origem) "
                        "values (nextval('talda_fin.sq_titulo_receber_boleto'), " +
                        chave.toStdString() + ", convert_to('%PDF-1.4 novo', 'UTF8'), 'novo_" +
                        chave.toStdString() + ".pdf', 'M')");
                }
            }
            return true;
        });
    cria();
}

void BoletoFixture::TearDown() {
    // Both recorders capture this fixture, so they have to be gone before it is destroyed.
    boleto::setEmissor(emissorAnterior_);
    plat::shell::setRunner(shellAnterior_);
    TituloTest::TearDown();
}

void BoletoFixture::naTela(
    qint64 chave, const std::function<void(receivables::TF_Titulo_Receber_Novo_Detalhe&)>& passos,
    testsupport::ScriptedModalDriver* externo) {
    abrePorChave(chave);
    ASSERT_EQ(titulo().recordCount(), 1) << "title " << chave;
    // Built only when the caller gives no driver; otherwise the caller's own driver also takes the
    // detail's script.
    std::optional<testsupport::ScriptedModalDriver> proprio;
    if (!externo)
        proprio.emplace();
    testsupport::ScriptedModalDriver& driver = externo ? *externo : *proprio;
    driver.on("F_Titulo_Receber_Novo_Detalhe", [&](plat::Form&) {
        receivables::TF_Titulo_Receber_Novo_Detalhe& d = *detalhe();
        passos(d);
        // An edit the steps left open is dropped, so only what they posted themselves stays.
        if (titulo().editing())
            titulo().cancel();
        d.closeForm();
    });
    // The script must be in place by now, because the click opens the window that it answers.
    l->B_Altera->click();
}

}  // namespace titulotest
