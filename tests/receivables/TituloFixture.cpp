/*
 * Gives the title tests one list form at a time over the demo data, plus a second connection for
 * statements outside the clerk's session. SetUp loads the title demo before the session becomes
 * the clerk's. A test then calls cria, which keeps the form in l, before abrePorChave, chaves or
 * preencheNovo, since these reach the query through l. TearDown releases the form and the second
 * connection before the base fixture is torn down.
 */
#include "receivables/TituloFixture.h"

#include "module/Library.h"
#include "support/ClerkSession.h"
#include "support/DemoData.h"

namespace titulotest {

void TituloTest::SetUp() {
    FrameTest::SetUp();
    testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    admin_ = testDb->connect();
    entraComo("demo");
}

void TituloTest::TearDown() {
    libera();
    admin_.reset();
    FrameTest::TearDown();
}

void TituloTest::entraComo(const std::string& user) {
    // Drops the role an earlier call may have left in force before the next user's session is
    // prepared.
    sql("reset role");
    testsupport::enterAsClerk(conn.get(), {.user = user});
}

receivables::TF_Titulo_Receber_Novo* TituloTest::cria() {
    libera();
    l = plat::Form::create<receivables::TF_Titulo_Receber_Novo>();
    receivables::F_Titulo_Receber_Novo = l;
    return l;
}

void TituloTest::libera() {
    if (l)
        l->release();
    l = nullptr;
}

void TituloTest::abrePorChave(qint64 chave, qint64 empresa) {
    plat::Query& q = titulo();
    // Closed first, so that the open below runs with the new key.
    q.close();
    q.paramByName("EMPRESA").setAsInteger(empresa);
    q.paramByName("CHAVE").setAsInteger(chave);
    q.paramByName("ABERTO").setAsString("S");
    q.paramByName("LIQUIDADO").setAsString("S");
    q.paramByName("VENCIDO").setAsString("S");
    q.open();
}

QStringList TituloTest::chaves() const {
    plat::Query& q = titulo();
    QStringList out;
    if (!q.active())
        return out;
    const int c = q.fieldByName("CHAVE").index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, c).toString();
    return out;
}

std::string TituloTest::admin(const std::string& text) {
    return testsupport::exec(admin_.get(), text);
}

void TituloTest::preencheNovo(const QString& numero) {
    plat::Query& q = titulo();
    q.fieldByName("NUMERO_TITULO").setAsString(numero);
    q.fieldByName("CODIGO_CLIENTE").setAsInteger(10007);
    q.fieldByName("CODIGO_EMPENHO").setAsInteger(32001);
    q.fieldByName("ID_ESPECIE_COBRANCA").setAsInteger(2);
    q.fieldByName("DATA_VENCIMENTO_ORIGINAL").setAsString("10/03/2027");
    q.fieldByName("DATA_VENCIMENTO").setAsString("10/03/2027");
    q.fieldByName("VALOR").setAsString("1500,00");
}

}  // namespace titulotest
