/*
 * Shows the discounted items of an order and leads from there into the return wizard. Continuing
 * compares the invoice total with the discounts, then ExecutaAssistente opens a database
 * transaction and runs the wizard modally inside it. The wizard answers through the console's
 * transacao flag, which decides between commit and rollback. The form and the wizard share the
 * console's state, so its totals must be filled in before the user continues.
 */
#include "returns/U_DevolucaoMercadoriaDetalhe.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "core/Currency.h"
#include "db/Database.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace returns {

TF_DevolucaoMercadoriaDetalhe* F_DevolucaoMercadoriaDetalhe = nullptr;

namespace {

// Items with a null or zero discount are left out. The window sum repeats the overall discount on
// every row, and the left joins keep items that have no reason or no commission entry, the latter
// showing 0.
const char* const kDetalhe =
    "SELECT /*PRG#4327*/ P.DESCRICAO \"Produto\", IP.QUANTIDADE_DEVOLVIDA \"Qtd Devolvida\",\n"
    "       IP.DESCONTO \"Desconto\", SUM(IP.DESCONTO) OVER () DESCONTO_TOTAL,\n"
    "       M.DESCRICAO \"Motivo\", COALESCE(CC.VALOR, 0) \"Desc. Comissão\"\n"
    "  FROM TALDA_VEN.ITEM_PEDIDO IP\n"
    "  JOIN TALDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA M\n"
    "         ON M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = IP.CODIGO_MOTIVO_DEVOLUCAO\n"
    "  LEFT JOIN (SELECT CCA.PEDIDO, CCA.VALOR_COMISSAO VALOR\n"
    "               FROM TALDA_FIN.CONTA_CORRENTE_AGENTE CCA\n"
    "               LEFT JOIN TALDA_FIN.ESPECIE_COMISSAO EC\n"
    "                      ON EC.CODIGO_ESPECIE_COMISSAO = CCA.CODIGO_ESPECIE_COMISSAO\n"
    "              WHERE COALESCE(EC.OPERACAO, 'D') = 'D'\n"
    "                AND CCA.CODIGO_ESPECIE_COMISSAO IN\n"
    "                    (SELECT TC.ESPECIE_COMISSAO_DEVOLUCAO FROM TALDA_FIN.TIPO_COMISSAO TC)) "
    "CC\n"
    "         ON CC.PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
    " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
    "   AND COALESCE(IP.DESCONTO, 0) <> 0";

}  // namespace

// Cuts toward zero without rounding: 1234.99 gives 1234 and -0.5 gives 0.
qint64 ParteInteira(double valor) {
    return qint64(std::trunc(valor));
}

TF_DevolucaoMercadoriaDetalhe::TF_DevolucaoMercadoriaDetalhe(QWidget* owner) : plat::Form(owner) {
    setObjectName(QStringLiteral("F_DevolucaoMercadoriaDetalhe"));
    setCaption(QStringLiteral("Detalhes"));
    pdetalhe = std::make_unique<plat::Query>();
    pdetalhe->setName(QStringLiteral("pdetalhe"));
    pdetalhe->sql().setText(QString::fromUtf8(kDetalhe));
    // Holds a plain pointer to the query, so the query has to be created first. The grid stays
    // empty until SEQUENCIAL_PEDIDO is set and pdetalhe is opened.
    DS_Detalhe = std::make_unique<plat::DataSource>(pdetalhe.get());
    auto* layout = new QVBoxLayout(this);
    DBGrid1 = new plat::DBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(DS_Detalhe.get());
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumns({{QStringLiteral("Produto"), QString(), 273},
                         {QStringLiteral("Qtd Devolvida")},
                         {QStringLiteral("Desconto")},
                         {QStringLiteral("Motivo"), QString(), 158},
                         {QStringLiteral("Desc. Comissão")}});
    layout->addWidget(DBGrid1);
    auto* botoes = new QHBoxLayout;
    SpeedButton1 =
        new plat::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Continuar >"), this);
    B_Sair = new plat::SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), this);
    botoes->addWidget(SpeedButton1);
    botoes->addWidget(B_Sair);
    layout->addLayout(botoes);
    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    B_Sair->onClick = [this](QWidget&) { setModalResult(plat::mrCancel); };
}

TF_DevolucaoMercadoriaDetalhe::~TF_DevolucaoMercadoriaDetalhe() = default;

void TF_DevolucaoMercadoriaDetalhe::FormDestroy() {
    // Clears the global only if it still points to this form, so another instance registered since
    // then is kept.
    if (F_DevolucaoMercadoriaDetalhe == this)
        F_DevolucaoMercadoriaDetalhe = nullptr;
}

void TF_DevolucaoMercadoriaDetalhe::SpeedButton1Click() {
    TF_DevolucaoMercadoria& c = *F_DevolucaoMercadoria;
    const QString comp = c.composicao();
    if (comp != QLatin1String("O") && comp != QLatin1String("R")) {
        const double desconto2 = c.totalWork("TOTAL_DESCONTO_2");
        const double outro = c.quant_nota == 1 ? c.valor_devolvido : c.total_nota_desconto;
        // Only whole units are compared, and only an integral return is stopped. An invoice of
        // 500.90 against 500.10 passes as 500 = 500, but 501.00 against 500.99 is refused although
        // they differ by one cent. Returning without a modal result keeps the dialog open.
        if (ParteInteira(c.valor_nota) != ParteInteira(desconto2 + outro) &&
            c.devolucaoIntegral()) {
            plat::showMessage(QStringLiteral(
                "O Valor Total do Desconto não confere com o Valor Total da Nota! "));
            return;
        }
    }
    ExecutaAssistente(c, this);
    // Given whether the wizard concluded or was cancelled; the console's transacao tells the two
    // apart.
    setModalResult(plat::mrOk);
}

// Resets the console's answer, runs the wizard in a new transaction and ends that transaction by
// the answer. The two resets come first so that nothing from an earlier execution can be taken for
// this one's result.
void ExecutaAssistente(TF_DevolucaoMercadoria& console, QWidget* owner) {
    plat::Database& db = plat::Database::byName(QStringLiteral("Data_Base"));
    // Each execution records its own document: instructions of a kind that
    // creates none are related to no earlier return.
    console.id_devolucao_pedido = 0;
    console.transacao = false;
    db.startTransaction();
    auto* assistente = plat::Form::create<TF_DevolucaoMercadoriaAssistente>(owner);
    F_DevolucaoMercadoriaAssistente = assistente;
    try {
        assistente->showModal();
        if (console.utiliza_transacao == 1) {
            if (console.transacao)
                db.commit();
            else
                db.rollback();
        }
    } catch (const std::exception&) {
        // The error may come from the commit or after the transaction has already ended, so it is
        // rolled back only if still open.
        if (db.inTransaction())
            db.rollback();
        // The wizard may have set this to true before the commit failed, and callers must not read
        // that as a recorded return.
        console.transacao = false;
        assistente->release();
        console.SpeedButton5->setEnabled(false);
        plat::Application::instance().handleException(std::current_exception());
        console.EsvaziaWork();
        return;
    }
    assistente->release();
    console.SpeedButton5->setEnabled(false);
    // A return that was not concluded has its work items emptied; after a concluded one they are
    // left in place here.
    if (!console.transacao)
        console.EsvaziaWork();
}

}  // namespace returns
