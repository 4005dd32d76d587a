#pragma once

namespace plat {

// The type classes of fields and parameters.
enum class FieldType {
    Unknown,
    String,    // varchar, char
    Memo,      // long text
    Integer,   // whole numbers, 64-bit
    Float,     // other numbers (read exactly as Currency when asked)
    Currency,  // fixed point (parameters)
    Boolean,
    Date,
    Time,
    DateTime,
    Blob,  // bytes
};

}  // namespace plat
