#include "frame/forms/U_PesquisaGlobal5.h"

#include "db/Identifier.h"
#include "db/Query.h"
#include "ui/Application.h"

namespace forms {

LazyForm<TF_PesquisaGlobal5> F_PesquisaGlobal5;

QStringList OperadoresPesquisa5() {
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

namespace {

const QString kRowId = QStringLiteral("ROWID");

// The caller's order field as the result names it. Field names are found in
// any letter case everywhere else; a statement read without rows tells the
// name the server reports, which the quoted ORDER BY must match exactly.
QString campoDaOrdem(const QString& sql, const QString& orderField) {
    plat::Query colunas(QStringLiteral("Data_Base"));
    colunas.sql().setLines({QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(") X LIMIT 0")});
    colunas.open();
    const plat::Field* f = colunas.findField(orderField);
    return f ? f->fieldName() : orderField;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* owner)
    : TF_PesquisaCampos(owner, QStringLiteral("F_PesquisaGlobal5"), OperadoresPesquisa5()) {
    DBGrid1 = addDBGrid();
    DBGrid1->onTitleClick = [this](plat::DBGrid&, const plat::GridColumn& c) { orderByColumn(c); };
    B_Localiza = ToolBar1->insertButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza um registro"), B_OK);
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };
    enableWithWord(B_Localiza);
    // A caller may select ROWID for its own use: it never shows.
    Query->afterOpen = [](plat::DataSet& ds) {
        if (plat::Field* f = ds.findField(kRowId))
            f->setVisible(false);
    };
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    plat::WaitCursor wait;
    setCriterion();
    Query->open();
    acceptSingleHit();
}

void TF_PesquisaGlobal5::FormShow() {
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

plat::Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style,
                                     const QString& OrderField) {
    // PostgreSQL wants a name for the derived table.
    QStringList lines = {QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") X"),
                         ClausulaWhere, ClausulaOrderBy};
    if (!OrderField.trimmed().isEmpty()) {
        lines << QStringLiteral("ORDER BY ") +
                     plat::quoteIdentifier(campoDaOrdem(SQL, OrderField.trimmed()));
    }
    openStatement(lines);
    const bool search = Style == pgWordSearch;
    B_Localiza->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    Tag = search ? 1 : 0;
    if (search) {
        listFields(DefaultField, DefaultOperator);
        const int rowId = ComboBox1->findText(kRowId, Qt::MatchFixedString);
        if (rowId >= 0)
            ComboBox1->removeItem(rowId);
    }
    return showModalFor(ResultField);
}

}  // namespace forms
