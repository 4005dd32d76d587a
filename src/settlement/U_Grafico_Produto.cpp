/*
 * Draws a horizontal bar chart of quantities from a data set supplied by the caller and prints it
 * on request. The form has no query: setProdutos copies the rows into chart points, while FormShow
 * merely maximises the window.
 */
#include "settlement/U_Grafico_Produto.h"

#include "db/Field.h"

namespace settlement {

TF_Grafico_Produto::TF_Grafico_Produto(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Grafico_Produto"));
    setCaption(QStringLiteral("Gráfico Produto"));
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime o relatório"), B_Sair);
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    DBChart1 =
        new plat::Chart(QStringLiteral("DBChart1"), plat::Chart::Kind::HorizontalBar, body());
    DBChart1->footer = QStringLiteral("Quantidades");
    DBChart1->valueFormat = QStringLiteral("#,##0");
    bodyLayout()->addWidget(DBChart1, 1);
    resize(900, 600);
}

void TF_Grafico_Produto::setProdutos(plat::DataSet& produtos) {
    std::vector<plat::ChartPoint> pontos;
    // A closed data set gives no points, and passing that empty list on replaces whatever the
    // chart showed before.
    if (produtos.active()) {
        produtos.fetchAll();
        const int rotulo = produtos.fieldByName(QStringLiteral("LABEL")).index();
        const int quantidade = produtos.fieldByName(QStringLiteral("QUANTIDADE")).index();
        for (int r = 0; r < produtos.recordCount(); ++r) {
            const plat::Value q = produtos.valueAt(r, quantidade);
            // The row number serves as the bar's position, so rows 0, 1 and 2 keep the data set's
            // order. A null quantity becomes a bar of 0.
            pontos.push_back({double(r), produtos.valueAt(r, rotulo).toString(),
                              q.isNull() ? 0.0 : q.toDouble()});
        }
    }
    DBChart1->setPoints(std::move(pontos));
}

void TF_Grafico_Produto::FormShow() {
    TF_Single_Form::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_Grafico_Produto::B_ImprimeClick() {
    DBChart1->printWithSetup();
}

}  // namespace settlement
