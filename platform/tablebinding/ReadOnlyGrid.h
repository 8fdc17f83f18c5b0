#pragma once

#include <QHeaderView>
#include <QTableView>

namespace platform {

// A data grid that only shows and selects whole rows, as the reference
// windows' lists do.
inline QTableView *readOnlyGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

} // namespace platform
