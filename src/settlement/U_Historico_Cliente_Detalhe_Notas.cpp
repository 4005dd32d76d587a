/*
 * Read-only window listing the items of one invoice in a grid, with the invoice totals in a
 * footer. The constructor only prepares the query, the grid and empty total labels; the data is
 * read when the window shows, so the query parameter must be bound before that. Opening the query
 * triggers the hook that formats its fields, and the totals are then taken from the same result.
 */
#include "settlement/U_Historico_Cliente_Detalhe_Notas.h"

#include <QHBoxLayout>

#include "core/Fmt.h"
#include "db/Field.h"
#include "settlement/HistoricoClienteAbasSql.h"

namespace settlement {

TF_Historico_Cliente_Detalhe_Notas* F_Historico_Cliente_Detalhe_Notas = nullptr;

namespace {
// Quantities show no decimals, so a fraction is rounded on screen only. The final 0 in the pattern
// makes a zero appear as 0 instead of blank.
const QString kNotasQuantidade = QStringLiteral("###,###,##0");
const QString kNotasValor = QStringLiteral("###,###,##0.00");
const QString kNotasUnitario = QStringLiteral("##,###,###,##0.00");
}  // namespace

TF_Historico_Cliente_Detalhe_Notas::TF_Historico_Cliente_Detalhe_Notas(QWidget* owner)
    : forms::TF_Consult_Form(owner) {
    setObjectName(QStringLiteral("F_Historico_Cliente_Detalhe_Notas"));
    setCaption(QStringLiteral("Detalhes"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    Q_Itens_Nota.setName(QStringLiteral("Q_Itens_Nota"));
    Q_Itens_Nota.sql().setText(histsql::itensNota());
    // Runs after each open, when the fields exist to be formatted. It captures nothing, and the
    // formats it points to are file-level constants that outlive the window.
    Q_Itens_Nota.afterOpen = [](plat::DataSet& d) {
        const std::pair<const char*, const QString*> formatos[] = {
            {"QUANTIDADE", &kNotasQuantidade},
            {"QUANTIDADE_DEVOLVIDA", &kNotasQuantidade},
            {"PESO", &kNotasValor},
            {"DESCONTO", &kNotasValor},
            {"VALOR_TOTAL", &kNotasValor},
            {"VALOR_UNITARIO", &kNotasUnitario}};
        for (const auto& [campo, formato] : formatos)
            if (plat::Field* f = d.findField(QLatin1String(campo)))
                f->setDisplayFormat(*formato);
    };
    grdItens = new plat::DBGrid(QStringLiteral("grdItens"), body());
    grdItens->setColumns(
        {plat::GridColumn(QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 260),
         plat::GridColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 90),
         plat::GridColumn(QStringLiteral("PESO"), QStringLiteral("Peso"), 90),
         plat::GridColumn(QStringLiteral("QUANTIDADE_DEVOLVIDA"), QStringLiteral("Devoluções"), 90),
         plat::GridColumn(QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), 90),
         plat::GridColumn(QStringLiteral("VALOR_UNITARIO"), QStringLiteral("Valor Unitário"), 110),
         plat::GridColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Valor total"), 110)});
    // The grid follows the query through this data source, so it fills when FormShow opens the
    // query.
    grdItens->setDataSource(&DS_Itens_Nota);
    grdItens->setReadOnly(true);
    bodyLayout()->addWidget(grdItens, 1);
    auto* rodape = new QWidget(body());
    auto* h = new QHBoxLayout(rodape);
    h->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and an empty value label to the footer and returns the value label for
    // FormShow to fill. The caption's object name gets an extra "lb", as in lblbTotalPeso beside
    // lbTotalPeso, which keeps the two names distinct.
    auto total = [&](const char* nome, const char* rotulo) {
        h->addWidget(new plat::Label(QStringLiteral("lb") + QString::fromLatin1(nome),
                                     QString::fromUtf8(rotulo), rodape));
        auto* l = new plat::Label(QString::fromLatin1(nome), QString(), rodape);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
        h->addWidget(l);
        return l;
    };
    // The stretch comes before the labels so that the totals sit at the right edge.
    h->addStretch(1);
    lbTotalQuantidade = total("lbTotalQuantidade", "Quantidade");
    lbTotalPeso = total("lbTotalPeso", "Peso");
    lbTotalValor = total("lbTotalValor", "Valor total");
    bodyLayout()->addWidget(rodape);
    resize(900, 480);
}

void TF_Historico_Cliente_Detalhe_Notas::FormShow() {
    TF_Consult_Form::FormShow();
    // Closing first makes a window that is shown again read the items anew with the parameter's
    // current value.
    Q_Itens_Nota.close();
    Q_Itens_Nota.open();
    // The grand totals ride on every row; no row, no total.
    auto geral = [this](const char* campo) {
        if (Q_Itens_Nota.isEmpty())
            return 0.0;
        // Any row would do, so the one the query stands on after opening is read; a null total
        // counts as zero.
        const plat::Field& f = Q_Itens_Nota.fieldByName(QLatin1String(campo));
        return f.isNull() ? 0.0 : f.asFloat();
    };
    // These captions must be set after open(). An invoice without items shows formatted zeros, not
    // the empty captions from the constructor.
    lbTotalQuantidade->setCaption(
        plat::fmt::formatFloat(kNotasQuantidade, geral("QUANTIDADE_GERAL")));
    lbTotalPeso->setCaption(plat::fmt::formatFloat(kNotasValor, geral("PESO_GERAL")));
    lbTotalValor->setCaption(plat::fmt::formatFloat(kNotasUnitario, geral("TOTAL_GERAL")));
}

}  // namespace settlement
