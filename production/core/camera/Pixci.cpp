/*
 * Runs a camera through one FrameGrabber and finds a registration mark in its pictures. FindMark
 * snaps a grey frame into image_, takes a threshold from the centre, scans a row and a column for
 * edges, and hands back the offset of the mark. The smoothed values it needs are computed on
 * demand and kept in smoothed_ for that one frame. Live video and snapping exclude each other
 * through directVideo_, and the live frame is the one piece of state shared with the grabber's
 * callback, under liveMutex_. Open has to succeed before a snap or live video can.
 */
#include "production/core/camera/Pixci.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "common/core/Messages.h"
#include "platform/camera/CameraError.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Constants.h"
#include "platform/ui/DrawingObjects.h"
#include "platform/ui/UiHost.h"
#include "resources/production/ProductionIds.h"

using namespace dravon_ids;

namespace {

// The contrast window's half size, the smoothing block's half size, and what the threshold
// adds to the noise.
constexpr int32_t kCentreHalfSize = 8;
constexpr int32_t kSmoothHalfSize = 6;
// With a perfectly even centre the threshold is just this margin, and since the search compares
// with "greater than", a gradient must reach 6 to count as an edge.
constexpr int32_t kThresholdMargin = 5;
// A scan's gradient is taken between points this far apart, and this many entries at each end
// of the profile stay walls.
constexpr int32_t kGradientSpan = 10;
// Half of kGradientSpan: the difference between points i - 10 and i is stored at i - 5, midway
// between them. Change one and the other has to follow, or the edges shift and the walls no longer
// match the entries left unfilled.
constexpr int32_t kWall = 5;
// The re-centred scans may move the centre by this much at most.
constexpr int32_t kMaxShift = 10;
// Besides rejecting specks, this keeps zero out of the divisions in TestMark's shape test.
constexpr int32_t kMinExtent = 8;

// Blue, green, red.
struct Bgr {
    uint8_t b, g, r;
};
constexpr Bgr kFoundColour{0, 255, 0};
constexpr Bgr kMissedColour{0, 0, 255};
constexpr Bgr kRingColour{255, 0, 0};

// Without a UI host nothing is shown, so callers report the failure through their return value as
// well.
void CameraWarning(const std::string& text) {
    if (ui::UiHost* host = ui::CurrentHost()) {
        host->messageBox(LoadResString(kStrCameraInterface), text, MB_OK | MB_ICONWARNING);
    }
}

// The first snprintf only measures, the second writes; its extra byte is the terminator, which
// falls on the string's own. The resource text must hold one string placeholder, as the compiler
// cannot check a format loaded at run time. A formatting error gives an empty text.
std::string Formatted(uint32_t id, const std::string& value) {
    const std::string format = LoadResString(id);
    const int length = std::snprintf(nullptr, 0, format.c_str(), value.c_str());
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::snprintf(text.data(), text.size() + 1, format.c_str(), value.c_str());
    }
    return text;
}

// The same for a text whose placeholder takes an int; picking the wrong overload for a resource
// would be undefined behaviour.
std::string Formatted(uint32_t id, int32_t value) {
    const std::string format = LoadResString(id);
    const int length = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    }
    return text;
}

// A format file that is not there or cannot be read, as opposed to a driver that failed. The
// grabbers report it as their own cause; a grabber that passes the system's errno on is read
// the same way.
bool IsFileError(const std::error_code& error) {
    return error == CameraError::FormatFileUnopenable ||
           error == std::errc::no_such_file_or_directory || error == std::errc::permission_denied ||
           error == std::errc::is_a_directory || error == std::errc::not_a_directory;
}

// The grabber's causes in the operator's language. The grabber's own words follow on the next
// line: they name the device, the format file and its line. A cause of the system keeps the
// grabber's text, or the system's.
std::string CameraCause(const std::error_code& error, const std::string& detail) {
    static constexpr struct {
        CameraError cause;
        uint32_t text;
    } kCauses[] = {
        {CameraError::UnknownVideoFormat, kStrCameraUnknownFormat},
        {CameraError::FormatFileUnopenable, kStrCameraFormatFileUnopenable},
        {CameraError::BadFormatFile, kStrCameraBadFormatFile},
        {CameraError::DeviceUnsuitable, kStrCameraDeviceUnsuitable},
        {CameraError::NotOpen, kStrCameraNotOpen},
        {CameraError::NoFrame, kStrCameraNoFrame},
        {CameraError::BadFrame, kStrCameraBadFrame},
        {CameraError::BadBuffer, kStrCameraBadBuffer},
        {CameraError::TiffNotWritten, kStrCameraTiffNotWritten},
    };
    // The first matching cause wins. A code outside the table falls through to the grabber's text,
    // and to the system's message only when that text is empty.
    for (const auto& known : kCauses) {
        if (error == known.cause) {
            const std::string cause = LoadResString(known.text);
            return detail.empty() ? cause : cause + "\n" + detail;
        }
    }
    return detail.empty() ? error.message() : detail;
}

// Adding a half and cutting off rounds correctly for values that are not negative: 5 / 2 gives 3.
// The denominator must not be zero, which the callers rule out first, and they multiply in 64 bits
// so that the product cannot overflow.
int32_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    return static_cast<int32_t>((static_cast<double>(numerator) / denominator) + 0.5);
}

}  // namespace

// The side with the smaller scale decides and the other is recomputed from it. For 640 x 480 into
// 400 x 400 the scales are 0.625 and 0.83, so the height becomes 480 * 400 / 640 = 300 and the
// picture starts 50 below the top.
CRect FitImageRect(int32_t width, int32_t height, const CRect& target) {
    if (width <= 0 || height <= 0) {
        return CRect(target.left, target.top, target.left, target.top);
    }
    // Limiting both sides to the image's own size is what prevents enlargement; the lower limit of
    // 0 turns an inverted target into an empty one.
    int32_t w = std::max(std::min(target.right - target.left, width), 0);
    int32_t h = std::max(std::min(target.bottom - target.top, height), 0);
    if (static_cast<double>(h) / height > static_cast<double>(w) / width) {
        h = RoundedQuotient(int64_t{height} * w, width);
    } else {
        w = RoundedQuotient(int64_t{width} * h, height);
    }
    const int32_t x = target.left + (target.right - target.left - w) / 2;
    const int32_t y = target.top + (target.bottom - target.top - h) / 2;
    return CRect(x, y, x + w, y + h);
}

// Here the rectangle alone sets the size, so a small picture grows. For 640 x 480 into 1000 x 600
// the height limits: the width becomes 640 * 600 / 480 = 800, with 100 left free on either side.
CRect FitVideoRect(int32_t width, int32_t height, int32_t rw, int32_t rh) {
    // With no image size there is no aspect to keep, so the whole rectangle is given back.
    if (width <= 0 || height <= 0) {
        return CRect(0, 0, rw, rh);
    }
    if (static_cast<double>(rw) / width > static_cast<double>(rh) / height) {
        const int32_t w = RoundedQuotient(int64_t{width} * rh, height);
        const int32_t x = (rw - w) / 2;
        return CRect(x, 0, x + w, rh);
    }
    const int32_t h = RoundedQuotient(int64_t{height} * rw, width);
    const int32_t y = (rh - h) / 2;
    return CRect(0, y, rw, y + h);
}

Pixci::Pixci(std::unique_ptr<FrameGrabber> grabber) : grabber_(std::move(grabber)) {}

Pixci::~Pixci() {
    // The live stream calls back into this object: it must end first.
    if (grabber_ != nullptr && IsDirectVideoOn()) {
        // liveMutex_ and liveFrame_ are declared after grabber_ and so are destroyed before it.
        // Leaving the stop to the grabber's own destructor would let a late callback lock a mutex
        // that is already gone.
        grabber_->StopLive();
    }
}

void Pixci::GetImageSize(int32_t& width, int32_t& height) const {
    const bool open = grabber_ != nullptr && grabber_->IsOpen();
    width = open ? grabber_->ImageWidth() : 0;
    height = open ? grabber_->ImageHeight() : 0;
}

bool Pixci::Open() {
    const char* given = std::getenv("PIXCI");
    // An empty variable counts as unset.
    const std::string value = given != nullptr && *given != '\0' ? given : "NTSC";
    std::error_code error;
    std::string text;
    if (grabber_ == nullptr) {
        error = std::make_error_code(std::errc::no_such_device);
        text = LoadResString(kStrNoCameraOnMachine);
    } else if (grabber_->Open(value, error, text)) {
        open_ = true;
        return true;
    }
    // A grabber that fails without giving a code would otherwise be reported with error number 0.
    if (!error) {
        error = std::make_error_code(std::errc::io_error);
    }
    // A dot marks the value as a format file's name rather than a format's. Only then does a file
    // error mean that file; with plain "NTSC" the same code is shown as a driver error with its
    // number and cause.
    if (value.find('.') != std::string::npos && IsFileError(error)) {
        CameraWarning(Formatted(kStrCannotOpenFile, value));
    } else {
        CameraWarning(Formatted(kStrDriverOpenError, error.value()) + "\n" +
                      CameraCause(error, text));
    }
    return false;
}

// Closing twice is harmless. open_ is set only after a grabber opened, so grabber_ needs no test
// past this point, and live video ends before the grabber it runs on is closed.
bool Pixci::Close() {
    if (!open_) {
        return true;
    }
    EndDirectVideo();
    grabber_->Close();
    open_ = false;
    return true;
}

bool Pixci::BeginDirectVideo(CWnd* window, const CRect* rect) {
    // A second start keeps the running stream and the rectangle of the first; to change the
    // rectangle, end live video before starting again.
    if (IsDirectVideoOn()) {
        return true;
    }
    int32_t width = 0;
    int32_t height = 0;
    GetImageSize(width, height);
    // The whole window when no rectangle is given: the painter fits the frame to it.
    liveRect_ = rect != nullptr ? FitVideoRect(width, height, rect->Width(), rect->Height())
                                : CRect(0, 0, -1, -1);
    if (!open_ || grabber_ == nullptr || !grabber_->IsOpen()) {
        CameraWarning(LoadResString(kStrNoVideoConnection));
        return false;
    }
    {
        // Drops the last frame of an earlier run, so that PaintLive cannot show it as new. The
        // lock is given up before StartLive, because the callback takes the same mutex and may
        // come at once.
        std::lock_guard<std::mutex> lock(liveMutex_);
        liveFrame_ = CameraFrame();
    }
    std::error_code error;
    const bool started = grabber_->StartLive(
        [this](const CameraFrame& frame) {
            std::lock_guard<std::mutex> lock(liveMutex_);
            liveFrame_ = frame;
        },
        error);
    if (!started) {
        CameraWarning(LoadResString(kStrNoLiveVideo));
        return false;
    }
    // Set only once the stream runs: from here on SnapInto and SaveTiff refuse until
    // EndDirectVideo clears it.
    directVideo_ = true;
    return Locator::BeginDirectVideo(window, rect);
}

bool Pixci::EndDirectVideo() {
    if (IsDirectVideoOn() && grabber_ != nullptr) {
        grabber_->StopLive();
    }
    directVideo_ = false;
    return Locator::EndDirectVideo();
}

bool Pixci::PaintLive(CDC& dc) {
    if (!IsDirectVideoOn()) {
        return false;
    }
    // The frame is copied under the lock and converted outside it, so the grabber's callback waits
    // no longer than the copy takes.
    CameraFrame frame;
    {
        std::lock_guard<std::mutex> lock(liveMutex_);
        frame = liveFrame_;
    }
    // The conversion writes one colour for each byte of the frame into a buffer sized from width
    // and height, so a frame with more bytes than that would run past its end. The product is
    // taken in 64 bits because the sides have not been checked yet.
    const int64_t size = int64_t{frame.width} * frame.height;
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kMaxSide ||
        frame.height > kMaxSide || static_cast<int64_t>(frame.pixels.size()) != size) {
        return false;
    }
    std::vector<COLORREF> pixels(static_cast<size_t>(size));
    std::transform(frame.pixels.begin(), frame.pixels.end(), pixels.begin(),
                   [](uint8_t v) { return RGB(v, v, v); });
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(frame.width, frame.height, std::move(pixels))) {
        return false;
    }
    CRect target = liveRect_;
    // The negative corner stands for "the whole window". The client area is asked for at each
    // paint, so the picture follows a window that changes its size.
    if (target.right < 0 || target.bottom < 0) {
        CWnd* window = GetViewWindow();
        if (window != nullptr) {
            window->GetClientRect(&target);
        }
        target = FitVideoRect(frame.width, frame.height, target.Width(), target.Height());
    }
    return dc.StretchBitmap(target, bitmap);
}

std::vector<uint8_t> Pixci::Snap(int32_t& width, int32_t& height) {
    std::vector<uint8_t> image;
    if (!SnapInto(image, width, height)) {
        return {};
    }
    return image;
}

// The sizes stay 0 until the pixels have been read, so a failure at any step leaves no size behind
// that could be taken for a frame. The contents of image are then not to be used.
bool Pixci::SnapInto(std::vector<uint8_t>& image, int32_t& width, int32_t& height) {
    width = 0;
    height = 0;
    if (IsDirectVideoOn() || !open_ || grabber_ == nullptr) {
        return false;
    }
    std::error_code error;
    if (!grabber_->Snap(error)) {
        return false;
    }
    const int32_t w = grabber_->ImageWidth();
    const int32_t h = grabber_->ImageHeight();
    // Tested before the allocation: with both sides at most 8192 the buffer cannot exceed
    // 67,108,864 bytes.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    try {
        image.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (!grabber_->ReadGrey(image)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

void Pixci::ReleaseImage() {
    // The room stays for the next search: a fresh frame-sized block each time costs more
    // than the search itself.
    image_.clear();
    smoothed_.clear();
    // A zero size keeps the search steps off the emptied buffers: Smoothed then takes every point
    // as outside, and the scans return -1 and 0 as their edges.
    width_ = 0;
    height_ = 0;
}

// dx and dy are also set when no mark is found, from whatever edges the scans ended on, so the
// result has to be checked before they are used. On an image or memory error they stay untouched,
// as do the contrast, edge strengths and annotated copy of the previous search.
FindMarkResult Pixci::FindMark(int32_t& dx, int32_t& dy, int32_t* width, int32_t* height, bool draw,
                               int32_t mode) {
    int32_t w = 0;
    int32_t h = 0;
    if (!SnapInto(image_, w, h)) {
        ReleaseImage();
        return FindMarkResult::kImageError;
    }
    width_ = w;
    height_ = h;
    try {
        // Zero means "not computed yet" to Smoothed. The cache has to be cleared for each frame,
        // or values of the last picture would mix with this one.
        smoothed_.assign(image_.size(), 0);
    } catch (const std::bad_alloc&) {
        ReleaseImage();
        return FindMarkResult::kOutOfMemory;
    }
    const uint8_t threshold = static_cast<uint8_t>(CentreContrast(kCentreHalfSize) +
                                                   kThresholdMargin);  // wraps, as it always did
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    const bool found = TestMark(threshold, left, right, top, bottom);
    if (draw) {
        // Has to come before ReleaseImage, since the drawing starts from image_.
        DrawEdges(left, right, top, bottom, found, mode);
    }
    // The middle of the edges less the middle of the image, divided once to lose less to rounding.
    // With edges at 300 and 360 in an image 640 wide, (660 - 640) / 2 = 10 pixels to the right.
    dx = (left + right - w) / 2;
    dy = (top + bottom - h) / 2;
    if (found && width != nullptr) {
        *width = right - left;
    }
    if (found && height != nullptr) {
        *height = bottom - top;
    }
    ReleaseImage();
    return found ? FindMarkResult::kFound : FindMarkResult::kNotFound;
}

uint8_t Pixci::LocalAverage(int32_t x, int32_t y, int32_t halfSize) const {
    const int32_t side = 2 * halfSize;
    // At the top and left the block slides inwards and stays whole, since its end is counted from
    // the limited start. At the bottom and right it is cut: in an even picture of 200 the last
    // column has 7 of 12 columns, and the mean falls to 200 * 84 / 144 = 116.
    const int32_t top = std::max(y - halfSize, 0);
    const int32_t bottom = std::min(top + side, height_);
    const int32_t left = std::max(x - halfSize, 0);
    const int32_t right = std::min(left + side, width_);
    uint32_t sum = 0;
    for (int32_t row = top; row < bottom; ++row) {
        const uint8_t* line = image_.data() + static_cast<size_t>(row) * width_;
        for (int32_t column = left; column < right; ++column) {
            sum += line[column];
        }
    }
    // The divisor stays that of a whole block where the border cuts it.
    const uint32_t mean = sum / static_cast<uint32_t>(side * side);
    // A black block gives 1 rather than 0, because 0 in the cache means that the value is still
    // missing and it would be computed again at each use.
    return static_cast<uint8_t>(mean == 0 ? 1 : std::min<uint32_t>(mean, 255));
}

uint8_t Pixci::Smoothed(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // Only a tiny image puts its centre window outside itself: nothing to keep.
        return LocalAverage(x, y, kSmoothHalfSize);
    }
    // A reference, so the computed mean goes straight into the cache. The centre window and both
    // passes of scans overlap, and each value saved spares adding up as many as 144 pixels.
    uint8_t& cell = smoothed_[static_cast<size_t>(y) * width_ + x];
    if (cell == 0) {
        cell = LocalAverage(x, y, kSmoothHalfSize);
    }
    return cell;
}

// Taken from smoothed values, so a single bad pixel hardly counts: a jump of 144 in one pixel
// moves its block's mean by 1.
uint8_t Pixci::CentreContrast(int32_t halfSize) {
    const int32_t cx = (width_ + 1) / 2;
    const int32_t cy = (height_ + 1) / 2;
    uint8_t lowest = 255;
    uint8_t highest = 0;
    for (int32_t y = cy - halfSize; y < cy + halfSize; ++y) {
        for (int32_t x = cx - halfSize; x < cx + halfSize; ++x) {
            const uint8_t value = Smoothed(x, y);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    }
    // With a half size of 0 the loops do not run and lowest stays above highest; the contrast is
    // then 0 instead of a wrapped difference.
    contrast_ = highest >= lowest ? static_cast<uint8_t>(highest - lowest) : 0;
    return contrast_;
}

// The start itself is tested too, so if the gradient there already exceeds the threshold, both
// directions return the same index and the extent is 0. At a threshold of 255 not even the walls
// stop the search, and it ends at -1 or at the profile's size.
int32_t Pixci::FirstAbove(const std::vector<uint8_t>& profile, uint8_t threshold, int32_t start,
                          int32_t step) {
    const int32_t size = static_cast<int32_t>(profile.size());
    // A start past the profile (a tiny image) searches from its nearest end.
    int32_t k = step < 0 ? std::min(start, size - 1) : std::max(start, 0);
    for (; k >= 0 && k < size; k += step) {
        if (profile[static_cast<size_t>(k)] > threshold) {
            return k;
        }
    }
    return k;
}

// The gradient is absolute, so a dark mark on light ground and a light one on dark are found
// alike. Going outwards from x0, the first entry above the threshold is taken, not the steepest
// one.
void Pixci::ScanRow(uint8_t threshold, int32_t x0, int32_t y, int32_t& left, int32_t& right) {
    // Starts as all walls of 255. The loop fills entries 5 to width - 6, so a search that meets no
    // edge normally stops at 4 or width - 5, just where TestMark's limits reject it.
    std::vector<uint8_t> profile(static_cast<size_t>(std::max(width_, 0)), 255);
    for (int32_t i = kGradientSpan; i < width_; ++i) {
        profile[static_cast<size_t>(i - kWall)] =
            static_cast<uint8_t>(std::abs(Smoothed(i - kGradientSpan, y) - Smoothed(i, y)));
    }
    left = width_ > 0 ? FirstAbove(profile, threshold, x0, -1) : -1;
    right = width_ > 0 ? FirstAbove(profile, threshold, x0, 1) : 0;
    // A side without an edge has no gradient to keep.
    edgeStrength_[kLeft] = left >= 0 ? profile[static_cast<size_t>(left)] : 0;
    edgeStrength_[kRight] = right < width_ ? profile[static_cast<size_t>(right)] : 0;
}

// Works as ScanRow does, along a column: the step of -1 goes up, so top is the smaller row number.
void Pixci::ScanColumn(uint8_t threshold, int32_t x, int32_t y0, int32_t& top, int32_t& bottom) {
    std::vector<uint8_t> profile(static_cast<size_t>(std::max(height_, 0)), 255);
    for (int32_t i = kGradientSpan; i < height_; ++i) {
        profile[static_cast<size_t>(i - kWall)] =
            static_cast<uint8_t>(std::abs(Smoothed(x, i - kGradientSpan) - Smoothed(x, i)));
    }
    top = height_ > 0 ? FirstAbove(profile, threshold, y0, -1) : -1;
    bottom = height_ > 0 ? FirstAbove(profile, threshold, y0, 1) : 0;
    edgeStrength_[kTop] = top >= 0 ? profile[static_cast<size_t>(top)] : 0;
    edgeStrength_[kBottom] = bottom < height_ ? profile[static_cast<size_t>(bottom)] : 0;
}

bool Pixci::TestMark(uint8_t threshold, int32_t& left, int32_t& right, int32_t& top,
                     int32_t& bottom) {
    const int32_t w = width_;
    const int32_t h = height_;
    // The first pass goes through the image's centre and may cut the mark off its middle. The
    // middles of those two cuts give a better centre, and the second pass measures the full width
    // and height through it.
    ScanRow(threshold, (w + 1) / 2, (h + 1) / 2, left, right);
    ScanColumn(threshold, (w + 1) / 2, (h + 1) / 2, top, bottom);
    // A centre taken from a wall or from outside the image would be meaningless, so the second
    // pass is skipped. The edges of the first pass stay in the outputs for the drawing and the
    // offset.
    if (left < kWall || right >= w - kWall || top < kWall || bottom >= h - kWall) {
        return false;
    }
    const int32_t cx = (left + right) / 2;
    const int32_t cy = (top + bottom) / 2;
    ScanRow(threshold, cx, cy, left, right);
    ScanColumn(threshold, cx, cy, top, bottom);
    const int32_t across = right - left;
    const int32_t down = bottom - top;
    // In an image 640 wide the mark may span 480 at most. The new middle must agree with the old
    // one to 10 pixels, which a regular spot meets and a stray edge tends not to. The shape test
    // after this passes 39 by 30, as 117 / 30 is 3, and refuses 40 by 30, which gives 4.
    if (across > (3 * w) / 4 || std::abs(cx - (left + right) / 2) > kMaxShift ||
        down > (3 * h) / 4 || std::abs(cy - (top + bottom) / 2) > kMaxShift || left < kWall ||
        right >= w - kWall || top < kWall || bottom >= h - kWall || across < kMinExtent ||
        down < kMinExtent) {
        return false;
    }
    // Each side less than 4/3 of the other, in whole thirds.
    return (3 * across) / down <= 3 && (3 * down) / across <= 3;
}

void Pixci::DrawEdges(int32_t left, int32_t right, int32_t top, int32_t bottom, bool found,
                      int32_t mode) {
    const int32_t w = width_;
    const int32_t h = height_;
    if (w <= 0 || h <= 0) {
        return;
    }
    std::vector<uint8_t> picture(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0; i < image_.size(); ++i) {
        picture[3 * i] = picture[3 * i + 1] = picture[3 * i + 2] = image_[i];
    }
    const auto paint = [&](int32_t x, int32_t y, Bgr colour) {
        // The box and the cross reach past the image when a side found no edge.
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        uint8_t* pixel = picture.data() + (static_cast<size_t>(y) * w + x) * 3;
        pixel[0] = colour.b;
        pixel[1] = colour.g;
        pixel[2] = colour.r;
    };
    // In other modes the plain grey picture is still handed to the grabber and kept, just without
    // marks.
    if (mode == 1) {
        const Bgr colour = found ? kFoundColour : kMissedColour;
        for (int32_t y = top; y <= bottom; ++y) {
            paint(left, y, colour);
            paint(right, y, colour);
        }
        for (int32_t x = left; x <= right; ++x) {
            paint(x, top, colour);
            paint(x, bottom, colour);
        }
        const int32_t ringX = w / 2;
        const int32_t ringY = h / 2;
        for (int32_t y = ringY - 7; y <= ringY + 8; ++y) {
            for (int32_t x = ringX - 7; x <= ringX + 8; ++x) {
                const int32_t squared = (x - ringX) * (x - ringX) + (y - ringY) * (y - ringY);
                // Keeps radii from just over 6 to under 7.75: the offset (6, 0) gives 36 and is
                // left out, (7, 3) gives 58 and is painted.
                if (squared > 36 && squared < 60) {
                    paint(x, y, kRingColour);
                }
            }
        }
        // Drawn after the ring so that the cross stays visible where the two overlap, as they do
        // when the mark is well centred.
        const int32_t crossX = (left + right) / 2;
        const int32_t crossY = (top + bottom) / 2;
        for (int32_t i = -7; i <= 7; ++i) {
            paint(crossX + i, crossY, colour);
            paint(crossX, crossY + i, colour);
        }
    }
    // The picture goes to two places: SaveTiff has the grabber write its own buffer, while
    // RenderTo draws from annotated_. The move comes last because the rows are views into picture.
    if (grabber_ != nullptr) {
        const size_t rowBytes = static_cast<size_t>(w) * 3;
        for (int32_t y = 0; y < h; ++y) {
            grabber_->WriteRowBgr(
                y, std::span<const uint8_t>(picture.data() + rowBytes * y, rowBytes));
        }
    }
    annotated_ = std::move(picture);
    annotatedWidth_ = w;
    annotatedHeight_ = h;
}

bool Pixci::RenderTo(CameraBuffer buffer, CDC& dc, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
    int32_t w = 0;
    int32_t h = 0;
    std::vector<COLORREF> pixels;
    if (buffer == CameraBuffer::Annotated) {
        w = annotatedWidth_;
        h = annotatedHeight_;
        // Before the first drawing the sizes are 0 and match an empty copy, so emptiness has to be
        // tested separately.
        if (annotated_.size() != static_cast<size_t>(w) * h * 3 || annotated_.empty()) {
            return false;
        }
        pixels.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < pixels.size(); ++i) {
            // The copy is stored blue first, hence the reversed indices.
            pixels[i] = RGB(annotated_[3 * i + 2], annotated_[3 * i + 1], annotated_[3 * i]);
        }
    } else {
        if (!open_ || grabber_ == nullptr) {
            return false;
        }
        w = grabber_->ImageWidth();
        h = grabber_->ImageHeight();
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
            return false;
        }
        // Read from the grabber again, since FindMark empties image_ before it returns.
        std::vector<uint8_t> grey(static_cast<size_t>(w) * h);
        if (!grabber_->ReadGrey(grey)) {
            return false;
        }
        pixels.resize(grey.size());
        std::transform(grey.begin(), grey.end(), pixels.begin(),
                       [](uint8_t v) { return RGB(v, v, v); });
    }
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(w, h, std::move(pixels))) {
        return false;
    }
    return dc.StretchBitmap(FitImageRect(w, h, CRect(left, top, right, bottom)), bitmap);
}

bool Pixci::SaveTiff(CameraBuffer buffer, const std::filesystem::path& path) {
    if (IsDirectVideoOn() || grabber_ == nullptr) {
        return false;
    }
    std::error_code error;
    std::string text;
    if (grabber_->SaveTiff(buffer, path, error, text)) {
        return true;
    }
    // Only a failure with neither code nor text gets the general cause; a text without a code is
    // shown as it is.
    if (!error && text.empty()) {
        error = CameraError::TiffNotWritten;
    }
    const std::string cause = CameraCause(error, text);
    CameraWarning("Error in tiffsave: " + cause);
    return false;
}
