#pragma once

#include "game/GUI/EffectEditor/EEListNode.h"

class cBaseEffectServer;

/// The effects of one entity type, a row for each of its slots in slot order, under the slot's key.
class cEffectEditorScreen::cEEEffectServer final : public cEEListNode
{
public:
    /// The slots' definitions are loaded here; a slot whose file cannot be loaded is left out.
    cEEEffectServer(cEffectEditorScreen& screen, const CString& name, cBaseEffectServer& server);

    void Rebuild() override;
    void SortChildren() override {}

private:
    CString GetCaption() const override { return "Effect List"; }
    CString GetRowText(int row) const override;

    cBaseEffectServer& m_Server;
    std::vector<CString> m_RowTexts; ///< ".. BACK", then the keys of the listed slots.
};

/// One effect definition, a row for each sub-effect in file order. One node stands for a definition wherever it is
/// listed. Shown, it offers the duration and the time slider, and takes the camera to the nearest running copy.
class cEffectEditorScreen::cEEEffect final : public cEEListNode
{
public:
    cEEEffect(cEffectEditorScreen& screen, const CString& name, cBaseEffect& effect);

    void Rebuild() override;
    void Save() override;
    cEENode* Show() override;
    void Hide() override;
    void SortChildren() override {}

    cBaseEffect& GetEffect() const { return m_Effect; }

private:
    CString GetCaption() const override { return "SubEffect List"; }

    cBaseEffect& m_Effect;
};
