#include "COMMON/Factory/Products.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/InfBinaryTwin.h"
#include "COMMON/Velloc/Controls/Shared/StepControl.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Projectiles/BulletEntity.h"
#include "game/GUI/EffectEditor/EENode.h"
#include "game/GUI/EffectEditor/FileChooser.h"
#include "game/GUI/EffectEditor/ListFileChooser.h"
#include "game/GUI/TextFit.h"
#include "game/GUI/TypedNumber.h"

#include <exception>

// The buttons of the sub-effect panel, and what they do to the running copies of the effect.

namespace
{
const char* OnOrOff(bool on)
{
    return on ? "on" : "off";
}
} // namespace

void cEffectEditorScreen::BindButtons()
{
    BindControl<&cEffectEditorScreen::OnSESListBox>("SESListBox", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESTimeEditField>("SESTimeEditField", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnSESTimeScaleButton>("SESTimeScaleButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESVisibleButton>("SESVisibleButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESNameEditField>("SESNameEditField", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnSESPlayButton>("SESPlayButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESStopButton>("SESStopButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESRepeatButton>("SESRepeatButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESSaveButton>("SESSaveButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESReloadButton>("SESReloadButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESDeleteButton>("SESDeleteButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESCreateButton>("SESCreateButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnSESLibButton>("SESLibButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnAPPListBox>("APPListBox", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnKFLockButton>("KFLockButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnKFKeyFramer>("KFKeyFramer", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnKFKeyFramer>("KFListBox", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnKFKeyFramer>("KFEditField", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnTSHorizontalScrollBar>("TSHorizontalScrollBar", EventValueChanged);
    BindControl<&cEffectEditorScreen::OnFCListBox>("FCListBox", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnFCOkButton>("FCOkButton", EventButtonPressed);
    BindControl<&cEffectEditorScreen::OnFCCancelButton>("FCCancelButton", EventButtonPressed);
}

void cEffectEditorScreen::OnSESTimeScaleButton()
{
    m_TimeScale = !m_TimeScale;
    Confirm(CString("Time scale ") + OnOrOff(m_TimeScale));
    UpdatePanels();
}

void cEffectEditorScreen::OnSESVisibleButton()
{
    if (!m_CurrentSubEffect)
        return;
    if (m_CurrentItem)
        m_CurrentItem->Hide();
    bool& visible = m_CurrentSubEffect->m_visible.m_Value;
    visible = !visible;
    if (m_CurrentItem)
        m_CurrentItem->Show();
    Confirm(CString("SubEffect ") + (visible ? "visible" : "hide"));
    UpdatePanels();
}

void cEffectEditorScreen::OnSESNameEditField()
{
    const auto* field = KindCast<cVellocEditField>(Control("SESNameEditField"));
    if (!m_CurrentSubEffect || !m_CurrentNode || !field || field->GetText().IsEmpty())
        return;
    m_CurrentNode->Hide();
    m_CurrentNode->SetName(field->GetText());
    m_CurrentNode->Show();
}

void cEffectEditorScreen::OnSESRepeatButton()
{
    if (!m_CurrentEffect || m_CreateMode)
        return;
    m_Repeat = !m_Repeat;
    Confirm(CString("Repeat ") + OnOrOff(m_Repeat));
}

void cEffectEditorScreen::OnSESSaveButton()
{
    if (!m_CurrentEffect || !m_CurrentNode)
        return;
    try
    {
        m_CurrentNode->Save();
        // The game prefers a binary twin to its text, so a twin left as it was would hide the save from every
        // later load.
        RewriteBinaryTwin(m_CurrentEffect->m_fileName);
        Confirm("Save");
    }
    catch (const std::exception& error)
    {
        Confirm(CString("Not saved: ") + FailureText(error));
    }
}

void cEffectEditorScreen::OnSESReloadButton()
{
    cBaseEffect* effect = m_CurrentEffect;
    if (!effect || !m_CurrentNode)
        return;
    if (m_CurrentItem)
        if (cEENode* parent = m_CurrentNode->Leave())
            m_CurrentNode = parent->Show();
    m_CurrentNode->Hide();
    try
    {
        // A file damaged outside the game is reported, not fatal.
        effect->Load({.m_ThrowErrors = true});
    }
    catch (const std::exception& error)
    {
        // Load changes nothing when it fails: the definition stays as it was edited.
        Confirm(CString("Not reloaded: ") + FailureText(error));
    }
    m_CurrentNode->Rebuild();
    m_CurrentNode->Show();
    if (!m_CreateMode)
        RebuildInstances();
    UpdatePanels();
    Confirm("Reload");
}

void cEffectEditorScreen::OnKFLockButton()
{
    m_KeyLock = !m_KeyLock;
    if (auto* framer = KindCast<cVellocKeyFramer>(Control("KFKeyFramer")))
    {
        framer->m_EditAllChannels = m_KeyLock;
        framer->UpdateFields();
    }
    Confirm(CString("Lock ") + OnOrOff(m_KeyLock));
    UpdatePanels();
}

void cEffectEditorScreen::ForEachInstance(const std::function<void(cEffect&)>& action) const
{
    const auto visit = [&](cEffectServer* server) {
        if (!server)
            return;
        for (int slot = 0; slot < server->GetBase().m_slots.GetCount(); ++slot)
            if (cEffect* effect = server->GetEffect(slot); effect && &effect->GetDefinition() == m_CurrentEffect)
                action(*effect);
    };
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
        visit(entity.GetEffects());
    for (cBulletEntity& bullet : AllProducts<cBulletEntity>())
        visit(bullet.GetEffects());
}

void cEffectEditorScreen::RestartInstances() const
{
    if (!m_CurrentEffect)
        return;
    m_CurrentEffect->LoadResources();
    ForEachInstance([](cEffect& effect) { effect.InitSubEffects(); });
}

void cEffectEditorScreen::RebuildInstances() const
{
    if (!m_CurrentEffect)
        return;
    m_CurrentEffect->LoadResources();
    ForEachInstance([](cEffect& effect) { effect.RebuildSubEffects(); });
}

void cEffectEditorScreen::SetInstanceTime(float fraction) const
{
    ForEachInstance([&](cEffect& effect) {
        const float wanted = fraction * effect.GetDefinition().m_duration;
        const float elapsed = effect.GetTime() - effect.GetStartTime();
        effect.AddHeadStart((wanted - elapsed) / EFFECT_UNITS_PER_SECOND);
    });
}

void cEffectEditorScreen::StartInstances() const
{
    ForEachInstance([](cEffect& effect) { effect.Start(false); });
}

void cEffectEditorScreen::OnKFKeyFramer()
{
    // A field of the key framer that held no number changed no key.
    if (auto* framer = KindCast<cVellocKeyFramer>(Control("KFKeyFramer")))
        if (const std::optional<CString> refused = framer->TakeRefusedText())
        {
            Confirm("Not taken: " + WhyNotANumber(refused->View()));
            return;
        }
    if (m_CurrentItem)
        m_CurrentItem->Apply();
}

bool cEffectEditorScreen::ChooseFiles(tArray<CString>& files, const CString& title, const CString& extension,
                                      bool multiple)
{
    return m_FileChooser->ChooseFiles(files, title, extension, multiple);
}

void cEffectEditorScreen::UseListFileChooser()
{
    if (m_Screen)
        SetFileChooser(std::make_unique<cListFileChooser>(*m_Screen, [this] { OnKFKeyFramer(); }));
}

// The list chooser's controls lie on this screen, which hands their events on while that chooser is in use.

void cEffectEditorScreen::OnFCListBox()
{
    if (auto* list = dynamic_cast<cListFileChooser*>(m_FileChooser.get()))
        list->OnRow();
}

void cEffectEditorScreen::OnFCOkButton()
{
    if (auto* list = dynamic_cast<cListFileChooser*>(m_FileChooser.get()))
        list->OnOk();
}

void cEffectEditorScreen::OnFCCancelButton()
{
    m_FileChooser->Cancel();
}

void cEffectEditorScreen::SetFileChooser(std::unique_ptr<cFileChooser> chooser)
{
    if (m_FileChooser)
        m_FileChooser->Cancel();
    m_FileChooser = chooser ? std::move(chooser) : std::make_unique<cFileChooser>();
}
