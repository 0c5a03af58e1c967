#include "COMMON/Velloc/ControlFactory.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/Controls/VellocButton.h"
#include "COMMON/Velloc/Controls/VellocCheckBox.h"
#include "COMMON/Velloc/Controls/VellocComboBox.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocHorizontalScrollBar.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "COMMON/Velloc/Controls/VellocLongText.h"
#include "COMMON/Velloc/Controls/VellocModel.h"
#include "COMMON/Velloc/Controls/VellocPopupMenu.h"
#include "COMMON/Velloc/Controls/VellocProgressBar.h"
#include "COMMON/Velloc/Controls/VellocRadioButton.h"
#include "COMMON/Velloc/Controls/VellocScene.h"
#include "COMMON/Velloc/Controls/VellocScrollBar.h"
#include "COMMON/Velloc/Controls/VellocSlider.h"
#include "COMMON/Velloc/Controls/VellocSpinner.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Controls/VellocTextButton.h"
#include "COMMON/Velloc/Controls/VellocToggleButton.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
template <class Control> std::unique_ptr<cVellocControl> Make(const cIASection& block, cVellocScreen& screen, int index)
{
    return std::make_unique<Control>(block, screen, index);
}

struct cControlType
{
    std::string_view m_Name;
    decltype(&Make<cVellocControl>) m_Make;
};

constexpr cControlType CONTROL_TYPES[] = {
    {"Button", Make<cVellocButton>},
    {"CheckBox", Make<cVellocCheckBox>},
    {"ComboBox", Make<cVellocComboBox>},
    {"EditField", Make<cVellocEditField>},
    {"HorizontalScrollBar", Make<cVellocHorizontalScrollBar>},
    {"Image", Make<cVellocImage>},
    {"KeyFramer", Make<cVellocKeyFramer>},
    {"ListBox", Make<cVellocListBox>},
    {"LongText", Make<cVellocLongText>},
    {"Model", Make<cVellocModel>},
    {"PopupMenu", Make<cVellocPopupMenu>},
    {"ProgressBar", Make<cVellocProgressBar>},
    {"RadioButton", Make<cVellocRadioButton>},
    {"Scene", Make<cVellocScene>},
    {"ScrollBar", Make<cVellocScrollBar>},
    {"Slider", Make<cVellocSlider>},
    {"Spinner", Make<cVellocSpinner>},
    {"Text", Make<cVellocText>},
    {"TextButton", Make<cVellocTextButton>},
    {"ToggleButton", Make<cVellocToggleButton>},
};
} // namespace

std::unique_ptr<cVellocControl> CreateControl(const cIASection& block, cVellocScreen& screen, int index)
{
    const cIAItem* typeItem = block.GetItem("type");
    if (!typeItem)
        return nullptr;

    for (const cControlType& type : CONTROL_TYPES)
    {
        if (typeItem->GetString() == type.m_Name)
            return type.m_Make(block, screen, index);
    }
    DebugLog.Write("Control %s of screen %s has the unknown type \"%s\"", block.GetName(), screen.m_Name,
                   typeItem->GetString());
    return nullptr;
}
