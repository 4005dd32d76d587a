#pragma once

// The printed boleto on an A4 page: delivery receipt (optional), payer's
// receipt, registration slip (optional) and compensation slip with the bar
// code. One builder lays out the general layout and its three sister layouts
// (bank 021, bank 399 without registration, bank 104), which differ from it
// in a few boxes, captions and heights; one filler fills any of them from a
// title (TboTitulo::PrepararBoleto and its sisters).

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include "billing/boCobranca.h"
#include "report/Report.h"

namespace billing {

enum class TModeloBoleto { Geral, Banco021, SemRegistro, Banco104 };

class TBoleto : public plat::report::Report {
  public:
    TBoleto();

    const TModeloBoleto Modelo;

    // The four sections, in printing order.
    plat::report::Band* QRBandComprovanteEntrega;
    plat::report::Band* QRSubDetail1;
    plat::report::Band* QRFichaRegistro;
    plat::report::Band* bandDetalhe;

    // The layout's components by name, in any letter case; a name the layout
    // does not have raises plat::Error.
    bool Tem(const QString& ANome) const;
    plat::report::Item& Componente(const QString& ANome) const;
    plat::report::TextItem& Texto(const QString& ANome) const;
    plat::report::Image& Imagem(const QString& ANome) const;
    // What a label or memo shows, and setting it (a memo takes one line per
    // list entry).
    QString Lido(const QString& ANome) const;
    QStringList Linhas(const QString& ANome) const;
    void Escrever(const QString& ANome, const QString& ATexto);
    void EscreverLinhas(const QString& ANome, const QStringList& ALinhas);
    // Empties a text and hides it.
    void Esconder(const QString& ANome);

    // The bar code painted as bars into imgCodigoBarras3.
    void DesenharCodigoBarras(const TboCobCodBar& ACodigo);
    // Before the compensation slip prints: its bar code is drawn afresh from
    // the code it holds; the slip prints.
    void bandDetalheBeforePrint(plat::report::Band& ABand, bool& APrint);

    // The logo pictures the layouts carry, by key ("itau", "caixa"...).
    static QImage Logo(const QString& AChave);

  protected:
    explicit TBoleto(TModeloBoleto AModelo);

  private:
    void Registrar();

    QHash<QString, plat::report::Item*> FItens;  // by lower-case name
    TboCobCodBar FCodigoBarras;
};

// Fills a layout from the title by the rules of its kind (Modelo): the one
// filler behind PrepararBoleto and its sisters.
void PreencherBoleto(TboTitulo& ATitulo, TBoleto& ABoleto);

}  // namespace billing
