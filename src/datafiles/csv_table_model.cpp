/*
 * Serves a parsed CSV_Table to a Qt table view and builds that view. Set_Table swaps the table
 * inside a model reset; the view then asks for counts, cells and titles, which are read from
 * table_ on each request. The titles alone set the number of columns, so a shorter row shows empty
 * cells and fields beyond the last title stay unseen.
 */
#include "datafiles/csv_table_model.h"

#include <QHeaderView>
#include <QTableView>

#include <climits>

namespace {

constexpr int Column_Width = 80;
constexpr int Row_Height = 18; // a report list's line, not a table's

// A report list keeps its first column left-aligned.
QVariant Alignment(int column) {
    return QVariant::fromValue((column == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

// Qt's models count in int, the table in qsizetype; a larger count stops at INT_MAX instead of
// wrapping.
int Clamped(qsizetype count) {
    return static_cast<int>(qMin<qsizetype>(count, INT_MAX));
}

} // namespace

void CSV_Table_Model::Set_Table(CSV_Table table) {
    // Views drop their old indexes during the reset, so table_ may change only between these two
    // calls.
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int CSV_Table_Model::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : Clamped(table_.Row_Count());
}

int CSV_Table_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Clamped(table_.titles.size());
}

QVariant CSV_Table_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return table_.Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return Alignment(index.column());
    return {};
}

QVariant CSV_Table_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= table_.titles.size())
        return {};
    if (role == Qt::DisplayRole)
        return table_.titles.at(section);
    if (role == Qt::TextAlignmentRole)
        return Alignment(section);
    return {};
}

QWidget* Make_CSV_Table_View(QWidget* parent) {
    auto* view = new QTableView(parent);
    // The view is the model's parent, so both are deleted together.
    auto* model = new CSV_Table_Model(view);
    view->setModel(model);
    view->verticalHeader()->hide();
    // Lowered first, so that a style's larger minimum does not stand against Row_Height.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(Row_Height);
    view->horizontalHeader()->setDefaultSectionSize(Column_Width);
    view->horizontalHeader()->setHighlightSections(false);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShadow(QFrame::Sunken);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    view->setPalette(palette);
    return view;
}
