#include "settlement/LiquidacaoFixture.h"

#include <QItemSelectionModel>

#include "db/Database.h"
#include "module/Library.h"
#include "support/DemoData.h"

namespace liquidacaotest {

void LiquidacaoTest::beforeClerk() {
    sql(testsupport::sourceFile("db/demo/140_demo_titulo_receber.sql"));
    sql(testsupport::sourceFile("db/demo/230_demo_liquidacao.sql"));
}

void LiquidacaoTest::TearDown() {
    fecha();
    ClerkTest::TearDown();
}

settlement::TF_Recebimento_Titulo* LiquidacaoTest::abre() {
    fecha();
    w = plat::Form::create<settlement::TF_Recebimento_Titulo>();
    settlement::F_Recebimento_Titulo = w;
    w->showForm();
    return w;
}

settlement::TF_Recebimento_Titulo* LiquidacaoTest::abreDevolucao(bool integral) {
    fecha();
    console = plat::Form::create<returns::TF_DevolucaoMercadoria>();
    returns::F_DevolucaoMercadoria = console;
    console->codigo_cliente = 19801;
    console->RadioGroup1->setItemIndex(0);
    console->RadioGroup2->setItemIndex(integral ? 1 : 0);
    w = plat::Form::create<settlement::TF_Recebimento_Titulo>(console);
    settlement::F_Recebimento_Titulo = w;
    w->devolucao = true;
    w->devolucao_integral = console->devolucaoIntegral();
    w->Q_Local->close();
    w->Q_Local->sql().setText(w->Q_Empresa->sql().text());
    w->Q_Local->open();
    w->Q_Empresa->open();
    w->DBLookupComboBox1->setKeyValue(plat::Value(0));
    w->DBLookupComboBox3->setKeyValue(plat::Value(0));
    w->DataBase->setDate(QDate::currentDate());
    w->ComboBox1->setItemIndex(2);
    w->ComboBox1Change();
    w->Edit2->setText(QStringLiteral("19801"));
    w->Label2->setCaption(QStringLiteral("Cooperativa Agrícola Vale do Sapucaí"));
    for (QWidget* c :
         std::initializer_list<QWidget*>{w->DBLookupComboBox1, w->DBLookupComboBox3, w->DataBase,
                                         w->ComboBox1, w->Edit2, w->Edit_Mes, w->b_cliente})
        c->setEnabled(false);
    w->showForm();
    return w;
}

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

void LiquidacaoTest::posiciona(qint64 chave) {
    plat::Query& q = *w->Q_Titulo_Aberto;
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"),
                         {plat::Value(static_cast<long long>(chave))}));
}

void LiquidacaoTest::seleciona(const QList<qint64>& chaves) {
    plat::GridView* g = w->DBGrid3;
    for (qint64 c : chaves) {
        posiciona(c);
        g->focusRow(w->Q_Titulo_Aberto->recNo() - 1);
        g->selectionModel()->select(g->currentIndex(),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void LiquidacaoTest::tipo(int codigo) {
    w->Edit3->setText(QString::number(codigo));
    w->Edit3Exit();
}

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
