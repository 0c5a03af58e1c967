#pragma once

#include "COMMON/Scene/Animation/VellocModelAnimator.h"
#include "COMMON/Velloc/Velloc2dAreas.h"
#include "COMMON/Velloc/VellocEvents.h"
#include "COMMON/Velloc/VellocImageList.h"
#include "COMMON/Velloc/VellocSoundServer.h"
#include "COMMON/Velloc/VellocToolTip.h"

class cIASection;
class cVellocBorderDrawer;
class cVellocMouseObjects;
class cVellocScreen;

/// The base of all controls: a named place on a screen, with its images, frame, tool tip, sounds, model tracks and
/// events. docs/formats/interface.md lists the keys that it reads.
class cVellocControl : public cRoot
{
    DECLARE_KIND(cVellocControl, cRoot);

    /// The index is the block's position in the screen's block, from 1. The block is gone once all screens are built.
    cVellocControl(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocControl() override;

    cVellocControl(const cVellocControl&) = delete;
    cVellocControl& operator=(const cVellocControl&) = delete;

    /// The rest of the set-up, once all controls of the screen exist and can be found by name.
    virtual void LoadImages();

    /// Loads now the pictures that the control would load when it is first shown.
    virtual void LoadDeferredPictures() {}

    /// Called when the control appears or disappears, by itself or with its screen.
    virtual void Activate();
    virtual void Deactivate();

    /// These also enable and disable it, and reach its children. Each does nothing if that is its state already.
    virtual void Show();
    virtual void Hide();

    virtual void Reset() {}

    /// The base follows the mouse coming, moving and going, even while it is disabled.
    virtual void ProcessInput(cVellocUserInput input);

    /// Chooses the image for the control's state. A state without one keeps the last.
    virtual void DrawBackground();

    /// Fires EventDraw and draws the image and the frame. A control that adds content then fires EventPostDraw.
    virtual void Draw();

    /// Adds where it can be hit to the screen's span buffer.
    virtual void UpdateHitArea();

    /// What its tool tip keeps clear of, in virtual units, if anything, given where the tip stands: the control
    /// itself, and its caption, under a tip that the right edge sent to the left of the cursor, when it is no taller
    /// than a button on a row. A taller control is an area, such as a column that one invisible button covers, over
    /// which a tip stands at the cursor.
    virtual std::optional<cVellocRect> GetToolTipClearance(eToolTipPlace place) const;

    /// Replaces the handler of the event's identifier.
    void SetEvent(std::unique_ptr<cEvent> event) { ReplaceHandler(m_Events, std::move(event)); }

    void ShowChildren();
    void HideChildren();

    /// Whether it is as enabled and as visible as at the last RememberState.
    bool IsStateUnchanged() const { return m_bShownEnabled == m_bEnabled && m_bShownVisible == m_bVisible; }
    void RememberState();

    cVelloc2dAreas& GetArea() const { return *m_pArea; }
    cVellocSoundServer& GetSoundServer() const { return *m_pSounds; }
    cVellocModelAnimator& GetModelAnimator() const { return *m_pAnimator; }
    cVellocToolTip& GetToolTip() const { return *m_pToolTip; }

    const CString m_Name;
    cVellocScreen* const m_pScreen;
    const int m_Index; ///< What its hit areas carry.

    bool m_bVisible; ///< Read only.
    bool m_bEnabled; ///< Writing it fires nothing.
    bool m_bMouseOver = false;
    bool m_bCapturesMouse; ///< It keeps the mouse while a button that went down on it is held.
    int m_TabOrder;
    float m_StaticPressTime;
    std::vector<CString> m_Children; ///< The names of the controls that are shown and hidden with this one.
    cEventHolder m_Events;

protected:
    void Fire(int id) { m_Events.Fire(id); }

    /// These take the key that defines the sound or the track in the block, which may lack it.
    void AddSound(const cIASection& block, const CString& key) { m_pSounds->AddSound(block, key); }
    void LoadTrack(const cIASection& block, std::string_view key);
    void PlaySound(std::string_view key) { m_pSounds->PlaySound(key); }
    void PlayTrack(std::string_view key) { m_pAnimator->PlayTrack(key); }

    /// At a virtual position, and scaled if the control's area is. Null draws nothing.
    void DrawImage(const cImage3d* image, float x, float y, argb color = ArgbWhite) const;

    std::unique_ptr<cVellocSoundServer> m_pSounds;
    std::unique_ptr<cVellocModelAnimator> m_pAnimator;
    std::unique_ptr<cVellocMouseObjects> m_pMouseObjects;
    std::unique_ptr<cVelloc2dAreas> m_pArea;
    std::unique_ptr<cVellocBorderDrawer> m_pBorder;
    std::unique_ptr<cVellocToolTip> m_pToolTip;

    cVellocImageList m_Images;
    CString m_BackgroundImage;
    CString m_DisableImage;
    CString m_MouseOverImage;
    int m_BackgroundImageIndex = cVellocImageList::NONE;
    int m_DisableImageIndex = cVellocImageList::NONE;
    int m_MouseOverImageIndex = cVellocImageList::NONE;

    int m_FadeLevel = 0; ///< The alpha that a control which fades in has reached.

private:
    void WatchTracks();
    void ForEachChild(void (cVellocControl::*operation)());

    bool m_bShownEnabled = false;
    bool m_bShownVisible = false;
    bool m_bAnimating = false; ///< A track was running at the last Draw.
};
