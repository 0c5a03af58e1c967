#pragma once

#include "COMMON/System/Profiler.h"

/// A call site's hold on its sample, which it registers when it first times something.
class cProfilePoint
{
public:
    constexpr cProfilePoint(const char* group, const char* name, bool rateMode = true)
        : m_Group(group), m_Name(name), m_RateMode(rateMode)
    {
    }

    cProfileSample& GetSample();

private:
    const char* m_Group;
    const char* m_Name;
    bool m_RateMode;
    cProfileSample* m_Sample = nullptr;
};

/// Times a sample until the scope ends. One that is already running, as in a recursion, is left to
/// the scope that began it.
class cProfileScope
{
public:
    /// Times whatever the profiling switch says.
    explicit cProfileScope(cProfileSample& sample) { Begin(sample); }

    cProfileScope(cProfilePoint& point, bool wanted)
    {
        if (wanted)
            Begin(point.GetSample());
    }

    ~cProfileScope() { Stop(); }

    cProfileScope(const cProfileScope&) = delete;
    cProfileScope& operator=(const cProfileScope&) = delete;

    /// Ends the stretch before the scope does.
    void Stop()
    {
        if (m_Sample)
            End();
    }

private:
    // Out of line, so that the many guarded call sites stay small.
    void Begin(cProfileSample& sample);
    void End();

    cProfileSample* m_Sample = nullptr;
};

/// Times the rest of the enclosing block while profiling is on; otherwise it costs one test of a flag.
/// A third argument of false marks one-off work, such as loading.
#define PROFILE_SCOPE(group, ...) PROFILE_SCOPE_AT(__LINE__, cProfiler::IsEnabled(), group, __VA_ARGS__)

/// The same, whether profiling is on or not.
#define PROFILE_SCOPE_ALWAYS(group, ...) PROFILE_SCOPE_AT(__LINE__, true, group, __VA_ARGS__)

#define PROFILE_SCOPE_AT(line, ...) PROFILE_SCOPE_NAMED(line, __VA_ARGS__)
#define PROFILE_SCOPE_NAMED(suffix, wanted, ...)                                                                       \
    static constinit cProfilePoint profilePoint##suffix(__VA_ARGS__);                                                  \
    const cProfileScope profileScope##suffix(profilePoint##suffix, wanted)
