// The program folder and the sound path rule.
#include "settings/sound_path.h"

namespace {

bool IsSlash(char c) {
    return c == '\\' || c == '/';
}

// A UNC path (\\server\share) keeps its leading pair of separators.
bool IsUncPath(const std::string& path) {
    return path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1]);
}

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':';
}

// Forward slashes become backslashes, the folder ends in one backslash and
// runs of backslashes shrink to one, so that a folder typed with doubled or
// mixed separators still joins cleanly. Only a UNC prefix keeps its pair: a
// folder on a network share must stay one.
std::string NormaliseFolder(const std::string& folder) {
    std::string out;
    out.reserve(folder.size() + 1);
    const bool unc = IsUncPath(folder);
    for (char c : folder + '\\') {
        const char ch = c == '/' ? '\\' : c;
        const bool keepPair = unc && out.size() == 1;
        if (ch == '\\' && !out.empty() && out.back() == '\\' && !keepPair) {
            continue;
        }
        out += ch;
    }
    return out;
}

}  // namespace

std::string FolderOfPath(const std::string& path, LeadBytePredicate isLeadByte) {
    std::string::size_type last = std::string::npos;
    for (std::string::size_type i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (isLeadByte != nullptr && isLeadByte(c) && i + 1 < path.size()) {
            ++i;
        } else if (c == '\\') {
            last = i;
        }
    }
    return last == std::string::npos ? std::string() : path.substr(0, last);
}

std::string MakeSoundPath(const std::string& folder, const std::string& file) {
    if (HasDrive(file) || IsUncPath(file)) {
        return file;
    }
    // Splitting both into drive, directory, name and extension and joining
    // them again gives exactly this: the normalised folder ends in a
    // backslash, the file's directory part ends in a separator, and its
    // extension starts with its dot. A file rooted without a drive
    // (\sounds\x.wav) is joined too, as it always was.
    return NormaliseFolder(folder) + file;
}

bool IsNetworkPath(const std::string& path) {
    return IsUncPath(path);
}

SoundToPlay StartupSound(const ProgramSettings& settings, const std::string& folder) {
    if (!settings.m_bPlaySoundOnStart) {
        return {};
    }
    return SoundForFile(folder, settings.m_strSoundFile);
}

SoundToPlay SoundForFile(const std::string& folder, const std::string& file) {
    if (file.empty()) {
        return {};
    }
    // Only the name the user gave counts: a program that runs from a share
    // has its server connected anyway.
    if (IsNetworkPath(file)) {
        return {SoundKind::SystemDefault, ""};
    }
    return {SoundKind::File, MakeSoundPath(folder, file)};
}
