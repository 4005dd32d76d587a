/*
 * Gives each field a value picked by a running counter, so a fresh Filler gives the same type the
 * same contents on every run. Both entry points start at depth 0; the private fill hands each
 * field to fillField, and nested records come back into fill one level deeper, while the items of
 * plain lists come from item. The counter is shared and never starts over, so adding a field
 * shifts the values of those after it.
 */
#include "Filler.h"

#include <limits>

using namespace plat::soap;

namespace wstest {

namespace {

const char* const texts[] = {
    "",
    "Poupança & <ação> \"aspas\" 'apóstrofo'",
    "  espaços\tnas pontas ",
    "]]> LançamentoDeLinhas",
};
// Kept inside the 32-bit range because item narrows the value to int; the table below it goes out
// as qint64.
const qint64 ints[] = {0, 42, std::numeric_limits<qint32>::min(),
                       std::numeric_limits<qint32>::max()};
const qint64 longs[] = {0, 7, std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max()};
const qint64 shorts[] = {0, -1, std::numeric_limits<qint16>::min(),
                         std::numeric_limits<qint16>::max()};
const qint64 bytes[] = {0, 1, 128, 255};
const double reals[] = {0, 0.1, -2.5e300, 1.0 / 3};
const char* const dateTimes[] = {"2024-02-29T23:59:58.125-03:00", "2001-01-01T00:00:00Z",
                                 "1999-12-31T12:00:00+05:30"};
const char* const decimals[] = {"1234.50", "0.000", "-7.10", "100"};

// N comes from the array itself, so a table can grow without a change here; turn 5 in a table of
// four gives index 1.
template <typename T, size_t N>
const T& pick(const T (&values)[N], int turn) {
    return values[size_t(turn) % N];
}

}  // namespace

std::unique_ptr<Record> Filler::filled(const TypeDecl& type) {
    auto record = Record::create(type);
    fill(*record, 0);
    return record;
}

void Filler::fill(Record& record, int depth) {
    for (int i = 0; i < record.fieldCount(); ++i)
        fillField(record, i, depth);
}

QVariant Filler::item(const TypeDecl& type) {
    const int turn = next();
    switch (type.kind) {
        case Kind::String:
        case Kind::AnyType:
            return QString::fromUtf8(pick(texts, turn));
        case Kind::Int:
        case Kind::Short:
        case Kind::UnsignedByte:
            return int(type.kind == Kind::Int     ? pick(ints, turn)
                       : type.kind == Kind::Short ? pick(shorts, turn)
                                                  : pick(bytes, turn));
        case Kind::Long:
            return pick(longs, turn);
        case Kind::Boolean:
            return turn % 2 == 1;
        case Kind::Double:
            return pick(reals, turn);
        case Kind::Enumeration:
            return int(size_t(turn) % type.members.size());
        default:
            return QString::fromUtf8(pick(texts, turn));
    }
}

void Filler::fillField(Record& record, int index, int depth) {
    const FieldDecl& f = record.field(index);
    const TypeDecl& type = *f.type;
    // Taken before the kind is looked at, so record and array fields use up a turn too.
    const int turn = next();
    switch (type.kind) {
        case Kind::String:
            return record.setText(index, QString::fromUtf8(pick(texts, turn)));
        case Kind::XmlDocument:
            // A reference stands in the field's place under the field's name.
            if (f.flags & Ref)
                return record.setText(index, QStringLiteral("<%1><dados>%2</dados></%1>")
                                                 .arg(QLatin1String(f.name))
                                                 .arg(turn));
            return record.setText(index, QStringLiteral("<dados>%1</dados>").arg(turn));
        case Kind::Int:
            return record.setInteger(index, pick(ints, turn));
        case Kind::Long:
            return record.setInteger(index, pick(longs, turn));
        case Kind::Short:
            return record.setInteger(index, pick(shorts, turn));
        case Kind::UnsignedByte:
            return record.setInteger(index, pick(bytes, turn));
        case Kind::Boolean:
            return record.setBoolean(index, turn % 2 == 1);
        case Kind::Double:
            return record.setReal(index, pick(reals, turn));
        case Kind::AnyType:
            // One step ahead of the other texts: turn 0 gives the accented text, and turn 3 comes
            // round to the empty one.
            return record.setVariant(index, QString::fromUtf8(pick(texts, turn + 1)));
        case Kind::Enumeration:
            // Needs an enumeration with at least one member, or the modulo would divide by zero.
            return record.setOrdinal(index, int(size_t(turn) % type.members.size()));
        case Kind::DateTime:
            record.setDateTime(
                index, std::make_unique<XSDateTime>(QString::fromUtf8(pick(dateTimes, turn))));
            return;
        case Kind::Decimal:
            record.setDecimal(index,
                              std::make_unique<XSDecimal>(QString::fromUtf8(pick(decimals, turn))));
            return;
        case Kind::ByteStream:
            // The length is explicit because the first byte is zero and would otherwise end the
            // literal at once.
            return record.setBytes(index, QByteArray("\x00\x01<&>\xff", 6));
        case Kind::Record:
            // Stops types that contain themselves: with the default limit of 3, the top record is
            // depth 0 and the deepest children are depth 3.
            if (depth < maxDepth_) {
                auto child = Record::create(type);
                fill(*child, depth + 1);
                record.setRecord(index, std::move(child));
            } else if (f.flags & Nillable) {
                record.setRecord(index, nullptr);
            }
            return;
        case Kind::Array:
            if (isRecordArray(type)) {
                RecordArray items;
                if (depth < maxDepth_) {
                    auto child = Record::create(*type.item);
                    fill(*child, depth + 1);
                    items.push_back(std::move(child));
                    items.push_back(nullptr);
                }
                // At the depth limit the list is still set, but empty.
                record.setRecords(index, std::move(items));
            } else {
                // Braced items are evaluated left to right, so they take consecutive turns: an int
                // list whose field took turn 4 holds 42 and the 32-bit minimum.
                record.setValues(index, {item(*type.item), item(*type.item)});
            }
            return;
    }
}

}  // namespace wstest
