// A value, or the reason why there is none.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velmora::media {

// What went wrong, said with where: `abc_main: manifest.json: no "assets" list`.
struct Error {
    std::string message;
};

template <class Value>
class [[nodiscard]] Result {
public:
    Result(Value value) : _outcome(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : _outcome(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return _outcome.index() == 0; }
    const Value& operator*() const& { return std::get<0>(_outcome); }
    Value& operator*() & { return std::get<0>(_outcome); }
    Value&& operator*() && { return std::get<0>(std::move(_outcome)); }
    const Value* operator->() const { return &std::get<0>(_outcome); }
    Value* operator->() { return &std::get<0>(_outcome); }

    const std::string& ErrorMessage() const { return std::get<1>(_outcome).message; }
    // The error, for passing on from a function that returns another kind of result.
    const Error& Failure() const { return std::get<1>(_outcome); }

private:
    std::variant<Value, Error> _outcome;
};

}  // namespace velmora::media
