/*
 * Opens the settlement workbench, alone or from a goods-return console, and drives it through its
 * fields and grid. Both openings leave the form in w, which the other helpers use unchecked, so
 * one of them comes first. Each opening closes whatever the previous one left.
 */
#include "settlement/LiquidacaoFixture.h"

#include <QItemSelectionModel>

#include "db/Database.h"
#include "module/Library.h"
#include "settlement/U_DevolucaoMercadoriaAssistente_Telas.h"
#include "support/DemoData.h"

namespace liquidacaotest {

void LiquidacaoTest::beforeClerk() {
    sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    sql(testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
}

void LiquidacaoTest::TearDown() {
    // The forms are released before the base fixture takes down what it set up.
    fecha();
    ClerkTest::TearDown();
}

settlement::TF_Recebimento_Titulo* LiquidacaoTest::abre() {
    fecha();
    w = plat::Form::create<settlement::TF_Recebimento_Titulo>();
    // Set before the form is shown, so code that reaches the workbench through the global finds
    // this one.
    settlement::F_Recebimento_Titulo = w;
    w->showForm();
    return w;
}

settlement::TF_Recebimento_Titulo* LiquidacaoTest::abreDevolucao(bool integral) {
    fecha();
    console = plat::Form::create<returns::TF_DevolucaoMercadoria>();
    returns::F_DevolucaoMercadoria = console;
    // The console is filled in before it is handed over to prepare the workbench.
    console->codigo_cliente = 19801;
    console->RG_TipoDevolucao->setItemIndex(0);
    console->RG_Extensao->setItemIndex(integral ? 1 : 0);
    w = returns::PreparaRecebimentoTitulo(console);
    w->showForm();
    return w;
}

// Clearing both pointers lets this run again harmlessly, as it does on opening and at teardown.
// The workbench goes before the console it was prepared from.
void LiquidacaoTest::fecha() {
    if (w)
        w->release();
    w = nullptr;
    if (console)
        console->release();
    console = nullptr;
}

void LiquidacaoTest::insereChaves(const QList<qint64>& chaves) {
    for (qint64 c : chaves) {
        w->Edit1->setText(QString::number(c));
        w->Edit1Exit();
    }
}

// A title not in the list is a fatal failure, but gtest leaves just this function; the caller's
// next steps still run.
void LiquidacaoTest::posiciona(qint64 chave) {
    plat::Query& q = *w->Q_Titulo_Aberto;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                         {plat::Value(static_cast<long long>(chave))}));
}

void LiquidacaoTest::seleciona(const QList<qint64>& chaves) {
    plat::GridView* g = w->DBGrid3;
    for (qint64 c : chaves) {
        posiciona(c);
        // recNo counts from 1 and grid rows from 0, so the first record is row 0.
        g->focusRow(w->Q_Titulo_Aberto->recNo() - 1);
        // Select without Clear adds the row to the selection instead of replacing it.
        g->selectionModel()->select(g->currentIndex(),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void LiquidacaoTest::tipo(int codigo) {
    w->Edit3->setText(QString::number(codigo));
    w->Edit3Exit();
}

// A query not yet open gives an empty list.
QStringList LiquidacaoTest::pendentes() const {
    plat::Query& q = *w->Q_Titulo_Aberto;
    QStringList out;
    if (!q.active())
        return out;
    const int c = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, c).toString();
    return out;
}

}  // namespace liquidacaotest
