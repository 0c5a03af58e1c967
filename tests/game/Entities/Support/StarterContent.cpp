#include "tests/game/Entities/Support/StarterContent.h"

#include "tests/Support/Paths.h"

#include <filesystem>

void Testing::UseStarterContent()
{
    UseStarterContent(DistDirectory());
}

void Testing::UseStarterContent(const std::filesystem::path& dist)
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(dist))
    {
        const fs::path name = entry.path().filename();
        // The folders that a game started from dist writes into are not content; a test that saved into them would
        // find the files of that game and of earlier test runs.
        if (name == "Save" || name == "ScreenShots")
            continue;
        // The rules and levels, and the camera paths that the editors record, are written by some tests: each test
        // writes into copies of its own, never through a link into the built program's folder.
        if (name == "game_inf" || name == "Cameras")
            fs::copy(entry.path(), name, fs::copy_options::recursive);
        else if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), name);
    }
}
