// Typed values read off the front of a fuzz input. An exhausted input reads as
// zeros, so that every input, however short, decodes to a complete case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return v;
    }
    // lo to hi inclusive; hi - lo must fit in 32 bits.
    std::int64_t IntIn(std::int64_t lo, std::int64_t hi) {
        const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
        return lo + static_cast<std::int64_t>(U32() % span);
    }
    bool Bool() { return (Byte() & 1) != 0; }

    std::string_view Rest() {
        std::string_view rest(reinterpret_cast<const char*>(m_data) + m_pos, m_size - m_pos);
        m_pos = m_size;
        return rest;
    }
    // The rest as a list of strings separated by sep (a command line).
    std::vector<std::string> RestAsArgs(char sep) {
        std::vector<std::string> args;
        const std::string_view rest = Rest();
        if (rest.empty()) {
            return args;
        }
        size_t start = 0;
        for (;;) {
            const size_t end = rest.find(sep, start);
            args.emplace_back(
                rest.substr(start, end == std::string_view::npos ? end : end - start));
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        return args;
    }

private:
    const std::uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};
