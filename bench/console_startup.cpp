// The console's start-up: erp-host, from the moment its process is started
// to the console painted, against a process that shows a bare Qt Widgets
// window, started the same way in the same run (bare_qt_window). Each is
// started fifteen times, alternately, after one start each to warm the
// caches, and the medians are compared (a few slow starts of a busy machine
// move a median of fewer). Both print the steady clock when painted.
// erp-host runs with --close-after 1, which must close the console and end
// the host each time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "support/TestDatabase.h"

namespace {

constexpr int kRuns = 15;
constexpr double kLimit = 3.0;

long long nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Milliseconds from the start to "painted NS"; nothing when the process did
// not paint, did not end within a minute or ended with a failure.
std::optional<double> startToPaint(const QString& program, const QStringList& args,
                                   const QProcessEnvironment& env, QString& failure) {
    QProcess p;
    p.setProcessEnvironment(env);
    const long long started = nowNs();
    p.start(program, args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        failure = program + QStringLiteral(" did not end within a minute");
        return std::nullopt;
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        failure =
            program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
        return std::nullopt;
    }
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("painted ")))
            return double(line.mid(8).toLongLong() - started) / 1e6;
    }
    failure = program + QStringLiteral(" painted nothing");
    return std::nullopt;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testsupport::TestDatabase db(testsupport::TestDatabase::Template::Demo);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGDATABASE"), QString::fromStdString(db.name()));
    env.insert(QStringLiteral("PGUSER"), QStringLiteral("demo"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString host = QStringLiteral(COBRANCA_BINARY_DIR "/host/erp-host");
    const QStringList hostArgs{QStringLiteral("--close-after"), QStringLiteral("1"),
                               QStringLiteral("--report-painted"), QStringLiteral("console")};
    const QString bare = QStringLiteral(COBRANCA_BINARY_DIR "/bench/bare_qt_window");

    std::vector<double> console, window;
    QString failure;
    for (int run = 0; run <= kRuns && failure.isEmpty(); ++run) {
        const auto c = startToPaint(host, hostArgs, env, failure);
        const auto w = failure.isEmpty() ? startToPaint(bare, {}, env, failure) : std::nullopt;
        if (c && w && run > 0) {  // the first start of each only warms the caches
            console.push_back(*c);
            window.push_back(*w);
        }
    }
    if (!failure.isEmpty()) {
        std::printf("RATIO console start-up vs a bare Qt window: not measured (%s) OVER\n",
                    qPrintable(failure));
        return 1;
    }
    const double c = median(console), w = median(window);
    std::printf(
        "TIME erp-host start to console painted, median of %d: %.1f ms (min %.1f, max %.1f)\n",
        kRuns, c, *std::min_element(console.begin(), console.end()),
        *std::max_element(console.begin(), console.end()));
    std::printf(
        "TIME bare Qt Widgets window start to painted, median of %d: %.1f ms (min %.1f, max "
        "%.1f)\n",
        kRuns, w, *std::min_element(window.begin(), window.end()),
        *std::max_element(window.begin(), window.end()));
    std::printf("TIME erp-host --close-after 1 closed the console and ended: %d of %d starts\n",
                kRuns + 1, kRuns + 1);
    const double ratio = c / w;
    const bool ok = ratio <= kLimit;
    std::printf(
        "RATIO console start-up vs a bare Qt window: %.2f (%.1f ms vs %.1f ms; goal <= %.2f) %s\n",
        ratio, c, w, kLimit, ok ? "OK" : "OVER");
    return ok ? 0 : 1;
}
