#include "net/JsonWriter.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include "core/Error.h"

namespace plat::net {

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five the code page leaves out.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of one character, or -1 when Windows-1252 has none.
int byteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

void escape(const QString& s, QString& out) {
    out += QLatin1Char('"');
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        switch (c) {
            case u'"':
                out += QLatin1String("\\\"");
                break;
            case u'\\':
                out += QLatin1String("\\\\");
                break;
            case u'\b':
                out += QLatin1String("\\b");
                break;
            case u'\f':
                out += QLatin1String("\\f");
                break;
            case u'\n':
                out += QLatin1String("\\n");
                break;
            case u'\r':
                out += QLatin1String("\\r");
                break;
            case u'\t':
                out += QLatin1String("\\t");
                break;
            default:
                if (c < 0x20)
                    out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
                else
                    out += ch;
        }
    }
    out += QLatin1Char('"');
}

}  // namespace

JsonValue JsonValue::string(const QString& text) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.text_ = text;
    return v;
}

JsonValue JsonValue::boolean(bool value) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.text_ = value ? QStringLiteral("true") : QStringLiteral("false");
    return v;
}

JsonValue JsonValue::integer(qint64 value) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.text_ = QString::number(value);
    return v;
}

bool JsonValue::isNumberToken(const QString& token) {
    static const QRegularExpression re(
        QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    return re.match(token).hasMatch();
}

JsonValue JsonValue::number(const QString& token) {
    if (!isNumberToken(token))
        throw Error(QStringLiteral("\"%1\" não é um número JSON.").arg(token));
    JsonValue v;
    v.kind_ = Kind::Number;
    v.text_ = token;
    return v;
}

JsonValue JsonValue::array() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}

JsonValue JsonValue::object() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

JsonValue& JsonValue::insert(const QString& key, JsonValue value) {
    for (auto& [k, v] : members_) {
        if (k == key) {
            v = std::move(value);
            return *this;
        }
    }
    members_.emplace_back(key, std::move(value));
    return *this;
}

const JsonValue* JsonValue::find(const QString& key) const {
    for (const auto& [k, v] : members_)
        if (k == key)
            return &v;
    return nullptr;
}

JsonValue& JsonValue::append(JsonValue value) {
    items_.push_back(std::move(value));
    return *this;
}

QString JsonValue::toText() const {
    QString out;
    write(out);
    return out;
}

void JsonValue::write(QString& out) const {
    switch (kind_) {
        case Kind::Null:
            out += QLatin1String("null");
            break;
        case Kind::Bool:
        case Kind::Number:
            out += text_;
            break;
        case Kind::String:
            escape(text_, out);
            break;
        case Kind::Array: {
            out += QLatin1Char('[');
            bool first = true;
            for (const JsonValue& v : items_) {
                if (!first)
                    out += QLatin1Char(',');
                first = false;
                v.write(out);
            }
            out += QLatin1Char(']');
            break;
        }
        case Kind::Object: {
            out += QLatin1Char('{');
            bool first = true;
            for (const auto& [k, v] : members_) {
                if (!first)
                    out += QLatin1Char(',');
                first = false;
                escape(k, out);
                out += QLatin1Char(':');
                v.write(out);
            }
            out += QLatin1Char('}');
            break;
        }
    }
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        int b = byteOf(c);
        if (b < 0) {
            // Best fit: the base letter of a decomposed character, when the
            // code page has it.
            const QString decomposed = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1)
                                           .normalized(QString::NormalizationForm_D);
            if (!decomposed.isEmpty() && decomposed.size() > 1 && !decomposed.at(0).isSurrogate())
                b = byteOf(decomposed.at(0).unicode());
            if (b < 0x20)
                b = '?';
        }
        out += char(b);
    }
    return out;
}

QString fromUtf8OrWindows1252(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0)
            text += QChar(kHigh[b - 0x80]);
        else
            text += QChar(b);
    }
    return text;
}

}  // namespace plat::net
