/*
 * Prepares the payable list for tests over two connections: conn, which entraComo puts into a
 * clerk's session, and admin_, which changes rows outside it. The demo is loaded on conn before
 * the clerk enters. cria must come before pesquisa, chaves or titulo, which all use the list it
 * makes; libera lets that list go, and TearDown does so before closing admin_.
 */
#include "payables/PagarFixture.h"

#include <algorithm>

#include "support/ClerkSession.h"
#include "support/DemoData.h"

namespace pagartest {

void PagarTest::SetUp() {
    FrameTest::SetUp();
    testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/820_demo_titulo_pagar.sql"));
    admin_ = testDb->connect();
    entraComo("demo");
}

void PagarTest::TearDown() {
    libera();
    admin_.reset();
    FrameTest::TearDown();
}

void PagarTest::entraComo(const std::string& user) {
    // A role set by an earlier entry lasts until reset and would otherwise still apply while the
    // next clerk enters.
    sql("reset role");
    testsupport::enterAsClerk(conn.get(), {.user = user});
}

payables::TF_Titulo_Pagar* PagarTest::cria() {
    libera();
    l = plat::Form::create<payables::TF_Titulo_Pagar>();
    payables::F_Titulo_Pagar = l;
    l->Q_Empresa->open();
    return l;
}

void PagarTest::libera() {
    if (l)
        l->release();
    l = nullptr;
}

void PagarTest::pesquisa(bool abertos, bool liquidados, bool vencidos, qint64 empresa) {
    l->CheckBox1->setChecked(abertos);
    l->CheckBox2->setChecked(liquidados);
    l->CheckBox3->setChecked(vencidos);
    l->Combo_Empresa->setKeyValue(plat::Value(static_cast<long long>(empresa)));
    l->B_PesquisaClick();
}

QStringList PagarTest::chaves() const {
    plat::Query& q = titulo();
    QStringList out;
    if (!q.active())
        return out;
    const int c = q.fieldByName("SEQUENCIAL_TITULO_PAGAR").index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, c).toString();
    // Sorted as text, which matches number order only for keys of equal length.
    std::sort(out.begin(), out.end());
    return out;
}

std::string PagarTest::admin(const std::string& text) {
    return testsupport::exec(admin_.get(), text);
}

}  // namespace pagartest
