// Reading one picture with the reasons kept.
#include "screen/screen_explain.h"

#include <sstream>

#include "engine/notation.h"
#include "engine/board_text.h"

namespace {

std::string Json(const PixelRect& rc) {
    std::ostringstream text;
    text << "[" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << "]";
    return text.str();
}

}  // namespace

ScreenExplanation ExplainScreen(const Snapshot& shot, TemplateSource& templates,
                                bool completeGames, bool keepNotes) {
    const int width = shot.Image().GetWidth();
    const int height = shot.Image().GetHeight();
    ScreenReader reader(templates);
    ScreenExplanation seen;
    reader.SetExplainLog(keepNotes ? &seen.notes : nullptr);
    bool found = false;
    for (int i = 0; i < kSectorCount && !found; ++i) {
        found = reader.SearchGameArea(shot, width, height);
    }
    seen.text = EmptyBoardText();
    // Twice, as the program's reads under the lock settle an element that the
    // first read of a screen only starts to watch.
    for (int i = 0; i < 2 && found; ++i) {
        found = reader.SearchGameArea(shot, width, height);
        if (found) {
            ReadEffects effects;
            seen.text = reader.ClassifyScreen(shot, seen.cells, effects, completeGames);
        }
    }
    reader.SetExplainLog(nullptr);
    seen.found = found;
    if (found) {
        seen.screen = reader.Screen();
        seen.origin = reader.Area();
    } else {
        seen.text = EmptyBoardText();
        seen.cells.clear();
    }
    for (const SearchNote& note : seen.notes) {
        const SearchTemplate& tmpl = templates.Get(note.id);
        seen.templateSizes.push_back({tmpl.Width(), tmpl.Height()});
    }
    return seen;
}

std::string ExplanationJson(const ScreenExplanation& seen, bool withNotes) {
    std::string boardTokens;
    Board board;
    if (seen.found && ToBoard(seen.cells, board)) {
        boardTokens = FormatBoard(board);
    }
    std::ostringstream out;
    out << "{\"screen\": " << seen.screen << ", \"origin\": [" << seen.origin.x << ", "
        << seen.origin.y << "], \"text\": \"" << seen.text << "\", \"board\": \"" << boardTokens
        << "\"";
    if (withNotes) {
        out << ", \"explain\": [";
        for (size_t i = 0; i < seen.notes.size(); ++i) {
            const SearchNote& n = seen.notes[i];
            out << (i ? ", " : "") << "{\"bitmap\": " << n.id << ", \"area\": " << Json(n.area)
                << ", \"tolerance\": " << n.tolerance
                << ", \"found\": " << (n.found ? "true" : "false");
            if (n.best.valid) {
                out << ", \"best\": [" << n.best.centre.x << ", " << n.best.centre.y
                    << "], \"disagreeing\": " << n.best.mismatches;
            } else {
                out << ", \"best\": null, \"disagreeing\": null";
            }
            out << ", \"allowed\": " << n.allowed << "}";
        }
        out << "]";
    }
    out << "}";
    return out.str();
}
