// "&Executar": the totals checks of a return, then the wizard inside one
// transaction, directly or through the discount detail dialog.
#include "core/Currency.h"
#include "db/Database.h"
#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaDetalhe.h"
#include "ui/Dialogs.h"

namespace returns {

namespace {

const QString kNaoConfere =
    QStringLiteral("O Valor Total do Desconto não confere com o Valor Total da Nota! ");
const QString kUltrapassou =
    QStringLiteral("O Valor Total Devolvido ultrapassou o Valor Total de Nota! ");

// An empty result and a NULL both read as 0, so a SUM over no rows counts as nothing.
double valorDe(const QString& texto, std::initializer_list<std::pair<const char*, double>> ps) {
    plat::Query q;
    q.sql().setText(texto);
    for (const auto& [nome, valor] : ps)
        q.paramByName(QString::fromLatin1(nome)).setAsFloat(valor);
    q.open();
    return q.isEmpty() || q.field(0).isNull() ? 0 : q.field(0).asFloat();
}

// Rounded to cents with ties to even, as the later-return check compares.
double centavos(double v) {
    // 2.125 gives 2.12 and 2.375 gives 2.38.
    return plat::Currency::fromDouble(v).roundedHalfEven(2).toDouble();
}

}  // namespace

// The work table is emptied before the item list is read again, because rows already moved are
// left out of that list. SpeedButton4 goes off since no row remains to take back.
void TF_DevolucaoMercadoria::EsvaziaWork() {
    plat::Database::byName(QStringLiteral("Data_Base"))
        .execute(QStringLiteral("DELETE /*PRG#4327*/ FROM TALDA_VEN.TEMP_ITEM_PEDIDO"));
    if (Q_ItemNota->active()) {
        Q_ItemNota->close();
        Q_ItemNota->open();
    }
    mostraTotaisItens();
    AbreWork();
    SpeedButton3->setEnabled(Q_ItemNota->active() && !Q_ItemNota->isEmpty());
    SpeedButton4->setEnabled(false);
}

void TF_DevolucaoMercadoria::SpeedButton5Click() {
    // A row still being edited is posted first, so that it is saved before the totals are read.
    if (Q_WorkItemPedido->editing())
        Q_WorkItemPedido->post();
    if (tipo() == 0) {
        const bool porPedido = utiliza_pedido == 1;
        const QString sql = QStringLiteral(
            "SELECT COUNT(*), COUNT(T.DATA_BAIXA) FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
            "  JOIN TALDA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
            "R.SEQUENCIAL_TITULO_RECEBER\n"
            " WHERE R.%1 = :CHAVE");
        plat::Query q;
        // A column name cannot be a bound parameter, so one of two fixed names is put into the
        // text; the key bound below must follow the same choice.
        q.sql().setText(sql.arg(porPedido ? QStringLiteral("SEQUENCIAL_PEDIDO")
                                          : QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
        q.paramByName(QStringLiteral("CHAVE"))
            .setAsFloat(porPedido ? pedidoAgrupado(sequencial_pedido) : sequencial_nota_saida);
        q.open();
        // Stops when no linked title is open: 3 settled of 3 stops, 2 of 3 goes on, and with no
        // linked title 0 >= 0 stops as well.
        if (q.field(1).asInteger() >= q.field(0).asInteger()) {
            plat::showMessage(QStringLiteral(
                "O Título referente a nota, já está liquidado! \r Efetue a Devolução com Título a "
                "Pagar ou Devolução com Abatimento Outra Venda !"));
            return;
        }
    }
    // Counts the title links of the grouped order; exactly 1 selects the umaNota comparisons
    // further down.
    quant_nota = int(valorDe(QStringLiteral("SELECT COUNT(*) FROM "
                                            "TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
                                            "SEQUENCIAL_PEDIDO = :P"),
                             {{"P", sequencial_pedido_agrupado}}));
    total_nota_pedido = valorDe(
        QStringLiteral(
            "SELECT SUM(VALOR_TOTAL) FROM TALDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P"),
        {{"P", sequencial_pedido_agrupado}});
    const QString comp = composicao();
    // For composition "R" the limit is the sum of the order's invoices, replacing the total that
    // AtualizaGrid took from the item list.
    if (comp == QLatin1String("R"))
        valor_nota = total_nota_pedido;
    cliente_pedido = valorDe(
        QStringLiteral("SELECT CODIGO_CLIENTE FROM TALDA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
        {{"P", sequencial_pedido}});
    const double totalDesconto = totalWork("TOTAL_DESCONTO");
    const double totalDesconto2 = totalWork("TOTAL_DESCONTO_2");
    total_devolucao = totalDesconto;

    auto* detalhe = plat::Form::create<TF_DevolucaoMercadoriaDetalhe>(this);
    F_DevolucaoMercadoriaDetalhe = detalhe;
    // The destructor releases the dialog on each early return below and when a query throws.
    struct Libera {
        TF_DevolucaoMercadoriaDetalhe* d;
        ~Libera() { d->release(); }
    } libera{detalhe};
    detalhe->pdetalhe->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        .setAsFloat(sequencial_pedido);
    detalhe->pdetalhe->open();
    const bool semOrigem = comp != QLatin1String("O");

    if (detalhe->pdetalhe->isEmpty()) {
        valor_devolvido = 0;
        if (desc_comercial > 0)
            valor_devolvido += desc_comercial - totalWork("TOTAL_VALOR_ICMS_ST");
        // With 900.00 in the work list, an agreement of 100.00 and 20.00 of ICMS ST, 980 is
        // compared: an invoice of 979.99 truncates to 979 and stops, one of 980.40 goes on.
        if (devolucaoIntegral() && semOrigem &&
            ParteInteira(totalDesconto + valor_devolvido) > ParteInteira(valor_nota)) {
            plat::showMessage(kNaoConfere);
            return;
        }
        ExecutaAssistente(*this, this);
        return;
    }

    if (plat::messageDlg(QStringLiteral("Já houve devolução para este pedido. Deseja continuar?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    if (!integral() && semOrigem) {
        plat::Query& w = *Q_WorkItemPedido;
        for (int r = 0; r < w.recordCount(); ++r) {
            w.setRecNo(r + 1);
            // Whole units are compared, so 50.90 against 50.10 passes and 51.00 against 50.90
            // stops; the cursor then stays on the offending row.
            if (ParteInteira(w.fieldByName(QStringLiteral("VALOR_DESCONTO_ITEM")).asFloat()) >
                ParteInteira(w.fieldByName(QStringLiteral("VALOR_TOTAL_ITEM_NOTA")).asFloat())) {
                plat::showMessage(
                    QStringLiteral("O Valor Devolvido ultrapassa o valor total do Item! "));
                return;
            }
        }
    }
    valor_devolvido = detalhe->pdetalhe->fieldByName(QStringLiteral("DESCONTO_TOTAL")).asFloat();
    total_nota_desconto = valor_nota - totalDesconto;
    if (desc_comercial > 0)
        valor_devolvido += desc_comercial;
    const bool metodoC = frame::ConfigValue(QStringLiteral("CALCULO_FATURAMENTO")).toString() ==
                         QLatin1String("METODO_C");
    const bool umaNota = quant_nota == 1;
    // In the umaNota case the new credit joins the earlier ones: 300 now and 750 before make 1050,
    // which an invoice of 1000 refuses.
    const double comparado =
        umaNota ? totalDesconto2 + valor_devolvido : totalDesconto + total_nota_desconto;
    const double limite = umaNota ? valor_nota : total_nota_pedido;
    if (devolucaoIntegral() && semOrigem && ParteInteira(comparado) > ParteInteira(limite)) {
        plat::showMessage(kNaoConfere);
        return;
    }
    const double devolvido =
        umaNota ? totalDesconto2 + valor_devolvido : totalDesconto + valor_devolvido;
    // This check compares cents and applies to partial returns and composition "O" too: 1000.01
    // against 1000.00 passes the truncated check above but stops here.
    if (metodoC && centavos(devolvido) > limite) {
        plat::messageDlg(kUltrapassou, plat::MsgType::Error, plat::Btn::Ok);
        return;
    }
    // On this path the wizard is not started here; the dialog's continue button leads to it.
    detalhe->showModal();
}

}  // namespace returns
