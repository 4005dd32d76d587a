#include "ui/GridViewModel.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "ui/GridView.h"

namespace plat {

namespace {

bool isTicked(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return false;
        case Value::Type::Text:
            return v.toString().trimmed() == QLatin1String("1");
        default:
            return v.toDouble() == 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- shape

QModelIndex GridViewModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount())
        return {};
    const int parentGroup = parent.isValid() ? groupOf(parent) : -1;
    return createIndex(row, column, quintptr(parentGroup + 1));
}

QModelIndex GridViewModel::parent(const QModelIndex& child) const {
    const int group = int(child.internalId()) - 1;
    if (!child.isValid() || group < 0)
        return {};
    const GridViewOrder::Group& g = view_->order_.groups()[size_t(group)];
    return createIndex(g.indexInParent, 0, quintptr(g.parent + 1));
}

int GridViewModel::rowCount(const QModelIndex& parent) const {
    const GridViewOrder& order = view_->order_;
    if (!parent.isValid())
        return int(order.grouped() ? order.topGroups().size() : order.rows().size());
    if (parent.column() != 0)
        return 0;
    const int group = groupOf(parent);
    if (group < 0)
        return 0;
    const GridViewOrder::Group& g = order.groups()[size_t(group)];
    return g.children.empty() ? g.end - g.begin : int(g.children.size());
}

bool GridViewModel::canFetchMore(const QModelIndex& parent) const {
    DataSet* ds = view_->dataSet();
    return view_->gridMode() && !parent.isValid() && ds && ds->active() && !ds->allFetched();
}

void GridViewModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        guard([this] { view_->dataSet()->fetchMore(); });  // the rows come back as an event
}

int GridViewModel::columnCount(const QModelIndex&) const {
    return view_->columnCount();
}

bool GridViewModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

int GridViewModel::groupOf(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    const GridViewOrder& order = view_->order_;
    const int parentGroup = int(index.internalId()) - 1;
    if (parentGroup < 0)
        return order.grouped() ? order.topGroups()[size_t(index.row())] : -1;
    const GridViewOrder::Group& g = order.groups()[size_t(parentGroup)];
    return g.children.empty() ? -1 : g.children[size_t(index.row())];
}

int GridViewModel::positionOf(const QModelIndex& index) const {
    if (!index.isValid() || groupOf(index) >= 0)
        return -1;
    const int parentGroup = int(index.internalId()) - 1;
    if (parentGroup < 0)
        return index.row();
    return view_->order_.groups()[size_t(parentGroup)].begin + index.row();
}

int GridViewModel::dataRowOf(const QModelIndex& index) const {
    const int position = positionOf(index);
    return position < 0 ? -1 : view_->order_.rows()[size_t(position)];
}

QModelIndex GridViewModel::indexOfPosition(int position, int column) const {
    const GridViewOrder& order = view_->order_;
    if (position < 0 || size_t(position) >= order.rows().size())
        return {};
    const int leaf = order.leafGroupAt(position);
    if (leaf < 0)
        return createIndex(position, column, quintptr(0));
    return createIndex(position - order.groups()[size_t(leaf)].begin, column, quintptr(leaf + 1));
}

QModelIndex GridViewModel::indexOfGroup(int group) const {
    const GridViewOrder::Group& g = view_->order_.groups()[size_t(group)];
    return createIndex(g.indexInParent, 0, quintptr(g.parent + 1));
}

void GridViewModel::beginReset() {
    beginResetModel();
    styleRow_ = -1;
}

void GridViewModel::endReset() {
    endResetModel();
}

void GridViewModel::forgetStyle() {
    styleRow_ = -1;
}

// ---------------------------------------------------------------- cells

QVariant GridViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int group = groupOf(index);
    if (group >= 0) {
        if (role == Qt::DisplayRole && index.column() == 0)
            return view_->groupText(group);
        return {};
    }
    const int row = dataRowOf(index);
    return row < 0 ? QVariant() : dataCell(row, index.column(), role);
}

QVariant GridViewModel::dataCell(int row, int column, int role) const {
    Field* f = view_->fieldOf(column);
    if (!f)
        return {};
    const GridViewColumn& c = view_->column(column);
    const DataSet& ds = *f->dataSet();
    switch (role) {
        case Qt::DisplayRole: {
            if (c.kind == ColumnKind::CheckBox)
                return {};
            QString text = f->displayTextOf(ds.valueAt(row, f->index()));
            if (c.kind == ColumnKind::Memo && !view_->cellAutoHeight())
                text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
            else if (c.kind == ColumnKind::Memo)
                text.remove(QLatin1Char('\r'));
            return text;
        }
        case Qt::EditRole:
            return ds.valueAt(row, f->index()).toString();
        case Qt::ToolTipRole:
            if (c.kind == ColumnKind::Memo)
                return ds.valueAt(row, f->index()).toString();
            return {};
        case Qt::CheckStateRole:
            if (c.kind != ColumnKind::CheckBox)
                return {};
            return isTicked(ds.valueAt(row, f->index())) ? Qt::Checked : Qt::Unchecked;
        case Qt::TextAlignmentRole:
            if (c.alignment)
                return int(c.alignment | Qt::AlignVCenter);
            return int((f->isNumeric() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
            return styleRole(row, column, role);
        default:
            return {};
    }
}

QVariant GridViewModel::styleRole(int row, int column, int role) const {
    if (!view_->onCellStyle)
        return {};
    if (row != styleRow_ || column != styleColumn_) {
        style_ = CellStyle();
        DataSet& ds = *view_->dataSet();
        {
            // The screen's handler reads the drawn row's fields as current.
            DataSet::Peek peek(ds, row);
            view_->onCellStyle(row, view_->column(column), style_);
        }
        styleRow_ = row;
        styleColumn_ = column;
    }
    if (role == Qt::BackgroundRole && style_.background.isValid())
        return style_.background;
    if (role == Qt::ForegroundRole && style_.foreground.isValid())
        return style_.foreground;
    if (role == Qt::FontRole && style_.fontSet)
        return style_.font;
    return {};
}

QVariant GridViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return view_->captionOf(section);
    return {};
}

Qt::ItemFlags GridViewModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int row = dataRowOf(index);
    Field* f = view_->fieldOf(index.column());
    if (row < 0 || !f || view_->readOnly_ || view_->column(index.column()).readOnly ||
        f->readOnly()) {
        return flags;
    }
    if (view_->column(index.column()).kind == ColumnKind::CheckBox)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool GridViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int row = dataRowOf(index);
    if (row < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role == Qt::CheckStateRole)
        return toggle(row, index.column(), value.toInt() == Qt::Checked);
    if (role != Qt::EditRole)
        return false;
    bool ok = false;
    guard([&] {
        Field* f = view_->fieldOf(index.column());
        DataSet& ds = *f->dataSet();
        if (ds.recNo() != row + 1)
            ds.setRecNo(row + 1);
        if (ds.recNo() != row + 1)
            return;  // the move was refused
        if (!ds.editing())
            ds.edit();
        f->setAsString(value.toString());
        ok = true;
    });
    return ok;
}

// A check box writes 1 or 0 and posts at once (into the cache when the
// dataset caches its updates).
bool GridViewModel::toggle(int row, int column, bool checked) {
    bool ok = false;
    guard([&] {
        Field* f = view_->fieldOf(column);
        DataSet& ds = *f->dataSet();
        if (ds.recNo() != row + 1)
            ds.setRecNo(row + 1);
        if (ds.recNo() != row + 1)
            return;
        ds.edit();
        f->setValue(Value(checked ? 1 : 0));
        ds.post();
        ok = true;
    });
    return ok;
}

}  // namespace plat
