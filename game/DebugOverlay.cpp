#include "game/DebugOverlay.h"

#include "COMMON/GameEngine/ProfilerReport.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Overlay/Text.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/GameLogic/Save/SyncChecker.h"
#include "game/GameLogic/ViewModes.h"
#include "game/GameLogic/World.h"
#include "game/Script/ScriptView.h"
#include "game/Settings/DebugSwitches.h"

#include <utility>

namespace
{
constexpr float MARGIN = 8;
constexpr float DESYNC_X = 230;
constexpr float DESYNC_Y = 400;

class cTextReportPrinter final : public cReportPrinter
{
public:
    void SetUp(std::string_view fontName) override
    {
        cText& printer = cText::Get();
        printer.SelectFont(fontName);
        printer.m_Alignment = ALIGN_NONE;
        printer.m_Color = ArgbWhite;
    }

    float GetTextWidth(std::string_view text) override { return cText::Get().GetTextWidth(text); }

    void Print(std::string_view text, int x, int y) override
    {
        cText::Get().PrintAtPixel(text, static_cast<float>(x), static_cast<float>(y));
    }
};
} // namespace

void DrawDebugLines()
{
    if (DebugDisplayMode <= 0)
        return;

    // Of the projectiles, those in use first, then all that exist.
    CString text = CStringFormat("FPS: %.1f  Polygons: %d  Tchg: %d  Bullets: %d/%d", cGfxApi::GetFrameRate(),
                                 cGfxApi::PrimitiveCount, cGfxApi::TextureChangeCount, cBulletEntity::GetActiveCount(),
                                 cBulletEntity::GetLiveCount());
    // The sound page's lines are the game viewport's, below this one.
    cTextReportPrinter().SetUp("sima");
    cText::Get().PrintLine(text, MARGIN, MARGIN);
}

void DrawScriptView()
{
    // The solar-system editor's panels hold texts of their own, and its keys are not the star map's, so the view
    // could not be paged or closed over them: it waits, on its page, until the editor closes.
    cWorld* world = cWorld::GetIfExists();
    if (!world || ScriptDebugIndex <= 0 || ViewModes().m_EditorShown)
        return;

    // The printer is left as the view found it: a text of the next frame that is drawn before anything sets a style
    // (the names of the mouse areas, say) looks as it does without the view.
    cText& printer = cText::Get();
    const cTextStyle former = printer;
    printer.m_Alignment = ALIGN_NONE;
    printer.SelectFont(cScriptView::FONT);
    printer.m_Color = cScriptView::COLOR;
    cScriptView::Draw(world->GetScriptHost(),
                      [&printer](std::string_view text, float x, float y) { printer.PrintLine(text, x, y); });
    static_cast<cTextStyle&>(printer) = former;
}

void DrawDesyncText()
{
    const cSyncChecker* checker = cSyncChecker::GetIfExists();
    const CString text = checker ? checker->ShowDesync() : CString();
    if (text.IsEmpty())
        return;

    // As the script view, it leaves the printer's style as it found it.
    cText& printer = cText::Get();
    const cTextStyle former = printer;
    printer.m_Alignment = ALIGN_NONE;
    printer.SelectFont("sima");
    printer.m_Color = ArgbWhite;
    // It stands over the game's view, which may put a sun behind it.
    const float formerShadow = std::exchange(printer.m_Shadow, cText::VIEW_SHADOW);
    printer.PrintLine(text, DESYNC_X, DESYNC_Y);
    printer.m_Shadow = formerShadow;
    static_cast<cTextStyle&>(printer) = former;
}

void DrawProfilerReport()
{
    cTextReportPrinter printer;
    cProfilerReport::Get().DrawReport(printer);
}
