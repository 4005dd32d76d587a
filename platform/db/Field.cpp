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

static void checkBound(const Field& f) {
    if (f.index() < 0) {
        throw Error(QStringLiteral("%1: Field '%2' is not in the open result")
                        .arg(f.dataSet()->name(), f.fieldName()));
    }
}

bool Field::isNull() const {
    checkBound(*this);
    return dataSet_->cellIsNull(index_);
}

Value Field::value() const {
    checkBound(*this);
    return dataSet_->cellValue(index_, type_);
}

QString Field::asString() const {
    checkBound(*this);
    int n = 0;
    if (type_ == FieldType::String || type_ == FieldType::Memo || type_ == FieldType::Integer) {
        if (const char* text = dataSet_->cellText(index_, &n)) return QString::fromUtf8(text, n);
    }
    if (type_ == FieldType::Blob) return QString::fromUtf8(asBytes());
    return value().toString();
}

int64_t Field::asInteger() const {
    checkBound(*this);
    int n = 0;
    if (type_ == FieldType::Integer) {
        if (const char* text = dataSet_->cellText(index_, &n)) {
            long long v = 0;
            auto [end, ec] = std::from_chars(text, text + n, v);
            if (ec == std::errc() && end == text + n) return v;
        }
    }
    return value().toInt();
}

double Field::asFloat() const { return value().toDouble(); }

Currency Field::asCurrency() const {
    checkBound(*this);
    int n = 0;
    if (isNumeric()) {
        if (const char* text = dataSet_->cellText(index_, &n)) {
            if (auto c = Currency::parse(std::string_view(text, size_t(n)))) return *c;
        }
    }
    return value().toCurrency();
}

bool Field::asBoolean() const { return value().toBool(); }

QDateTime Field::asDateTime() const { return value().toDateTime(); }

QByteArray Field::asBytes() const { return value().toBytes(); }

}  // namespace plat
