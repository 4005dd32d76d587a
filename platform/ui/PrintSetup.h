#pragma once

#include <QString>

class QPrinter;

namespace plat {

// What the user chose in a print set-up: the printer, or a PDF file in its
// place, the pages, the copies and how they come out. Whatever prints it
// takes the whole of it (applyPrintSetup), so a choice made in the dialog is
// never lost on the way to the printer.
struct PrintSetup {
    enum class Duplex { PrinterDefault, None, Auto, LongSide, ShortSide };

    bool allPages = true;
    int fromPage = 1;
    int toPage = 1;
    int maxPage = 1;
    int copies = 1;
    QString printerName;
    // Printing to a file: the PDF written there instead of to printerName.
    QString outputFileName;
    bool collate = true;
    bool lastPageFirst = false;
    bool grayscale = false;
    Duplex duplex = Duplex::PrinterDefault;
};

// Puts a set-up on a printer: the file or the printer, the page range, the
// copies and the way they come out. False when the set-up names a printer
// the system does not know: nothing must then print elsewhere.
bool applyPrintSetup(QPrinter& printer, const PrintSetup& setup);
// What a print dialog left on its printer.
void readPrintSetup(const QPrinter& printer, PrintSetup& setup);
// "Não foi possível imprimir …" naming the document and the printer or file
// that could not take it: the printer's, or the one the set-up chose.
QString printFailureMessage(const QPrinter& printer, const QString& document);
QString printFailureMessage(const PrintSetup& setup, const QString& document);

}  // namespace plat
