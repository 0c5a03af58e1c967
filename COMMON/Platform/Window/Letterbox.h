#pragma once

struct cPixelPoint
{
    int m_X = 0;
    int m_Y = 0;

    bool operator==(const cPixelPoint&) const = default;
};

struct cPixelSize
{
    int m_Width = 0;
    int m_Height = 0;

    bool operator==(const cPixelSize&) const = default;
};

/// Where a picture lies when it is shown in the middle of a window, as large as its shape allows.
class cLetterbox
{
public:
    cLetterbox(cPixelSize picture, cPixelSize window);

    cPixelPoint Corner() const { return m_Corner; }
    cPixelSize Size() const { return m_Size; }

    /// The picture's pixel that is shown at a window's; beside the picture, the nearest.
    cPixelPoint ToPicture(cPixelPoint inWindow) const;
    cPixelPoint ToWindow(cPixelPoint inPicture) const;

private:
    cPixelSize m_Picture;
    cPixelSize m_Size;
    cPixelPoint m_Corner;
};
