#include "tests/Support/Sandbox.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/MessageBox.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "tests/Support/Paths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{
fs::path MakeTemporaryDirectory()
{
    std::string pattern = fs::temp_directory_path() / "brellomont-XXXXXX";
    if (!mkdtemp(pattern.data()))
        Os::ThrowLastError(pattern);
    return pattern;
}

/// A test writes only into its own folders: a file written through a link into the built programs' folder would stay
/// there, over what the build made, and be read by every later test and game.
void RequireOutsideTheBuiltPrograms(const fs::path& path)
{
    std::error_code ignored;
    const fs::path dist = fs::weakly_canonical(Testing::DistDirectory(), ignored);
    const fs::path inside = fs::weakly_canonical(fs::absolute(path), ignored).lexically_relative(dist);
    if (!inside.empty() && *inside.begin() != "..")
        throw std::logic_error(path.string() + " leads into the built programs' folder");
}

void RedirectTo(const char* variable, const fs::path& directory)
{
    fs::create_directory(directory);
    fs::permissions(directory, fs::perms::owner_all);
    setenv(variable, directory.c_str(), true);
}
} // namespace

cSandbox::cSandbox() : m_Root(MakeTemporaryDirectory()), m_FormerWorkingDirectory(fs::current_path())
{
    RedirectTo("BRELLOMONT_DIR", m_Root / "program");
    RedirectTo("XDG_CONFIG_HOME", m_Root / "config");
    RedirectTo("XDG_STATE_HOME", m_Root / "state");
    RedirectTo("XDG_RUNTIME_DIR", m_Root / "run");
    setenv("BRELLOMONT_NO_DIALOGS", "1", true);
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_AUDIODRIVER", "dummy", true);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", true);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    fs::current_path(m_Root / "program");
}

cSandbox::~cSandbox()
{
    Os::SetMessageBoxPresenter(nullptr);
    Os::ForgetResolvedPaths();

    std::error_code ignored;
    fs::current_path(m_FormerWorkingDirectory, ignored);
    fs::remove_all(m_Root, ignored);
}

namespace Testing
{
void WriteFile(const fs::path& path, std::string_view contents)
{
    RequireOutsideTheBuiltPrograms(path);
    fs::create_directories(fs::absolute(path).parent_path());
    if (!(std::ofstream(path, std::ios::binary) << contents << std::flush))
        Os::ThrowLastError(path.native());
}

std::string ReadFile(const fs::path& path)
{
    const std::ifstream file(path, std::ios::binary);
    if (!file)
        Os::ThrowLastError(path.native());
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
} // namespace Testing
