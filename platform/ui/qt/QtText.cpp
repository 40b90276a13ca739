/*
 * Converts texts through the code page, one byte to one UTF-16 unit, and paths through Qt's file
 * name encoding. For edits a "\r\n" pair counts as one character on the Qt side and two bytes in
 * the model; the text and offset functions share isCrlfAt, so that they agree on what a pair is.
 */
#include "platform/ui/qt/QtText.h"

#include <QFile>

#include "platform/text/CodePage.h"

namespace ui {

namespace {

// True on the "\r" of a pair only; a lone "\r", also at the very end, is an ordinary character.
bool isCrlfAt(const std::string& text, size_t index) {
    return text[index] == '\r' && index + 1 < text.size() && text[index + 1] == '\n';
}

}  // namespace

QString ToQString(const std::string& text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char byte : text) {
        // Where char is signed, a byte such as 0xE9 is negative; the cast to uint8_t comes first
        // to keep it at 233.
        out.append(QChar(static_cast<char16_t>(UnicodeOfCodePageByte(static_cast<uint8_t>(byte)))));
    }
    return out;
}

std::string TextFromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so a character outside the 16-bit range gives one "?" and not
    // two.
    for (char32_t character : text.toUcs4()) {
        const std::optional<uint8_t> byte = CodePageByteOf(character);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

QString PathToQString(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQString(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// "A&&B&C" becomes "A&BC"; a "&" at the very end marks nothing and is kept.
QString WithoutMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;  // "&&" keeps one "&", "&x" keeps the x
        }
        out.append(text[i]);
    }
    return out;
}

QString EditTextToQString(const std::string& modelText) {
    std::string shown;
    shown.reserve(modelText.size());
    for (size_t i = 0; i < modelText.size(); ++i) {
        if (!isCrlfAt(modelText, i)) {
            shown.push_back(modelText[i]);
        }
    }
    return ToQString(shown);
}

std::string EditTextFromQString(const QString& text, bool crlf) {
    std::string plain = TextFromQString(text);
    if (!crlf) {
        return plain;
    }
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

// In "a\r\nb" the shown offset 2 gives 3, just past the pair. Offsets beyond the end stop at the
// text's length, negative ones at 0.
int ModelOffsetOf(const std::string& modelText, int shownOffset) {
    int shown = 0;
    size_t i = 0;
    while (i < modelText.size() && shown < shownOffset) {
        i += isCrlfAt(modelText, i) ? 2 : 1;
        ++shown;
    }
    return static_cast<int>(i);
}

int ShownOffsetOf(const std::string& modelText, int modelOffset) {
    int shown = 0;
    // A negative offset must be raised to 0 before the cast, which would turn it into a huge
    // number. In "a\r\nb" offset 3 gives 2, and offset 2, inside the pair, gives 1.
    size_t end = std::min(modelText.size(), static_cast<size_t>(std::max(modelOffset, 0)));
    for (size_t i = 0; i < end; ++i) {
        if (!isCrlfAt(modelText, i)) {
            ++shown;
        }
    }
    return shown;
}

}  // namespace ui
