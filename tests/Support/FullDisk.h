#pragma once

#include <csignal>
#include <sys/resource.h>

/// While one exists, this process and those it starts cannot make any file longer than the limit.
class cFullDisk
{
public:
    explicit cFullDisk(rlim_t bytesPerFile) : m_FormerHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_FormerLimit);
        const rlimit limit = {bytesPerFile, m_FormerLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }

    ~cFullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_FormerLimit);
        std::signal(SIGXFSZ, m_FormerHandler);
    }

    cFullDisk(const cFullDisk&) = delete;
    cFullDisk& operator=(const cFullDisk&) = delete;

private:
    void (*m_FormerHandler)(int);
    rlimit m_FormerLimit = {};
};
