// The result of an operation that ends in a later frame. Tasks belong to the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace velmora {

struct TaskError {
    static constexpr int kGeneralFailure = 1;

    std::string message;
    int code = kGeneralFailure;
};

// Copies share one outcome. Whoever runs the operation keeps a copy and ends it, once; a routine can `co_await` it.
template <class Value = std::monostate>
class Task {
public:
    bool IsCompleted() const { return _outcome->value || _outcome->error; }
    bool Succeeded() const { return _outcome->value.has_value(); }
    const Value& Result() const { return _outcome->value.value(); }
    const TaskError& Error() const { return _outcome->error.value(); }

    void Succeed(Value value = {}) const {
        if (!IsCompleted()) _outcome->value = std::move(value);
    }
    void Fail(TaskError error) const {
        if (!IsCompleted()) _outcome->error = std::move(error);
    }

private:
    struct Outcome {
        std::optional<Value> value;
        std::optional<TaskError> error;
    };
    std::shared_ptr<Outcome> _outcome = std::make_shared<Outcome>();
};

}  // namespace velmora
