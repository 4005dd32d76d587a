#include "db/Param.h"

#include "core/Error.h"

namespace plat {

void Param::setValue(const Value& value) {
    value_ = value;
    switch (value.type()) {
        case Value::Type::Null:
            break;
        case Value::Type::Bool:
            dataType_ = FieldType::Boolean;
            break;
        case Value::Type::Int:
            dataType_ = FieldType::Integer;
            break;
        case Value::Type::Float:
            dataType_ = FieldType::Float;
            break;
        case Value::Type::Currency:
            dataType_ = FieldType::Currency;
            break;
        case Value::Type::Text:
            if (dataType_ != FieldType::Memo)
                dataType_ = FieldType::String;
            break;
        case Value::Type::DateTime:
            if (dataType_ != FieldType::Date)
                dataType_ = FieldType::DateTime;
            break;
        case Value::Type::Bytes:
            dataType_ = FieldType::Blob;
            break;
    }
}

void Param::setAsString(const QString& v) {
    dataType_ = FieldType::String;
    value_ = Value(v);
}
void Param::setAsMemo(const QString& v) {
    dataType_ = FieldType::Memo;
    value_ = Value(v);
}
void Param::setAsInteger(int64_t v) {
    dataType_ = FieldType::Integer;
    value_ = Value(static_cast<long long>(v));
}
void Param::setAsFloat(double v) {
    dataType_ = FieldType::Float;
    value_ = Value(v);
}
void Param::setAsCurrency(Currency v) {
    dataType_ = FieldType::Currency;
    value_ = Value(v);
}
void Param::setAsBoolean(bool v) {
    dataType_ = FieldType::Boolean;
    value_ = Value(v);
}
void Param::setAsDate(const QDate& v) {
    dataType_ = FieldType::Date;
    value_ = Value(v);
}
void Param::setAsDateTime(const QDateTime& v) {
    dataType_ = FieldType::DateTime;
    value_ = Value(v);
}
void Param::setAsBytes(const QByteArray& v) {
    dataType_ = FieldType::Blob;
    value_ = Value(v);
}

Param* ParamList::find(const QString& name) {
    for (auto& p : params_) {
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

const Param* ParamList::find(const QString& name) const {
    return const_cast<ParamList*>(this)->find(name);
}

Param& ParamList::byName(const QString& name) {
    if (Param* p = find(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

void ParamList::rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<Param>> next;
    next.reserve(size_t(names.size()));
    for (const QString& name : names) {
        std::unique_ptr<Param> kept;
        for (auto& p : params_) {
            if (p && p->name().compare(name, Qt::CaseInsensitive) == 0) {
                kept = std::move(p);
                break;
            }
        }
        next.push_back(kept ? std::move(kept) : std::make_unique<Param>(name));
    }
    params_ = std::move(next);
}

Param& ParamList::add(const QString& name) {
    params_.push_back(std::make_unique<Param>(name));
    return *params_.back();
}

}  // namespace plat
