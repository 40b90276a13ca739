#pragma once

// Reading back a PDF file the way a reader finds its way through it: the header, the trailer's
// start of the cross-reference table, each table entry pointing at "N 0 obj" of its own number,
// the trailer's size, the end marker, and every stream as long as its /Length says. What the
// structure lacks comes back as one line each; a sound file gives none. Also the content of
// the first stream, for a test that looks at the operators.
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

namespace test {

// Whether text stands at that position of the file (false beyond its end).
inline bool PdfHasAt(const std::string& pdf, size_t position, const std::string& text) {
    return position <= pdf.size() && pdf.compare(position, text.size(), text) == 0;
}

inline std::vector<std::string> PdfStructureProblems(const std::string& pdf) {
    std::vector<std::string> problems;
    if (pdf.rfind("%PDF-1.", 0) != 0) {
        problems.push_back("no %PDF-1.x header");
    }
    const std::string eof = "%%EOF\n";
    if (pdf.size() < eof.size() || pdf.compare(pdf.size() - eof.size(), eof.size(), eof) != 0) {
        problems.push_back("does not end with %%EOF");
    }
    const size_t startxref = pdf.rfind("startxref\n");
    if (startxref == std::string::npos) {
        problems.push_back("no startxref");
        return problems;
    }
    const size_t xref = std::strtoull(pdf.c_str() + startxref + 10, nullptr, 10);
    if (!PdfHasAt(pdf, xref, "xref\n")) {
        problems.push_back("startxref does not point at the xref table");
        return problems;
    }
    // "xref\n0 N\n" then N entries of 20 bytes.
    const char* cursor = pdf.c_str() + xref + 5;
    char* end = nullptr;
    const unsigned long first = std::strtoul(cursor, &end, 10);
    const unsigned long count = std::strtoul(end, &end, 10);
    if (first != 0 || count < 2 || *end != '\n') {
        problems.push_back("xref subsection header is not \"0 N\"");
        return problems;
    }
    const size_t entries = static_cast<size_t>(end + 1 - pdf.c_str());
    if (!PdfHasAt(pdf, entries, "0000000000 65535 f \n")) {
        problems.push_back("entry 0 is not the free head");
    }
    for (unsigned long n = 1; n < count; ++n) {
        const size_t at = entries + n * 20;
        if (at + 20 > pdf.size() || !PdfHasAt(pdf, at + 10, " 00000 n \n")) {
            problems.push_back("entry " + std::to_string(n) + " is not 20 bytes \"n\"");
            continue;
        }
        const size_t offset = std::strtoull(pdf.substr(at, 10).c_str(), nullptr, 10);
        const std::string expected = std::to_string(n) + " 0 obj";
        if (!PdfHasAt(pdf, offset, expected)) {
            problems.push_back("entry " + std::to_string(n) + " does not point at \"" + expected +
                               "\"");
        }
    }
    const size_t trailer = entries + count * 20;
    const std::string size = "trailer\n<< /Size " + std::to_string(count) + " ";
    if (!PdfHasAt(pdf, trailer, size) || pdf.find("/Root 1 0 R", trailer) == std::string::npos) {
        problems.push_back("no trailer with /Size " + std::to_string(count) + " and /Root");
    }
    for (size_t at = pdf.find("stream\n"); at != std::string::npos;
         at = pdf.find("stream\n", at + 1)) {
        if (at >= 3 && PdfHasAt(pdf, at - 3, "end")) {
            continue;
        }
        const size_t length = pdf.rfind("/Length ", at);
        if (length == std::string::npos ||
            !PdfHasAt(pdf, at + 7 + std::strtoull(pdf.c_str() + length + 8, nullptr, 10),
                      "\nendstream")) {
            problems.push_back("a stream is not as long as its /Length");
        }
    }
    return problems;
}

// The bytes of the first stream of the file (empty when there is none).
inline std::string PdfFirstStream(const std::string& pdf) {
    const size_t start = pdf.find(">>\nstream\n");
    const size_t end = pdf.find("\nendstream", start);
    if (start == std::string::npos || end == std::string::npos) {
        return {};
    }
    return pdf.substr(start + 10, end - start - 10);
}

}  // namespace test
