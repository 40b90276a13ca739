// Whole files: the fixtures in tests/data/import/eps (one per creator, a DOS EPS file, placed
// and embedded art, the error set), placed files that nest too deep, place themselves or are
// placed too often, and files that are no drawings at all. Expected curves were worked out by
// hand from the fixtures' scripts.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/core/Messages.h"
#include "editor/import/EpsScanner.h"
#include "platform/text/Utf8ToLatin1.h"
#include "resources/editor/EditorIds.h"
#include "tests/editor/import/EpsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace {

using test::EpsRun;
using test::LayerShape;

std::filesystem::path Fixture(const std::string& name) {
    return test::dataFile("import/eps/" + name);
}

// Layer names with their curve counts, as "name:count".
std::vector<std::string> LayerCounts(const EpsRun& run) {
    std::vector<std::string> counts;
    for (const LayerShape& layer : run.Layers()) {
        counts.push_back(layer.name + ":" + std::to_string(layer.curves.size()));
    }
    return counts;
}

TEST(EpsFixtures, OnePerCreator) {
    struct Case {
        const char* file;
        int32_t kind;
        std::vector<std::string> layers;
    };
    const Case cases[] = {
        {"creator-illustrator.ai", 2, {"Cut:2", "Cut 1:1", "Crease:1"}},
        {"creator-imagemark.eps", 3, {"AI:1"}},
        {"creator-gerber.eps", 5, {"AI:1", "AI 1:1"}},
        {"creator-eurocut.eps", 4, {"AI:1"}},
        {"creator-ps2velto.ai", 6, {"AI:1", "AI 1:1"}},
        {"creator-freehand.eps", 7, {"AI:1"}},
    };
    for (const Case& c : cases) {
        EpsRun run;
        EXPECT_TRUE(run.ReadFile(Fixture(c.file))) << c.file;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{}) << c.file;
        EXPECT_EQ(run.importer.CreatorKind(), c.kind) << c.file;
        EXPECT_EQ(LayerCounts(run), c.layers) << c.file;
    }
}

TEST(EpsFixtures, IllustratorLayersColoursAndCurves) {
    EpsRun run;
    ASSERT_TRUE(run.ReadFile(Fixture("creator-illustrator.ai")));
    const std::string frame =
        "3528,3528,2,0 38806,3528,2,0 38806,21167,2,0 3528,21167,2,0 3528,3528,2,0 closed";
    EXPECT_EQ(
        run.Layers(),
        (std::vector<LayerShape>{
            // "b": the filled copy first, then the triangle filled after it.
            {"Cut",
             RGB(0, 0, 0),
             {frame, "17639,12347,2,0 21167,12347,2,0 21167,15875,2,0 17639,12347,2,0 closed"}},
            // The stroked frame in its stroke colour.
            {"Cut 1", RGB(0, 255, 255), {frame}},
            {"Crease",
             RGB(0, 0, 0),
             {"7056,28222,2,0 42333,28222,6,0 31750,33514,6,0 63500,28222,2,0 open"}},
        }));
    // The Illustrator layers "Lb" made are known to the job with the colours of their paths.
    EXPECT_EQ(run.target.layers.size(), 3u);
}

TEST(EpsFixtures, Ps2VeltoCoordinatesAreHundredthsOfAPoint) {
    EpsRun run;
    ASSERT_TRUE(run.ReadFile(Fixture("creator-ps2velto.ai")));
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI",
                   RGB(0, 0, 0),
                   {"3528,3528,2,0 38806,3528,2,0 38806,21167,2,0 3528,21167,2,0 3528,3528,2,0 "
                    "closed"}},
                  {"AI 1",
                   RGB(0, 0, 0),
                   {"3528,28222,2,0 14111,31750,6,0 28222,31750,6,0 38806,28222,2,0 open"}},
              }));
}

TEST(EpsFixtures, DosEpsFileWithAPreviewBeforeItsPostScript) {
    EpsRun run;
    ASSERT_TRUE(run.ReadFile(Fixture("dos-header.eps")));
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", RGB(0, 0, 0), {"0,0,2,0 25400,0,2,0 25400,25400,2,0 0,0,2,0 closed"}}}));

    EpsRun beyond;
    EXPECT_FALSE(beyond.ReadFile(Fixture("dos-header-offset-beyond-end.eps")));
    EXPECT_EQ(beyond.Messages(), std::vector<std::string>{"Format error in file"});
}

TEST(EpsFixtures, PlacedFileIsFoundWithoutRegardToCaseAndItsPathFilledOnce) {
    // The path ended before the placed art is pending while the art is read; "~" brings it
    // back and "f" fills it: one curve, filled, and nothing read after it was freed.
    EpsRun run;
    ASSERT_TRUE(run.ReadFile(Fixture("placed-file.ai")));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{});
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", RGB(0, 0, 0), {"0,0,2,0 3528,0,2,0 3528,3528,2,0 0,0,2,0 closed"}},
                  {"AI 1",
                   RGB(0, 0, 255),
                   {"35278,35278,2,0 52917,35278,2,0 52917,52917,2,0 35278,35278,2,0 closed"}},
              }));
    // The placed file's header was scanned last.
    EXPECT_EQ(run.importer.CreatorKind(), 5);
}

TEST(EpsFixtures, EmbeddedArtIsReadWhereItStands) {
    EpsRun run;
    ASSERT_TRUE(run.ReadFile(Fixture("embedded-art.ai")));
    EXPECT_EQ(LayerCounts(run), (std::vector<std::string>{"AI:2", "AI 1:1"}));
    EXPECT_EQ(run.target.layers[1].color, RGB(128, 128, 128));
    EXPECT_EQ(run.importer.CreatorKind(), 7);
}

TEST(EpsFixtures, ErrorSet) {
    struct Case {
        std::filesystem::path file;
        const char* message;
        EpsCode code;
    };
    const Case cases[] = {
        {Fixture("no-trailer.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("unknown-creator.eps"), "File is not valid EPS", EpsCode::kNotValidEps},
        {Fixture("brace.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("k-three-operands.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("thirty-one-operands.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("restore-unsaved.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("empty.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("binary.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture("places-itself.ai"), "Format error in file", EpsCode::kFormatError},
        {Fixture(""), "File not found", EpsCode::kFileNotFound},  // the fixture folder
        {Fixture("missing.ai"), "File not found", EpsCode::kFileNotFound},
        {"/dev/zero", "File not found", EpsCode::kFileNotFound},
    };
    for (const Case& c : cases) {
        EpsRun run;
        run.target.GetLayer("Job", nullptr, nullptr, nullptr);
        EXPECT_FALSE(run.ReadFile(c.file)) << c.file;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{c.message}) << c.file;
        EXPECT_EQ(run.importer.Status().code, c.code) << c.file;
        EXPECT_EQ(run.target.layers.size(), 1u) << c.file;
        EXPECT_EQ(run.target.curvesAdded, 0u) << c.file;
    }
}

TEST(EpsFixtures, MessagesInEveryLanguage) {
    struct Case {
        uint32_t lcid;
        std::vector<std::string> texts;
    };
    Case cases[] = {
        {ui::kLcidEnglish,
         {"Out of memory", "File not found", "File is not valid EPS", "Format error in file"}},
        {ui::kLcidGerman,
         {"Nicht genügend Speicher", "Datei nicht gefunden",
          "Die Datei ist keine gültige EPS-Datei", "Formatfehler in der Datei"}},
        {ui::kLcidSpanish,
         {"Memoria insuficiente", "Archivo no encontrado", "El archivo no es un EPS válido",
          "Error de formato en el archivo"}},
        {ui::kLcidFrench,
         {"Mémoire insuffisante", "Fichier introuvable",
          "Le fichier n'est pas un fichier EPS valide", "Erreur de format dans le fichier"}},
    };
    EpsRun run;
    for (Case& c : cases) {
        SetResourceLanguage(c.lcid);
        for (std::string& text : c.texts) {
            text = Utf8ToLatin1(text);  // the string table's texts are 8-bit
        }
        std::vector<std::string> texts;
        for (uint32_t id : {editor_ids::kStrOutOfMemory, editor_ids::kStrFileNotFound,
                            editor_ids::kStrNotValidEps, editor_ids::kStrFormatError}) {
            texts.push_back(LoadResString(id));
        }
        EXPECT_EQ(texts, c.texts);
    }
    SetResourceLanguage(ui::kLcidGerman);
    EXPECT_FALSE(run.ReadFile(Fixture("unknown-creator.eps")));
    EXPECT_EQ(run.Messages(),
              std::vector<std::string>{Utf8ToLatin1("Die Datei ist keine gültige EPS-Datei")});
    SetResourceLanguage(ui::kLcidEnglish);
}

// A chain of placed files, each placing the next by name: levels files below the top one.
std::filesystem::path PlacedChain(const test::TempFolder& folder, int levels) {
    for (int level = levels; level >= 0; --level) {
        std::string script =
            std::to_string(level) + " 0 m " + std::to_string(level + 1) + " 0 l S\n";
        if (level < levels) {
            script += "1 0 0 1 0 0 0 0 1 1 0 `\n%%IncludeFile: level" + std::to_string(level + 1) +
                      ".ai\n~\n";
        }
        folder.write("level" + std::to_string(level) + ".ai", test::AiFile(script));
    }
    return folder.path() / "level0.ai";
}

TEST(EpsPlacedArt, FilesNestSixteenDeepAndNoDeeper) {
    test::TempFolder deepest;
    EpsRun sixteen;
    EXPECT_TRUE(sixteen.ReadFile(PlacedChain(deepest, 16)));
    EXPECT_EQ(sixteen.target.curvesAdded, 17u);

    test::TempFolder tooDeep;
    EpsRun seventeen;
    EXPECT_FALSE(seventeen.ReadFile(PlacedChain(tooDeep, 17)));
    EXPECT_EQ(seventeen.Messages(), std::vector<std::string>{"Format error in file"});
    EXPECT_EQ(seventeen.target.curvesAdded, 0u);
}

TEST(EpsPlacedArt, EmbeddedArtNestsSixteenDeepAndNoDeeper) {
    auto nested = [](int levels) {
        std::string text = test::AiHeader();
        for (int level = 0; level < levels; ++level) {
            text += "0 0 m 1 0 l S 1 0 0 1 0 0 0 0 1 1 0 `\n%%BeginDocument\n" + test::AiHeader();
        }
        text += "0 0 m 1 0 l S\n%%Trailer\n";
        for (int level = 0; level < levels; ++level) {
            text += "%%EndDocument\n~\n%%Trailer\n";
        }
        return text;
    };
    EpsRun sixteen;
    EXPECT_TRUE(sixteen.Read(nested(16)));
    EXPECT_EQ(sixteen.target.curvesAdded, 17u);
    EpsRun seventeen;
    EXPECT_FALSE(seventeen.Read(nested(17)));
    EXPECT_EQ(seventeen.Messages(), std::vector<std::string>{"Format error in file"});
}

TEST(EpsPlacedArt, FilesPlacingEachOtherAreRefused) {
    test::TempFolder folder;
    const std::string place = "1 0 0 1 0 0 0 0 1 1 0 `\n%%IncludeFile: ";
    folder.write("a.ai", test::AiFile("0 0 m 1 0 l S\n" + place + "b.ai\n~\n"));
    folder.write("b.ai", test::AiFile("0 0 m 1 0 l S\n" + place + "A.AI\n~\n"));
    EpsRun run;
    EXPECT_FALSE(run.ReadFile(folder.path() / "a.ai"));
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"Format error in file"});

    // The same file placed twice one after the other is no cycle.
    folder.write("twice.ai", test::AiFile(place + "b2.ai\n~\n" + place + "b2.ai\n~\n"));
    folder.write("b2.ai", test::AiFile("0 0 m 1 0 l S"));
    EpsRun twice;
    EXPECT_TRUE(twice.ReadFile(folder.path() / "twice.ai"));
    EXPECT_EQ(twice.target.curvesAdded, 2u);
}

// A drawing that places the named file that many times side by side.
std::string PlacingScript(const std::string& name, int32_t times) {
    std::string script;
    for (int32_t i = 0; i < times; ++i) {
        script += "1 0 0 1 0 0 0 0 1 1 0 `\n%%IncludeFile: " + name + "\n~\n";
    }
    return test::AiFile(script);
}

TEST(EpsPlacedArt, FilesPlacedOverAndOverAreBoundedPerImport) {
    auto refused = [](EpsRun& run, const std::filesystem::path& file) {
        EXPECT_FALSE(run.ReadFile(file)) << file;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{"Format error in file"}) << file;
        EXPECT_EQ(run.importer.Status().code, EpsCode::kFormatError) << file;
        EXPECT_EQ(run.target.curvesAdded, 0u) << file;
    };

    // Each level places the next eight times, eight levels deep: 8^8 placed files to read
    // from a few kilobytes.
    test::TempFolder fan;
    fan.write("level8.ai", test::AiFile("0 0 m 1 0 l S"));
    for (int level = 7; level >= 0; --level) {
        fan.write("level" + std::to_string(level) + ".ai",
                  PlacingScript("level" + std::to_string(level + 1) + ".ai", 8));
    }
    EpsRun fanOut;
    refused(fanOut, fan.path() / "level0.ai");

    // One small file placed side by side up to the number of placed files allowed, and once
    // more.
    test::TempFolder wide;
    wide.write("small.ai", test::AiFile("0 0 m 1 0 l S"));
    wide.write("most.ai", PlacingScript("small.ai", EpsScanner::kMaxPlacedFiles));
    wide.write("toomany.ai", PlacingScript("small.ai", EpsScanner::kMaxPlacedFiles + 1));
    EpsRun most;
    EXPECT_TRUE(most.ReadFile(wide.path() / "most.ai"));
    EXPECT_EQ(most.target.curvesAdded, static_cast<uint64_t>(EpsScanner::kMaxPlacedFiles));
    EpsRun tooMany;
    refused(tooMany, wide.path() / "toomany.ai");

    // A large file placed twice: reading stops at its trailer, but its whole size counts.
    // Sparse files, so nothing is written behind the trailer.
    test::TempFolder large;
    large.write("twice.ai", PlacingScript("large.ai", 2));
    const std::filesystem::path largeFile = large.write("large.ai", test::AiFile("0 0 m 1 0 l S"));
    std::filesystem::resize_file(largeFile, EpsScanner::kMaxPlacedBytes / 2);
    EpsRun halfEach;
    EXPECT_TRUE(halfEach.ReadFile(large.path() / "twice.ai"));
    EXPECT_EQ(halfEach.target.curvesAdded, 2u);
    std::filesystem::resize_file(largeFile, EpsScanner::kMaxPlacedBytes / 2 + 1);
    EpsRun overHalf;
    refused(overHalf, large.path() / "twice.ai");
}

// A drawing that places a file thirty-one times, which places another thirty-two times: the
// placed files are read 1,023 times, within the count allowed. What the placements may make the
// reader read is bounded by the files' own size: a small innermost file imports, a larger one
// is refused with the drawing's name. The larger one is mostly comment lines, so that the
// reading stays quick either way.
TEST(EpsPlacedArt, PlacementsReadNoMoreThanTheFilesOwnSizeAllows) {
    struct Case {
        size_t padding;  // bytes of comment lines in the innermost file
        bool accepted;
    };
    for (const Case c : {Case{0, true}, Case{20000, false}}) {
        test::TempFolder folder;
        const std::filesystem::path top = folder.write("a.ai", PlacingScript("b.eps", 31));
        folder.write("b.eps", PlacingScript("c.eps", 32));
        std::string comments;
        while (comments.size() < c.padding) {
            comments += "%" + std::string(70, 'c') + "\n";
        }
        folder.write("c.eps", test::AiFile(comments + "0 0 m 0 1 l S\n1 0 m 1 1 l S"));
        EpsRun run;
        EXPECT_EQ(run.ReadFile(top), c.accepted) << c.padding;
        if (c.accepted) {
            EXPECT_TRUE(run.Messages().empty());
            EXPECT_EQ(run.target.curvesAdded, 2u * 31u * 32u);
        } else {
            EXPECT_EQ(run.Messages(),
                      std::vector<std::string>{"Error reading \"" + top.string() +
                                               "\"\nThe drawing is too large to import"});
            EXPECT_TRUE(run.importer.BudgetExceeded());
            EXPECT_EQ(run.target.curvesAdded, 0u);
        }
    }
}

TEST(EpsPlacedArt, PlacedFileFailures) {
    test::TempFolder folder;
    const std::string place = "1 0 0 1 0 0 0 0 1 1 0 `\n%%IncludeFile: ";
    folder.write("missing.ai", test::AiFile(place + "nothing.eps\n~\n"));
    folder.write("folder.ai", test::AiFile(place + "sub/\n~\n"));
    folder.write("sub/x", "");
    folder.write("badfirst.ai", test::AiFile(place + "plain.txt\n~\n"));
    folder.write("plain.txt", "just text\n");
    folder.write("unended.ai", test::AiFile(place + "unended.eps\n~\n"));
    folder.write("unended.eps", test::AiHeader() + "0 0 m 1 0 l S\n");
    // The placed file's trailer is the end of the enclosing one.
    folder.write("lastword.ai", test::AiHeader() + place + "last.eps");
    folder.write("last.eps", test::AiFile("0 0 m 1 0 l S"));
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"missing.ai", "File not found"},        {"folder.ai", "File not found"},
        {"badfirst.ai", "Format error in file"}, {"unended.ai", "Format error in file"},
        {"lastword.ai", "Format error in file"},
    };
    for (const Case& c : cases) {
        EpsRun run;
        EXPECT_FALSE(run.ReadFile(folder.path() / c.file)) << c.file;
        EXPECT_EQ(run.Messages(), std::vector<std::string>{c.message}) << c.file;
        EXPECT_EQ(run.target.curvesAdded, 0u) << c.file;
    }
}

TEST(EpsPlacedArt, RestoreDeletesOnlyWhatWasPendedAfterTheSave) {
    // "a" is pending at the placement; "c" is ended after it and before "~". "~" deletes "c",
    // and "f" fills "a" alone.
    EpsRun run;
    ASSERT_TRUE(run.ReadScript("0 0 m 1 0 l 1 1 l h 1 0 0 1 0 0 0 0 1 1 0 `\n%%BeginDocument\n" +
                               test::AiHeader() + "%%Trailer\n%%EndDocument\n5 5 m 6 5 l h ~ f"));
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", RGB(0, 0, 0), {"0,0,2,0 353,0,2,0 353,353,2,0 0,0,2,0 closed"}}}));
}

TEST(EpsPlacedArt, EachRestoreBringsBackItsOwnSave) {
    // "a" waits at the first placement, "b" at the second, "c" after it. The first "~" deletes
    // "c", the second "b"; "f" fills "a" alone.
    const std::string art = "1 0 0 1 0 0 0 0 1 1 0 `\n%%BeginDocument\n" + test::AiHeader() +
                            "%%Trailer\n%%EndDocument\n";
    EpsRun run;
    ASSERT_TRUE(run.ReadScript("0 0 m 1 0 l 1 1 l h " + art + "5 5 m 6 5 l h " + art +
                               "9 9 m 9 8 l h ~ ~ f"));
    EXPECT_EQ(run.Layers(),
              (std::vector<LayerShape>{
                  {"AI", RGB(0, 0, 0), {"0,0,2,0 353,0,2,0 353,353,2,0 0,0,2,0 closed"}}}));
}

TEST(EpsPlacedArt, LongPendingListsAndManySavesStayCheap) {
    // 100,000 paths wait, unpainted, through 2,000 placements that are never restored: every
    // saved state shares the one list, and taking it down does not recurse through it.
    std::string script;
    for (int i = 0; i < 100000; ++i) {
        script += "0 0 m 1 0 l\n";
    }
    const std::string art = "1 0 0 1 0 0 0 0 1 1 0 `\n%%BeginDocument\n" + test::AiHeader() +
                            "%%Trailer\n%%EndDocument\n";
    for (int i = 0; i < 2000; ++i) {
        script += art;
    }
    test::RecordingImportTarget target(false);
    EpsImport importer(target);
    ASSERT_TRUE(importer.ImportBytes(test::AiFile(script), "long.ai"));
    EXPECT_EQ(target.curvesAdded, 99999u);  // the last path is still open at the end
}

TEST(EpsImportSources, StreamsAndBytesReadAsTheFileDoes) {
    std::ifstream file(Fixture("creator-illustrator.ai"), std::ios::binary);
    std::stringstream stream;
    stream << "leading bytes the stream has already passed";
    const std::streampos start = stream.tellp();
    stream << file.rdbuf();
    stream.seekg(start);
    EpsRun fromStream;
    ASSERT_TRUE(fromStream.importer.ImportStream(stream, Fixture("creator-illustrator.ai")));
    EpsRun fromFile;
    ASSERT_TRUE(fromFile.ReadFile(Fixture("creator-illustrator.ai")));
    EXPECT_EQ(fromStream.Layers(), fromFile.Layers());

    // Bytes standing for a file find placed files beside the name they were given.
    const std::string placed = test::readFile(Fixture("placed-file.ai"));
    EpsRun fromBytes;
    ASSERT_TRUE(fromBytes.Read(placed, Fixture("placed-file.ai")));
    EpsRun placedFile;
    ASSERT_TRUE(placedFile.ReadFile(Fixture("placed-file.ai")));
    EXPECT_EQ(fromBytes.Layers(), placedFile.Layers());
}

}  // namespace
