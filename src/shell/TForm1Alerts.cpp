// Alerts: the temperature rows against their limits, the captions' warning
// colour, the desktop's notifications and the tray icon's mark and values.

#include "TForm1.h"

#include "AsciiText.h"
#include "DesktopNotifications.h"
#include "Pictures.h"
#include "Texts.h"

#include <QApplication>
#include <QPainter>

namespace {

// A temperature row: its diagram, its caption, its sensor, the settings'
// maximum it falls back on (none for a custom metric) and what a
// notification calls it (a custom metric: its sensor's name).
struct TAlertRow {
    // Member pointer into the form: the diagram whose slot `SlotOf` looks up, read at
    // `NewestPosition` for the alert's value.
    TPaintBox* TForm1::*Box;
    // The label `ApplyAlertColours` recolours and `Warns` matches by pointer, so each caption
    // belongs to exactly one row.
    TAutoLabel* TForm1::*Caption;
    // The chosen sensor's id. An empty id turns the row's alert off, and a changed id resets it in
    // `CheckAlerts`.
    std::string TWmiSettings::*Sensor;
    // Null for the custom rows, which then hand `AlertLimitsOf` no maximum (`std::nullopt`).
    std::int32_t TWmiSettings::*Maximum;
    // Untranslated text, translated only when a notification is sent. Where it is null, the slot's
    // `NameA` is used instead.
    const char* What;
};

// The row order is the index into `FAlerts` and `FAlertIds`: row i owns alert i and remembered id
// i.
const std::array<TAlertRow, 4> AlertRows = {{
    {&TForm1::PaintBox3, &TForm1::Label3, &TWmiSettings::sidCPUtemp, &TWmiSettings::CpuTermalMax, Tellvane::Tn("Processor")},
    {&TForm1::PaintBox4, &TForm1::Label4, &TWmiSettings::sidGPUtemp, &TWmiSettings::GpuTermalMax, Tellvane::Tn("Video card")},
    {&TForm1::PaintBox6, &TForm1::Label27, &TWmiSettings::sidCustom1, nullptr, nullptr},
    {&TForm1::PaintBox7, &TForm1::Label30, &TWmiSettings::sidCustom2, nullptr, nullptr},
}};

// ASCII case-insensitive, so "temperature" also matches. Only slots whose `NameB` says so take
// part in alerts.
bool IsTemperature(const TProgressData& slot) { return SameTextIgnoringAsciiCase(slot.NameB, "Temperature"); }

} // namespace

// `C++ %` keeps the sign of a negative left operand, hence adding the length and reducing again.
// With length 60 and `FDiagIndex` 0: (-1 % 60 + 60) % 60 = 59, the last position.
std::size_t TForm1::NewestPosition() const
{
    // The hand-over moved the index past the position its values were written at.
    return static_cast<std::size_t>(((FDiagIndex - 1) % DataArrayLength + DataArrayLength) % DataArrayLength);
}

void TForm1::CheckAlerts()
{
    // One clock reading serves every row of this pass, so all alerts see the same time.
    const auto now = FServices.Clock();
    for (std::size_t i = 0; i < AlertRows.size(); ++i) {
        const TAlertRow& row = AlertRows[i];
        TTemperatureAlert& alert = FAlerts[i];
        const std::string& sensor = MySetup.*row.Sensor;
        // State built on an earlier sensor is dropped when the settings name another one, before
        // the new id is remembered.
        if (sensor != FAlertIds[i]) {
            alert.Reset();
            FAlertIds[i] = sensor;
        }
        const TProgressData* slot = SlotOf(this->*row.Box);
        // Alerts off, no sensor, no slot or a non-temperature slot: the alert is reset every pass,
        // so no warning lingers on the caption or the tray.
        if (!Alerts1->isChecked() || sensor.empty() || !slot || !IsTemperature(*slot)) {
            alert.Reset();
            continue;
        }
        const double value = slot->DataA[NewestPosition()];
        // The slot's own high and critical limits, plus the settings' maximum for the processor
        // and video card rows only.
        const TAlertLimits limits = AlertLimitsOf(
            slot->HighLimit, slot->CriticalLimit,
            row.Maximum ? std::optional<double>(MySetup.*row.Maximum) : std::nullopt);
        // `Update` tells whether this step should notify and whether it is critical. Without a
        // notification service, nothing is sent.
        const TTemperatureAlert::TStep step = alert.Update(value, limits, now);
        if (step.Notify && FServices.Notifications)
            FServices.Notifications->Notify({AlertSummary(row.What ? Tellvane::Tr(row.What) : slot->NameA, value),
                                             AlertBody(slot->NameA, limits), step.Critical});
    }
    // Run on every pass. The colours skip captions already in the right colour, and the tray icon
    // is rebuilt only when its mark flips.
    ApplyAlertColours();
    UpdateTrayIcon();
}

void TForm1::Alerts1Click()
{
    // Turning alerts on keeps them reset; the next `CheckAlerts` builds them again from fresh
    // values.
    if (!Alerts1->isChecked())
        for (TTemperatureAlert& alert : FAlerts) alert.Reset();
    ApplyAlertColours();
    UpdateTrayIcon();
}

bool TForm1::AlertOn() const
{
    // The tray mark: set while at least one row warns.
    return std::any_of(FAlerts.begin(), FAlerts.end(), [](const TTemperatureAlert& a) { return a.Warning(); });
}

bool TForm1::Warns(const QLabel* caption) const
{
    // A label that belongs to no row never warns.
    for (std::size_t i = 0; i < AlertRows.size(); ++i)
        if (this->*AlertRows[i].Caption == caption) return FAlerts[i].Warning();
    return false;
}

void TForm1::ApplyAlertColours()
{
    for (std::size_t i = 0; i < AlertRows.size(); ++i) {
        QLabel* caption = this->*AlertRows[i].Caption;
        const QColor colour = FAlerts[i].Warning() ? FColours.Warning : FColours.Text;
        // An invalid colour leaves the caption as it is. An equal colour is skipped so the palette
        // is not set again for nothing.
        if (!colour.isValid() || caption->palette().color(QPalette::WindowText) == colour) continue;
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, colour);
        caption->setPalette(p);
    }
}

QIcon TForm1::TrayPicture(bool marked) const
{
    // With no window icon set, the 64 px application picture stands in.
    const QIcon base = QApplication::windowIcon().isNull() ? QIcon(Picture(QStringLiteral("application"), 64))
                                                           : QApplication::windowIcon();
    if (!marked) return base;
    QPixmap picture = base.pixmap(64, 64);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(QColor(0xE0, 0x20, 0x20));
    // A 27 px disc from 34.5; with the 3 px white pen its edge reaches about 63, inside the 64 px
    // picture's lower right.
    painter.drawEllipse(QRectF(34.5, 34.5, 27, 27));
    return QIcon(picture);
}

void TForm1::UpdateTrayIcon()
{
    const bool marked = AlertOn();
    // `FTrayMarked` remembers the shown mark, so the icon is painted and set only on a change.
    if (marked != FTrayMarked) {
        TrayIcon1->setIcon(TrayPicture(marked));
        FTrayMarked = marked;
    }
    // Another machine: the tooltip names it (its computer line, which names
    // a Prometheus server's instance).
    QString tip = windowTitle();
    // Only for a set server, and only once its computer line has text.
    if (!MySetup.Server.empty() && !Label9->Caption().isEmpty()) tip += QLatin1Char('\n') + Label9->Caption();
    const std::string line = TrayValuesLine();
    // The values line, when there is one, goes on its own line below the title.
    TrayIcon1->setToolTip(line.empty() ? tip : tip + QLatin1Char('\n') + QString::fromStdString(line));
}

std::string TForm1::TrayValuesLine() const
{
    // Every value in the line comes from the same newest position.
    const std::size_t at = NewestPosition();
    const TNumberStyle& style = FServices.NumberStyle;
    // A chosen sensor's newest value, or nothing where it was not found.
    const auto value = [&](const std::string& sensor, const TPaintBox* box) -> std::optional<double> {
        const TProgressData* slot = SlotOf(box);
        // An empty name or "NA" means the sensor was not found on the machine.
        if (sensor.empty() || !slot || slot->NameA.empty() || slot->NameA == "NA") return std::nullopt;
        return slot->DataA[at];
    };
    std::string line;
    const auto add = [&](const std::string& part) {
        // Empty parts are dropped; the rest are joined with " · ", e.g. "CPU 37 % 52 °C · GPU 20
        // %".
        if (!part.empty()) line += (line.empty() ? "" : " · ") + part;
    };
    const auto device = [&](const char* name, const std::string& loadId, const TPaintBox* loadBox,
                            const std::string& tempId, const TPaintBox* tempBox) {
        // A device with neither sensor chosen is left out entirely. A chosen but unfound sensor
        // leaves just the device's name.
        if (loadId.empty() && tempId.empty()) return std::string();
        std::string part = Tellvane::Tr(name);
        if (const auto load = value(loadId, loadBox)) part += " " + FormatValue(style, "%.0n", *load) + " %";
        if (const auto temp = value(tempId, tempBox)) part += " " + FormatValue(style, "%.0n", *temp) + " °C";
        return part;
    };
    add(device(Tellvane::Tn("CPU"), MySetup.sidCPUload, PaintBox1, MySetup.sidCPUtemp, PaintBox3));
    add(device(Tellvane::Tn("GPU"), MySetup.sidGPUload, PaintBox2, MySetup.sidGPUtemp, PaintBox4));
    if (!MySetup.sidRAMused.empty()) {
        // Where the used memory is not found, the part reads just "Mem".
        std::string part = Tellvane::Tr("Mem");
        if (const auto used = value(MySetup.sidRAMused, PaintBox5)) {
            // `DataB[1]` of the memory slot holds the total. A total of 0 or less gives the short
            // form, e.g. "Mem 5.3 Gb" instead of "Mem 5.3 of 16 Gb".
            const double total = SlotOf(PaintBox5)->DataB[1];
            part = total > 0 ? Tellvane::Args(Tellvane::Tr("Mem %1 of %2 Gb"), {FormatValue(style, "%.1n", *used), FormatValue(style, "%.0n", total)})
                             : Tellvane::Args(Tellvane::Tr("Mem %1 Gb"), {FormatValue(style, "%.1n", *used)});
        }
        add(part);
    }
    return line;
}
