#include "tools/Quillmere/Windows/Dialogs/HelpDlg.h"

#include "COMMON/System/Version.h"
#include "tools/Common/WxStrings.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr const char* HELP_TEXT = "Quillmere\n"
                                  "%s\n"
                                  "\n"
                                  "\n"
                                  "Ins\tInsert new element\n"
                                  "Del\tDelete selected element\n"
                                  "C\tCopy selected element to the end of the \"tree\"\n"
                                  "F3\tSearch\n"
                                  "F4\tKey-Frame Editor\n"
                                  "F5\tKey Scale\n"
                                  "F6\tTime Scale\n"
                                  "F7\tMove selected element up\n"
                                  "F8\tMove selected element down\n"
                                  "F11\tSet lifetime of selected element\n"
                                  "F12\tSet REM for selected element\n"
                                  "SPACE\tKey-Frame Editor\n"
                                  "\n"
                                  "Left mouse click + DragAndDrop\t\tCopy selected element\n"
                                  "Right mouse click + DragAndDrop\t\tCut&Paste selected element\n"
                                  "\n"
                                  "Conditions relate to commands on the SAME level!\n"
                                  "\n"
                                  "Variable types:\n"
                                  "$Text\t%%Numeric\t\t!Coordinate\t^Logic\t@Entity\n"
                                  "\"text\"\t%%12\t\t[0,0,0]\t\ttrue\n"
                                  "\t\t\t\t\tfalse\n"
                                  "\n"
                                  "Variable names must not be put between \"  \"! ";
} // namespace

CHelpDlg::CHelpDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Help")
{
    auto* list = new wxStaticText(this, wxID_ANY, {});
    list->SetFont(wxFontInfo(GetFont().GetPointSize()).Family(wxFONTFAMILY_TELETYPE));
    list->SetLabelText(ToWx(CStringFormat(HELP_TEXT, cVersion::GetFileVersion())));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, wxSizerFlags().TripleBorder());
    sizer->Add(CreateStdDialogButtonSizer(wxOK), wxSizerFlags().Center().DoubleBorder(wxBOTTOM));
    SetSizerAndFit(sizer);
    CentreOnParent();
}
