// When automatic play may act on what it read of the game.
#include "app/screen_settle.h"

const char* SettleVerdictName(SettleVerdict verdict) {
    switch (verdict) {
        case SettleVerdict::Settled:
            return "settled";
        case SettleVerdict::New:
            return "new screen";
        case SettleVerdict::Unanswered:
            return "no answer yet";
    }
    return "?";
}

SettleVerdict ScreenSettle::Read(const std::string& text, std::uint32_t now) {
    const bool same = m_bRead && text == m_strLastText;
    m_bRead = true;
    m_strLastText = text;
    if (!same) {
        return SettleVerdict::New;
    }
    // Unsigned difference: right across the tick count's wrap.
    if (m_bActed && text == m_strActedText && now - m_dwActedAt < kActionAnswerMs) {
        return SettleVerdict::Unanswered;
    }
    return SettleVerdict::Settled;
}

void ScreenSettle::Acted(const std::string& text, std::uint32_t now) {
    m_bRead = false;
    m_bActed = true;
    m_strActedText = text;
    m_dwActedAt = now;
}

void ScreenSettle::Reset() {
    *this = ScreenSettle{};
}
