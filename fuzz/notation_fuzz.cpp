// Fuzz target: the board notation parser. Any text ends in a board or a reason;
// a board holds only the codes the notation names, and prints back to text
// that parses to the same board.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/notation.h"
#include "fuzz/fuzz_check.h"

namespace {

bool IsNotationColour(int color) {
    return color == kColorNone || color == kColorGreen || color == kColorYellow ||
           color == kColorBlue || color == kColorVacated;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Board board;
    std::string error;
    if (!ParseBoard(text, board, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    for (const crystals& cell : board) {
        FUZZ_CHECK(IsNotationColour(cell.color));
        FUZZ_CHECK(cell.size >= kSizeNone && cell.size <= kSizeLarge);
        FUZZ_CHECK(cell.posX == 0 && cell.posY == 0);
    }
    const std::string printed = FormatBoard(board);
    Board again;
    FUZZ_CHECK(ParseBoard(printed, again, error));
    FUZZ_CHECK(again == board);
    FUZZ_CHECK(FormatBoard(again) == printed);
    return 0;
}
