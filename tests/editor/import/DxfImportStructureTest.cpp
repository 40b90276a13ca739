// How the reader follows sections, tables and layers: which pairs count, which end the import
// quietly, and where each entity's curve goes.
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/editor/import/DxfTestSupport.h"

namespace {

using test::DxfRun;
using test::DxfText;
using test::Join;
using test::Pair;
using Outcome = DxfImportStatus::Outcome;

// Builds a vertical LINE from (x, 0) to (x, 1). Since x differs between the lines of a file, the x
// of a curve later tells which entity produced it.
std::vector<Pair> line(const char* layer, const char* x) {
    return {{0, "LINE"}, {8, layer}, {10, x}, {20, "0"}, {11, x}, {21, "1"}};
}

// The same line with the layer pair, code 8, left out, so the reader must fall back on whatever
// layer is selected at that point.
std::vector<Pair> lineWithoutLayer(const char* x) {
    return {{0, "LINE"}, {10, x}, {20, "0"}, {11, x}, {21, "1"}};
}

// These three pieces are copied by Join while kMatchCases is being initialized, so they must stay
// defined above it: objects in one source file are initialized from top to bottom.
const std::vector<Pair> kEntities = {{0, "SECTION"}, {2, "ENTITIES"}};
const std::vector<Pair> kEndSection = {{0, "ENDSEC"}};
const std::vector<Pair> kEnd = {{0, "EOF"}};

// One row of the keyword table: a whole file as pairs and what the importer must report after
// reading it.
struct MatchCase {
    // Also becomes the test's name through CaseName, so two descriptions must still differ once
    // their blanks and punctuation have turned into underscores.
    const char* name;
    std::vector<Pair> file;
    // The return value expected from Read. It can be true with no curves at all, as when the
    // import ends quietly inside the header.
    bool accepted;
    // Counted over all layers, so it doesn't matter which layer a line ends up on.
    size_t curves;
    Outcome outcome;
};

// The curve count shows how far reading got. In the first row the lines at x 1 and x 2 surround
// "ENDSEC ", and a count of 2 proves the section stayed open; in the second row a real ENDSEC
// leaves only the first line, hence 1. The two refused rows are those in which no known section
// ever opens; once one has, stopping early still counts as read.
const MatchCase kMatchCases[] = {
    {"ENDSEC with a trailing blank ends nothing",
     Join({kEntities, line("0", "1"), {{0, "ENDSEC "}}, line("0", "2"), kEndSection, kEnd}), true,
     2, Outcome::kRead},
    {"ENDSEC leaves the section: a later entity is outside",
     Join({kEntities, line("0", "1"), kEndSection, line("0", "2"), kEnd}), true, 1, Outcome::kRead},
    {"endsec in small letters is no section end",
     Join({kEntities, line("0", "1"), {{0, "endsec"}}, line("0", "2"), kEndSection, kEnd}), true, 2,
     Outcome::kRead},
    {"section names match in any letter case",
     Join({{{0, "SECTION"}, {2, "entities"}}, line("0", "1"), kEndSection, kEnd}), true, 1,
     Outcome::kRead},
    {"section in small letters starts no section",
     Join({{{0, "section"}, {2, "ENTITIES"}}, line("0", "1"), kEndSection, kEnd}), false, 0,
     Outcome::kUnknownFormat},
    {"EOF ends the import",
     Join({kEntities, line("0", "1"), kEndSection, kEnd, kEntities, line("0", "2"), kEndSection}),
     true, 1, Outcome::kRead},
    {"eof in small letters ends nothing",
     Join({kEntities,
           line("0", "1"),
           kEndSection,
           {{0, "eof"}},
           kEntities,
           line("0", "2"),
           kEndSection,
           kEnd}),
     true, 2, Outcome::kRead},
    {"a thumbnail image behind the entities ends the import after them",
     Join({kEntities,
           line("0", "1"),
           kEndSection,
           {{0, "SECTION"}, {2, "THUMBNAILIMAGE"}, {90, "4"}, {310, "0102"}},
           line("0", "2"),
           kEndSection,
           kEnd}),
     true, 1, Outcome::kRead},
    {"an unknown section alone is no DXF file",
     Join({{{0, "SECTION"}, {2, "THUMBNAILIMAGE"}}, kEndSection, kEnd}), false, 0,
     Outcome::kUnknownFormat},
    {"SECTION followed by another code than 2 ends the import",
     Join({kEntities,
           line("0", "1"),
           kEndSection,
           {{0, "SECTION"}, {3, "ENTITIES"}},
           line("0", "2"),
           kEndSection,
           kEnd}),
     true, 1, Outcome::kRead},
    {"a comment directly inside the header ends the import before any entity",
     Join({{{0, "SECTION"}, {2, "HEADER"}, {999, "note"}, {9, "$ACADVER"}, {1, "AC1009"}},
           kEndSection,
           kEntities,
           line("0", "1"),
           kEndSection,
           kEnd}),
     true, 0, Outcome::kRead},
    {"header variables with several values are passed over",
     Join({{{0, "SECTION"},
            {2, "HEADER"},
            {9, "$EXTMIN"},
            {10, "0"},
            {20, "0"},
            {30, "0"},
            {9, "$INSUNITS"},
            {70, "4"},
            {9, "$CLAYER"},
            {8, "0"}},
           kEndSection,
           kEntities,
           line("0", "1"),
           kEndSection,
           kEnd}),
     true, 1, Outcome::kRead},
    {"entities in the blocks section are dropped",
     Join({{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B"}},
           line("0", "1"),
           {{0, "ENDBLK"}},
           kEndSection,
           kEnd}),
     true, 0, Outcome::kRead},
    {"TABLE followed by another code than 2 ends the import",
     Join({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {70, "1"}},
           kEndSection,
           kEntities,
           line("0", "1"),
           kEndSection,
           kEnd}),
     true, 0, Outcome::kRead},
    {"endtab in small letters inside the layer table ends the import",
     Join({{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "endtab"}},
           kEndSection,
           kEntities,
           line("0", "1"),
           kEndSection,
           kEnd}),
     true, 0, Outcome::kRead},
    {"entries of other tables are dropped",
     Join({{{0, "SECTION"},
            {2, "TABLES"},
            {0, "TABLE"},
            {2, "LTYPE"},
            {0, "LTYPE"},
            {2, "DASHED"},
            {49, "1.0"},
            {0, "ENDTAB"}},
           kEndSection,
           kEntities,
           line("0", "1"),
           kEndSection,
           kEnd}),
     true, 1, Outcome::kRead},
};

class DxfKeywordMatching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(DxfKeywordMatching, ReadsAsFarAsTheFormatAllows) {
    // Each case gets its own DxfRun below, so layers, curves and messages can't carry over from
    // another row.
    const MatchCase& c = GetParam();
    DxfRun run;
    // Read has to come first: the shapes, the status and the messages checked below are what it
    // leaves behind.
    EXPECT_EQ(run.Read(DxfText(c.file)), c.accepted);
    EXPECT_EQ(run.AllShapes().size(), c.curves);
    EXPECT_EQ(run.importer.Status().outcome, c.outcome);
    // Only a refused file says anything.
    EXPECT_EQ(run.Messages().size(), c.accepted ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, DxfKeywordMatching, ::testing::ValuesIn(kMatchCases),
                         [](const ::testing::TestParamInfo<MatchCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, while the descriptions contain blanks and colons.
                             return test::CaseName(info.param.name);
                         });

TEST(DxfLayers, TableEntriesBecomeLayersAndEntitiesFindTheirs) {
    // The pairs 5 and 70 ahead of the first LAYER entry belong to the table itself and must be
    // passed over without ending the import.
    std::vector<Pair> file = Join({
        {{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {70, "3"}},
        {{0, "LAYER"},
         {5, "10"},
         {100, "AcDbSymbolTableRecord"},
         {100, "AcDbLayerTableRecord"},
         {2, "Cut"},
         {70, "0"},
         {62, "1"},
         {6, "CONTINUOUS"},
         {290, "1"},
         {370, "-3"},
         {390, "F"},
         {330, "2"},
         {1001, "APP"},
         {1000, "x"},
         {1005, "1A"},
         {1070, "1"},
         {1071, "2"}},
        // An entry with a code it may not carry adds no layer.
        {{0, "LAYER"}, {2, "Print"}, {70, "0"}, {347, "2E"}, {62, "3"}},
        {{0, "LAYER"}, {2, "Empty"}, {70, "0"}},
        {{0, "ENDTAB"}},
        kEndSection,
        kEntities,
        lineWithoutLayer("1"),  // no layer selected yet: dropped
        line("Cut", "2"),
        lineWithoutLayer("3"),  // the layer of the entity before
        line("CUT", "4"),
        line("Print", "5"),    // its entry failed: "Unnamed"
        line("Nowhere", "6"),  // never in the table: "Unnamed" too
        kEndSection,
        kEnd,
    });
    // The default unit factor of 1000 applies, so x "2" in the file arrives as 2000.
    DxfRun run;
    EXPECT_TRUE(run.Read(DxfText(file)));
    // Table layers keep their file order. "Print" is missing because of its code 347, and the two
    // lines without a usable layer share a single "Unnamed" rather than getting one each.
    EXPECT_EQ(run.LayerNames(), (std::vector<std::string>{"Cut", "Empty", "Unnamed"}));
    // The entries' values stay in the file.
    EXPECT_FALSE(run.target.layers[0].color.has_value());
    // The entry for "Cut" does carry a line type, and its flags are 0, so these fields must be
    // empty, not merely zero.
    EXPECT_FALSE(run.target.layers[0].lineType.has_value());
    EXPECT_FALSE(run.target.layers[0].flags.has_value());
    // Identifies each curve by the x of its first point, in arrival order; a curve without points
    // would break the index.
    auto xsOf = [](const test::RecordedLayer& layer) {
        std::vector<int32_t> xs;
        for (const test::CurveShape& shape : test::ShapesOf(layer)) {
            xs.push_back(shape.points[0].x);
        }
        return xs;
    };
    // 3000 is the line without a layer, which stays on "Cut" from the entity before it, and 4000
    // shows that "CUT" finds "Cut". The dropped line would have been 1000.
    EXPECT_EQ(xsOf(run.target.layers[0]), (std::vector<int32_t>{2000, 3000, 4000}));
    // "Empty" exists as a layer although no entity was drawn on it.
    EXPECT_FALSE(run.target.HasCurveTree(1));
    EXPECT_EQ(xsOf(run.target.layers[2]), (std::vector<int32_t>{5000, 6000}));
}

// Every VERTEX and the SEQEND name "Other" while the POLYLINE names "Outline"; the curve must go
// by the POLYLINE's own layer.
TEST(DxfLayers, AVertexLayerDoesNotMoveThePolyline) {
    DxfRun run;
    run.Read(DxfText(Join({
        {{0, "SECTION"},
         {2, "TABLES"},
         {0, "TABLE"},
         {2, "LAYER"},
         {0, "LAYER"},
         {2, "Outline"},
         {0, "LAYER"},
         {2, "Other"},
         {0, "ENDTAB"}},
        kEndSection,
        kEntities,
        {{0, "POLYLINE"},
         {8, "Outline"},
         {0, "VERTEX"},
         {8, "Other"},
         {10, "0"},
         {20, "0"},
         {0, "VERTEX"},
         {8, "Other"},
         {10, "1"},
         {20, "0"},
         {0, "SEQEND"},
         {8, "Other"}},
        kEndSection,
        kEnd,
    })));
    // Fixes which index is which layer for the two checks below; a name alone is enough for a
    // table entry.
    EXPECT_EQ(run.LayerNames(), (std::vector<std::string>{"Outline", "Other"}));
    // The two vertices make one curve, not one for each vertex.
    EXPECT_EQ(run.target.layers[0].arrived.size(), 1u);
    EXPECT_FALSE(run.target.HasCurveTree(1));
}

}  // namespace
