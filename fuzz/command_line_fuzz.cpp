// Fuzz target: command-line parsing, chosen by the first byte: the program's
// own command line, and tallowin-cli's commands run in-process. Arguments are
// separated by NUL bytes, so that they may hold anything else. File arguments
// of the image commands are replaced by small bitmaps of the source tree (or
// a missing file): the .bmp reader has a target of its own, and a fuzzer must
// not wander the file system. read's --explain is left out: its diagnosis
// tries every candidate of every template, by design, which costs seconds
// under the fuzzer's instrumentation and would be taken for a hang.
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "tools/cli/cli.h"

namespace {

const std::string kBitmaps = std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps";
const std::string kImages[] = {kBitmaps + "/177.bmp", kBitmaps + "/158.bmp", kBitmaps + "/165.bmp",
                               kBitmaps + "/no-such-image.bmp"};
constexpr char kTrace[] = "--trace";
constexpr char kTraceEq[] = "--trace=";
constexpr char kBitmapsEq[] = "--bitmaps=";
constexpr char kExplain[] = "--explain";
constexpr char kCompleteGames[] = "--complete-games";

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Every argument is either the trace's file (after --trace, or in --trace=) or
// ignored, in order; nothing is lost and nothing made up.
void FuzzProgramCommandLine(const std::vector<std::string>& args) {
    const CommandLine line = ParseCommandLine(args);
    size_t next = 0;
    std::string lastTrace;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == kTrace && i + 1 < args.size() && !args[i + 1].empty()) {
            lastTrace = args[++i];
        } else if (StartsWith(arg, kTraceEq) && arg.size() > sizeof(kTraceEq) - 1) {
            lastTrace = arg.substr(sizeof(kTraceEq) - 1);
        } else {
            FUZZ_CHECK(next < line.ignored.size() && line.ignored[next] == arg);
            ++next;
        }
    }
    FUZZ_CHECK(next == line.ignored.size());
    FUZZ_CHECK(line.tracePath == lastTrace);
}

bool IsImageCommand(const std::string& name) {
    return name == "read" || name == "checksum" || name == "count" || name == "find";
}

void FuzzCli(std::vector<std::string> args) {
    if (!args.empty() && IsImageCommand(args[0])) {
        const size_t files = args[0] == "find" ? 2 : 1;
        size_t positional = 0;
        for (size_t i = 1; i < args.size(); ++i) {
            std::string& arg = args[i];
            if (StartsWith(arg, kBitmapsEq)) {
                arg = kBitmapsEq + kBitmaps;
            } else if (arg == kExplain) {
                arg = kCompleteGames;
            } else if (!StartsWith(arg, "--") && positional++ < files) {
                const unsigned char pick = arg.empty() ? 0 : static_cast<unsigned char>(arg[0]);
                arg = kImages[pick % std::size(kImages)];
            }
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    FUZZ_CHECK(status == kCliOk || status == kCliBadInput);
    const std::string outText = out.str();
    const std::string errText = err.str();
    if (status == kCliBadInput) {
        // One message, and nothing that a reader of the output could take for a result.
        FUZZ_CHECK(outText.empty());
        FUZZ_CHECK(!errText.empty() && errText.back() == '\n');
    } else if (!args.empty() && args[0] != "--help" && args[0] != "help") {
        FUZZ_CHECK(!outText.empty() && outText.back() == '\n');
        FUZZ_CHECK(errText.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const bool cli = in.Bool();
    std::vector<std::string> args = in.RestAsArgs('\0');
    if (cli) {
        FuzzCli(std::move(args));
    } else {
        FuzzProgramCommandLine(args);
    }
    return 0;
}
