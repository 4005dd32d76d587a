#pragma once

#include <QString>
#include <QStringList>

namespace pdftools {

// Runs a program to its end; its standard output, or "" with a test failure.
QString run(const QString& program, const QStringList& args);
// The text of one page (from 1), laid out as on the page (pdftotext).
QString pageText(const QString& pdf, int page);
// The page count pdfinfo reads; -1 when none.
int pageCount(const QString& pdf);

}  // namespace pdftools
