#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <variant>
#include <vector>

#include "soap/Types.h"
#include "soap/XSDateTime.h"
#include "soap/XSDecimal.h"

namespace plat::soap {

using RecordArray = std::vector<std::unique_ptr<Record>>;

// One record of a contract, driven by its declaration table. A field holds the
// empty value of its kind until set; setting it also sets its presence flag,
// which decides whether an optional element is written. The record owns the
// records, date-times and decimals its fields reference and the items of its
// arrays of records; a setter hands back the object it replaces, which from
// then on belongs to the caller.
class Record {
  public:
    explicit Record(const TypeDecl& decl);
    // Releases what the record owns: first the items of each array of records
    // (field order, then index order; each slot is cleared before its item is
    // freed), then each record, date-time or decimal field in field order.
    virtual ~Record();
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // A new record of the declared type, of its typed class when it has one.
    static std::unique_ptr<Record> create(const TypeDecl& decl);

    const TypeDecl& decl() const { return *decl_; }
    int fieldCount() const { return int(decl_->fields.size()); }
    const FieldDecl& field(int index) const;
    // -1 when the record has no such field.
    int indexOf(QStringView name) const;
    // Throws SoapError when the record has no such field.
    int fieldIndex(QStringView name) const;

    // The stored test: the presence flag of an optional field; a field that is
    // not optional is always present.
    bool isSpecified(int index) const;

    QString text(int index) const;  // string and XML document fields
    qint64 integer(int index) const;
    int ordinal(int index) const;
    bool boolean(int index) const;
    double real(int index) const;
    QVariant variant(int index) const;
    const XSDateTime* dateTime(int index) const;
    const XSDecimal* decimal(int index) const;
    Record* record(int index) const;
    const RecordArray& records(int index) const;
    const QVariantList& values(int index) const;
    QByteArray bytes(int index) const;

    void setText(int index, const QString& value);
    // Throws SoapError when the value does not fit the field's integer kind.
    void setInteger(int index, qint64 value);
    // Throws SoapError when the enumeration has no such member.
    void setOrdinal(int index, int ordinal);
    void setBoolean(int index, bool value);
    void setReal(int index, double value);
    void setVariant(int index, const QVariant& value);
    std::unique_ptr<XSDateTime> setDateTime(int index, std::unique_ptr<XSDateTime> value);
    std::unique_ptr<XSDecimal> setDecimal(int index, std::unique_ptr<XSDecimal> value);
    // Throws SoapError when the record is not of the field's type.
    std::unique_ptr<Record> setRecord(int index, std::unique_ptr<Record> value);
    RecordArray setRecords(int index, RecordArray value);
    void setValues(int index, const QVariantList& value);
    void setBytes(int index, const QByteArray& value);

    // Same type, same presence flags and the same values, objects compared by content.
    bool equals(const Record& other) const;

  private:
    using Slot = std::variant<QString, qint64, bool, double, QVariant, QVariantList, QByteArray,
                              std::unique_ptr<XSDateTime>, std::unique_ptr<XSDecimal>,
                              std::unique_ptr<Record>, RecordArray>;

    template <typename T>
    const T& slot(int index, const char* what) const;
    template <typename T>
    T& slotForSet(int index, const char* what);
    static Slot emptyValue(const TypeDecl& type);
    bool sameValue(int index, const Record& other) const;

    const TypeDecl* decl_;
    std::vector<Slot> slots_;
    std::vector<bool> specified_;
};

}  // namespace plat::soap
