#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Loom {

// Why something could not be done: one line a person can read, without a trailing full stop.
struct Failure {
    std::string message;
};

inline Failure Failed(std::string message) {
    return Failure{std::move(message)};
}

// A value or the failure that stands in its place. Engine and game report errors this way; a caller
// that cannot go on passes the failure up (`return result.failure();`), adding context with Context().
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}
    Result(Failure failure) : _error(std::move(failure.message)) {}

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & { return *_value; }
    const T& value() const& { return *_value; }
    T&& value() && { return std::move(*_value); }
    T& operator*() & { return *_value; }
    const T& operator*() const& { return *_value; }
    T* operator->() { return &*_value; }
    const T* operator->() const { return &*_value; }

    // Empty when ok.
    const std::string& error() const { return _error; }
    Failure failure() const { return Failure{_error}; }
    // The same failure with "what: " in front; a value passes through unchanged.
    Result Context(const std::string& what) && {
        if (!ok()) _error = what + ": " + _error;
        return std::move(*this);
    }

private:
    std::optional<T> _value;
    std::string _error;
};

// Success or a failure, with nothing to hand back.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : _failed(true), _error(std::move(failure.message)) {}

    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }
    Failure failure() const { return Failure{_error}; }
    Result Context(const std::string& what) && {
        if (_failed) _error = what + ": " + _error;
        return std::move(*this);
    }

private:
    bool _failed = false;
    std::string _error;
};

using Status = Result<void>;

}  // namespace Loom
