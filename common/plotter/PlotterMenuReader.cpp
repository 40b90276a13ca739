/*
 * Streams an XML file through expat and fills two lists owned by the caller, one of devices and
 * one of languages. Read feeds the parser, whose callbacks strip namespaces, convert names and
 * values to Latin-1 and hand each element to MySaxContent. There a single state, standing for the
 * element being read, decides what may come next. When the handler answers false the parser is
 * stopped, and Read reports that as an XML error. Read does not reset the handler, so its state
 * and lists carry over from one call to the next.
 */
#include "common/plotter/PlotterMenuReader.h"

#include <expat.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/plotter/PlotterMenuReaderValues.h"
#include "platform/text/Utf8ToLatin1.h"

// ---------------------------------------------------------------------------------------------
// MySaxContent

MySaxContent::MySaxContent(std::vector<std::unique_ptr<PlotterDevice>>& devices,
                           std::vector<std::unique_ptr<PlotterLanguageRecord>>& languages)
    : devices_(devices), languages_(languages) {}

MySaxContent::~MySaxContent() = default;

// Judges a start tag by the current state alone; false means that the element does not fit and the
// reading should end. An element with an empty local name is accepted and leaves the state as it
// was.
bool MySaxContent::startElement(const std::string& localName,
                                const std::vector<PlotterMenuAttribute>& attributes) {
    if (localName.empty()) {
        return true;
    }
    switch (state_) {
        case kOutsideRoot:
            if (NamesMatch(localName, "Root")) {
                state_ = kInRoot;
                return true;
            }
            return false;
        case kInRoot:
            return startInRoot(localName);
        case kInDevices:
            if (NamesMatch(localName, "Device")) {
                startDevice(attributes);
                return true;
            }
            return false;
        case kInLanguages:
            if (NamesMatch(localName, "Language")) {
                startLanguage(attributes);
                return true;
            }
            return false;
        case kInDevice:
            // What a device element holds is nobody's business.
            return true;
        case kInLanguage:
            return startInLanguage(localName, attributes);
    }
    return false;
}

bool MySaxContent::startInRoot(const std::string& localName) {
    if (NamesMatch(localName, "Devices")) {
        state_ = kInDevices;
        return true;
    }
    if (NamesMatch(localName, "Languages")) {
        state_ = kInLanguages;
        return true;
    }
    return false;
}

// The device goes into the list as soon as its start tag is read, since its attributes are all it
// takes from the file. Attributes that are absent leave the constructor's values in place.
void MySaxContent::startDevice(const std::vector<PlotterMenuAttribute>& attributes) {
    state_ = kInDevice;
    auto device = std::make_unique<PlotterDevice>("", 0, 0, 0, 0);
    for (const PlotterMenuAttribute& attribute : attributes) {
        if (!attribute.localName.empty()) {
            device->SetAttribute(attribute.localName, attribute.value);
        }
    }
    // Devices are listed when they start, languages when they end.
    devices_.push_back(std::move(device));
}

// The record waits in pending_ until the end tag, because child elements may still add values to
// it.
void MySaxContent::startLanguage(const std::vector<PlotterMenuAttribute>& attributes) {
    state_ = kInLanguage;
    pending_ = std::make_unique<PlotterLanguageRecord>();
    for (const PlotterMenuAttribute& attribute : attributes) {
        if (!attribute.localName.empty()) {
            pending_->SetAttribute(attribute.localName, attribute.value);
        }
    }
}

// Uses the child's element name as the attribute name: <PenUpMove Text="PU %d,%d;"/> sets
// PenUpMove to "PU %d,%d;". The child must have exactly one attribute, so one with none or two is
// refused. The state stays kInLanguage, which is why the child's end tag arrives in endInLanguage.
bool MySaxContent::startInLanguage(const std::string& localName,
                                   const std::vector<PlotterMenuAttribute>& attributes) {
    // A child of a language carries one long value: <PenUpMove Text="..."/>.
    if (attributes.size() == 1 && (NamesMatch(attributes[0].localName, "Value") ||
                                   NamesMatch(attributes[0].localName, "Text"))) {
        // After a refusal the state is still kInLanguage but the record is gone, so a further call
        // has to find that out here.
        if (pending_) {
            pending_->SetAttribute(localName, attributes[0].value);
        }
        return true;
    }
    // Dropping the record now keeps a half-read language out of the list, even if its end tag is
    // still delivered.
    pending_.reset();
    return false;
}

// Moves the state back out by one level when the end tag matches it. Expat itself checks that tags
// are balanced, so this only has to tell the tags that change the state from those that do not.
bool MySaxContent::endElement(const std::string& localName) {
    if (localName.empty()) {
        return true;
    }
    switch (state_) {
        case kOutsideRoot:
            return false;
        case kInRoot:
            if (NamesMatch(localName, "Root")) {
                state_ = kOutsideRoot;
                return true;
            }
            return false;
        case kInDevices:
            if (NamesMatch(localName, "Devices")) {
                state_ = kInRoot;
                return true;
            }
            return false;
        case kInLanguages:
            if (NamesMatch(localName, "Languages")) {
                state_ = kInRoot;
                return true;
            }
            return false;
        case kInDevice:
            // An end tag with another name belongs to something inside the device and leaves the
            // state alone.
            if (NamesMatch(localName, "Device")) {
                state_ = kInDevices;
            }
            return true;
        case kInLanguage:
            return endInLanguage(localName);
    }
    return false;
}

bool MySaxContent::endInLanguage(const std::string& localName) {
    if (NamesMatch(localName, "Language")) {
        state_ = kInLanguages;
        if (pending_) {
            // The move leaves pending_ null, so nothing of this language can reach the next one.
            languages_.push_back(std::move(pending_));
        }
    }
    // Otherwise the end of a child element.
    return true;
}

// ---------------------------------------------------------------------------------------------
// PlotterMenuReader

namespace {

// Names arrive from the parser as namespace URI, this separator and the local name.
constexpr char kNamespaceSeparator = '\n';
// Bounds the memory for one read whatever the file's size, and fits the int length that XML_Parse
// takes.
constexpr size_t kReadChunk = 64 * 1024;

// Keeps what follows the last separator: "urn:a\nRoot" gives "Root", and a name without a
// namespace is kept whole. A local name cannot contain a newline, so searching from the end finds
// the right place.
std::string localNameOf(const XML_Char* name) {
    std::string_view full(name);
    size_t separator = full.rfind(kNamespaceSeparator);
    if (separator != std::string_view::npos) {
        full.remove_prefix(separator + 1);
    }
    return Utf8ToLatin1(full);
}

// What the expat callbacks get as user data. It lives on the stack of Read, so it is valid only
// while that call runs.
struct ParseContext {
    XML_Parser parser;
    MySaxContent& content;
    bool refused = false;
};

// XML_FALSE makes the stop final, and XML_Parse then returns an error, which ends the loop in
// Read. Expat may still deliver a callback after the stop, such as the end of an empty element, so
// the handlers test refused first.
void refuse(ParseContext& context) {
    if (!context.refused) {
        context.refused = true;
        XML_StopParser(context.parser, XML_FALSE);
    }
}

void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto& context = *static_cast<ParseContext*>(userData);
    if (context.refused) {
        return;
    }
    std::vector<PlotterMenuAttribute> converted;
    // Expat passes names and values alternately in one array that ends with a null name, hence the
    // step of two.
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        converted.push_back({localNameOf(attribute[0]), Utf8ToLatin1(attribute[1])});
    }
    if (!context.content.startElement(localNameOf(name), converted)) {
        refuse(context);
    }
}

void XMLCALL onEndElement(void* userData, const XML_Char* name) {
    auto& context = *static_cast<ParseContext*>(userData);
    if (context.refused) {
        return;
    }
    if (!context.content.endElement(localNameOf(name))) {
        refuse(context);
    }
}

// Must run before the parser is freed, as code and line are asked from it. A refusal by the
// handler also comes through here, with expat's code for an aborted parse.
PlotterMenuReadStatus xmlError(XML_Parser parser) {
    PlotterMenuReadStatus status;
    status.outcome = PlotterMenuReadStatus::Outcome::kXmlError;
    XML_Error code = XML_GetErrorCode(parser);
    status.errorCode = static_cast<int32_t>(code);
    status.line = static_cast<int32_t>(XML_GetCurrentLineNumber(parser));
    const XML_LChar* text = XML_ErrorString(code);
    status.description = text ? text : "";
    return status;
}

// Only the outcome and the system's text are set; errorCode and line stay 0, since they belong to
// the parser.
PlotterMenuReadStatus fileError(int error) {
    PlotterMenuReadStatus status;
    status.outcome = PlotterMenuReadStatus::Outcome::kFileUnreadable;
    status.description = std::error_code(error, std::generic_category()).message();
    return status;
}

// Owns the parser and the open file of one reading.
class ParserAndFile {
public:
    // Members are initialised in the order of their declaration, so errno is copied directly after
    // fopen, before another call can change it. Moving openError_ ahead of file_ would lose the
    // reason for a failed open.
    explicit ParserAndFile(const std::string& path)
        : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)),
          file_(std::fopen(path.c_str(), "rb")),
          openError_(errno) {}
    // Either handle may be null, because the constructor does not stop when one of the two cannot
    // be had.
    ~ParserAndFile() {
        if (file_) {
            std::fclose(file_);
        }
        if (parser_) {
            XML_ParserFree(parser_);
        }
    }
    ParserAndFile(const ParserAndFile&) = delete;
    ParserAndFile& operator=(const ParserAndFile&) = delete;

    XML_Parser parser() const { return parser_; }
    std::FILE* file() const { return file_; }
    int openError() const { return openError_; }

private:
    XML_Parser parser_;
    std::FILE* file_;
    int openError_;
};

}  // namespace

PlotterMenuReadStatus PlotterMenuReader::Read(const std::string& path, MySaxContent& content) {
    // Clears any value left by earlier calls, as the constructor copies errno whether or not the
    // open fails.
    errno = 0;
    ParserAndFile reading(path);
    if (!reading.parser()) {
        PlotterMenuReadStatus status;
        status.outcome = PlotterMenuReadStatus::Outcome::kNoParser;
        return status;
    }
    if (!reading.file()) {
        return fileError(reading.openError());
    }
    XML_Parser parser = reading.parser();
    ParseContext context{parser, content};
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, onStartElement, onEndElement);

    std::vector<char> chunk(kReadChunk);
    for (;;) {
        size_t got = std::fread(chunk.data(), 1, chunk.size(), reading.file());
        // A short read means either the end of the file or an error, and only ferror tells them
        // apart.
        if (got < chunk.size() && std::ferror(reading.file())) {
            return fileError(errno);
        }
        if (got > 0 &&
            XML_Parse(parser, chunk.data(), static_cast<int>(got), XML_FALSE) != XML_STATUS_OK) {
            return xmlError(parser);
        }
        // A file of exactly 65536 bytes fills the first read, so a second one returns 0 bytes and
        // ends the loop here.
        if (got < chunk.size()) {
            break;
        }
    }
    // The empty final call tells expat that the document is complete. Only now do an empty file or
    // an element left open count as errors.
    if (XML_Parse(parser, nullptr, 0, XML_TRUE) != XML_STATUS_OK) {
        return xmlError(parser);
    }
    return {};
}
