#include "db/PgConvert.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/DateTime.h"
#include "core/Error.h"
#include "db/Param.h"

namespace plat {

namespace {

// Type oids of the built-in types (pg_type.h is a server header).
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kUnknown = 705,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestamptz = 1184,
    kNumeric = 1700,
};

int digits(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

QByteArray numberText(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return QByteArray(buf, int(end - buf));
}

QByteArray dateTimeText(const QDateTime& d, bool withTime) {
    const QString fmt = withTime ? (d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                    : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                 : QStringLiteral("yyyy-MM-dd");
    return d.toString(fmt).toLatin1();
}

}  // namespace

FieldType fieldTypeOf(Oid type, int typmod) {
    switch (type) {
        case kBool:
            return FieldType::Boolean;
        case kBytea:
            return FieldType::Blob;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return FieldType::Integer;
        case kFloat4:
        case kFloat8:
            return FieldType::Float;
        case kNumeric: {
            // typmod = ((precision << 16) | scale) + 4; -1 when unconstrained.
            if (typmod < 4)
                return FieldType::Float;
            const int precision = ((typmod - 4) >> 16) & 0xffff;
            const int scale = (typmod - 4) & 0xffff;
            return scale == 0 && precision <= 18 ? FieldType::Integer : FieldType::Float;
        }
        case kText:
            return FieldType::Memo;
        case kDate:
            return FieldType::Date;
        case kTime:
            return FieldType::Time;
        case kTimestamp:
        case kTimestamptz:
            return FieldType::DateTime;
        default:
            return FieldType::String;
    }
}

std::optional<QDateTime> parseIsoDateTime(const char* p, int n) {
    // "yyyy-mm-dd", "yyyy-mm-dd hh:mi:ss[.ffffff][+tz]", or "hh:mi:ss[.ffffff]"
    QDate date(1899, 12, 30);
    int pos = 0;
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        const int y = digits(p, 4), m = digits(p + 5, 2), d = digits(p + 8, 2);
        date = QDate(y, m, d);
        if (!date.isValid())
            return std::nullopt;
        pos = 10;
        if (pos < n && p[pos] == ' ')
            ++pos;
    }
    QTime time(0, 0);
    if (pos + 8 <= n && p[pos + 2] == ':' && p[pos + 5] == ':') {
        const int h = digits(p + pos, 2), mi = digits(p + pos + 3, 2), s = digits(p + pos + 6, 2);
        int ms = 0;
        int q = pos + 8;
        if (q < n && p[q] == '.') {
            int scale = 100;
            for (++q; q < n && p[q] >= '0' && p[q] <= '9'; ++q) {
                ms += (p[q] - '0') * scale;
                scale /= 10;
            }
        }
        time = QTime(h, mi, s, ms);
        if (!time.isValid())
            return std::nullopt;
    } else if (pos == 0) {
        return std::nullopt;
    }
    return makeDateTime(date, time);
}

QByteArray decodeBytea(const char* p, int n) {
    if (n >= 2 && p[0] == '\\' && p[1] == 'x') {
        QByteArray out;
        out.resize((n - 2) / 2);
        auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
        for (int i = 2, o = 0; i + 1 < n; i += 2, ++o)
            out[o] = char(hex(p[i]) << 4 | hex(p[i + 1]));
        return out;
    }
    size_t len = 0;
    unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &len);
    QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(len));
    PQfreemem(raw);
    return out;
}

Value decodeCell(FieldType type, const char* p, int n) {
    switch (type) {
        case FieldType::Integer: {
            long long v = 0;
            auto [end, ec] = std::from_chars(p, p + n, v);
            if (ec == std::errc() && end == p + n)
                return Value(v);
            double d = 0;
            std::from_chars(p, p + n, d);
            return Value(d);
        }
        case FieldType::Float:
        case FieldType::Currency: {
            // Decimals of up to four places (money) stay exact.
            const char* dot = static_cast<const char*>(memchr(p, '.', size_t(n)));
            if (!dot || (p + n) - dot - 1 <= 4) {
                if (auto c = Currency::parse(std::string_view(p, size_t(n))))
                    return Value(*c);
            }
            double d = 0;
            auto [end, ec] = std::from_chars(p, p + n, d);
            if (ec != std::errc() || end != p + n) {
                // NaN and Infinity are spelt out by the server.
                d = QByteArray(p, n).toDouble();
            }
            return Value(d);
        }
        case FieldType::Boolean:
            return Value(n > 0 && p[0] == 't');
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime: {
            if (auto d = parseIsoDateTime(p, n))
                return Value(*d);
            throw ConvertError(
                QStringLiteral("'%1' is not a valid date and time").arg(QString::fromUtf8(p, n)));
        }
        case FieldType::Blob:
            return Value(decodeBytea(p, n));
        default:
            return Value(QString::fromUtf8(p, n));
    }
}

BoundParams bindParams(const ParamList& params, bool textAsText) {
    BoundParams b;
    const int n = params.count();
    b.types.resize(size_t(n));
    b.data.resize(size_t(n));
    b.null.resize(size_t(n));
    b.formats.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const Param& p = params[i];
        const Value& v = p.value();
        const size_t k = size_t(i);
        FieldType type = p.dataType();
        if (type == FieldType::Unknown) {
            switch (v.type()) {
                case Value::Type::Bool:
                    type = FieldType::Boolean;
                    break;
                case Value::Type::Int:
                    type = FieldType::Integer;
                    break;
                case Value::Type::Float:
                    type = FieldType::Float;
                    break;
                case Value::Type::Currency:
                    type = FieldType::Currency;
                    break;
                case Value::Type::DateTime:
                    type = FieldType::DateTime;
                    break;
                case Value::Type::Bytes:
                    type = FieldType::Blob;
                    break;
                default:
                    type = FieldType::String;
                    break;
            }
        }
        b.null[k] = v.isNull();
        switch (type) {
            case FieldType::Integer:
            case FieldType::Boolean:  // no boolean columns in these schemas: 1/0
                b.types[k] = kInt8;
                if (!v.isNull())
                    b.data[k] = QByteArray::number(static_cast<qlonglong>(v.toInt()));
                break;
            case FieldType::Float:
                b.types[k] = kNumeric;
                if (v.type() == Value::Type::Int) {
                    b.data[k] = QByteArray::number(static_cast<qlonglong>(v.toInt()));
                } else if (v.type() == Value::Type::Currency) {
                    b.data[k] = v.toCurrency().toPlainString().toLatin1();
                } else if (!v.isNull()) {
                    b.data[k] = numberText(v.toDouble());
                }
                break;
            case FieldType::Currency:
                b.types[k] = kNumeric;
                if (!v.isNull())
                    b.data[k] = v.toCurrency().toPlainString().toLatin1();
                break;
            case FieldType::Date:
            case FieldType::DateTime:
                b.types[k] = kTimestamp;
                if (!v.isNull())
                    b.data[k] = dateTimeText(v.toDateTime(), true);
                break;
            case FieldType::Time:
                b.types[k] = kTime;
                if (!v.isNull())
                    b.data[k] =
                        v.toDateTime().time().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
                break;
            case FieldType::Blob:
                b.types[k] = kBytea;
                b.formats[k] = 1;
                if (!v.isNull())
                    b.data[k] = v.toBytes();
                break;
            default: {
                const QString s = v.toString();
                b.types[k] = textAsText ? Oid(kText) : Oid(0);
                // Oracle stores an empty text as NULL; the screens rely on it.
                b.null[k] = s.isEmpty();
                if (!s.isEmpty())
                    b.data[k] = s.toUtf8();
                if (!textAsText)
                    b.hasUntypedText = true;
                break;
            }
        }
    }
    return b;
}

}  // namespace plat
