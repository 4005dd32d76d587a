#pragma once

#include <QString>
#include <mutex>

namespace plat {

// A library opened when a feature first needs it instead of when the host
// loads the module. Binding a large C++ library's symbols costs every start
// of the console milliseconds, for features (merging PDFs, writing
// spreadsheets) that most sessions never use.
class SharedLibrary {
  public:
    // `soname` is the name the loader looks for; `what` names the library
    // in the messages a user reads.
    SharedLibrary(const char* soname, const char* what);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function `name` of the library, opening it on the first call.
    // Raises plat::Error naming the library when it or the function is
    // missing.
    template <typename F>
    F* function(const char* name) {
        return reinterpret_cast<F*>(address(name));
    }

  private:
    void* address(const char* name);

    const char* soname_;
    const char* what_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    QString failure_;
};

}  // namespace plat
