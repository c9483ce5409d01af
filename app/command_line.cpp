// The program's command line.
#include "app/command_line.h"

namespace {
constexpr char kTrace[] = "--trace";
constexpr char kTraceEq[] = "--trace=";
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine result;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kTrace) {
            if (i + 1 < args.size() && !args[i + 1].empty()) {
                result.tracePath = args[++i];
            } else {
                result.ignored.push_back(arg);
            }
        } else if (arg.rfind(kTraceEq, 0) == 0 && arg.size() > sizeof(kTraceEq) - 1) {
            result.tracePath = arg.substr(sizeof(kTraceEq) - 1);
        } else {
            result.ignored.push_back(arg);
        }
    }
    return result;
}
