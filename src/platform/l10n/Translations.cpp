#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

std::vector<std::filesystem::path> TTranslations::Folders(const std::filesystem::path& executable)
{
    const std::filesystem::path bin = executable.parent_path();
    return {bin / "translations", bin.parent_path() / "share" / "tellvane" / "translations"};
}

TTranslations::TTranslations(const std::filesystem::path& executable)
{
    // QLocale's system locale follows LC_ALL, LC_MESSAGES and LANG; its list
    // of languages puts those of LANGUAGE first. The first language with a
    // translation wins; English, the texts' own, ends the search.
    const QStringList languages = QLocale::system().uiLanguages();
    for (QString language : languages) {
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (language == QLatin1String("C") || language.startsWith(QLatin1String("en"))) break;
        for (const std::filesystem::path& folder : Folders(executable)) {
            // "tellvane_de_AT" falls back to "tellvane_de".
            if (FProgram.load(QStringLiteral("tellvane_") + language, QString::fromStdString(folder.string()))) {
                FLanguage = FProgram.language();
                break;
            }
        }
        if (!FLanguage.isEmpty()) break;
    }
    if (FLanguage.isEmpty()) return;
    Tellvane::SetTranslator([this](const char* english) -> std::optional<std::string> {
        const QString text = FProgram.translate(Tellvane::TextContext, english);
        if (text.isEmpty()) return std::nullopt;
        return text.toStdString();
    });
}

TTranslations::~TTranslations()
{
    if (!FLanguage.isEmpty()) Tellvane::SetTranslator(nullptr);
}

void TTranslations::InstallQtTranslation(QCoreApplication& application)
{
    if (FLanguage.isEmpty()) return;
    // Qt's own, of the language the program speaks (an English program keeps
    // English buttons whatever Qt has).
    if (FQt.load(QLocale(FLanguage), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&FQt);
}
