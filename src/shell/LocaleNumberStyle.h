#pragma once
// The user's number style: the separators of the locale the environment
// names (LC_ALL, LC_NUMERIC, LANG), as the window and tellvane-sensors show
// numbers, and the unit words of the user's language. The "C" locale is the
// English style ("1,750.5", "45%", "1.5 Kb"), which scripts that read
// tellvane-sensors rely on.

#include "NumberStyle.h"
#include "Texts.h"

#include <QLocale>

// The locale's style as it is at start (after the translation is loaded); it
// stays fixed for the run.
inline TNumberStyle CaptureNumberStyle()
{
    const QLocale locale;
    TNumberStyle style{locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
    // German, French and Russian write a space between a number and its
    // percent sign ("96,2 %"); a no-break one keeps them on one line.
    const QLocale::Language language = locale.language();
    if (language == QLocale::German || language == QLocale::French || language == QLocale::Russian) style.Percent = "\u00A0%";
    for (const char* word : UnitWords)
        if (std::string local = Tellvane::Tr(word); local != word) style.Units.emplace_back(word, std::move(local));
    return style;
}
