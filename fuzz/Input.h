#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/Error.h"

namespace fuzz {

// An entry's bytes taken apart in order: texts end at a NUL byte (or at the
// end), so a kept input reads as plain text with NULs between its parts.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : bytes_(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))) {}

    bool atEnd() const { return at_ >= bytes_.size(); }
    // The next part's bytes; empty past the end.
    QByteArray part() {
        if (atEnd())
            return {};
        const qsizetype end = bytes_.indexOf('\0', at_);
        const qsizetype stop = end < 0 ? bytes_.size() : end;
        QByteArray out(bytes_.constData() + at_, stop - at_);
        at_ = stop + 1;
        return out;
    }
    // The next part as UTF-8 text.
    QString text() { return QString::fromUtf8(part()); }
    // The first byte of the next part (0 when it is empty).
    int small() {
        const QByteArray p = part();
        return p.isEmpty() ? 0 : std::uint8_t(p[0]);
    }

  private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

// Runs a conversion that may refuse its text: the refusal is the reader's
// answer, not a fault.
template <typename F>
void refusable(F f) {
    try {
        f();
    } catch (const plat::ConvertError&) {
    }
}

}  // namespace fuzz
