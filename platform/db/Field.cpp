#include "db/Field.h"

#include <charconv>

#include "core/Error.h"
#include "core/Fmt.h"
#include "db/DataSet.h"

namespace plat {

void Field::bind(int index, FieldType type, int size, int precision, int scale) {
    index_ = index;
    type_ = type;
    size_ = size;
    precision_ = precision;
    scale_ = scale;
}

bool Field::isNumeric() const {
    return type_ == FieldType::Integer || type_ == FieldType::Float || type_ == FieldType::Currency;
}

bool Field::isDateTime() const {
    return type_ == FieldType::Date || type_ == FieldType::DateTime || type_ == FieldType::Time;
}

void Field::checkBound() const {
    if (index_ < 0) {
        throw Error(QStringLiteral("%1: Field '%2' is not in the open result")
                        .arg(dataSet_->name(), name_));
    }
}

bool Field::isNull() const {
    checkBound();
    return dataSet_->cellIsNull(index_);
}

Value Field::value() const {
    checkBound();
    return dataSet_->cellValue(index_);
}

Value Field::oldValue() const {
    checkBound();
    return dataSet_->oldCellValue(index_);
}

QString Field::asString() const {
    checkBound();
    int n = 0;
    if (type_ == FieldType::String || type_ == FieldType::Memo || type_ == FieldType::Integer) {
        if (const char* text = dataSet_->cellText(index_, &n))
            return QString::fromUtf8(text, n);
    }
    if (type_ == FieldType::Blob)
        return QString::fromUtf8(asBytes());
    return value().toString();
}

int64_t Field::asInteger() const {
    checkBound();
    int n = 0;
    if (type_ == FieldType::Integer) {
        if (const char* text = dataSet_->cellText(index_, &n)) {
            long long v = 0;
            auto [end, ec] = std::from_chars(text, text + n, v);
            if (ec == std::errc() && end == text + n)
                return v;
        }
    }
    return value().toInt();
}

double Field::asFloat() const {
    return value().toDouble();
}

Currency Field::asCurrency() const {
    checkBound();
    int n = 0;
    if (isNumeric()) {
        if (const char* text = dataSet_->cellText(index_, &n)) {
            if (auto c = Currency::parse(std::string_view(text, size_t(n))))
                return *c;
        }
    }
    return value().toCurrency();
}

bool Field::asBoolean() const {
    return value().toBool();
}

QDateTime Field::asDateTime() const {
    return value().toDateTime();
}

QByteArray Field::asBytes() const {
    return value().toBytes();
}

QString Field::displayText() const {
    if (displayFormat_.isEmpty())
        return asString();
    return displayTextOf(value());
}

QString Field::displayTextOf(const Value& v) const {
    if (v.isNull())
        return {};
    if (!displayFormat_.isEmpty()) {
        if (isNumeric()) {
            return v.type() == Value::Type::Float
                       ? fmt::formatFloat(displayFormat_, v.toDouble())
                       : fmt::formatFloat(displayFormat_, v.toCurrency());
        }
        if (isDateTime())
            return fmt::formatDateTime(displayFormat_, v.toDateTime());
    }
    if (type_ == FieldType::Blob)
        return QString::fromUtf8(v.toBytes());
    return v.toString();
}

Value Field::coerce(const Value& v) const {
    if (v.isNull())
        return v;
    const bool text = v.type() == Value::Type::Text;
    if (text && v.toString().isEmpty())
        return Value();
    switch (type_) {
        case FieldType::Integer:
            if (v.type() == Value::Type::Int)
                return v;
            return Value(static_cast<long long>(v.toInt()));
        case FieldType::Float:
        case FieldType::Currency:
            if (text) {
                // Typed amounts stay exact; longer fractions (rates) go as doubles.
                const QString t = v.toString().trimmed();
                const qsizetype sep =
                    std::max(t.lastIndexOf(QLatin1Char(',')), t.lastIndexOf(QLatin1Char('.')));
                if (sep < 0 || t.size() - sep - 1 <= 4)
                    return Value(v.toCurrency());
                return Value(v.toDouble());
            }
            return v.type() == Value::Type::Bool ? Value(v.toDouble()) : v;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::Time:
            return Value(v.toDateTime());
        case FieldType::Boolean:
            return Value(v.toBool());
        case FieldType::Blob:
            return Value(v.toBytes());
        case FieldType::String:
        case FieldType::Memo:
            return text ? v : Value(v.toString());
        case FieldType::Unknown:
            return v;
    }
    return v;
}

void Field::setValue(const Value& v) {
    checkBound();
    dataSet_->setCellValue(index_, coerce(v));
}

void Field::setAsString(const QString& v) {
    try {
        setValue(Value(v));
    } catch (const ConvertError&) {
        // A typed text the column cannot hold, said as the module's edits say it.
        throw ConvertError(isDateTime() ? QStringLiteral("'%1' não é uma data válida").arg(v)
                                        : QStringLiteral("'%1' não é um valor válido").arg(v));
    }
}

bool Field::blobModified() const {
    checkBound();
    return isBlob() && dataSet_->cellModified(index_);
}

}  // namespace plat
