#pragma once

#include <cstddef>
#include <utility>

#include "ui/Form.h"

namespace forms {

// A shared look-up dialog made on its first use rather than when the library
// starts: making them all at once was most of the start-up's time. It reads
// as the pointer it stands for (->, conversion, assignment); testing it or
// comparing it with nullptr asks whether it exists, without making it.
template <class T>
class LazyForm {
  public:
    using Make = T* (*)();

    constexpr LazyForm() = default;
    constexpr explicit LazyForm(Make make) : make_(make) {}
    LazyForm(const LazyForm&) = delete;
    LazyForm& operator=(const LazyForm&) = delete;

    LazyForm& operator=(T* form) {
        form_ = form;
        return *this;
    }

    T* get() const {
        if (!form_)
            form_ = make_ ? make_() : plat::Form::create<T>(nullptr);
        return form_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }

    explicit operator bool() const { return form_ != nullptr; }
    friend bool operator==(const LazyForm& f, std::nullptr_t) { return f.form_ == nullptr; }

    // Hands the form over (if it was made) and forgets it.
    T* take() { return std::exchange(form_, nullptr); }

  private:
    mutable T* form_ = nullptr;
    Make make_ = nullptr;
};

}  // namespace forms
