// korvane-sim: the simulated Korvane game. `render` works everywhere; the
// window itself only on Windows.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/options.h"
#include "sim/render_cmd.h"

#ifdef KSIM_HAVE_WINDOW
int RunWindow(const ksim::Options& o);  // sim/win/browser_window.cpp
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ksim::Options o;
    std::string error;
    if (!ksim::ParseOptions(args, o, error)) {
        std::fprintf(stderr, "korvane-sim: %s\n%s", error.c_str(), ksim::kUsage);
        return 2;
    }
    if (o.render) {
        ksim::ArtStore art(ksim::PlatformArtLoader(o));
        std::string json;
        if (!ksim::RunRender(o, art, json, error)) {
            std::fprintf(stderr, "korvane-sim: %s\n", error.c_str());
            return 2;
        }
        std::printf("%s\n", json.c_str());
        return 0;
    }
#ifdef KSIM_HAVE_WINDOW
    return RunWindow(o);
#else
    std::fprintf(stderr, "korvane-sim: this build has no game window; use 'korvane-sim render'\n");
    return 2;
#endif
}
