#include "support/PdfTools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace pdftools {

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pageText(const QString& pdf, int page) {
    return run("pdftotext",
               {"-f", QString::number(page), "-l", QString::number(page), "-layout", pdf, "-"});
}

int pageCount(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(R"(Pages:\s+(\d+))").match(run("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace pdftools
