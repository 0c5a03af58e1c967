#pragma once

#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Effects/BaseEffectServer.h"

#include <memory>
#include <vector>

class cEffect;
class cModel;

/// The effects of one entity: at most one for each slot of its type, made when it is first played and then kept.
/// An index or a key that names no slot gives null, false or nothing.
class cEffectServer
{
public:
    /// The slots must outlive it.
    explicit cEffectServer(cBaseEffectServer& base);
    ~cEffectServer();

    cEffectServer(const cEffectServer&) = delete;
    cEffectServer& operator=(const cEffectServer&) = delete;

    cBaseEffectServer& GetBase() const { return m_base; }

    /// The model may be null, and may be destroyed before the server.
    void SetModel(cModel* model);
    cModel* GetModel() const { return m_model.Get(); }

    /// Also holds for effects that are made later.
    void SetHidden(bool hidden);

    /// Whether the effect editor draws its marks for this server's effects. Off for a new server.
    void SetDebugDisplay(bool on) { m_debugDisplay = on; }
    bool GetDebugDisplay() const { return m_debugDisplay; }

    /// The slot's effect, which these two do not start. The first call may load the effect file, and throw.
    cEffect* Play(int slot);
    cEffect* PlayByName(std::string_view key) { return Play(FindSlot(key)); }

    cEffect* PlayAndStart(int slot, bool force);
    cEffect* PlayAndStartByName(std::string_view key, bool force) { return PlayAndStart(FindSlot(key), force); }

    /// Starts the slots that the type names with `Play`, and makes the effects of those that it preloads.
    void StartAutoEffects();

    bool IsPlaying(int slot);
    bool IsPlayingByName(std::string_view key) { return IsPlaying(FindSlot(key)); }

    void StopEffect(int slot, bool force);
    void StopEffectByName(std::string_view key, bool force) { StopEffect(FindSlot(key), force); }
    void StopStartList();
    void StopAll();

    int FindSlot(std::string_view key) const { return m_base.FindSlot(key); }

    /// NO_EFFECT_SLOT also if the slot has never been played.
    int FindPlayedSlot(std::string_view key) const;

    /// Null until the slot has been played.
    cEffect* GetEffect(int slot) const;

    /// These go to every effect, from the last slot to the first. See cSubEffect for when to call them.
    void Refresh();
    void Render();
    void RenderLate();
    void OnOwnerMoved();

    void RebuildSubEffects();
    void InitSubEffects();

private:
    cBaseEffectServer& m_base;
    t3dLink<cModel> m_model;
    bool m_hidden = false;
    bool m_debugDisplay = false;
    std::vector<std::unique_ptr<cEffect>> m_effects;
};
