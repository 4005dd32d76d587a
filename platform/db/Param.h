#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/FieldType.h"

namespace plat {

enum class ParamKind { Input, Output, InputOutput, Result };

// A named parameter of a query or procedure: a data type and a value that may
// be Null. Setting a value through a typed setter also sets the data type.
class Param {
  public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    FieldType dataType() const { return dataType_; }
    void setDataType(FieldType type) { dataType_ = type; }
    ParamKind kind() const { return kind_; }
    void setKind(ParamKind kind) { kind_ = kind; }

    const Value& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // Takes the type from the value (Null keeps the current data type).
    void setValue(const Value& value);
    void clear() { value_ = Value(); }

    void setAsString(const QString& v);
    void setAsMemo(const QString& v);
    void setAsInteger(int64_t v);
    void setAsFloat(double v);
    void setAsCurrency(Currency v);
    void setAsBoolean(bool v);
    void setAsDate(const QDate& v);
    void setAsDateTime(const QDateTime& v);
    void setAsBytes(const QByteArray& v);

    QString asString() const { return value_.toString(); }
    int64_t asInteger() const { return value_.toInt(); }
    double asFloat() const { return value_.toDouble(); }
    Currency asCurrency() const { return value_.toCurrency(); }
    QDateTime asDateTime() const { return value_.toDateTime(); }

  private:
    QString name_;
    FieldType dataType_ = FieldType::Unknown;
    ParamKind kind_ = ParamKind::Input;
    Value value_;
};

// Parameters in order of first occurrence, found by name in any letter case.
class ParamList {
  public:
    int count() const { return int(params_.size()); }
    Param& operator[](int i) { return *params_[size_t(i)]; }
    const Param& operator[](int i) const { return *params_[size_t(i)]; }
    Param* find(const QString& name);
    const Param* find(const QString& name) const;
    // Throws Error("Parameter 'X' not found") when missing.
    Param& byName(const QString& name);

    // Rebuilds the list for new names; a parameter whose name remains keeps
    // its type and value.
    void rebuild(const QStringList& names);
    Param& add(const QString& name);
    void clear() { params_.clear(); }

  private:
    std::vector<std::unique_ptr<Param>> params_;
};

}  // namespace plat
