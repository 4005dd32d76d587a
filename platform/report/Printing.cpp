#include "report/Printing.h"

#include "report/Report.h"

namespace plat::report {

namespace {

PrinterFactory& factory() {
    static PrinterFactory f;
    return f;
}

}  // namespace

void setPrinterFactory(PrinterFactory f) {
    factory() = std::move(f);
}

void printReport(Report& report, const PrintSetup* setup) {
    std::unique_ptr<QPrinter> printer =
        factory() ? factory()() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (setup) {
        if (!setup->printerName.isEmpty())
            printer->setPrinterName(setup->printerName);
        printer->setCopyCount(std::max(1, setup->copies));
        if (!setup->allPages) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(setup->fromPage, setup->toPage);
        }
    }
    report.print(*printer);
}

}  // namespace plat::report
