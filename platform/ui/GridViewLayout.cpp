#include "ui/GridViewLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <climits>

#include "core/Error.h"
#include "ui/GridView.h"

namespace plat {

namespace {

constexpr int kVersion = 1;
const QString kHead = QStringLiteral("GridLayout");

QString columnSection(int i) {
    return QStringLiteral("Column%1").arg(i + 1);
}

QString sortText(SortOrder order) {
    switch (order) {
        case SortOrder::Ascending:
            return QStringLiteral("Ascending");
        case SortOrder::Descending:
            return QStringLiteral("Descending");
        case SortOrder::None:
            break;
    }
    return QStringLiteral("None");
}

SortOrder sortOf(const QString& text) {
    if (text == QLatin1String("Ascending"))
        return SortOrder::Ascending;
    if (text == QLatin1String("Descending"))
        return SortOrder::Descending;
    return SortOrder::None;
}

}  // namespace

void storeGridLayout(const GridView& view, const QString& path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw Error(QStringLiteral("Cannot replace the grid layout file %1").arg(path));
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(kHead);
    ini.setValue(QStringLiteral("Version"), kVersion);
    ini.setValue(QStringLiteral("View"), view.objectName());
    ini.setValue(QStringLiteral("Columns"), view.columnCount());
    ini.endGroup();
    for (int i = 0; i < view.columnCount(); ++i) {
        const GridViewColumn& c = view.column(i);
        ini.beginGroup(columnSection(i));
        ini.setValue(QStringLiteral("Name"), c.key());
        ini.setValue(QStringLiteral("Position"), view.columnPosition(i));
        ini.setValue(QStringLiteral("Visible"), c.visible);
        ini.setValue(QStringLiteral("Width"), c.width);
        ini.setValue(QStringLiteral("SortOrder"), sortText(c.sortOrder));
        ini.setValue(QStringLiteral("SortIndex"), c.sortIndex);
        ini.setValue(QStringLiteral("GroupIndex"), c.groupIndex);
        ini.endGroup();
    }
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw Error(QStringLiteral("Cannot write the grid layout file %1").arg(path));
}

void restoreGridLayout(GridView& view, const QString& path) {
    if (!QFileInfo(path).isFile())
        throw Error(QStringLiteral("Grid layout file %1 not found").arg(path));
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError ||
        ini.value(kHead + QStringLiteral("/Version")).toInt() != kVersion) {
        throw Error(QStringLiteral("%1 is not a grid layout file").arg(path));
    }
    std::vector<GridViewColumn> columns;
    for (int i = 0; i < view.columnCount(); ++i)
        columns.push_back(view.column(i));
    // Where each column goes: named ones by their stored place, the others after.
    std::vector<std::pair<int, int>> places;  // (place, column)
    for (int i = 0; i < view.columnCount(); ++i)
        places.emplace_back(INT_MAX / 2 + view.columnPosition(i), i);
    const int stored = ini.value(kHead + QStringLiteral("/Columns")).toInt();
    for (int i = 0; i < stored; ++i) {
        ini.beginGroup(columnSection(i));
        const int column = view.columnIndex(ini.value(QStringLiteral("Name")).toString());
        if (column >= 0) {
            GridViewColumn& c = columns[size_t(column)];
            c.visible = ini.value(QStringLiteral("Visible"), c.visible).toBool();
            c.width = ini.value(QStringLiteral("Width"), c.width).toInt();
            c.sortOrder = sortOf(ini.value(QStringLiteral("SortOrder")).toString());
            c.sortIndex = ini.value(QStringLiteral("SortIndex"), -1).toInt();
            c.groupIndex = ini.value(QStringLiteral("GroupIndex"), -1).toInt();
            places[size_t(column)].first = ini.value(QStringLiteral("Position"), i).toInt();
        }
        ini.endGroup();
    }
    view.setColumns(std::move(columns));
    std::stable_sort(places.begin(), places.end());
    for (size_t p = 0; p < places.size(); ++p)
        view.moveColumn(places[p].second, int(p));
}

}  // namespace plat
