// The command lines of the tools and benches: a table of options, each with
// whether it takes a value and what it does with it, read by one loop, so
// that every tool refuses the same mistakes with the same words.
#pragma once

#include <charconv>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

template <typename Target>
struct OptionRow {
    const char* name;
    bool takesValue;
    // False with a one-line message when the value will not do.
    bool (*apply)(const std::string& name, const std::string& value, Target& target,
                  std::string& error);
};

// Whether "--name=value" is read as "--name value"; only where a tool has
// always accepted it. A flag given a value that way is still the flag: its
// handler sees the value and may ignore it.
enum class EqualsForm { Refused, Accepted };

// The arguments after the program's name.
inline std::vector<std::string> ArgsAfterProgram(int argc, char** argv) {
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

// Each argument through its row, in order; false with the first message.
// Every argument is an option, an unknown one refused, unless operands is
// given: then what does not start with "--" is an operand, kept in order.
template <typename Target>
bool ParseOptions(std::span<const OptionRow<Target>> rows, const std::vector<std::string>& args,
                  Target& target, std::string& error, EqualsForm equals = EqualsForm::Refused,
                  std::vector<std::string>* operands = nullptr) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        const bool dashes = name.rfind("--", 0) == 0;
        if (operands != nullptr && !dashes) {
            operands->push_back(name);
            continue;
        }
        std::string value;
        bool inlineValue = false;
        const std::size_t eq = name.find('=');
        if (equals == EqualsForm::Accepted && dashes && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
            inlineValue = true;
        }
        const OptionRow<Target>* row = nullptr;
        for (const OptionRow<Target>& r : rows) {
            if (name == r.name) {
                row = &r;
                break;
            }
        }
        if (row == nullptr) {
            error = "unknown argument '" + args[i] + "'";
            return false;
        }
        if (row->takesValue && !inlineValue) {
            if (i + 1 == args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        if (!row->apply(name, value, target, error)) {
            return false;
        }
    }
    return true;
}

// The same for a table written as an array.
template <typename Target, std::size_t N>
bool ParseOptionTable(const OptionRow<Target> (&rows)[N], const std::vector<std::string>& args,
                      Target& target, std::string& error, EqualsForm equals = EqualsForm::Refused,
                      std::vector<std::string>* operands = nullptr) {
    return ParseOptions<Target>(rows, args, target, error, equals, operands);
}

// The whole text as a decimal number of type T: no sign on an unsigned type,
// nothing before or after it.
template <typename T>
bool ReadNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// A whole number from min to max into value; value is left as it was when the
// text will not do.
template <typename T>
bool ParseWholeNumber(const std::string& name, const std::string& text, T min, T max, T& value,
                      std::string& error) {
    static_assert(std::is_integral_v<T>, "whole numbers only");
    T number{};
    if (!ReadNumber(text, number) || number < min || number > max) {
        error = name + " needs a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ", got '" + text + "'";
        return false;
    }
    value = number;
    return true;
}

// The rows' usual handlers, named by the member they fill.
namespace option_table_detail {
template <typename>
struct Member;
template <typename Class, typename Type>
struct Member<Type Class::*> {
    using ClassType = Class;
    using ValueType = Type;
};
template <auto field>
using ClassOf = typename Member<decltype(field)>::ClassType;
template <auto field>
using ValueOf = typename Member<decltype(field)>::ValueType;
}  // namespace option_table_detail

template <auto field, auto min, auto max>
bool SetWholeNumber(const std::string& name, const std::string& value,
                    option_table_detail::ClassOf<field>& target, std::string& error) {
    using T = option_table_detail::ValueOf<field>;
    return ParseWholeNumber<T>(name, value, static_cast<T>(min), static_cast<T>(max), target.*field,
                               error);
}

template <auto field>
bool SetText(const std::string&, const std::string& value,
             option_table_detail::ClassOf<field>& target, std::string&) {
    target.*field = value;
    return true;
}

// Any text but an empty one, which is refused as "NAME needs WHAT".
template <auto field, const char* what>
bool SetNonEmptyText(const std::string& name, const std::string& value,
                     option_table_detail::ClassOf<field>& target, std::string& error) {
    if (value.empty()) {
        error = name + " needs " + what;
        return false;
    }
    target.*field = value;
    return true;
}

template <auto field>
bool SetFlag(const std::string&, const std::string&, option_table_detail::ClassOf<field>& target,
             std::string&) {
    target.*field = true;
    return true;
}
