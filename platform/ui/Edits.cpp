#include "ui/Edits.h"

#include "core/Error.h"
#include "core/Fmt.h"

namespace plat {

namespace {

void paintBase(QWidget* w, const QColor& color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

// The old mask notation to Qt's: the two swap the meaning of 0 and 9.
QString qtMask(const QString& mask) {
    QString out;
    bool literal = false;
    for (QChar c : mask) {
        if (literal) {
            out += c;
            literal = false;
            continue;
        }
        switch (c.unicode()) {
            case '\\':
                out += c;
                literal = true;
                break;
            case '0':
                out += QLatin1Char('9');
                break;
            case '9':
                out += QLatin1Char('0');
                break;
            case 'A':
                out += QLatin1Char('N');
                break;
            case 'a':
                out += QLatin1Char('n');
                break;
            case 'C':
                out += QLatin1Char('X');
                break;
            case 'c':
                out += QLatin1Char('x');
                break;
            case 'N':
            case 'n':
            case 'X':
            case 'x':
            case 'H':
            case 'h':
            case 'B':
            case 'b':
            case 'D':
            case 'd':
                out += QLatin1Char('\\');
                out += c;
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

}  // namespace

Edit::Edit(const QString& name, QWidget* parent, ControlKind kind)
    : ControlT<QLineEdit>(kind, name, parent) {
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

void Edit::setColor(const QColor& color) {
    paintBase(this, color);
}
QColor Edit::color() const {
    return palette().color(QPalette::Base);
}

void Edit::keyPressEvent(QKeyEvent* e) {
    if (charCase_ != CharCase::Normal && !e->text().isEmpty()) {
        const QString t = charCase_ == CharCase::Upper ? e->text().toUpper() : e->text().toLower();
        if (t != e->text()) {
            QKeyEvent changed(e->type(), e->key(), e->modifiers(), t);
            ControlT<QLineEdit>::keyPressEvent(&changed);
            return;
        }
    }
    ControlT<QLineEdit>::keyPressEvent(e);
}

MaskEdit::MaskEdit(const QString& name, QWidget* parent, ControlKind kind)
    : Edit(name, parent, kind) {}

void MaskEdit::setEditMask(const QString& mask) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    keepLiterals_ = parts.size() < 2 || parts[1] != QLatin1String("0");
    QString m = qtMask(parts.value(0));
    if (parts.size() >= 3 && !parts[2].isEmpty())
        m += QLatin1Char(';') + parts[2].left(1);
    setInputMask(m);
}

QString MaskEdit::value() const {
    if (keepLiterals_)
        return text().trimmed();
    QString out;
    const QString t = displayText();
    const QString mask = inputMask().section(QLatin1Char(';'), 0, 0);
    // Keep only the characters typed at mask positions.
    int mi = 0;
    for (int i = 0; i < t.size() && mi < mask.size(); ++i, ++mi) {
        while (mi < mask.size() && (mask[mi] == QLatin1Char('>') || mask[mi] == QLatin1Char('<') ||
                                    mask[mi] == QLatin1Char('!'))) {
            ++mi;
        }
        if (mi >= mask.size())
            break;
        if (mask[mi] == QLatin1Char('\\')) {
            ++mi;
            continue;
        }
        if (QStringLiteral("90AaNnXxLl#HhBbDd").contains(mask[mi]))
            out += t[i];
    }
    return out.trimmed();
}

DateEdit::DateEdit(const QString& name, QWidget* parent, ControlKind kind)
    : Edit(name, parent, kind) {
    setInputMask(QStringLiteral("99/99/9999;_"));
}

bool DateEdit::isBlank() const {
    QString t = text();
    t.remove(QLatin1Char('/'));
    return t.trimmed().isEmpty();
}

QDate DateEdit::date() const {
    if (isBlank())
        return {};
    return QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
}

void DateEdit::setDate(const QDate& date) {
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::runExit() {
    if (!isBlank() && !date().isValid()) {
        throw ConvertError(QStringLiteral("'%1' não é uma data válida").arg(text()));
    }
    Edit::runExit();
}

CurrencyEdit::CurrencyEdit(const QString& name, QWidget* parent, ControlKind kind)
    : Edit(name, parent, kind) {
    setAlignment(Qt::AlignRight);
    showFormatted();
}

Currency CurrencyEdit::value() const {
    if (hasFocus()) {
        if (auto c = fmt::strToCurrency(text()))
            return *c;
    }
    return value_;
}

void CurrencyEdit::setValue(Currency value) {
    value_ = value;
    showFormatted();
}

void CurrencyEdit::setDisplayFormat(const QString& format) {
    displayFormat_ = format;
    showFormatted();
}

void CurrencyEdit::showFormatted() {
    const QSignalBlocker block(this);
    setText(fmt::formatFloat(displayFormat_, value_));
}

void CurrencyEdit::focusInEvent(QFocusEvent* e) {
    // Typing starts from the plain number.
    const QSignalBlocker block(this);
    setText(value_.toPlainString().replace(QLatin1Char('.'), QLatin1Char(',')));
    Edit::focusInEvent(e);
}

void CurrencyEdit::runExit() {
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        value_ = Currency();
    } else if (auto c = fmt::strToCurrency(t)) {
        value_ = *c;
    } else {
        throw ConvertError(QStringLiteral("'%1' não é um valor válido").arg(t));
    }
    showFormatted();
    Edit::runExit();
}

Memo::Memo(const QString& name, QWidget* parent, ControlKind kind)
    : ControlT<QPlainTextEdit>(kind, name, parent) {
    setTabChangesFocus(true);
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (onChange)
            guard([this] { onChange(*this); });
    });
}

QStringList Memo::lines() const {
    return toPlainText().split(QLatin1Char('\n'));
}

void Memo::setColor(const QColor& color) {
    paintBase(this, color);
}

void Memo::keyPressEvent(QKeyEvent* e) {
    if (!wantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->ignore();
        return;
    }
    ControlT<QPlainTextEdit>::keyPressEvent(e);
}

}  // namespace plat
