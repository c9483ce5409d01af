// When automatic play may act on what it read of the game.
#include "app/screen_settle.h"

#include "engine/notation.h"

std::string ReadSignature(const std::string& text, const CellList& board) {
    std::string signature = text;
    for (const crystals& cell : board) {
        signature += ' ' + FormatCell(cell) + '@' + std::to_string(cell.posX) + ',' +
                     std::to_string(cell.posY);
    }
    return signature;
}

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

SettleVerdict ScreenSettle::Read(const std::string& signature, std::uint32_t now) {
    const SettleVerdict verdict = Judge(signature, now);
    m_dwLastRead = now;
    if (verdict == SettleVerdict::Settled) {
        m_bWaiting = false;
    } else if (!m_bWaiting) {
        m_bWaiting = true;
        m_dwWaitStart = now;
    }
    return verdict;
}

SettleVerdict ScreenSettle::Judge(const std::string& signature, std::uint32_t now) {
    const bool same = m_bRead && signature == m_strLastText;
    m_bRead = true;
    m_strLastText = signature;
    if (!same) {
        return SettleVerdict::New;
    }
    // Unsigned difference: right across the tick count's wrap.
    if (m_bActed && signature == m_strActedText && now - m_dwActedAt < kActionAnswerMs) {
        return SettleVerdict::Unanswered;
    }
    return SettleVerdict::Settled;
}

void ScreenSettle::Acted(const std::string& signature, std::uint32_t now) {
    // The wait for the answer starts at the next read.
    m_bWaiting = false;
    m_bRead = false;
    m_bActed = true;
    m_strActedText = signature;
    m_dwActedAt = now;
}

void ScreenSettle::Reset() {
    *this = ScreenSettle{};
}
