#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/GUI/EffectEditor/EECreateSubEffect.h"
#include "game/GUI/EffectEditor/EESubEffect.h"

// Deleting a sub-effect, copying one from the library into an effect, and adding one to the library.

void cEffectEditorScreen::OnSESDeleteButton()
{
    auto* node = dynamic_cast<cEESubEffect*>(m_CurrentNode);
    if (!m_CurrentSubEffect || !node || !node->m_Parent)
        return;
    const cBaseSubEffect* subEffect = &node->GetSubEffect();
    // The parent's list holds the node, so it lives until it is taken from there.
    m_CurrentNode = node->Leave();
    m_CurrentNode->Hide();
    m_CurrentNode->RemoveChild(node);
    m_CurrentNode->Show();
    if (!m_CreateMode && m_CurrentEffect)
    {
        // The library loses the entry only when its list is saved.
        m_CurrentEffect->RemoveSubEffect(subEffect);
        RebuildInstances();
    }
    UpdatePanels();
    Confirm("Delete");
}

void cEffectEditorScreen::OnSESCreateButton()
{
    if (!m_CurrentEffect || !m_CurrentSubEffect || !m_CreateMode || !m_CreateNode)
        return;
    cBaseEffect* target = m_CreateNode->GetTargetEffect();
    if (!target || !m_CurrentNode)
        return;
    if (target->m_subEffectDefs.GetCount() >= cBaseEffect::MAX_SUB_EFFECTS)
    {
        // The file could not be read again with more.
        Confirm(CStringFormat("An effect may have at most %i sub-effects", cBaseEffect::MAX_SUB_EFFECTS));
        return;
    }
    std::unique_ptr<cBaseSubEffect> copy = m_CurrentSubEffect->Clone();
    cEENode* library = m_CurrentNode->Leave();
    cEENode* effectNode = library ? library->Leave() : nullptr;
    if (!effectNode)
        return;
    effectNode->Hide();
    effectNode->AddChild(MakeRef<cEESubEffect>(*this, copy->m_name, *copy));
    m_CurrentNode = effectNode->Show();
    m_CurrentNode = effectNode->Select(effectNode->GetChildCount() - 1);
    if (m_CurrentEffect)
    {
        m_CurrentEffect->m_subEffectDefs.Add(std::move(copy));
        RebuildInstances();
    }
    UpdatePanels();
    Confirm("Create");
}

void cEffectEditorScreen::OnSESLibButton()
{
    if (!m_CurrentSubEffect || m_CreateMode || !m_CurrentNode)
        return;
    cEENode* library = m_CurrentNode->m_Parent ? m_CurrentNode->m_Parent->FindChild(cEECreateSubEffect::NAME) : nullptr;
    if (auto* entries = dynamic_cast<cEECreateSubEffect*>(library))
        entries->AddEntry(m_CurrentSubEffect->Clone());
    Confirm("Add to library");
}
