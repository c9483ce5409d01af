// On Windows the game's art is embedded in the executable: each file of
// sim/art is an RCDATA resource named after it ("badge_gem.bmp" -> BADGE_GEM_BMP).
#include <windows.h>

#include <cctype>

#include "sim/render_cmd.h"

namespace ksim {

BlobLoader PlatformArtLoader(const Options& /*o*/) {
    return [](const std::string& file, std::vector<uint8_t>& bytes) {
        std::string name;
        for (char c : file) {
            name += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        HMODULE module = GetModuleHandleA(nullptr);
        HRSRC res = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10));  // RT_RCDATA
        if (!res) {
            return false;
        }
        HGLOBAL data = LoadResource(module, res);
        const void* p = data ? LockResource(data) : nullptr;
        DWORD size = SizeofResource(module, res);
        if (!p || size == 0) {
            return false;
        }
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.assign(b, b + size);
        return true;
    };
}

}  // namespace ksim
