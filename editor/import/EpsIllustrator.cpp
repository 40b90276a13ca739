/*
 * Turns the token stream of a page script into calls on the drawing state. Run pulls tokens from
 * the scanner: plain numbers go straight to the operand stack, and Dispatch handles the rest by
 * pushing, ignoring or running them. Painting and path operators check their operands by exact
 * count, so a leftover operand makes the next such operator fail. A nonzero code from any step
 * ends Run, and placed art uses that same way out to pause the script. The stack and drawing state
 * live in the object, so a later Run continues where the last one stopped.
 */
#include "editor/import/EpsIllustrator.h"

#include "editor/import/EpsImport.h"
#include "editor/import/EpsScanner.h"

namespace {

constexpr int32_t kFormatError = static_cast<int32_t>(EpsCode::kFormatError);
// Nonzero like the failures, so it leaves Dispatch and Run by the same early return; the caller
// has to tell it apart from an error.
constexpr int32_t kNested = static_cast<int32_t>(EpsCode::kNested);
constexpr std::string_view kIncludeFile = "%%IncludeFile:";

// The terminating zero ends the loop before it is compared, so a zero character is never found in
// the set.
bool IsOneOf(char c, const char* set) {
    for (; *set; ++set) {
        if (c == *set) {
            return true;
        }
    }
    return false;
}

// The tokens that end the page script.
bool IsEnd(std::string_view token) {
    // The first character rules out most tokens before the three text comparisons.
    return !token.empty() && (token[0] == '%' || token[0] == 'u') &&
           (token == "%%PageTrailer" || token == "%%Trailer" || token == "userdict");
}

}  // namespace

// The scanner is borrowed and must outlive this object. Interpreters of placed art read from the
// same one, so its position has moved on when this script resumes.
EpsIllustrator::EpsIllustrator(EpsImport& importer, EpsScanner& scanner)
    : eps_(importer), scanner_(&scanner) {}

EpsIllustrator::~EpsIllustrator() = default;

int32_t EpsIllustrator::Run() {
    // Placed art is read after "`", which ends no script: calling again goes on behind it.
    std::string_view token;
    EpsScanner::PlainNumber number;
    while (true) {
        // Running out of tokens before an end token is a failure: a script cut short is not
        // accepted.
        if (!scanner_->GetToken(token, number)) {
            return kFormatError;
        }
        if (number.found) {  // most tokens: an operand read already
            if (!stack_.PushPlainDecimal(token, number.value)) {
                return kFormatError;
            }
            continue;
        }
        // Told before the dispatch, which may read on and so invalidate the view.
        const bool end = IsEnd(token);
        // The end token itself passes through here too and must yield 0, or Run would report a
        // failure instead of a normal end.
        if (int32_t code = Dispatch(token)) {
            return code;
        }
        if (end) {
            return 0;
        }
    }
}

// The count must match exactly, otherwise the operator is not run and the result is a format
// error. The stack is emptied only after the operator, which reads its operands from it by index,
// 0 being the first one written.
template <typename Operator>
int32_t EpsIllustrator::WithOperands(int32_t count, Operator run) {
    int32_t code = kFormatError;
    if (stack_.Count() == count) {
        code = run();
    }
    stack_.Clear();
    return code;
}

int32_t EpsIllustrator::SkipTo(std::string_view end) {
    std::string_view token;
    while (true) {
        // The token is compared before the result is looked at, so an end token that is the last
        // thing in the file still counts as found.
        bool more = scanner_->GetToken(token);
        if (token == end) {
            return 0;
        }
        if (!more) {
            return kFormatError;
        }
    }
}

// The order of the tests matters: those on the first character alone come first and take longer
// tokens too, so a name beginning with h, H, w, T, t or _ never reaches the exact comparisons
// further down.
int32_t EpsIllustrator::Dispatch(std::string_view token) {
    if (token.empty()) {
        return kFormatError;
    }
    const char first = token[0];
    // Bytes above 126 are refused whether char is signed or not: as negative values they fall
    // below '%', as positive ones they lie above '~'.
    if (first < '%' || first > '~') {
        return kFormatError;
    }
    const size_t length = token.size();
    auto real = [this](int32_t index) { return stack_.Real(index); };
    auto clearStack = [this] {
        stack_.Clear();
        return 0;
    };

    if (first == '(' || first == '-' || first == '.' || first == '/' ||
        (first >= '0' && first <= '9')) {
        return stack_.Push(token) ? 0 : kFormatError;
    }
    // Brackets leave no mark, so array elements become ordinary operands: "[3 2] 0 d" puts 3, 2
    // and 0 on the stack, and "d" clears all three.
    if (first == '%' || token == "[" || token == "]") {
        return 0;
    }
    // Any token beginning so.
    if (first == 'h' || first == 'H') {
        eps_.EndSubpath(true);
        return 0;
    }
    if (first == 'w') {
        return WithOperands(1, [&] {
            eps_.SetLineWidth(real(0));
            return 0;
        });
    }
    if (first == 'T' || first == 't' || first == '_') {
        return clearStack();  // text
    }

    if (length == 1) {
        switch (first) {
            case 'm':
                return WithOperands(2, [&] { return eps_.MoveTo(real(0), real(1)); });
            case 'l':
            case 'L':
                return WithOperands(2, [&] { return eps_.LineTo(real(0), real(1)); });
            case 'c':
            case 'C':
                return WithOperands(6, [&] {
                    return eps_.CurveTo(real(0), real(1), real(2), real(3), real(4), real(5));
                });
            case 'v':
            case 'V':
                return WithOperands(
                    4, [&] { return eps_.CurveToV(real(0), real(1), real(2), real(3)); });
            case 'y':
            case 'Y':
                return WithOperands(
                    4, [&] { return eps_.CurveToY(real(0), real(1), real(2), real(3)); });
            case 'f':
            case 'F':
                return WithOperands(0, [&] { return eps_.Fill(); });
            case 's':
                return WithOperands(0, [&] {
                    eps_.EndSubpath(true);
                    return eps_.Stroke();
                });
            case 'S':
                return WithOperands(0, [&] { return eps_.Stroke(); });
            case 'b':
            case 'B':
                return WithOperands(0, [&] { return eps_.FillAndStroke(first == 'b'); });
            case 'g':
            case 'G':
                return WithOperands(1, [&] {
                    eps_.SetGrey(real(0), first == 'g');
                    return 0;
                });
            case 'k':
            case 'K':
                return WithOperands(4, [&] {
                    eps_.SetCmyk(real(0), real(1), real(2), real(3), first == 'k');
                    return 0;
                });
            case 'x':
            case 'X':
                return WithOperands(6, [] { return 0; });
            case '*':
                eps_.Discard();
                return clearStack();
            case '`':
                return PlacedArt();
            case '~':
                return eps_.RestoreState();  // the operands stay
            // These take any number of operands. Clearing them is still needed, since the next
            // counted operator would otherwise find too many.
            case 'A':
            case 'a':
            case 'D':
            case 'd':
            case 'N':  // the path stays pending for the next painting operator
            case 'n':
            case 'J':
            case 'M':
            case 'i':
            case 'j':
            case 'O':
            case 'Q':
            case 'R':
            case 'W':
            case 'o':
            case 'q':
            case 'r':
            case 'z':
            case 'u':
            case 'U':
            case 'e':
                return clearStack();
            default:
                return kFormatError;
        }
    }

    if (token == "Xa" || token == "XA") {
        const int32_t count = stack_.Count();
        int32_t code = kFormatError;
        // With seven operands only the first three are used as the colour; the other four are
        // dropped.
        if (count == 3 || count == 7) {
            eps_.SetRgb(real(0), real(1), real(2), token == "Xa");
            code = 0;
        }
        stack_.Clear();
        return code;
    }
    if (token == "Xm") {
        return WithOperands(6, [] { return 0; });
    }
    if (token == "XR") {
        return WithOperands(1, [] { return 0; });
    }
    if (token == "XT" || token == "Xt" || token == "XW" || token == "Xw" || token == "Xy" ||
        token == "X!" || token == "Xd" || token == "xput") {
        return clearStack();
    }
    if (token == "Xb") {
        stack_.Clear();
        return SkipTo("XB");
    }
    if (token == "Lb") {
        const int32_t count = stack_.Count();
        int32_t code = kFormatError;
        if (count == 10 || count == 13 || count == 14) {
            // Red, green and blue are operands 8 to 10 of ten, 9 to 11 of more.
            const int32_t red = count == 10 ? 7 : 8;
            // Components are written as 0 to 255 and handed on as fractions: 51 becomes 0.2. With
            // ten operands they are read from indices 7, 8 and 9, with 13 or 14 from 8, 9 and 10.
            eps_.BeginLayer(stack_.Int(red) / 255.0, stack_.Int(red + 1) / 255.0,
                            stack_.Int(red + 2) / 255.0);
            code = 0;
        }
        stack_.Clear();
        return code;
    }
    if (token == "Ln") {
        return WithOperands(1, [&] {
            eps_.SetLayerName(stack_.Text(0));
            return 0;
        });
    }
    if (token == "LB") {
        return WithOperands(0, [&] { return eps_.EndLayer(); });
    }
    if (token == "*u" || token == "*U" || token == "*w" || token == "*W" || token == "cf" ||
        token == "pl") {
        return 0;  // the operands stay
    }
    if (token == "Ap" || token == "Ar" || token == "ddef" || token == "npop") {
        return clearStack();
    }
    if (token == "userdict") {
        return 0;  // Run ends behind it
    }
    if (length == 2 && (first == 'B' || first == 'b') && IsOneOf(token[1], "bghmcB")) {
        return clearStack();  // gradients
    }
    if (token == "endstream") {
        // The operands stay on the stack here, unlike at "Xb". If no "stream" follows, the skip
        // reaches the end of the file and gives a format error.
        return SkipTo("stream");
    }
    return kFormatError;
}

// Needs exactly eleven operands, whose values are not used. The token after the operator decides
// the source: an include comment names a file, anything else means the art is embedded in the
// script.
int32_t EpsIllustrator::PlacedArt() {
    if (stack_.Count() != 11) {
        stack_.Clear();
        return kFormatError;
    }
    stack_.Clear();
    // An owned string, because name below points into it while the scanner opens the file.
    std::string next;
    if (!scanner_->GetToken(next)) {
        return kFormatError;
    }
    int32_t code = 0;
    if (next.starts_with(kIncludeFile)) {
        std::string_view name = std::string_view(next).substr(kIncludeFile.size());
        // Blanks between the colon and the name are dropped: "%%IncludeFile: art.ai" gives
        // "art.ai".
        while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) {
            name.remove_prefix(1);
        }
        code = scanner_->OpenInclude(name);
    } else {
        code = scanner_->BeginEmbedded();
    }
    // Tested before the state is saved, so art that cannot be opened leaves no extra saved state
    // behind.
    if (code != 0) {
        return code;
    }
    // The art is read by an interpreter of its own; "~" brings this state back.
    eps_.SaveState();
    return kNested;
}
