#include "tests/unit/test_names.h"

#include <cctype>

std::string TestNameFrom(const std::string& sentence) {
    std::string name;
    bool wordStart = true;
    for (const char c : sentence) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '\'') {
            continue;  // "run's" stays one word
        }
        if (std::isalnum(u) == 0) {
            wordStart = true;
            continue;
        }
        // "3 + 15" must not read as 315.
        if (wordStart && std::isdigit(u) != 0 && !name.empty() &&
            std::isdigit(static_cast<unsigned char>(name.back())) != 0) {
            name += '_';
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name;
}
