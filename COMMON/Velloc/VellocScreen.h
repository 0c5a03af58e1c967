#pragma once

#include "COMMON/Math/Vec2.h"
#include "COMMON/Velloc/VellocControl.h"
#include "COMMON/Velloc/VellocHotKeys.h"
#include "COMMON/Velloc/VellocSpanBuffer.h"

#include <unordered_map>

class cCamera;
class cDirectionalLight;
class cModel;
class cScene;
class cVellocRadioButton;

/// One page of the interface: its controls, hot keys and events, and a 3D scene for its scene controls to show.
/// Any number of screens may be active at once. The set of controls never changes; they are only shown and hidden.
class cVellocScreen
{
public:
    /// Starts inactive. The ordinal is the block's position in the description. A bad model file throws a cException.
    cVellocScreen(const cIASection& block, int ordinal);
    ~cVellocScreen();

    cVellocScreen(const cVellocScreen&) = delete;
    cVellocScreen& operator=(const cVellocScreen&) = delete;

    /// Each does nothing if the screen is in that state already. Their events both see it active; when the activation's
    /// handler deactivates the screen, no control is activated.
    void Activate();
    void Deactivate();

    /// Has every control load the pictures that it would load when first shown, hidden ones too.
    void LoadDeferredPictures();

    /// Draws the visible controls, then brings the hit areas up to date.
    void Draw();

    /// The first with exactly that name, or null.
    cVellocControl* FindControl(std::string_view name) const;

    /// Null too if it is of another kind.
    template <class Control> Control* FindControl(std::string_view name) const
    {
        return KindCast<Control>(FindControl(name));
    }

    /// The topmost visible control there, as of the last rebuild of the hit areas. Null while the input is locked.
    cVellocControl* GetControlAt(int x, int y) const;

    /// In the order of their blocks, which is the order of drawing.
    const std::vector<std::unique_ptr<cVellocControl>>& GetControls() const { return m_Controls; }

    /// Replaces the handler of the event's identifier.
    void SetEvent(std::unique_ptr<cEvent> event) { ReplaceHandler(m_Events, std::move(event)); }
    void SetHotKeyHandler(std::string_view name, std::unique_ptr<cEvent> event);
    void FireEvent(int id) { m_Events.Fire(id); }
    void FireSwitchEvent() { FireEvent(EventScreenSwitch); }

    /// Fires the events that stand for the input.
    void ProcessInput(cVellocUserInput input);

    /// False only for the wheel, if nobody handles that here.
    bool AcceptsInput(cVellocUserInput input) const;

    void RebuildHitAreas();

    /// Has the next Draw rebuild them, as is needed after a control has moved or changed its size.
    void InvalidateHitAreas() { m_HitAreasChanged = m_RebuildHitAreas = true; }

    void UncheckRadioGroup(int group, const cVellocRadioButton* except);
    cVellocRadioButton* GetCheckedRadioButton(int group) const;

    void ResetControls();

    /// Puts a model into the scene, at the block's "Pos", "Rot" and "Scale". A bad file throws a cException.
    std::unique_ptr<cModel> LoadPlacedModel(const CString& fileName, const cIASection& block);

    /// Null if the screen has none.
    cModel* GetModel() const { return m_Model.get(); }

    CString m_Name;
    int m_Ordinal;
    bool m_Active = false;    ///< Read only.
    bool m_InputLock = false; ///< The screen is drawn, but has no control under the mouse and runs no hot keys.
    float m_Opacity = 1;      ///< Controls multiply it into their alpha.
    tVec2<float> m_GeneralMessagePos;
    tVec2<float> m_GeneralMessageSize;

    bool m_HitAreasChanged = true; ///< The next Draw rebuilds them if a control's state has changed...
    bool m_RebuildHitAreas = true; ///< ...or if this is set as well.
    cVellocSpanBuffer m_SpanBuffer;

    cVellocHotKeys m_HotKeys;
    cEventHolder m_Events;

    std::unique_ptr<cCamera> m_Camera;
    std::unique_ptr<cScene> m_Scene;
    std::unique_ptr<cDirectionalLight> m_Sun;
    std::unique_ptr<cModel> m_Model;
    cVellocModelAnimator m_Animator;

private:
    void CreateScene(const cIASection& block);
    void CreateSun(const cIASection& block);
    void LoadModel(const cIASection& block);
    void CreateControls(const cIASection& block);
    void DrawControls();
    void UpdateHitAreas();

    std::vector<std::unique_ptr<cVellocControl>> m_Controls;
    std::unordered_map<CString, cVellocControl*, std::hash<CString>, std::equal_to<>> m_ControlIndex;
};
