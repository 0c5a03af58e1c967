#pragma once

#include <cstdint>
#include <memory>

class cMixer;

/// A sound device that plays a mixer, from a thread of its own, for as long as this object lives.
class cAudioOutput
{
public:
    /// Opens the user's default device, or else the first other one that works. Null if none does.
    static std::unique_ptr<cAudioOutput> Open(cMixer& mixer);
    ~cAudioOutput();

    cAudioOutput(const cAudioOutput&) = delete;
    cAudioOutput& operator=(const cAudioOutput&) = delete;

private:
    explicit cAudioOutput(uint32_t device);

    uint32_t m_Device;
};
