#pragma once

#include <QRectF>
#include <cstddef>

#include "core/Currency.h"
#include "db/Query.h"
#include "frame/forms/U_Relatorio_Default.h"

namespace console {

// The console's criteria as both of its reports print them under the title.
// Each value has its own label beside its caption.
struct CriteriosRelatorio {
    plat::report::Label* Empresa;
    plat::report::Label* Regiao;  // code and name
    plat::report::Label* Equipe;
    plat::report::Label* Representante;
    plat::report::Label* CriterioTitulo;  // "Dias Atraso" or "Vencimento"
    plat::report::Label* Criterio;
    plat::report::Label* DataTitulo;  // the reference date: days criterion only
    plat::report::Label* Data;
};

// The small print both reports lay out their lines with.
namespace relatorio {

inline const QString kMoeda = QStringLiteral("##,###,##0.00");
inline constexpr int kFonte = 7;
// The gap after each column.
inline constexpr double kEspaco = 4;

void pequeno(plat::report::TextItem& t, bool negrito = false);
plat::report::Label& rotulo(plat::report::Band& band, const QString& nome, const QRectF& r,
                            const QString& texto, bool negrito = false,
                            Qt::Alignment alinhamento = Qt::AlignLeft);

// Where a column starts: the columns before it, each with its gap.
template <class Coluna, std::size_t N>
double esquerdaDa(const Coluna (&colunas)[N], int coluna) {
    double x = 0;
    for (int i = 0; i < coluna; ++i)
        x += colunas[i].largura + kEspaco;
    return x;
}

}  // namespace relatorio

// Turns a report of the house layout to landscape, its title, lines and
// footer following the wider page.
void viraPaisagem(forms::TF_Relatorio_Default& report);
// Puts the criteria and the region note in the band from its top; returns
// where the next line may start.
double criaCriterios(plat::report::Band& band, CriteriosRelatorio& criterios);

// "Acompanhamento de Inadimplência Operacional - Analítico": one line per
// title or cheque of the console's criteria with its two latest comments,
// grouped by agent with his sums, and the grand total.
class TF_Relatorio_Acompanhamento_Operacional : public forms::TF_Relatorio_Default {
  public:
    TF_Relatorio_Acompanhamento_Operacional();

    // The report's rows: titles and cheques. Q_RelatorioAux holds the text
    // of titles alone, which the caller copies into Q_Relatorio.
    plat::Query Q_Relatorio;
    plat::Query Q_RelatorioAux;

    CriteriosRelatorio criterios;
    plat::report::Label* QRLabelCodigo;
    plat::report::Band* QRBand2;       // criteria and column heads
    plat::report::Band* QRGroup2;      // an agent
    plat::report::Band* QRGroup1;      // a title or cheque
    plat::report::Band* QRBand4;       // a comment of it
    plat::report::Band* QRBand3;       // the agent's sums
    plat::report::Band* SummaryBand1;  // "TOTAL"
    plat::report::Band* QRBand1;       // the footer
    plat::report::Label* QRLabelHora;

    // Whether the comment lines print; they take no room when not.
    bool ImprimirComentarios = true;

    // The agent's sums and the report's.
    plat::Currency valor, valor_aberto, valor_recebido, saldo_real, saldo_corrigido;
    plat::Currency total_valor, total_valor_aberto, total_valor_recebido, total_saldo_real,
        total_saldo_corrigido;

    void F_Relatorio_DefaultBeforePrint();
    void QRGroup1AfterPrint();
    void QRBand3BeforePrint();
    void QRGroup2AfterPrint();
    void SummaryBand1BeforePrint();
    void QRBand4BeforePrint();
    void QRBand1BeforePrint();

  private:
    void criaColunas();
    void criaGrupos();
    void criaRodape();
    // The five amounts of a sums line, under their columns.
    void criaSomas(plat::report::Band& band, const QString& prefixo);
    void mostraSomas(plat::report::Band& band, const QString& prefixo,
                     std::initializer_list<plat::Currency> somas);
};

}  // namespace console
