#pragma once

// Titles ready to print, as the boleto issuing service fills them, and the
// tools that read a boleto PDF back: its text, its page count and the bar
// codes a scanner finds on its pages.

#include <QString>
#include <QStringList>

#include "billing/boCobranca.h"

namespace boletodeteste {

// A title of the bank due 2029-05-20 for 1.234,56, with payee, payer and two
// instruction lines of its own (see impressao::DoBanco for the account). Bank
// 399 gets its Julian date, so it can go without registration too.
void Preencher(billing::TboTitulo& ATitulo, const QString& ABanco);

// pdftotext of the file, blanks and line ends each folded to one blank.
QString TextoPdf(const QString& AArquivo);
int PaginasPdf(const QString& AArquivo);
// "Page size" line of pdfinfo.
QString TamanhoPaginaPdf(const QString& AArquivo);
// Each page rendered at 300 dpi and read by zbarimg as interleaved 2 of 5:
// every code found, in page order.
QStringList CodigosLidos(const QString& AArquivo);

// The bar code of the file's last page as printed, measured on the page
// rendered at 400 dpi: its height and its narrow bar in millimetres, and the
// width of its wide elements over its narrow ones.
struct Barras {
    double altura = 0;
    double estreita = 0;
    double razao = 0;
};
Barras MedirBarras(const QString& AArquivo);

}  // namespace boletodeteste
