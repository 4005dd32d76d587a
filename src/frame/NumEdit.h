#pragma once

#include <functional>

#include "ui/Edits.h"

namespace frame {

// A one-line edit for a number with a fixed number of decimals. While it has
// the focus the user types a plain number ("1234,5"); without the focus it
// paints the number formatted ("1.234,50"), aligned as asked, while the text
// it holds stays plain. Keys that would not leave a number are refused with a
// beep, the decimals are limited, "-" toggles the sign, and a range, when
// set, is enforced on leaving.
class TNumEdit : public plat::Edit {
  public:
    TNumEdit(const QString& name, QWidget* parent);

    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);
    int Decimals() const { return decimals_; }
    // Rewrites the text from the current value.
    void setDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);
    // Both 0: no range; otherwise both bounds apply, included.
    long double MaxValue() const { return maxValue_; }
    void setMaxValue(long double value) { maxValue_ = value; }
    long double MinValue() const { return minValue_; }
    void setMinValue(long double value) { minValue_ = value; }
    long double Value() const { return ReadValue(); }
    void setValue(long double value) { WriteValue(value); }
    // Called when the control is left with a value out of range (a beep when not set).
    std::function<void(QWidget& sender)> OnOutOfRange;

    long double ReadValue() const;
    void WriteValue(long double value);
    // Digits and the first decimal comma of a text, negative when it starts
    // with "-": "R$ 1.234,5" reads 1234.5.
    static long double TextoParaValor(const QString& text);
    // What the control paints while it has no focus.
    QString paintedText() const;

    void runExit() override;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    // The key filter; false when the key is refused or already dealt with.
    bool KeyPress(QChar& key);
    void ValidaFaixa();
    QString numberText(long double value, bool separators) const;

    Qt::Alignment alignment_ = Qt::AlignRight;
    int decimals_ = 2;
    bool showSeparator_ = true;
    long double maxValue_ = 0;
    long double minValue_ = 0;
    bool selectOnRelease_ = false;
};

}  // namespace frame
