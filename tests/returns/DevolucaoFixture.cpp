/*
 * Loads the demo data and drives the goods-return console for the tests: it opens the console on
 * order 99001, selects item rows and moves them to the work list, then reads that list and its
 * totals back. All of this goes through the pointer c, so abre must run before move, work or
 * total. abre calls fecha first, so at most one console is held, and TearDown releases it before
 * the base cleans up.
 */
#include "returns/DevolucaoFixture.h"

#include <QItemSelectionModel>

#include "support/DemoData.h"

namespace devolucaotest {

void DevolucaoTest::beforeClerk() {
    for (const char* f : {"db/demo/140_demo_titulo_receber.sql", "db/demo/230_demo_liquidacao.sql",
                          "db/demo/250_demo_instrucao.sql", "db/demo/900_demo_devolucao.sql"})
        sql(testsupport::sourceFile(f));
}

void DevolucaoTest::TearDown() {
    fecha();
    ClerkTest::TearDown();
}

returns::TF_DevolucaoMercadoria* DevolucaoTest::abre(int tipo, bool integral) {
    fecha();
    c = plat::Form::create<returns::TF_DevolucaoMercadoria>();
    returns::F_DevolucaoMercadoria = c;
    c->showForm();
    // The server's day may be behind the workstation's.
    c->DateEdit1->setDate(QDate::currentDate().addDays(-7));
    c->RG_TipoDevolucao->setItemIndex(tipo);
    c->RG_Extensao->setItemIndex(integral ? 1 : 0);
    c->edit_pedido->setText(QStringLiteral("99001"));
    // The exit handler is called directly because setText alone moves no focus.
    c->edit_pedidoExit();
    c->AtualizaGrid();
    return c;
}

void DevolucaoTest::fecha() {
    if (c)
        c->release();
    c = nullptr;
}

void DevolucaoTest::move(const QList<qint64>& produtos) {
    plat::Query& q = *c->Q_ItemNota;
    plat::DBGrid* g = c->DBGrid1;
    // Rows still selected from an earlier call would otherwise be moved along with the new ones.
    g->clearSelection();
    for (int r = 0; r < q.recordCount(); ++r) {
        q.setRecNo(r + 1);
        const qint64 p = q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asInteger();
        if (produtos.isEmpty() || produtos.contains(p))
            g->setCurrentRowSelected(true);
    }
    c->SpeedButton3Click();
}

QStringList DevolucaoTest::work(const char* coluna) const {
    plat::Query& w = *c->Q_WorkItemPedido;
    QStringList out;
    const int i = w.fieldByName(QString::fromLatin1(coluna)).index();
    for (int r = 0; r < w.recordCount(); ++r)
        out << QString::number(w.valueAt(r, i).toDouble(), 'f', 2);
    return out;
}

double DevolucaoTest::total(const char* coluna) const {
    return c->totalWork(coluna);
}

std::string DevolucaoTest::conta(const std::string& tabela, const std::string& filtro) {
    return admin("select count(*) from " + tabela + " where " + filtro);
}

}  // namespace devolucaotest
