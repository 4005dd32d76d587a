#include "frame/forms/U_PesquisaGlobal2.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Identifier.h"
#include "frame/forms/C_BotoesCaixa.h"
#include "frame/forms/C_Consult_Form5.h"
#include "ui/Application.h"

namespace forms {

LazyForm<TF_PesquisaGlobal2> F_PesquisaGlobal2;

namespace {

enum class LetterCase { Upper, Lower, AsTyped };

// The WHERE line of a search and the value bound to its parameter.
struct Criterio {
    QString line;
    plat::FieldType type;
    plat::Value value;
};

const QString kParam = QStringLiteral(":WordSearch");

bool isNumber(plat::FieldType t) {
    return t == plat::FieldType::Integer || t == plat::FieldType::Float ||
           t == plat::FieldType::Currency;
}

bool isDate(plat::FieldType t) {
    return t == plat::FieldType::Date || t == plat::FieldType::DateTime;
}

// A typed number ("1.234,5", "9", "-0,25"); Null when nothing was typed.
plat::Value numberOf(const QString& word) {
    if (word.isEmpty())
        return {};
    QString t = word;
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));  // thousands separators
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+(\.(\d*))?|\.(\d+))$)"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch())
        throw plat::ConvertError(QStringLiteral("'%1' não é um valor válido").arg(word));
    // Exact at four decimals or fewer, as money is; beyond them a double keeps the digits typed.
    if (m.capturedLength(3) + m.capturedLength(4) <= 4) {
        if (const auto c = plat::Currency::parse(t.toStdString()))
            return *c;
    }
    return t.toDouble();
}

// A typed date "dd/mm/yyyy", with an optional time; Null when nothing was typed.
plat::Value dateOf(const QString& word) {
    if (word.isEmpty())
        return {};
    if (const auto d = plat::fmt::strToDateTime(word))
        return *d;
    throw plat::ConvertError(QStringLiteral("'%1' não é uma data válida").arg(word));
}

QString withCase(LetterCase c, const QString& expression) {
    switch (c) {
        case LetterCase::Upper:
            return QStringLiteral("Upper(%1)").arg(expression);
        case LetterCase::Lower:
            return QStringLiteral("Lower(%1)").arg(expression);
        case LetterCase::AsTyped:
            break;
    }
    return expression;
}

QString wordWithCase(LetterCase c, const QString& word) {
    return c == LetterCase::Upper ? word.toUpper() : c == LetterCase::Lower ? word.toLower() : word;
}

// The column as the text a user reads in the grid, for the "LIKE" operators.
QString asText(const QString& column, plat::FieldType type) {
    if (isNumber(type))
        return QStringLiteral("REPLACE(CAST(%1 AS varchar), '.', ',')").arg(column);
    if (isDate(type))
        return QStringLiteral("TO_CHAR(%1, 'DD/MM/YYYY')").arg(column);
    if (type == plat::FieldType::String || type == plat::FieldType::Memo)
        return column;
    return QStringLiteral("CAST(%1 AS varchar)").arg(column);
}

// The word is always bound, never written into the statement. Numbers and
// dates compare as such; the "LIKE" operators, and every operator on a text
// column, compare text in the letter case chosen.
Criterio MontaCriterio(const QString& field, plat::FieldType type, const QString& operador,
                       LetterCase c, const QString& palavra) {
    const QString v = palavra.trimmed();
    const QString column = plat::quoteIdentifier(field);
    const bool contendo = operador == QLatin1String("Contendo");
    const bool iniciado = operador == QLatin1String("Iniciado");
    const bool finalizado = operador == QLatin1String("Finalizado");
    if (!contendo && !iniciado && !finalizado) {
        if (isNumber(type)) {
            return {QStringLiteral("WHERE %1 %2 %3").arg(column, operador, kParam),
                    plat::FieldType::Float, numberOf(v)};
        }
        if (isDate(type)) {
            // A day compares with the whole day; a time with the moment. (A bare
            // "date" would be the Oracle one, which keeps the time.)
            const QString expression =
                v.contains(QLatin1Char(':'))
                    ? column
                    : QStringLiteral("CAST(%1 AS pg_catalog.date)").arg(column);
            return {QStringLiteral("WHERE %1 %2 %3").arg(expression, operador, kParam),
                    plat::FieldType::DateTime, dateOf(v)};
        }
    }
    const QString w = wordWithCase(c, v);
    const QString value = contendo     ? QLatin1Char('%') + w + QLatin1Char('%')
                          : iniciado   ? w + QLatin1Char('%')
                          : finalizado ? QLatin1Char('%') + w
                                       : w;
    const QString predicado =
        contendo || iniciado || finalizado ? QStringLiteral("LIKE") : operador;
    return {
        QStringLiteral("WHERE %1 %2 %3").arg(withCase(c, asText(column, type)), predicado, kParam),
        plat::FieldType::String, value};
}

int lastLineWith(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size(); i-- > 0;) {
        if (lines[i].contains(marker))
            return int(i);
    }
    return -1;
}

}  // namespace

// ---------------------------------------------------------------- field search

TF_PesquisaCampos::TF_PesquisaCampos(QWidget* owner, const QString& name,
                                     const QStringList& operators)
    : TF_PesquisaBase(owner, name) {
    Panel1 = new plat::Panel(QStringLiteral("Panel1"), body());
    // The field, operator and letter case on one line, the word below them
    // as wide as the dialog.
    auto* lines = new QVBoxLayout(Panel1);
    auto* row = new QHBoxLayout;
    lines->addLayout(row);
    ComboBox1 = new plat::ComboBox(QStringLiteral("ComboBox1"), Panel1);
    ComboBox2 = new plat::ComboBox(QStringLiteral("ComboBox2"), Panel1);
    ComboBox2->setItems(operators);
    Word_Search = new plat::Edit(QStringLiteral("Word_Search"), Panel1);
    row->addWidget(ComboBox1);
    row->addWidget(ComboBox2);
    CriaBotoesCaixa(Panel1, row, RadioMaiuscula, RadioMinuscula, RadioIdentico);
    RadioMaiuscula->setChecked(true);
    row->addStretch();
    lines->addWidget(Word_Search);
    bodyLayout()->insertWidget(0, Panel1);
    setSearchPanel(Panel1);
}

void TF_PesquisaCampos::listFields(int defaultField, int defaultOperator) {
    QStringList names;
    fieldTypes_.clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const plat::Field& f = Query->field(i);
        names << f.fieldName();
        fieldTypes_.insert(f.fieldName(), f.dataType());
    }
    ComboBox1->setItems(names);
    ComboBox1->setItemIndex(defaultField - 1);
    ComboBox2->setItemIndex(defaultOperator - 1);
}

void TF_PesquisaCampos::setCriterion() {
    const LetterCase c = RadioMaiuscula->isChecked()   ? LetterCase::Upper
                         : RadioMinuscula->isChecked() ? LetterCase::Lower
                                                       : LetterCase::AsTyped;
    const QString field = ComboBox1->text();
    const Criterio criterio =
        MontaCriterio(field, fieldTypes_.value(field, plat::FieldType::String), ComboBox2->text(),
                      c, Word_Search->text());
    QStringList lines = Query->sql().lines();
    const int where = lastLineWith(lines, ClausulaWhere);
    int order = lastLineWith(lines, ClausulaOrderBy);
    if (order < 0)
        order = int(lines.size());
    int at = order;
    if (where >= 0 && where < order) {
        lines.erase(lines.begin() + where, lines.begin() + order);  // the old criterion
        at = where;
    }
    lines.insert(at, ClausulaWhere);
    lines.insert(at + 1, criterio.line);
    Query->sql().setLines(lines);
    plat::Param& p = Query->paramByName(kParam.mid(1));
    p.setDataType(criterio.type);
    p.setValue(criterio.value);
}

void TF_PesquisaCampos::acceptSingleHit() {
    if (Query->isEmpty())
        return;
    Query->first();
    int rows = 0;
    while (!Query->eof()) {
        if (++rows == 2) {
            Query->first();
            return;
        }
        Query->next();
    }
    B_OK->click();
}

void TF_PesquisaCampos::enableWithWord(QWidget* button) {
    button->setEnabled(false);
    Word_Search->onChange = [this, button](QWidget&) {
        button->setEnabled(!Word_Search->text().isEmpty());
    };
}

void TF_PesquisaCampos::orderByColumn(const plat::GridColumn& column) {
    if (const plat::Field* f = Query->findField(column.fieldName))
        OrdenaPorCampo(*Query, f->fieldName(), QString(), true);
}

// ---------------------------------------------------------------- TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* owner)
    : TF_PesquisaCampos(
          owner, QStringLiteral("F_PesquisaGlobal2"),
          {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
           QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
           QStringLiteral(">="), QStringLiteral("<>")}) {
    DBGrid1 = addDBGrid();
    DBGrid1->onTitleClick = [this](plat::DBGrid&, const plat::GridColumn& c) { orderByColumn(c); };
    B_Pesquisa = ToolBar1->insertButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                        QString(), B_OK);
    B_Pesquisa->onClick = [this](QWidget&) { B_PesquisaClick(); };
}

void TF_PesquisaGlobal2::B_PesquisaClick() {
    plat::WaitCursor wait;
    setCriterion();
    Query->open();
}

void TF_PesquisaGlobal2::FormShow() {
    if (Panel1->isVisibleTo(this))
        Word_Search->setFocus();
    else
        DBGrid1->setFocus();
}

plat::Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style) {
    // PostgreSQL wants a name for the derived table.
    openStatement({QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") X"), ClausulaWhere,
                   ClausulaOrderBy});
    const bool search = Style == pgWordSearch;
    B_Pesquisa->setVisible(search);
    Panel1->setVisible(search);
    Pesquisar1->setEnabled(search);
    if (search)
        listFields(DefaultField, DefaultOperator);
    return showModalFor(ResultField);
}

}  // namespace forms
