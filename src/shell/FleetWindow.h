#pragma once
// The fleet window: every machine a Prometheus server watches, a row each,
// worst first, with its alerts and a sparkline of the last 100 seconds
// behind each number. A second top-level window of the gadget's process; it
// reads through a connection of its own (FleetConnection.h) only while it is
// shown. Return or a double click opens the machine in a gadget of its own.

#include "FleetConnection.h"
#include "NumberStyle.h"
#include "Themes.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class TFleetColumn { Machine, State, Load, Hottest, Memory, Down, Up, Disk, Uptime, Alerts };
inline constexpr int FleetColumnCount = 10;

// The header of a column, translated.
QString FleetColumnTitle(TFleetColumn column);
// A cell's text, in the style's numbers; empty where the row has no value.
std::string FleetCellText(const TFleetRow& row, TFleetColumn column, const TNumberStyle& style);
// The sparkline a column draws behind its number; nothing for the others.
std::optional<TFleetMeasure> FleetColumnMeasure(TFleetColumn column);
// Whether the row's hottest sensor is at or above its own high limit (its
// critical where it has no high one), as the gadget's captions warn.
bool FleetHeatWarns(const TFleetRow& row);
// The rows' order by a column: worst first by the State column (the order
// the rows come in), else by the column's value (rows without one last),
// rows of one value by instance and job. Indexes into `rows`.
std::vector<std::size_t> FleetOrder(const std::vector<TFleetRow>& rows, TFleetColumn column, bool descending);

// The settings file of the gadget that shows one machine of the fleet:
// CONFIG/tellvane/machines/<instance>-<job>.ini, the characters a file name
// should not hold replaced by "_".
std::filesystem::path MachineSettingsFile(const std::filesystem::path& configHome, const std::string& instance,
                                          const std::string& job);

class TFleetModel : public QAbstractTableModel {
public:
    explicit TFleetModel(TNumberStyle style, QObject* parent = nullptr) : QAbstractTableModel(parent), FStyle(std::move(style)) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // A new view: the rows in the order chosen.
    void SetView(std::shared_ptr<const TFleetView> view);
    void SetColours(const TThemeColours& colours);
    const TFleetRow& Row(int row) const;
    const TFleetTrend& Trend(int row) const;
    long NewestSecond() const { return FView ? FView->NewestSecond : 0; }
    // The server could not be read at the last cycle: the rows are its last good ones.
    bool Greyed() const { return FView && !FView->Error.empty(); }
    const TThemeColours& Colours() const { return FColours; }
    // The row of a machine, or -1.
    int RowOf(const std::string& instance, const std::string& job) const;

private:
    void Order();
    // `change` reorders the rows; each persistent index (the current row,
    // the selection) moves with its machine.
    void MoveRows(const std::function<void()>& change);

    TNumberStyle FStyle;
    TThemeColours FColours{QColor(Qt::white), QColor(Qt::black), WarningColour(QColor(Qt::black))};
    std::shared_ptr<const TFleetView> FView;
    std::vector<std::size_t> FOrder;
    TFleetColumn FSortColumn = TFleetColumn::State;
    bool FDescending = false;
};

// Draws a cell's sparkline under its text.
class TFleetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

struct TFleetWindowServices {
    std::string Server;       // as the settings write it
    std::string CaFile;
    std::string Alertmanager; // empty: none
    TNumberStyle NumberStyle;
    // A machine chosen to be opened in a gadget of its own.
    std::function<void(const TFleetRow&)> OpenMachine;
    // Each new view, on the window's thread (the alerts are told from it).
    std::function<void(const TFleetView&)> Viewed;
    // The server said what it is (the menu follows).
    std::function<void()> ServerKnown;
    // The window was shown or hidden (the menu's check follows).
    std::function<void(bool shown)> ShownChanged;
    TFleetConnection::TGet Get; // empty: a session of the connection's own
};

class TFleetWindow : public QWidget {
public:
    explicit TFleetWindow(TFleetWindowServices services, QWidget* parent = nullptr);
    ~TFleetWindow() override;

    TFleetServer Server() const { return FConnection->Server(); }
    std::string ServerProblem() const { return FConnection->ServerProblem(); }
    void ApplyTheme(const TThemeColours& colours);
    // The newest view of the connection is shown.
    void TakeView();
    // Opens the machine of the current row.
    void OpenCurrent();

    QLabel* Status;
    QTableView* Table;
    TFleetModel* Model;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The columns' widths for the font in use: every cell's text fits.
    void FitColumns();

    TFleetWindowServices FServices;
    std::unique_ptr<TFleetConnection> FConnection;
    long FShownReads = 0; // the view's reads last shown (none before the first)
};
