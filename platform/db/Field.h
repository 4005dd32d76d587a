#pragma once

#include <QString>
#include <functional>

#include "core/Value.h"
#include "db/FieldType.h"

namespace plat {

class DataSet;

// How a field takes part in the statements written for it.
struct ProviderFlags {
    bool inUpdate = true;
    bool inWhere = true;
    bool inKey = false;
};

// One column of a dataset, read (and, while the dataset edits, written) at
// the dataset's current row. A field object lives as long as its dataset:
// reopening keeps the fields whose names come back, with the properties set
// on them, and unbinds the others.
class Field {
  public:
    Field(DataSet* dataSet, QString name) : dataSet_(dataSet), name_(std::move(name)) {}

    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    int fieldNo() const { return index_ + 1; }  // 1-based, 0 when not in the result
    int index() const { return index_; }
    int size() const { return size_; }
    int precision() const { return precision_; }
    int scale() const { return scale_; }
    DataSet* dataSet() const { return dataSet_; }
    bool isNumeric() const;
    bool isDateTime() const;
    bool isBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }

    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString& label) { displayLabel_ = label; }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }
    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    ProviderFlags& providerFlags() { return providerFlags_; }
    const ProviderFlags& providerFlags() const { return providerFlags_; }

    bool isNull() const;
    Value value() const;
    // The value before the row's cached change (Null for a new row).
    Value oldValue() const;
    // Null gives "". Numbers use the decimal comma, dates "dd/mm/yyyy[ hh:nn:ss]".
    QString asString() const;
    int64_t asInteger() const;
    double asFloat() const;
    // Exact for decimal columns: the server's text is read without a double.
    Currency asCurrency() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    // The value as shown: through the display format when there is one.
    QString displayText() const;
    // Any value of this field's kind as it would be shown.
    QString displayTextOf(const Value& v) const;

    // Setting needs the dataset in edit or insert state. Values are kept in
    // the column's kind: text typed into a number field is read with the
    // decimal comma, into a date field as dd/mm/yyyy; an empty text is Null.
    void setValue(const Value& v);
    // A text the column cannot take raises ConvertError "'…' não é um valor válido"
    // ("… não é uma data válida" for dates).
    void setAsString(const QString& v);
    void setAsInteger(int64_t v) { setValue(Value(static_cast<long long>(v))); }
    void setAsFloat(double v) { setValue(Value(v)); }
    void setAsCurrency(Currency v) { setValue(Value(v)); }
    void setAsBoolean(bool v) { setValue(Value(v)); }
    void setAsDateTime(const QDateTime& v) { setValue(Value(v)); }
    void setAsBytes(const QByteArray& v) { setValue(Value(v)); }
    void clear() { setValue(Value()); }
    // A large-object field was assigned since the edit began.
    bool blobModified() const;

    // Runs after the field's value was set. Assignable.
    std::function<void(Field&)> onChange;

    // Set up by the dataset when it opens.
    void bind(int index, FieldType type, int size, int precision, int scale);
    void unbind() { index_ = -1; }

  private:
    friend class DataSet;  // keeps values it takes from the database in the field's kind
    void checkBound() const;
    Value coerce(const Value& v) const;

    DataSet* dataSet_;
    QString name_;
    FieldType type_ = FieldType::Unknown;
    int index_ = -1;
    int size_ = 0;
    int precision_ = 0;
    int scale_ = 0;
    QString displayLabel_;
    QString displayFormat_;
    bool required_ = false;
    bool readOnly_ = false;
    bool visible_ = true;
    ProviderFlags providerFlags_;
};

}  // namespace plat
