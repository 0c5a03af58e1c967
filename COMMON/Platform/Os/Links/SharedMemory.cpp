#include "COMMON/Platform/Os/Links/SharedMemory.h"

#include "COMMON/Platform/Os/Errors.h"
#include "COMMON/Platform/Os/Links/RuntimeFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

namespace Os
{
namespace
{
constexpr std::string_view EXTENSION = ".block";
}

std::unique_ptr<cSharedMemory> cSharedMemory::Create(std::string_view name, size_t size)
{
    // The file is never removed or shortened, so a view that another program still holds stays good.
    const std::filesystem::path path = RuntimeFile(name, EXTENSION);
    const cDescriptor file(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file)
        ThrowLastError(path.native());
    if (const int error = posix_fallocate(file.Get(), 0, static_cast<off_t>(size)))
        throw std::system_error(error, std::generic_category(), path.string());
    return std::make_unique<cSharedMemory>(file, size);
}

std::unique_ptr<cSharedMemory> cSharedMemory::Open(std::string_view name, size_t size)
{
    const cDescriptor file(open(RuntimeFile(name, EXTENSION).c_str(), O_RDWR | O_CLOEXEC));
    struct stat status = {};
    if (!file || fstat(file.Get(), &status) != 0 || static_cast<size_t>(status.st_size) < size)
        return nullptr;
    return std::make_unique<cSharedMemory>(file, size);
}

cSharedMemory::cSharedMemory(const cDescriptor& file, size_t size)
{
    void* view = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, file.Get(), 0);
    if (view == MAP_FAILED)
        ThrowLastError("mmap");
    m_Bytes = {static_cast<std::byte*>(view), size};
}

cSharedMemory::~cSharedMemory()
{
    munmap(m_Bytes.data(), m_Bytes.size());
}
} // namespace Os
