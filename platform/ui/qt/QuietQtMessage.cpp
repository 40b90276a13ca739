/*
 * Installs a process-wide Qt message handler while an instance lives and drops messages that equal
 * the instance's text. The destructor puts back the handler and the instance it found, so
 * instances must end in the reverse order of their construction.
 */
#include "platform/ui/qt/QuietQtMessage.h"

#include <cstdio>
#include <utility>

#include <QString>

namespace ui {

namespace {

// The innermost living instance; messages are handled on the window thread only.
QuietQtMessage*& Current() {
    static QuietQtMessage* current = nullptr;
    return current;
}

}  // namespace

QuietQtMessage::QuietQtMessage(std::string text)
    : text_(std::move(text)), previous_(qInstallMessageHandler(&Handle)), outer_(Current()) {
    Current() = this;
}

QuietQtMessage::~QuietQtMessage() {
    Current() = outer_;
    qInstallMessageHandler(previous_);
}

void QuietQtMessage::Handle(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    const QuietQtMessage* quiet = Current();
    if (quiet == nullptr) {
        return;
    }
    // The whole text must match; one differing character lets the message through.
    if (message.toStdString() == quiet->text_) {
        return;
    }
    if (quiet->previous_ != nullptr) {
        quiet->previous_(type, context, message);
        return;
    }
    // qFormatLogMessage applies Qt's message pattern.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace ui
