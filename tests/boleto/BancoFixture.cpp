/*
 * Loads the demo scripts, creates the bank list and publishes it in the global boleto::F_Banco,
 * then lets a test act inside modal windows. Handlers are registered with the driver first and
 * showModal comes last, because the test's code runs from inside that modal call.
 */
#include "BancoFixture.h"

#include <QApplication>
#include <QTest>

#include "support/DemoData.h"

namespace bancotest {

void BancoTest::SetUp() {
    FrameTest::SetUp();
    for (const char* f : {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
                          "db/demo/240_demo_banco.sql"}) {
        sql(testsupport::sourceFile(f));
    }
    lista = plat::Form::create<boleto::TF_Banco>();
    boleto::F_Banco = lista;
}

void BancoTest::TearDown() {
    // Released through the global, so nothing is done when it is null, and before the frame is
    // torn down.
    if (boleto::F_Banco)
        boleto::F_Banco->release();
    FrameTest::TearDown();
}

void BancoTest::mostraLista(testsupport::ScriptedModalDriver& driver,
                            const std::function<void(boleto::TF_Banco&)>& handler) {
    // The reference to handler stays valid because showModal returns before this method does.
    driver.on("F_Banco", [&](plat::Form& f) { handler(static_cast<boleto::TF_Banco&>(f)); });
    lista->showModal();
}

void BancoTest::editaBanco(testsupport::ScriptedModalDriver& driver, int codigo,
                           const std::function<void(boleto::TF_Banco_Detalhe&)>& handler) {
    driver.on("F_Banco_Detalhe", [&](plat::Form& f) {
        ativa(f);
        handler(static_cast<boleto::TF_Banco_Detalhe&>(f));
    });
    mostraLista(driver, [&](boleto::TF_Banco& l) {
        ASSERT_TRUE(l.Q_Banco.locate("CODIGO_BANCO", {plat::Value(qint64(codigo))}));
        l.B_Altera->click();
    });
}

void BancoTest::ativa(plat::Form& f) {
    // A window shown again may report itself active before the application
    // has made it so: focus moves only once it has.
    f.activateWindow();
    // Up to 200 waits of 10 ms, about two seconds, before the assertion fails.
    for (int i = 0; i < 200 && QApplication::activeWindow() != &f; ++i)
        QTest::qWait(10);
    ASSERT_EQ(QApplication::activeWindow(), &f);
}

void BancoTest::digita(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

}  // namespace bancotest
