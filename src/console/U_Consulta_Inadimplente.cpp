/*
 * Shows a read-only grid of overdue amounts under a header of the filters used, with a total
 * below. The window does not run the search itself: its caller fills the header labels, copies the
 * text of Q_Todos into Q_Acompanhamento_Operacional, binds the parameters and opens it. That
 * opening triggers the afterOpen handler, which formats the money fields and writes the total. The
 * grid reads the same query through DS_Acompanhamento_Operacional.
 */
#include "console/U_Consulta_Inadimplente.h"

#include <QGridLayout>

#include "console/ConsultaAcompanhamentoSql.h"
#include "console/FechaComEsc.h"
#include "core/Fmt.h"
#include "frame/forms/C_EntryGrid2.h"

namespace console {

namespace {
// Asks for thousands grouping and two decimals; the grid fields and the empty total share it so
// that they look alike.
const QString kFormatoMoeda = QStringLiteral(",0.00");
}

TF_Consulta_Inadimplente::TF_Consulta_Inadimplente(QWidget* owner) : forms::TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_Consulta_Inadimplente"));
    setCaption(QStringLiteral("Consulta Acompanhamento de Inadimplência"));
    Q_Todos = std::make_unique<plat::Query>();
    Q_Todos->setName(QStringLiteral("Q_Todos"));
    // Kept as a source of SQL text and not opened here; the caller copies it into the query behind
    // the grid.
    Q_Todos->sql().setText(sql::inadimplentes());
    Q_Acompanhamento_Operacional = std::make_unique<plat::Query>();
    Q_Acompanhamento_Operacional->setName(QStringLiteral("Q_Acompanhamento_Operacional"));
    // Attached while the query is still closed, so the first opening is handled too.
    Q_Acompanhamento_Operacional->afterOpen = [this](plat::DataSet&) {
        Q_Acompanhamento_OperacionalAfterOpen();
    };
    DS_Acompanhamento_Operacional =
        std::make_unique<plat::DataSource>(Q_Acompanhamento_Operacional.get());
    B_Sair = ToolBar1->insertButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                    QStringLiteral("Fechar"), nullptr);
    B_Sair->onClick = [this](QWidget&) { closeForm(); };
    FechaComEsc(*this);

    auto* cabecalho = new QWidget(body());
    auto* grade = new QGridLayout(cabecalho);
    // Captions are read as UTF-8 because some have accents, while the object names are plain
    // ASCII. The label is returned so that those changed later can be kept in members.
    auto rotulo = [&](const char* nome, const char* texto, int linha, int coluna) {
        auto* l = new plat::Label(QString::fromLatin1(nome), QString::fromUtf8(texto), cabecalho);
        grade->addWidget(l, linha, coluna);
        return l;
    };
    rotulo("Label1", "Região", 0, 0);
    lbRegiao = rotulo("lbRegiao", "", 0, 1);
    lbNomeRegiao = rotulo("lbNomeRegiao", "", 0, 2);
    rotulo("Label2", "Agente", 1, 0);
    lbRepresentante = rotulo("lbRepresentante", "", 1, 1);
    lbNomeRepresentante = rotulo("lbNomeRepresentante", "", 1, 2);
    // Only a starting caption: the caller replaces it with the wording for a single date or for a
    // period.
    lbData = rotulo("lbData", "Data", 2, 0);
    lbValorData = rotulo("lbValorData", "", 2, 1);
    // The three labels in this row read as one sentence around the number in lbDias, so the caller
    // shows or hides them together.
    lbDias1 = rotulo("lbDias1", "Vencido a menos que", 3, 0);
    lbDias = rotulo("lbDias", "", 3, 1);
    lbDias2 = rotulo("lbDias2", "dias", 3, 2);
    grade->setColumnStretch(2, 1);
    bodyLayout()->addWidget(cabecalho);

    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), body());
    const plat::GridColumn saldo(QStringLiteral("SALDO_DEVEDOR"), QStringLiteral("Saldo Devedor"));
    DBGrid1->setColumns(
        {plat::GridColumn(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("Cliente"), 220),
         plat::GridColumn(QStringLiteral("RAZAO_SOCIAL_REPRESENTANTE"), QStringLiteral("Agente"),
                          180),
         plat::GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")),
         plat::GridColumn(QStringLiteral("DATA_VENCIMENTO"), QStringLiteral("Vencimento")),
         plat::GridColumn(QStringLiteral("ATRASO"), QStringLiteral("Atr"), 40),
         plat::GridColumn(QStringLiteral("VALOR_RECEBIDO"), QStringLiteral("Valor Recebido")),
         saldo});
    DBGrid1->setDataSource(DS_Acompanhamento_Operacional.get());
    DBGrid1->setReadOnly(true);
    // The style depends on the column alone and ignores the row, so the whole balance column is
    // tinted, whatever the amount.
    DBGrid1->onCellStyle = [](int, const plat::GridColumn& c, plat::CellStyle& style) {
        if (c.fieldName == QLatin1String("SALDO_DEVEDOR"))
            style.background = QColor(0xCC, 0xEE, 0xFF);  // light blue
    };
    DBGrid1->onTitleClick = [this](plat::DBGrid&, const plat::GridColumn& c) {
        DBGrid1TitleClick(c);
    };
    bodyLayout()->addWidget(DBGrid1, 1);
    lbTotal = new plat::Label(QStringLiteral("lbTotal"), QStringLiteral("Total"), body());
    lbTotal->setAlignment(Qt::AlignRight);
    bodyLayout()->addWidget(lbTotal);
    resize(900, 480);
}

// The grid is deleted here because, as a child widget, it would otherwise go only in the base
// destructor, after the data source and query it reads.
TF_Consulta_Inadimplente::~TF_Consulta_Inadimplente() {
    delete DBGrid1;
    DBGrid1 = nullptr;
}

void TF_Consulta_Inadimplente::DBGrid1TitleClick(const plat::GridColumn& column) {
    forms::CliqueTituloColuna(*DBGrid1, column);
}

void TF_Consulta_Inadimplente::Q_Acompanhamento_OperacionalAfterOpen() {
    plat::Query& q = *Q_Acompanhamento_Operacional;
    for (const char* campo : {"VALOR", "VALOR_RECEBIDO", "SALDO_DEVEDOR", "SALDO_DEVEDOR_TOTAL"}) {
        // A field missing from the result is skipped, so the statement need not return all four.
        if (plat::Field* f = q.findField(QString::fromLatin1(campo)))
            f->setDisplayFormat(kFormatoMoeda);
    }
    // The total comes from a column of the result, read on the row current after opening, rather
    // than by adding up rows here. displayText relies on the format set in the loop above. An
    // empty result has no row to read, so a default Currency is formatted instead.
    lbTotal->setCaption(QStringLiteral("Total ") +
                        (q.isEmpty()
                             ? plat::fmt::formatFloat(kFormatoMoeda, plat::Currency())
                             : q.fieldByName(QStringLiteral("SALDO_DEVEDOR_TOTAL")).displayText()));
}

}  // namespace console
