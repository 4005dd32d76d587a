// "Conversão" of the payable title detail: the conversion the title took
// part in, its origin titles and the titles it became, the title itself
// standing out in bold navy.
#include <QGridLayout>
#include <QVBoxLayout>

#include "payables/GradeLeitura.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace payables {

namespace {

// The titles of one side of a conversion. An origin is listed for what the
// item took from it; a destination, which several items may feed, once and
// for its whole value.
QString conversaoLado(bool origem) {
    // The chosen column becomes the join key to TITULO_PAGAR through %2, so the same text lists
    // origins or destinations depending on which item column is followed.
    const QString lado = origem ? QStringLiteral("I.SEQUENCIAL_TITULO_ORIGEM")
                                : QStringLiteral("I.SEQUENCIAL_TITULO_DESTINO");
    // A title is joined only when its company is the conversion's. Supplier and kind come by LEFT
    // JOIN, so a title lacking either still gets its row, with that column null.
    QString texto = QStringLiteral(
        "SELECT /*PRG #4044*/ T.SEQUENCIAL_TITULO_PAGAR CHAVE, F.RAZAO_SOCIAL FORNECEDOR, "
        "T.DATA_EMISSAO EMISSAO, T.DATA_VENCIMENTO VENCIMENTO, %1 VALOR, "
        "T.CODIGO_EMPRESA_LOCAL LOCAL, T.CODIGO_EMPRESA EMPRESA, T.NUMERO_TITULO, "
        "C.SEQUENCIAL_CONVERSAO CONVERSAO, C.DATA, E.CODIGO_ESPECIE ESP "
        "FROM TALDA_FIN.CONVERSAO_TITULO_PAGAR C "
        "JOIN TALDA_FIN.ITEM_CONVERSAO_PAGAR I ON I.SEQUENCIAL_CONVERSAO = C.SEQUENCIAL_CONVERSAO "
        "JOIN TALDA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = %2 "
        "AND T.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        "LEFT JOIN TALDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        "LEFT JOIN TALDA_FIN.ESPECIE_TITULO E "
        "ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO "
        "WHERE C.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO ");
    // The two-argument arg fills both markers in one pass. An origin of 100 that gave 60 to one
    // item and 40 to another yields two rows, 60 and 40.
    texto = texto.arg(origem ? QStringLiteral("I.VALOR") : QStringLiteral("T.VALOR"), lado);
    // Three items feeding one destination of 300 would join to three rows of 300; grouping folds
    // them into one. T.VALOR is a grouping column, not a sum, so the row stays at 300. A plain
    // column added to the SELECT must be added here too.
    if (!origem)
        texto += QStringLiteral(
            "GROUP BY T.SEQUENCIAL_TITULO_PAGAR, F.RAZAO_SOCIAL, T.DATA_EMISSAO, "
            "T.DATA_VENCIMENTO, T.VALOR, T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA, "
            "T.NUMERO_TITULO, C.SEQUENCIAL_CONVERSAO, C.DATA, E.CODIGO_ESPECIE ");
    return texto + QStringLiteral("ORDER BY T.SEQUENCIAL_TITULO_PAGAR");
}

}  // namespace

// Both grids of the tab are built here, so they share columns and row colours. The style hook
// keeps raw pointers to the form and the grid, so it must not run once either is gone.
plat::DBGrid* TF_Titulo_Pagar_Detalhe::gradeConversao(const char* nome, QWidget* pai,
                                                      plat::DataSource* ds) {
    plat::DBGrid* g = GradeLeitura(nome, pai, ds,
                                   {{"LOCAL", "Local"},
                                    {"EMPRESA", "Empresa"},
                                    {"CHAVE", "Chave"},
                                    {"ESP", "Esp"},
                                    {"NUMERO_TITULO", "Número Título"},
                                    {"EMISSAO", "Emissão"},
                                    {"VENCIMENTO", "Vencimento"},
                                    {"VALOR", "Valor"}});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->onCellStyle = [this, g](int row, const plat::GridColumn&, plat::CellStyle& style) {
        EstiloConversao(*g, row, style);
    };
    return g;
}

void TF_Titulo_Pagar_Detalhe::criaConversao() {
    auto formata = [](plat::DataSet& d) {
        d.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    };
    // The queries are only prepared here, because the conversion key is not known yet;
    // AbreConversao sets it and opens them. Each data source is built on its query's raw pointer,
    // so the query has to exist first.
    Q_ConversaoOrigem = std::make_unique<plat::Query>();
    Q_ConversaoOrigem->setName(QStringLiteral("Q_ConversaoOrigem"));
    Q_ConversaoOrigem->sql().setText(conversaoLado(true));
    Q_ConversaoOrigem->afterOpen = formata;
    DS_ConversaoOrigem = std::make_unique<plat::DataSource>(Q_ConversaoOrigem.get());
    Q_ConversaoDestino = std::make_unique<plat::Query>();
    Q_ConversaoDestino->setName(QStringLiteral("Q_ConversaoDestino"));
    Q_ConversaoDestino->sql().setText(conversaoLado(false));
    Q_ConversaoDestino->afterOpen = formata;
    DS_ConversaoDestino = std::make_unique<plat::DataSource>(Q_ConversaoDestino.get());

    auto* v = new QVBoxLayout(tbs_Conversao);
    auto* cabeca = new QGridLayout();
    int coluna = 0;
    // The header is bound to the destination query, so its Valor belongs to that query's current
    // row and is not a total of the conversion.
    for (const auto& [f, t] : {std::pair{"CONVERSAO", "Conversão"}, std::pair{"DATA", "Data"},
                               std::pair{"VALOR", "Valor"}}) {
        cabeca->addWidget(new plat::Label(QStringLiteral("Label_Conversao_") + QLatin1String(f),
                                          QString::fromUtf8(t), tbs_Conversao),
                          0, coluna);
        auto* texto =
            new plat::DBText(QStringLiteral("DBText_Conversao_") + QLatin1String(f), tbs_Conversao);
        texto->setDataField(DS_ConversaoDestino.get(), QString::fromLatin1(f));
        cabeca->addWidget(texto, 1, coluna++);
        ControlesDocumentos.push_back(texto);
    }
    v->addLayout(cabeca);
    // The data source pointer also tells the sides apart: the last statement of the loop compares
    // it to choose which grid member receives the new grid.
    for (const auto& [grupo, titulo, nome, ds] :
         {std::tuple{"gbOrigem", "Origem", "grdConversaoOrigem", DS_ConversaoOrigem.get()},
          std::tuple{"gbDestino", "Destino", "grdConversaoDestino", DS_ConversaoDestino.get()}}) {
        auto* g = new plat::GroupBox(QString::fromLatin1(grupo), QString::fromLatin1(titulo),
                                     tbs_Conversao);
        auto* gv = new QVBoxLayout(g);
        plat::DBGrid* grade = gradeConversao(nome, g, ds);
        gv->addWidget(grade);
        v->addWidget(g, 1);
        ControlesDocumentos.push_back(grade);
        (ds == DS_ConversaoOrigem.get() ? grdConversaoOrigem : grdConversaoDestino) = grade;
    }
}

// The selected row of the grid that has the focus in the selection's
// colours; elsewhere the title on screen in bold navy, the others in black.
void TF_Titulo_Pagar_Detalhe::EstiloConversao(const plat::DBGrid& grade, int row,
                                              plat::CellStyle& style) const {
    const plat::DataSet* d = grade.dataSet();
    if (!d)
        return;
    // recNo counts from 1 and row from 0, so record 3 is painted as row 2. Returning here lets the
    // focus colours win over the navy of the title itself.
    if (grade.hasFocus() && row == d->recNo() - 1) {
        style.foreground = QColor(Qt::white);
        style.background = grade.palette().color(QPalette::Highlight);
        return;
    }
    // The key is read for the row being painted, not for the current record. Without a CHAVE field
    // no row counts as the title's own.
    const plat::Field* chave = d->findField(QStringLiteral("CHAVE"));
    const bool proprio = chave && d->valueAt(row, chave->index()).toInt() ==
                                      campo("SEQUENCIAL_TITULO_PAGAR").asInteger();
    style.foreground = proprio ? QColor(0, 0, 128) : QColor(Qt::black);
    if (proprio) {
        style.font = grade.font();
        style.font.setBold(true);
        style.fontSet = true;
    }
}

// The first conversion item naming the title, as origin or destination,
// gives the conversion; the tab shows when it has destination titles.
void TF_Titulo_Pagar_Detalhe::AbreConversao() {
    plat::Query item;
    // Several items may name the title; the lowest item id wins. If it is the destination of item
    // 12 and an origin in item 30, the conversion of item 12 is shown.
    item.sql().setText(
        QStringLiteral("SELECT /*PRG #4044*/ I.SEQUENCIAL_CONVERSAO "
                       "FROM TALDA_FIN.ITEM_CONVERSAO_PAGAR I "
                       "WHERE I.SEQUENCIAL_TITULO_ORIGEM = :CHAVE "
                       "OR I.SEQUENCIAL_TITULO_DESTINO = :CHAVE "
                       "ORDER BY I.ID_ITEM_CONVERSAO_PAGAR LIMIT 1"));
    item.paramByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    item.open();
    // With no item the key becomes 0 and both queries are still reopened, so they do not keep the
    // rows of a previous key.
    const plat::Value conversao = item.isEmpty() ? plat::Value(0LL) : item.field(0).value();
    for (plat::Query* q : {Q_ConversaoOrigem.get(), Q_ConversaoDestino.get()}) {
        q->close();
        q->paramByName(QStringLiteral("SEQUENCIAL_CONVERSAO")).setValue(conversao);
        q->open();
    }
    tbs_Conversao->setTabVisible(!Q_ConversaoDestino->isEmpty());
}

}  // namespace payables
