#pragma once

// The printed boleto's output: the layout chosen by the title's bank, its
// preview, print, PDF file and page images (the title's Visualizar, Imprimir,
// GerarPDF, ImagemBoleto and ImagemFichaCompensacao).

#include <QString>
#include <memory>

#include "billing/boBoleto.h"

namespace billing {

// The layout of the title's bank and registration, filled from the title:
// bank 399 without registration, 104 and 021 have their own, every other
// bank the general one.
std::unique_ptr<TBoleto> CriarBoleto(TboTitulo& ATitulo);

// The module's own folder for the files it writes and hands to other
// programs (boleto PDFs, the merged file, attachments): MORVANTI in the
// user's data folder, which only the user may enter. Made when missing;
// raises plat::Error when it cannot be made the user's alone.
QString PastaPrivada();

// "Tit" + nosso número + document number + the day, month, year, hours,
// minutes and seconds of now + ".pdf"; the title's texts cleaned so the name
// never leaves its folder.
QString NomeArquivoPDF(const TboTitulo& ATitulo);

// The layout's pages on A4 pages of a new PDF file.
void GerarArquivoPDF(TBoleto& ABoleto, const QString& AArquivo);

}  // namespace billing
