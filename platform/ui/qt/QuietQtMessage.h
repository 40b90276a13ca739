#pragma once

// Keeps one message of Qt's own off standard error while it lives: a warning that Qt gives for
// a situation the program handles, which would only puzzle the user. Every other message goes
// where it went before.
#include <QtGlobal>

#include <string>

namespace ui {

class QuietQtMessage {
public:
    explicit QuietQtMessage(std::string text);
    ~QuietQtMessage();
    QuietQtMessage(const QuietQtMessage&) = delete;
    QuietQtMessage& operator=(const QuietQtMessage&) = delete;

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    std::string text_;
    QtMessageHandler previous_ = nullptr;
    QuietQtMessage* outer_ = nullptr;
};

}  // namespace ui
