// Pictures of the screens a reviewer looks at, as a 1366×768 screen shows
// them: the credit console's "Situação do Cliente" box and the client
// screen's personal-data tab. They go to $COBRANCA_CAPTURAS, or to
// capturas/ in the build folder.
#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include "TelasFixture.h"
#include "registry/U_Entidade2_Cliente.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"

namespace capturastest {

using settlement::TF_Historico_Cliente_Detalhe;
using telasfixture::TelasTest;
using testsupport::ScriptedModalDriver;

namespace {

QString pastaCapturas() {
    const QString dada = qEnvironmentVariable("COBRANCA_CAPTURAS");
    const QString pasta = dada.isEmpty() ? QStringLiteral(COBRANCA_BINARY_DIR "/capturas") : dada;
    QDir().mkpath(pasta);
    return pasta;
}

// The window at 1366×768; the widget's picture saved under nome.
void capturaEm1366(QWidget* janela, QWidget* parte, const char* nome) {
    janela->setWindowState(Qt::WindowNoState);
    janela->resize(1366, 768);
    QCoreApplication::processEvents();
    const QString arquivo = pastaCapturas() + QLatin1Char('/') + QString::fromLatin1(nome);
    const QImage imagem = parte->grab().toImage();
    EXPECT_FALSE(imagem.isNull()) << nome;
    EXPECT_TRUE(imagem.save(arquivo)) << arquivo.toStdString();
}

}  // namespace

class CapturasTest : public TelasTest {};

TEST_F(CapturasTest, TheCreditBoxAndTheClientDataTabAt1366x768) {
    ScriptedModalDriver driver;
    console(10005, driver, [&](TF_Historico_Cliente_Detalhe& d) {
        capturaEm1366(&d, d.gbCredito, "console_credito_situacao.png");
        capturaEm1366(&d, &d, "console_credito.png");
        driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
            auto& tela = static_cast<registry::TF_Entidade2_Cliente&>(f);
            tela.PageControl1->setActivePage(tela.tsDadosPessoais);
            capturaEm1366(&tela, &tela, "cliente_dados_pessoais.png");
            f.setModalResult(plat::mrCancel);
        });
        d.SpeedButton1->click();
    });
}

}  // namespace capturastest
