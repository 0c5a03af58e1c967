#include "COMMON/Platform/Os/Descriptor.h"
#include "bench/Support/Figure.h"
#include "tests/Support/Paths.h"
#include "tests/Support/Process.h"
#include "tests/Support/Sandbox.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace
{
void Require(bool holds, const char* what)
{
    if (!holds)
        throw std::runtime_error(what);
}

/// A virtual display, black but for its windows, whose pixels can be read from a file.
class cDisplay
{
public:
    cDisplay() : m_Server(Serve)
    {
        Require(Testing::WaitUntil([] { return fs::exists("display") && fs::file_size("display") > 0; }), "no Xvfb");
        setenv("DISPLAY", (":" + std::to_string(std::stoi(Testing::ReadFile("display")))).c_str(), true);
        unsetenv("SDL_VIDEODRIVER");
        m_Pixels = Os::cDescriptor(open("Xvfb_screen0", O_RDONLY));
    }

    ~cDisplay()
    {
        kill(m_Server.GetId(), SIGTERM);
        m_Server.Wait();
    }

    /// Looks at a row a little above the middle of the screen.
    bool ShowsAPicture() const
    {
        std::vector<uint32_t> row(WIDTH);
        const size_t rowSize = row.size() * sizeof(uint32_t);
        const off_t offset = lseek(m_Pixels.Get(), -static_cast<off_t>(rowSize) * 600, SEEK_END);
        Require(pread(m_Pixels.Get(), row.data(), rowSize, offset) > 0, "the display cannot be read");
        return std::ranges::count_if(row, [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; }) > WIDTH / 8;
    }

private:
    static constexpr int WIDTH = 1280;

    static int Serve()
    {
        return execlp("sh", "sh", "-c",
                      "exec Xvfb -displayfd 1 -screen 0 1280x1024x24 -br -noreset -fbdir . >display 2>/dev/null",
                      nullptr);
    }

    Testing::cChildProcess m_Server;
    Os::cDescriptor m_Pixels;
};

/// What a child process runs to become the program, with its data beside it.
std::function<int()> Start(const fs::path& program)
{
    return [program] {
        unsetenv("BRELLOMONT_DIR");
        return execl(program.c_str(), program.c_str(), nullptr);
    };
}

fs::path CopyOfTheGame()
{
    fs::copy(Testing::DistDirectory(), "dist", fs::copy_options::recursive);
    return fs::absolute("dist/Brellomont");
}

double SecondsToFirstPicture(const cDisplay& display, const fs::path& program)
{
    Require(Testing::WaitUntil([&] { return !display.ShowsAPicture(); }), "the last window stays");
    const auto start = std::chrono::steady_clock::now();
    const Testing::cChildProcess child(Start(program));
    Require(Testing::WaitUntil([&] { return display.ShowsAPicture(); }), "no picture came");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MebibytesOf(const Testing::cChildProcess& process, const std::string& field)
{
    const std::string status = Testing::ReadFile("/proc/" + std::to_string(process.GetId()) + "/status");
    const size_t found = status.find(field);
    Require(found != status.npos, "the game has ended");
    return std::stod(status.substr(found + field.size())) / 1024;
}

struct cMemoryUse
{
    double m_Peak;
    double m_Growth;
};

/// The first two minutes are for every effect and sound to have been used once. Growth is a trend, so it is taken
/// between the least sample of the 20 seconds from minute 2 and the least of the last 20 seconds: a block that the
/// drawing device takes for a moment and gives back (the software renderer does so every few seconds) falls on a
/// single sample and is not counted as growth.
cMemoryUse MeasureTenMinutes()
{
    using clock = std::chrono::steady_clock;
    constexpr std::chrono::seconds SETTLED = 2min, END = 10min, WINDOW = 20s, STEP = 2s;

    const cDisplay display;
    const Testing::cChildProcess game(Start(CopyOfTheGame()));
    const clock::time_point start = clock::now();
    double atTwo = 1e9, atEnd = 1e9, highest = 0;
    for (clock::duration elapsed{}; elapsed < END; elapsed = clock::now() - start)
    {
        const double mebibytes = MebibytesOf(game, "VmRSS:");
        highest = std::max(highest, mebibytes);
        if (elapsed >= SETTLED && elapsed < SETTLED + WINDOW)
            atTwo = std::min(atTwo, mebibytes);
        if (elapsed >= END - WINDOW)
            atEnd = std::min(atEnd, mebibytes);
        std::this_thread::sleep_for(STEP);
    }
    Require(display.ShowsAPicture(), "the game shows nothing");
    // The kernel folds its per-thread counts into the high-water mark only now and then, so a sample can lie above it.
    return {std::max(MebibytesOf(game, "VmHWM:"), highest), atEnd - atTwo};
}

const cMemoryUse& MemoryUse()
{
    static const cMemoryUse use = MeasureTenMinutes();
    return use;
}
} // namespace

FIGURE(FirstPicture, "Game: time to the first picture / that of a bare OpenGL window", AtMost(5))
{
    // As on a user's machine, the driver may keep the programs that it has compiled.
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    setenv("XDG_CACHE_HOME", fs::absolute("cache").c_str(), true);

    const cDisplay display;
    const fs::path game = CopyOfTheGame();
    double bestGame = 1e9;
    double bestBare = 1e9;
    for (int run = 0; run < 5; ++run)
    {
        bestGame = std::min(bestGame, SecondsToFirstPicture(display, game));
        bestBare = std::min(bestBare, SecondsToFirstPicture(display, Testing::BuildDirectory() / "tests/BareWindow"));
    }
    return bestGame / bestBare;
}

/// Every design's model and textures, read ahead at the start of the start screen's level to refuse one that play
/// could not build, stayed in memory: 200 to 204 MiB, where the program before that reading ahead took 192.6 to 193.9
/// in this row, taking turns with this one.
FIGURE(StartScreenMemory, "Game: resident memory with the start screen shown, 5 s after the first picture, MiB",
       AtMost(194))
{
    constexpr int STARTS = 4;
    // As scripts/start-figures starts it: in a window of 1024 x 768, with the driver's cache of compiled programs.
    unsetenv("MESA_SHADER_CACHE_DISABLE");
    setenv("XDG_CACHE_HOME", fs::absolute("cache").c_str(), true);
    const fs::path settings = fs::path(std::getenv("XDG_CONFIG_HOME")) / "brellomont";
    fs::create_directories(settings);
    Testing::WriteFile(settings / "Starfallwake.conf", "ResolutionX=1024\nResolutionY=768\n");
    const cDisplay display;
    const fs::path game = CopyOfTheGame();
    double least = 1e9;
    for (int start = 0; start < STARTS; ++start)
    {
        Require(Testing::WaitUntil([&] { return !display.ShowsAPicture(); }), "the last window stays");
        const Testing::cChildProcess child(Start(game));
        Require(Testing::WaitUntil([&] { return display.ShowsAPicture(); }), "no picture came");
        std::this_thread::sleep_for(5s);
        least = std::min(least, MebibytesOf(child, "VmRSS:"));
    }
    return least;
}

FIGURE(PeakMemory, "Game: peak resident memory in ten minutes, MiB", AtMost(220))
{
    return MemoryUse().m_Peak;
}

FIGURE(MemoryGrowth, "Game: growth of resident memory from minute 2 to minute 10, MiB", AtMost(1))
{
    return MemoryUse().m_Growth;
}
