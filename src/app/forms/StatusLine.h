#pragma once
// A form's status line: the program's status texts show there while the form is open, and go back
// to the form underneath when it closes (whatever order forms close in).
//
// Use: statusLine = new QLabel; layout->addWidget(statusLine); statusSink_.emplace(statusLine);

#include <QLabel>

namespace tallowby {

class StatusLineSink {
public:
    explicit StatusLineSink(QLabel* line);
    ~StatusLineSink();
    StatusLineSink(const StatusLineSink&) = delete;
    StatusLineSink& operator=(const StatusLineSink&) = delete;

private:
    int token_;
};

}  // namespace tallowby
