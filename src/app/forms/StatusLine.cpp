#include "app/forms/StatusLine.h"

#include "platform/Platform.h"

namespace tallowby {

StatusLineSink::StatusLineSink(QLabel* line)
    : token_(Plat().AddStatusSink([line](const std::string& text) {
          line->setText(QString::fromStdString(text));
          // Long steps run on this thread: the text must show before the step goes on.
          line->repaint();
      })) {}

StatusLineSink::~StatusLineSink() { Plat().RemoveStatusSink(token_); }

}  // namespace tallowby
