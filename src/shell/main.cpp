// Program entry: the command line, the display, the application object, its
// title, the main window, the loop.

#include "CommandLine.h"
#include "ComputerName.h"
#include "DesktopAppearance.h"
#include "DesktopEffects.h"
#include "DesktopNotifications.h"
#include "DisplayChoice.h"
#include "HttpClient.h"
#include "InstanceLock.h"
#include "LocalNamespaces.h"
#include "LocaleNumberStyle.h"
#include "NumberStyle.h"
#include "ProcessSignals.h"
#include "Pictures.h"
#include "QtMessageBoxes.h"
#include "RemoteNamespaces.h"
#include "SessionEnd.h"
#include "SettingsFile.h"
#include "SingleInstance.h"
#include "TApplication.h"
#include "TaskbarEntry.h"
#include "TForm1.h"
#include "TForm2.h"
#include "Translations.h"
#include "WebAddress.h"
#include "XDisplay.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>

#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* Usage = Tellvane::Tn(
    "Usage: tellvane [--settings FILE] [--root DIR]\n"
    "Shows this computer's hardware at a glance: processor, video card, memory, network, disks,\n"
    "two metrics of your choice, the clock and the spectrum of a sound input.\n\n"
    "  --settings FILE  keep the settings in FILE: a gadget for each machine you watch\n"
    "  --root DIR       show the machine whose file tree (a captured /proc and /sys) is below DIR\n"
    "  -h, --help       show this text\n"
    "  --version        show the version\n\n"
    "The settings are kept in tellvane.ini beside the program where that file exists or where the\n"
    "program's folder may be written outside /usr (a portable copy), else in\n"
    "$XDG_CONFIG_HOME/tellvane/tellvane.ini (~/.config when unset). A gadget showing a tree (--root)\n"
    "without --settings keeps its own file in the folder trees/ beside that one.\n"
    "A second start brings the running gadget to the front.\n");

std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

bool WaylandPlatformInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

// A second start waits up to this many times this long for the gadget that
// holds its settings file to answer.
constexpr int SecondStartAttempts = 10;
constexpr unsigned long SecondStartPauseMs = 300;

int Refuse(const std::string& reason, int status)
{
    std::cerr << "tellvane: " << reason << "\n";
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    IgnoreBrokenPipes();
    // The texts in the user's language from the first line on, the command
    // line's own included.
    std::error_code noLink;
    TTranslations translations(std::filesystem::read_symlink("/proc/self/exe", noLink));
    const TCommandLine line = ParseCommandLine(argc, argv, {TValueOption::Root, TValueOption::Settings});
    if (!line.Error.empty()) return Refuse(Tellvane::Args(Tellvane::Tr("%1 (see tellvane --help)"), {line.Error}), 2);
    if (line.Help) {
        std::cout << Tellvane::Tr(Usage);
        return 0;
    }
    if (line.Version) {
        std::cout << "tellvane " TELLVANE_VERSION "\n";
        return 0;
    }
    if (line.Root)
        if (const auto problem = RootProblem(*line.Root)) return Refuse("--root: " + *problem, 2);

    const TDisplayChoice display = ChooseDisplay(Environment, WaylandPlatformInstalled());
    if (!display.Problem.empty()) return Refuse(display.Problem, 1);
    if (display.Platform) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*display.Platform));
    if (display.ImagesOverConnection) qputenv("QT_XCB_NO_MITSHM", "1");
    if (display.UsesX && !XDisplayAnswers())
        return Refuse(Tellvane::Args(Tellvane::Tr("the X display %1 does not answer"), {Environment("DISPLAY").value_or("")}), 1);
    if (!display.Note.empty()) std::cerr << "tellvane: " << display.Note << "\n";

    QtMessageBoxes boxes;
    TApplication app(argc, argv, boxes);
    translations.InstallQtTranslation(app);
    // Qt has read it on connecting; the programs the gadget starts keep the session's own.
    if (display.ImagesOverConnection) qunsetenv("QT_XCB_NO_MITSHM");
    // The application title; not a display name, which the platform would append to the caption.
    QApplication::setApplicationName(QString::fromLatin1(ApplicationTitle));
    // The installed launcher's name: the desktop ties the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLVANE_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(Picture(QStringLiteral("application"), 64)));

    const std::filesystem::path executable = QCoreApplication::applicationFilePath().toStdString();
    // A settings file given (one gadget per machine watched), or the usual
    // one; "x.ini", "./x.ini", "../d/x.ini" and a link to it are one file.
    // A captured tree has a file of its own: its gadget never writes this machine's settings.
    const std::filesystem::path settingsFile = CanonicalSettingsPath(
        line.Settings ? std::filesystem::path(*line.Settings)
        : line.Root   ? TreeSettingsFile(SettingsFileOf(executable), CanonicalSettingsPath(*line.Root))
                      : SettingsFileOf(executable));
    // Its folder in the home is made for it (a portable copy's exists).
    std::error_code noFolder;
    std::filesystem::create_directories(settingsFile.parent_path(), noFolder);
    // One gadget per settings file: the lock says whether one runs; a second
    // start shows the first one's window through the session bus.
    const QString serviceName = InstanceServiceName(QString::fromStdString(settingsFile.string()));
    TInstanceLock lock(settingsFile);
    if (lock.State() == TInstanceLock::TState::Unavailable)
        std::cerr << "tellvane: "
                  << Tellvane::Args(Tellvane::Tr("no lock can be had for the settings file (%1): nothing keeps a second gadget "
                                                 "from writing it"),
                                    {lock.Problem()})
                  << "\n";
    if (lock.State() == TInstanceLock::TState::HeldByAnother) {
        // A gadget that is still starting takes its bus name in a moment;
        // one that ends meanwhile leaves the file to this start.
        for (int attempt = 0; attempt < SecondStartAttempts; ++attempt) {
            if (TSingleInstance::ActivateOwner(QDBusConnection::sessionBus(), serviceName)) return 0;
            if (lock.TryAgain()) break;
            QThread::msleep(SecondStartPauseMs);
        }
        if (lock.State() == TInstanceLock::TState::HeldByAnother)
            return Refuse(lock.Holder() ? Tellvane::Args(Tellvane::Tr("another gadget (process %1) runs on %2 but does not answer; a "
                                                                    "second one on the same file would overwrite its settings, so "
                                                                    "none is started"),
                                                         {std::to_string(*lock.Holder()), settingsFile.string()})
                                        : Tellvane::Args(Tellvane::Tr("another gadget runs on %1 but does not answer; a second one on "
                                                                    "the same file would overwrite its settings, so none is started"),
                                                         {settingsFile.string()}),
                          1);
    }
    TSingleInstance instance(QDBusConnection::sessionBus(), serviceName);
    if (instance.Role() == TInstanceRole::Later) {
        if (instance.ActivateFirst()) return 0;
        // The file is this start's (the lock says so): whoever holds the name runs on no file of ours.
        if (lock.State() != TInstanceLock::TState::Held)
            std::cerr << "tellvane: " << Tellvane::Tr("another copy holds this settings file but does not answer; starting anyway") << "\n";
    }

    TRunState run;
    TForm1Services services;
    services.ExecutablePath = executable;
    services.SettingsFile = settingsFile;
    // The installed program's private library folder, relative to its bin folder.
    services.AudioLibraryFolders = {executable.parent_path() / TELLVANE_PRIVATE_LIBRARY_DIR};
    services.ComputerName = [] { return ComputerName(); };
    services.Namespaces = LocalNamespaces(line.Root.value_or("/"));
    services.Boxes = &boxes;
    services.Run = &run;
    services.NumberStyle = CaptureNumberStyle();
    services.TrayAvailable = SystemTrayAvailable;
    services.TrayIconPossible = TrayIconPossible;
    services.PositionKnown = display.PositionKnown;
    TPortalAppearance desktop;
    services.Desktop = &desktop;
    TDesktopNotifications notifications(QDBusConnection::sessionBus(), QString::fromLatin1(ApplicationTitle),
                                        QStringLiteral(TELLVANE_APP_ID));
    services.Notifications = &notifications;

    auto form = std::make_unique<TForm1>(std::move(services));
    TForm2Services dialogServices;
    dialogServices.Host = form.get();
    dialogServices.Boxes = &boxes;
    dialogServices.DesktopEffects = DetectDesktopEffects;
    dialogServices.OpenWebAddress = OpenWebAddress;
    dialogServices.ListInstances = [](const std::string& server, const std::string& caFile) {
        return ListMachineInstances(server, caFile);
    };
    auto form2 = std::make_unique<TForm2>(std::move(dialogServices));
    form->Form2 = form2.get();
    TForm1* window = form.get();
    instance.OnActivate([window] { window->RunHandler([window] { window->RestoreApplication(); }); });
    ConnectSessionEnd(
        app,
        [window] {
            bool mayEnd = true;
            window->RunHandler([&] { mayEnd = window->QueryEndSession() == 1; });
            return mayEnd;
        },
        [window] { window->RunHandler([window] { window->EndSession(); }); });
    ConnectTerminationSignals(app, [window] { window->RunHandler([window] { window->EndSession(); }); });

    form->ShowMainWindow();
    // An exit chosen before the loop ran (from the first-run question's loop) ends the run at once.
    const int result = form->Terminating() ? 0 : QApplication::exec();
    // The end waits for no server: a transfer under way (the refresh cycle's,
    // the settings' question to a server) ends now, however far or stalled.
    AbortEveryTransfer();
    form->FinishRun();
    instance.OnActivate(nullptr);
    form->Form2 = nullptr;
    form2.reset();
    form.reset();
    return result;
}
