/*
 * Prints a cheque request for the titles selected in the list and then flags them as requested.
 * The button handler writes the selected keys to key list 0, the report's query reads its titles
 * from that list, and the closing UPDATE reads the same list. The list must therefore stay
 * untouched from filling to UPDATE, or the flagged titles would differ from the printed ones.
 */
#include "payables/U_Relatorio_Solicitacao_Cheque.h"

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "report/Printing.h"
#include "ui/Dialogs.h"
#include "ui/PrintSetup.h"

namespace payables {

namespace {

using namespace plat::report;

// The key list that carries the selected titles.
constexpr int kListaTitulos = 0;

const char* const kSolicitacao =
    "SELECT /*PRG #4043*/ V.*, NVL(V.MORA_DIARIA, 0) * GREATEST(CAST(CURRENT_DATE AS date) - "
    "CAST(V.DATA_VENCIMENTO AS date), 0) VALOR_MORA, V.VALOR * NVL(V.DESCONTO, 0) / 100 "
    "VALOR_DESCONTO FROM TALDA_FIN.V_TITULO_PAGAR V WHERE V.SEQUENCIAL_TITULO_PAGAR IN "
    "(SELECT K.NUMERO FROM TALDA.CLAUSULA_IN K WHERE K.CHAVE = 0) "
    "ORDER BY V.RAZAO_SOCIAL_FORNECEDOR, V.DATA_VENCIMENTO";

}  // namespace

TF_Relatorio_Solicitacao_Cheque::TF_Relatorio_Solicitacao_Cheque() {
    title = QStringLiteral("Solicitação de Cheque");
    QRLabel1->caption = title;
    Q_Relatorio.setName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio.sql().setText(QString::fromUtf8(kSolicitacao));
    dataSet = &Q_Relatorio;
    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        bool valor;
    };
    static const Coluna kColunas[] = {
        {"Chave", "SEQUENCIAL_TITULO_PAGAR", 50, false},
        {"Número", "NUMERO_TITULO", 70, false},
        {"Fornecedor", "RAZAO_SOCIAL_FORNECEDOR", 200, false},
        {"Vencimento", "DATA_VENCIMENTO", 70, false},
        {"Valor", "VALOR", 70, true},
        {"Mora", "VALOR_MORA", 60, true},
        {"Desconto", "VALOR_DESCONTO", 60, true},
    };
    Band& cab = addBand(BandKind::ColumnHeader, QStringLiteral("ColumnHeaderBand1"), 18);
    DetailBand1 = &addBand(BandKind::Detail, QStringLiteral("DetailBand1"), 16);
    double x = 0;
    int n = 0;
    // One table row yields both the heading and the data field, at the same x and width, so they
    // stay aligned. With a gap of 4 the first columns start at 0, 54 and 128.
    for (const Coluna& c : kColunas) {
        Label& l = cab.addLabel(QStringLiteral("QRLabelCol%1").arg(n), QRectF(x, 2, c.largura, 14),
                                QString::fromUtf8(c.titulo));
        DataText& t = DetailBand1->addDataText(QStringLiteral("QRDBTextCol%1").arg(n++),
                                               QRectF(x, 1, c.largura, 14), &Q_Relatorio,
                                               QString::fromLatin1(c.campo));
        for (TextItem* i : {static_cast<TextItem*>(&l), static_cast<TextItem*>(&t)}) {
            i->font.setPointSize(8);
            i->autoSize = false;
            i->setWidth(c.largura);
            if (c.valor)
                i->alignment = Qt::AlignRight;
        }
        if (c.valor)
            t.mask = QStringLiteral("#,0.00;-#,0.00");
        x += c.largura + 4;
    }
}

void TF_Titulo_Pagar::b_solicitacaoClick() {
    plat::Query& q = *Q_TituloPagar;
    if (!q.active() || q.isEmpty())
        return;
    plat::PrintSetup impressora;
    if (!plat::Dialogs::current().printSetup(impressora))
        return;
    QList<plat::Value> chaves;
    // The selection can be asked only for the current row, so the query has to visit each one; the
    // grid is disabled during the walk and the cursor ends on the first row.
    Grid->setEnabled(false);
    for (q.first(); !q.eof(); q.next())
        if (Grid->currentRowSelected())
            chaves << q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).value();
    q.first();
    Grid->setEnabled(true);
    if (chaves.isEmpty())
        return;
    // Emptied first, so keys left from an earlier use are neither printed nor flagged.
    frame::ClearInList(kListaTitulos);
    for (const plat::Value& c : chaves)
        frame::AddToInList(kListaTitulos, c);
    {
        TF_Relatorio_Solicitacao_Cheque relatorio;
        relatorio.Q_Relatorio.open();
        // A request the printer did not take asks for no cheque.
        try {
            plat::report::printReport(relatorio, &impressora);
        } catch (const plat::Error& e) {
            plat::messageDlg(QString::fromUtf8(e.what()), plat::MsgType::Error, plat::Btn::Ok);
            return;
        }
    }
    // Runs after the block above has destroyed the report and its query.
    plat::Query u;
    u.sql().setText(
        QStringLiteral("UPDATE TALDA_FIN.TITULO_PAGAR /*PRG #4043*/ SET PEDIDO_CHEQUE = 1 "
                       "WHERE SEQUENCIAL_TITULO_PAGAR IN (SELECT K.NUMERO FROM TALDA.CLAUSULA_IN K "
                       "WHERE K.CHAVE = 0)"));
    u.execSql();
}

}  // namespace payables
