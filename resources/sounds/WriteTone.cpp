// A build step: writes a short tone as a RIFF/WAVE file (PCM, 16 bits, mono, 22050 Hz), for
// the sounds the production program plays. Every field is written little-endian, one by one.
//
//     write_tone OUTPUT FREQUENCY_HZ MILLISECONDS [BEEPS]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kSampleRate = 22050;
constexpr uint16_t kBitsPerSample = 16;
constexpr double kPi = 3.14159265358979323846;

void Put16(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

// beeps tones of the frequency, each a length long and followed by a pause as long, with a
// short fade at both ends so the speaker does not click.
std::vector<int16_t> Samples(double frequency, uint32_t milliseconds, uint32_t beeps) {
    const uint32_t length = kSampleRate * milliseconds / 1000;
    const uint32_t fade = std::min<uint32_t>(length / 4, kSampleRate / 200);
    std::vector<int16_t> samples;
    for (uint32_t beep = 0; beep < beeps; ++beep) {
        for (uint32_t i = 0; i < length; ++i) {
            double level = 0.5;
            if (i < fade) {
                level *= static_cast<double>(i) / fade;
            } else if (length - i < fade) {
                level *= static_cast<double>(length - i) / fade;
            }
            const double value = level * std::sin(2.0 * kPi * frequency * i / kSampleRate);
            samples.push_back(static_cast<int16_t>(std::lround(value * 32767.0)));
        }
        if (beep + 1 < beeps) {
            samples.insert(samples.end(), length, 0);
        }
    }
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fputs("usage: write_tone OUTPUT FREQUENCY_HZ MILLISECONDS [BEEPS]\n", stderr);
        return 2;
    }
    const double frequency = std::atof(argv[2]);
    const long milliseconds = std::atol(argv[3]);
    const long beeps = argc == 5 ? std::atol(argv[4]) : 1;
    if (frequency <= 0 || frequency > 10000 || milliseconds <= 0 || milliseconds > 5000 ||
        beeps <= 0 || beeps > 10) {
        std::fputs("write_tone: frequency, length or number of beeps out of range\n", stderr);
        return 2;
    }
    const std::vector<int16_t> samples =
        Samples(frequency, static_cast<uint32_t>(milliseconds), static_cast<uint32_t>(beeps));
    const auto dataSize = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::string file;
    file += "RIFF";
    Put32(file, 36 + dataSize);
    file += "WAVE";
    file += "fmt ";
    Put32(file, 16);
    Put16(file, 1);  // PCM
    Put16(file, 1);  // mono
    Put32(file, kSampleRate);
    Put32(file, kSampleRate * kBitsPerSample / 8);
    Put16(file, kBitsPerSample / 8);
    Put16(file, kBitsPerSample);
    file += "data";
    Put32(file, dataSize);
    for (int16_t sample : samples) {
        Put16(file, static_cast<uint16_t>(sample));
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_tone: %s could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
