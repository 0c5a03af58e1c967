#include "tests/game/GUI/Support/StarterInterface.h"

#include "COMMON/Overlay/Text.h"
#include "tests/game/Entities/Support/StarterContent.h"

#include <filesystem>

namespace fs = std::filesystem;

void Testing::UseStarterContentWithOwnInterface()
{
    UseStarterContent();
    OwnTheInterfaceFolder();
    cText::Get().LoadFonts();
}

void Testing::OwnTheInterfaceFolder()
{
    const fs::path interface = fs::read_symlink("inf");
    fs::remove("inf");
    fs::copy(interface, "inf", fs::copy_options::recursive);
}
