#pragma once

#include "content/Generator/Pictures/Canvas.h"

#include <memory>
#include <string>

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
    };

    /// A file of the typeface's folder. Throws if it cannot be read.
    explicit cTypeface(const std::string& fileName);

    /// `size` is the em in pixels. Level edges always fall on whole pixels; with `crisp`, so do upright ones.
    cLetter Draw(char32_t character, int size, bool crisp, float widthFactor = 1) const;

private:
    struct cCloser
    {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    std::unique_ptr<FT_LibraryRec_, cCloser> m_Library;
    std::unique_ptr<FT_FaceRec_, cCloser> m_Face;
};
