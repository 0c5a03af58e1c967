#include "tools/Paramscope/ParamscopeDoc.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Paramscope/ParamFile.h"
#include "tools/Paramscope/ParamText.h"
#include "tools/Paramscope/Texts.h"

CString CParamscopeDoc::ShowParamFile(const std::filesystem::path& file)
try
{
    ForgetCurrentFile();
    cIASection root;
    for (const CString& warning : LoadBinFile(file, root))
        TellUser(warning);

    CString text = WriteParamText(root);
    if (ReadsBackDifferently(text, root))
        TellUser(Texts::MISLEADING_TEXT);
    else
        SetCurrentFile(file);
    return text;
}
catch (const cSyntaxError& error)
{
    TellUser(CStringFormat(Texts::UNSHOWABLE_TEXT, file.string(), error.what()));
    return {};
}
catch (const cFileOpenException&)
{
    TellUser(CStringFormat(Texts::CANNOT_OPEN, file.string()));
    return {};
}
catch (const cFileException& error)
{
    TellUser(CStringFormat("%s\n%s", Texts::INVALID_FILE_TYPE, error.GetText()));
    return {};
}

bool IsShowableParamFile(const std::filesystem::path& file)
{
    if (IsBinaryParamFile(file))
        return true;
    TellUser(CStringFormat("%s\n%s", Texts::INVALID_FILE_TYPE, file.string()));
    return false;
}

Os::eAnswer TellUser(const CString& text, Os::eButtons buttons)
{
    return Os::ShowMessageBox({Texts::TITLE, text.Str(), Os::eSeverity::Warning, buttons});
}
