// The HPGL reader's command table and its reading of commands, numbers and texts.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/import/HPGLImport.h"
#include "platform/text/Utf8ToLatin1.h"
#include "tests/editor/import/HpglTestSupport.h"

namespace {

using test::HpglRun;

// The order is compared by mnemonic and not by code, because a code has the first letter in its
// low byte: P is 0x50 and A is 0x41, so PA is 0x4150. Sorted as numbers, BA (0x4142) would come
// before AB (0x4241).
TEST(HPGLCommandTable, HoldsTheEightyFiveCommandsInAlphabeticalOrder) {
    HpglRun run;
    const std::vector<HPGLCommand>& commands = run.importer->Commands();
    ASSERT_EQ(commands.size(), 85u);
    EXPECT_EQ(HPGLCommand::GetMnemonic(commands.front().code), "AA");
    EXPECT_EQ(HPGLCommand::GetMnemonic(commands.back().code), "ZZ");
    // Strictly less, so a mnemonic entered twice fails as well.
    for (size_t i = 1; i < commands.size(); ++i) {
        EXPECT_LT(HPGLCommand::GetMnemonic(commands[i - 1].code),
                  HPGLCommand::GetMnemonic(commands[i].code));
    }
    EXPECT_EQ(HPGLCommand::Code("PA"), 0x4150u);
    EXPECT_EQ(HPGLCommand::GetMnemonic(0x4150), "PA");
    for (size_t i = 0; i < commands.size(); ++i) {
        // FindCommand returns the position in Commands(), the same index that ParseCommand gives
        // as its result.
        EXPECT_EQ(run.importer->FindCommand(commands[i].code), static_cast<int32_t>(i));
    }
    EXPECT_EQ(run.importer->FindCommand(HPGLCommand::Code("XY")), -1);
    // The low byte 0x61 is a small a.
    EXPECT_EQ(run.importer->FindCommand(0x4161), -1) << "mnemonics are looked up in upper case";
}

// One command read from the text: its mnemonic, text and numbers.
struct Parsed {
    // From zero up an index into Commands(); -1 at the end of the text, -2 for an unknown
    // mnemonic.
    int32_t result = 0;
    std::string mnemonic;
    std::string text;
    std::vector<double> values;
};

// Gives the importer new bytes and calls ParseCommand until the result is negative. That last
// result is kept as an entry too, so the list has one entry more than the commands read.
std::vector<Parsed> ParseAll(HpglRun& run, const std::string& bytes) {
    run.importer->SetBytes(bytes);
    std::vector<Parsed> all;
    // Bounds the loop in case the reader stops moving forward. An input of 100 commands or more
    // would end here without its closing entry.
    for (int guard = 0; guard < 100; ++guard) {
        Parsed parsed;
        parsed.result = run.importer->ParseCommand(parsed.text, parsed.values);
        if (parsed.result >= 0) {
            parsed.mnemonic = HPGLCommand::GetMnemonic(
                run.importer->Commands()[static_cast<size_t>(parsed.result)].code);
        }
        all.push_back(parsed);
        if (parsed.result < 0) {
            break;
        }
    }
    return all;
}

struct ParseCase {
    const char* description;
    std::string input;
    std::vector<std::string> mnemonics;  // the commands read, in order
    std::vector<double> firstValues;     // the numbers of the first command
    int32_t end;                         // how reading ended
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.description;
}

class HPGLParse : public ::testing::TestWithParam<ParseCase> {};

// Splits the list from ParseAll into the commands read and the closing result, and compares each
// with the case.
TEST_P(HPGLParse, ReadsCommandsAndNumbersAsThePlotterWould) {
    const ParseCase& c = GetParam();
    HpglRun run;
    std::vector<Parsed> all = ParseAll(run, c.input);
    ASSERT_FALSE(all.empty());
    std::vector<std::string> mnemonics;
    for (const Parsed& parsed : all) {
        if (parsed.result >= 0) {
            mnemonics.push_back(parsed.mnemonic);
        }
    }
    EXPECT_EQ(mnemonics, c.mnemonics);
    // Without any command, the front entry is the closing one and has no numbers to compare.
    if (!c.mnemonics.empty()) {
        EXPECT_EQ(all.front().values, c.firstValues);
    }
    EXPECT_EQ(all.back().result, c.end);
}

// Some results are easy to get wrong. In PD1.2.3,4 the second point drops the number it stands in
// and the rest, so no value is left. In PD1e5 the number is 1, and reading then fails on the e as
// a mnemonic. A single letter at the end counts as the end, -1, and not as unknown. A letter also
// ends a number, so SP1PU0,0 needs no semicolon.
INSTANTIATE_TEST_SUITE_P(
    Cases, HPGLParse,
    ::testing::Values(
        ParseCase{"pairs", "PD100,0,1000,1000;", {"PD"}, {100, 0, 1000, 1000}, -1},
        ParseCase{"mnemonics in any case", "pa10,10;Pu;", {"PA", "PU"}, {10, 10}, -1},
        // Numbers separated by blanks alone are not read past the first.
        ParseCase{"blank-separated", "PA10 20;PU;", {"PA", "PU"}, {10}, -1},
        ParseCase{"signs start numbers", "PR1-2+3;", {"PR"}, {1, -2, 3}, -1},
        ParseCase{"blanks around commas", "PD 1 ,\t2 ;", {"PD"}, {1, 2}, -1},
        ParseCase{"fractions", "PD1.5,.25,-.5;", {"PD"}, {1.5, 0.25, -0.5}, -1},
        ParseCase{"a second point ends the list", "PD1.2.3,4;", {"PD"}, {}, -1},
        ParseCase{"a sign alone is zero", "PD+-5;", {"PD"}, {0, -5}, -1},
        ParseCase{"a comma with nothing after it", "PD10,;IN;", {"PD", "IN"}, {10}, -1},
        // No exponent: the "e" starts the next mnemonic.
        ParseCase{"no exponent", "PD1e5;", {"PD"}, {1}, -2},
        ParseCase{"line ends and no separators",
                  "IN\r\nSP1PU0,0\r\nPD1,1",
                  {"IN", "SP", "PU", "PD"},
                  {},
                  -1},
        ParseCase{
            "an escape sequence is skipped", "\x1b.(;\x1b.I81;;17:PA1,2;", {"PA"}, {1, 2}, -1},
        ParseCase{"a lone letter at the end", "PU;P", {"PU"}, {}, -1},
        ParseCase{"nothing at all", "", {}, {}, -1},
        ParseCase{"only separators", " ;\r\n", {}, {}, -1},
        ParseCase{"an unknown mnemonic", "IN;XY;PU;", {"IN"}, {}, -2}),
    [](const ::testing::TestParamInfo<ParseCase>& info) {
        return test::CaseName(info.param.description);
    });

// For LB and MS the bytes after the mnemonic are kept as text, blanks and commas included, and are
// not read as numbers.
TEST(HPGLParseText, LabelsRunToTheTerminatorOrASemicolonAndKeepFourKilobytes) {
    HpglRun run;
    std::vector<Parsed> all = ParseAll(run, "LBabc, 1;2\x03;MSsay so;UR");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].mnemonic, "LB");
    EXPECT_EQ(all[0].text, "abc, 1");
    EXPECT_TRUE(all[0].values.empty());
    // The semicolon ended the label; what follows up to the ETX is no command.
    EXPECT_EQ(all[1].mnemonic, "MS");
    EXPECT_EQ(all[1].text, "say so");
    EXPECT_EQ(all[2].mnemonic, "UR");
    EXPECT_EQ(all[2].text, "");
    EXPECT_EQ(all[3].result, -1);

    const std::string longText(10000, 'x');
    // The letter after \x03 must not be a hexadecimal digit, or it would become part of the
    // escape; P is none.
    all = ParseAll(run, "LB" + longText + "\x03PA5;");
    ASSERT_GE(all.size(), 2u);
    // 10000 letters are more than the limit, so just the beginning is kept.
    EXPECT_EQ(all[0].text, longText.substr(0, HPGLImport::kMaxTextLength));
    EXPECT_EQ(all[1].mnemonic, "PA") << "the rest of the label is read and dropped";
}

// Offsets count from zero and include line ends and blanks: IN; takes 0 to 2, the line end 3 and
// 4, the blanks 5 and 6, so the x stands at 7. The mnemonic is reported in upper case.
TEST(HPGLParseText, UnknownCommandsAreReportedWithTheOffsetOfTheirFirstLetter) {
    HpglRun run;
    run.Read("IN;\r\n  xy1,2;");
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kUnknownCommand);
    EXPECT_EQ(run.status.mnemonic, "XY");
    EXPECT_EQ(run.status.offset, 7u);
    EXPECT_EQ(run.Messages(), std::vector<std::string>{"Unknown command \"XY\" at pos 7 in file"});
}

// DF starts at 3, but its semicolon at 5 has been read by the time it is refused, which makes 6
// the next byte.
TEST(HPGLParseText, RefusedCommandsAreReportedNearTheNextUnreadByte) {
    HpglRun run;
    run.Read("IN;DF;PU;");
    EXPECT_EQ(run.status.outcome, HPGLImportStatus::Outcome::kRefusedCommand);
    EXPECT_EQ(run.status.mnemonic, "DF");
    EXPECT_EQ(run.status.offset, 6u);
    EXPECT_EQ(run.Messages(),
              std::vector<std::string>{"Error interpreting command \"DF\" near pos 6 in file"});
}

// Both inputs draw the same line after the text, so the mnemonic alone makes the difference.
TEST(HPGLParseText, ALabelIsAcceptedAndAMessageWithTheSameTextRefused) {
    {
        // The inner block ends this run, and with it its host, before the next one is made.
        HpglRun label;
        EXPECT_TRUE(label.Read("IN;LBhello\x03;PU0,0;PD10,0;"));
        EXPECT_TRUE(label.Messages().empty());
    }
    HpglRun message;
    message.Read("IN;MShello\x03;PU0,0;PD10,0;");
    EXPECT_EQ(message.status.outcome, HPGLImportStatus::Outcome::kRefusedCommand);
    EXPECT_EQ(message.status.mnemonic, "MS");
}

// The two positions differ by the rule for each message: an unknown XY is reported at its first
// letter, 0, and a refused DF after its semicolon, 3.
TEST(HPGLParseText, MessagesComeInTheCurrentLanguage) {
    struct Case {
        uint32_t lcid;
        const char* unknown;
        const char* refused;
    };
    // Written here in UTF-8; the programs' texts are Latin-1.
    const Case cases[] = {
        {ui::kLcidGerman, "Unbekannter Befehl \"XY\" an Position 0 in der Datei",
         "Fehler beim Auswerten des Befehls \"DF\" bei Position 3 in der Datei"},
        {ui::kLcidSpanish, "Comando desconocido \"XY\" en la posición 0 del archivo",
         "Error al interpretar el comando \"DF\" cerca de la posición 3 del archivo"},
        {ui::kLcidFrench, "Commande inconnue \"XY\" à la position 0 du fichier",
         "Erreur d'interprétation de la commande \"DF\" vers la position 3 du fichier"},
    };
    // One run at a time: each has its own host, which takes the messages while it lives.
    for (const Case& c : cases) {
        {
            HpglRun unknown;
            SetResourceLanguage(c.lcid);
            unknown.Read("XY;");
            // An accented letter takes two bytes in UTF-8 and one in Latin-1, so the texts would
            // not match without the conversion.
            EXPECT_EQ(unknown.Messages(), std::vector<std::string>{Utf8ToLatin1(c.unknown)});
        }
        HpglRun refused;
        SetResourceLanguage(c.lcid);
        refused.Read("DF;");
        EXPECT_EQ(refused.Messages(), std::vector<std::string>{Utf8ToLatin1(c.refused)});
    }
    // The language outlasts the runs, and other tests compare English messages. The checks above
    // are all EXPECT, so a mismatch doesn't leave the test before this line.
    SetResourceLanguage(ui::kLcidEnglish);
}

}  // namespace
