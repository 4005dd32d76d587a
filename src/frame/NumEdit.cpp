/*
 * Edits a number as pt-BR text with a decimal comma. The value is parsed from the text at each
 * read and formatted back at each write. A key passes filterKey and then KeyPress, which may
 * refuse it, change the text itself, or let the line edit handle it. Formatting puts no thousands
 * points into the edited text; they are added only when the control paints itself without focus.
 * Leaving the control checks the range before the inherited exit step runs.
 */
#include "frame/NumEdit.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <charconv>
#include <cmath>

#include "core/Error.h"
#include "ui/Dialogs.h"

namespace frame {

namespace {

const QChar kSeparator = QLatin1Char(',');  // pt-BR, whatever the OS says

bool isAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character a key stands for, with Ctrl+letter as its control code the
// way the old key-press handlers saw it (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24).
// Null for keys that type nothing (arrows, Home, Delete…).
QChar typedChar(const QKeyEvent* e) {
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return QChar(e->key() - Qt::Key_A + 1);
        return {};
    }
    return plat::keyChar(e);
}

}  // namespace

TNumEdit::TNumEdit(const QString& name, QWidget* parent)
    : plat::Edit(name, parent, plat::ControlKind::NumEdit) {
    QLineEdit::setAlignment(alignment_);
    WriteValue(0);
}

void TNumEdit::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals) {
    // Read before decimals_ changes and written after, so the text is rounded to the new
    // precision: 1,25 with one decimal becomes 1,3.
    const long double value = ReadValue();
    decimals_ = decimals;
    WriteValue(value);
}

void TNumEdit::setShowSeparator(bool on) {
    showSeparator_ = on;
    update();
}

// Keeps the digits and the first comma and drops everything else, so "-1.234,56" is parsed as
// "01234.56" and then negated. The leading "0" makes empty text read as 0 and ",5" as 0.5.
// from_chars ignores the locale, hence the point in place of the comma.
long double TNumEdit::TextoParaValor(const QString& text) {
    std::string kept = "0";
    bool separator = false;
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            kept += char(c.unicode());
        } else if (c == kSeparator && !separator) {
            kept += '.';
            separator = true;
        }
    }
    long double value = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), value);
    if (value != 0 && text.startsWith(QLatin1Char('-')))
        value = -value;
    return value;
}

long double TNumEdit::ReadValue() const {
    // The name stands in the text of a control that was never given a value.
    return text() == objectName() ? 0 : TextoParaValor(text());
}

QString TNumEdit::numberText(long double value, bool separators) const {
    // Rounded half away from zero, as amounts are everywhere else.
    const long double scaled = std::round(value * std::pow(10.0L, decimals_));
    char buf[128];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(scaled), std::chars_format::fixed, 0);
    QString digits = ec == std::errc() ? QString::fromLatin1(buf, int(end - buf)) : QString();
    // Padded so that at least one digit is left before the comma: "5" becomes "005", which splits
    // into "0" and "05" and prints as "0,05".
    if (digits.size() <= decimals_)
        digits = QString(decimals_ + 1 - digits.size(), QLatin1Char('0')) + digits;
    QString whole = digits.left(digits.size() - decimals_);
    if (separators) {
        // Works from the right so that earlier positions stay valid: "1234567" becomes "1234.567",
        // then "1.234.567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
    }
    // The sign comes from the rounded number, so -0.001 with two decimals prints "0,00" without a
    // minus.
    QString out = scaled < 0 ? QStringLiteral("-") + whole : whole;
    if (decimals_ > 0)
        out += kSeparator + digits.right(decimals_);
    return out;
}

void TNumEdit::WriteValue(long double value) {
    setText(numberText(value, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::paintedText() const {
    return numberText(ReadValue(), showSeparator_);
}

// Returns true when the line edit should go on to handle the key, which may have been changed to a
// comma; false when it was refused or has been dealt with here.
bool TNumEdit::KeyPress(QChar& key) {
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = kSeparator;
    const QString t = text();
    const int selected = int(selectedText().size());
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    const bool all = selected == t.size();
    const QChar minus = QLatin1Char('-');

    // Copy, backspace, paste and cut, in that order, as control codes.
    const bool control = key == QChar(3) || key == QChar(8) || key == QChar(22) || key == QChar(24);
    const bool accepted = control || isAsciiDigit(key) || key == minus || key == kSeparator;
    // Nothing may be typed before the sign.
    const bool beforeSign = ReadValue() < 0 && caret == 0 && selected == 0 && key != minus;
    if (!accepted || (key == kSeparator && decimals_ == 0) || beforeSign) {
        plat::beep();
        return false;
    }

    // A minus typed into an existing number flips its sign wherever the caret stands, and the
    // caret moves by one to stay beside the same digit. At zero nothing happens.
    if (key == minus) {
        if (all)
            return true;  // a new number that starts with its sign
        const long double value = ReadValue();
        if (value > 0) {
            setText(minus + t);
            setCursorPosition(caret + 1);
        } else if (value < 0) {
            setText(t.mid(1));
            setCursorPosition(std::max(0, caret - 1));
        }
        return false;
    }

    const int separatorAt = int(t.indexOf(kSeparator));
    if (key == kSeparator) {
        // There can be only one comma, so typing another just moves the caret past the first,
        // unless the whole text is about to be replaced.
        if (separatorAt >= 0 && !all) {
            setCursorPosition(separatorAt + 1);
            return false;
        }
        // What follows the caret becomes the decimals: no more of them than allowed.
        if (!all && t.size() - caret > decimals_) {
            setText(t.left(caret + decimals_));
            setCursorPosition(caret);
        }
        return true;
    }

    const bool decimalsComplete =
        separatorAt >= 0 && caret > separatorAt && t.size() - separatorAt - 1 >= decimals_;
    if (isAsciiDigit(key) && decimalsComplete && selected == 0) {
        if (caret >= t.size()) {
            plat::beep();
            return false;
        }
        // The digit typed takes the place of the last one.
        setText(t.left(t.size() - 1));
        // setText moves the caret to the end, so it is put back: in "1,23" with the caret after
        // the comma, a 9 gives "1,92".
        setCursorPosition(caret);
    }
    return true;
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    QKeyEvent* use = e;
    if (!filterKey(e, &use))  // the control's own key handlers come first
        return;
    QChar key = typedChar(use);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(use);
        return;
    }
    const QChar typed = key;
    if (!KeyPress(key))
        return;
    if (key == typed) {
        QLineEdit::keyPressEvent(use);
        return;
    }
    // A point was turned into a comma, and the line edit inserts the event's own text, so it needs
    // a new event carrying the changed character.
    QKeyEvent changed(use->type(), use->key(), use->modifiers(), QString(key));
    QLineEdit::keyPressEvent(&changed);
}

void TNumEdit::focusInEvent(QFocusEvent* e) {
    // Rewritten in plain form before editing starts, without thousands points and with the full
    // number of decimals.
    setText(numberText(ReadValue(), false));
    plat::Edit::focusInEvent(e);
    selectAll();
    // A click that brings the focus selects everything once it is done.
    selectOnRelease_ = e->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* e) {
    plat::Edit::mouseReleaseEvent(e);
    // The mouse press that gave the focus also places the caret, undoing the selection made in
    // focusInEvent, so it is made again here, once.
    if (selectOnRelease_) {
        selectOnRelease_ = false;
        selectAll();
    }
}

void TNumEdit::ValidaFaixa() {
    // Both limits at zero mean that no range is set.
    if (maxValue_ == 0 && minValue_ == 0)
        return;
    const long double value = ReadValue();
    if (value >= minValue_ && value <= maxValue_)
        return;
    if (OnOutOfRange)
        OnOutOfRange(*this);
    else
        plat::beep();
    selectAll();
    throw plat::SilentAbort();  // the focus stays
}

void TNumEdit::runExit() {
    // Runs first because its exception must stop the exit before the inherited handling takes
    // place.
    ValidaFaixa();
    plat::Edit::runExit();
    update();
}

// With focus the line edit draws its own text and caret; without it the frame and the separated
// number are drawn by hand, leaving the text itself untouched.
void TNumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) {
        plat::Edit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    const QRect area = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins())
                           .adjusted(1, 0, -1, 0);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(area, int(alignment_ | Qt::AlignVCenter), paintedText());
}

}  // namespace frame
