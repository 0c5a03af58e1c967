#pragma once

enum class eResourceString
{
    ClassName = 40216,
    LongDescription = 40220,
    ShortDescription = 40221,
    Author = 40222,
    Copyright = 40223,
    MessageCaption = 40229,
    Category = 40231,
    LibraryDescription = 40232,
    NoData = 40233,
    CannotCreateFile = 40234,
    WriteError = 40235,
};

/// A text of the plug-in's string table; null when it has none of that number.
const char* GetResourceString(eResourceString id);
