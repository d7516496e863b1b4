/*
 * Describes a declared type as a plain value that can be built, compared and sorted. The factories
 * fill in just the fields their kind uses and leave the rest at their defaults, so two
 * descriptions of the same type compare equal field by field. Equality and ordering look at the
 * same four fields, which lets the type serve as a key in ordered containers.
 */
#pragma once
#include <compare>
#include <functional>
#include <string>
#include <utility>

#include "engine/nrbf/library.h"
#include "engine/nrbf/types.h"

namespace Loom::Nrbf {

// The declared type of a class member or of an array's elements, as the stream states it.
struct TypeInfo {
    BinaryType kind = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    // Not owned, and compared by address: two Library objects with equal contents make two
    // different types.
    const Library* library = nullptr;               // Class only

    // The factories use positional braces, so reordering the fields above means changing every one
    // of them.
    static TypeInfo Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, nullptr}; }
    static TypeInfo String() { return {BinaryType::String, PrimitiveType::None, {}, nullptr}; }
    static TypeInfo Object() { return {BinaryType::Object, PrimitiveType::None, {}, nullptr}; }
    static TypeInfo SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), nullptr};
    }
    static TypeInfo Class(std::string name, const Library* library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
    }
    static TypeInfo ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::None, {}, nullptr}; }
    static TypeInfo StringArray() { return {BinaryType::StringArray, PrimitiveType::None, {}, nullptr}; }
    static TypeInfo PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, nullptr}; }

    bool operator==(const TypeInfo&) const = default;
    auto operator<=>(const TypeInfo& o) const {
        if (auto c = kind <=> o.kind; c != 0) return c;
        if (auto c = primitive <=> o.primitive; c != 0) return c;
        // compare returns an int; comparing that with 0 turns its sign into a strong_ordering, the
        // one type that all the returns must share for auto to be deduced.
        if (auto c = className.compare(o.className); c != 0) return c <=> 0;
        // std::less orders unrelated pointers too; libc++ 13 has no std::compare_three_way.
        if (library == o.library) return std::strong_ordering::equal;
        return std::less<>{}(library, o.library) ? std::strong_ordering::less : std::strong_ordering::greater;
    }
};

}  // namespace Loom::Nrbf
