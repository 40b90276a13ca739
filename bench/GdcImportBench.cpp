// Reading a GDC job: a generated job of 10 entries whose vector files hold 20 MB of blocks
// (polylines of kinds 1 and 8, typed curves of kinds 256 and 512, registration marks) into a
// target that drops the curves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "editor/import/GdcImport.h"
#include "tests/editor/import/RecordingImportTarget.h"

namespace {

// Builds a synthetic job on disk once and times its import. Elements are gathered as 16-bit words,
// packed into 512-byte blocks and written as the same vector file for each entry, beside a small
// index that names the entries. The timed loop then reads that job through its index with a fresh
// target and importer each time, so only the import is measured, not the generation.
constexpr int kEntries = 10;
constexpr size_t kVectorBytes = 20u << 20;

class VectorWriter {
public:
    // The closure word reaches the stream only for kinds 2, 256 and 512, which carry two extra
    // words after the seven-word header; for other kinds the argument is ignored.
    void Element(int16_t kind, int16_t closure = 0) {
        words_.insert(words_.end(), {0x7FBD, 0, kind, 0, 0, 0, 0});
        if (kind == 2 || kind == 256 || kind == 512) {
            words_.insert(words_.end(), {0, closure});
        }
    }
    void Words(std::initializer_list<int16_t> words) { words_.insert(words_.end(), words); }
    // Counts full blocks only: 252 words take 512 bytes with the 8 leading ones, so 300 words
    // still give 512.
    size_t Bytes() const { return words_.size() / 252 * 512; }

    // Appends the end record to words_ itself, so call it once, after the last element.
    std::string Blocks() {
        words_.insert(words_.end(), {0x7FBC, 0, 0, 0, 0, 0, 0});
        std::string bytes;
        for (size_t i = 0; i < words_.size(); i += 252) {
            bytes.append(8, '\0');
            for (size_t k = 0; k < 252; ++k) {
                // Past the last word the block is filled with 0x7FBF, which keeps the length a
                // multiple of 512.
                const auto word =
                    static_cast<uint16_t>(i + k < words_.size() ? words_[i + k] : 0x7FBF);
                // Low byte first whatever the host's byte order; -2 becomes FE FF.
                bytes.push_back(static_cast<char>(word & 0xFF));
                bytes.push_back(static_cast<char>(word >> 8));
            }
        }
        return bytes;
    }

private:
    std::vector<int16_t> words_;
};

std::string VectorFile(size_t bytes) {
    VectorWriter out;
    for (int element = 0; out.Bytes() < bytes; ++element) {
        // Elements lie on a 100 by 100 grid that repeats after 10,000; element 1234 starts at
        // (10200, 3600). Coordinates stay at or below 29900, under the marker words from 0x7FBC
        // up, so no point can look like a marker.
        const auto x = static_cast<int16_t>((element % 100) * 300);
        const auto y = static_cast<int16_t>((element / 100 % 100) * 300);
        switch (element % 5) {
            case 0:
                out.Element(1);
                for (int16_t i = 0; i < 40; ++i) {
                    out.Words({static_cast<int16_t>(x + 5 * i), static_cast<int16_t>(y + i % 7)});
                }
                // Repeats the first point, so the polyline ends where it began.
                out.Words({x, y});
                break;
            case 1:
                out.Element(8);
                for (int16_t i = 0; i < 40; ++i) {
                    out.Words({static_cast<int16_t>(x + 5 * i), y, static_cast<int16_t>(i * 257)});
                }
                break;
            case 2:
                out.Element(256, 0);
                for (int16_t i = 0; i < 30; ++i) {
                    out.Words({static_cast<int16_t>(x + 6 * i), static_cast<int16_t>(y + i),
                               static_cast<int16_t>(1 + i % 4)});
                }
                break;
            case 3:
                out.Element(512, -2);
                for (int16_t i = 0; i < 30; ++i) {
                    out.Words({static_cast<int16_t>(x + 6 * i), y, static_cast<int16_t>(i), 2});
                }
                break;
            default:
                out.Element(16);
                out.Words({x, y, static_cast<int16_t>(x + 200), y});
                break;
        }
        out.Words({0x7FBE});
    }
    return out.Blocks();
}

class Job {
public:
    Job() {
        folder_ = bench::Folder() / "gdc";
        for (const char* tree : {"joby/sub", "jobi/sub", "jobw/sub"}) {
            std::filesystem::create_directories(folder_ / tree);
        }
        std::string index;
        // 2,097,152 bytes are asked for, 4096 full blocks; the words left over and the end record
        // need one more, giving 2,097,664.
        const std::string vector = VectorFile(kVectorBytes / kEntries);
        for (int i = 0; i < kEntries; ++i) {
            const std::string name = "e" + std::to_string(i);
            // The name ties an index line to its files: "e0,2" goes with index.e0 in both jobi/sub
            // and jobw/sub.
            index += name + "," + std::to_string(2 + i) + "\r\n";
            Write(folder_ / "jobi/sub" / ("index." + name), std::string(80, 'h'));
            Write(folder_ / "jobw/sub" / ("index." + name), vector);
            bytes_ += vector.size();
        }
        Write(folder_ / "joby/sub/index", index + "@BEGIN ORG\r\n");
    }

    std::filesystem::path Index() const { return folder_ / "joby/sub/index"; }
    size_t Bytes() const { return bytes_; }

private:
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is flushed before
        // an import opens it.
        std::ofstream(path, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder_;
    size_t bytes_ = 0;
};

void BM_GdcImport(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the files are written only once.
    static Job job;
    uint64_t curves = 0;
    for (auto _ : state) {
        test::RecordingImportTarget target(false);
        GdcImport importer(target);
        importer.Import(job.Index());
        curves = target.curvesAdded;
    }
    state.counters["curves"] = static_cast<double>(curves);
    // The rate counts vector bytes alone, leaving out the index and the 80-byte files.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(job.Bytes()));
}

BENCHMARK(BM_GdcImport)->Unit(benchmark::kMillisecond);

}  // namespace
