#include "COMMON/Platform/Audio/AudioOutput.h"

#include "COMMON/Platform/Audio/Mixer.h"

#include <SDL.h>
#include <dlfcn.h>

namespace
{

/// 23 ms: short enough for a click to feel immediate, long enough for a busy machine.
constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024;

void FillDeviceBuffer(void* mixer, Uint8* buffer, int bytes)
{
    static_cast<cMixer*>(mixer)->Mix(
        {reinterpret_cast<int16_t*>(buffer), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

SDL_AudioDeviceID OpenDevice(const char* name, cMixer& mixer)
{
    SDL_AudioSpec wanted{};
    wanted.freq = cMixer::FORMAT.m_SampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = cMixer::FORMAT.m_Channels;
    wanted.samples = DEVICE_BUFFER_FRAMES;
    wanted.callback = FillDeviceBuffer;
    wanted.userdata = &mixer;
    return SDL_OpenAudioDevice(name, SDL_FALSE, &wanted, nullptr, 0);
}

SDL_AudioDeviceID OpenAnyDevice(cMixer& mixer)
{
    SDL_AudioDeviceID device = OpenDevice(nullptr, mixer);
    for (int index = 0; device == 0 && index < SDL_GetNumAudioDevices(SDL_FALSE); ++index)
        device = OpenDevice(SDL_GetAudioDeviceName(index, SDL_FALSE), mixer);
    return device;
}

/// The sound system's own library writes its complaints to the terminal, eight lines when a machine has no sound
/// card. What matters of them reaches the caller as a device that does not open, so they are silenced: the library
/// is loaded once here and stays loaded, so that the instance the audio side uses later is this one.
void IgnoreSoundSystemError(const char*, int, const char*, int, const char*, ...) {}

void SilenceSoundSystemLibrary()
{
    using tSetErrorHandler = int (*)(decltype(&IgnoreSoundSystemError));

    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return;
    if (auto* setHandler = reinterpret_cast<tSetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(IgnoreSoundSystemError);
}

/// Once started, the library's audio side stays until the program ends. Stopping it waits for a thread that
/// watches for devices and sleeps a tenth of a second at a time, which a program that found no device, or that
/// closes its device to reopen it, would wait for each time.
bool StartAudio()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
        return true;
    SilenceSoundSystemLibrary();
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

} // namespace

std::unique_ptr<cAudioOutput> cAudioOutput::Open(cMixer& mixer)
{
    if (!StartAudio())
        return nullptr;

    const SDL_AudioDeviceID device = OpenAnyDevice(mixer);
    if (device == 0)
        return nullptr;
    return std::unique_ptr<cAudioOutput>(new cAudioOutput(device));
}

cAudioOutput::cAudioOutput(uint32_t device) : m_Device(device)
{
    SDL_PauseAudioDevice(m_Device, SDL_FALSE);
}

cAudioOutput::~cAudioOutput()
{
    SDL_CloseAudioDevice(m_Device);
}
