#pragma once

// The camera locator: a camera on the cutting head behind a frame grabber. It snaps grey
// frames and finds a registration mark around the image centre by an edge search on a
// smoothed copy of the frame, keeps an annotated colour copy of the last search for the mark
// test, shows live video for the mark dialog and saves frames as TIFF files.
//
// The mark search: the smoothed value of a pixel is the mean of the 12 x 12 block around it,
// computed only for the pixels a search looks at. The noise inside the mark (the spread of the
// smoothed values in a 16 x 16 window at the centre) sets the threshold; a row and a column
// through the centre are scanned for the first places, left and right (up and down), where
// the difference of the smoothed values 5 pixels to either side exceeds it. The mark must be
// a roughly square spot with those edges clear of the border, centred where the scans meet.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/camera/FrameGrabber.h"
#include "platform/ui/CDCTypes.h"
#include "production/core/Locator.h"

class CDC;

// Where an image of width x height is drawn into the rectangle (left, top, right, bottom):
// never enlarged, its aspect kept, centred.
CRect FitImageRect(int32_t width, int32_t height, const CRect& target);

// Where live video of width x height goes into a rectangle of rw x rh: fitted (possibly
// enlarged), its aspect kept, centred along the longer side.
CRect FitVideoRect(int32_t width, int32_t height, int32_t rw, int32_t rh);

class Pixci : public Locator {
public:
    // Edges of the last scans, in the order the strengths are kept.
    enum Edge : int32_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };
    // Images larger than this on either side are refused (no grabber delivers them).
    static constexpr int32_t kMaxSide = 8192;

    // A camera without a grabber cannot be opened.
    explicit Pixci(std::unique_ptr<FrameGrabber> grabber);
    ~Pixci() override;

    int32_t GetKind() const override { return kKindCamera; }
    void GetImageSize(int32_t& width, int32_t& height) const override;
    // Opens the grabber in the video format of the environment's "PIXCI" ("NTSC" when unset);
    // a failure is shown to the operator and the camera stays closed.
    bool Open() override;
    bool Close() override;
    // Live frames for window; they are painted by whoever shows the window (PaintLive).
    bool BeginDirectVideo(CWnd* window, const CRect* rect) override;
    bool EndDirectVideo() override;
    FindMarkResult FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height, bool draw,
                            int32_t mode) override;

    // A new grey frame, or an empty one while live video is on or when none came; width and
    // height are the frame's.
    std::vector<uint8_t> Snap(int32_t& width, int32_t& height);
    // Draws a frame buffer (1 the snapped frame, 2 the annotated copy) into the rectangle,
    // never enlarged, centred. False when there is nothing to draw.
    bool RenderTo(CameraBuffer buffer, CDC& dc, int32_t left, int32_t top, int32_t right,
                  int32_t bottom);
    // Saves a frame buffer as a TIFF file; refused while live video is on; a failure is shown.
    bool SaveTiff(CameraBuffer buffer, const std::filesystem::path& path);
    // The newest live frame into the rectangle recorded by BeginDirectVideo; false when none
    // has come yet or live video is off.
    bool PaintLive(CDC& dc);

    // The steps of the search, on the frame FindMark snapped.
    uint8_t CentreContrast(int32_t halfSize);
    uint8_t LocalAverage(int32_t x, int32_t y, int32_t halfSize) const;
    void ScanRow(uint8_t threshold, int32_t x0, int32_t y, int32_t& left, int32_t& right);
    void ScanColumn(uint8_t threshold, int32_t x, int32_t y0, int32_t& top, int32_t& bottom);
    bool TestMark(uint8_t threshold, int32_t& left, int32_t& right, int32_t& top, int32_t& bottom);
    // The annotated colour copy of the image into frame buffer 2; with mode 1 the box of the
    // edges and the cross at its centre (green when found, red when not) and a blue ring at
    // the image centre. Every painted pixel is clipped to the image.
    void DrawEdges(int32_t left, int32_t right, int32_t top, int32_t bottom, bool found,
                   int32_t mode);

    // The spread of the smoothed values at the centre, and the gradients at the four edges
    // (0 for a side without an edge), of the last search.
    uint8_t GetContrast() const { return contrast_; }
    const std::array<uint8_t, 4>& GetEdgeStrengths() const { return edgeStrength_; }
    // The annotated copy last written, 3 bytes a pixel in blue, green, red order.
    const std::vector<uint8_t>& GetAnnotated() const { return annotated_; }
    bool IsDirectVideoOn() const { return directVideo_; }

private:
    // A new grey frame into image, which keeps its room when it has enough.
    bool SnapInto(std::vector<uint8_t>& image, int32_t& width, int32_t& height);
    // The smoothed value at (x, y), computed at its first use.
    uint8_t Smoothed(int32_t x, int32_t y);
    // The first index from start in direction step whose gradient exceeds threshold, or the
    // index past the end.
    static int32_t FirstAbove(const std::vector<uint8_t>& profile, uint8_t threshold, int32_t start,
                              int32_t step);
    void ReleaseImage();

    std::unique_ptr<FrameGrabber> grabber_;
    std::vector<uint8_t> image_;
    std::vector<uint8_t> smoothed_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint8_t contrast_ = 0;
    std::array<uint8_t, 4> edgeStrength_{};
    std::vector<uint8_t> annotated_;
    int32_t annotatedWidth_ = 0;
    int32_t annotatedHeight_ = 0;

    // Live video: the rectangle it goes into, and the newest frame from the grabber's thread.
    bool directVideo_ = false;
    CRect liveRect_;
    std::mutex liveMutex_;
    CameraFrame liveFrame_;
};
