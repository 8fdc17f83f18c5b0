#pragma once

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

namespace nivotest {

// Clicks the row of the point `code` in a catalogue grid (code in the first
// column), as the user picks a point; false when the grid has no such row.
inline bool clickCatalogueRow(QTableView *grid, const QString &code)
{
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (model->data(cell).toString().trimmed() != code)
            continue;
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        return true;
    }
    return false;
}

} // namespace nivotest
