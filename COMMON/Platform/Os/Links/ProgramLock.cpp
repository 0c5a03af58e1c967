#include "COMMON/Platform/Os/Links/ProgramLock.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include <fcntl.h>
#include <sys/file.h>

namespace Os
{
std::optional<cProgramLock> cProgramLock::TryAcquire(std::string_view name)
{
    // The file is never removed: two programs could then lock two different files of one name.
    const std::filesystem::path path = RuntimeFile(name, ".lock");
    cDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file)
        ThrowLastError(path.native());

    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
        return cProgramLock(std::move(file));
    if (errno != EWOULDBLOCK)
        ThrowLastError(path.native());
    return std::nullopt;
}
} // namespace Os
