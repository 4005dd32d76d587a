#include "frame/forms/C_FiltroGlobal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DbError.h"
#include "db/Identifier.h"
#include "ui/Dialogs.h"

namespace forms {

namespace {

// One item of the sort list as SQL: the field's name as the query reports
// it, quoted, followed by " desc" when the item asks for it.
QString itemDeOrdem(const plat::Query* query, const QString& item) {
    static const QString desc = QStringLiteral(" desc");
    auto nome = [query](const QString& n) {
        const plat::Field* f = query ? query->findField(n) : nullptr;
        return plat::quoteIdentifier(f ? f->fieldName() : n);
    };
    const bool decrescente =
        item.endsWith(desc, Qt::CaseInsensitive) && !(query && query->findField(item));
    return decrescente ? nome(item.chopped(desc.size())) + desc : nome(item);
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner)
    : TFilter(owner), Query1(std::make_unique<plat::Query>(QStringLiteral("Data_Base"))) {
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setCaption(QStringLiteral("Filtro"));
    Query1->setReadOnlyStatement(true);
    PageControl1 = new plat::PageControl(QStringLiteral("PageControl1"), body());
    bodyLayout()->addWidget(PageControl1);

    auto* criterio =
        PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Critério de Seleção"));
    auto* grid = new QGridLayout(criterio);
    ListFieldWhere = new plat::ListBox(QStringLiteral("ListFieldWhere"), criterio);
    ListFieldWhere->setSortingEnabled(true);
    MemoWhere = new plat::Memo(QStringLiteral("MemoWhere"), criterio);
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Limpar"), criterio);
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("&Restaurar"), criterio);
    GroupBoxOperadores = new plat::GroupBox(QStringLiteral("GroupBoxOperadores"),
                                            QStringLiteral("Operadores"), criterio);
    auto* ops = new QGridLayout(GroupBoxOperadores);
    grid->addWidget(
        new plat::Label(QStringLiteral("Label1"), QStringLiteral("Campos disponíveis"), criterio),
        0, 0);
    grid->addWidget(new plat::Label(QStringLiteral("Label2"), QStringLiteral("Critério"), criterio),
                    0, 1);
    grid->addWidget(ListFieldWhere, 1, 0, 2, 1);
    grid->addWidget(MemoWhere, 1, 1);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    grid->addLayout(memoButtons, 2, 1);
    grid->addWidget(GroupBoxOperadores, 3, 0, 1, 2);
    SpeedButton1->onClick = [this](QWidget&) { MemoWhere->setText(QString()); };
    SpeedButton2->onClick = [this](QWidget&) { MemoWhere->setText(StrWhere); };

    const struct {
        const char* caption;
        std::function<void()> action;
    } buttons[] = {
        {"=", [this] { expressao(QStringLiteral("Valor igual a"), QStringLiteral("=")); }},
        {"(", [this] { appendToMemo(QStringLiteral(" ( ")); }},
        {")", [this] { appendToMemo(QStringLiteral(" ) ")); }},
        {"<>", [this] { expressao(QStringLiteral("Diferente de"), QStringLiteral("<>")); }},
        {"Iniciado por", [this] { expressaoLike(QStringLiteral("Iniciado por")); }},
        {"OU", [this] { appendToMemo(QStringLiteral(" OR ")); }},
        {"E", [this] { appendToMemo(QStringLiteral(" AND ")); }},
        {"Finalizado por", [this] { expressaoLike(QStringLiteral("Finalizado por")); }},
        {"Contendo", [this] { expressaoLike(QStringLiteral("Contendo")); }},
        {"Período", [this] { periodo(); }},
        {"<=", [this] { expressao(QStringLiteral("Menor ou igual a"), QStringLiteral("<=")); }},
        {"<", [this] { expressao(QStringLiteral("Menor que"), QStringLiteral("<")); }},
        {">=", [this] { expressao(QStringLiteral("Maior ou igual a"), QStringLiteral(">=")); }},
        {">", [this] { expressao(QStringLiteral("Maior que"), QStringLiteral(">")); }},
    };
    int i = 0;
    for (const auto& b : buttons) {
        auto* button = new plat::SpeedButton(QStringLiteral("Operador%1").arg(i + 1),
                                             QString::fromUtf8(b.caption), GroupBoxOperadores);
        button->onClick = [action = b.action](QWidget&) { action(); };
        ops->addWidget(button, i / 7, i % 7);
        ++i;
    }

    auto* classificacao =
        PageControl1->addPage(QStringLiteral("TabSheet2"), QStringLiteral("Classificação"));
    auto* order = new QGridLayout(classificacao);
    ListFieldOrder = new plat::ListBox(QStringLiteral("ListFieldOrder"), classificacao);
    ListFieldOrder->setSortingEnabled(true);
    ListFieldOrderSelect = new plat::ListBox(QStringLiteral("ListFieldOrderSelect"), classificacao);
    B_adiciona = new plat::Button(QStringLiteral("B_adiciona"), QStringLiteral("&Adiciona >>"),
                                  classificacao);
    B_Remove =
        new plat::Button(QStringLiteral("B_Remove"), QStringLiteral("<< &Remove"), classificacao);
    ckDesc =
        new plat::CheckBox(QStringLiteral("ckDesc"), QStringLiteral("Decrescente"), classificacao);
    order->addWidget(new plat::Label(QStringLiteral("Label3"), QStringLiteral("Campos disponíveis"),
                                     classificacao),
                     0, 0);
    order->addWidget(
        new plat::Label(QStringLiteral("Label4"), QStringLiteral("Classificar por"), classificacao),
        0, 2);
    order->addWidget(ListFieldOrder, 1, 0, 3, 1);
    order->addWidget(B_adiciona, 1, 1);
    order->addWidget(B_Remove, 2, 1);
    order->addWidget(ckDesc, 3, 1);
    order->addWidget(ListFieldOrderSelect, 1, 2, 3, 1);
    B_adiciona->onClick = [this](QWidget&) { adiciona(); };
    B_Remove->onClick = [this](QWidget&) { remove(); };
    ListFieldOrder->onDblClick = [this](QWidget&) { adiciona(); };
    ListFieldOrderSelect->onDblClick = [this](QWidget&) { remove(); };
}

QString TF_FiltroGlobal::Filtro(plat::Query& MainTable, bool Oculto) {
    MTable = &MainTable;
    ParametersValues.clear();
    for (int i = 0; i < MainTable.params().count(); ++i) {
        const plat::Param& p = MainTable.params()[i];
        ParametersValues.push_back({p.value(), p.name(), p.dataType()});
    }
    ParametersCount = int(ParametersValues.size());
    QStringList fields;
    for (int i = 0; i < MainTable.fieldCount(); ++i)
        fields << MainTable.field(i).fieldName();
    ListFieldWhere->setItems(fields);
    const QStringList chosen = ListFieldOrderSelect->items();
    QStringList available;
    for (const QString& f : fields) {
        if (!chosen.contains(f) && !chosen.contains(f + QStringLiteral(" desc")))
            available << f;
    }
    ListFieldOrder->setItems(available);
    StrWhere = MemoWhere->text();
    if (Oculto) {
        B_OKClick();
        return ResultCommand;
    }
    return showModal() == plat::mrOk ? ResultCommand : MainTable.sql().text();
}

QString TF_FiltroGlobal::AjustaOrdemDesc(const QString& ordem) {
    QString text = ordem;
    for (;;) {
        const qsizetype at = text.toLower().indexOf(QStringLiteral(" desc\""));
        if (at < 0)
            break;
        text = text.left(at) + QStringLiteral("\" desc") + text.mid(at + 6);
    }
    return text;
}

void TF_FiltroGlobal::B_OKClick() {
    const QString memo = MemoWhere->text().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    QString where;
    if (!memo.isEmpty() && !extra.isEmpty()) {
        where = QStringLiteral("(%1) AND (%2)").arg(MemoWhere->text(), CONDICAO_EXTRA);
    } else if (!memo.isEmpty()) {
        where = QStringLiteral("(%1)").arg(MemoWhere->text());
    } else if (!extra.isEmpty()) {
        where = QStringLiteral("(%1)").arg(CONDICAO_EXTRA);
    }
    QString order;
    if (ListFieldOrderSelect->count() > 0) {
        // Every name quoted as the result reported it: an upper-case or
        // blank-holding name would not be found unquoted.
        QStringList items;
        for (const QString& item : ListFieldOrderSelect->items())
            items << itemDeOrdem(MTable, item.trimmed());
        order = items.join(QLatin1Char(','));
    }
    const QString base = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    QString test = base + (where.isEmpty() ? QStringLiteral(" where 1 = 0")
                                           : QStringLiteral(" where ") + where.trimmed() +
                                                 QStringLiteral(" and 1 = 0"));
    ResultCommand =
        base + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.trimmed());
    if (!order.isEmpty()) {
        test += QStringLiteral("/* Clausula ORDER BY */ order by ") + order;
        ResultCommand += QStringLiteral("/* Clausula ORDER BY */ order by ") + order;
    }
    Query1->sql().setText(test);
    for (const ParametroFiltro& p : ParametersValues) {
        if (plat::Param* q = Query1->params().find(p.name)) {
            q->setValue(p.value);
            q->setDataType(p.dataType);
        }
    }
    try {
        Query1->open();
        Query1->close();
    } catch (const plat::DbError& e) {
        plat::messageDlg(
            QStringLiteral(
                "Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n") +
                e.serverMessage(),
            plat::MsgType::Error, plat::Btn::Ok);
        throw plat::SilentAbort();
    }
    setModalResult(plat::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick() {
    setModalResult(plat::mrCancel);
}

QString TF_FiltroGlobal::selectedField() const {
    return ListFieldWhere->currentItem() ? ListFieldWhere->currentItem()->text() : QString();
}

plat::Field* TF_FiltroGlobal::selectedFieldOfQuery() const {
    return MTable ? MTable->findField(selectedField()) : nullptr;
}

QString TF_FiltroGlobal::FormataValor(const QString& value) {
    plat::Field* f = selectedFieldOfQuery();
    if (!f || f->dataType() == plat::FieldType::String || f->dataType() == plat::FieldType::Memo) {
        QString quoted = value;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
    if (f->isDateTime()) {
        const auto date = plat::fmt::strToDateTime(value);
        if (!date) {
            plat::messageDlg(QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')")
            .arg(date->date().toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (f->isNumeric()) {
        // Only a number may stand where a number is compared.
        const auto number = plat::fmt::strToCurrency(value);
        if (!number) {
            plat::messageDlg(QStringLiteral("Valor Inválido!\nInforme um número."),
                             plat::MsgType::Error, plat::Btn::Ok);
            throw plat::SilentAbort();
        }
        return number->toPlainString();
    }
    return value;
}

void TF_FiltroGlobal::appendToMemo(const QString& text) {
    MemoWhere->setText(MemoWhere->text() + text);
}

void TF_FiltroGlobal::expressao(const QString& title, const QString& op) {
    QString value;
    if (!plat::Dialogs::current().inputQuery(title, title, value))
        return;
    if (selectedField().isEmpty()) {
        plat::messageDlg(QStringLiteral("Selecione um campo disponível!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    if (value.isEmpty())
        return;
    appendToMemo(QStringLiteral(" %1 %2 %3")
                     .arg(plat::quoteIdentifier(selectedField()), op, FormataValor(value)));
}

void TF_FiltroGlobal::expressaoLike(const QString& option) {
    if (selectedField().isEmpty())
        throw plat::Error(QStringLiteral("Nenhum campo foi selecionado !"));
    QString text;
    if (!plat::Dialogs::current().inputQuery(option, option, text))
        return;
    text = text.trimmed();
    if (text.isEmpty())
        return;
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    QString pattern;
    if (option == QLatin1String("Iniciado por"))
        pattern = QStringLiteral("'%1%'").arg(text);
    if (option == QLatin1String("Contendo"))
        pattern = QStringLiteral("'%%1%'").arg(text);
    if (option == QLatin1String("Finalizado por"))
        pattern = QStringLiteral("'%%1'").arg(text);
    appendToMemo(
        QStringLiteral(" %1 like %2").arg(plat::quoteIdentifier(selectedField()), pattern));
}

void TF_FiltroGlobal::periodo() {
    if (selectedField().isEmpty()) {
        plat::messageDlg(QStringLiteral("Selecione um campo disponível!"), plat::MsgType::Error,
                         plat::Btn::Ok);
        return;
    }
    QString from, to;
    if (!plat::Dialogs::current().inputQuery(QStringLiteral("Período"),
                                             QStringLiteral("Valor Inicial"), from))
        return;
    if (!plat::Dialogs::current().inputQuery(QStringLiteral("Período"),
                                             QStringLiteral("Valor Final"), to))
        return;
    appendToMemo(
        QStringLiteral(" %1 BETWEEN %2 AND %3")
            .arg(plat::quoteIdentifier(selectedField()), FormataValor(from), FormataValor(to)));
}

void TF_FiltroGlobal::adiciona() {
    QListWidgetItem* item = ListFieldOrder->currentItem();
    if (!item)
        return;
    const QString name = item->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(item));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? name + QStringLiteral(" desc") : name);
}

void TF_FiltroGlobal::remove() {
    QListWidgetItem* item = ListFieldOrderSelect->currentItem();
    if (!item)
        return;
    QString name = item->text();
    if (name.endsWith(QStringLiteral(" desc")))
        name.chop(5);
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(item));
    ListFieldOrder->addItem(name);
}

}  // namespace forms
