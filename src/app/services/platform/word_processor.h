#pragma once

#include <QString>

#include <QCoroTask>

#include <optional>

namespace zentrix {

class Platform;

// The one way the program hands a document to a word processor: Microsoft
// Word and LibreOffice as macOS applications ("open -a <application>
// <path>", waited for), LibreOffice on other systems as the program
// "libreoffice" or "soffice" on the PATH (started detached with the path as
// its only argument), or the system's default application. Every command
// is an argument list; the path is made absolute first, so no program takes
// it for an option.
class WordProcessor {
public:
    enum class Application { Word, LibreOffice, DefaultApp };

    static inline const QString kWord = QStringLiteral("Microsoft Word");
    static inline const QString kLibreOffice = QStringLiteral("LibreOffice");
    static inline const QString kDefaultApp = QStringLiteral("aplicația implicită");
    // Microsoft Word's page in the Mac App Store.
    static inline const QString kWordAppStoreUrl = QStringLiteral("macappstore://apps.apple.com/app/id462054704");

    // The application's name as the program shows it.
    static QString name(Application application);

    // macOS: the application is installed. Elsewhere Word never is, and
    // LibreOffice is when "libreoffice" or "soffice" is on the PATH.
    static bool wordInstalled(Platform &platform);
    static bool libreOfficeInstalled(Platform &platform);

    // Opens the file in the application: false without running anything
    // when it is not installed; on macOS whether "open" ended with exit
    // code 0, elsewhere whether LibreOffice started. Raises ServiceError
    // when "open" cannot be started at all.
    static QCoro::Task<bool> openInWord(Platform &platform, QString path);
    static QCoro::Task<bool> openInLibreOffice(Platform &platform, QString path);
    // The system's default application; whether it took the file (its
    // opener ended with exit code 0).
    static QCoro::Task<bool> openWithDefault(Platform &platform, QString path);
    // One of the three, as chosen.
    static QCoro::Task<bool> openWith(Platform &platform, Application application, QString path);

    // The first of Word, LibreOffice and the default application that opens
    // the file (an installed Word that fails leaves LibreOffice next); none
    // when nothing opened it.
    static QCoro::Task<std::optional<Application>> openBest(Platform &platform, QString path);

    // Shows Microsoft Word's page in the Mac App Store; whether the opener
    // took it.
    static QCoro::Task<bool> openAppStoreForWord(Platform &platform);
};

} // namespace zentrix
