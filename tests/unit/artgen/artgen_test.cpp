// artgen is deterministic: drawing everything again gives the committed files,
// byte for byte, and the files are what the program and the game expect.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <unistd.h>

#include "sim/image.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::vector<uint8_t> v;
    ksim::ReadWholeFile(p.string(), v);
    return v;
}

std::set<std::string> Files(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            out.insert(fs::relative(e.path(), dir).generic_string());
        }
    }
    return out;
}

class ArtgenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_out = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()));
        fs::remove_all(s_out);
        fs::create_directories(s_out);
        std::string cmd = std::string("\"") + ARTGEN_PATH + "\" --out \"" + s_out.string() + "\"";
        s_status = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() { fs::remove_all(s_out); }
    static fs::path s_out;
    static int s_status;
};
fs::path ArtgenTest::s_out;
int ArtgenTest::s_status = -1;

}  // namespace

TEST_F(ArtgenTest, RegeneratesTheCommittedFilesByteForByte) {
    ASSERT_EQ(s_status, 0);
    const fs::path src = TALLOWIN_SOURCE_DIR;
    for (const char* dir : {"resources", "sim/art"}) {
        std::set<std::string> made = Files(s_out / dir);
        std::set<std::string> committed = Files(src / dir);
        EXPECT_EQ(made, committed) << dir;
        for (const std::string& f : made) {
            EXPECT_TRUE(Bytes(s_out / dir / f) == Bytes(src / dir / f)) << dir << "/" << f;
        }
    }
}

TEST_F(ArtgenTest, BitmapsAreUncompressed24BitBottomUpWithTheirSizes) {
    ASSERT_EQ(s_status, 0);
    struct Size {
        int id, w, h;
    } sizes[] = {{988, 23, 23},  {985, 19, 19},  {989, 15, 15},   {990, 17, 17}, {982, 19, 19},
                 {983, 17, 17},  {222, 19, 19},  {204, 19, 19},   {199, 19, 19}, {188, 19, 19},
                 {176, 19, 19},  {191, 19, 19},  {987, 83, 17},   {986, 83, 17}, {228, 80, 15},
                 {229, 80, 15},  {226, 19, 19},  {227, 19, 19},   {991, 123, 8}, {992, 120, 7},
                 {981, 372, 9},  {224, 60, 12},  {225, 60, 12},   {205, 49, 9},  {206, 49, 9},
                 {200, 123, 13}, {201, 123, 13}, {189, 24, 43},   {190, 24, 43}, {181, 98, 12},
                 {177, 13, 13},  {178, 13, 13},  {156, 227, 328}, {158, 23, 23}, {165, 20, 20}};
    std::vector<int> ids;
    for (const Size& s : sizes) {
        ids.push_back(s.id);
    }
    for (int id = 138; id <= 164; ++id) {
        if (id != 156 && id != 157 && id != 158) {
            ids.push_back(id);  // the 24 button pictures
        }
    }
    for (int id : ids) {
        std::vector<uint8_t> b = Bytes(s_out / "resources/bitmaps" / (std::to_string(id) + ".bmp"));
        ASSERT_GE(b.size(), 54u) << id;
        auto u32 = [&](size_t at) {
            return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24;
        };
        const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
        EXPECT_GT(h, 0) << id;                    // bottom-up
        EXPECT_EQ(b[28] | b[29] << 8, 24) << id;  // 24 bits
        EXPECT_EQ(u32(30), 0) << id;              // BI_RGB
        EXPECT_EQ(b.size(), 54u + ((w * 3 + 3) & ~3) * h) << id;
        for (const Size& s : sizes) {
            if (s.id == id) {
                EXPECT_EQ(w, s.w) << id;
                EXPECT_EQ(h, s.h) << id;
            }
        }
        if (id >= 138 && id <= 164 && id != 156 && id != 158) {
            EXPECT_EQ(w, 99) << id;
            EXPECT_EQ(h, 32) << id;
        }
    }
}

TEST_F(ArtgenTest, IconsHoldA16AndA32PixelImage) {
    ASSERT_EQ(s_status, 0);
    for (int id : {128, 133, 134}) {
        std::vector<uint8_t> b = Bytes(s_out / "resources/icons" / (std::to_string(id) + ".ico"));
        ASSERT_GE(b.size(), 38u) << id;
        EXPECT_EQ(b[2], 1);  // icon
        EXPECT_EQ(b[4], 2);  // two images
        EXPECT_EQ(b[6], 16);
        EXPECT_EQ(b[6 + 16], 32);
    }
    std::ifstream rc(s_out / "resources/art.rc");
    std::string all((std::istreambuf_iterator<char>(rc)), std::istreambuf_iterator<char>());
    // The script names its ids from the generated table, so the two cannot disagree.
    EXPECT_NE(all.find("#include \"resource_ids.h\""), std::string::npos);
    EXPECT_NE(all.find("IDB_ANCHOR_BOARD BITMAP \"bitmaps/191.bmp\""), std::string::npos);
    EXPECT_NE(all.find("IDI_PROGRAM ICON \"icons/128.ico\""), std::string::npos);
    std::ifstream ids(s_out / "resources/resource_ids.h");
    std::string h((std::istreambuf_iterator<char>(ids)), std::istreambuf_iterator<char>());
    EXPECT_NE(h.find("#define IDB_ANCHOR_BOARD 191"), std::string::npos);
}

TEST(SkinLayout, TextsAndButtonsFallOnTheirPlaces) {
    ksim::Image skin;
    ASSERT_TRUE(
        ksim::ReadBmpFile(std::string(TALLOWIN_SOURCE_DIR) + "/resources/bitmaps/156.bmp", skin));
    ASSERT_EQ(skin.width, 227);
    ASSERT_EQ(skin.height, 328);
    const int W = skin.width, H = skin.height;
    auto light = [&](int x, int y) {
        ksim::Rgb c = skin.At(x, y);
        return c.r + c.g + c.b > 3 * 200;
    };
    auto dark = [&](int x, int y) {
        ksim::Rgb c = skin.At(x, y);
        return c.r + c.g + c.b < 3 * 60;
    };
    // White texts on the bottom bar, black texts on the two bars of the stats panel.
    struct Slot {
        int l, t, r, b;
        bool onLight;
    } slots[] = {{9, H - 19, W - 75, H - 2, false},
                 {W - 59, H - 19, W - 1, H - 4, false},
                 {W - 218, H - 136, W - 116, H - 123, true},
                 {W - 115, H - 136, W - 5, H - 123, true},
                 {W - 218, H - 119, W - 5, H - 104, true}};
    for (const Slot& s : slots) {
        int good = 0, all = 0;
        for (int y = s.t; y <= s.b; ++y) {
            for (int x = s.l; x <= s.r; ++x) {
                good += s.onLight ? light(x, y) : dark(x, y);
                ++all;
            }
        }
        EXPECT_GT(good * 10, all * 9) << s.l << "," << s.t;
    }
    // The board display's area is dark, and each 99 x 32 button stands on the button panel.
    EXPECT_TRUE(dark(8, 11) && dark(218, 183) && dark(114, 98));
    const ksim::Rgb panel = skin.At(9, 235);
    for (auto [x, y] : {std::pair{9, 235}, {118, 235}, {9, 268}, {118, 268}}) {
        for (auto [dx, dy] : {std::pair{0, 0}, {98, 0}, {0, 31}, {98, 31}}) {
            EXPECT_EQ(skin.At(x + dx, y + dy), panel) << x << "," << y;
        }
    }
}
