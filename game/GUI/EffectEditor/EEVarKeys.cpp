#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "game/Effects/Parameters/VarKeys.h"
#include "game/GUI/EffectEditor/EEVarItem.h"

#include <cmath>
#include <span>
#include <vector>

// A track parameter in the key framer: each part of its keys' values (a vector's components, a colour's channels) is
// one curve over their common times, which run from 0 to 1 as fractions of the effect's duration.

namespace
{
using namespace Effect;
using cChannel = cVellocKeyFramer::cChannel;

const argb GREY{255, 128, 128, 128};
constexpr float VECTOR_LIMIT = 1000000;

/// How a kind of track is laid out in the key framer.
struct cTrackLayout
{
    std::vector<cChannel> m_Channels;
    float m_Min = -VECTOR_LIMIT;
    float m_Max = VECTOR_LIMIT;
    float m_MinViewSpan = 1;
    cVellocKeyFramer::eDrawMode m_DrawMode = cVellocKeyFramer::DRAW_SPLINE;
    bool m_FitView = true;
};

std::vector<cChannel> GreyChannels(std::initializer_list<const char*> names)
{
    std::vector<cChannel> channels;
    for (const char* name : names)
        channels.push_back({name, GREY, 0});
    return channels;
}

template <class T, eVarType Type> cTrackLayout LayoutOf(const tVarKeys<T, Type>& track)
{
    if constexpr (Type == VAR_KEY_BOOL)
        return {GreyChannels({"Bool"}), -1, 1, 2, cVellocKeyFramer::DRAW_STEPS, false};
    else if constexpr (Type == VAR_KEY_INT || Type == VAR_KEY_FLOAT)
    {
        const float span = Type == VAR_KEY_INT ? 100 : 2;
        return {GreyChannels({Type == VAR_KEY_INT ? "Int" : "Float"}), static_cast<float>(track.m_Range.m_Min),
                static_cast<float>(track.m_Range.m_Max), span};
    }
    else if constexpr (Type == VAR_KEY_VEC2)
        return {GreyChannels({"Vec2::X", "Vec2::Y"})};
    else if constexpr (Type == VAR_KEY_VEC3)
        return {GreyChannels({"Vec3::X", "Vec3::Y", "Vec3::Z"})};
    else if constexpr (Type == VAR_KEY_VEC4)
        return {GreyChannels({"Vec4::X", "Vec4::Y", "Vec4::Z", "Vec4::W"})};
    else if constexpr (Type == VAR_KEY_POS)
        return {GreyChannels({"Pos::X", "Pos::Y", "Pos::Z"})};
    else
    {
        static_assert(Type == VAR_KEY_ARGB);
        return {{{"Alpha", GREY, 255},
                 {"Red", argb{255, 255, 0, 0}, 255},
                 {"Green", argb{255, 0, 255, 0}, 255},
                 {"Blue", argb{255, 0, 0, 255}, 255}},
                0,
                255,
                255,
                cVellocKeyFramer::DRAW_SPLINE,
                false};
    }
}

template <eVarType Type, class T> std::vector<float> ToChannels(const T& value)
{
    if constexpr (Type == VAR_KEY_BOOL)
        return {value ? 0.5f : -0.5f};
    else if constexpr (Type == VAR_KEY_INT || Type == VAR_KEY_FLOAT)
        return {static_cast<float>(value)};
    else if constexpr (Type == VAR_KEY_ARGB)
        // Held as red, green, blue and alpha from 0 to 1; alpha is the first curve, all in bytes.
        return {value.w * 255, value.x * 255, value.y * 255, value.z * 255};
    else
    {
        constexpr int COUNT = Type == VAR_KEY_VEC2 ? 2 : (Type == VAR_KEY_VEC4 ? 4 : 3);
        std::vector<float> channels;
        for (int i = 0; i < COUNT; ++i)
            channels.push_back(value[i]);
        return channels;
    }
}

template <eVarType Type, class T> T FromChannels(std::span<const float> channels)
{
    if constexpr (Type == VAR_KEY_BOOL)
        return channels[0] > 0;
    else if constexpr (Type == VAR_KEY_INT)
        return static_cast<int>(std::trunc(channels[0]));
    else if constexpr (Type == VAR_KEY_FLOAT)
        return channels[0];
    else if constexpr (Type == VAR_KEY_ARGB)
        return tVec4{channels[1] / 255, channels[2] / 255, channels[3] / 255, channels[0] / 255};
    else
    {
        T value{};
        for (size_t i = 0; i < channels.size(); ++i)
            value[static_cast<int>(i)] = channels[i];
        return value;
    }
}

template <class T, eVarType Type> void Load(cVellocKeyFramer& framer, const tVarKeys<T, Type>& track)
{
    cTrackLayout layout = LayoutOf(track);
    framer.Setup(0, 1, layout.m_Min, layout.m_Max, layout.m_MinViewSpan, std::move(layout.m_Channels));
    framer.m_DrawMode = layout.m_DrawMode;
    framer.m_AutoFitView = layout.m_FitView;
    for (const tTrackKey<T>& key : track.m_Keys)
    {
        const int index = framer.InsertKey(key.time);
        const std::vector<float> channels = ToChannels<Type>(key.value);
        for (size_t channel = 0; channel < channels.size(); ++channel)
            framer.SetKeyValue(index, static_cast<int>(channel), channels[channel]);
    }
}

template <class T, eVarType Type> void Store(const cVellocKeyFramer& framer, tVarKeys<T, Type>& track)
{
    track.m_Keys.RemoveAll();
    for (const cVellocKeyFramer::cKey& key : framer.GetKeys())
        track.m_Keys.Add({key.m_Time, FromChannels<Type, T>(key.m_Values)});
}

/// Calls the action with the parameter as the track class that it is; false if it is no track.
template <class Action> bool VisitTrack(cVarItem& parameter, Action&& action)
{
    const auto tryAs = [&]<class Track>(Track*) {
        if (Track* track = VarCast<Track>(&parameter))
        {
            action(*track);
            return true;
        }
        return false;
    };
    return tryAs(static_cast<cVarKeyBool*>(nullptr)) || tryAs(static_cast<cVarKeyInt*>(nullptr)) ||
           tryAs(static_cast<cVarKeyFloat*>(nullptr)) || tryAs(static_cast<cVarKeyVec2*>(nullptr)) ||
           tryAs(static_cast<cVarKeyVec3*>(nullptr)) || tryAs(static_cast<cVarKeyVec4*>(nullptr)) ||
           tryAs(static_cast<cVarKeyPos*>(nullptr)) || tryAs(static_cast<cVarKeyARGB*>(nullptr));
}
} // namespace

void cEffectEditorScreen::cEEVarItem::ShowKeys()
{
    cVellocKeyFramer* framer = KeyFramer();
    if (!framer)
        return;
    framer->Reset();
    framer->m_EditAllChannels = m_EditorScreen.m_KeyLock;
    framer->UpdateFields();
    m_EditorScreen.SetShown({"KFLockButton", "KFKeyTimeImage", "KFKeyTimeText", "KFKeyTimeEditField", "KFKeyValueImage",
                             "KFKeyValueText", "KFKeyValueEditField", "KFMinValueImage", "KFMinValueText",
                             "KFMinValueEditField", "KFMaxValueImage", "KFMaxValueText", "KFMaxValueEditField"},
                            true);
    SetTitle("KeyFramer");
    VisitTrack(m_Parameter, [&](auto& track) { Load(*framer, track); });
    framer->Show();
    m_EditorScreen.OnTSHorizontalScrollBar();
}

void cEffectEditorScreen::cEEVarItem::ApplyKeys()
{
    if (const cVellocKeyFramer* framer = KeyFramer())
        VisitTrack(m_Parameter, [&](auto& track) { Store(*framer, track); });
}
