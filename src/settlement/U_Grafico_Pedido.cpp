/*
 * Draws a line chart from a query and prints it on request. The constructor sets the SQL but reads
 * nothing; FormShow runs the query and turns its rows into chart points, so the parameters must be
 * bound before the window is shown.
 */
#include "settlement/U_Grafico_Pedido.h"

#include "db/Field.h"
#include "settlement/HistoricoClienteAbasSql.h"

namespace settlement {

TF_Grafico_Pedido::TF_Grafico_Pedido(QWidget* owner) : forms::TF_Single_Form(owner) {
    setObjectName(QStringLiteral("F_Grafico_Pedido"));
    setCaption(QStringLiteral("Gráfico Pedido"));
    Q_Grafico.setName(QStringLiteral("Q_Grafico"));
    Q_Grafico.sql().setText(histsql::graficoPedido());
    B_Imprime = ToolBar1->insertButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprime o relatório"), B_Sair);
    B_Imprime->onClick = [this](QWidget&) { B_ImprimeClick(); };
    DBChart1 = new plat::Chart(QStringLiteral("DBChart1"), plat::Chart::Kind::Line, body());
    DBChart1->footer = QStringLiteral("Período");
    DBChart1->valueFormat = QStringLiteral("###,###,##0.00");
    bodyLayout()->addWidget(DBChart1, 1);
    resize(900, 600);
}

void TF_Grafico_Pedido::FormShow() {
    TF_Single_Form::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
    Q_Grafico.close();
    Q_Grafico.open();
    // All rows are brought in before recordCount() bounds the loop, so that no month is left off
    // the line.
    Q_Grafico.fetchAll();
    // Column positions are looked up once here, as valueAt() takes indexes and not names.
    const int x = Q_Grafico.fieldByName(QStringLiteral("ANO_MES")).index();
    const int rotulo = Q_Grafico.fieldByName(QStringLiteral("LABEL")).index();
    const int valor = Q_Grafico.fieldByName(QStringLiteral("VALOR")).index();
    std::vector<plat::ChartPoint> pontos;
    for (int r = 0; r < Q_Grafico.recordCount(); ++r) {
        const plat::Value v = Q_Grafico.valueAt(r, valor);
        // A null total is plotted as 0, which keeps the month on the line instead of leaving a
        // gap.
        pontos.push_back({Q_Grafico.valueAt(r, x).toDouble(),
                          Q_Grafico.valueAt(r, rotulo).toString(),
                          v.isNull() ? 0.0 : v.toDouble()});
    }
    DBChart1->setPoints(std::move(pontos));
}

void TF_Grafico_Pedido::B_ImprimeClick() {
    DBChart1->printWithSetup();
}

}  // namespace settlement
