#include "core/SharedLibrary.h"

#include <dlfcn.h>

#include "core/Error.h"

namespace plat {

SharedLibrary::SharedLibrary(const char* soname, const char* what) : soname_(soname), what_(what) {}

void* SharedLibrary::address(const char* name) {
    // Opened once and kept for the life of the process: the functions taken
    // from it may be held anywhere.
    std::call_once(opened_, [this] {
        handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (!handle_)
            failure_ = QString::fromLocal8Bit(dlerror());
    });
    if (!handle_)
        throw Error(QStringLiteral("A biblioteca %1 (%2) não pôde ser carregada: %3")
                        .arg(QString::fromUtf8(what_), QLatin1String(soname_), failure_));
    dlerror();
    void* found = dlsym(handle_, name);
    if (!found)
        throw Error(
            QStringLiteral("A biblioteca %1 (%2) não tem a função %3")
                .arg(QString::fromUtf8(what_), QLatin1String(soname_), QLatin1String(name)));
    return found;
}

}  // namespace plat
