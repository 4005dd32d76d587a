/*
 * Hands a report to a printer made by the installed factory, or to a high-resolution default one.
 */
#include "report/Printing.h"

#include "core/Error.h"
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
    // The set-up goes on first, so a failure raises before anything prints.
    if (setup && !applyPrintSetup(*printer, *setup))
        throw Error(printFailureMessage(*setup, report.title));
    report.print(*printer);
}

}  // namespace plat::report
