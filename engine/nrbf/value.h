#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/node.h"
#include "engine/nrbf/types.h"

namespace Loom::Nrbf {

struct ClassNode;
struct ArrayNode;
struct StringNode;

// A member's or an array element's value: null, a primitive, or a node of the graph. Sixteen bytes and
// trivially copyable, because arrays and members hold them by the thousand.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Object };

    constexpr Value() = default;
    static Value Boolean(bool v) { return Raw(PrimitiveType::Boolean, v ? 1 : 0); }
    static Value Byte(std::uint8_t v) { return Raw(PrimitiveType::Byte, v); }
    static Value SByte(std::int8_t v) { return Raw(PrimitiveType::SByte, static_cast<std::uint8_t>(v)); }
    static Value Int16(std::int16_t v) { return Raw(PrimitiveType::Int16, static_cast<std::uint16_t>(v)); }
    static Value UInt16(std::uint16_t v) { return Raw(PrimitiveType::UInt16, v); }
    static Value Int32(std::int32_t v) { return Raw(PrimitiveType::Int32, static_cast<std::uint32_t>(v)); }
    static Value UInt32(std::uint32_t v) { return Raw(PrimitiveType::UInt32, v); }
    static Value Int64(std::int64_t v) { return Raw(PrimitiveType::Int64, static_cast<std::uint64_t>(v)); }
    static Value UInt64(std::uint64_t v) { return Raw(PrimitiveType::UInt64, v); }
    static Value Single(float v);
    static Value Double(double v);
    // A UTF-16 code unit that is not a surrogate.
    static Value Char(char16_t v) { return Raw(PrimitiveType::Char, v); }
    static Value TimeSpan(std::int64_t ticks) {
        return Raw(PrimitiveType::TimeSpan, static_cast<std::uint64_t>(ticks));
    }
    // The 64 stored bits: ticks in the low 62, the kind (unspecified, UTC, local) in the top two.
    static Value DateTime(std::uint64_t bits) { return Raw(PrimitiveType::DateTime, bits); }
    // `text` must outlive the value; Graph::NewDecimal keeps it in the graph.
    static Value Decimal(const std::string* text);
    static Value Of(Node* node) {
        Value v;
        if (!node) return v;
        v._kind = Kind::Object;
        v._u.node = node;
        return v;
    }
    // The primitive of type `type` whose wire bits are `bits` (little-endian value, zero-extended).
    static Value Raw(PrimitiveType type, std::uint64_t bits) {
        Value v;
        v._kind = Kind::Primitive;
        v._type = type;
        v._u.bits = bits;
        return v;
    }

    Kind GetKind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsPrimitive() const { return _kind == Kind::Primitive; }
    bool IsNode() const { return _kind == Kind::Object; }
    PrimitiveType Type() const { return _type; }  // None unless a primitive
    std::uint64_t Bits() const {
        return _kind == Kind::Primitive && _type != PrimitiveType::Decimal ? _u.bits : 0;
    }

    Node* AsNode() const { return _kind == Kind::Object ? _u.node : nullptr; }
    // The node when it is of that kind, else null; inline, for loops over many values.
    Node* AsNode(NodeKind kind) const {
        return _kind == Kind::Object && _u.node->kind == kind ? _u.node : nullptr;
    }
    ClassNode* AsClass() const;
    ArrayNode* AsArray() const;
    StringNode* AsString() const;

    // Typed reads: empty when the value is not of a fitting primitive type.
    // Inline: profiles read these by the thousand, and an optional returned from a call stalls on its
    // way back through the stack.
    std::optional<bool> AsBoolean() const {
        if (_kind != Kind::Primitive || _type != PrimitiveType::Boolean) return std::nullopt;
        return _u.bits != 0;
    }
    std::optional<std::int32_t> AsInt32() const {
        if (_kind != Kind::Primitive || _type != PrimitiveType::Int32) return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(_u.bits));
    }
    std::optional<std::int64_t> AsSigned() const;     // SByte, Int16, Int32, Int64, TimeSpan
    std::optional<std::uint64_t> AsUnsigned() const;  // Byte, UInt16, UInt32, UInt64, DateTime
    std::optional<double> AsFloat() const;            // Single, Double
    std::optional<char16_t> AsChar() const;
    std::optional<std::string_view> AsDecimal() const;

    // Same kind, primitive type and value; nodes by identity.
    bool operator==(const Value& o) const;

private:
    union Payload {
        std::uint64_t bits;
        Node* node;
        const std::string* text;
    };
    Payload _u{0};
    Kind _kind = Kind::Null;
    PrimitiveType _type = PrimitiveType::None;
};

}  // namespace Loom::Nrbf
