#pragma once
#include <string>
#include <string_view>

namespace Loom {

// Hands each remotely tunable field of an object to the kit, which overwrites the ones it has a value for.
class RemoteVariableVisitor {
public:
    virtual ~RemoteVariableVisitor() = default;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
};

// An object whose fields remote variables may fill.
class IRemoteVariables {
public:
    virtual ~IRemoteVariables() = default;
    virtual void VisitRemoteVariables(RemoteVariableVisitor& visitor) = 0;
};

}  // namespace Loom
