#pragma once

#include <cstdint>
#include <span>

// Declaration tables of contracts: what a record, array, enumeration or
// interface is made of. The contract units' tables are generated from their
// declaration files; the run time reads them to write and read XML.
namespace plat::soap {

class Record;

// What a field, parameter, result or array item holds in memory.
enum class Kind : std::uint8_t {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Boolean,
    Double,
    DateTime,
    Decimal,
    AnyType,
    Enumeration,
    Record,
    Array,
    ByteStream,
    XmlDocument,
};

// Serialisation flags of a field, parameter or result. Flags add up.
enum Flag : unsigned {
    NoFlags = 0,
    Optional = 1,     // the element may be absent: the field has a presence flag
    Nillable = 2,     // the element may carry the nil marker
    Ref = 4,          // the element is a global element written in the field's place
    Unqualified = 8,  // the element has no namespace
    Unbounded = 16,   // an array written as repeated elements without a wrapper
    Attribute = 32,   // written as an attribute of the holder
};
using Flags = unsigned;

struct TypeDecl;

struct FieldDecl {
    const char* name;
    const TypeDecl* type;
    Flags flags = NoFlags;
    // Element name of the items of an array field, as the unit registers it.
    const char* itemName = nullptr;
};

struct TypeDecl {
    Kind kind;
    // The class name within its unit; the XML Schema name for the built-ins.
    const char* name;
    // A record's fields, in wire order.
    std::span<const FieldDecl> fields = {};
    // An element class: the type class it stands for (it shares its fields).
    const TypeDecl* base = nullptr;
    // An enumeration's members, in ordinal order.
    std::span<const char* const> members = {};
    // An array's item type.
    const TypeDecl* item = nullptr;
    // The typed class of a record, when its unit has one.
    Record* (*create)() = nullptr;
};

struct OperationDecl {
    const char* name;
    // The parameters sent (in and in-out), as the fields of a record in
    // parameter order.
    const TypeDecl* input;
    // What the answer brings back: the result, named after the result element
    // the unit declares, then the in-out and out parameters in parameter order.
    // Null when the answer brings nothing.
    const TypeDecl* output;
    // Whether the output's first field is the result; false for a procedure
    // that returns only in-out or out parameters.
    bool returnsResult = true;
};

struct InterfaceDecl {
    const char* name;
    const char* guid;
    std::span<const OperationDecl> operations;
};

// The type class behind a type: an element class stands for its type class.
inline const TypeDecl& typeClass(const TypeDecl& type) {
    return type.base ? *type.base : type;
}
inline bool isRecordArray(const TypeDecl& type) {
    return type.kind == Kind::Array && type.item && type.item->kind == Kind::Record;
}
// Whether the value is in the range of the integer kind (int, short,
// unsignedByte, long); false for any other kind. Fields and array items, read
// or set, all go through this one check.
bool fitsInteger(Kind kind, long long value);
// Records, date-times and decimals are objects that their holder owns.
inline bool isOwnedObject(Kind kind) {
    return kind == Kind::Record || kind == Kind::DateTime || kind == Kind::Decimal;
}

constexpr char kXsdNamespace[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kXsiNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kEnvelopeNamespace[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kEncodingNamespace[] = "http://schemas.xmlsoap.org/soap/encoding/";

// The XML Schema built-in types that fields and parameters use.
namespace xsd {
extern const TypeDecl String;
extern const TypeDecl Int;
extern const TypeDecl Long;
extern const TypeDecl Short;
extern const TypeDecl UnsignedByte;
extern const TypeDecl Boolean;
extern const TypeDecl Double;
extern const TypeDecl DateTime;
extern const TypeDecl Decimal;
extern const TypeDecl AnyType;
extern const TypeDecl XmlDocument;
}  // namespace xsd

}  // namespace plat::soap
