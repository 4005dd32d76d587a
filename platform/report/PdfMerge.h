#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plat::report {

// Writes one PDF holding the pages of every input file, in list order (a file
// listed twice gives its pages twice). The output may be one of the inputs.
// Raises plat::Error naming the file when an input cannot be read or the
// output cannot be written; the output is then left as it was.
void mergePdfFiles(const QStringList& inputs, const QString& output);

// True when the bytes begin with a PDF header and end with the "%%EOF"
// marker (line ends, blanks and NULs after it aside): a file cut while it was
// written or sent lacks its end.
bool isWholePdf(const QByteArray& pdf);

}  // namespace plat::report
