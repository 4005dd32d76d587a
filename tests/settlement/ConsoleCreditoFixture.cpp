#include "settlement/ConsoleCreditoFixture.h"

#include "module/Library.h"

namespace consolecreditofixture {

void ConsoleCreditoTest::SetUp() {
    FrameTest::SetUp();
    admin_ = testDb->connect();
    admin(
        "update talda_rh.funcionario set ajustar_limite_cliente = 1, "
        "permite_bloq_manual_cliente = 1 where username = 'demo'");
    admin("update talda_fin.cliente set cgc_matriz = null where codigo_cliente = 10005");
    sql("set session authorization demo");
    sql("set role talda_user");
    sql("call talda.set_nls_parameters()");
    sql("call pkg_talda.set_empresa(1)");
    DBSync(nullptr, conn.get(), nullptr);
}

void ConsoleCreditoTest::TearDown() {
    if (lista)
        lista->release();
    lista = nullptr;
    admin_.reset();
    FrameTest::TearDown();
}

std::string ConsoleCreditoTest::admin(const std::string& text) {
    return testsupport::exec(admin_.get(), text);
}

void ConsoleCreditoTest::carrega(int cliente) {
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

void ConsoleCreditoTest::console(
    int cliente, testsupport::ScriptedModalDriver& driver,
    const std::function<void(settlement::TF_Historico_Cliente_Detalhe&)>& check) {
    carrega(cliente);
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

}  // namespace consolecreditofixture
