#pragma once

#include "COMMON/Velloc/Controls/KeyFramer/ChannelKeys.h"
#include "COMMON/Velloc/VellocControl.h"

#include <array>
#include <optional>
#include <utility>

class cVellocArrowBar;
class cVellocEditField;

/// An editor of curves that share one time axis: every key has a time, and a value for each channel. Edit fields of
/// its screen show the selected key and the extremes, and a scroll bar moves a time cursor. It has no state images.
///
/// Its owner calls Reset, chooses the settings, calls Setup, fills it by InsertKey and SetKeyValue, and reads the keys
/// back on EventValueChanged, which only the player's edits fire.
class cVellocKeyFramer : public cVellocControl
{
    DECLARE_KIND(cVellocKeyFramer, cVellocControl);

    static constexpr int NO_KEY = -1;

    using cKey = cChannelKey;

    struct cChannel
    {
        CString m_Name = "Default";
        argb m_Color{255, 128, 128, 128};
        float m_Value = 0; ///< Without any keys, and for a new one.
    };

    /// With any other number, only the keys are drawn.
    enum eDrawMode : int
    {
        DRAW_STEPS = 0,
        DRAW_LINES = 1,
        DRAW_SPLINE = 2
    };

    cVellocKeyFramer(const cIASection& block, cVellocScreen& screen, int index);

    /// To the default settings and one default channel, with times and values from -1 to 1.
    void Reset() override;

    /// Removes all keys. The ends of a range may come in either order. No channels stand for one default channel.
    void Setup(float minTime, float maxTime, float minValue, float maxValue, float minViewSpan,
               std::vector<cChannel> channels);

    /// Clamps the time, puts the key behind those that are no later, and returns its index.
    int InsertKey(float time);

    /// Clamps the value. Does nothing if there is no such key or channel.
    void SetKeyValue(int key, int channel, float value);

    /// In the order of their times.
    const std::vector<cKey>& GetKeys() const { return m_Keys; }
    int GetSelectedKey() const { return m_SelectedKey; }

    /// The one that the mouse and the fields edit.
    int GetChannel() const { return m_Channel; }

    /// Moves the scroll bar too. Without one, a time outside the range hides the cursor.
    void SetCursorTime(float time);
    float GetCursorTime() const { return m_Times.FromFraction(m_TimeCursor); }

    /// Needed after a change of the settings. Does nothing while the control is hidden.
    void UpdateFields();

    /// The text of a field that the last edit of the fields left as it was, since it held no decimal number that a
    /// float holds; none when it took each. That edit fires EventValueChanged all the same, so that the owner may say
    /// why. Taking it clears it.
    std::optional<CString> TakeRefusedText() { return std::exchange(m_RefusedText, std::nullopt); }

    /// Where a point of a curve is drawn.
    tVec2<float> ToScreen(float time, float value) const { return {TimeToX(time), ValueToY(value)}; }

    /// A name that belongs to something else than an edit field is a fatal error.
    void LoadImages() override;
    void Show() override;
    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

    bool m_NotifyWhileDragging; ///< In every frame of a drag, or else when it ends.
    bool m_AutoFitView;         ///< The values shown follow those of the keys.
    bool m_EditAllChannels;     ///< An edit gives all channels of the key the same value.
    eDrawMode m_DrawMode;

private:
    enum eField
    {
        FIELD_TIME,
        FIELD_VALUE,
        FIELD_MIN_VALUE,
        FIELD_MAX_VALUE,
        FIELD_COUNT
    };

    struct cRange
    {
        float Clamp(float value) const;
        float GetSpan() const { return m_Max - m_Min; }

        // 0 stands for the lower end and 1 for the upper. In a range without extent, everything is at 0.
        float ToFraction(float value) const;
        float FromFraction(float fraction) const;

        float m_Min = 0;
        float m_Max = 0;
    };

    int GetKeyCount() const { return static_cast<int>(m_Keys.size()); }
    int GetChannelCount() const { return static_cast<int>(m_Channels.size()); }

    /// The times that the key can take without passing a neighbour.
    cRange GetTimeLimits(int key) const;

    /// The values of the key that an edit changes.
    std::span<float> GetEditedValues(cKey& key) const;
    cRange GetEditedExtremes();

    float TimeToX(float time) const;
    float ValueToY(float value) const;
    float XToTime(float x) const;
    float YToValue(float y) const;
    tVec2<float> GetMarkerPosition(int key) const;

    void BindField(eField field);
    void WriteField(eField field, std::optional<float> number);
    /// None for a field that is missing, or that holds no number, whose text it keeps as the refused one.
    std::optional<float> ReadField(eField field);
    void OnKeyFieldChanged();
    void OnRangeFieldChanged();

    // In KeyFramer/MouseEditing.cpp.
    static tVec2<float> GetHitTolerance();
    int KeyAt(tVec2<float> point) const;
    void UpdateHover(tVec2<float> point);
    void NextChannel(tVec2<float> point);
    void OnLeftPress(tVec2<float> point);
    void OnLeftRelease();
    void OnRightPress(tVec2<float> point);
    int InsertKeyAt(tVec2<float> point);
    void FollowMouse();

    // In KeyFramer/Drawing.cpp.
    void FitView();
    void DrawAxes() const;
    void DrawTimeLines();
    void DrawCurves() const;
    void DrawStraightCurve(int channel) const;
    void DrawSplines() const;
    void DrawMarkers() const;
    void DrawLabels() const;

    std::vector<cChannel> m_Channels;
    std::vector<cKey> m_Keys;
    cRange m_Times;
    cRange m_Values; ///< That a key may take.
    cRange m_View;   ///< The values at the bottom edge and at the top.
    float m_MinViewSpan = 0;
    float m_TimeCursor = 0; ///< As a fraction of the width.

    int m_Channel = 0;
    int m_SelectedKey = NO_KEY;
    int m_HoverKey = NO_KEY;
    bool m_Dragging = false; ///< The selected key follows the mouse.

    CString m_ScrollBarName;
    std::array<CString, FIELD_COUNT> m_FieldNames;
    cVellocArrowBar* m_pScrollBar = nullptr;
    std::array<cVellocEditField*, FIELD_COUNT> m_Fields{};
    std::optional<CString> m_RefusedText;
};
