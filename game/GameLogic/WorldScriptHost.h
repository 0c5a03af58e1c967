#pragma once

#include "game/Script/ScriptHost.h"

class cWorld;

/// What the level's mission scripts know of the world: its objects, walked in holder order, the player's keys and
/// the system messages.
class cWorldScriptHost : public cScriptHost
{
public:
    explicit cWorldScriptHost(cWorld& world);

    CScript* MainScript() override;
    bool GroupExists(const CString& name) override;
    std::unique_ptr<cSelectCursor> Select(eSelectKind kind) override;
    bool IsKeyDown(uint8_t code) override;
    void ClearKeyStates() override {}
    void ShowSystemMessage(const CString& text) override;

private:
    cWorld& m_World;
};
