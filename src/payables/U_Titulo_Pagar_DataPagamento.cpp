/*
 * Prints the supplier payment receipt for the titles selected in the list. The list's click
 * handler puts the selected keys in key list 0 and creates the date prompt; the prompt reads the
 * layout from the configuration, asks for a payment day only in layouts C and D, and builds the
 * report from its own queries. The key list must be filled before the prompt is asked for a
 * receipt, because no title key is passed to the titles query here. Title and payment rows are
 * read into plain data and their queries closed before the report is built.
 */
#include "payables/U_Titulo_Pagar_DataPagamento.h"

#include <QHBoxLayout>

#include "db/Field.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_Preview.h"
#include "payables/ReciboPagarRelatorio.h"
#include "payables/ReciboPagarSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "ui/DBGrid.h"
#include "ui/Dialogs.h"

namespace payables {

namespace {

// The key list that carries the selected titles.
constexpr int kListaRecibo = 0;

QString texto(const plat::Query& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome)).asString().trimmed();
}

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setCaption(QStringLiteral("Informe a data"));
    auto* linha = new QWidget(body());
    auto* box = new QHBoxLayout(linha);
    box->addWidget(
        new plat::Label(QStringLiteral("Label1"), QStringLiteral("Data Pagamento"), linha));
    data_pagamento = new plat::DateEdit(QStringLiteral("data_pagamento"), linha);
    box->addWidget(data_pagamento);
    box->addStretch();
    bodyLayout()->addWidget(linha);
    bodyLayout()->addStretch();
    resize(300, 120);

    Q_Empresa_Report.setName(QStringLiteral("Q_Empresa_Report"));
    Q_Empresa_Report.sql().setText(sql::reciboEmpresa());
    Q_ReciboTitulos.setName(QStringLiteral("Q_ReciboTitulos"));
    Q_ReciboTitulos.sql().setText(sql::reciboTitulos());
    Q_Pagamento.setName(QStringLiteral("Q_Pagamento"));
    Q_Pagamento.sql().setText(sql::reciboPagamentos());
    Q_UltimoPagamento.setName(QStringLiteral("Q_UltimoPagamento"));
    Q_UltimoPagamento.sql().setText(sql::reciboUltimoPagamento());
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::B_OKClick() {
    // Stops only a blank or malformed date. A valid date outside the accepted range passes here,
    // and DataInformada turns it into none afterwards.
    if (data_pagamento->isBlank() || !data_pagamento->date().isValid()) {
        plat::messageDlg(QStringLiteral("Informe uma data válida !"), plat::MsgType::Error,
                         plat::Btn::Ok);
        data_pagamento->setFocus();
        return;
    }
    // The modal result is set after the base handler so that mrOk is what ImprimeRecibo gets back
    // from showModal.
    TFilter::B_OKClick();
    setModalResult(plat::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick() {
    TFilter::B_CancelaClick();
    setModalResult(plat::mrCancel);
}

std::optional<QDate> TF_Titulo_Pagar_DataPagamento::DataInformada(const QDate& hoje) const {
    const QDate d = data_pagamento->date();
    // Both limits are included: a day exactly 3650 days after hoje is accepted, one 3651 days
    // after it gives none.
    if (!d.isValid() || d < QDate(1970, 1, 1) || d > hoje.addDays(3650))
        return std::nullopt;
    return d;
}

std::unique_ptr<RelatorioReciboPagar> TF_Titulo_Pagar_DataPagamento::MontaRecibo(
    LayoutRecibo layout, qint64 empresa, const std::optional<QDate>& data) {
    const QDate hoje = frame::ServerNow().date();
    Q_Empresa_Report.close();
    Q_Empresa_Report.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
    Q_Empresa_Report.open();
    // With no row for the company, e keeps its default contents and the receipt is still built.
    EmpresaRecibo e;
    if (!Q_Empresa_Report.isEmpty()) {
        const plat::Query& q = Q_Empresa_Report;
        // The values are matched by position, so their order has to follow the one EmpresaRecibo
        // expects.
        e = {texto(q, "RAZAO_SOCIAL"),
             texto(q, "FILIAL"),
             texto(q, "ENDERECO"),
             texto(q, "CIDADE"),
             texto(q, "CIDADE_UF"),
             texto(q, "FAX"),
             texto(q, "CGC"),
             texto(q, "CGC_FORMATADO"),
             texto(q, "INSCRICAO_ESTADUAL"),
             texto(q, "INSCRICAO_ESTADUAL_FORMATADO")};
    }
    Q_ReciboTitulos.close();
    Q_ReciboTitulos.open();
    DadosRecibo dados;
    dados.titulos = LeTitulos(Q_ReciboTitulos);
    Q_ReciboTitulos.close();
    // Layout A reads no payments, so dados.pagamentos stays empty and ImprimeRecibo skips its
    // payment check for it.
    if (layout != LayoutRecibo::A) {
        Q_Pagamento.close();
        Q_Pagamento.paramByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))
            .setAsString(v_lista_valor_liquidado);
        Q_Pagamento.open();
        dados.pagamentos = LePagamentos(Q_Pagamento);
        Q_Pagamento.close();
    }
    return std::make_unique<RelatorioReciboPagar>(layout, std::move(dados), data, hoje,
                                                  std::move(e), frame::CompanyLogo());
}

void TF_Titulo_Pagar_DataPagamento::ImprimeRecibo(qint64 chaveAtual, const QString& numeroAtual,
                                                  qint64 empresaAtual) {
    const LayoutRecibo layout =
        LayoutDoTexto(frame::ConfigValue(QStringLiteral("IMPRIME_RECIBO_PAGAR")).toString());
    std::optional<QDate> data;
    if (layout == LayoutRecibo::C || layout == LayoutRecibo::D) {
        Q_UltimoPagamento.close();
        Q_UltimoPagamento.paramByName(QStringLiteral("SEQUENCIAL")).setAsInteger(chaveAtual);
        Q_UltimoPagamento.paramByName(QStringLiteral("LISTA_VALOR_LIQUIDADO"))
            .setAsString(v_lista_valor_liquidado);
        Q_UltimoPagamento.open();
        const plat::Field& ultimo = Q_UltimoPagamento.fieldByName(QStringLiteral("DATA"));
        // A null day means there is nothing to list, so the receipt ends before the prompt is
        // shown.
        if (ultimo.isNull()) {
            plat::messageDlg(QStringLiteral("Não existe Pagamento nesta data!"),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return;
        }
        // The prompt opens with the title's last payment day filled in; the user may change it.
        data_pagamento->setDate(ultimo.asDateTime().date());
        Q_UltimoPagamento.close();
        if (showModal() != plat::mrOk)
            return;
        data = DataInformada(frame::ServerNow().date());
    }
    std::unique_ptr<RelatorioReciboPagar> relatorio = MontaRecibo(layout, empresaAtual, data);
    if (layout != LayoutRecibo::A) {
        const std::vector<Recibo>& recibos = relatorio->recibos();
        // The first receipt decides: with no receipt, or a paid amount of zero or less in the
        // first one, nothing is previewed. The empty test must come first because front() needs an
        // element.
        if (recibos.empty() || recibos.front().valorPago <= plat::Currency()) {
            plat::messageDlg(QStringLiteral("Não existe pagamento para o título ") + numeroAtual +
                                 QStringLiteral("!"),
                             plat::MsgType::Warning, plat::Btn::Ok);
            return;
        }
        v_valor_titulo = recibos.front().valorImpresso.toDouble();
    }
    forms::TF_Preview::Mostra(*relatorio, this);
}

void TF_Titulo_Pagar::B_ReciboClick() {
    plat::Query& q = *Q_TituloPagar;
    if (!q.active() || q.isEmpty())
        return;
    const std::vector<plat::Bookmark> selecionados = Grid->selectedRows();
    // The current row must be among the selected ones, because ImprimeRecibo takes the company,
    // the title number and the last payment day from it.
    if (selecionados.empty() || !Grid->currentRowSelected()) {
        plat::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Título(s) !"),
                         plat::MsgType::Information, plat::Btn::Ok);
        Grid->setFocus();
        return;
    }
    const int chave = q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).index();
    // Without this, keys left by an earlier receipt would be printed with the new ones.
    frame::ClearInList(kListaRecibo);
    for (const plat::Bookmark& b : selecionados) {
        // Rows are read by index, so the current title is still the current one when its fields
        // are read below. A bookmark that no longer matches a row gives a negative index and is
        // left out.
        const int linha = q.findRow(b);
        if (linha >= 0)
            frame::AddToInList(kListaRecibo, q.valueAt(linha, chave));
    }
    auto* prompt = plat::Form::create<TF_Titulo_Pagar_DataPagamento>(this);
    try {
        prompt->ImprimeRecibo(q.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).asInteger(),
                              q.fieldByName(QStringLiteral("NUMERO_TITULO")).asString(),
                              q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
    } catch (...) {
        prompt->release();
        throw;
    }
    prompt->release();
}

}  // namespace payables
