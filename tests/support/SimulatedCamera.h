#pragma once

// A camera on the head of the simulated table, for tests and for trying the production program
// without a camera. It listens on a Unix socket (the grabber's device value is "sim:" and the
// socket's path) and answers each snap with a grey frame of the size asked for, showing the
// part of a known sheet that lies under it: the head's position (from the table) less the
// camera's offset is the frame's centre. That is the production program's own reading of the
// offset it calibrates and stores: the head stands at a mark plus the offset when the camera
// looks at the mark.
//
// The sheet: light paper (grey 200) with dark discs (grey 50) of given radius at given
// positions, laid on the table turned about its origin and then shifted; a pixel covers a
// given length of the table along each image axis (a negative length mirrors that axis);
// seeded noise varies each pixel. Edges are smoothed by four samples per pixel. All lengths
// are table units (1/100 mm), as the table's moves are.
//
// A test can make it misbehave: answer garbage, a frame cut short (then hang up), a frame of
// another size, or nothing at all.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/SimulatedTable.h"

namespace test {

struct SimulatedSheet {
    struct Disc {
        double x = 0;
        double y = 0;
        double radius = 0;
    };
    std::vector<Disc> discs;
    double offsetX = 0;  // where the sheet's origin lies on the table
    double offsetY = 0;
    double rotationDegrees = 0;  // turned about its origin, from the table's x axis toward y
    // Table length one pixel covers along the image's x and y axes; rows run down the image,
    // toward smaller table y. The default has square pixels, so that a round mark shows round
    // (the mark finder takes nothing flatter than 3 : 4), and its axes run as the scale the
    // production program assumes before it has learned one (-26000, 20000) reads them: a mark
    // the camera sees right of and below its centre lies at larger x and smaller y on the
    // table.
    double unitsPerPixelX = 4.0;
    double unitsPerPixelY = -4.0;
    int32_t noise = 0;  // each pixel varies by up to this much either way
    uint32_t seed = 1;
    uint8_t paper = 200;
    uint8_t ink = 50;
    // More printed matter (the bars of a barcode): true where the sheet point (sheet
    // coordinates) is inked.
    std::function<bool(double x, double y)> extraInk;
};

class SimulatedCamera {
public:
    enum class Replies {
        Frame,       // the frame asked for
        Garbage,     // a line that is no frame header, then bytes
        ShortFrame,  // a header and half the frame, then the connection closes
        WrongSize,   // a whole frame one pixel wider than asked for
        Never,       // snaps go unanswered
    };

    // Listens on socketPath (replacing a stale socket there); head tells where the table's
    // head is. Throws std::runtime_error when the socket cannot be made.
    SimulatedCamera(std::string socketPath, SimulatedSheet sheet,
                    std::function<SimulatedTable::HeadPoint()> head, double cameraOffsetX = 0,
                    double cameraOffsetY = 0);
    ~SimulatedCamera();
    SimulatedCamera(const SimulatedCamera&) = delete;
    SimulatedCamera& operator=(const SimulatedCamera&) = delete;

    // The grabber's device value: "sim:" and the socket's path.
    std::string DeviceValue() const;
    void SetReplies(Replies replies);
    int32_t SnapsAnswered() const;

    // The frame seen with the camera's centre over table point (centreX, centreY); frame
    // numbers the noise.
    static std::vector<uint8_t> Render(const SimulatedSheet& sheet, double centreX, double centreY,
                                       int32_t width, int32_t height, uint32_t frame);

private:
    struct Client {
        int fd = -1;
        std::string request;
    };

    void Serve();
    void Accept();
    // Reads what a client sent and answers its whole requests; false when it hung up.
    bool Answer(Client& client);
    bool Reply(int fd, int32_t width, int32_t height);

    std::string socketPath_;
    SimulatedSheet sheet_;
    std::function<SimulatedTable::HeadPoint()> head_;
    double cameraOffsetX_;
    double cameraOffsetY_;
    int listener_ = -1;
    int wake_ = -1;
    std::vector<Client> clients_;

    mutable std::mutex mutex_;
    Replies replies_ = Replies::Frame;
    int32_t snapsAnswered_ = 0;
    uint32_t frames_ = 0;
    std::thread thread_;
};

}  // namespace test
