#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Overlay/Text.h"
#include "fuzz/Support/Fuzzer.h"
#include "tests/COMMON/Overlay/Support/OverlayFiles.h"

std::vector<std::string> MakeSeeds()
{
    return {"#aj##w90#Words that #cred#wrap#b#in #fjob#two fonts, \xFF\xC1\x80 #iKEY#",
            "#acenter##c255, 10,  0,128#Hull#t80#12#h-3##v4#% # \xFF"};
}

void Fuzz(std::string_view input)
{
    cText& printer = cText::Get();
    if (!printer.HasFonts())
    {
        cGfxApi::Init(cGfxApi::eBackend::Null);
        cGfxApi::CreateDevice(nullptr, false, 1024, 768);
        Testing::LoadOverlay();
    }

    printer.GetTextWidth(input, static_cast<int>(input.size() / 2));
    printer.Print(input, 10, 10, false, false, 1, 100);
    if (printer.Print(input, 10, 10) != printer.PrintAt(input))
        std::abort();
}
