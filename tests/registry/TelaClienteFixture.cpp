/*
 * Builds the database, screen and detail that the client screen tests share, and runs a test's
 * callback inside the modal screen. SetUp loads the demo postcodes, lets the derived class store
 * its rows through cadastros, and only then registers the screen and creates the detail that
 * abreCliente uses.
 */
#include "TelaClienteFixture.h"

#include "db/Database.h"
#include "support/DemoData.h"

namespace telaclientefixture {

void TelaClienteTest::SetUp() {
    CepServiceTest::SetUp();
    testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/170_demo_cep.sql"));
    cadastros();
    registry::RegistraTelaCliente();
    detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>();
}

void TelaClienteTest::TearDown() {
    // The pointer is still null when set-up stopped before the detail was created.
    if (detalhe)
        detalhe->release();
    plat::Database& modulo = plat::Database::byName(QStringLiteral("Data_Base"));
    // A transaction left open by a test is rolled back before the base class tears the database
    // down.
    if (modulo.inTransaction())
        modulo.rollback();
    CepServiceTest::TearDown();
}

void TelaClienteTest::empresas(const std::string& linhas) {
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) values " + linhas);
}

void TelaClienteTest::parametrosDeCliente() {
    sql("call pkg_talda.set_empresa(1)");
    sql("insert into talda_fin.parametros (codigo_empresa, percentual_mora_diaria) "
        "values (1, 0.033)");
    sql("insert into talda_ven.parametros (codigo_empresa) values (1)");
    sql("insert into talda_fin.situacao_cliente values (1, '1', 'NORMAL')");
    sql("insert into talda_ven.setup_entidade values (1, session_user)");
    // One row for each party type, with the type's id reused as the item's key, so the keys are as
    // unique as the types.
    sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
        "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
        "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
}

void TelaClienteTest::abreCliente(testsupport::ScriptedModalDriver& driver, int entidade,
                                  const std::function<void(registry::TF_Entidade2_Cliente&)>& acao,
                                  bool somenteLeitura, bool comoAbriu) {
    detalhe->PreparaDetalhe(entidade, false);
    detalhe->rbCliente->setChecked(true);
    auto* tela = plat::Form::create<registry::TF_Entidade2_Cliente>();
    registry::F_Entidade2_Cliente = tela;
    tela->setSomenteLeitura(somenteLeitura);
    // The handler captures acao and comoAbriu by reference. That holds because showModal below
    // blocks until the handler has run and the screen has closed.
    driver.on(QStringLiteral("F_Entidade2_Cliente"), [&](plat::Form& f) {
        auto& t = static_cast<registry::TF_Entidade2_Cliente&>(f);
        if (!comoAbriu && t.qryCliente.editing())
            t.qryCliente.cancel();
        acao(t);
        // Whatever acao left in editing is dropped here, so the screen closes with no client edit
        // pending.
        if (t.qryCliente.editing())
            t.qryCliente.cancel();
        t.setModalResult(plat::mrCancel);
    });
    tela->showModal();
    tela->release();
}

std::string TelaClienteTest::outra(const std::string& text) {
    // The connection lives for this one call and shares no transaction with the form's.
    testsupport::Conn c = testDb->connect();
    return testsupport::exec(c.get(), text);
}

}  // namespace telaclientefixture
