#include "soap/Types.h"

#include <cstdint>
#include <limits>

namespace plat::soap {

bool fitsInteger(Kind kind, long long value) {
    switch (kind) {
        case Kind::Int:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        case Kind::Short:
            return value >= std::numeric_limits<std::int16_t>::min() &&
                   value <= std::numeric_limits<std::int16_t>::max();
        case Kind::UnsignedByte:
            return value >= 0 && value <= 255;
        case Kind::Long:
            return true;
        default:
            return false;
    }
}

}  // namespace plat::soap

namespace plat::soap::xsd {

const TypeDecl String{.kind = Kind::String, .name = "string"};
const TypeDecl Int{.kind = Kind::Int, .name = "int"};
const TypeDecl Long{.kind = Kind::Long, .name = "long"};
const TypeDecl Short{.kind = Kind::Short, .name = "short"};
const TypeDecl UnsignedByte{.kind = Kind::UnsignedByte, .name = "unsignedByte"};
const TypeDecl Boolean{.kind = Kind::Boolean, .name = "boolean"};
const TypeDecl Double{.kind = Kind::Double, .name = "double"};
const TypeDecl DateTime{.kind = Kind::DateTime, .name = "dateTime"};
const TypeDecl Decimal{.kind = Kind::Decimal, .name = "decimal"};
const TypeDecl AnyType{.kind = Kind::AnyType, .name = "anyType"};
const TypeDecl XmlDocument{.kind = Kind::XmlDocument, .name = "anyType"};

}  // namespace plat::soap::xsd
