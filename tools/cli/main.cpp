// Entry point of tallowin-cli.
#include <iostream>
#include <sstream>

#include "tools/cli/cli.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Output is buffered so that a failing command prints nothing on standard output.
    std::ostringstream out;
    const int status = RunCli(args, out, std::cerr);
    if (status == kCliOk) {
        std::cout << out.str();
    }
    return status;
}
