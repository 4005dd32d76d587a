#pragma once

#include <QDate>
#include <memory>
#include <optional>

#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "payables/ReciboPagarDados.h"
#include "ui/Edits.h"

namespace payables {

class RelatorioReciboPagar;

// "Informe a data": the payment day of the receipts that list one day's
// payments, and the owner of the receipt's queries. The list creates it for
// each receipt of the titles it put in key list 0.
class TF_Titulo_Pagar_DataPagamento : public forms::TFilter {
    Q_OBJECT
  public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner = nullptr);
    ~TF_Titulo_Pagar_DataPagamento() override;

    plat::DateEdit* data_pagamento;
    // "N": the titles' own payments (what the list prints); another value:
    // the payment transactions of key lists 12 and 99, the receipt of one
    // payment run.
    QString v_lista_valor_liquidado = QStringLiteral("N");
    // The amount layouts C and D print.
    double v_valor_titulo = 0;

    plat::Query Q_Empresa_Report;
    plat::Query Q_ReciboTitulos;
    plat::Query Q_Pagamento;
    plat::Query Q_UltimoPagamento;

    void B_OKClick() override;
    void B_CancelaClick() override;

    // The receipt of key list 0 in the configured layout, previewed; the
    // current title gives the company of the header, the payment day of C
    // and D and the title named when nothing was paid.
    void ImprimeRecibo(qint64 chaveAtual, const QString& numeroAtual, qint64 empresaAtual);

    // The receipt's pages for the titles of key list 0, without showing
    // them; `data` is the payment day of C and D.
    std::unique_ptr<RelatorioReciboPagar> MontaRecibo(LayoutRecibo layout, qint64 empresa,
                                                      const std::optional<QDate>& data);

    // The prompt's date, or none when it lies outside 01/01/1970 … today +
    // 3650 days (a year typed wrong would fetch nothing).
    std::optional<QDate> DataInformada(const QDate& hoje) const;
};

}  // namespace payables
