#pragma once

#include "game/Effects/Parameters/VarSection.h"

#include <memory>

class cEffect;
class cIASection;
class cSubEffect;
struct cBaseSubEffectCreator;

/// One section of an effect file, shared by all running copies of the effect. A kind derives from it and declares each
/// of its parameters in one line, which serves reading, writing, cloning and the editor:
///
///     class cBaseGlowSubEffect final : public cBaseSubEffect
///     {
///     public:
///         void LoadResources() override { m_Skin.Load(m_EnableTextureSeq.Get()); }
///
///         Effect::cVarBool& m_EnableTextureSeq = m_params.AddBool("EnableTextureSeq");
///         Effect::cVarInt& m_Rays = m_params.AddInt("Rays", 4, {.m_Min = 3});
///         cEffectSkin m_Skin{m_params};
///         Effect::cVarKeyFloat& m_Size = m_anim.AddKeyFloat("Size");
///     };
///
/// Its running half is a tSubEffect, and its name a row in Kinds/KindTable.cpp.
class cBaseSubEffect
{
public:
    /// From the first key of any track to the last. A track without keys counts as one key at 0.
    struct cTimeRange
    {
        float m_Min = 0;
        float m_Max = 0;
    };

    virtual ~cBaseSubEffect() = default;
    cBaseSubEffect(const cBaseSubEffect&) = delete;
    cBaseSubEffect& operator=(const cBaseSubEffect&) = delete;

    /// A definition of the same kind, name and values, which is not selected.
    std::unique_ptr<cBaseSubEffect> Clone() const;

    /// The instance has been through its Init.
    std::unique_ptr<cSubEffect> CreateInstance(cEffect& effect) const;

    /// Puts the defaults back, reads the section and loads the resources.
    void ReadParameters(const cIASection& section);
    void WriteParameters(cIASection& section) const;

    /// Makes all that derives from the parameters, such as textures. It follows every reading, cloning and edit.
    virtual void LoadResources() {}

    /// Turns the effect's time into that of the keys, by the delay and the loop, and tells whether the sub-effect is
    /// active then. Times are fractions of the duration, which is in hundredths of a second.
    bool UpdateTime(float& t, float duration) const;

    /// The first step of UpdateTime alone.
    float ApplyDelay(float t, float duration) const;

    /// Of the tracks in m_anim and its groups.
    cTimeRange GetKeyTimeRange() const;

    CString m_name;          ///< Of its section.
    bool m_selected = false; ///< By the editor; some kinds then show their ranges.

    Effect::cVarSection m_params;
    Effect::cVarSection m_anim{"Anim"};

    Effect::cVarString& m_type = m_params.Add<Effect::cVarString>("Type");

    /// Which entry of the running effect's lists stands for the kind's input 0, 1 and so on.
    Effect::cVarSection& m_offsets = m_params.AddSection("Parameters");
    Effect::cVarArrayInt& m_valueOffset = m_offsets.Add<Effect::cVarArrayInt>("ValueOffset");
    Effect::cVarArrayInt& m_vectorOffset = m_offsets.Add<Effect::cVarArrayInt>("VectorOffset");
    Effect::cVarArrayInt& m_colorOffset = m_offsets.Add<Effect::cVarArrayInt>("ColorOffset");
    Effect::cVarArrayInt& m_strOffset = m_offsets.Add<Effect::cVarArrayInt>("StrOffset");
    Effect::cVarArrayInt& m_posOffset = m_offsets.Add<Effect::cVarArrayInt>("PosOffset");

    Effect::cVarBool& m_visible = m_params.AddBool("Visible", true);
    Effect::cVarBool& m_looped = m_params.AddBool("Looped");
    Effect::cVarFloat& m_delay = m_params.AddFloat("Delay"); ///< Seconds.

protected:
    cBaseSubEffect() { m_type.m_Listed = false; }

    /// Puts right what a file may give in any order. It runs after a reading, before LoadResources.
    virtual void OnParametersRead() {}

private:
    friend struct cBaseSubEffectCreator;

    const cBaseSubEffectCreator* m_Creator = nullptr;
};
