#pragma once
#include <span>
#include <string_view>

#include "engine/nrbf/class_layout.h"
#include "engine/nrbf/node.h"
#include "engine/nrbf/value.h"

namespace Loom::Nrbf {

// An instance of a class: its description and one value per member, in the description's order.
struct ClassNode : Node {
    // Written in place where it is first met instead of by reference, as .NET does with structs.
    // The reader sets it for class records nested inside another record. (First, to sit in the padding
    // after the base: graphs hold these by the thousand.)
    bool valueType = false;
    const ClassLayout* layout = nullptr;
    std::span<Value> members;

    const std::string& TypeName() const { return layout->name; }
    Value* Find(std::string_view name) {
        int i = layout->IndexOf(name);
        return i < 0 ? nullptr : &members[static_cast<std::size_t>(i)];
    }
    const Value* Find(std::string_view name) const { return const_cast<ClassNode*>(this)->Find(name); }
    // The member's value, null when there is no such member.
    Value Get(std::string_view name) const {
        const Value* v = Find(name);
        return v ? *v : Value{};
    }
    // False when there is no such member.
    bool Set(std::string_view name, Value v) {
        Value* slot = Find(name);
        if (slot) *slot = v;
        return slot != nullptr;
    }
};

}  // namespace Loom::Nrbf
