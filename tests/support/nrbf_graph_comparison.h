/*
 * Walks two graphs in step from their roots and stops at the first difference. Nodes pairs up the
 * nodes and picks the check for their kind; Classes and Arrays pass each member or element to
 * Values, which goes back to Nodes for anything that is an object. The two maps hold the pairs
 * made so far, so one walk settles sharing and cycles as well as content. The path string grows on
 * the way down and ends up in the message.
 */
#pragma once
// A structural comparison of two MS-NRBF graphs, for round-trip checks in the tests and the fuzz target.
#include <algorithm>
#include <map>
#include <string>

#include "engine/nrbf/graph.h"

namespace LoomTest {

// True when the graphs reachable from the two roots have the same shape and content: nodes matched one to
// one (so sharing and cycles must match too), classes by name, library name, members and member types,
// arrays by shape, dimensions, element type and elements. Object ids are not compared. `why` says where
// they part.
class GraphComparison {
public:
    // Clears the state of the last call first, so one object can compare several pairs of graphs.
    // For equal graphs `why` comes back empty.
    bool Same(const Loom::Nrbf::Graph& a, const Loom::Nrbf::Graph& b, std::string* why = nullptr) {
        _why.clear();
        _ab.clear();
        _ba.clear();
        bool same = Nodes(a.Root(), b.Root(), "root", true);
        if (why) *why = _why;
        return same;
    }

private:
    using Node = Loom::Nrbf::Node;
    using Value = Loom::Nrbf::Value;

    // Returns false so that a check can record the reason and fail in one expression. Callers
    // return at once, so the message names the first difference, as in "root._coinsCount:
    // primitive differs".
    bool Differ(const std::string& path, const std::string& what) {
        _why = path + ": " + what;
        return false;
    }
    static std::string LibraryName(const Loom::Nrbf::Library* l) { return l ? l->name : "<system>"; }
    bool Types(const Loom::Nrbf::TypeInfo& x, const Loom::Nrbf::TypeInfo& y) {
        return x.kind == y.kind && x.primitive == y.primitive && x.className == y.className &&
               LibraryName(x.library) == LibraryName(y.library);
    }
    bool Values(const Value& x, const Value& y, const std::string& path) {
        if (x.GetKind() != y.GetKind()) return Differ(path, "null, primitive or object differs");
        if (x.IsPrimitive()) {
            bool same = x.Type() == y.Type() && x.Bits() == y.Bits() && x.AsDecimal() == y.AsDecimal();
            return same || Differ(path, "primitive differs");
        }
        // Two nulls reach this line too and are equal, since their kinds already matched.
        return !x.IsNode() || Nodes(x.AsNode(), y.AsNode(), path, false);
    }
    bool Nodes(const Node* x, const Node* y, const std::string& path, bool root) {
        if (!x || !y) return (!x && !y) || Differ(path, "one root is missing");
        auto seen = _ab.find(x);
        if (seen != _ab.end()) return seen->second == y || Differ(path, "sharing differs");
        if (_ba.count(y)) return Differ(path, "sharing differs");
        // The pair is recorded before its contents are compared: a node that leads back to itself
        // is then found in the map and the walk ends. The reverse map catches what the forward one
        // can't: two separate "Lamp" strings on one side against a single shared one on the other.
        _ab[x] = y;
        _ba[y] = x;
        if (x->kind != y->kind) return Differ(path, "node kinds differ");
        switch (x->kind) {
            case Loom::Nrbf::NodeKind::String:
                return static_cast<const Loom::Nrbf::StringNode*>(x)->text ==
                           static_cast<const Loom::Nrbf::StringNode*>(y)->text ||
                       Differ(path, "texts differ");
            case Loom::Nrbf::NodeKind::Class:
                return Classes(*static_cast<const Loom::Nrbf::ClassNode*>(x),
                               *static_cast<const Loom::Nrbf::ClassNode*>(y), path, root);
            case Loom::Nrbf::NodeKind::Array:
                return Arrays(*static_cast<const Loom::Nrbf::ArrayNode*>(x),
                              *static_cast<const Loom::Nrbf::ArrayNode*>(y), path);
        }
        return false;
    }
    bool Classes(const Loom::Nrbf::ClassNode& x, const Loom::Nrbf::ClassNode& y, const std::string& path,
                 bool root) {
        const auto& lx = *x.layout;
        const auto& ly = *y.layout;
        if (lx.name != ly.name) return Differ(path, "class " + lx.name + " against " + ly.name);
        if (LibraryName(lx.library) != LibraryName(ly.library)) return Differ(path, "libraries differ");
        // The loop below indexes both member lists with one counter, so the sizes have to agree
        // first. Members are matched by position: the same ones in another order count as a
        // difference.
        if (lx.typed != ly.typed || lx.members.size() != ly.members.size())
            return Differ(path, "members differ");
        // The flag is ignored for the root alone; Values passes false for whatever lies below it.
        if (!root && x.valueType != y.valueType) return Differ(path, "value type flag differs");
        for (std::size_t i = 0; i < lx.members.size(); ++i) {
            std::string at = path + "." + lx.members[i].name;
            if (lx.members[i].name != ly.members[i].name) return Differ(at, "member names differ");
            if (!Types(lx.members[i].type, ly.members[i].type)) return Differ(at, "member types differ");
            // Values has already said where the graphs part, so its deeper path is kept.
            if (!Values(x.members[i], y.members[i], at)) return false;
        }
        return true;
    }
    bool Arrays(const Loom::Nrbf::ArrayNode& x, const Loom::Nrbf::ArrayNode& y, const std::string& path) {
        if (x.shape != y.shape) return Differ(path, "array shapes differ");
        if (!Types(*x.elementType, *y.elementType)) return Differ(path, "element types differ");
        // The forms with both end iterators also compare the number of dimensions, so arrays of
        // different rank fail here.
        if (!std::equal(x.lengths.begin(), x.lengths.end(), y.lengths.begin(), y.lengths.end()) ||
            !std::equal(x.lowerBounds.begin(), x.lowerBounds.end(), y.lowerBounds.begin(),
                        y.lowerBounds.end()))
            return Differ(path, "dimensions differ");
        for (std::size_t i = 0; i < x.elements.size(); ++i)
            if (!Values(x.elements[i], y.elements[i], path + "[" + std::to_string(i) + "]")) return false;
        return true;
    }

    std::string _why;
    // Nodes of the first graph to their partners in the second, and back. The pointers are
    // borrowed from the graphs and matter only during one call of Same.
    std::map<const Node*, const Node*> _ab, _ba;
};

}  // namespace LoomTest
