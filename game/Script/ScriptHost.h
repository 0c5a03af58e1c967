#pragma once

#include "COMMON/Math/Vec3.h"
#include "game/Script/ScriptCommandList.h"

#include <optional>

class CScript;
class cScriptContext;

/// The classes of game objects that a select element can walk.
enum class eSelectKind
{
    Squad,
    SpaceEntity,
    SolarSystem,
    Planet,
    JumpNode,
    Hero,
    Invention,
    Empire
};

/// What a selection may ask of a game object. What the object's class does not have stays as it is here.
struct cSelectCandidate
{
    CString m_StringID;
    std::optional<CString> m_TypeName;    ///< Of a group: that of its first ship, if it has one.
    std::optional<CString> m_Owner;       ///< The StringID of its empire.
    std::optional<CString> m_SolarSystem; ///< The StringID of the system that it is in.
    tVec3<float> m_Position;
    float m_Size = 0;
    int m_Status = 0; ///< 0 while it lives.
    bool m_Hidden = false;
    bool m_MainHero = false;
};

/// A walk over the game's objects as they are at each step: statements add and remove objects in between.
class cSelectCursor
{
public:
    virtual ~cSelectCursor() = default;

    /// Nothing at the end.
    virtual std::optional<cSelectCandidate> Next() = 0;
};

/// All that the interpreter knows of the game. It must outlive its scripts.
class cScriptHost
{
public:
    explicit cScriptHost(cScriptCommandList commands);
    virtual ~cScriptHost() = default;

    /// The level's script, which owns every sub-script; null while there is none.
    virtual CScript* MainScript() = 0;

    /// Whether a live group has this StringID, which is given in upper case.
    virtual bool GroupExists(const CString& name) = 0;

    /// Every object of the kind and of its subclasses, in the same order on every machine.
    virtual std::unique_ptr<cSelectCursor> Select(eSelectKind kind) = 0;

    virtual bool IsKeyDown(uint8_t code) = 0;
    virtual void ClearKeyStates() = 0;

    /// In opaque white.
    virtual void ShowSystemMessage(const CString& text) = 0;

    /// Unless overridden, the game parameter and the debug switch.
    virtual bool BreakOnErrorToDebugger();
    virtual int& StepCounter();

    const std::shared_ptr<cScriptContext>& GetContext() const { return m_Context; }

private:
    std::shared_ptr<cScriptContext> m_Context;
};
