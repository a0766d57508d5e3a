#pragma once

#include <string>
#include <utility>

namespace tessera {

// Outcome of writing the store to disk: success, or a message saying why not.
class StoreResult {
public:
    static StoreResult success() { return StoreResult{true, {}}; }
    static StoreResult failure(std::string message) { return StoreResult{false, std::move(message)}; }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }

private:
    StoreResult(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}

    bool ok_;
    std::string message_;
};

}  // namespace tessera
