#include "tests/game/Entities/Support/AdvisorFiles.h"

#include "game/GameLogic/Messages.h"
#include "game/Settings/GameParameters.h"
#include "tests/COMMON/Graphics/Support/GraphicsFiles.h"

void Testing::WriteAdvisorMessages(std::initializer_list<const char*> identifiers, const std::string& extraKeys)
{
    std::string definitions;
    for (const char* identifier : identifiers)
        definitions += std::string("[") + identifier + "]\n{\n    Text = \"" + identifier +
                       " ^0 ^1\"\n    Model = \"\"\n" + extraKeys + "}\n";
    WriteIndexedFile("game_inf/messages/messages.inf", definitions);
    WriteIndexedFile("game_inf/messageinitials.inf", "[Initials]\n{\n    ING = \"Adviser\"\n}\n");
    cMessages::Get().LoadDefinitions();
    cGameParameters::Get().ShowMessages = true;
}
