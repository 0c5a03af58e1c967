#include "game/GUI/EffectEditor/EEEffect.h"

#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/GUI/EffectEditor/EECreateSubEffect.h"
#include "game/GUI/EffectEditor/EESubEffect.h"

#include <exception>

namespace
{
cVellocText* Caption(const cEffectEditorScreen& screen)
{
    return KindCast<cVellocText>(screen.Control("SESText"));
}

cVellocListBox* List(const cEffectEditorScreen& screen)
{
    return KindCast<cVellocListBox>(screen.Control("SESListBox"));
}
} // namespace

cEffectEditorScreen::cEEEffectServer::cEEEffectServer(cEffectEditorScreen& screen, const CString& name,
                                                      cBaseEffectServer& server)
    : cEEListNode(screen, Caption(screen), List(screen), name), m_Server(server)
{
    cEEEffectServer::Rebuild();
}

void cEffectEditorScreen::cEEEffectServer::Rebuild()
{
    RemoveAllChildren();
    m_RowTexts.clear();
    m_SavedSelection = -1;
    m_SavedScroll = 0;
    AddChild(MakeRef<cEEBack>());
    m_RowTexts.push_back(cEEBack::BACK_NAME);
    for (cEffectSlot& slot : m_Server.m_slots)
    {
        cBaseEffect* definition = nullptr;
        try
        {
            definition = &slot.GetDefinition();
        }
        catch (const std::exception&)
        {
            // A damaged effect file leaves its slot out; the rest of the type stays editable.
            continue;
        }
        AddChild(m_EditorScreen.GetEffectNode(*definition));
        m_RowTexts.push_back(slot.m_key);
    }
}

CString cEffectEditorScreen::cEEEffectServer::GetRowText(int row) const
{
    return m_RowTexts[row];
}

cEffectEditorScreen::cEEEffect::cEEEffect(cEffectEditorScreen& screen, const CString& name, cBaseEffect& effect)
    : cEEListNode(screen, Caption(screen), List(screen), name), m_Effect(effect)
{
    cEEEffect::Rebuild();
}

void cEffectEditorScreen::cEEEffect::Rebuild()
{
    RemoveAllChildren();
    m_SavedSelection = -1;
    m_SavedScroll = 0;
    AddChild(MakeRef<cEEBack>());
    if (m_EditorScreen.m_CreateNode)
        AddChild(m_EditorScreen.m_CreateNode);
    for (const auto& subEffect : m_Effect.m_subEffectDefs)
        AddChild(MakeRef<cEESubEffect>(m_EditorScreen, subEffect->m_name, *subEffect));
}

void cEffectEditorScreen::cEEEffect::Save()
{
    m_Effect.Save();
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEEEffect::Show()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    screen.SetShown({"SESTimeImage", "SESTimeScaleButton", "SESTimeText", "SESTimeEditField"}, true);
    if (auto* field = KindCast<cVellocEditField>(screen.Control("SESTimeEditField")))
    {
        field->SetText(CStringFormat("%.2f", m_Effect.m_duration / 100));
        field->MoveCaretToEnd();
    }
    cEEListNode::Show();
    screen.m_CurrentEffect = &m_Effect;
    screen.SetShown({"TSImageL", "TSImageR", "TSImageM", "TSHorizontalScrollBar"}, true);
    screen.FocusCameraOnEffect();
    return this;
}

void cEffectEditorScreen::cEEEffect::Hide()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    cEEListNode::Hide();
    screen.SetShown({"SESTimeImage", "SESTimeScaleButton", "SESTimeText"}, false);
    if (auto* field = KindCast<cVellocEditField>(screen.Control("SESTimeEditField")))
        field->SetText({});
    screen.SetShown("SESTimeEditField", false);
    screen.m_CurrentEffect = nullptr;
    screen.m_CurrentSubEffect = nullptr;
    screen.SetShown({"TSImageL", "TSImageR", "TSImageM", "TSHorizontalScrollBar"}, false);
}
