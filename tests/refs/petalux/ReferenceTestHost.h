#pragma once

#include "refs/reference/ReferenceHost.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <memory>

namespace petaluxtest {

// The program around the flower and elixir windows: Petalux (symptom
// search and the elixirs' about box) or Kolvar (neither).
class ReferenceTestHost : public petalux::ReferenceHost
{
public:
    ReferenceTestHost(const QString &folder, bool petalux)
        : m_folder(folder.endsWith(u'/') ? folder : folder + u'/')
        , m_petalux(petalux)
    {
    }

    QString programFolder() const override { return m_folder; }
    void showPictureZoom() override { ++zoomCalls; }
    bool hasSymptomSearch() const override { return m_petalux; }
    bool hasElixirAbout() const override { return m_petalux; }
    void showElixirAbout() override { ++aboutCalls; }

    int zoomCalls = 0;
    int aboutCalls = 0;

private:
    QString m_folder;
    bool m_petalux;
};

// The window under test with its host, on a program folder.
template<typename Window>
struct WindowUnderTest
{
    Window *open(const QString &folder, bool petalux)
    {
        host = std::make_unique<ReferenceTestHost>(folder, petalux);
        window = std::make_unique<Window>(*host);
        window->show();
        return window.get();
    }
    void close()
    {
        window.reset();
        host.reset();
    }

    std::unique_ptr<ReferenceTestHost> host;
    std::unique_ptr<Window> window;
};

// Clicks a row of a grid in its first shown column, as the user would.
inline void clickRow(QTableView *grid, int row)
{
    int column = 0;
    while (column < grid->model()->columnCount() && grid->isColumnHidden(column))
        ++column;
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Clicks the named radio button on its round mark.
inline void clickChoice(const QWidget *window, const char *name)
{
    auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    if (!button)
        qFatal("no choice %s", name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The row of the grid's model whose `column` shows `text`; -1 when none.
inline int rowShowing(const QAbstractItemView *grid, int column, const QString &text)
{
    const QAbstractItemModel *model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, column).data().toString().trimmed() == text)
            return row;
    }
    return -1;
}

} // namespace petaluxtest
