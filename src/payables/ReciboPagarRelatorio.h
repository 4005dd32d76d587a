#pragma once

#include <QImage>
#include <functional>
#include <vector>

#include "db/MemTable.h"
#include "payables/ReciboPagarDados.h"
#include "report/Report.h"

namespace payables {

// The paying company as the receipt's header prints it.
struct EmpresaRecibo {
    QString razaoSocial;
    QString filial;    // street and number
    QString endereco;  // city and postcode
    QString cidade;
    QString cidadeUf;
    QString fax;
    QString cgc;
    QString cgcFormatado;
    QString inscricaoEstadual;
    QString inscricaoFormatada;
};

// The supplier payment receipt in one of its layouts: one page per receipt,
// A4, the upper copy "1ª Via" and the lower "2ª Via" (layout F draws the
// lower copy in a band of its own; layout D prints one copy, as long as its
// list of payments needs). Q_Recibo holds one row per receipt.
class RelatorioReciboPagar : public plat::report::Report {
  public:
    // The receipts of the titles and payments read, as of `hoje`; `data`
    // is the payment day of C and D.
    RelatorioReciboPagar(LayoutRecibo layout, DadosRecibo dados, const std::optional<QDate>& data,
                         const QDate& hoje, EmpresaRecibo empresa, const QImage& logo);

    plat::MemTable Q_Recibo;
    plat::report::Band* DetailBand1 = nullptr;
    plat::report::Band* SubReport1 = nullptr;  // the lower copy

    LayoutRecibo layout() const { return layout_; }
    const std::vector<Recibo>& recibos() const { return recibos_; }

  private:
    using Texto = std::function<QString(const Recibo&)>;
    using Linhas = std::function<QStringList(const Recibo&)>;

    void copia(plat::report::Band& b, const QString& via);
    double cabecalho(plat::report::Band& b, const QString& via);
    double corpoLayoutA(plat::report::Band& b, double y);
    double corpo(plat::report::Band& b, double y);
    double rodape(plat::report::Band& b, double y);
    void preenche(const Recibo& r);

    plat::report::Label& rotulo(plat::report::Band& b, const QString& nome, double x, double y,
                                const QString& texto, int pontos = 8, bool negrito = false);
    plat::report::Label& campo(plat::report::Band& b, const QString& nome, double x, double y,
                               double largura, Texto texto, double altura = 14, bool valor = false);
    plat::report::Memo& lista(plat::report::Band& b, const QString& nome, double y, int linhas,
                              Linhas texto);
    // A caption followed by its value on the same line.
    double linha(plat::report::Band& b, const QString& nome, double y, const QString& legenda,
                 Texto texto, double altura = 14);

    LayoutRecibo layout_;
    DadosRecibo dados_;  // the receipts point into it
    std::vector<Recibo> recibos_;
    EmpresaRecibo empresa_;
    QImage logo_;
    std::vector<std::pair<plat::report::Label*, Texto>> textos_;
    std::vector<std::pair<plat::report::Memo*, Linhas>> listas_;
    // Layout D: what follows the list moves down as the list grows.
    std::vector<std::pair<plat::report::Item*, double>> abaixoDaLista_;
    plat::report::Memo* listaD_ = nullptr;
    double alturaD_ = 0;
};

}  // namespace payables
