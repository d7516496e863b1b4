/*
 * Holds the parts of Value that need the complete node types or are too long to inline. A value is
 * a tagged union: the kind and primitive type say which payload field is live, so every accessor
 * checks them before it touches the payload and returns empty or null on a mismatch.
 */
#include "engine/nrbf/value.h"

#include <cstring>

#include "engine/nrbf/array_node.h"
#include "engine/nrbf/class_node.h"
#include "engine/nrbf/string_node.h"

namespace Loom::Nrbf {

Value Value::Single(float v) {
    std::uint32_t b;
    // Copies the bit pattern, so negative zero and NaN payloads survive unchanged.
    std::memcpy(&b, &v, sizeof b);
    return Raw(PrimitiveType::Single, b);
}

Value Value::Double(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return Raw(PrimitiveType::Double, b);
}

Value Value::Decimal(const std::string* text) {
    Value v;
    // A null pointer gives a null value, so a Decimal value always has text to dereference.
    if (!text) return v;
    v._kind = Kind::Primitive;
    v._type = PrimitiveType::Decimal;
    v._u.text = text;
    return v;
}

ClassNode* Value::AsClass() const {
    Node* n = AsNode();
    // AsNode is already null for nulls and primitives; the kind tag then makes the downcast valid.
    return n && n->kind == NodeKind::Class ? static_cast<ClassNode*>(n) : nullptr;
}

ArrayNode* Value::AsArray() const {
    Node* n = AsNode();
    return n && n->kind == NodeKind::Array ? static_cast<ArrayNode*>(n) : nullptr;
}

StringNode* Value::AsString() const {
    Node* n = AsNode();
    return n && n->kind == NodeKind::String ? static_cast<StringNode*>(n) : nullptr;
}

std::optional<std::int64_t> Value::AsSigned() const {
    if (_kind != Kind::Primitive) return std::nullopt;
    switch (_type) {
        case PrimitiveType::SByte:
            // Narrowing first brings the sign back: SByte(-1) is stored as 0xFF, and reading it
            // without the cast would give 255.
            return static_cast<std::int8_t>(_u.bits);
        case PrimitiveType::Int16:
            return static_cast<std::int16_t>(_u.bits);
        case PrimitiveType::Int32:
            return static_cast<std::int32_t>(_u.bits);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            return static_cast<std::int64_t>(_u.bits);
        default:
            return std::nullopt;
    }
}

std::optional<std::uint64_t> Value::AsUnsigned() const {
    if (_kind != Kind::Primitive) return std::nullopt;
    switch (_type) {
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
        case PrimitiveType::DateTime:
            // The payload is stored zero-extended, so no narrowing is needed; a DateTime comes
            // back with its kind bits still in the top two.
            return _u.bits;
        default:
            return std::nullopt;
    }
}

std::optional<double> Value::AsFloat() const {
    if (_kind != Kind::Primitive) return std::nullopt;
    if (_type == PrimitiveType::Double) {
        double d;
        std::memcpy(&d, &_u.bits, sizeof d);
        return d;
    }
    if (_type == PrimitiveType::Single) {
        // The float occupies the low 32 bits, so they are taken out by value, whatever the byte
        // order, before the copy.
        auto b = static_cast<std::uint32_t>(_u.bits);
        float f;
        std::memcpy(&f, &b, sizeof f);
        return f;
    }
    return std::nullopt;
}

std::optional<char16_t> Value::AsChar() const {
    if (_kind != Kind::Primitive || _type != PrimitiveType::Char) return std::nullopt;
    return static_cast<char16_t>(_u.bits);
}

std::optional<std::string_view> Value::AsDecimal() const {
    if (_kind != Kind::Primitive || _type != PrimitiveType::Decimal) return std::nullopt;
    // The view points into the string the value refers to and is valid only as long as that
    // string.
    return std::string_view(*_u.text);
}

bool Value::operator==(const Value& o) const {
    if (_kind != o._kind || _type != o._type) return false;
    switch (_kind) {
        case Kind::Null:
            return true;
        case Kind::Object:
            return _u.node == o._u.node;
        case Kind::Primitive:
            // Decimals compare by text, so "1.0" and "1.00" differ. Floats compare by bits: a NaN
            // equals an identical NaN, and 0.0 differs from -0.0.
            return _type == PrimitiveType::Decimal ? *_u.text == *o._u.text : _u.bits == o._u.bits;
    }
    return false;
}

}  // namespace Loom::Nrbf
