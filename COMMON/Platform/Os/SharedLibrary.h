#pragma once

#include <string>

namespace Os
{
/// A library that is loaded while the program runs, and stays so for as long as this object lives.
class cSharedLibrary
{
public:
    explicit cSharedLibrary(const std::string& path);
    ~cSharedLibrary();

    cSharedLibrary(const cSharedLibrary&) = delete;
    cSharedLibrary& operator=(const cSharedLibrary&) = delete;

    /// A function that the library exports under a plain C name. Throws when there is none.
    template <typename Function> Function& GetFunction(const char* name) const
    {
        return *reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    void* FindSymbol(const char* name) const;

    void* m_Handle;
};
} // namespace Os
