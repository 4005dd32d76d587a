// Libraries opened at their first use: a function found works, and what is
// missing is told naming the library and the function.
#include <gtest/gtest.h>

#include "core/Error.h"
#include "core/SharedLibrary.h"

namespace {

QString errorOf(plat::SharedLibrary& library, const char* function) {
    try {
        library.function<void()>(function);
    } catch (const plat::Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace

TEST(SharedLibrary, AFunctionFoundIsTheLibrarysOwn) {
    plat::SharedLibrary math("libm.so.6", "matemática");
    auto* cosine = math.function<double(double)>("cos");
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

TEST(SharedLibrary, WhatIsMissingIsToldByName) {
    plat::SharedLibrary absent("libcobranca-nao-existe.so.1", "de teste");
    const QString noLibrary = errorOf(absent, "qualquer");
    EXPECT_TRUE(noLibrary.contains("de teste (libcobranca-nao-existe.so.1)"))
        << noLibrary.toStdString();
    // Asked again, it says the same and does not crash.
    EXPECT_EQ(errorOf(absent, "outra").left(40), noLibrary.left(40));

    plat::SharedLibrary math("libm.so.6", "matemática");
    EXPECT_TRUE(errorOf(math, "funcao_que_nao_existe").contains("funcao_que_nao_existe"));
}
