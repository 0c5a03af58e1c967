#pragma once

class cOcclusionMarkerQueue;

/// Learns whether a point can be seen: give it to cScene::AddOcclusionMarker, and ask it in the next frame. It may be
/// destroyed at any time.
class cOcclusionMarker
{
public:
    cOcclusionMarker() = default;
    cOcclusionMarker(const cOcclusionMarker&) = delete;
    cOcclusionMarker& operator=(const cOcclusionMarker&) = delete;
    ~cOcclusionMarker() { Withdraw(); }

    /// The result of the last test; false before the first. Right after the scene has drawn, this waits for the device.
    bool IsVisible() const;

    /// Overrules any test that is queued or under way.
    void SetVisible(bool visible);

private:
    friend class cOcclusionMarkerQueue;

    void Withdraw();

    cOcclusionMarkerQueue* m_Queue = nullptr; ///< Set while m_Entries is not 0.
    int m_Entries = 0;
    bool m_Visible = false;
};
