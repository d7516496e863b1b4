#pragma once
// The enumerations of the MS-NRBF record format, with the numbers the format gives them.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Loom::Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// The declared type of a member or of an array's elements.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,  // not a primitive; never written
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// BinaryArrayTypeEnumeration: the shape of a BinaryArray record.
enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

enum class NodeKind : std::uint8_t { Class, Array, String };

// How deep records may nest inside records (value types inside value types). The writer refuses to go
// deeper than the reader accepts, so whatever it writes reads back.
inline constexpr int kDefaultMaxDepth = 64;

// True for the primitive types a value can hold (not None, Null or String).
constexpr bool IsValuePrimitive(PrimitiveType t) {
    auto n = static_cast<std::uint8_t>(t);
    return n >= 1 && n <= 16 && n != 4;
}

// Bytes of a primitive on the wire; 0 for the variable-length ones (Char, Decimal).
constexpr std::size_t FixedSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        default:
            return 0;
    }
}

constexpr bool HasOffsets(ArrayShape s) {
    return s == ArrayShape::SingleOffset || s == ArrayShape::JaggedOffset ||
           s == ArrayShape::RectangularOffset;
}

constexpr bool IsRectangular(ArrayShape s) {
    return s == ArrayShape::Rectangular || s == ArrayShape::RectangularOffset;
}

// Names for messages.
std::string_view Name(RecordType t);
std::string_view Name(BinaryType t);
std::string_view Name(PrimitiveType t);

}  // namespace Loom::Nrbf
