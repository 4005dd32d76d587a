#pragma once

#include <QPrinter>
#include <functional>
#include <memory>

#include "ui/Dialogs.h"

namespace plat::report {

class Report;

// Sends a report to the printer: the system's default one, or whatever a
// print set-up chose (a printer or a PDF file, the pages, the copies). Tests
// replace the printer (a PDF file, say) with setPrinterFactory.
void printReport(Report& report, const PrintSetup* setup = nullptr);

using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);  // empty: the system's printer

}  // namespace plat::report
