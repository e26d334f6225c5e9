#pragma once
// The user's number style: the separators of the locale the environment
// names (LC_ALL, LC_NUMERIC, LANG), as the window and tellvane-sensors show
// numbers. The "C" locale is the English style ("1,750.5"), which scripts
// that read tellvane-sensors rely on.

#include "NumberStyle.h"

#include <QLocale>

// The locale's separators as they are at start; they stay fixed for the run.
inline TNumberStyle CaptureNumberStyle()
{
    const QLocale locale;
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}
