#pragma once
// The translation of the program's texts into the user's language, and Qt's
// own (its standard buttons), chosen by the user's locale as Qt reads it
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).

#include "Texts.h"

#include <QString>
#include <QTranslator>

#include <filesystem>
#include <vector>

class QCoreApplication;

namespace Tellvane {

// `english` in the user's language, for the window's code.
inline QString QTr(const char* english) { return QString::fromStdString(Tr(english)); }

} // namespace Tellvane

class TTranslations {
public:
    // Looks for the translation of the user's language (or of the first of
    // their languages that has one) in the folders beside the program and of
    // its installation, and makes Tellvane::Tr answer from it. Needs no
    // application object: the command line's texts are translated before
    // there is one. English (or a language without a translation) loads
    // nothing and Tr gives the English texts.
    explicit TTranslations(const std::filesystem::path& executable);
    ~TTranslations();
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Installs Qt's own translation of the same language into the
    // application (the standard buttons' texts).
    void InstallQtTranslation(QCoreApplication& application);

    // The folders looked in, first first: "translations" beside the program
    // (the build folder, a portable copy), then the installation's data
    // folder (share/tellvane/translations beside bin/).
    static std::vector<std::filesystem::path> Folders(const std::filesystem::path& executable);
    // The language loaded ("de", "fr" …); empty for none.
    QString Language() const { return FLanguage; }

private:
    QTranslator FProgram;
    QTranslator FQt;
    QString FLanguage;
};
