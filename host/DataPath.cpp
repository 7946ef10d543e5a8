/*
 * Turns data file names into paths under a settable folder, the executable's by default. Both
 * backslash and slash separate parts, and each part is matched against the directory
 * case-insensitively. openDataFile combines this with a mode from which any 't' is dropped.
 */
#include "host/DataPath.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace host {

namespace {

std::string& folderSetting()
{
    // Computed on first use, unless setDataFolder ran first.
    static std::string folder = executableFolder();
    return folder;
}

bool exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of `dir` whose name equals `part` ignoring case; `part` itself when none does.
std::string matchPart(const std::string& dir, const std::string& part)
{
    // An exact match skips the directory scan.
    if (exists(dir + "/" + part))
        return part;
    DIR* handle = ::opendir(dir.c_str());
    if (!handle)
        return part;
    // Without a match the name stays as written, so opening fails or creates that spelling.
    std::string found = part;
    while (const dirent* entry = ::readdir(handle)) {
        if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(handle);
    return found;
}

}  // namespace

std::string resolveDataPath(const char* name)
{
    std::string path = dataFolder();
    std::string part;
    for (const char* c = name;; ++c) {
        if (*c == '\\' || *c == '/' || *c == '\0') {
            // Empty and "." parts are skipped: ".\\MAPS\\\\a.dat" resolves to folder/MAPS/a.dat.
            // ".." is matched like any other name.
            if (!part.empty() && part != ".") {
                // Each part is matched inside the path resolved so far, so a later part is looked
                // for in the directory's real spelling.
                const std::string matched = matchPart(path, part);
                path.append(1, '/').append(matched);
            }
            part.clear();
            if (*c == '\0')
                break;
        } else {
            part += *c;
        }
    }
    return path;
}

std::string posixMode(const char* mode)
{
    // "rt" becomes "r" and "wtb" becomes "wb".
    std::string result;
    for (const char* c = mode; *c; ++c)
        if (*c != 't')
            result += *c;
    return result;
}

std::FILE* openDataFile(const char* name, const char* mode)
{
    return std::fopen(resolveDataPath(name).c_str(), posixMode(mode).c_str());
}

const std::string& dataFolder()
{
    return folderSetting();
}

void setDataFolder(const std::string& folder)
{
    folderSetting() = folder.empty() ? std::string(".") : folder;
}

std::string executableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    // "/usr/bin/game" gives "/usr/bin", and "/game" keeps "/" because slash is 0 there.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace host
