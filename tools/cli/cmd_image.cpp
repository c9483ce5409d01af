// Image commands of tallowin-cli. read treats the image as the game window's
// outer rectangle and repeats what the program's timer does on a window that
// does not change: area searches until an anchor is found, then two reads of
// the screen, the second of which sees a board that stood still.
#include "tools/cli/cmd_image.h"

#include <cstdio>
#include <ostream>
#include <sstream>

#include "engine/board_text.h"
#include "engine/notation.h"
#include "image/png_file.h"
#include "screen/screen_explain.h"
#include "screen/screen_reader.h"
#include "screen/seen_picture.h"
#include "tools/common/option_table.h"

namespace {

int Fail(std::ostream& err, const std::string& message) {
    err << "tallowin-cli: " << message << "\n";
    return kCliBadInput;
}

bool LoadImage(const std::string& path, ImageBuffer& image, std::ostream& err) {
    std::string error;
    image = LoadBmpFile(path, error);
    if (image.IsEmpty()) {
        Fail(err, path + ": " + error);
        return false;
    }
    return true;
}

bool ParseInts(const std::vector<std::string>& args, size_t first, size_t count, int* values) {
    if (args.size() < first + count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        if (!ReadNumber(args[first + i], values[i])) {
            return false;
        }
    }
    return true;
}

// Far beyond any screen, and small enough that a rectangle's area fits a
// 64-bit count. Pixels outside the image are never visited, so a rectangle
// this large costs no more than the image.
constexpr int kMaxCoordinate = 1000000000;
constexpr int kMaxComponent = 255;
constexpr int kMaxTolerance = 255;
constexpr int kMaxPercent = 100;

// A rectangle L T R B as given: one side may be empty (R = L - 1), none negative.
bool CheckRect(const PixelRect& rc, std::ostream& err) {
    for (int v : {rc.left, rc.top, rc.right, rc.bottom}) {
        if (v < -kMaxCoordinate || v > kMaxCoordinate) {
            Fail(err, "rectangle coordinates must lie between " + std::to_string(-kMaxCoordinate) +
                          " and " + std::to_string(kMaxCoordinate));
            return false;
        }
    }
    if (rc.right < rc.left - 1 || rc.bottom < rc.top - 1) {
        Fail(err, "rectangle has a negative size: R below L - 1 or B below T - 1");
        return false;
    }
    return true;
}

bool CheckRange(int value, int low, int high, const char* what, std::ostream& err) {
    if (value < low || value > high) {
        Fail(err,
             std::string(what) + " must be " + std::to_string(low) + " to " + std::to_string(high));
        return false;
    }
    return true;
}

// What a command was given: read's options, and the rest in order.
struct ImageArgs {
    bool completeGames = false;
    bool explain = false;
    std::string folder = DefaultTemplateFolder();
    std::string picture;
    std::vector<std::string> operands;
};

constexpr char kPictureFile[] = "OUT.png";

constexpr OptionRow<ImageArgs> kReadOptions[] = {
    {"--complete-games", false, SetFlag<&ImageArgs::completeGames>},
    {"--explain", false, SetFlag<&ImageArgs::explain>},
    {"--bitmaps", true, SetText<&ImageArgs::folder>},
    {"--picture", true, SetNonEmptyText<&ImageArgs::picture, kPictureFile>},
};

}  // namespace

int CmdRead(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImageArgs given;
    std::string error;
    if (!ParseOptionTable(kReadOptions, args, given, error, EqualsForm::Accepted,
                          &given.operands)) {
        return Fail(err, error);
    }
    const std::string& picture = given.picture;
    if (given.operands.size() != 1) {
        return Fail(err, "read needs one IMAGE.bmp");
    }
    ImageBuffer image;
    if (!LoadImage(given.operands[0], image, err)) {
        return kCliBadInput;
    }
    const Snapshot shot(std::move(image));
    FolderTemplates templates(given.folder);
    const ScreenExplanation seen =
        ExplainScreen(shot, templates, given.completeGames, given.explain || !picture.empty());
    if (!picture.empty()) {
        if (!WritePngFile(picture, DrawSeen(shot.Image(), seen), error)) {
            return Fail(err, "--picture: " + error);
        }
    }
    out << ExplanationJson(seen, given.explain) << "\n";
    return kCliOk;
}

int CmdChecksum(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImageArgs given;
    std::string error;
    if (!ParseOptions<ImageArgs>({}, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    int r[4];
    if (given.operands.size() != 5 || !ParseInts(given.operands, 1, 4, r)) {
        return Fail(err, "usage: checksum IMAGE L T R B");
    }
    const PixelRect rc = {r[0], r[1], r[2], r[3]};
    if (!CheckRect(rc, err)) {
        return kCliBadInput;
    }
    ImageBuffer image;
    if (!LoadImage(given.operands[0], image, err)) {
        return kCliBadInput;
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(RegionChecksum(image, rc)));
    out << text << "\n";
    return kCliOk;
}

int CmdCount(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImageArgs given;
    std::string error;
    if (!ParseOptions<ImageArgs>({}, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    int v[8];
    if (given.operands.size() != 9 || !ParseInts(given.operands, 1, 8, v)) {
        return Fail(err, "usage: count IMAGE R G B TOL L T R B");
    }
    for (int i = 0; i < 3; ++i) {
        if (!CheckRange(v[i], 0, kMaxComponent, "colour components", err)) {
            return kCliBadInput;
        }
    }
    const PixelRect rc = {v[4], v[5], v[6], v[7]};
    if (!CheckRange(v[3], 0, kMaxTolerance, "TOL", err) || !CheckRect(rc, err)) {
        return kCliBadInput;
    }
    ImageBuffer image;
    if (!LoadImage(given.operands[0], image, err)) {
        return kCliBadInput;
    }
    out << CountColor64(image, MakeRgb(v[0], v[1], v[2]), rc, v[3]) << "\n";
    return kCliOk;
}

int CmdFind(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ImageArgs given;
    std::string error;
    if (!ParseOptions<ImageArgs>({}, args, given, error, EqualsForm::Refused, &given.operands)) {
        return Fail(err, error);
    }
    const size_t n = given.operands.size();
    int v[6] = {0, 0, 0, 0, 0, 0};
    if ((n != 7 && n != 8) || !ParseInts(given.operands, 2, n - 2, v)) {
        return Fail(err, "usage: find IMAGE TEMPLATE L T R B TOL [PERCENT]");
    }
    const PixelRect rc = {v[0], v[1], v[2], v[3]};
    if (!CheckRect(rc, err) || !CheckRange(v[4], 0, kMaxTolerance, "TOL", err) ||
        (n == 8 && !CheckRange(v[5], 0, kMaxPercent, "PERCENT", err))) {
        return kCliBadInput;
    }
    ImageBuffer image;
    ImageBuffer tmpl;
    if (!LoadImage(given.operands[0], image, err) || !LoadImage(given.operands[1], tmpl, err)) {
        return kCliBadInput;
    }
    PixelPoint found;
    const bool hit = n == 7 ? FindBitmap(image, SearchTemplate(tmpl), rc, v[4], found)
                            : FindBitmapFuzzy(image, SearchTemplate(tmpl), rc, v[4], v[5], found);
    if (hit) {
        out << "{\"found\": true, \"x\": " << found.x << ", \"y\": " << found.y << "}\n";
    } else {
        out << "{\"found\": false}\n";
    }
    return kCliOk;
}
