#pragma once

#include "game/GUI/EffectEditor/EEListNode.h"

#include <memory>
#include <vector>

/// ".. CREATE": the library of ready-made sub-effects, listed in every effect. While it is shown the editor is in
/// create mode and edits the library, and a chosen entry can be copied into the effect that the library was entered
/// from. Its list is saved to the library file as it stands, entries added or deleted included.
class cEffectEditorScreen::cEECreateSubEffect final : public cEEListNode
{
public:
    static constexpr const char* NAME = ".. CREATE";

    explicit cEECreateSubEffect(cEffectEditorScreen& screen);
    ~cEECreateSubEffect() override;

    /// A library that cannot be read lists ".. CANCEL" alone.
    void Rebuild() override;
    void Save() override;
    cEENode* Show() override;
    void Hide() override;

    /// Lists the sub-effect last, and keeps it while the list is not built again.
    void AddEntry(std::unique_ptr<cBaseSubEffect> subEffect);

    cBaseEffect* GetLibrary() const { return m_Library; }
    cBaseEffect* GetTargetEffect() const { return m_TargetEffect; }

private:
    CString GetCaption() const override { return "Create SubEffect"; }

    cBaseEffect* m_TargetEffect = nullptr;
    cBaseEffect* m_Library = nullptr;
    std::vector<std::unique_ptr<cBaseSubEffect>> m_AddedEntries; ///< Not in the library definition.
};
