#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "report/Page.h"

class QPrinter;

namespace plat::report {

// Each page on a page of its paper (A4 or Letter) of a new PDF file. Raises plat::Error when the
// file cannot be written.
void writePdf(const std::vector<Page>& pages, const QString& path, const QString& title);

// The pages in the printer's page range (all when none was chosen), as many
// copies as it asks for. Raises plat::Error naming the printer (or file) when
// it cannot start.
void printPages(const std::vector<Page>& pages, QPrinter& printer, const QString& title);

// A page as a white image, zoom 1 being 96 dots per inch.
QImage renderPage(const Page& page, double zoom);

}  // namespace plat::report
