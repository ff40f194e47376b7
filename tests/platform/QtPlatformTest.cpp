// The GUI's message boxes: title, icon and buttons of each kind, and the answer of a question; the
// forms while an external program runs.

#include "platform/qt/QtPlatform.h"
#include "support/QtApp.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace tallowby::test {
namespace {

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    int width = 0;
};

// Shows one message and, once its box is up, records it and presses the given button.
SeenBox ShowAndPress(MessageKind kind, QuestionButtons buttons, QMessageBox::StandardButton press, bool* answer) {
    SeenBox seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons(), box->width()};
        QAbstractButton* button = box->button(press);
        ASSERT_NE(button, nullptr);
        button->click();
    });
    QtPlatform platform;
    *answer = platform.Message(kind, "Text\nsecond line", buttons);
    return seen;
}

struct BoxCase {
    MessageKind kind;
    QuestionButtons buttons;
    QMessageBox::StandardButton press;
    const char* title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons shown;
    bool answer;
};

class QtMessageBoxes : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { EnsureQtApplication(); }
};

TEST_P(QtMessageBoxes, HaveTheirTitleIconAndButtons) {
    const BoxCase& c = GetParam();
    bool answer = !c.answer;
    SeenBox seen = ShowAndPress(c.kind, c.buttons, c.press, &answer);
    EXPECT_EQ(seen.title.toStdString(), c.title);
    EXPECT_EQ(seen.text.toStdString(), "Text\nsecond line");
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, c.shown);
    EXPECT_EQ(answer, c.answer);
    // Wide enough for the whole title, even over a short text such as "Saved!".
    EXPECT_GE(seen.width, QFontMetrics(QApplication::font()).horizontalAdvance(seen.title) + kTitleBarButtonsWidth);
}

const auto kOkCancel = QMessageBox::Ok | QMessageBox::Cancel;
const auto kYesNo = QMessageBox::Yes | QMessageBox::No;

INSTANTIATE_TEST_SUITE_P(
    Kinds, QtMessageBoxes,
    ::testing::Values(BoxCase{MessageKind::Notice, QuestionButtons::OkCancel, QMessageBox::Ok, "Tallowby-Message",
                              QMessageBox::Warning, QMessageBox::Ok, true},
                      BoxCase{MessageKind::SettingsProblem, QuestionButtons::OkCancel, QMessageBox::Ok,
                              "Tallowby-Message", QMessageBox::Critical, QMessageBox::Ok, true},
                      BoxCase{MessageKind::Error, QuestionButtons::OkCancel, QMessageBox::Ok, "Tallowby-Error",
                              QMessageBox::Critical, QMessageBox::Ok, true},
                      BoxCase{MessageKind::Information, QuestionButtons::OkCancel, QMessageBox::Ok, "Tallowby-Message",
                              QMessageBox::NoIcon, QMessageBox::Ok, true},
                      BoxCase{MessageKind::Question, QuestionButtons::OkCancel, QMessageBox::Ok, "Tallowby-Message",
                              QMessageBox::Warning, kOkCancel, true},
                      BoxCase{MessageKind::Question, QuestionButtons::OkCancel, QMessageBox::Cancel, "Tallowby-Message",
                              QMessageBox::Warning, kOkCancel, false},
                      BoxCase{MessageKind::Question, QuestionButtons::YesNo, QMessageBox::Yes, "Tallowby-Message",
                              QMessageBox::Warning, kYesNo, true},
                      BoxCase{MessageKind::Question, QuestionButtons::YesNo, QMessageBox::No, "Tallowby-Message",
                              QMessageBox::Warning, kYesNo, false}));

// Without a program for PDF files the desktop cannot show the drawing: the status line says where
// the file is, so that the user can open it another way.
TEST(QtPlatformOpen, WithoutAProgramForTheFileTheStatusLineSaysWhereItIs) {
    EnsureQtApplication();
    const std::string empty = testing::TempDir() + "no-desktop-programs";
    ::setenv("XDG_DATA_HOME", empty.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", empty.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", empty.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", empty.c_str(), 1);
    QtPlatform platform;
    std::string status;
    (void)platform.AddStatusSink([&status](const std::string& text) { status = text; });
    platform.OpenWithDefaultViewer("/data/site folder/circle.pdf");
    EXPECT_EQ(status, "No program here opens circle.pdf; it is in /data/site folder");
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// While makeblastdb or blastn runs, the form shows the step on its status line and stays drawn, but
// no button can start another step and the form cannot be closed under the running step.
TEST(QtPlatformRun, TheFormRepaintsWithItsButtonsDisabledUntilTheProgramEnds) {
    EnsureQtApplication();
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* create = new QPushButton(QStringLiteral("Create"));
    auto* unavailable = new QPushButton(QStringLiteral("Not built"));
    unavailable->setEnabled(false);
    auto* status = new QLabel;
    layout->addWidget(create);
    layout->addWidget(unavailable);
    layout->addWidget(status);
    form.show();
    QApplication::processEvents();
    PaintCounter counter;
    status->installEventFilter(&counter);

    QtPlatform platform;
    (void)platform.AddStatusSink([status](const std::string& text) { status->setText(QString::fromStdString(text)); });
    platform.SetStatus("Making database genome.fa.");
    bool createDisabled = false, closed = true;
    int paintsDuringRun = 0;
    QTimer::singleShot(150, [&] {
        createDisabled = !create->isEnabled();
        paintsDuringRun = counter.paints;
        closed = form.close();
    });
    const auto start = std::chrono::steady_clock::now();
    ProcessResult result = platform.RunProgram({"sleep", "0.6"}, "");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(550));
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_TRUE(createDisabled);
    EXPECT_GT(paintsDuringRun, 0);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(status->text().toStdString(), "Making database genome.fa.");
    EXPECT_TRUE(create->isEnabled());
    EXPECT_FALSE(unavailable->isEnabled());  // what was disabled before stays so
    EXPECT_TRUE(form.close());
}

TEST(QtPlatformRun, ReportsTheExitStatusAndAProgramThatCannotStart) {
    EnsureQtApplication();
    QtPlatform platform;
    ProcessResult failed = platform.RunProgram({"sh", "-c", "exit 3"}, "");
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitStatus, 3);
    EXPECT_FALSE(platform.RunProgram({"no-such-program-tallowby"}, "").started);
}

}  // namespace
}  // namespace tallowby::test
