#include "soap/Record.h"

#include <utility>

#include "soap/SoapError.h"

namespace plat::soap {

namespace {

template <typename T>
bool sameObject(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
    if (!a || !b)
        return !a && !b;
    if constexpr (std::is_same_v<T, Record>)
        return a->equals(*b);
    else
        return *a == *b;
}

}  // namespace

Record::Record(const TypeDecl& decl) : decl_(&decl), specified_(decl.fields.size(), false) {
    slots_.reserve(decl.fields.size());
    for (const FieldDecl& f : decl.fields)
        slots_.push_back(emptyValue(*f.type));
}

Record::~Record() {
    for (int i = 0; i < fieldCount(); ++i) {
        if (!isRecordArray(*field(i).type))
            continue;
        auto& items = std::get<RecordArray>(slots_[i]);
        for (auto& slot : items) {
            std::unique_ptr<Record> item = std::move(slot);
            item.reset();
        }
        items.clear();
    }
    for (int i = 0; i < fieldCount(); ++i) {
        if (!isOwnedObject(field(i).type->kind))
            continue;
        std::visit(
            [](auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::unique_ptr<Record>> ||
                              std::is_same_v<T, std::unique_ptr<XSDateTime>> ||
                              std::is_same_v<T, std::unique_ptr<XSDecimal>>) {
                    T object = std::move(value);
                    object.reset();
                }
            },
            slots_[i]);
    }
}

std::unique_ptr<Record> Record::create(const TypeDecl& decl) {
    if (decl.kind != Kind::Record)
        throw SoapError(QStringLiteral("%1 is not a record").arg(decl.name));
    if (decl.create)
        return std::unique_ptr<Record>(decl.create());
    return std::make_unique<Record>(decl);
}

Record::Slot Record::emptyValue(const TypeDecl& type) {
    switch (type.kind) {
        case Kind::String:
        case Kind::XmlDocument:
            return QString();
        case Kind::Int:
        case Kind::Long:
        case Kind::Short:
        case Kind::UnsignedByte:
        case Kind::Enumeration:
            return qint64(0);
        case Kind::Boolean:
            return false;
        case Kind::Double:
            return 0.0;
        case Kind::AnyType:
            return QVariant();
        case Kind::DateTime:
            return std::unique_ptr<XSDateTime>();
        case Kind::Decimal:
            return std::unique_ptr<XSDecimal>();
        case Kind::Record:
            return std::unique_ptr<Record>();
        case Kind::Array:
            if (isRecordArray(type))
                return RecordArray();
            return QVariantList();
        case Kind::ByteStream:
            return QByteArray();
    }
    return QString();
}

const FieldDecl& Record::field(int index) const {
    if (index < 0 || index >= fieldCount())
        throw SoapError(QStringLiteral("%1 has no field %2").arg(decl_->name).arg(index));
    return decl_->fields[index];
}

int Record::indexOf(QStringView name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (name == QLatin1String(decl_->fields[i].name))
            return i;
    return -1;
}

int Record::fieldIndex(QStringView name) const {
    const int index = indexOf(name);
    if (index < 0)
        throw SoapError(QStringLiteral("%1 has no field %2").arg(decl_->name, name));
    return index;
}

bool Record::isSpecified(int index) const {
    return !(field(index).flags & Optional) || specified_[index];
}

template <typename T>
const T& Record::slot(int index, const char* what) const {
    const FieldDecl& f = field(index);
    if (!std::holds_alternative<T>(slots_[index]))
        throw SoapError(QStringLiteral("%1.%2 is not %3").arg(decl_->name, f.name, what));
    return std::get<T>(slots_[index]);
}

template <typename T>
T& Record::slotForSet(int index, const char* what) {
    const T& value = slot<T>(index, what);
    specified_[index] = true;
    return const_cast<T&>(value);
}

QString Record::text(int index) const {
    return slot<QString>(index, "text");
}
qint64 Record::integer(int index) const {
    return slot<qint64>(index, "an integer");
}
int Record::ordinal(int index) const {
    return int(slot<qint64>(index, "an enumeration"));
}
bool Record::boolean(int index) const {
    return slot<bool>(index, "a boolean");
}
double Record::real(int index) const {
    return slot<double>(index, "a double");
}
QVariant Record::variant(int index) const {
    return slot<QVariant>(index, "a variant");
}

const XSDateTime* Record::dateTime(int index) const {
    return slot<std::unique_ptr<XSDateTime>>(index, "a dateTime").get();
}

const XSDecimal* Record::decimal(int index) const {
    return slot<std::unique_ptr<XSDecimal>>(index, "a decimal").get();
}

Record* Record::record(int index) const {
    return slot<std::unique_ptr<Record>>(index, "a record").get();
}

const RecordArray& Record::records(int index) const {
    return slot<RecordArray>(index, "an array of records");
}

const QVariantList& Record::values(int index) const {
    return slot<QVariantList>(index, "an array of values");
}

QByteArray Record::bytes(int index) const {
    return slot<QByteArray>(index, "a byte stream");
}

void Record::setText(int index, const QString& value) {
    slotForSet<QString>(index, "text") = value;
}

void Record::setInteger(int index, qint64 value) {
    const FieldDecl& f = field(index);
    if (!fitsInteger(f.type->kind, value))
        // The value is left out: an argument's value has no place in an error text.
        throw SoapError(QStringLiteral("The value does not fit %1.%2").arg(decl_->name, f.name));
    slotForSet<qint64>(index, "an integer") = value;
}

void Record::setOrdinal(int index, int ordinal) {
    const FieldDecl& f = field(index);
    if (f.type->kind != Kind::Enumeration || ordinal < 0 || ordinal >= int(f.type->members.size()))
        throw SoapError(
            QStringLiteral("The value is not a member of %1.%2").arg(decl_->name, f.name));
    slotForSet<qint64>(index, "an enumeration") = ordinal;
}

void Record::setBoolean(int index, bool value) {
    slotForSet<bool>(index, "a boolean") = value;
}
void Record::setReal(int index, double value) {
    slotForSet<double>(index, "a double") = value;
}

void Record::setVariant(int index, const QVariant& value) {
    slotForSet<QVariant>(index, "a variant") = value;
}

std::unique_ptr<XSDateTime> Record::setDateTime(int index, std::unique_ptr<XSDateTime> value) {
    return std::exchange(slotForSet<std::unique_ptr<XSDateTime>>(index, "a dateTime"),
                         std::move(value));
}

std::unique_ptr<XSDecimal> Record::setDecimal(int index, std::unique_ptr<XSDecimal> value) {
    return std::exchange(slotForSet<std::unique_ptr<XSDecimal>>(index, "a decimal"),
                         std::move(value));
}

std::unique_ptr<Record> Record::setRecord(int index, std::unique_ptr<Record> value) {
    const FieldDecl& f = field(index);
    if (value && &typeClass(value->decl()) != &typeClass(*f.type))
        throw SoapError(
            QStringLiteral("%1 does not go in %2.%3").arg(value->decl().name, decl_->name, f.name));
    return std::exchange(slotForSet<std::unique_ptr<Record>>(index, "a record"), std::move(value));
}

RecordArray Record::setRecords(int index, RecordArray value) {
    const FieldDecl& f = field(index);
    for (const auto& item : value)
        if (item && &typeClass(item->decl()) != &typeClass(*f.type->item))
            throw SoapError(QStringLiteral("%1 does not go in %2.%3")
                                .arg(item->decl().name, decl_->name, f.name));
    return std::exchange(slotForSet<RecordArray>(index, "an array of records"), std::move(value));
}

void Record::setValues(int index, const QVariantList& value) {
    slotForSet<QVariantList>(index, "an array of values") = value;
}

void Record::setBytes(int index, const QByteArray& value) {
    slotForSet<QByteArray>(index, "a byte stream") = value;
}

bool Record::equals(const Record& other) const {
    if (&typeClass(*decl_) != &typeClass(*other.decl_))
        return false;
    for (int i = 0; i < fieldCount(); ++i)
        if (isSpecified(i) != other.isSpecified(i) || !sameValue(i, other))
            return false;
    return true;
}

bool Record::sameValue(int index, const Record& other) const {
    return std::visit(
        [&](const auto& mine) {
            using T = std::decay_t<decltype(mine)>;
            const auto& theirs = std::get<T>(other.slots_[index]);
            if constexpr (std::is_same_v<T, RecordArray>) {
                if (mine.size() != theirs.size())
                    return false;
                for (size_t i = 0; i < mine.size(); ++i)
                    if (!sameObject(mine[i], theirs[i]))
                        return false;
                return true;
            } else if constexpr (std::is_same_v<T, std::unique_ptr<Record>> ||
                                 std::is_same_v<T, std::unique_ptr<XSDateTime>> ||
                                 std::is_same_v<T, std::unique_ptr<XSDecimal>>) {
                return sameObject(mine, theirs);
            } else {
                return mine == theirs;
            }
        },
        slots_[index]);
}

}  // namespace plat::soap
