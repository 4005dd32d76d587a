#include "ui/PrintSetup.h"

#include <QPrinter>
#include <algorithm>

namespace plat {

namespace {

QPrinter::DuplexMode duplexMode(PrintSetup::Duplex d) {
    switch (d) {
        case PrintSetup::Duplex::Auto:
            return QPrinter::DuplexAuto;
        case PrintSetup::Duplex::LongSide:
            return QPrinter::DuplexLongSide;
        case PrintSetup::Duplex::ShortSide:
            return QPrinter::DuplexShortSide;
        case PrintSetup::Duplex::None:
        case PrintSetup::Duplex::PrinterDefault:
            break;
    }
    return QPrinter::DuplexNone;
}

PrintSetup::Duplex duplexOf(QPrinter::DuplexMode d) {
    switch (d) {
        case QPrinter::DuplexAuto:
            return PrintSetup::Duplex::Auto;
        case QPrinter::DuplexLongSide:
            return PrintSetup::Duplex::LongSide;
        case QPrinter::DuplexShortSide:
            return PrintSetup::Duplex::ShortSide;
        case QPrinter::DuplexNone:
            break;
    }
    return PrintSetup::Duplex::None;
}

}  // namespace

bool applyPrintSetup(QPrinter& printer, const PrintSetup& setup) {
    if (!setup.outputFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(setup.outputFileName);
    } else if (!setup.printerName.isEmpty()) {
        printer.setPrinterName(setup.printerName);
        if (printer.printerName() != setup.printerName)
            return false;
    }
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setCollateCopies(setup.collate);
    printer.setPageOrder(setup.lastPageFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setColorMode(setup.grayscale ? QPrinter::GrayScale : QPrinter::Color);
    if (setup.duplex != PrintSetup::Duplex::PrinterDefault)
        printer.setDuplex(duplexMode(setup.duplex));
    if (setup.allPages) {
        printer.setPrintRange(QPrinter::AllPages);
    } else {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(setup.fromPage, setup.toPage);
    }
    return true;
}

void readPrintSetup(const QPrinter& printer, PrintSetup& setup) {
    setup.allPages = printer.printRange() != QPrinter::PageRange;
    setup.fromPage = printer.fromPage();
    setup.toPage = printer.toPage();
    setup.copies = printer.copyCount();
    setup.printerName = printer.printerName();
    setup.outputFileName =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    setup.collate = printer.collateCopies();
    setup.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    setup.grayscale = printer.colorMode() == QPrinter::GrayScale;
    setup.duplex = duplexOf(printer.duplex());
}

QString printFailureMessage(const QPrinter& printer, const QString& document) {
    PrintSetup where;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        where.outputFileName = printer.outputFileName();
    else
        where.printerName = printer.printerName();
    return printFailureMessage(where, document);
}

QString printFailureMessage(const PrintSetup& setup, const QString& document) {
    const QString start = QStringLiteral("Não foi possível imprimir \"%1\" ").arg(document);
    if (!setup.outputFileName.isEmpty())
        return start + QStringLiteral("no arquivo %1.").arg(setup.outputFileName);
    if (setup.printerName.isEmpty())
        return start + QStringLiteral("na impressora padrão: nenhuma impressora foi encontrada.");
    return start + QStringLiteral("na impressora \"%1\".").arg(setup.printerName);
}

}  // namespace plat
