#include "frame/Rotinas.h"

#include <dlfcn.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <cmath>

#include "core/Error.h"
#include "core/Fmt.h"

namespace frame {

namespace {

// The old run time's Trim: every character up to the blank counts.
QString trimControl(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Value of one hexadecimal digit, -1 for any other character.
int hexValue(QChar c) {
    if (isDigit(c))
        return c.unicode() - '0';
    const char16_t u = QChar::toUpper(c.unicode());
    return u >= 'A' && u <= 'F' ? u - 'A' + 10 : -1;
}

// The digits of a fixed-width code, missing positions as zeros; empty when the
// text is longer than the width.
std::optional<QList<int>> fixedDigits(const QString& text, int width) {
    if (text.size() > width)
        return std::nullopt;
    QList<int> digits(width, 0);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) {
            throw plat::ConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
        }
        digits[i] = text[i].digitValue();
    }
    return digits;
}

}  // namespace

QString SomenteNumeros(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (isDigit(c))
            out += c;
    }
    return out;
}

QString RemoveEspacosEsquerda(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString RemoveEspacosDireita(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString RemoveEspacos(const QString& text) {
    return RemoveEspacosEsquerda(RemoveEspacosDireita(text));
}

QString ReplicaCaractere(QChar character, int count) {
    return count > 0 ? QString(count, character) : QString();
}

QString ReplicaTexto(const QString& text, int count) {
    return count > 0 ? text.repeated(count) : QString();
}

QString Espacos(int count) {
    return ReplicaCaractere(QLatin1Char(' '), count);
}

QString ZerosEsquerda(const QString& text, int width) {
    return ReplicaCaractere(QLatin1Char('0'), width - int(text.size())) + trimControl(text);
}

QString FormataNumero15(const QString& text) {
    QString digits = SomenteNumeros(text);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return digits.rightJustified(15, QLatin1Char('0'));
}

QString RemoveTrecho(const QString& text, int position, int count) {
    if (position < 1 || position > text.size() || count <= 0)
        return text;
    QString out = text;
    out.remove(position - 1, count);
    return out;
}

void FormataCNPJ(QString& text) {
    QString digits = SomenteNumeros(text);
    if (digits.isEmpty()) {
        throw plat::ConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
    }
    while (digits.size() > 14 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 14) {
        throw plat::ConvertError(QStringLiteral("'%1' não é um CNPJ válido").arg(text));
    }
    digits = digits.rightJustified(14, QLatin1Char('0'));
    text = QStringLiteral("%1.%2.%3/%4-%5")
               .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 4),
                    digits.mid(12, 2));
}

QString RemoveCaracteresInvalidos(const QString& text) {
    static const QString invalid = QStringLiteral("!:<>?Çç");
    QString out;
    for (const QChar c : text) {
        if (!invalid.contains(c))
            out += c;
    }
    return out;
}

QString NomeArquivoValido(const QString& text) {
    static const QString invalid = QStringLiteral("\"*/:<>?\\|");
    QString out = text;
    for (QChar& c : out) {
        if (invalid.contains(c))
            c = QLatin1Char('-');
    }
    return out;
}

QStringList SeparaTexto(const QString& text, const QString& separators) {
    QString flat = text;
    flat.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (flat.isEmpty())
        return {};
    QStringList pieces{QString()};
    for (const QChar c : flat) {
        if (separators.contains(c)) {
            pieces.append(QString());
        } else {
            pieces.last() += c;
        }
    }
    return pieces;
}

plat::Value EscolheValor(const plat::Value& condition, const plat::Value& thenValue,
                         const plat::Value& elseValue) {
    return condition.toBool() ? thenValue : elseValue;
}

QString NomeArquivoModulo() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&NomeArquivoModulo), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

double TextoParaNumero(const QString& text, double defaultValue) {
    // The module always writes numbers with the decimal comma, so the points
    // are thousands separators.
    QString t = text;
    t.remove(QLatin1Char('.'));
    const auto value = plat::fmt::strToFloat(t);
    return value && std::isfinite(*value) ? *value : defaultValue;
}

int CheckDigitMod10Mod11(const QString& number, int modulus) {
    if (modulus != 10 && modulus != 11)
        return 0;
    int sum = 0;
    int weight = 2;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        if (!isDigit(number[i]))
            continue;
        const int product = weight * number[i].digitValue();
        sum += modulus == 10 ? product / 10 + product % 10 : product;
        ++weight;
        if (modulus == 10 && weight == 3)
            weight = 1;
        if (modulus == 11 && weight == 10)
            weight = 2;
    }
    const int r = sum % modulus;
    if (r == 0)
        return 0;
    if (modulus == 10)
        return 10 - r;
    return r == 1 ? 0 : 11 - r;
}

int DigitoModulo11(const QString& digits, int maxWeight) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (!isDigit(digits[i]))
            continue;
        sum += weight * digits[i].digitValue();
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

namespace {

bool documentoValido(const QString& text, int length, int maxWeight) {
    const QString d = SomenteNumeros(text);
    if (d.size() != length)
        return false;
    const QString base = d.left(length - 2);
    const int d1 = DigitoModulo11(base, maxWeight);
    const int d2 = DigitoModulo11(base + QString::number(d1), maxWeight);
    return d.right(2) == QString::number(d1) + QString::number(d2);
}

}  // namespace

bool CPFValido(const QString& text) {
    return documentoValido(text, 11, 11);
}

bool CNPJValido(const QString& text) {
    return documentoValido(text, 14, 9);
}

QString DigitoContaBradesco(const QString& number) {
    const QString padded = ZerosEsquerda(number, 7);
    static const int weights[] = {2, 7, 6, 5, 4, 3, 2};
    if (padded.size() != 7) {
        throw plat::ConvertError(
            QStringLiteral("'%1' não é uma agência ou conta válida").arg(number));
    }
    const auto digits = fixedDigits(padded, 7);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (*digits)[i] * weights[i];
    // The bank's own rule: a remainder of 1 would need the digit 10, which
    // Bradesco writes as "P".
    const int r = sum % 11;
    if (r == 0)
        return QStringLiteral("0");
    if (r == 1)
        return QStringLiteral("P");
    return QString::number(11 - r);
}

bool BarcodeCheckDigitValid(const QString& barcode) {
    const auto digits = fixedDigits(barcode, 44);
    if (!digits)
        return false;
    int sum = 0;
    int weight = 2;
    for (int i = 43; i >= 0; --i) {
        if (i == 4)
            continue;  // the check digit itself
        sum += (*digits)[i] * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int expected = 11 - sum % 11;
    return (*digits)[4] == (expected >= 10 ? 1 : expected);
}

bool TypeableLineValid(const QString& line) {
    const auto digits = fixedDigits(line, 47);
    if (!digits)
        return false;
    // Each field ends in its own modulus-10 digit: 1-9/10, 11-20/21, 22-31/32.
    const struct { int first, count; } fields[] = {{0, 9}, {10, 10}, {21, 10}};
    for (const auto& f : fields) {
        QString field;
        for (int i = f.first; i < f.first + f.count; ++i)
            field += QChar('0' + (*digits)[i]);
        if (CheckDigitMod10Mod11(field, 10) != (*digits)[f.first + f.count])
            return false;
    }
    return true;
}

bool CaracteresEmailValidos(const QString& text) {
    for (const QChar c : text) {
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        if (!letter && !isDigit(c) && c != QLatin1Char('-') && c != QLatin1Char('.') &&
            c != QLatin1Char('_')) {
            return false;
        }
    }
    return true;
}

bool ValidaEmail(const QString& text) {
    if (trimControl(text).isEmpty())
        return true;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const QString local = text.left(at);
    const QString domain = text.mid(at + 1);
    if (local.isEmpty() || domain.size() < 5)
        return false;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    if (dot < 0 || dot >= domain.size() - 2)
        return false;
    return CaracteresEmailValidos(local) && CaracteresEmailValidos(domain);
}

QString ScrambleFixedKey() {
    // Texts scrambled with this key are stored in the database: an
    // installation that changes it can no longer read them back.
    static const QString kDefault =
        QStringLiteral("0dk^jRlEC=3UTzG8rT2ph*TmLB_#CT@LHYi&a+kahd*+Y2#");
    const QString fromEnvironment = qEnvironmentVariable("COBRANCA_SCRAMBLE_KEY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Cobranca"),
                             QStringLiteral("cobranca"));
    const QString fromFile = settings.value(QStringLiteral("scrambler/fixedKey")).toString();
    return fromFile.isEmpty() ? kDefault : fromFile;
}

namespace {

// The character for a message: itself when it can be shown, and its code.
QString describe(QChar c) {
    const QString code = QStringLiteral("U+%1").arg(
        QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    return c.isPrint() && !c.isSurrogate() ? QStringLiteral("\"%1\" (%2)").arg(c).arg(code) : code;
}

// The scrambler works on byte-sized codes: a key character past U+00FF
// widens its output and shifts all that follows, and a text character
// outside U+0001..U+00FE comes back as another (NUL and U+00FF share a code).
void refuseWhatCannotBeReadBack(const QString& text, const QString& key) {
    for (const QChar c : key) {
        if (c.unicode() > 0xFF) {
            throw plat::ConvertError(
                QStringLiteral("A chave de codificação contém o caractere %1, que não pode ser "
                               "usado")
                    .arg(describe(c)));
        }
    }
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0xFE) {
            throw plat::ConvertError(
                QStringLiteral("O texto contém o caractere %1, que não pode ser codificado")
                    .arg(describe(c)));
        }
    }
}

}  // namespace

QString ScrambleText(const QString& mode, const QString& text, const QString& callerKey) {
    const QString key = callerKey + ScrambleFixedKey();
    qsizetype k = 0;
    auto nextKey = [&] {
        const int code = key[k].unicode();
        k = (k + 1) % key.size();
        return code;
    };
    auto hex = [](int v) {
        return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    if (mode == QLatin1String("E")) {
        refuseWhatCannotBeReadBack(text, key);
        int s = int(QRandomGenerator::global()->bounded(256));
        QString out = hex(s);
        for (const QChar c : text) {
            s = ((s + c.unicode()) % 255) ^ nextKey();
            out += hex(s);
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        refuseWhatCannotBeReadBack({}, key);
        auto pair = [&](qsizetype at) {
            const int high = at < text.size() ? hexValue(text[at]) : -1;
            const int low = at + 1 < text.size() ? hexValue(text[at + 1]) : -1;
            if (high < 0 || low < 0) {
                throw plat::ConvertError(
                    QStringLiteral("'%1' não é um texto codificado válido").arg(text));
            }
            return high * 16 + low;
        };
        int s = pair(0);
        QString out;
        for (qsizetype at = 2; at + 1 < text.size(); at += 2) {
            const int v = pair(at);
            const int d = v ^ nextKey();
            out += QChar(s < d ? d - s : d - s + 255);
            s = v;
        }
        return out;
    }
    return {};
}

}  // namespace frame
