#include "frame/forms/C_Consult_Form5.h"

#include "db/Identifier.h"
#include "db/Query.h"
#include "ui/Application.h"
#include "ui/DBGrid.h"

namespace forms {

TF_Consult_Form5::TF_Consult_Form5(QWidget* owner) : TF_Single_Form5(owner) {
    B_Sair->setHint(QStringLiteral("Fechar a janela"));
    B_Localiza = ToolBar1->insertButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza um registro"), B_Sair);
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };
    b_detalhe =
        ToolBar1->insertButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"), B_Sair);
    b_imprime = ToolBar1->insertButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir os dados da consulta"), B_Sair);
    b_grafico = ToolBar1->insertButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                       QStringLiteral("Exibir o gráfico da consulta"), B_Sair);
    b_grafico->setVisible(false);
}

void TF_Consult_Form5::B_LocalizaClick() {
    defocusControl();
}

void OrdenaPorCampo(plat::Query& query, const QString& field, const QString& direction,
                    bool whereOnlyWhenNoMarker) {
    static const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
    static const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
    QStringList lines = query.sql().lines();
    qsizetype last = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].contains(orderMarker))
            last = i;
    }
    if (last >= 0) {
        lines = lines.mid(0, last);
    } else if (!whereOnlyWhenNoMarker || !query.sql().text().contains(whereMarker)) {
        lines << whereMarker;
    }
    lines << orderMarker;
    QString order = QStringLiteral("ORDER BY ") + plat::quoteIdentifier(field);
    if (!direction.isEmpty())
        order += QLatin1Char(' ') + direction;
    lines << order;
    plat::WaitCursor wait;
    query.close();
    query.sql().setLines(lines);
    query.open();
}

void TF_Consult_Form5::CliqueTitulo(plat::DBGrid& grid, const plat::GridColumn& column) {
    auto* query = dynamic_cast<plat::Query*>(grid.dataSet());
    plat::Field* f = query ? query->findField(column.fieldName) : nullptr;
    if (!f)
        return;
    OrdenaPorCampo(*query, f->fieldName(), QString(), false);
}

}  // namespace forms
