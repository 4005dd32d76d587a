#include "core/Value.h"

#include <cmath>

#include "core/DateTime.h"
#include "core/Error.h"
#include "core/Fmt.h"

namespace plat {

namespace {

[[noreturn]] void notA(const QString& what, const QString& text) {
    throw ConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, what));
}

}  // namespace

Value::Value(QDateTime v) {
    if (v.isValid())
        v_ = wallClock(v);
}

Value::Value(QDate v) {
    if (v.isValid())
        v_ = makeDateTime(v);
}

QString Value::toString() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Bool:
            return std::get<bool>(v_) ? QStringLiteral("True") : QStringLiteral("False");
        case Type::Int:
            return QString::number(std::get<int64_t>(v_));
        case Type::Float:
            return fmt::floatToStr(std::get<double>(v_));
        case Type::Currency:
            return std::get<Currency>(v_).toPlainString().replace(QLatin1Char('.'),
                                                                  QLatin1Char(','));
        case Type::Text:
            return std::get<QString>(v_);
        case Type::DateTime:
            return fmt::dateTimeToStr(std::get<QDateTime>(v_));
        case Type::Bytes:
            return QString::fromUtf8(std::get<QByteArray>(v_));
    }
    return {};
}

int64_t Value::toInt() const {
    switch (type()) {
        case Type::Null:
            return 0;
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            return std::get<int64_t>(v_);
        case Type::Float:
            return std::llround(std::get<double>(v_));
        case Type::Currency:
            return std::get<Currency>(v_).rounded(0).raw() / Currency::kScale;
        case Type::Text: {
            const QString& s = std::get<QString>(v_);
            bool ok = false;
            const qlonglong v = s.trimmed().toLongLong(&ok);
            if (!ok)
                notA(QStringLiteral("integer value"), s);
            return v;
        }
        case Type::DateTime:
            return int64_t(std::floor(toDouble()));
        case Type::Bytes:
            notA(QStringLiteral("integer value"), toString());
    }
    return 0;
}

double Value::toDouble() const {
    switch (type()) {
        case Type::Null:
            return 0;
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Type::Int:
            return double(std::get<int64_t>(v_));
        case Type::Float:
            return std::get<double>(v_);
        case Type::Currency:
            return std::get<Currency>(v_).toDouble();
        case Type::Text: {
            const QString& s = std::get<QString>(v_);
            if (auto v = fmt::strToFloat(s))
                return *v;
            notA(QStringLiteral("floating point value"), s);
        }
        case Type::DateTime: {
            // Day number counted from 30/12/1899 with the time as fraction.
            const QDateTime& d = std::get<QDateTime>(v_);
            static const QDate epoch(1899, 12, 30);
            return double(epoch.daysTo(d.date())) + d.time().msecsSinceStartOfDay() / 86400000.0;
        }
        case Type::Bytes:
            notA(QStringLiteral("floating point value"), toString());
    }
    return 0;
}

Currency Value::toCurrency() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::Int:
            return Currency::fromInt(std::get<int64_t>(v_));
        case Type::Currency:
            return std::get<Currency>(v_);
        case Type::Text: {
            QString s = std::get<QString>(v_).trimmed();
            s.replace(QLatin1Char(','), QLatin1Char('.'));
            if (auto c = Currency::parse(s.toStdString()))
                return *c;
            notA(QStringLiteral("floating point value"), std::get<QString>(v_));
        }
        default:
            return Currency::fromDouble(toDouble());
    }
}

bool Value::toBool() const {
    switch (type()) {
        case Type::Null:
            return false;
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Text: {
            const QString s = std::get<QString>(v_).trimmed();
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            return toDouble() != 0;
        }
        default:
            return toDouble() != 0;
    }
}

QDateTime Value::toDateTime() const {
    switch (type()) {
        case Type::Null:
            return {};
        case Type::DateTime:
            return std::get<QDateTime>(v_);
        case Type::Text: {
            const QString& s = std::get<QString>(v_);
            if (auto d = fmt::strToDateTime(s))
                return *d;
            notA(QStringLiteral("date and time"), s);
        }
        case Type::Bool:
        case Type::Bytes:
            notA(QStringLiteral("date and time"), toString());
        default: {
            const double days = toDouble();
            // Day numbers of 01/01/0001 and of the end of 31/12/9999.
            if (!(days >= -693593.0 && days < 2958466.0))
                notA(QStringLiteral("date and time"), toString());
            static const QDate epoch(1899, 12, 30);
            const double whole = std::floor(days);
            const int ms = int(std::llround((days - whole) * 86400000.0));
            return makeDateTime(epoch.addDays(int64_t(whole))).addMSecs(ms);
        }
    }
}

QByteArray Value::toBytes() const {
    if (type() == Type::Bytes)
        return std::get<QByteArray>(v_);
    return toString().toUtf8();
}

}  // namespace plat
