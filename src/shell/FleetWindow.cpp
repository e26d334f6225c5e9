/*
 * Shows a table of machines read from a server. Each row gives a machine's load, temperature,
 * memory, network, disk, uptime and alerts, and the measured columns carry a faint trend line
 * under their text. TFleetConnection produces views on its own thread and, through a queued call,
 * has TakeView pass each new view to TFleetModel. The model keeps the rows in FView and a display
 * order in FOrder, built by FleetOrder. TFleetDelegate draws the trend lines from the model's Row,
 * Trend and NewestSecond. The free functions turn a row into cell text, sort keys and a settings
 * file name, so the model, the delegate and the window format alike.
 */
#include "FleetWindow.h"

#include "InterfaceFont.h"
#include "Texts.h"
#include "Translations.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace {

// Indexed by the value of TFleetColumn, so the entries must stay in the enum's order. Tn only
// marks the texts; FleetColumnTitle translates them.
constexpr std::array<const char*, FleetColumnCount> ColumnTitles = {
    Tellvane::Tn("Machine"), Tellvane::Tn("State"),  Tellvane::Tn("Load"), Tellvane::Tn("Hottest"), Tellvane::Tn("Memory"),
    Tellvane::Tn("Down"),    Tellvane::Tn("Up"),     Tellvane::Tn("Disk"), Tellvane::Tn("Uptime"),  Tellvane::Tn("Alerts"),
};

// The texts a column is made wide enough for, besides its title: a row of
// the widest numbers, in the user's style and words.
TFleetRow WidestRow()
{
    // Multiplied below by powers of 1024, this is the largest number shown before the unit steps
    // up, so the sample texts carry the most digits.
    constexpr double Largest = 1023.9; // a unit's largest before the next
    TFleetRow row;
    row.Instance = "server-with-a-long-name:9100";
    row.Health = "down";
    row.LoadPercent = 100;
    row.HottestCelsius = 105;
    row.MemoryUsedBytes = row.MemoryTotalBytes = Largest * 1024 * 1024 * 1024;
    row.DownBytesPerSecond = row.UpBytesPerSecond = Largest * 1024 * 1024;
    row.BusiestDiskPercent = 100;
    // 999 days and 23 hours: the widest "%1 d %2 h" text Uptime can give below 1000 days.
    row.UptimeSeconds = 999 * 86400.0 + 23 * 3600;
    // Two alerts, so the Alerts column is measured with a count and a list joined by a comma.
    row.Alerts = {TFleetAlert{{{"alertname", "HighLoad"}}, false}, TFleetAlert{{{"alertname", "HotProcessor"}}, false}};
    return row;
}

std::string Percent(const TNumberStyle& style, const std::optional<double>& value)
{
    // A missing value gives an empty cell, not 0. Values are rounded to whole numbers and the
    // style's percent sign is appended.
    return value ? FormatValue(style, "%.0n", *value) + style.Percent : std::string();
}

std::string Rate(const TNumberStyle& style, const std::optional<double>& bytes)
{
    return bytes ? Tellvane::Args(Tellvane::Tr("%1/s"), {FormatSize(style, true, true, *bytes)}) : std::string();
}

std::string Uptime(const TNumberStyle& style, double seconds)
{
    // Negative seconds count as 0. For example, 90061 s gives days 1, hours 90061/3600 % 24 = 25 %
    // 24 = 1 and minutes 1501 % 60 = 1, so the text is "1 d 1 h".
    const auto whole = static_cast<long long>(std::max(0.0, seconds));
    const std::string days = FormatValue(style, "%.0n", static_cast<double>(whole / 86400));
    const std::string hours = std::to_string(whole / 3600 % 24);
    const std::string minutes = std::to_string(whole / 60 % 60);
    // Only the two largest units are shown: minutes are dropped once a day has passed.
    if (whole >= 86400) return Tellvane::Args(Tellvane::Tr("%1 d %2 h"), {days, hours});
    if (whole >= 3600) return Tellvane::Args(Tellvane::Tr("%1 h %2 min"), {hours, minutes});
    return Tellvane::Args(Tellvane::Tr("%1 min"), {minutes});
}

bool Firing(const TFleetAlert& alert, std::string_view severity)
{
    // An empty severity matches any alert that is not silenced; a silenced alert never counts as
    // firing.
    return !alert.Silenced && (severity.empty() || alert.Severity() == severity);
}

// What a column sorts by: a number (nothing: the row has none).
std::optional<double> SortValue(const TFleetRow& row, TFleetColumn column)
{
    switch (column) {
    case TFleetColumn::Load: return row.LoadPercent;
    case TFleetColumn::Hottest: return row.HottestCelsius;
    case TFleetColumn::Memory:
        // Memory sorts by the share used, not by bytes, so machines of different sizes compare
        // fairly. A missing or zero total gives no value.
        if (row.MemoryUsedBytes && row.MemoryTotalBytes && *row.MemoryTotalBytes > 0)
            return *row.MemoryUsedBytes / *row.MemoryTotalBytes;
        return std::nullopt;
    case TFleetColumn::Down: return row.DownBytesPerSecond;
    case TFleetColumn::Up: return row.UpBytesPerSecond;
    case TFleetColumn::Disk: return row.BusiestDiskPercent;
    case TFleetColumn::Uptime: return row.UptimeSeconds;
    case TFleetColumn::Alerts: {
        const auto firing = std::count_if(row.Alerts.begin(), row.Alerts.end(), [](const TFleetAlert& a) { return Firing(a, {}); });
        // The firing count is the whole part and the total count is the thousandths. For example,
        // 2 firing out of 3 gives 2.003, so rows that fire equally are ordered by how many alerts
        // they hold in all.
        return static_cast<double>(firing) + static_cast<double>(row.Alerts.size()) / 1000;
    }
    // Machine and State have no number; FleetOrder orders them itself.
    default: return std::nullopt;
    }
}

QColor Mixed(const QColor& a, const QColor& b, double share)
{
    // A per-channel linear blend: share 0 gives a, 1 gives b, and the result is opaque.
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                            static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                            static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

} // namespace

QString FleetColumnTitle(TFleetColumn column)
{
    // Has no range check: column must be below FleetColumnCount.
    return Tellvane::QTr(ColumnTitles[static_cast<std::size_t>(column)]);
}

std::optional<TFleetMeasure> FleetColumnMeasure(TFleetColumn column)
{
    // Only these columns have a trend for the delegate to draw, and data() right-aligns them; the
    // other columns return nothing.
    switch (column) {
    case TFleetColumn::Load: return TFleetMeasure::Load;
    case TFleetColumn::Hottest: return TFleetMeasure::Hottest;
    case TFleetColumn::Memory: return TFleetMeasure::Memory;
    case TFleetColumn::Down: return TFleetMeasure::Down;
    case TFleetColumn::Up: return TFleetMeasure::Up;
    case TFleetColumn::Disk: return TFleetMeasure::Disk;
    default: return std::nullopt;
    }
}

bool FleetHeatWarns(const TFleetRow& row)
{
    // Uses the high limit when one is set, otherwise the critical limit; with neither the cell
    // never warns. For example, High 80 and a reading of 82 warn even when Critical is 95.
    const auto limit = row.HottestLimits.High ? row.HottestLimits.High : row.HottestLimits.Critical;
    return row.HottestCelsius && limit && *row.HottestCelsius >= *limit;
}

std::string FleetCellText(const TFleetRow& row, TFleetColumn column, const TNumberStyle& style)
{
    switch (column) {
    case TFleetColumn::Machine:
        // A row with an empty Instance holds the alerts that belong to no machine.
        if (row.Instance.empty()) return Tellvane::Tr("Alerts of no machine");
        if (row.HostName.empty() || row.Instance.starts_with(row.HostName + ":") || row.Instance == row.HostName) return row.Instance;
        return row.Instance + " (" + row.HostName + ")";
    case TFleetColumn::State:
        if (row.Instance.empty()) return {};
        // A health of "down" is checked first; any other row for which Down() holds is shown as
        // stale.
        if (row.Health == "down") return Tellvane::Tr("down");
        if (row.Down()) return Tellvane::Tr("stale");
        return Tellvane::Tr("up");
    case TFleetColumn::Load: return Percent(style, row.LoadPercent);
    case TFleetColumn::Hottest: return row.HottestCelsius ? FormatValue(style, "%.0n", *row.HottestCelsius) + " °C" : std::string();
    case TFleetColumn::Memory:
        if (!row.MemoryUsedBytes || !row.MemoryTotalBytes) return {};
        return Tellvane::Args(Tellvane::Tr("%1 of %2"), {FormatSize(style, true, true, *row.MemoryUsedBytes),
                                                         FormatSize(style, true, true, *row.MemoryTotalBytes)});
    case TFleetColumn::Down: return Rate(style, row.DownBytesPerSecond);
    case TFleetColumn::Up: return Rate(style, row.UpBytesPerSecond);
    case TFleetColumn::Disk: return Percent(style, row.BusiestDiskPercent);
    case TFleetColumn::Uptime: return row.UptimeSeconds ? Uptime(style, *row.UptimeSeconds) : std::string();
    case TFleetColumn::Alerts: {
        if (row.Alerts.empty()) return {};
        std::string names;
        for (const TFleetAlert& a : row.Alerts) names += (names.empty() ? "" : ", ") + a.Name();
        return std::to_string(row.Alerts.size()) + ": " + names;
    }
    }
    return {};
}

std::vector<std::size_t> FleetOrder(const std::vector<TFleetRow>& rows, TFleetColumn column, bool descending)
{
    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // State never sorts. Ascending keeps the view's own order, and descending reverses it, leaving
    // out a final row with no machine.
    if (column == TFleetColumn::State) {
        // The rows come worst first; the row of no machine stays last.
        const bool last = !rows.empty() && rows.back().Instance.empty();
        if (descending) std::reverse(order.begin(), order.end() - (last ? 1 : 0));
        return order;
    }
    // stable_sort keeps the view's order among equal rows. The row with no machine goes last in
    // either direction, and Machine compares instance then job. In the other columns, rows with no
    // value follow those with one, whichever the direction.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TFleetRow &ra = rows[a], &rb = rows[b];
        if (ra.Instance.empty() != rb.Instance.empty()) return rb.Instance.empty();
        if (column == TFleetColumn::Machine) {
            const auto ka = std::tie(ra.Instance, ra.Job), kb = std::tie(rb.Instance, rb.Job);
            return descending ? kb < ka : ka < kb;
        }
        const auto va = SortValue(ra, column), vb = SortValue(rb, column);
        if (va.has_value() != vb.has_value()) return va.has_value();
        if (va && *va != *vb) return descending ? *va > *vb : *va < *vb;
        // Equal or missing values fall back to instance then job, always ascending, so ties keep a
        // fixed order under either direction.
        return std::tie(ra.Instance, ra.Job) < std::tie(rb.Instance, rb.Job);
    });
    return order;
}

std::filesystem::path MachineSettingsFile(const std::filesystem::path& configHome, const std::string& instance,
                                          const std::string& job)
{
    std::string name = instance + "-" + job;
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
              c == ':' || c == '@'))
            c = '_';
    // A leading dot becomes "_", so no settings file name starts with a dot.
    if (name.starts_with('.')) name.front() = '_';
    return configHome / "tellvane" / "machines" / (name + ".ini");
}

// --- the model ---

int TFleetModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children. Before the first view FOrder is empty, so
    // there are no rows.
    return parent.isValid() ? 0 : static_cast<int>(FOrder.size());
}

int TFleetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FleetColumnCount; }

// row is a display position, and FOrder maps it to an index in FView->Rows; callers must pass a
// row below rowCount().
const TFleetRow& TFleetModel::Row(int row) const { return FView->Rows[FOrder[static_cast<std::size_t>(row)]]; }

const TFleetTrend& TFleetModel::Trend(int row) const
{
    static const TFleetTrend none;
    const std::size_t at = FOrder[static_cast<std::size_t>(row)];
    // A view may hold fewer trends than rows; those rows share one empty trend.
    return at < FView->Trends.size() ? FView->Trends[at] : none;
}

// Gives the display position of a machine, or -1 if it is not there. MoveRows and TakeView use it
// to follow a machine across reorders.
int TFleetModel::RowOf(const std::string& instance, const std::string& job) const
{
    for (std::size_t i = 0; i < FOrder.size(); ++i) {
        const TFleetRow& r = FView->Rows[FOrder[i]];
        if (r.Instance == instance && r.Job == job) return static_cast<int>(i);
    }
    return -1;
}

QVariant TFleetModel::data(const QModelIndex& index, int role) const
{
    // Rows past the count return nothing, because Row() does not check its index.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const TFleetRow& row = Row(index.row());
    const auto column = static_cast<TFleetColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(FleetCellText(row, column, FStyle));
    case Qt::AccessibleTextRole: {
        // A cell read alone says what it is; an empty one says so.
        const std::string text = FleetCellText(row, column, FStyle);
        return FleetColumnTitle(column) + QStringLiteral(": ") +
               (text.empty() ? Tellvane::QTr("none") : QString::fromStdString(text));
    }
    case Qt::AccessibleDescriptionRole:
        if (column != TFleetColumn::Machine) return {};
        // Only the Machine column has a description, and it shares that column's tooltip text.
        [[fallthrough]];
    case Qt::ToolTipRole: {
        if (column == TFleetColumn::State && !row.LastError.empty()) return QString::fromStdString(row.LastError);
        if (column == TFleetColumn::Alerts && !row.Alerts.empty()) {
            QStringList lines;
            for (const TFleetAlert& a : row.Alerts)
                lines << QString::fromStdString(a.Name() + (a.Severity().empty() ? "" : " (" + a.Severity() + ")")) +
                             (a.Silenced ? QStringLiteral(" — ") + Tellvane::QTr("silenced") : QString());
            return lines.join(QLatin1Char('\n'));
        }
        if (column == TFleetColumn::Machine && !row.Instance.empty())
            return QString::fromStdString(Tellvane::Args(Tellvane::Tr("Instance %1, job %2. Return opens it in a gadget of its own."),
                                                         {row.Instance, row.Job}));
        return {};
    }
    case Qt::TextAlignmentRole:
        // Measured columns and Uptime hold numbers, so they are right-aligned.
        if (FleetColumnMeasure(column) || column == TFleetColumn::Uptime)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        QColor colour = FColours.Text;
        const bool warns = (column == TFleetColumn::Hottest && FleetHeatWarns(row)) ||
                           (column == TFleetColumn::State && row.Down()) ||
                           (column == TFleetColumn::Alerts &&
                            std::any_of(row.Alerts.begin(), row.Alerts.end(), [](const TFleetAlert& a) {
                                return Firing(a, "critical") || Firing(a, "warning");
                            }));
        // Counts as silenced only when every alert is silenced; one alert that is not silenced
        // keeps the normal colour.
        const bool silenced = column == TFleetColumn::Alerts && !row.Alerts.empty() &&
                              std::all_of(row.Alerts.begin(), row.Alerts.end(), [](const TFleetAlert& a) { return a.Silenced; });
        if (warns) colour = FColours.Warning;
        // The colour moves 55% of the way toward the window colour, fading even a warning colour.
        if (Greyed() || silenced) colour = Mixed(colour, FColours.Window, 0.55);
        return colour;
    }
    default: return {};
    }
}

QVariant TFleetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers have titles; the window hides the vertical header.
    if (orientation != Qt::Horizontal || section < 0 || section >= FleetColumnCount) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return FleetColumnTitle(static_cast<TFleetColumn>(section));
    return {};
}

void TFleetModel::sort(int column, Qt::SortOrder order)
{
    // The table view calls this, including from sortByColumn in the window's constructor.
    if (column < 0 || column >= FleetColumnCount) return;
    FSortColumn = static_cast<TFleetColumn>(column);
    FDescending = order == Qt::DescendingOrder;
    // Reordering goes through MoveRows, so selection and the current row stay with their machines.
    MoveRows([this] { Order(); });
}

void TFleetModel::MoveRows(const std::function<void()>& change)
{
    emit layoutAboutToBeChanged();
    // The machine keys are read before change() runs, because Row() depends on the FOrder and
    // FView that change() replaces. Afterwards each persistent index is remapped through RowOf,
    // and a machine that has gone gets an invalid index.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::pair<std::string, std::string>> keys;
    for (const QModelIndex& i : before) keys.emplace_back(Row(i.row()).Instance, Row(i.row()).Job);
    change();
    QModelIndexList after;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const int row = RowOf(keys[k].first, keys[k].second);
        after << (row < 0 ? QModelIndex() : index(row, before[static_cast<int>(k)].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void TFleetModel::Order()
{
    // With no view there are no rows.
    FOrder = FView ? FleetOrder(FView->Rows, FSortColumn, FDescending) : std::vector<std::size_t>();
}

void TFleetModel::SetView(std::shared_ptr<const TFleetView> view)
{
    // The same machines: the rows move (the current one with its machine)
    // and their cells change; others: the rows are laid anew.
    const bool sameMachines = FView && view && FView->Rows.size() == view->Rows.size() &&
                              std::equal(FView->Rows.begin(), FView->Rows.end(), view->Rows.begin(), [](const TFleetRow& a, const TFleetRow& b) {
                                  return a.Instance == b.Instance && a.Job == b.Job;
                              });
    // A different set of machines resets the model, which drops the current index; TakeView
    // restores it afterwards where the machine is still there.
    if (!sameMachines) {
        beginResetModel();
        FView = std::move(view);
        Order();
        endResetModel();
        return;
    }
    MoveRows([&] {
        FView = std::move(view);
        Order();
    });
    // Every cell is reported as changed, because the values can differ even when the order does
    // not.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, FleetColumnCount - 1));
}

void TFleetModel::SetColours(const TThemeColours& colours)
{
    FColours = colours;
    // Only the colours change, so only the foreground role is reported.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, FleetColumnCount - 1), {Qt::ForegroundRole});
}

// --- the sparklines ---

void TFleetDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    const auto* model = static_cast<const TFleetModel*>(index.model());
    const auto measure = FleetColumnMeasure(static_cast<TFleetColumn>(index.column()));
    // Columns with no measure, or a widget with no style, are painted the default way.
    if (!style || !measure) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The panel and the selection are drawn first, then the line, then the text on top.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    // The last 100 seconds, under the text: a line in the text's colour, faint.
    const TFleetRow& row = model->Row(index.row());
    const TFleetTrend& trend = model->Trend(index.row());
    const long newest = model->NewestSecond();
    std::array<float, FleetTrendSeconds> values;
    float top = 0;
    for (long i = 0; i < FleetTrendSeconds; ++i) {
        // Index 0 is the oldest second and the last index is the newest. A second with no reading
        // is NaN and breaks the line; top becomes the largest value read.
        values[static_cast<std::size_t>(i)] = trend.At(*measure, newest - FleetTrendSeconds + 1 + i);
        if (!std::isnan(values[static_cast<std::size_t>(i)])) top = std::max(top, values[static_cast<std::size_t>(i)]);
    }
    // Load and Disk use a fixed scale of 100. Hottest uses at least the critical limit, else the
    // high limit, else 100, and Memory uses at least the total bytes. Down and Up use their own
    // peak. For example, a peak of 60 °C with a critical limit of 100 reaches 60% of the height.
    switch (*measure) {
    case TFleetMeasure::Load:
    case TFleetMeasure::Disk: top = 100; break;
    case TFleetMeasure::Hottest:
        top = std::max(top, static_cast<float>(row.HottestLimits.Critical.value_or(row.HottestLimits.High.value_or(100))));
        break;
    case TFleetMeasure::Memory: top = std::max(top, static_cast<float>(row.MemoryTotalBytes.value_or(0))); break;
    default: break;
    }
    const QRectF area = QRectF(opt.rect).adjusted(1, 2, -1, -1);
    // A trend that is all empty or zero draws nothing, which keeps top from being a zero divisor.
    if (top > 0 && area.width() > 2) {
        QColor line = index.data(Qt::ForegroundRole).value<QColor>();
        if (opt.state & QStyle::State_Selected) line = opt.palette.color(QPalette::HighlightedText);
        line.setAlpha(70);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        QPainterPath path;
        bool drawing = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::isnan(values[i])) {
                drawing = false;
                continue;
            }
            // Point i lies at i/(count-1) of the width; values above top are clamped to the top
            // edge.
            const double x = area.left() + area.width() * static_cast<double>(i) / (FleetTrendSeconds - 1);
            const double y = area.bottom() - area.height() * std::clamp(values[i] / top, 0.0f, 1.0f);
            if (drawing)
                path.lineTo(x, y);
            else
                path.moveTo(x, y);
            drawing = true;
        }
        painter->setPen(QPen(line, 1.5));
        painter->drawPath(path);
        painter->restore();
    }

    // The text is drawn here rather than by the base delegate, so it lies over the line; it is
    // elided to fit inside 4 px of padding on each side.
    QColor text = index.data(Qt::ForegroundRole).value<QColor>();
    if (opt.state & QStyle::State_Selected) text = opt.palette.color(QPalette::HighlightedText);
    painter->save();
    painter->setPen(text);
    painter->setFont(opt.font);
    const QRect textArea = opt.rect.adjusted(4, 0, -4, 0);
    painter->drawText(textArea, static_cast<int>(opt.displayAlignment),
                      opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, textArea.width()));
    painter->restore();
}

// --- the window ---

TFleetWindow::TFleetWindow(TFleetWindowServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), FServices(std::move(services))
{
    setWindowTitle(Tellvane::QTr("Fleet - Hardware Status"));
    setObjectName(QStringLiteral("FleetWindow"));
    setFont(InterfaceFont(11));
    Status = new QLabel(this);
    Status->setWordWrap(true);
    Status->setObjectName(QStringLiteral("FleetStatus"));
    Model = new TFleetModel(FServices.NumberStyle, this);
    Table = new QTableView(this);
    Table->setObjectName(QStringLiteral("FleetTable"));
    Table->setAccessibleName(Tellvane::QTr("Machines"));
    Table->setModel(Model);
    Table->setItemDelegate(new TFleetDelegate(Table));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setShowGrid(false);
    Table->setWordWrap(false);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setHighlightSections(false);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setSortingEnabled(true);
    // Sorting by State ascending at start shows the rows in the view's own order.
    Table->sortByColumn(static_cast<int>(TFleetColumn::State), Qt::AscendingOrder);
    // The filter catches Return, Enter and Escape before the table acts on them.
    Table->installEventFilter(this);
    connect(Table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { OpenCurrent(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(Status);
    layout->addWidget(Table, 1);
    Status->setText(Tellvane::QTr("Asking %1…").arg(QString::fromStdString(FServices.Server)));
    // Column widths must be set before the window width is added up from them.
    FitColumns();
    // Every column in view, the alerts' as wide as the machine's.
    int width = 0;
    for (int c = 0; c < FleetColumnCount; ++c) width += Table->columnWidth(c);
    // The alerts column is the last and stretches, so the starting width counts it as wide as
    // Machine.
    width += Table->columnWidth(static_cast<int>(TFleetColumn::Machine)) - Table->columnWidth(static_cast<int>(TFleetColumn::Alerts));
    resize(width + layout->contentsMargins().left() + layout->contentsMargins().right() + 2 * Table->frameWidth() +
               style()->pixelMetric(QStyle::PM_ScrollBarExtent),
           320);

    // The callback can run on the connection's thread; it only queues TakeView onto the window's
    // thread, so the model and widgets are touched only there.
    FConnection = std::make_unique<TFleetConnection>(
        FServices.Server, FServices.CaFile, FServices.Alertmanager,
        [this] { QMetaObject::invokeMethod(this, [this] { TakeView(); }, Qt::QueuedConnection); }, FServices.Get);
}

TFleetWindow::~TFleetWindow()
{
    // The connection's thread ends before the window it posts to goes.
    FConnection.reset();
}

void TFleetWindow::FitColumns()
{
    const QFontMetrics metrics(Table->font());
    const int padding = 14;
    const TFleetRow widest = WidestRow();
    const int sortMark = style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 8;
    for (int c = 0; c < FleetColumnCount; ++c) {
        const auto column = static_cast<TFleetColumn>(c);
        // Each column is at least as wide as its title plus the sort mark and as its widest sample
        // text; Machine takes two thirds of its long sample name.
        const int title = metrics.horizontalAdvance(FleetColumnTitle(column)) + padding + sortMark;
        int text = metrics.horizontalAdvance(QString::fromStdString(FleetCellText(widest, column, FServices.NumberStyle))) + padding;
        if (column == TFleetColumn::State)
            for (const char* state : {Tellvane::Tn("up"), Tellvane::Tn("down"), Tellvane::Tn("stale")})
                text = std::max(text, metrics.horizontalAdvance(Tellvane::QTr(state)) + padding);
        // State is also measured against each of its three translated words.
        Table->setColumnWidth(c, std::max(title, column == TFleetColumn::Machine ? text * 2 / 3 : text));
    }
    Table->verticalHeader()->setDefaultSectionSize(metrics.height() + 8);
}

void TFleetWindow::ApplyTheme(const TThemeColours& colours)
{
    QPalette own = palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) own.setColor(role, colours.Window);
    // Alternate rows are 6% of the way toward the text colour.
    own.setColor(QPalette::AlternateBase, Mixed(colours.Window, colours.Text, 0.06));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) own.setColor(role, colours.Text);
    setPalette(own);
    Table->setPalette(own);
    Table->horizontalHeader()->setPalette(own);
    Model->SetColours(colours);
}

void TFleetWindow::TakeView()
{
    const TFleetServer kind = FConnection->Server();
    if (FServices.ServerKnown) FServices.ServerKnown();
    const std::shared_ptr<const TFleetView> view = FConnection->Latest();
    if (kind == TFleetServer::NoPrometheus) Status->setText(QString::fromStdString(FConnection->ServerProblem()));
    // An unchanged Reads count means nothing new, so only the server kind and its problem text
    // above are refreshed.
    if (view->Reads == FShownReads) return;
    FShownReads = view->Reads;

    // The current row stays with its machine.
    const QModelIndex current = Table->currentIndex();
    std::optional<std::pair<std::string, std::string>> currentKey;
    // The current machine is saved before SetView, because a reset leaves the current index
    // invalid.
    if (current.isValid()) currentKey = {Model->Row(current.row()).Instance, Model->Row(current.row()).Job};
    Model->SetView(view);
    if (currentKey && !Table->currentIndex().isValid())
        if (const int row = Model->RowOf(currentKey->first, currentKey->second); row >= 0)
            Table->setCurrentIndex(Model->index(row, current.column()));
    // With no current row, the first row becomes current without being selected, so the keyboard
    // has a place to start.
    if (!Table->currentIndex().isValid() && Model->rowCount() > 0)
        Table->selectionModel()->setCurrentIndex(Model->index(0, 0), QItemSelectionModel::NoUpdate);

    QString status;
    const QString server = QString::fromStdString(FServices.Server);
    if (!view->Error.empty()) {
        // When earlier reads succeeded, the status says the rows still show their last numbers.
        status = view->GoodReads > 0
                     ? Tellvane::QTr("%1 cannot be read: %2. The rows show its last numbers.").arg(server, QString::fromStdString(view->Error))
                     : Tellvane::QTr("%1 cannot be read: %2").arg(server, QString::fromStdString(view->Error));
    } else {
        int machines = 0, firing = 0;
        for (const TFleetRow& r : view->Rows) {
            if (!r.Instance.empty()) ++machines;
            // machines leaves out the row with no machine, but the firing count includes its
            // alerts, of any severity.
            firing += static_cast<int>(std::count_if(r.Alerts.begin(), r.Alerts.end(), [](const TFleetAlert& a) { return !a.Silenced; }));
        }
        status = Tellvane::QTr("%1: machines %2, alerts firing %3").arg(server).arg(machines).arg(firing);
    }
    if (!view->AlertmanagerError.empty())
        status += QLatin1Char('\n') + Tellvane::QTr("The Alertmanager cannot be read: %1").arg(QString::fromStdString(view->AlertmanagerError));
    Status->setText(status);
    Status->setAccessibleName(status);
    if (FServices.Viewed) FServices.Viewed(*view);
}

void TFleetWindow::OpenCurrent()
{
    const QModelIndex current = Table->currentIndex();
    if (!current.isValid() || !FServices.OpenMachine) return;
    const TFleetRow& row = Model->Row(current.row());
    // The row with no machine cannot be opened.
    if (!row.Instance.empty()) FServices.OpenMachine(row);
}

void TFleetWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FConnection->SetShown(true);
    if (FServices.ShownChanged) FServices.ShownChanged(true);
}

void TFleetWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    FConnection->SetShown(false);
    if (FServices.ShownChanged) FServices.ShownChanged(false);
}

void TFleetWindow::closeEvent(QCloseEvent* event)
{
    // Closing hides: the menu opens it again.
    event->accept();
    // hide() runs hideEvent, which tells the connection and the ShownChanged callback.
    hide();
}

bool TFleetWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenCurrent();
            // Returning true consumes the key, so the table does not act on it as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
