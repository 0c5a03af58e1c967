#include "COMMON/Platform/Os/Directories.h"

#include "COMMON/Platform/Os/Errors.h"

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Os
{
namespace
{
constexpr const char* FOLDER_NAME = "brellomont";

fs::path PathFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    return value ? value : "";
}

fs::path HomeDirectory()
{
    if (fs::path home = PathFromEnvironment("HOME"); home.is_absolute())
        return home;
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_dir : "/";
}

fs::path UserDirectory(const char* variable, const char* defaultBelowHome)
{
    const fs::path base = PathFromEnvironment(variable);
    return (base.is_absolute() ? base : HomeDirectory() / defaultBelowHome) / FOLDER_NAME;
}

void MakePrivateDirectory(const fs::path& directory)
{
    struct stat status = {};
    if ((mkdir(directory.c_str(), S_IRWXU) != 0 && errno != EEXIST) || lstat(directory.c_str(), &status) != 0)
        ThrowLastError(directory.native());
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw std::system_error(std::make_error_code(std::errc::permission_denied),
                                directory.string() + " is not private to this user");
}
} // namespace

fs::path ExecutableDirectory()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path ProgramDirectory()
{
    const fs::path chosen = PathFromEnvironment("BRELLOMONT_DIR");
    return chosen.empty() ? ExecutableDirectory() : fs::absolute(chosen);
}

fs::path SettingsDirectory()
{
    return UserDirectory("XDG_CONFIG_HOME", ".config");
}

fs::path LogDirectory()
{
    return UserDirectory("XDG_STATE_HOME", ".local/state") / "log";
}

fs::path RuntimeDirectory()
{
    const fs::path base = PathFromEnvironment("XDG_RUNTIME_DIR");
    fs::path directory = base.is_absolute() && fs::is_directory(base)
                             ? base / FOLDER_NAME
                             : fs::temp_directory_path() / (FOLDER_NAME + ("-" + SessionTag()));
    MakePrivateDirectory(directory);
    return directory;
}

std::string SessionTag()
{
    // Without a runtime directory of its own, a session is told apart by its home and display: one user may run
    // copies of his own under another HOME or on another display, and each must find only those of its session.
    // The name stays short, since sockets are made in the directory. FNV-1a: the same on every build.
    uint64_t hash = 0xCBF29CE484222325u;
    for (const char* variable : {"HOME", "DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(variable);
        for (const char* c = value ? value : "";; ++c)
        {
            hash = (hash ^ static_cast<unsigned char>(*c)) * 0x100000001B3u;
            if (*c == '\0')
                break;
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(geteuid()) + "-" + hex;
}

std::string LoginName()
{
    const passwd* account = getpwuid(getuid());
    return account ? account->pw_name : "";
}
} // namespace Os
