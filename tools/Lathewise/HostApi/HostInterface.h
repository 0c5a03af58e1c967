#pragma once

#include <cstdint>
#include <string_view>

/// What a plug-in may ask of the program that has loaded it.
class cHostInterface
{
public:
    virtual ~cHostInterface() = default;

    virtual void ShowMessage(std::string_view caption, std::string_view text) = 0;

    /// Called for each line that the plug-in adds to its log.
    virtual void ShowLogLine(std::string_view line) = 0;

    /// The progress window has two lines: what is being done, and how far it has come.
    virtual void OpenProgressWindow(std::string_view title) = 0;
    virtual void ShowProgress(std::string_view activity, std::string_view figure) = 0;
    virtual void CloseProgressWindow() = 0;

    /// Seconds since 1 January 1970.
    virtual uint32_t GetCalendarTime() const = 0;
    virtual uint32_t GetRandomSeed() const = 0;
};
