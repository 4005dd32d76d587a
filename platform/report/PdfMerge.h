#pragma once

#include <QString>
#include <QStringList>

namespace plat::report {

// Writes one PDF holding the pages of every input file, in list order (a file
// listed twice gives its pages twice). The output may be one of the inputs.
// Raises plat::Error naming the file when an input cannot be read or the
// output cannot be written; the output is then left as it was.
void mergePdfFiles(const QStringList& inputs, const QString& output);

}  // namespace plat::report
