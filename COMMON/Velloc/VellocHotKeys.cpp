#include "COMMON/Velloc/VellocHotKeys.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/KeyStates.h"

#include <algorithm>

cVellocHotKeys::cVellocHotKeys(const cIASection& screenBlock)
{
    for (const cIAItem& item : screenBlock.GetItems())
    {
        if (item.GetName() == "shortcut")
            m_HotKeys.push_back(std::make_unique<cHotKey>(item));
    }
}

cVellocHotKeys::~cVellocHotKeys() = default;

void cVellocHotKeys::SetHandler(std::string_view name, std::unique_ptr<cEvent> event)
{
    if (cHotKey* hotKey = Find(name))
        ReplaceHandler(hotKey->m_Events, std::move(event));
}

void cVellocHotKeys::Enable(std::string_view name)
{
    if (cHotKey* hotKey = Find(name))
        hotKey->m_Enabled = true;
}

void cVellocHotKeys::Disable(std::string_view name)
{
    if (cHotKey* hotKey = Find(name))
        hotKey->m_Enabled = false;
}

void cVellocHotKeys::Process(cVellocProcessedHotKeys& processed)
{
    for (const std::unique_ptr<cHotKey>& hotKey : m_HotKeys)
    {
        if (!hotKey->m_Enabled || processed.HasCombinationOf(*hotKey))
            continue;
        hotKey->Test();
        processed.Add(*hotKey);
    }
}

cVellocHotKeys::cHotKey* cVellocHotKeys::Find(std::string_view name) const
{
    const auto hotKey = std::ranges::find_if(m_HotKeys, [&](const auto& each) { return each->m_Name == name; });
    return hotKey != m_HotKeys.end() ? hotKey->get() : nullptr;
}

cVellocHotKeys::cHotKey::cHotKey(const cIAItem& item) : m_Name(item.GetString())
{
    for (int value = 1; value < item.GetValueCount(); ++value)
        m_Keys.push_back(static_cast<uint8_t>(item.GetInt(value)));
    std::ranges::sort(m_Keys);
}

namespace
{
bool WentDownNow(int keyCode)
{
    return std::ranges::any_of(GetKeyStates(), [&](const cKeyState& state) {
        return state.m_Code == static_cast<uint8_t>(keyCode) && state.m_WentDown;
    });
}
} // namespace

int cVellocHotKeys::cHotKey::RepressesInFrame() const
{
    int count = 0;
    for (const cKeyState& state : GetKeyStates())
    {
        if (std::ranges::find(m_Keys, state.m_Code) != m_Keys.end())
            count += state.m_Repressed;
    }
    return count;
}

void cVellocHotKeys::cHotKey::Test()
{
    // A combination begins with the press of one of its keys: P left over as Ctrl and Alt of Ctrl+Alt+P are let go
    // first is no press of P.
    const bool begun = m_WasActive || m_Keys.empty() || std::ranges::any_of(m_Keys, WentDownNow);
    const bool active = begun && GetKeyStates().size() == m_Keys.size() && std::ranges::all_of(m_Keys, IsKeyDown);
    if (active != m_WasActive)
        m_Events.Fire(active ? EventKeyPressed : EventKeyReleased);
    // A key let go and pressed again within the frame is one more press of the combination; an auto-repeat is none.
    for (int press = 0; active && press < RepressesInFrame(); ++press)
    {
        m_Events.Fire(EventKeyReleased);
        m_Events.Fire(EventKeyPressed);
    }
    if (active)
        m_Events.Fire(EventKeyHeld);
    m_WasActive = active;
}

bool cVellocProcessedHotKeys::HasCombinationOf(const cVellocHotKeys::cHotKey& hotKey) const
{
    return std::ranges::any_of(m_HotKeys, [&](const auto* processed) { return hotKey.HasKeysOf(*processed); });
}
