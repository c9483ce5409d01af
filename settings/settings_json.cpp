// The settings record as JSON.
#include "settings/settings_json.h"

#include <cstdio>

#include "settings/settings_keys.h"

namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kFirstNonAscii = 0x80;

void AppendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < kFirstPrintable || c >= kFirstNonAscii) {
                    char buf[8];
                    std::snprintf(buf, sizeof(buf), "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string SettingsToJson(const ProgramSettings& settings) {
    std::string out = "{";
    for (const SettingKey& k : g_settingKeys) {
        if (out.size() > 1) {
            out += ',';
        }
        AppendEscaped(out, k.szName);
        out += ':';
        if (k.pnField != nullptr) {
            out += std::to_string(settings.*k.pnField);
        } else if (k.pbField != nullptr) {
            out += settings.*k.pbField ? "true" : "false";
        } else {
            AppendEscaped(out, settings.*k.pstrField);
        }
    }
    out += '}';
    return out;
}
