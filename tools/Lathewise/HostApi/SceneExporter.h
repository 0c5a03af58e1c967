#pragma once

#include <cstdint>

class cHostInterface;
struct cHostScene;

inline constexpr uint32_t EXPORT_OPTION_SELECTED_ONLY = 1;

/// Writes the host's scene in some file format.
class cSceneExporter
{
public:
    virtual ~cSceneExporter() = default;

    virtual int ExtCount() const = 0;
    virtual const char* Ext(int index) const = 0;
    virtual const char* LongDesc() const = 0;
    virtual const char* ShortDesc() const = 0;
    virtual const char* AuthorName() const = 0;
    virtual const char* CopyrightMessage() const = 0;
    virtual const char* OtherMessage1() const { return ""; }
    virtual const char* OtherMessage2() const { return ""; }
    virtual unsigned Version() const = 0;
    virtual void ShowAbout(cHostInterface&) const {}

    /// Returns 1 for success and 0 for failure.
    virtual int DoExport(const char* fileName, const cHostScene& scene, cHostInterface& host, bool suppressPrompts,
                         uint32_t options) = 0;
    virtual bool SupportsOptions(int extension, uint32_t options) const = 0;
};
