#include "tests/COMMON/Velloc/Support/VellocTest.h"

#include "COMMON/Overlay/Text.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

#include <algorithm>

namespace
{
std::string Take(CString& log)
{
    return std::exchange(log, {}).Trim().Str();
}
} // namespace

cVelloc& Testing::LoadInterface(std::string_view description)
{
    const std::string fileName = "inf/velloc/velloc.in2";
    cVelloc::Destroy();
    if (!cText::Get().HasFonts())
        LoadOverlay();
    WriteIndexedFile(fileName, description);
    return cVelloc::Create(fileName);
}

cVellocRecorder::cVellocRecorder()
{
    cVellocSoundServer::SetFactory([this](const cIASection& block, const CString& key) {
        return [this, entry = block.GetName() + ":" + key + " "] { m_Sounds += entry; };
    });
}

cVellocRecorder::~cVellocRecorder()
{
    cVellocSoundServer::SetFactory({});
}

void cVellocRecorder::Watch(const CString& label, cEventHolder& events, std::initializer_list<int> ids)
{
    for (int id = 0; id <= EventWorldDestroyed; ++id)
    {
        const bool wanted = ids.size() > 0 ? std::ranges::count(ids, id) > 0 : id != EventDraw && id != EventPostDraw;
        if (!wanted)
            continue;
        events.Add(cEvent::Make<&cVellocRecorder::OnEvent>(id, this, static_cast<int>(m_Watches.size())));
        m_Watches.push_back(CStringFormat("%s:%d ", label, id));
    }
}

void cVellocRecorder::OnEvent(int watch)
{
    m_Events += m_Watches[watch];
}

std::string cVellocRecorder::TakeEvents()
{
    return Take(m_Events);
}

std::string cVellocRecorder::TakeSounds()
{
    return Take(m_Sounds);
}

cVellocTest::cVellocTest(int width, int height)
    : cNullGraphicsTest(width, height), cVellocDriver(static_cast<cManualClock&>(*this))
{
}

cVellocTest::~cVellocTest()
{
    cVelloc::Destroy();
}

cVelloc& cVellocTest::Load(std::string_view description)
{
    cVelloc& velloc = Testing::LoadInterface(description);
    for (const std::unique_ptr<cVellocScreen>& screen : velloc.GetScreens())
        screen->Activate();
    Move({799, 599});
    TakeSounds();
    return velloc;
}

void cVellocTest::Watch(const CString& control, std::initializer_list<int> ids)
{
    Watch(control, Control(control).m_Events, ids);
}

void cVellocTest::WatchScreen(const CString& screen, std::initializer_list<int> ids)
{
    Watch(screen, Screen(screen).m_Events, ids);
}
