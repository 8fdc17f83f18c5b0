#pragma once

#include <QAbstractItemView>
#include <QTest>

namespace kolvartest {

// Clicks a row of a list, as the user would.
inline void clickRow(QAbstractItemView *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Double clicks a row; the first press of a double click lands as a click.
inline void doubleClickRow(QAbstractItemView *grid, int row)
{
    clickRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

} // namespace kolvartest
