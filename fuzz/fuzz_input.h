/*
 * Turns a raw byte buffer into the numbers and short texts a fuzz target asks for. Reads share one
 * position, so the order of calls decides what each byte means.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace tessera::fuzz {

// Reads a fuzzer's bytes front to back; past the end every read gives zeros.
class FuzzInput {
public:
    // The bytes are not copied and must outlive this object.
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // T must be trivially copyable, since its bytes are overwritten directly.
    template <class T>
    T plain() {
        T value{};
        std::uint8_t bytes[sizeof(T)] = {};
        for (std::uint8_t& b : bytes) b = byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    std::string text(std::size_t most) {
        // With most = 64, a byte of 200 gives 200 % 65 = 5 characters, fewer if the input ends.
        const std::size_t length = byte() % (most + 1);
        std::string out;
        for (std::size_t i = 0; i < length && !empty(); ++i) out.push_back(static_cast<char>(byte()));
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace tessera::fuzz
