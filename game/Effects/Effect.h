#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Mat4x4.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Effects/Anchors/Pos.h"

#include <memory>
#include <optional>
#include <vector>

class c3dNode;
class cBaseEffect;
class cEffectServer;
class cModel;
class cScene;
class cSubEffect;
struct cEffectSlot;
struct cEffectSlotAnchor;

namespace Effect
{
class cPosModelSpace;
}

/// The effect clock counts hundredths of a second.
constexpr float EFFECT_UNITS_PER_SECOND = 100;

/// One playing copy of an effect definition. Its server makes it; the game fills its lists, in the order that the
/// definition expects, and starts it:
///
///     if (cEffect* beam = effects.Play(m_TractorSlot); beam && !beam->IsPlaying())
///     {
///         beam->ClearPositions();
///         beam->AddPosition<Effect::cPosModelSpace>(model, Vec3Zero);
///         beam->AddPosition<Effect::cPosEntitySpace>(target, Vec3Zero);
///         beam->Start(true);
///     }
class cEffect
{
public:
    /// It is stopped, and has the presets of the slot.
    cEffect(const cEffectSlot& slot, cBaseEffect& definition, cEffectServer& server);
    ~cEffect();

    cEffect(const cEffect&) = delete;
    cEffect& operator=(const cEffect&) = delete;

    cBaseEffect& GetDefinition() const { return m_baseEffect; }
    cEffectServer& GetServer() const { return m_server; }
    const CString& GetSlotKey() const { return m_slotKey; }
    const std::vector<std::unique_ptr<cSubEffect>>& GetSubEffects() const { return m_subEffects; }

    /// While the effect is paused, these two change whether it is stopped only if forced.
    void Start(bool force);
    void Stop(bool force);

    /// After Start: carries on as if it had been started that much earlier.
    void AddHeadStart(float seconds);

    /// Brings m_elapsed up to date, unless paused. A looped sub-effect keeps the effect playing until it is stopped.
    bool IsPlaying();
    bool IsStopped() const { return m_stopped; }
    bool IsPaused() const;

    /// The clock now and at the last start, and the length of this copy, which is never negative.
    float GetTime() const;
    float GetStartTime() const { return m_startTime; }
    float GetDuration() const;

    /// Stops the effect once it has finished.
    void Refresh();
    void Render();
    void RenderLate();
    void OnOwnerMoved();

    /// For the editor: after values of the definition changed, and after its list of sub-effects did.
    void InitSubEffects();
    void RebuildSubEffects();

    void ClearValues() { m_values.RemoveAll(); }
    void ClearVectors() { m_vectors.RemoveAll(); }
    void ClearColors() { m_colors.RemoveAll(); }
    void ClearStrings() { m_strings.RemoveAll(); }
    void ClearPositions();

    void AddValue(float value) { m_values.Add(value); }
    void AddVector(const tVec3<float>& vector) { m_vectors.Add(vector); }
    void AddColor(argb color) { m_colors.Add(color); }
    void AddString(const CString& text) { m_strings.Add(text); }
    void AddPosition(std::unique_ptr<Effect::cPos> anchor) { m_positions.Add(std::move(anchor)); }

    /// From the arguments of the anchor's constructor.
    template <class Anchor, class... Args> Anchor& AddPosition(Args&&... arguments)
    {
        return static_cast<Anchor&>(*m_positions.Add(std::make_unique<Anchor>(std::forward<Args>(arguments)...)));
    }

    const tArray<float>& GetValues() const { return m_values; }
    const tArray<tVec3<float>>& GetVectors() const { return m_vectors; }
    const tArray<argb>& GetColors() const { return m_colors; }
    const tArray<CString>& GetStrings() const { return m_strings; }
    int GetPositionCount() const { return m_positions.GetCount(); }

    /// Where an anchor is now, in the world; zero if there is no such anchor.
    tVec3<float> GetPositionAt(int index) const;

    /// The owner's; either may be null.
    cModel* GetModel() const;
    cScene* GetScene() const;

    /// Names the node of the model that the effect is attached to; without a name that is the model itself.
    void SetSubObject(const CString& nodeName);
    void ResetAttachNode() { m_attachNode = {}; }

    /// Moves the attach node and the slot's own anchors to the server's present model.
    void OnModelChanged();

    /// Null, or nothing, without a model or if that has no node of the name.
    c3dNode* GetAttachNode() const;
    std::optional<tVec3<float>> GetAttachPosition() const;

    /// m_localMatrix, carried by the attach node.
    std::optional<mat4x4> GetWorldMatrix() const;

    mat4x4 m_localMatrix = IdentityMat4x4;
    bool m_useGameTime = true; ///< Otherwise it runs on real time, through any pause.
    bool m_hidden = false;
    float m_startDelay = 0; ///< Seconds.
    float m_elapsed = 0;    ///< Since the end of the start delay. A value that is set lasts only while paused.

private:
    /// An anchor of the slot that is still in the list, and the name of its node.
    struct cPresetAnchor
    {
        Effect::cPosModelSpace* m_Anchor;
        CString m_NodeName;
    };

    void AddPresetAnchor(const cEffectSlotAnchor& preset);
    void ActivateSubEffects(bool start);
    void RunPass(void (cSubEffect::*pass)(float));

    cBaseEffect& m_baseEffect;
    cEffectServer& m_server;
    CString m_slotKey;
    CString m_subObject;
    mutable t3dLink<c3dNode> m_attachNode;

    tArray<float> m_values;
    tArray<tVec3<float>> m_vectors;
    tArray<argb> m_colors;
    tArray<CString> m_strings;
    tArray<std::unique_ptr<Effect::cPos>> m_positions;
    std::vector<cPresetAnchor> m_PresetAnchors;

    bool m_stopped = true;
    float m_startTime = 0;
    float m_extraDuration = 0; ///< Drawn once, for all starts.

    std::vector<std::unique_ptr<cSubEffect>> m_subEffects;
};
