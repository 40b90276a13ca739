#pragma once

// The interpreter of an Illustrator page script: reads tokens from the scanner, keeps
// operands on the stack and runs the path, colour, layer and placement operators on its
// drawing state. Everything else of the dialect is accepted and ignored; anything unknown is a
// format error.
#include <cstdint>
#include <string_view>

#include "editor/import/Eps.h"
#include "editor/import/EpsScanner.h"
#include "editor/import/EpsStack.h"

class EpsImport;

class EpsIllustrator {
public:
    EpsIllustrator(EpsImport& importer, EpsScanner& scanner);
    virtual ~EpsIllustrator();
    EpsIllustrator(const EpsIllustrator&) = delete;
    EpsIllustrator& operator=(const EpsIllustrator&) = delete;

    // Interprets up to "%%Trailer", "%%PageTrailer" or "userdict" (0), a failure (its code),
    // or placed art (100: the art is read next; calling Run again goes on behind it).
    int32_t Run();

    const Eps& Drawing() const { return eps_; }

private:
    // One token; 0 to go on.
    int32_t Dispatch(std::string_view token);
    // Checks the operand count, runs the operator and empties the stack.
    template <typename Operator>
    int32_t WithOperands(int32_t count, Operator run);
    int32_t PlacedArt();
    // Skips tokens up to and including end (the end of the file: 6).
    int32_t SkipTo(std::string_view end);

    Eps eps_;
    EpsStack stack_;
    EpsScanner* scanner_;
};
