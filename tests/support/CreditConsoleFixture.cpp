#include "support/CreditConsoleFixture.h"

namespace testsupport {

void CreditConsoleTest::TearDown() {
    if (lista)
        lista->release();
    lista = nullptr;
    ClerkTest::TearDown();
}

void CreditConsoleTest::carrega(int cliente) {
    if (lista)
        lista->release();
    lista = plat::Form::create<settlement::TF_Historico_Cliente>();
    plat::Query& c = *lista->Q_Cliente;
    c.close();
    for (const char* p : {"DIA_FINAL", "DIA_INICIAL", "DIAS_ATRASO", "REGIAO_VENDA",
                          "REPRESENTANTE", "TIPO_MOTIVO"})
        c.paramByName(QLatin1String(p)).setAsInteger(0);
    c.paramByName(QStringLiteral("TIPO_BLOQUEIO")).setAsString(QStringLiteral("T"));
    c.paramByName(QStringLiteral("CHAVE")).setAsInteger(cliente);
    c.open();
}

void CreditConsoleTest::mostraConsole(
    ScriptedModalDriver& driver,
    const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check) {
    bool visto = false;
    driver.on(QStringLiteral("TF_Historico_Cliente_Detalhe"), [&](plat::Form& form) {
        visto = true;
        auto& d = dynamic_cast<settlement::TF_Historico_Cliente_Detalhe&>(form);
        check(d);
        d.B_Sair->click();
    });
    lista->B_Novo->click();
    EXPECT_TRUE(visto);
}

void CreditConsoleTest::console(
    int cliente, ScriptedModalDriver& driver,
    const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check) {
    carrega(cliente);
    mostraConsole(driver, check);
}

}  // namespace testsupport
