/*
 * Converts text between forms with plain string work and no shared state. One function reduces
 * text to ASCII through a table of look-alikes and then Unicode decomposition. The others resolve
 * escapes, turn characters into hexadecimal pairs and back, or strip quotes.
 */
#include "boleto/FMXUtils.h"

#include <QRegularExpression>

namespace boleto {

namespace {

// Signs that have a plain ASCII look-alike.
QChar asciiParecido(char32_t c) {
    switch (c) {
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
            return QLatin1Char('-');
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x00B4:
            return QLatin1Char('\'');
        case 0x201C:
        case 0x201D:
        case 0x201E:
            return QLatin1Char('"');
        case 0x00A0:
            return QLatin1Char(' ');
        case 0x00AB:
            return QLatin1Char('<');
        case 0x00BB:
            return QLatin1Char('>');
        case 0x00D7:
            return QLatin1Char('x');
        case 0x00AA:
            return QLatin1Char('a');
        case 0x00BA:
            return QLatin1Char('o');
        default:
            // The null character means no look-alike, and RemoveAcento tests for it before trying
            // decomposition.
            return QChar();
    }
}

}  // namespace

QString TFMXUtils::RemoveAcento(const QString& AInputString) {
    QString out;
    out.reserve(AInputString.size());
    // Walking whole code points makes a sign outside the basic plane, such as an emoji, yield one
    // "?" instead of two.
    for (char32_t c : AInputString.toUcs4()) {
        if (c < 0x80) {
            out += QChar(char16_t(c));
            continue;
        }
        // The table goes first because canonical decomposition leaves signs such as "ª" whole, and
        // they would end as "?".
        if (const QChar p = asciiParecido(c); !p.isNull()) {
            out += p;
            continue;
        }
        const QString d = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        // "ç" decomposes into "c" plus a cedilla, so "c" is kept; "€" stays single and becomes
        // "?". The ASCII test also rejects surrogate pairs, whose size is two as well.
        out += (d.size() > 1 && d.at(0).unicode() < 0x80) ? d.at(0) : QLatin1Char('?');
    }
    return out;
}

QString TFMXUtils::ReplaceHexToString(const QString& texto) {
    static const QRegularExpression re(QStringLiteral("\\\\u[0-9A-Fa-f]{4}"));
    QString s = texto;
    for (;;) {
        const QRegularExpressionMatch m = re.match(s);
        if (!m.hasMatch())
            return s;
        const int code = m.captured(0).right(2).toInt(nullptr, 16);
        s.replace(m.capturedStart(), m.capturedLength(), QChar(char16_t(code)));
    }
}

QString TFMXUtils::HexToString(const QString& texto) {
    QString out;
    // An odd last digit has no partner and is ignored; a pair that does not parse is skipped.
    for (int i = 0; i + 1 < texto.size(); i += 2) {
        bool ok = false;
        const int code = texto.mid(i, 2).toInt(&ok, 16);
        if (ok)
            out += QChar(char16_t(code));
    }
    // "004142" decodes to codes 0, 65 and 66, and "AB" is returned; a single pair gives an empty
    // text.
    return out.mid(1, 100);
}

QString TFMXUtils::StringToHex(const QString& texto) {
    QString out;
    // Zero padding keeps two digits per character, so a line feed gives "0A". Feeding "414243" to
    // HexToString returns "BC", not "ABC".
    for (QChar c : texto)
        out += QStringLiteral("%1").arg(int(c.unicode() & 0xFF), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString TFMXUtils::ReplaceCommaText(const QString& ALista) {
    QString s = ALista;
    // Commas and spaces stay, so "a b",c becomes a b,c.
    return s.remove(QLatin1Char('"'));
}

}  // namespace boleto
