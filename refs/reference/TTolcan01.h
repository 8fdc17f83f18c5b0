#pragma once

#include "platform/forms/Form.h"

#include <QImage>

class QAction;
class QButtonGroup;
class QTableView;

namespace platform {
class DataSource;
class TableModel;
} // namespace platform

namespace shared {
class PictureBox;
}

namespace petalux {

class ElixirBrowser;
class ReferenceHost;

// The flower elixirs of one supplier: all of them, one kit, the master
// essences, or those that correspond to a chosen Bach flower, with the
// chosen elixir's names, key, indications and photo. Petalux and Kolvar
// show the same window; Kolvar's hides "Acerca de...".
class TTolcan01 : public platform::Form
{
    Q_OBJECT
public:
    // The items of the choice group, in order.
    enum Item { Todos, Kit1, Kit2, Kit3, Kit4, EsenciasMaestras, FloresDeBach };

    explicit TTolcan01(ReferenceHost &host, QWidget *parent = nullptr);

    ElixirBrowser &browser() const { return *m_browser; }
    QImage photo() const;
    QString currentPhoto() const;

    void FormShow() override;
    void FormClose();
    // Selects a choice; its switch runs only when the item changes.
    void selectItem(Item item);
    void RadioGroup1Click(int item);
    void DBGrid1CellClick();
    void DBGrid3CellClick();
    void DBGrid2CellClick();
    void Image1Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();
    QWidget *createDetail();
    void setTitle(platform::TableModel *model, const QString &title);
    QString countTitle(int count, const QString &word) const;
    void showCurrentPhoto();

    ReferenceHost &m_host;
    ElixirBrowser *m_browser = nullptr;
    platform::DataSource *m_elixirSource = nullptr;
    platform::DataSource *m_byFlowerSource = nullptr;
    platform::DataSource *m_flowerSource = nullptr;
    platform::TableModel *m_elixirModel = nullptr;
    platform::TableModel *m_byFlowerModel = nullptr;
    platform::TableModel *m_flowerModel = nullptr;

    QButtonGroup *RadioGroup1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QTableView *DBGrid2 = nullptr;
    shared::PictureBox *Image1 = nullptr;
    QAction *aCE1 = nullptr;
};

} // namespace petalux
