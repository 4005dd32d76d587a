// The library as the host loads it: the first reader of its registries after
// dlopen runs the units' start-up steps and the library's unload their
// shut-down steps, inside the library's own copies of the run time and the
// units (reached through their exported names).
#include <dlfcn.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <span>

#include "ContractsLoaded.h"
#include "soap/Journal.h"
#include "wscontracts/UnitDecl.h"

using namespace plat::soap;

namespace {

constexpr char kLibrary[] = COBRANCA_BINARY_DIR "/src/libcobranca.so";

template <typename F>
F symbol(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

}  // namespace

TEST(LibraryLoad, LoadingRegistersEveryUnitOnceAndTheUnloadReleasesTheTexts) {
    if (!QFileInfo::exists(QLatin1String(kLibrary)))
        GTEST_SKIP() << "libcobranca.so is not built";
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    ASSERT_TRUE(library) << dlerror();

    // Mangled: plat::soap::journal(), wscontracts::contractUnits() and the
    // two integration units' texts().
    auto journal = symbol<Journal& (*)()>(library, "_ZN4plat4soap7journalEv");
    auto units = symbol<std::span<const wscontracts::UnitDecl* const> (*)()>(
        library, "_ZN11wscontracts13contractUnitsEv");
    auto traceTexts = symbol<std::array<QString*, 10> (*)()>(
        library, "_ZN11wscontracts21U_IntegracaoSafeTrace5textsEv");
    auto monitoringTexts = symbol<std::array<QString*, 5> (*)()>(
        library, "_ZN11wscontracts25U_IntegracaoMonitoramento5textsEv");
    ASSERT_TRUE(journal && units && traceTexts && monitoringTexts);
    ASSERT_NE(&journal(), &plat::soap::journal()) << "the library's own run time";

    // Each contract unit registered, and once: no call of the load was ignored.
    const QStringList lines = journal().lines();
    EXPECT_TRUE(lines.filter(QRegularExpression(" ignored$")).isEmpty());
    int contractUnits = 0;
    for (const wscontracts::UnitDecl* unit : units()) {
        if (unit->interfaces.empty())
            continue;
        ++contractUnits;
        const QStringList own = journal().lines(QLatin1String(unit->name));
        EXPECT_EQ(own.filter(QRegularExpression("^RegisterInterface\\(")).size(),
                  qsizetype(unit->interfaces.size()))
            << unit->name;
    }
    EXPECT_EQ(contractUnits, 12);

    // The texts the load set are shared with copies held here; the unload's
    // shut-down steps release the library's references, and only the copies
    // are left holding them.
    QStringList copies;
    for (QString* text : traceTexts())
        copies << *text;
    for (QString* text : monitoringTexts())
        copies << *text;
    ASSERT_EQ(copies.size(), 15);
    int held = 0;
    for (const QString& copy : copies) {
        if (copy.isEmpty())
            continue;
        ++held;
        EXPECT_FALSE(copy.isDetached());
    }
    EXPECT_EQ(held, 13);

    ASSERT_EQ(dlclose(library), 0) << dlerror();
    // The library stays in memory across dlclose (it is linked nodelete) and
    // runs its unload at the process's exit: here the unload is run as that
    // exit would run it.
    if (void* resident = dlopen(kLibrary, RTLD_NOW | RTLD_NOLOAD)) {
        auto unload = symbol<void (*)()>(resident, "_ZN5frame13libraryUnloadEv");
        ASSERT_TRUE(unload);
        unload();
        dlclose(resident);
    }
    for (const QString& copy : copies) {
        if (!copy.isEmpty()) {
            EXPECT_TRUE(copy.isDetached()) << "released at unload: " << copy.left(40).toStdString();
        }
    }
}
