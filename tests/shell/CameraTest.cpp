// The desktop camera's sources and how each answers a launch: the fixed
// picture, a dropped file, the file chooser, the webcam's window; answers
// always on a later turn, and only to the latest launch.

#include "fake/Fakes.h"
#include "shell/DesktopCamera.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>

namespace ember::test {
namespace {

// The answers a launch's handlers got, as "selected FILE", "cancelled" or
// "error WHY".
struct Answers {
    // In order of arrival. The handlers keep a pointer to this object, so it must stay where it is
    // while a launch can still be answered.
    QStringList got;
    // The tag goes in front of each answer, so that a test with two launches can tell whose
    // handlers were called.
    Camera::Handlers handlers(const QString& tag = {}) {
        const QString prefix = tag.isEmpty() ? QString() : tag + u' ';
        return {
            [this, prefix](const MediaPromise& p) {
                got << prefix + QStringLiteral("selected ") + p.file;
                // The camera hands over only the file's name and leaves the reading to whoever
                // takes the promise. That is why the tests can use paths that do not exist.
                EXPECT_TRUE(p.asynchronous);
                EXPECT_TRUE(p.bytes.isEmpty());
            },
            [this, prefix] { got << prefix + QStringLiteral("cancelled"); },
            [this, prefix](const QString& why) { got << prefix + QStringLiteral("error ") + why; }};
    }
};

// Runs the event loop for about ms milliseconds, so that answers put off to a later turn arrive. A
// check made before the first spin shows what happened inside the call itself.
void spin(int ms = 20) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A chooser that says what it was asked to return and counts its calls.
struct Chooser {
    explicit Chooser(QString chosen = {}) : answer(std::move(chosen)) {}
    QString answer;
    int calls = 0;
    // Called from within the chooser's own call, so what it does to the camera happens while the
    // camera is still waiting for the answer, as events do under a modal dialog.
    std::function<void()> whileOpen; // runs while the "dialog" is up
    // The function keeps a pointer to this Chooser, which must therefore outlive its use by the
    // camera; in return a test can change answer and whileOpen after the camera is made. The
    // second function reports no webcam, which leaves the chooser as the source.
    CameraSources sources() {
        return {[this] {
                    ++calls;
                    if (whileOpen)
                        whileOpen();
                    return answer;
                },
                [] { return false; }};
    }
};

TEST(DesktopCamera, TheFixedPictureAnswersEveryLaunchOnALaterTurn) {
    fake::FakeLog log;
    Chooser chooser;
    DesktopCamera camera(log, QStringLiteral("/pictures/steak.jpg"), chooser.sources());
    EXPECT_TRUE(camera.isSupported());
    Answers answers;
    for (int i = 0; i < 3; ++i) {
        camera.launch(answers.handlers());
        // Only the i earlier launches have been answered at this point: 0, 1 and then 2 answers.
        EXPECT_EQ(answers.got.size(), i) << "answered inside launch()";
        spin();
    }
    EXPECT_EQ(answers.got, QStringList(3, QStringLiteral("selected /pictures/steak.jpg")));
    EXPECT_EQ(chooser.calls, 0);
}

TEST(DesktopCamera, ADroppedFileAnswersTheNextLaunchOnce) {
    fake::FakeLog log;
    Chooser chooser{QStringLiteral("/chosen.png")};
    DesktopCamera camera(log, {}, chooser.sources());
    Answers answers;
    // No launch is waiting, so the file is held until one comes.
    camera.deliverNext(QStringLiteral("/dropped.jpg"));
    EXPECT_TRUE(answers.got.isEmpty());
    camera.launch(answers.handlers());
    EXPECT_TRUE(answers.got.isEmpty()) << "answered inside launch()";
    spin();
    EXPECT_EQ(answers.got, QStringList{QStringLiteral("selected /dropped.jpg")});
    EXPECT_EQ(chooser.calls, 0);
    // Used up: the launch after it asks the chooser.
    camera.launch(answers.handlers());
    spin();
    EXPECT_EQ(answers.got.last(), QStringLiteral("selected /chosen.png"));
    EXPECT_EQ(chooser.calls, 1);
}

TEST(DesktopCamera, ADroppedFileAnswersTheLaunchWhoseChooserIsUp) {
    fake::FakeLog log;
    Chooser chooser{QStringLiteral("/chosen-too-late.png")};
    DesktopCamera camera(log, {}, chooser.sources());
    // The drop arrives between the opening of the chooser and its return, so the launch has its
    // answer before the chooser gives its own, which must then be ignored.
    chooser.whileOpen = [&] { camera.deliverNext(QStringLiteral("/dropped.jpg")); };
    Answers answers;
    camera.launch(answers.handlers());
    spin();
    EXPECT_EQ(answers.got, QStringList{QStringLiteral("selected /dropped.jpg")});
    // Nothing is kept for the next launch either.
    chooser.whileOpen = nullptr;
    // With nothing to choose, the second launch can only be cancelled. A drop or a late choice
    // wrongly kept from the first launch would show up as a selected file.
    chooser.answer.clear();
    camera.launch(answers.handlers());
    spin();
    EXPECT_EQ(answers.got.last(), QStringLiteral("cancelled"));
}

TEST(DesktopCamera, TheChoosersAnswerIsTheLaunchsAnswer) {
    const struct {
        const char* chosen;
        const char* answer;
    } cases[] = {
        {"", "cancelled"},
        {"/home/cook/Pictures/ribs.webp", "selected /home/cook/Pictures/ribs.webp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        fake::FakeLog log;
        // An empty string is how the chooser says that the user picked nothing.
        Chooser chooser{QString::fromUtf8(c.chosen)};
        DesktopCamera camera(log, {}, chooser.sources());
        Answers answers;
        camera.launch(answers.handlers());
        EXPECT_EQ(chooser.calls, 0) << "the chooser opened inside launch()";
        spin();
        EXPECT_EQ(answers.got, QStringList{QString::fromUtf8(c.answer)});
        EXPECT_EQ(chooser.calls, 1);
    }
}

TEST(DesktopCamera, WithoutAQApplicationNoDialogOpensAndTheLaunchFails) {
    // The tests run in a QGuiApplication, where a QFileDialog would abort.
    ASSERT_EQ(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    fake::FakeLog log;
    // No chooser function, no chooser program and no webcam: all that is left is the camera's own
    // dialog, which needs a QApplication.
    DesktopCamera camera(log, {}, CameraSources{{}, [] { return false; }});
    Answers answers;
    camera.launch(answers.handlers());
    spin();
    EXPECT_EQ(answers.got, QStringList{QStringLiteral("error no file chooser")});
    EXPECT_EQ(log.lines.size(), 1);
}

TEST(DesktopCamera, ASecondLaunchReplacesTheFirstsHandlers) {
    const struct {
        const char* source;
        QString fixed;
        QString chosen;
        const char* answer;
    } cases[] = {
        {"fixed picture", QStringLiteral("/fixed.jpg"), {}, "second selected /fixed.jpg"},
        {"chooser", {}, QStringLiteral("/chosen.jpg"), "second selected /chosen.jpg"},
        {"chooser cancelled", {}, {}, "second cancelled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        fake::FakeLog log;
        Chooser chooser{c.chosen};
        DesktopCamera camera(log, c.fixed, chooser.sources());
        Answers answers;
        camera.launch(answers.handlers(QStringLiteral("first")));
        // Launched before the event loop has run, so the first launch is still unanswered. Its
        // handlers are dropped without a call, not even a cancellation.
        camera.launch(answers.handlers(QStringLiteral("second")));
        spin();
        EXPECT_EQ(answers.got, QStringList{QString::fromUtf8(c.answer)});
        // The fixed picture never asks the chooser; the other two cases may ask it once for both
        // launches together.
        EXPECT_LE(chooser.calls, 1);
    }
    // A launch made while the chooser is up waits for that chooser.
    fake::FakeLog log;
    Chooser chooser{QStringLiteral("/chosen.jpg")};
    DesktopCamera camera(log, {}, chooser.sources());
    Answers answers;
    // It stays set, so a chooser opened for the second launch would launch yet again; the single
    // call counted below rules that out.
    chooser.whileOpen = [&] { camera.launch(answers.handlers(QStringLiteral("second"))); };
    camera.launch(answers.handlers(QStringLiteral("first")));
    spin();
    EXPECT_EQ(answers.got, QStringList{QStringLiteral("second selected /chosen.jpg")});
    EXPECT_EQ(chooser.calls, 1);
}

TEST(DesktopCamera, ACameraDestroyedWhileItsChooserIsUpCallsNothingBack) {
    fake::FakeLog log;
    Chooser chooser{QStringLiteral("/chosen.jpg")};
    auto camera = std::make_unique<DesktopCamera>(log, QString(), chooser.sources());
    // The camera is destroyed inside a call it made itself. When the chooser returns, the code
    // that called it must notice this without touching the camera's members.
    chooser.whileOpen = [&] { camera.reset(); };
    Answers answers;
    camera->launch(answers.handlers());
    spin();
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_TRUE(answers.got.isEmpty());
}

TEST(DesktopCamera, AWebcamIsPreferredToTheChooserAndItsFailureReported) {
    // This machine has no webcam; told there is one, the camera opens its
    // window, which finds none and says so.
    fake::FakeLog log;
    Chooser chooser{QStringLiteral("/chosen.jpg")};
    CameraSources sources = chooser.sources();
    sources.hasWebcam = [] { return true; };
    // Well under the 100 turns of 20 ms, about 2 s, that the loop below waits, so a webcam that
    // never delivers a picture is reported in time.
    sources.firstFrameTimeoutMs = 300;
    DesktopCamera camera(log, {}, sources);
    Answers answers;
    camera.launch(answers.handlers());
    for (int i = 0; i < 100 && answers.got.isEmpty(); ++i)
        spin(20);
    ASSERT_EQ(answers.got.size(), 1);
    EXPECT_TRUE(answers.got[0].startsWith(QStringLiteral("error ")))
        << answers.got[0].toStdString();
    // A webcam that fails ends the launch with an error; the chooser does not step in for it.
    EXPECT_EQ(chooser.calls, 0);
    // One more round of events lets the window go away after the answer. It may still exist as an
    // object, so the loop below asks whether it is visible.
    spin();
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        EXPECT_FALSE(w->isVisible() && w->title() == QStringLiteral("Emberlord camera"));
}

// Stand-ins for the chooser program, real programs the camera starts: each
// prints its arguments to a file beside it, then does what its script says.
class ChooserPrograms {
public:
    // The program that runs `script` after noting its arguments.
    QString make(const char* name, const QByteArray& script) {
        const QString file = m_dir.path() + u'/' + QLatin1String(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // One argument to a line, so an argument with spaces stays in one piece for argumentsOf().
        // The file is written anew at each start and holds the arguments of the latest one.
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n" + script + "\n");
        // Closed before anyone runs it: the script must be on disk in full, and Linux can refuse
        // to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
    static QStringList argumentsOf(const QString& program) {
        QFile f(program + QStringLiteral(".args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Skipping empty parts drops the piece after the last newline, but an empty argument would
        // vanish too and shift the ones behind it.
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QString path() const { return m_dir.path(); }

private:
    // Holds the scripts and the files they write, and deletes them at the end, so it has to
    // outlive the cameras that run them.
    QTemporaryDir m_dir;
};

// Gives up quietly when the time is over, so the caller has to check the condition again
// afterwards.
void spinUntil(const std::function<bool()>& done, int ms = 10000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        spin(10);
}

TEST(DesktopCamera, TheChooserProgramsAnswerIsTheLaunchsAnswerAndItsFailureAnError) {
    ChooserPrograms programs;
    const struct {
        const char* name;
        // The sleep of 0.3 s keeps the program up beyond the 20 ms spin between the two launches,
        // so the second really finds it open. The "failed" script prints a path before it exits
        // with 3, to show that the output of a failed chooser is not used.
        QByteArray script;
        QString answer;
    } cases[] = {
        {"chosen", "sleep 0.3; echo '/home/cook/Pictures/ribs and wings.jpg'",
         QStringLiteral("selected /home/cook/Pictures/ribs and wings.jpg")},
        {"cancelled", "sleep 0.3; exit 0", QStringLiteral("cancelled")},
        {"failed", "sleep 0.3; echo /half/said.jpg; exit 3",
         QStringLiteral("error no file chooser")},
        {"crashed", "sleep 0.3; kill -9 $$", QStringLiteral("error no file chooser")},
        // Missing, or not a program: the first launch is answered at once.
        {"not a program", "", QStringLiteral("error no file chooser")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString program = programs.make(c.name, c.script);
        // Without the execute permission the program cannot be started at all.
        if (c.script.isEmpty())
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner);
        fake::FakeLog log;
        CameraSources sources{{}, [] { return false; }, 5000, program};
        DesktopCamera camera(log, {}, sources);
        Answers answers;
        camera.launch(answers.handlers());
        // Gives the first launch the turn on which it starts the program.
        spin();
        // The board keeps running while the chooser is up: a second launch
        // waits for the same chooser.
        camera.launch(answers.handlers(QStringLiteral("second")));
        // A program that cannot start fails each launch on its own, which makes two answers. One
        // that runs is shared by both launches and answers only the second.
        spinUntil([&] { return answers.got.size() == (c.script.isEmpty() ? 2 : 1); });
        QStringList expected{QStringLiteral("second ") + c.answer};
        if (c.script.isEmpty())
            expected.prepend(c.answer);
        EXPECT_EQ(answers.got, expected);
        // One log line for each error answered: two for the program that cannot start, one for
        // "failed" and "crashed", none for the others. A cancelled chooser is not a failure.
        EXPECT_EQ(log.lines.size(), c.answer.startsWith(u"error") ? expected.size() : 0)
            << log.lines.join(u'\n').toStdString();
    }
    // It is asked with the dialog's title, start folder and filter.
    const QStringList args =
        ChooserPrograms::argumentsOf(programs.path() + QStringLiteral("/chosen"));
    // Stops here if arguments are missing, since the checks below read up to the sixth. The
    // fourth, the start folder, depends on the machine and is not compared.
    ASSERT_GE(args.size(), 6);
    EXPECT_EQ(args.mid(0, 2), QStringList({QStringLiteral("--dialog-title"),
                                           QStringLiteral("Choose a photo of your meal")}));
    EXPECT_EQ(args[2], QStringLiteral("--folder"));
    EXPECT_EQ(args.mid(4, 2),
              QStringList({QStringLiteral("--filter"),
                           QStringLiteral("Pictures (*.jpg *.jpeg *.png *.webp *.bmp *.gif)")}));
}

TEST(DesktopCamera, ADropOrTheCamerasEndClosesTheChooserProgram) {
    ChooserPrograms programs;
    // A chooser that stays up until it is closed, and says so when it is.
    const QString program = programs.make("waiting", "echo $$ > \"$0.pid\"; sleep 30");
    const auto chooserPid = [&program] {
        QFile f(program + QStringLiteral(".pid"));
        // Gives 0 while the file is missing and also while it is created but still empty, so
        // waiting for a value other than 0 waits for the id itself.
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
    };
    // Signal 0 is not delivered; kill() only reports whether the process exists. The id 0 must be
    // kept out, because it stands for the caller's own process group and would always look alive.
    // A process that has ended but was not yet waited for still counts as alive.
    const auto alive = [](qint64 pid) { return pid > 0 && ::kill(pid_t(pid), 0) == 0; };
    fake::FakeLog log;
    Answers answers;
    {
        DesktopCamera camera(log, {}, CameraSources{{}, [] { return false; }, 5000, program});
        camera.launch(answers.handlers());
        spinUntil([&] { return chooserPid() != 0; });
        const qint64 first = chooserPid();
        ASSERT_TRUE(alive(first));
        camera.deliverNext(QStringLiteral("/dropped.jpg"));
        // Checked with no spin in between: with a launch already waiting, deliverNext() answers it
        // at once, whereas launch() itself never answers before it returns.
        EXPECT_EQ(answers.got, QStringList{QStringLiteral("selected /dropped.jpg")});
        spinUntil([&] { return !alive(first); });
        EXPECT_FALSE(alive(first)) << "the chooser stayed up after the drop answered";

        // The old id must go first, or the wait below would be satisfied by the program that was
        // just closed.
        QFile::remove(program + QStringLiteral(".pid"));
        camera.launch(answers.handlers());
        spinUntil([&] { return chooserPid() != 0; });
        ASSERT_TRUE(alive(chooserPid()));
    }
    // Read after the camera is gone: closing the program leaves its id file in place.
    const qint64 second = chooserPid();
    spinUntil([&] { return !alive(second); });
    EXPECT_FALSE(alive(second)) << "the chooser stayed up after the camera went";
    // The drop's answer alone. The second launch was still waiting when its camera was destroyed,
    // and its handlers were not called.
    EXPECT_EQ(answers.got.size(), 1);
    // A chooser that the camera closes itself ends by force too, but is not logged as a failure
    // the way a crashed one is.
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

} // namespace
} // namespace ember::test
