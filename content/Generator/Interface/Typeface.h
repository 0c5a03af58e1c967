#pragma once

#include "content/Generator/Pictures/Canvas.h"

#include <memory>
#include <string>
#include <string_view>

struct FT_FaceRec_;
struct FT_LibraryRec_;

/// An outline font that draws single letters.
class cTypeface
{
public:
    struct cLetter
    {
        cCanvas m_Ink; ///< White, and no larger than it needs to be.
        int m_Rise;    ///< Of the ink's top above the baseline.
        int m_Advance;
        int m_Bearing = 0; ///< Of the ink's left edge right of the pen.
    };

    /// A file of the typeface's folder. Throws if it cannot be read.
    explicit cTypeface(const std::string& fileName);

    /// `size` is the em in pixels. Level edges always fall on whole pixels; with `crisp`, so do upright ones.
    cLetter Draw(char32_t character, int size, bool crisp, float widthFactor = 1) const;

    /// A line of Latin-1 text in white, each letter `tracking` pixels further from the last than the face sets it. The
    /// ink is as wide as the line and reaches from its highest letter's top to its lowest letter's bottom.
    cLetter DrawLine(std::string_view text, int size, int tracking = 0) const;

private:
    struct cCloser
    {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    std::unique_ptr<FT_LibraryRec_, cCloser> m_Library;
    std::unique_ptr<FT_FaceRec_, cCloser> m_Face;
};
