#pragma once

#include <QString>

#include <atomic>

namespace wscontracts {

// The counter that guards a contract unit's start-up step: zero when the
// library is loaded; the start-up step decrements it and runs its body only
// when it was zero before, so a second start-up registers nothing; the
// shut-down step increments it again and unregisters nothing.
class UnitGuard {
  public:
    // True when the start-up body is to run.
    bool enter();
    // True when the counter is back at zero: the last shut-down of the starts.
    bool leave();
    int counter() const { return counter_.load(); }
    // Leaves, and on the last shut-down empties the unit's texts.
    template <class Textos>
    void leaveClearing(const Textos& textos) {
        if (!leave())
            return;
        for (QString* texto : textos)
            *texto = QString();
    }

  private:
    std::atomic<int> counter_{0};
};

}  // namespace wscontracts
