#pragma once

#include "COMMON/Nomfc/CString.h"
#include "content/Generator/Layout/InterfaceModel.h"
#include "content/Generator/Layout/Look.h"

#include <memory>
#include <string>
#include <vector>

class cInfAnalyzer;
class cIASection;

/// The interface as its authors describe it: a list of the screens in the order in which they lie, and a file for
/// each screen in the grammar of the interface description, with a few keys of the generator's own that say how its
/// controls look and which models it needs. From these it writes the description that the game reads, and orders the
/// pictures and models that this names, so that names, places and tracks cannot drift apart.
/// content/interface/README.md describes the keys.
class cLayout
{
public:
    /// Reads the folder's Interface.layout and every screen that it lists. A missing file, a screen file that does
    /// not hold its screen, and a control that names what does not exist throw a cException that names them.
    explicit cLayout(const std::string& folder);
    ~cLayout();

    cLayout(const cLayout&) = delete;
    cLayout& operator=(const cLayout&) = delete;

    /// The text of inf/velloc/velloc.in2.
    CString Describe() const;

    /// Each picture once, however many controls show it.
    const std::vector<cLookOrder>& GetPictures() const { return m_Pictures; }
    const std::vector<cModelPlan>& GetModels() const { return m_Models; }

private:
    void ReadScreen(const std::string& folder, const CString& name);
    void WriteScreen(const cIASection& screen, cIASection& target);
    void WriteControl(const cIASection& control, const cIASection& screen, cIASection& target);
    void ApplyLook(const cIASection& control, cIASection& target);
    void CheckControl(const cIASection& control, const cIASection& screen) const;
    /// Two hot keys of one screen may share neither a name nor their keys, in any order.
    void CheckHotKeys(const cIASection& screen) const;
    void CheckTracks(const cIASection& block, const cIASection& screen) const;
    const cModelPlan* FindModel(std::string_view file) const;
    /// A picture that the game draws by itself, where the layout says.
    void OrderPicture(const cIASection& block);
    void Order(cLookOrder picture);

    std::vector<std::unique_ptr<cInfAnalyzer>> m_Files;
    const cIASection* m_ToolTip = nullptr;
    std::vector<const cIASection*> m_Screens;
    std::vector<cLookOrder> m_Pictures;
    std::vector<cModelPlan> m_Models;
    std::unique_ptr<cIASection> m_Description;
};
