#pragma once

#include <QString>

#include "frame/forms/U_Relatorio_Default.h"

namespace settlement {

class TF_Relatorio_Analise_Credito_Orpel;

// The credit-analysis report laid out for Orpel: the client's header, its
// titles with their settlements, its cheques, the totals, the average delay
// and, on request, the occurrences of the period. Its bands read the filter
// form's datasets.
class TF_Rel_Analise_Credito_Orpel : public forms::TF_Relatorio_Default {
  public:
    explicit TF_Rel_Analise_Credito_Orpel(TF_Relatorio_Analise_Credito_Orpel& filtro);
    ~TF_Rel_Analise_Credito_Orpel();

    plat::report::Band* ColumnHeaderBand1;
    plat::report::Band* DetailCliente;
    plat::report::Band* SubDetailTitulos;
    plat::report::Band* SubDetailCheques;
    plat::report::Band* SummaryCliente;
    plat::report::Band* ChildOcorrencias;

    QString Chave_Anterior;
    int contador = 0;
    qint64 prazo = 0;
    double Total_Titulos_Vencidos = 0;
    double Total_Aberto_Titulos = 0;
    double Titulos_A_Vencer = 0;
    double total_vencer = 0;
    double total_vencido = 0;
    double saldo_total = 0;

    // The delay text of a title row (cheque: the cheque row's wording).
    static QString TextoAtraso(const QVariant& atraso, const QString& situacao, bool cheque);
    // " - " unless the delays add up to more than 0; then their average.
    static QString AtrasoMedio(qint64 prazo, int contador);

  private:
    void montaCabecalhoColunas();
    void montaCliente();
    void montaTitulos();
    void montaCheques();
    void montaRodape();
    void QRBandTituloBeforePrint(plat::report::Band& band);
    void QRBandChequeBeforePrint(plat::report::Band& band);

    TF_Relatorio_Analise_Credito_Orpel& f_;
    bool titulosIniciados_ = false;
    bool chequesIniciados_ = false;
};

extern TF_Rel_Analise_Credito_Orpel* F_Rel_Analise_Credito_Orpel;

}  // namespace settlement
