#pragma once

#include <QString>

#include "core/Value.h"
#include "db/FieldType.h"

namespace plat {

class DataSet;

// One column of a dataset, read at the dataset's current row. A field object
// lives as long as its dataset: reopening keeps the fields whose names come
// back (with the properties set on them) and unbinds the others.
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

    bool isNull() const;
    Value value() const;
    // Null gives "". Numbers use the decimal comma, dates "dd/mm/yyyy[ hh:nn:ss]".
    QString asString() const;
    int64_t asInteger() const;
    double asFloat() const;
    // Exact for decimal columns: the server's text is read without a double.
    Currency asCurrency() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Set up by the dataset when it opens.
    void bind(int index, FieldType type, int size, int precision, int scale);
    void unbind() { index_ = -1; }

private:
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
};

}  // namespace plat
