// Screen reading speed on screens drawn by the simulated game: the worst
// unlocked area search (sector 2 of a 1280 x 1024 window, every anchor that
// sector allows, nothing found), a locked read of the board screen (anchor,
// detectors, 25 cells, checksum), and one template search three ways: ours,
// a plain per-pixel search, and OpenCV's matchTemplate (TM_SQDIFF, 3
// channels, one thread) on the same region. Figures exclude the screen capture.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "screen/screen_reader.h"
#include "sim/render_cmd.h"

#ifdef TALLOWIN_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;

ImageBuffer RenderScreen(int screen) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tallowin-bench-" + std::to_string(screen) + ".bmp"))
                                 .string();
    ksim::Options o;
    std::string error;
    ksim::ParseOptions({"render", "--screen", std::to_string(screen), "--seed", "3", "--window",
                        std::to_string(kWidth) + "x" + std::to_string(kHeight), "--out", path},
                       o, error);
    std::string json;
    ksim::RunRender(o, ksim::ArtStore(ksim::PlatformArtLoader(o)), json, error);
    ImageBuffer image = LoadBmpFile(path, error);
    std::filesystem::remove(path);
    return image;
}

FolderTemplates& Templates() {
    static FolderTemplates templates(DefaultTemplateFolder());
    return templates;
}

// Screen 8's anchor is searched only in sector 1, so sector 2 tries every
// other anchor that sector allows and finds none.
const Snapshot& UnlockedShot() {
    static const Snapshot shot(RenderScreen(8));
    return shot;
}
const Snapshot& BoardShot() {
    static const Snapshot shot(RenderScreen(13));
    return shot;
}

void BM_UnlockedSearchSector2(benchmark::State& state) {
    const Snapshot& shot = UnlockedShot();
    // A reader that has searched sector 1 in vain: its next search is sector 2's.
    ScreenReader primed(Templates());
    primed.SearchGameArea(shot, kWidth, kHeight);
    for (auto _ : state) {
        ScreenReader reader = primed;
        if (reader.SearchGameArea(shot, kWidth, kHeight)) {
            state.SkipWithError("an anchor was found in sector 2");
            break;
        }
    }
}
BENCHMARK(BM_UnlockedSearchSector2)->Unit(benchmark::kMillisecond);

void BM_LockedBoardRead(benchmark::State& state) {
    ScreenReader reader(Templates());
    const Snapshot& shot = BoardShot();
    bool found = false;
    for (int i = 0; i < kSectorCount && !found; ++i) {
        found = reader.SearchGameArea(shot, kWidth, kHeight);
    }
    CellList cells;
    ReadEffects effects;
    reader.ClassifyScreen(shot, cells, effects, false);
    for (auto _ : state) {
        if (!reader.SearchGameArea(shot, kWidth, kHeight)) {
            state.SkipWithError("board anchor lost");
            break;
        }
        reader.ClassifyScreen(shot, cells, effects, false);
        if (cells.size() != 25) {
            state.SkipWithError("board not read");
            break;
        }
    }
}
BENCHMARK(BM_LockedBoardRead)->Unit(benchmark::kMicrosecond);

// One anchor search in sector 2: the cyan gem 982, 10 %, tolerance 70.
constexpr unsigned kTemplateId = IDB_ANCHOR_SCREEN2_C;
constexpr int kTolerance = 70;
constexpr int kPercent = 10;
const PixelRect kSector2 = {kWidth / 2, 0, kWidth, kHeight / 2};

void BM_TemplateOurs(benchmark::State& state) {
    const SearchTemplate& tmpl = Templates().Get(kTemplateId);
    const ImageBuffer& image = UnlockedShot().Image();
    PixelPoint found;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindBitmapFuzzy(image, tmpl, kSector2, kTolerance, kPercent, found));
    }
    state.SetLabel(BestPixelKernel() == PixelKernel::kAvx2 ? "avx2" : "sse2");
}
BENCHMARK(BM_TemplateOurs)->Unit(benchmark::kMillisecond);

void BM_TemplatePlainPerPixel(benchmark::State& state) {
    const SearchTemplate& tmpl = Templates().Get(kTemplateId);
    const ImageBuffer& image = UnlockedShot().Image();
    const int budget = MismatchBudget(kPercent, tmpl.Width(), tmpl.Height());
    PixelPoint found;
    for (auto _ : state) {
        const ImageBuffer region = CutRegion(image, kSector2);
        benchmark::DoNotOptimize(
            FindBitmapReference(region, tmpl.Image(), kTolerance, budget, found));
    }
}
BENCHMARK(BM_TemplatePlainPerPixel)->Unit(benchmark::kMillisecond);

#ifdef TALLOWIN_HAVE_OPENCV
cv::Mat ToMat(const ImageBuffer& image) {
    cv::Mat mat(image.GetHeight(), image.GetWidth(), CV_8UC3);
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::copy_n(image.Row(y), image.GetWidth() * 3, mat.ptr<std::uint8_t>(y));
    }
    return mat;
}

void BM_TemplateOpenCvSqdiff(benchmark::State& state) {
    cv::setNumThreads(1);
    const cv::Mat tmpl = ToMat(Templates().Get(kTemplateId).Image());
    const ImageBuffer& image = UnlockedShot().Image();
    cv::Mat scores;
    for (auto _ : state) {
        const cv::Mat region = ToMat(CutRegion(image, kSector2));
        cv::matchTemplate(region, tmpl, scores, cv::TM_SQDIFF);
        double best = 0;
        cv::Point at;
        cv::minMaxLoc(scores, &best, nullptr, &at, nullptr);
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_TemplateOpenCvSqdiff)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
