#pragma once

#include <string>
#include <variant>

namespace tessera {

// A frame given by number (from 1) or by label.
class FrameRef {
public:
    FrameRef(int number) : value_(number) {}                     // NOLINT: implicit on purpose, as in gotoAndStop(3)
    FrameRef(const char* label) : value_(std::string(label)) {}  // NOLINT
    FrameRef(std::string label) : value_(std::move(label)) {}    // NOLINT

    bool isLabel() const { return std::holds_alternative<std::string>(value_); }
    int number() const { return std::get<int>(value_); }
    const std::string& label() const { return std::get<std::string>(value_); }
    std::string describe() const { return isLabel() ? "\"" + label() + "\"" : std::to_string(number()); }

private:
    std::variant<int, std::string> value_;
};

}  // namespace tessera
