#include "game/GUI/EffectEditor/EESubEffect.h"

#include "game/GUI/EffectEditor/EEVarItem.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "game/Effects/BaseSubEffect.h"

cEffectEditorScreen::cEESubEffect::cEESubEffect(cEffectEditorScreen& screen, const CString& name,
                                                cBaseSubEffect& subEffect)
    : cEENode(name), m_EditorScreen(screen), m_SubEffect(subEffect)
{
    auto* caption = KindCast<cVellocText>(screen.Control("APPText"));
    auto* list = KindCast<cVellocListBox>(screen.Control("APPListBox"));
    const tRef<cEEContainer> root = MakeRef<cEEContainer>(screen, caption, list, subEffect.m_type.Get());
    const tRef<cEEContainer> params = MakeRef<cEEContainer>(screen, caption, list, "Param");
    const tRef<cEEContainer> anim = MakeRef<cEEContainer>(screen, caption, list, "Anim");
    root->AddChild(params);
    root->AddChild(anim);
    FillParamContainer(*params, subEffect.m_params);
    FillParamContainer(*anim, subEffect.m_anim);
    m_PanelRoot = root;
    m_PanelNode = root.Get();
}

void cEffectEditorScreen::cEESubEffect::FillParamContainer(cEEContainer& folder, const Effect::cVarSection& section)
{
    folder.AddChild(MakeRef<cEEBack>());
    for (const auto& item : section.GetItems())
    {
        if (!item->m_Listed)
            continue;
        if (auto* inner = dynamic_cast<const Effect::cVarSection*>(item.get()))
        {
            const tRef<cEEContainer> child =
                MakeRef<cEEContainer>(m_EditorScreen, KindCast<cVellocText>(m_EditorScreen.Control("APPText")),
                                      KindCast<cVellocListBox>(m_EditorScreen.Control("APPListBox")), item->GetName());
            FillParamContainer(*child, *inner);
            folder.AddChild(child);
        }
        else
            folder.AddChild(MakeRef<cEEVarItem>(m_EditorScreen, item->GetName(), *item, m_SubEffect));
    }
}

void cEffectEditorScreen::cEESubEffect::SetName(const CString& name)
{
    cEENode::SetName(name);
    m_SubEffect.m_name = name;
}

void cEffectEditorScreen::cEESubEffect::AppendTo(cIASection& section)
{
    CString name = m_SubEffect.m_name;
    name.Trim();
    m_SubEffect.WriteParameters(section.AddSection(name));
}

void cEffectEditorScreen::cEESubEffect::Save()
{
    if (m_Parent)
        m_Parent->Save();
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEESubEffect::Select(int row)
{
    Hide();
    if (!m_Parent)
        return nullptr;
    cEENode* parent = m_Parent;
    parent->Show();
    return parent->Select(row);
}

cEffectEditorScreen::cEENode* cEffectEditorScreen::cEESubEffect::Show()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    m_SubEffect.m_selected = true;
    screen.SetShown({"APPImage", "APPScrollBar", "SESNameImage", "SESNameText", "SESNameEditField"}, true);
    if (auto* field = KindCast<cVellocEditField>(screen.Control("SESNameEditField")))
    {
        field->SetText(m_SubEffect.m_name);
        field->MoveCaretToEnd();
    }
    if (m_Parent)
        m_Parent->Show();
    if (screen.m_CurrentItem)
        screen.m_CurrentItem->Hide();
    m_PanelNode->Show();
    screen.m_CurrentSubEffect = &m_SubEffect;
    screen.m_CurrentItem = m_PanelNode;
    return this;
}

void cEffectEditorScreen::cEESubEffect::Hide()
{
    cEffectEditorScreen& screen = m_EditorScreen;
    m_SubEffect.m_selected = false;
    screen.SetShown({"APPImage", "APPScrollBar", "SESNameImage", "SESNameText", "SESNameEditField"}, false);
    if (screen.m_CurrentItem)
        screen.m_CurrentItem->Hide();
    screen.m_CurrentSubEffect = nullptr;
    if (screen.m_CurrentItem)
        m_PanelNode = screen.m_CurrentItem;
    screen.m_CurrentItem = nullptr;
    if (m_Parent)
        m_Parent->Hide();
}
