#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

#include "core/Currency.h"

namespace plat {

// A typed value that may be Null: what a field or a parameter holds.
class Value {
  public:
    enum class Type { Null, Bool, Int, Float, Currency, Text, DateTime, Bytes };

    Value() = default;
    Value(bool v) : v_(v) {}
    Value(int v) : v_(int64_t(v)) {}
    Value(long v) : v_(int64_t(v)) {}
    Value(long long v) : v_(int64_t(v)) {}
    Value(double v) : v_(v) {}
    Value(Currency v) : v_(v) {}
    Value(QString v) : v_(std::move(v)) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(QDateTime v);  // kept as a zone-free wall-clock value
    Value(QDate v);
    Value(QByteArray v) : v_(std::move(v)) {}

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions follow the old run time's variant rules, pt-BR formats:
    // Null gives "", 0, false or an invalid date; unconvertible text throws
    // ConvertError.
    QString toString() const;
    int64_t toInt() const;
    double toDouble() const;
    Currency toCurrency() const;
    bool toBool() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;

    // Same type and same value (Null equals Null).
    friend bool operator==(const Value& a, const Value& b) = default;

  private:
    std::variant<std::monostate, bool, int64_t, double, Currency, QString, QDateTime, QByteArray>
        v_;
};

}  // namespace plat
