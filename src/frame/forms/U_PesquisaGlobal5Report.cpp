#include "frame/forms/U_PesquisaGlobal5Report.h"

#include <QHBoxLayout>
#include <QHeaderView>

#include "db/Identifier.h"
#include "frame/forms/U_PesquisaGlobal5.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace forms {

namespace {

// The report look-up outlives LibExit: the application's owner frees it.
TF_PesquisaGlobal5Report* makeReportLookup() {
    auto* form = plat::Form::create<TF_PesquisaGlobal5Report>(nullptr);
    QObject::connect(plat::Application::instance().owner(), &QObject::destroyed, form,
                     [form] { delete form; });
    return form;
}

}  // namespace

LazyForm<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report(&makeReportLookup);

namespace {

const QString kSel = QStringLiteral("SEL");
constexpr int kTick = 0;      // the tick column
constexpr int kLastText = 9;  // the last of the nine text columns
constexpr int kAtivo = 10;    // the active flag's column

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* owner)
    : TF_PesquisaCampos(owner, QStringLiteral("F_PesquisaGlobal5Report"), OperadoresPesquisa5()) {
    cxGrid1DBTableView1 = new plat::GridView(QStringLiteral("cxGrid1DBTableView1"), body());
    cxGrid1DBTableView1->setDataSource(DataSource1);
    setGrid(cxGrid1DBTableView1);
    cxGrid1DBTableView1->onCellStyle = [this](int row, const plat::GridViewColumn&,
                                              plat::CellStyle& style) {
        if (row == cxGrid1DBTableView1->focusedRow()) {
            style.background = QColor(10, 36, 106);
            style.foreground = Qt::white;
            return;
        }
        // The drawn row is the current one while this runs.
        const plat::Field* ativo = pnlAtivo->isVisibleTo(this)
                                       ? Query->findField(parametrosPesquisa.nomeCampoAtivo)
                                       : nullptr;
        style.foreground = ativo && ativo->asString() != QLatin1String("1") ? Qt::red : Qt::black;
    };

    B_Localiza = ToolBar1->insertButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza um registro"), B_OK);
    B_Localiza->onClick = [this](QWidget&) { B_LocalizaClick(); };
    enableWithWord(B_Localiza);

    pnlAtivo = new plat::Panel(QStringLiteral("pnlAtivo"), Panel1);
    auto* ativos = new QHBoxLayout(pnlAtivo);
    chkAtivos = new plat::CheckBox(QStringLiteral("chkAtivos"), QStringLiteral("Ativos"), pnlAtivo);
    chkInativos =
        new plat::CheckBox(QStringLiteral("chkInativos"), QStringLiteral("Inativos"), pnlAtivo);
    chkAtivos->setChecked(true);
    ativos->addWidget(chkAtivos);
    ativos->addWidget(chkInativos);
    Panel1->layout()->addWidget(pnlAtivo);
    chkAtivos->onClick = [this](QWidget&) { B_LocalizaClick(); };
    chkInativos->onClick = [this](QWidget&) { B_LocalizaClick(); };

    pnlMultiplasSelecao = new plat::Panel(QStringLiteral("pnlMultiplasSelecao"), body());
    auto* ticks = new QHBoxLayout(pnlMultiplasSelecao);
    const auto tickButton = [&](const QString& name, const QString& hint, Tick tick) {
        auto* b = new plat::SpeedButton(name, hint, pnlMultiplasSelecao);
        b->setHint(hint);
        b->onClick = [this, tick](QWidget&) { tickAll(tick); };
        ticks->addWidget(b);
        return b;
    };
    btnSelecionarTodos = tickButton(QStringLiteral("btnSelecionarTodos"),
                                    QStringLiteral("Selecionar Todos"), Tick::All);
    btnDesmarcarTodos = tickButton(QStringLiteral("btnDesmarcarTodos"),
                                   QStringLiteral("Desmarcar Todos"), Tick::None);
    btnInverterSelecao = tickButton(QStringLiteral("btnInverterSelecao"),
                                    QStringLiteral("Inverter Seleção"), Tick::Invert);
    ticks->addStretch();
    bodyLayout()->addWidget(pnlMultiplasSelecao);
    LimpaParametros();
}

void TF_PesquisaGlobal5Report::LimpaParametros() {
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::MontaConsulta() {
    Query->close();
    Query->sql().clear();
    for (const QString& line : {QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql,
                                QStringLiteral(") T "), ClausulaWhere, ClausulaOrderBy}) {
        Query->sql().add(line);
    }
}

void TF_PesquisaGlobal5Report::bindColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    std::vector<plat::GridViewColumn> columns(kAtivo + 1);
    columns[kTick].name = QStringLiteral("grdColunSelecionado");
    columns[kTick].kind = plat::ColumnKind::CheckBox;
    columns[kTick].caption = QStringLiteral(" ");  // no caption
    columns[kTick].visible = multi;
    for (int c = kTick + 1; c <= kLastText; ++c) {
        columns[size_t(c)].name = QStringLiteral("grdColuna%1").arg(c);
        columns[size_t(c)].readOnly = true;
    }
    columns[kAtivo].name = QStringLiteral("grdAtivo");
    columns[kAtivo].fieldName = parametrosPesquisa.nomeCampoAtivo;
    columns[kAtivo].visible = false;
    QStringList names;
    for (int i = 0; i < Query->fieldCount(); ++i) {
        names << Query->field(i).fieldName();
        const int column = multi ? i : i + 1;
        if (column <= kLastText)
            columns[size_t(column)].fieldName = names.last();
    }
    ComboBox1->setItems(names);
    const int ativo =
        ComboBox1->findText(parametrosPesquisa.nomeCampoAtivo.toUpper(), Qt::MatchFixedString);
    if (!parametrosPesquisa.nomeCampoAtivo.isEmpty() && ativo >= 0)
        ComboBox1->removeItem(ativo);
    // The columns left without a field; the active flag, when it is the last field, among them.
    for (int c = ComboBox1->count() + (multi ? 0 : 1); c <= kLastText; ++c)
        columns[size_t(c)].visible = false;
    const int sel = ComboBox1->findText(kSel, Qt::MatchFixedString);
    if (sel >= 0)
        ComboBox1->removeItem(sel);
    cxGrid1DBTableView1->setColumns(columns);
    if (Query->fieldCount() > 3) {
        cxGrid1DBTableView1->header()->setSectionResizeMode(QHeaderView::Interactive);
        cxGrid1DBTableView1->fitColumns();
    } else {
        cxGrid1DBTableView1->header()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open() {
    std::optional<QStringList> result;
    try {
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() &&
            parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO"))) {
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        }
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());
        MontaConsulta();
        Query->open();
        // The searches write the flag's name quoted: take it as the result reports it.
        if (const plat::Field* ativo = Query->findField(parametrosPesquisa.nomeCampoAtivo))
            parametrosPesquisa.nomeCampoAtivo = ativo->fieldName();
        bindColumns();
        ComboBox1->setItemIndex(int(parametrosPesquisa.DefaultField.toInt()) - 1);
        ComboBox2->setItemIndex(int(parametrosPesquisa.DefaultOperator.toInt()) - 1);
        Tag = 1;
        if (showModal() == plat::mrOk)
            result = chosen();
    } catch (...) {
        LimpaParametros();
        Query->close();
        throw;
    }
    LimpaParametros();
    Query->close();
    return result;
}

QStringList TF_PesquisaGlobal5Report::chosen() {
    QStringList out;
    const int resultField = int(parametrosPesquisa.ResultField.toInt());
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        out << columnValue(resultField).toString();  // empty without a row
        return out;
    }
    // Counted over every field, SEL included.
    const auto value = [&] { return Query->field(resultField).asString(); };
    if (Query->recordCount() == 1) {
        Query->first();
        return {value()};
    }
    for (Query->first(); !Query->eof(); Query->next()) {
        if (Query->fieldByName(kSel).asInteger() == 1)
            out << value();
    }
    return out;
}

void TF_PesquisaGlobal5Report::FormShow() {
    Word_Search->setFocus();
    Word_Search->selectAll();
    {
        const QSignalBlocker quietAtivos(chkAtivos);
        const QSignalBlocker quietInativos(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    // After the window is up: a single hit closes it again at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (showingModal())
                plat::guard([this] { B_LocalizaClick(); });
        },
        Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick() {
    const bool ativo = pnlAtivo->isVisibleTo(this);
    if (ativo && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        plat::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        return;
    }
    plat::WaitCursor wait;
    MontaConsulta();
    setCriterion();
    if (ativo) {
        const QString campo = plat::quoteIdentifier(parametrosPesquisa.nomeCampoAtivo);
        Query->sql().add(chkAtivos->isChecked() && !chkInativos->isChecked()
                             ? QStringLiteral(" AND %1 = 1 ").arg(campo)
                         : chkInativos->isChecked() && !chkAtivos->isChecked()
                             ? QStringLiteral(" AND %1 = 0 ").arg(campo)
                             : QString());
    }
    Query->open();
    acceptSingleHit();
}

void TF_PesquisaGlobal5Report::GridDblClick() {
    if (!Query->active() || Query->isEmpty())
        return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->edit();
        Query->fieldByName(kSel).setAsInteger(1);
        Query->post();
    }
    B_OK->click();
}

void TF_PesquisaGlobal5Report::tickAll(Tick tick) {
    if (!Query->active() || Query->isEmpty())
        return;
    const plat::Bookmark current = Query->bookmark();
    const std::vector<int> rows = cxGrid1DBTableView1->rowsInViewOrder();
    for (int row : rows) {
        Query->setRecNo(row + 1);
        plat::Field& sel = Query->fieldByName(kSel);
        const int value = tick == Tick::All      ? 1
                          : tick == Tick::None   ? 0
                          : sel.asInteger() == 1 ? 0
                                                 : 1;
        Query->edit();
        sel.setAsInteger(value);
        Query->post();
    }
    Query->gotoBookmark(current);
}

}  // namespace forms
