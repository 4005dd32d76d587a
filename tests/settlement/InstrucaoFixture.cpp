/*
 * Opens and drives the instruction batch for the settlement tests, either alone or prepared from a
 * goods-return console, over demo rows loaded by beforeClerk. Both ways of opening first release
 * whatever was open, then leave the new form in w, which the typing, searching, selecting and
 * reading helpers use without a null check. One of the two must therefore run before any of those
 * helpers.
 */
#include "settlement/InstrucaoFixture.h"

#include <QItemSelectionModel>

#include "module/Library.h"
#include "settlement/U_DevolucaoMercadoriaAssistente_Instrucao.h"
#include "support/DemoData.h"

namespace instrucaotest {

void InstrucaoTest::beforeClerk() {
    sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    sql(testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
    sql(testsupport::sourceFile("db/demo/250_demo_instrucao.sql"));
    // The return document the console holds while the batch runs.
    sql("insert into talda_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido_devolvido, "
        "tipo_devolucao) values (7001, 90401, 'D')");
}

void InstrucaoTest::TearDown() {
    // The forms are released before the base fixture tears down what it set up.
    fecha();
    ClerkTest::TearDown();
}

settlement::TF_Instrucao_Titulo* InstrucaoTest::abre() {
    fecha();
    w = plat::Form::create<settlement::TF_Instrucao_Titulo>();
    settlement::F_Instrucao_Titulo = w;
    w->DBLookupComboBox1->setKeyValue(plat::Value(1));
    w->showForm();
    return w;
}

settlement::TF_Instrucao_Titulo* InstrucaoTest::abreDevolucao(const QString& instrucao,
                                                              bool integral) {
    fecha();
    console = plat::Form::create<returns::TF_DevolucaoMercadoria>();
    returns::F_DevolucaoMercadoria = console;
    console->codigo_cliente = 19801;
    console->sequencial_pedido = 90401;
    console->id_devolucao_pedido = 7001;
    console->RG_TipoDevolucao->setItemIndex(0);
    console->RG_Extensao->setItemIndex(integral ? 1 : 0);
    // The console must already hold the customer, order, return and choices here, because the
    // batch is prepared from it. Its return 7001 is the row beforeClerk inserted.
    w = returns::PreparaInstrucaoTitulo(console, instrucao, false);
    w->showForm();
    return w;
}

// The null checks and resets let this run repeatedly, as when a test opens the batch twice and
// TearDown then closes it again.
void InstrucaoTest::fecha() {
    if (w)
        w->release();
    w = nullptr;
    if (console)
        console->release();
    console = nullptr;
}

void InstrucaoTest::instrucao(int codigo) {
    w->Edit_Instrucao->setText(QString::number(codigo));
    // The exit handler is called directly, and a refused code leaves it as a SilentAbort.
    w->Edit_InstrucaoExit();
}

void InstrucaoTest::pesquisaNumeros() {
    w->ComboBox1->setItemIndex(w->ComboBox1->items().indexOf(QStringLiteral("Numero")));
    w->ComboBox2->setItemIndex(w->ComboBox2->items().indexOf(QStringLiteral("Iniciado")));
    w->RadioIdentico->setChecked(true);
    w->Word_Search->setText(QStringLiteral("IN-"));
    w->B_PesquisaClick();
}

void InstrucaoTest::seleciona(const QList<qint64>& chaves) {
    plat::Query& q = *w->Q_Titulo;
    plat::GridView* g = w->DBGrid1;
    g->clearSelection();
    const int c = q.fieldByName(QStringLiteral("Chave")).index();
    for (qint64 chave : chaves) {
        for (int r = 0; r < q.recordCount(); ++r) {
            if (q.valueAt(r, c).toInt() != chave)
                continue;
            g->focusRow(r);
            // Select adds the whole row to those already marked, so earlier keys stay selected. A
            // key that is not in the list is skipped silently.
            if (chaves.size() > 1)
                g->selectionModel()->select(
                    g->currentIndex(), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // A single key must end as the current row with nothing marked, which exercises the path for
    // the current title.
    if (chaves.size() == 1)
        g->clearSelection();
}

namespace {
QStringList chaves(const plat::Query& q, const char* campo) {
    QStringList out;
    if (!q.active())
        return out;
    const int c = q.fieldByName(QLatin1String(campo)).index();
    for (int r = 0; r < q.recordCount(); ++r)
        out << q.valueAt(r, c).toString();
    return out;
}
}  // namespace

QStringList InstrucaoTest::titulos() const {
    return chaves(*w->Q_Titulo, "Chave");
}

QStringList InstrucaoTest::instrucoes() const {
    return chaves(*w->Q_Instrucao, "SEQUENCIAL_TITULO_RECEBER");
}

}  // namespace instrucaotest
