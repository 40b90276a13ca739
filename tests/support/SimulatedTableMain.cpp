// The simulated table as a program, for trying the production program without a table:
//
//     simulated_table [--record FILE] [--camera SOCKET [camera options]]
//
// prints the device to open as the table's serial port on the first line of its output, then
// answers on it until it gets SIGINT, SIGTERM or SIGHUP. It then writes every byte it received
// to FILE, or to its output when no FILE is given.
//
// With --camera it also serves a simulated camera on the Unix socket SOCKET and prints, on the
// second line, the camera device value ("sim:SOCKET"). The camera looks at a sheet of dark
// discs; lengths are table units (1/100 mm):
//     --mark X,Y,R          a disc of radius R at (X, Y) on the sheet (repeatable)
//     --sheet-offset X,Y    where the sheet's origin lies on the table (default 0,0)
//     --sheet-rotation DEG  the sheet turned about its origin (default 0)
//     --camera-offset X,Y   the camera offset as Dravon calibrates and stores it (CameraX,
//                           CameraY in micrometres are ten times it): the camera looks at
//                           the head's position less it (default 0,0)
//     --pixel-scale SX,SY   table length of one pixel along the image's axes, rows running
//                           down the image (default 4,-4: square pixels, the axes turned as
//                           the production program assumes before it learns the scale)
//     --noise N             each pixel varies by up to N grey levels (default 0)
//     --seed N              the noise's seed (default 1)
//     --barcode X,Y,TEXT,UNIT,H  the bars of the Code 39 code TEXT, its first bar's lower left
//                           corner at (X, Y), narrow elements UNIT wide, H high (repeatable)
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/SimulatedBarcode.h"
#include "tests/support/SimulatedCamera.h"
#include "tests/support/SimulatedTable.h"

namespace {

constexpr const char* kUsage =
    "usage: simulated_table [--record FILE] [--camera SOCKET [--mark X,Y,R]... "
    "[--sheet-offset X,Y] [--sheet-rotation DEG] [--camera-offset X,Y] [--pixel-scale SX,SY] "
    "[--noise N] [--seed N] [--barcode X,Y,TEXT,UNIT,H]...]\n";

// count numbers separated by commas, or nothing.
std::optional<std::vector<double>> Numbers(const char* text, size_t count) {
    std::istringstream stream(text);
    std::vector<double> numbers;
    for (size_t at = 0; at < count; ++at) {
        double number = 0;
        char comma = 0;
        if (!(stream >> number) || (at + 1 < count && !(stream >> comma && comma == ','))) {
            return std::nullopt;
        }
        numbers.push_back(number);
    }
    char rest = 0;
    if (stream >> rest) {
        return std::nullopt;
    }
    return numbers;
}

// "X,Y,TEXT,UNIT,H": a code's place, text, unit and height, or nothing.
std::optional<test::PrintedBarcode> Barcode(const std::string& value) {
    const size_t first = value.find(',');
    const size_t second = first == std::string::npos ? first : value.find(',', first + 1);
    const size_t third = second == std::string::npos ? second : value.find(',', second + 1);
    if (third == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::vector<double>> place = Numbers(value.substr(0, second).c_str(), 2);
    const std::optional<std::vector<double>> size = Numbers(value.substr(third + 1).c_str(), 2);
    const std::string text = value.substr(second + 1, third - second - 1);
    if (!place || !size || text.empty() || (*size)[0] <= 0 || (*size)[1] <= 0) {
        return std::nullopt;
    }
    return test::PrintedBarcode{(*place)[0], (*place)[1], text, (*size)[0], (*size)[1]};
}

struct Options {
    std::string recordPath;
    std::string cameraSocket;
    test::SimulatedSheet sheet;
    double cameraOffsetX = 0;
    double cameraOffsetY = 0;
};

bool ReadOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        const char* value = argv[++i];
        std::optional<std::vector<double>> numbers;
        if (name == "--record") {
            options.recordPath = value;
        } else if (name == "--camera") {
            options.cameraSocket = value;
        } else if (name == "--mark" && (numbers = Numbers(value, 3)) && (*numbers)[2] > 0) {
            options.sheet.discs.push_back({(*numbers)[0], (*numbers)[1], (*numbers)[2]});
        } else if (name == "--sheet-offset" && (numbers = Numbers(value, 2))) {
            options.sheet.offsetX = (*numbers)[0];
            options.sheet.offsetY = (*numbers)[1];
        } else if (name == "--sheet-rotation" && (numbers = Numbers(value, 1))) {
            options.sheet.rotationDegrees = (*numbers)[0];
        } else if (name == "--camera-offset" && (numbers = Numbers(value, 2))) {
            options.cameraOffsetX = (*numbers)[0];
            options.cameraOffsetY = (*numbers)[1];
        } else if (name == "--pixel-scale" && (numbers = Numbers(value, 2)) && (*numbers)[0] != 0 &&
                   (*numbers)[1] != 0) {
            options.sheet.unitsPerPixelX = (*numbers)[0];
            options.sheet.unitsPerPixelY = (*numbers)[1];
        } else if (name == "--noise" && (numbers = Numbers(value, 1)) && (*numbers)[0] >= 0 &&
                   (*numbers)[0] <= 255) {
            options.sheet.noise = static_cast<int32_t>((*numbers)[0]);
        } else if (name == "--seed" && (numbers = Numbers(value, 1)) && (*numbers)[0] >= 0) {
            options.sheet.seed = static_cast<uint32_t>((*numbers)[0]);
        } else if (const std::optional<test::PrintedBarcode> code =
                       name == "--barcode" ? Barcode(value) : std::nullopt) {
            options.sheet.extraInk = test::WithBarcode(std::move(options.sheet.extraInk), *code);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The signals that end the table wait for sigwait, in every thread.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&endSignals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);
    try {
        test::SimulatedTable table;
        // Both are ready before either is named: a camera that cannot listen prints nothing.
        std::unique_ptr<test::SimulatedCamera> camera;
        if (!options.cameraSocket.empty()) {
            camera = std::make_unique<test::SimulatedCamera>(
                options.cameraSocket, options.sheet, [&table] { return table.HeadPosition(); },
                options.cameraOffsetX, options.cameraOffsetY);
        }
        std::printf("%s\n", table.devicePath().c_str());
        if (camera) {
            std::printf("%s\n", camera->DeviceValue().c_str());
        }
        std::fflush(stdout);
        int received = 0;
        sigwait(&endSignals, &received);
        camera.reset();
        // A program that has just stopped sending may still have bytes on the line: take them
        // before the record is written, so that it ends with what was sent last.
        for (size_t before = table.received().size(), waited = 0; waited < 20; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const size_t now = table.received().size();
            if (now == before) {
                break;
            }
            before = now;
        }
        std::string stream = table.received();
        if (options.recordPath.empty()) {
            std::fwrite(stream.data(), 1, stream.size(), stdout);
            return 0;
        }
        std::ofstream record(options.recordPath, std::ios::binary | std::ios::trunc);
        record.write(stream.data(), static_cast<std::streamsize>(stream.size()));
        return record.good() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "simulated_table: %s\n", failure.what());
        return 1;
    }
}
