#pragma once

// The reader of "PlotterMenu.xml": an XML parser feeding a small content handler whose state
// machine fills the device and language lists of the plotter definitions.
//
//   <Root>
//     <Devices> <Device Name="..." Language="1" XSize="..." YSize="..."/> ... </Devices>
//     <Languages>
//       <Language Id="1" Name="..." PenUp="PU;">
//         <PenUpMove Text="PU %d,%d;"/>      (one attribute, Text or Value: a long value)
//       </Language>
//     </Languages>
//   </Root>
//
// Element and attribute names are compared without regard to letter case; only local names
// count (a namespace prefix is ignored). Names and values are carried on as Latin-1 ("_" for
// a character Latin-1 cannot hold). The first element that does not fit this tree stops the
// reading: devices and languages completed before it stay, a language being read is dropped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/plotter/PlotterDevice.h"
#include "common/plotter/PlotterLanguageRecord.h"

struct PlotterMenuAttribute {
    std::string localName;
    std::string value;
};

// The content handler: one call per element start and end, each answering whether the
// reading may go on.
class MySaxContent {
public:
    MySaxContent(std::vector<std::unique_ptr<PlotterDevice>>& devices,
                 std::vector<std::unique_ptr<PlotterLanguageRecord>>& languages);
    // A language still being read is dropped.
    ~MySaxContent();
    MySaxContent(const MySaxContent&) = delete;
    MySaxContent& operator=(const MySaxContent&) = delete;

    bool startElement(const std::string& localName,
                      const std::vector<PlotterMenuAttribute>& attributes);
    bool endElement(const std::string& localName);

private:
    enum State : int32_t {
        kOutsideRoot = 0,
        kInRoot = 1,
        kInDevices = 2,
        kInLanguages = 3,
        kInDevice = 4,
        kInLanguage = 5,
    };

    bool startInRoot(const std::string& localName);
    void startDevice(const std::vector<PlotterMenuAttribute>& attributes);
    void startLanguage(const std::vector<PlotterMenuAttribute>& attributes);
    bool startInLanguage(const std::string& localName,
                         const std::vector<PlotterMenuAttribute>& attributes);
    bool endInLanguage(const std::string& localName);

    State state_ = kOutsideRoot;
    std::vector<std::unique_ptr<PlotterDevice>>& devices_;
    std::vector<std::unique_ptr<PlotterLanguageRecord>>& languages_;
    std::unique_ptr<PlotterLanguageRecord> pending_;
};

// How a reading ended.
struct PlotterMenuReadStatus {
    enum class Outcome { kRead, kNoParser, kFileUnreadable, kXmlError };
    Outcome outcome = Outcome::kRead;
    int32_t errorCode = 0;    // the XML parser's error code
    int32_t line = 0;         // where the parser stopped
    std::string description;  // the parser's or the system's text for the error
};

class PlotterMenuReader {
public:
    // Reads the file at path into content. The XML is not trusted: no external entity or DTD
    // is loaded, and a handler's refusal stops the parse at once.
    static PlotterMenuReadStatus Read(const std::string& path, MySaxContent& content);
};
