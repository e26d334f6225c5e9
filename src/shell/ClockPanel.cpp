#include "ClockPanel.h"

#include "Texts.h"

using namespace std::chrono;

int IsoWeeksInYear(year y)
{
    const weekday first{sys_days{y / January / 1}};
    return first == Thursday || (first == Wednesday && y.is_leap()) ? 53 : 52;
}

TIsoWeek IsoWeekOf(year_month_day date)
{
    const sys_days day{date};
    // The Thursday of the same Monday-based week decides the ISO year.
    const int isoDay = static_cast<int>(weekday{day}.iso_encoding()); // Monday 1 .. Sunday 7
    const sys_days thursday = day + days{4 - isoDay};
    const year isoYear = year_month_day{thursday}.year();
    const int week = static_cast<int>((thursday - sys_days{isoYear / January / 1}).count() / 7 + 1);
    return {week, IsoWeeksInYear(isoYear), static_cast<int>(isoYear)};
}

std::string WeekText(const TNumberStyle& style, const TIsoWeek& week)
{
    const double percent = static_cast<double>(week.Week * 100) / week.WeeksInYear;
    return FormatPattern(style, Tellvane::Tr("Week: #%s of %s (%.1n%%)"),
                         {std::to_string(week.Week), std::to_string(week.WeeksInYear), percent});
}

namespace {

bool IsBlank(QChar ch) { return ch.isSpace(); }

// The bracket that closes `open`, or 0 where `open` opens none.
char16_t ClosingBracket(QChar open)
{
    switch (open.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'\uFF08': return u'\uFF09'; // fullwidth, as East Asian formats write them
    default: return 0;
    }
}

} // namespace

QString TimeFormatWithoutZone(const QString& format)
{
    QString kept;
    bool quoted = false;
    const qsizetype size = format.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = format[i];
        if (ch == QLatin1Char('\'')) quoted = !quoted;
        if (quoted || ch != QLatin1Char('t')) {
            kept += ch;
            continue;
        }
        qsizetype next = i;
        while (next < size && format[next] == QLatin1Char('t')) ++next;
        // Brackets that hold nothing but the zone go with it.
        qsizetype before = kept.size();
        while (before > 0 && IsBlank(kept[before - 1])) --before;
        qsizetype after = next;
        while (after < size && IsBlank(format[after])) ++after;
        if (before > 0 && after < size && ClosingBracket(kept[before - 1]) != 0 &&
            format[after].unicode() == ClosingBracket(kept[before - 1])) {
            kept.truncate(before - 1);
            next = after + 1;
        }
        // One blank parts what stood on either side of the zone, not two.
        if (!kept.isEmpty() && IsBlank(kept.back()))
            while (next < size && IsBlank(format[next])) ++next;
        i = next - 1;
    }
    return kept.trimmed();
}
