#pragma once

// The viewer's table as a view model: a report list of one column per title, one row per data
// line, the cells cut out of the file only when shown.

#include "datafiles/csv_table.h"

#include <QAbstractTableModel>

class CSV_Table_Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the whole table, columns included.
    void Set_Table(CSV_Table table);
    const CSV_Table& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CSV_Table table_;
};

// The list view control of the viewer, with its model.
QWidget* Make_CSV_Table_View(QWidget* parent);
