#include "frame/forms/C_FiltroGlobal2.h"

#include <QGridLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/Identifier.h"
#include "ui/Dialogs.h"

namespace forms {

namespace {

const QString kWhere = QStringLiteral("/* Clausula WHERE */");
const QString kOrder = QStringLiteral("/* Clausula ORDER BY */");

QString sqlOperator(const QString& op) {
    if (op == QLatin1String("ENTRE"))
        return QStringLiteral("BETWEEN");
    if (op == QLatin1String("INICIADO") || op == QLatin1String("FINALIZADO") ||
        op == QLatin1String("CONTENDO")) {
        return QStringLiteral("LIKE");
    }
    if (op == QLatin1String("IGUAL"))
        return QStringLiteral("=");
    if (op == QLatin1String("MAIOR"))
        return QStringLiteral(">");
    if (op == QLatin1String("MAIOR IGUAL"))
        return QStringLiteral(">=");
    if (op == QLatin1String("MENOR"))
        return QStringLiteral("<");
    if (op == QLatin1String("MENOR IGUAL"))
        return QStringLiteral("<=");
    if (op == QLatin1String("DIFERENTE"))
        return QStringLiteral("<>");
    if (op == QLatin1String("NULO"))
        return QStringLiteral("IS NULL");
    if (op == QLatin1String("DENTRO"))
        return QStringLiteral("IN");
    return op;
}

// A typed value for a field: a date for a date field, a number for a number
// field, else the text. Refuses what the field cannot hold.
plat::Value typed(const plat::Field* f, QString text) {
    if (f && f->isDateTime()) {
        const auto date = plat::fmt::strToDateTime(text);
        if (!date) {
            plat::messageDlg(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        return plat::Value(*date);
    }
    if (f && f->isNumeric()) {
        const auto number = plat::fmt::strToCurrency(text);
        if (!number) {
            plat::messageDlg(QStringLiteral("Valor Inválido!\nInforme um número."),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        return plat::Value(*number);
    }
    // A text typed between apostrophes, as the old screens asked, loses them.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) &&
        text.endsWith(QLatin1Char('\''))) {
        text = text.mid(1, text.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return plat::Value(text);
}

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner)
    : TFilter(owner),
      Q_Criterio(std::make_unique<plat::Query>(QStringLiteral("Data_base"))),
      QryTeste(std::make_unique<plat::Query>(QStringLiteral("Data_Base"))) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    setCaption(QStringLiteral("Filtro"));
    QryTeste->setReadOnlyStatement(true);
    Q_Criterio->setName(QStringLiteral("Q_Criterio"));
    Q_Criterio->sql().setLines(
        {QStringLiteral("select  rpad(' ',2) conector,"), QStringLiteral("rpad(' ',30) campo,"),
         QStringLiteral("rpad(' ',15) operador,"), QStringLiteral("rpad(' ',40) valor1,"),
         QStringLiteral("rpad(' ',40) valor2"), QStringLiteral("from dual"),
         QStringLiteral("where 1 = 0")});
    Upd_Criterio.insertSql().setText(QStringLiteral("/* as linhas ficam na memória */"));
    Upd_Criterio.modifySql().setText(QStringLiteral("/* as linhas ficam na memória */"));
    Upd_Criterio.deleteSql().setText(QStringLiteral("/* as linhas ficam na memória */"));
    Q_Criterio->setUpdateObject(&Upd_Criterio);
    DS_Criterio.setDataSet(Q_Criterio.get());
    Q_Criterio->onNewRecord = [this](plat::DataSet& ds) {
        ds.fieldByName(QStringLiteral("CONECTOR")).setAsString(QStringLiteral("E"));
        ds.fieldByName(QStringLiteral("OPERADOR")).setAsString(QStringLiteral("IGUAL"));
        if (ds.fieldByName(QStringLiteral("CAMPO")).asString().trimmed().isEmpty()) {
            ds.fieldByName(QStringLiteral("CAMPO")).setAsString(CampoDefault);
        }
    };

    auto* grid = new QGridLayout();
    bodyLayout()->addLayout(grid);
    grid->addWidget(
        new plat::Label(QStringLiteral("Label1"), QStringLiteral("Critério de Seleção"), body()), 0,
        0);
    grid->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Campo"), body()), 0,
                    1);
    grid->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Operador"), body()),
                    0, 2);
    grid->addWidget(new plat::Label(QStringLiteral("Label4"), QStringLiteral("Valor"), body()), 0,
                    3);
    DBComboBox3 = new plat::DBComboBox(QStringLiteral("DBComboBox3"), body());
    DBComboBox3->setItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = new plat::DBComboBox(QStringLiteral("DBComboBox1"), body());
    DBComboBox2 = new plat::DBComboBox(QStringLiteral("DBComboBox2"), body());
    DBComboBox2->setItems(
        {QStringLiteral("CONTENDO"), QStringLiteral("DENTRO"), QStringLiteral("DIFERENTE"),
         QStringLiteral("ENTRE"), QStringLiteral("FINALIZADO"), QStringLiteral("IGUAL"),
         QStringLiteral("INICIADO"), QStringLiteral("MAIOR"), QStringLiteral("MAIOR IGUAL"),
         QStringLiteral("MENOR"), QStringLiteral("MENOR IGUAL"), QStringLiteral("NULO")});
    DBEdit1 = new plat::DBEdit(QStringLiteral("DBEdit1"), body());
    DBEdit2 = new plat::DBEdit(QStringLiteral("DBEdit2"), body());
    grid->addWidget(DBComboBox3, 1, 0);
    grid->addWidget(DBComboBox1, 1, 1);
    grid->addWidget(DBComboBox2, 1, 2);
    grid->addWidget(DBEdit1, 1, 3);
    grid->addWidget(DBEdit2, 1, 4);
    DBCtrlGrid1 = new plat::DBGrid(QStringLiteral("DBCtrlGrid1"), body());
    DBCtrlGrid1->setReadOnly(true);
    DBCtrlGrid1->setColumns(
        {{QStringLiteral("CONECTOR"), QStringLiteral("Critério de Seleção"), 50},
         {QStringLiteral("CAMPO"), QStringLiteral("Campo"), 160},
         {QStringLiteral("OPERADOR"), QStringLiteral("Operador"), 100},
         {QStringLiteral("VALOR1"), QStringLiteral("Valor"), 140},
         {QStringLiteral("VALOR2"), QString(), 140}});
    DBCtrlGrid1->setMinimumHeight(8 * 20);
    bodyLayout()->addWidget(DBCtrlGrid1, 1);
    DBNavigator1 = new plat::Navigator(QStringLiteral("DBNavigator1"), body(),
                                       {plat::Navigator::Insert, plat::Navigator::Delete});
    DBNavigator1->confirmDelete = false;
    bodyLayout()->addWidget(DBNavigator1);

    DBComboBox3->setDataField(&DS_Criterio, QStringLiteral("CONECTOR"));
    DBComboBox1->setDataField(&DS_Criterio, QStringLiteral("CAMPO"));
    DBComboBox2->setDataField(&DS_Criterio, QStringLiteral("OPERADOR"));
    DBEdit1->setDataField(&DS_Criterio, QStringLiteral("VALOR1"));
    DBEdit2->setDataField(&DS_Criterio, QStringLiteral("VALOR2"));
    DBCtrlGrid1->setDataSource(&DS_Criterio);
    DBNavigator1->setDataSource(&DS_Criterio);
    DS_Criterio.listen([this](plat::DataEvent e, plat::Field* f) {
        if (e == plat::DataEvent::Scrolled || e == plat::DataEvent::Opened ||
            e == plat::DataEvent::DataChanged ||
            (e == plat::DataEvent::FieldChanged && f &&
             f->fieldName().compare(QLatin1String("operador"), Qt::CaseInsensitive) == 0)) {
            editorsFollowOperator();
        }
    });
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() {
    // The data-aware controls go before the criteria's data source they are
    // linked to (members die before the base deletes its children).
    delete body();
}

void TF_FiltroGlobal2::editorsFollowOperator() {
    if (!Q_Criterio->active() || Q_Criterio->isEmpty())
        return;
    const QString op = Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
    DBEdit1->setReadOnly(op == QLatin1String("NULO"));
    DBEdit1->setCursor(op == QLatin1String("NULO") ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    DBEdit2->setReadOnly(op != QLatin1String("ENTRE"));
    if (!Q_Criterio->editing())
        return;
    // Values the operator does not use go away.
    if (op == QLatin1String("NULO")) {
        if (!Q_Criterio->fieldByName(QStringLiteral("VALOR1")).isNull())
            Q_Criterio->fieldByName(QStringLiteral("VALOR1")).clear();
        if (!Q_Criterio->fieldByName(QStringLiteral("VALOR2")).isNull())
            Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
    } else if (op != QLatin1String("ENTRE") &&
               !Q_Criterio->fieldByName(QStringLiteral("VALOR2")).isNull()) {
        Q_Criterio->fieldByName(QStringLiteral("VALOR2")).clear();
    }
}

TF_FiltroGlobal2::Built TF_FiltroGlobal2::montaCriterios(plat::Query& query,
                                                         const QStringList& head) {
    Built b;
    b.lines = head;
    Q_Criterio->checkBrowseMode();
    int row = 0;
    for (Q_Criterio->first(); !Q_Criterio->eof(); Q_Criterio->next(), ++row) {
        const QString op = Q_Criterio->fieldByName(QStringLiteral("OPERADOR")).asString().trimmed();
        const QString campo = Q_Criterio->fieldByName(QStringLiteral("CAMPO")).asString().trimmed();
        const QString conector =
            Q_Criterio->fieldByName(QStringLiteral("CONECTOR")).asString().trimmed();
        const plat::Field* f = query.findField(campo);
        const QString value1 =
            Q_Criterio->fieldByName(QStringLiteral("VALOR1")).asString().trimmed();
        const QString value2 =
            Q_Criterio->fieldByName(QStringLiteral("VALOR2")).asString().trimmed();
        const QString name = QStringLiteral("FILTRO_%1").arg(row + 1);
        auto bind = [&](const QString& param, const plat::Value& v) {
            b.params.emplace_back(param, v);
            return QLatin1Char(':') + param;
        };
        // Quoted as the result names it, whatever case was typed.
        QString column = plat::quoteIdentifier(f ? f->fieldName() : campo);
        QString value;
        if (op == QLatin1String("NULO")) {
        } else if (op == QLatin1String("DENTRO")) {
            QStringList items;
            int i = 0;
            for (const QString& item : value1.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                items << bind(QStringLiteral("%1_%2").arg(name).arg(++i), typed(f, item.trimmed()));
            }
            value = QStringLiteral("(%1)").arg(items.join(QStringLiteral(", ")));
        } else if (op == QLatin1String("INICIADO") || op == QLatin1String("FINALIZADO") ||
                   op == QLatin1String("CONTENDO")) {
            QString pattern = value1;
            if (op != QLatin1String("FINALIZADO"))
                pattern += QLatin1Char('%');
            if (op != QLatin1String("INICIADO"))
                pattern = QLatin1Char('%') + pattern;
            if (f && f->dataType() != plat::FieldType::String &&
                f->dataType() != plat::FieldType::Memo) {
                column = QStringLiteral("CAST(%1 AS VARCHAR)").arg(column);  // LIKE compares texts
            }
            value = bind(name, plat::Value(pattern));
        } else {
            value = bind(name, typed(f, value1));
            if (op == QLatin1String("ENTRE"))
                value +=
                    QStringLiteral(" AND ") + bind(name + QStringLiteral("_2"), typed(f, value2));
        }
        if (row == 0)
            b.lines << kWhere << QStringLiteral("WHERE ");
        const QString connector = row == 0                          ? QString()
                                  : conector == QLatin1String("OU") ? QStringLiteral("OR")
                                                                    : QStringLiteral("AND");
        b.lines << QStringLiteral("%1  %2 %3 %4")
                       .arg(connector, column, sqlOperator(op), value)
                       .trimmed();
    }
    return b;
}

void TF_FiltroGlobal2::restoreParams(plat::Query& query, const Built& built) {
    for (int i = 0; i < query.params().count() && size_t(i) < ParametersValues.size(); ++i) {
        query.params()[i].setValue(ParametersValues[size_t(i)]);
    }
    for (const auto& [name, value] : built.params) {
        if (plat::Param* p = query.params().find(name))
            p->setValue(value);
    }
}

bool TF_FiltroGlobal2::TestaCriterio(plat::Query& query) {
    QStringList lines = query.sql().lines();
    lines << (Q_Criterio->isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    query.sql().setLines(lines);
    bool opened = false;
    try {
        query.open();
        opened = true;
    } catch (const std::exception&) {
        // Told as "Erro no Critério de Seleção!" by the caller.
    }
    query.close();
    return opened;
}

void TF_FiltroGlobal2::Filtro(plat::Query& MTable) {
    MTable_ = &MTable;
    OK = false;
    QStringList fields;
    for (int i = 0; i < MTable.fieldCount(); ++i)
        fields << MTable.field(i).fieldName();
    DBComboBox1->setItems(fields);
    CampoDefault = fields.value(0);
    ParametersValues.clear();
    for (int i = 0; i < MTable.params().count(); ++i)
        ParametersValues.push_back(MTable.params()[i].value());
    if (!Q_Criterio->active())
        Q_Criterio->open();
    if (showModal() != plat::mrOk)
        return;

    QStringList lines = MTable.sql().lines();
    qsizetype w = -1, r = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {  // a marker on the first line counts as absent
        if (lines[i].contains(kWhere))
            w = i;
        if (lines[i].contains(kOrder))
            r = i;
    }
    QStringList tail;
    if (r > 0) {
        tail = lines.mid(r);
        lines = lines.mid(0, r);
    }
    if (w > 0 && w < lines.size())
        lines = lines.mid(0, w);
    Built built;
    try {
        built = montaCriterios(MTable, lines);
    } catch (const plat::SilentAbort&) {
        ParametersValues.clear();
        throw;
    }
    QryTeste->sql().setLines(built.lines);
    restoreParams(*QryTeste, built);
    if (!TestaCriterio(*QryTeste)) {
        plat::messageDlg(QStringLiteral("Erro no Critério de Seleção!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        ParametersValues.clear();
        return;
    }
    MTable.close();
    MTable.setReadOnlyStatement(true);
    MTable.sql().setLines(built.lines + tail);
    restoreParams(MTable, built);
    MTable.open();
    OK = true;
    ParametersValues.clear();
}

void TF_FiltroGlobal2::B_OKClick() {
    setModalResult(plat::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick() {
    setModalResult(plat::mrCancel);
}

}  // namespace forms
