// The face of the main window: the optional rows, the disk area, the texts the
// refresh thread hands over, the clock panel and the processor name look-ups.

#include "ClockPanel.h"
#include "SensorQueries.h"
#include "TForm1.h"
#include "Translations.h"

#include <QLocale>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// The user's long time format without the time zone that Qt's long format
// carries, worked out once for a locale: the clock asks for it every second.
QString LongTimeText(const QLocale& locale, const QTime& time)
{
    static std::optional<std::pair<QLocale, QString>> known;
    if (!known || known->first != locale)
        known.emplace(locale, TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
    return locale.toString(time, known->second);
}

std::chrono::year_month_day CalendarDate(const QDate& date)
{
    return std::chrono::year{date.year()} / std::chrono::month{static_cast<unsigned>(date.month())} /
           std::chrono::day{static_cast<unsigned>(date.day())};
}

QString SlotText(const TProgressData* slot, std::string TProgressData::*field)
{
    return slot ? QString::fromStdString(slot->*field) : QString();
}

} // namespace

namespace {

// Room left between two texts of one row.
constexpr int TextGap = 4;

// A row's value label (left) and its right-aligned captions share the room
// from `left` to `right`. The reading comes first: it is shown whole where
// the row can hold it, and the captions give way (cut with "…", whole in
// their tooltips). Only a reading longer than the whole row is cut, in its
// name: its number stays whole.
void FitRow(TAutoLabel* value, std::initializer_list<TAutoLabel*> captions, int left, int right)
{
    const int room = right - left - TextGap;
    value->KeepNumberWhole();
    const int valueRoom = std::min(value->CaptionWidth(), room);
    value->SetRoom(valueRoom);
    for (TAutoLabel* caption : captions) caption->SetRoom(std::max(0, room - valueRoom));
}

} // namespace

void TForm1::FitTexts()
{
    // The computer lines end before the clock picture; the date before the wait strip.
    const int clockLeft = Image8->x() - 4;
    for (TAutoLabel* line : {Label9, Label10, Label12}) line->SetRoom(clockLeft - line->x());
    const int topRight = PaintBox14->x() - 4;
    Label11->SetRoom(topRight - Label11->x());
    constexpr int LeftHalf = 308, RightHalf = 620;
    FitRow(Label1, {Label19}, Label1->x(), LeftHalf);
    FitRow(Label2, {Label18}, Label2->x(), RightHalf);
    FitRow(Label3, {Label25, Label23}, Label3->x(), LeftHalf);
    FitRow(Label4, {Label24, Label22}, Label4->x(), RightHalf);
    FitRow(Label7, {Label16, Label15}, Label7->x(), LeftHalf);
    FitRow(Label6, {Label14, Label13}, Label6->x(), RightHalf);
    FitRow(Label5, {Label17}, Label5->x(), LeftHalf);
    FitRow(Label27, {Label28}, Label27->x(), LeftHalf);
    FitRow(Label30, {Label29}, Label30->x(), RightHalf);
    FitRow(Label31, {Label33, Label32}, Label31->x(), RightHalf);
}

void TForm1::PlaceWeekLabel()
{
    constexpr int WeekGap = 8;
    // Beside the date where both fit whole, else on the line below the date:
    // a long date ("Thursday, December 10, 2026") leaves no room beside it.
    const int topRight = PaintBox14->x() - 4;
    const int beside = Label11->RightEdge() + WeekGap;
    const QPoint at = beside + Label26->CaptionWidth() <= topRight ? QPoint(beside, WeekLabelTop)
                                                                   : QPoint(Label11->x(), Label11->y() + Label11->height());
    if (Label26->pos() != at) Label26->move(at);
    Label26->SetRoom(topRight - Label26->x());
}

const TProgressData* TForm1::SlotOf(const TPaintBox* box) const { return FDiagData.Slot(box->Tag); }

void TForm1::SetClientHeight(int height)
{
    setFixedSize(FormClientWidth, height);
    BackImage->setGeometry(0, 0, FormClientWidth, height);
    for (auto& [element, distance] : FBottomAnchored) element->move(element->x(), height - distance);
}

bool TForm1::HasCustomMetric() const { return !MySetup.sidCustom1.empty() || !MySetup.sidCustom2.empty(); }

void TForm1::SetHasCustomMetric(bool value)
{
    SetClientHeight(height() + (value ? OptionalRowHeight : -OptionalRowHeight));
    for (QWidget* element : std::initializer_list<QWidget*>{PaintBox6, PaintBox7, Image10, Image11, Label27, Label28,
                                                            Label29, Label30})
        element->setVisible(value);
}

bool TForm1::HasCpuBarMetric() const { return MySetup.ShowCpuBars; }

void TForm1::SetHasCpuBarMetric(bool value)
{
    SetClientHeight(height() + (value ? OptionalRowHeight : -OptionalRowHeight));
    for (QWidget* element :
         std::initializer_list<QWidget*>{PaintBox8, PaintBox9, PaintBox13, Image12, Label31, Label32, Label33})
        element->setVisible(value);
}

void TForm1::ArrangeRows()
{
    DiskPaintBox1->Tag = MySetup.DiskDiagram ? 8 : 7;
    if (MySetup.DiskDiagram) {
        DiskPaintBox1->resize(DiskPaintBox1->width(), PaintBox10->height());
    } else {
        DiskPaintBox1->resize(DiskPaintBox1->width(), DiskPaintBox2->height());
        Label6->SetCaption(QStringLiteral("..."));
        Label14->SetCaption(QString());
    }
    for (TPaintBox* box : {DiskPaintBox2, DiskPaintBox3, DiskPaintBox4}) box->setVisible(!MySetup.DiskDiagram);
    if (HasCpuBarMetric()) {
        Label31->SetCaption(Tellvane::QTr("CPU: All Cores - CCD1 / CCD2"));
        Label32->SetCaption(PaintBox8->Hint);
    }
    FitTexts();
}

void TForm1::UpdateWmiGUI()
{
    using F = std::string TProgressData::*;
    const F display = &TProgressData::DisplayText;
    const F nameA = &TProgressData::NameA;
    const F nameB = &TProgressData::NameB;

    Label1->SetCaption(SlotText(SlotOf(PaintBox1), display));
    Label2->SetCaption(SlotText(SlotOf(PaintBox2), display));
    Label3->SetCaption(SlotText(SlotOf(PaintBox3), display));
    Label4->SetCaption(SlotText(SlotOf(PaintBox4), display));
    Label5->SetCaption(SlotText(SlotOf(PaintBox5), display));
    Label7->SetCaption(SlotText(SlotOf(PaintBox10), display));
    if (MySetup.DiskDiagram) {
        Label14->SetCaption(SlotText(SlotOf(DiskPaintBox1), nameA));
        Label13->SetCaption(SlotText(SlotOf(DiskPaintBox1), nameB));
        Label6->SetCaption(SlotText(SlotOf(DiskPaintBox1), display));
    } else {
        Label14->SetCaption(QString());
        Label13->SetCaption(SlotText(SlotOf(DiskPaintBox1), nameA));
        if (Label6->Caption() == QStringLiteral("...")) Label6->SetCaption(Tellvane::QTr("Disk Drives:"));
    }
    Label17->SetCaption(SlotText(SlotOf(PaintBox5), nameA));
    Label27->SetCaption(SlotText(SlotOf(PaintBox6), display));
    Label28->SetCaption(SlotText(SlotOf(PaintBox6), nameB));
    Label30->SetCaption(SlotText(SlotOf(PaintBox7), display));
    Label29->SetCaption(SlotText(SlotOf(PaintBox7), nameB));
    // Another machine's processor is named from its first answer on.
    if (HasCpuBarMetric() && PaintBox8->Hint.empty()) NameCoreBarsRow();
    FitTexts();
    MeetClock();
    CheckAlerts();
    // A sleeping sound meter reads nothing: whether its recording still runs
    // is asked here, once a second, with no wake-up of its own.
    if (FChannel != 0 && !Timer4->isActive() && WindowShown() && Bass().ChannelIsActive(FChannel) != 1)
        SoundServerLost();
    // A lost sound server is looked for in this turn too.
    LookForSoundServerWithHandOver();
    StartGlide();
    // The labels are all set before the first redraw.
    for (TPaintBox* box : {PaintBox1, PaintBox3, PaintBox2, PaintBox4}) DrawDiagram(box, TDiagramMode::dmHistory);
    DrawDiagram(PaintBox5, TDiagramMode::dmHistoryOfTotal);
    DrawDiagram(PaintBox10, TDiagramMode::dmTwoHistories);
    if (MySetup.DiskDiagram) {
        DrawDiagram(DiskPaintBox1, TDiagramMode::dmTwoHistories);
    } else {
        for (TPaintBox* box : {DiskPaintBox1, DiskPaintBox2, DiskPaintBox3, DiskPaintBox4})
            DrawDiagram(box, TDiagramMode::dmBar);
    }
    if (HasCustomMetric())
        for (TPaintBox* box : {PaintBox6, PaintBox7}) DrawDiagram(box, TDiagramMode::dmHistory);
    if (HasCpuBarMetric())
        for (TPaintBox* box : {PaintBox8, PaintBox9}) DrawDiagram(box, TDiagramMode::dmCoreBars);
    WakeAnimation();
}

void TForm1::UpdateOsGUI(const std::string& s1, const std::string& s2, const std::string& s3)
{
    Label9->SetCaption(s1);
    Label10->SetCaption(s2);
    Label12->SetCaption(s3);
    FitTexts();
}

void TForm1::Timer1Timer()
{
    // Every second on its own tick, whatever the refresh cycles do: a cycle
    // late or early never makes it skip or repeat a second.
    ClockTick();
    Timer1->start(ClockWaitMs(QTime::currentTime().msec()));
}

TClockMeeting MeetClockAt(int millisecond, int misses, int shifts)
{
    if (millisecond < ClockPastTheSecondMs) return {true, 0, 0};
    const int needed = shifts == 0 ? ClockMissesBeforeFirstShift : ClockMissesBeforeShift;
    if (misses + 1 < needed) return {false, misses + 1, 0};
    // The shorter way round: earlier by up to half a second, or later.
    int shift = HandOverAimMs - millisecond;
    if (shift < -500) shift += 1000;
    return {false, 0, shift};
}

void TForm1::MeetClock()
{
    // The time of day is asked once (in the local zone it costs more than
    // the rest of the clock).
    const QDateTime now = FServices.Now();
    const int millisecond = now.time().msec();
    const TClockMeeting meeting = MeetClockAt(millisecond, FClockMisses, FClockShifts);
    FClockMisses = meeting.Misses;
    if (meeting.Turns) {
        ClockTick(now);
        Timer1->start(ClockWaitMs(millisecond));
    }
    if (meeting.ShiftMs != 0 && FWmiRefresh) {
        ++FClockShifts;
        FWmiRefresh->ShiftNextCycle(meeting.ShiftMs);
    }
}

void TForm1::ClockTick() { ClockTick(FServices.Now()); }

void TForm1::ClockTick(const QDateTime& now)
{
    const QLocale locale;
    Label8->SetCaption(Tellvane::QTr("Time: %1").arg(LongTimeText(locale, now.time())));
    // The date from the first tick (the design's "..." is no date), then
    // every tenth cycle, and at once when the day changes.
    if (FDiagIndex % 10 != 1 && FDateShown == now.date()) return;
    FDateShown = now.date();
    Label11->SetCaption(locale.toString(now.date(), QLocale::LongFormat));
    const TIsoWeek week = IsoWeekOf(CalendarDate(now.date()));
    Label26->SetCaption(WeekText(FServices.NumberStyle, week));
    PlaceWeekLabel();
    PaintBox14->update();
}

void TForm1::NameCoreBarsRow()
{
    PaintBox8->Hint = SensorHardwareName(MySetup.sidCPUload);
    if (HasCpuBarMetric()) Label32->SetCaption(PaintBox8->Hint);
}

TWbemObjects TForm1::AskHeldSamples(const std::string& statement) const
{
    try {
        return FWmiService->ExecQuery(statement, "WQL", 32);
    } catch (const EWbemNotYetRead&) {
        // Nothing before the refresh thread's first reading: asked again at a hand-over.
        return {};
    }
}

std::string TForm1::SensorParentId(const std::string& id) const
{
    const TWbemObjects found = AskHeldSamples("SELECT * FROM Sensor WHERE Identifier = " + WqlQuote(id));
    return found.empty() ? std::string() : found.front().Text("Parent");
}

std::string TForm1::SensorHardwareName(const std::string& id) const
{
    if (id.empty()) return {};
    const std::string parent = SensorParentId(id);
    if (parent.empty()) return {};
    const TWbemObjects found = AskHeldSamples("SELECT * FROM Hardware WHERE Identifier = " + WqlQuote(parent));
    return found.empty() ? std::string() : found.front().Text("Name");
}
