#pragma once

#include "platform/forms/Form.h"

#include <QImage>
#include <QList>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace platform {
class DataSource;
class TableModel;
} // namespace platform

namespace shared {
class PictureBox;
}

namespace petalux {

class BachBrowser;
class ReferenceHost;

// The Bach-flower reference: a flower reached through symptoms, groups,
// keys or astrological signs, or picked from all flowers, with its names,
// key phrase, sixteen texts and photo. Petalux and Kolvar show the same
// window; only Petalux's has the symptom search box.
class TflorsBach : public platform::Form
{
    Q_OBJECT
public:
    explicit TflorsBach(ReferenceHost &host, QWidget *parent = nullptr);

    BachBrowser &browser() const { return *m_browser; }
    int browseMode() const;
    QImage photo() const;

    void FormShow() override;
    void FormClose();
    // Selects a mode button; its switch runs only when the item changes.
    void selectMode(int item);
    void RadioGroup1Click(int item);
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void Edit1KeyDown();
    void Image1Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTopBand();
    void createDetail();
    void createMenu();
    // The list grid's columns: the table's fields, the first `hidden` ones
    // hidden, the next one 570 wide under `title`.
    void applyListColumns();
    void showListColumns();
    void showFlowerColumn(bool shown, const QString &title = QString());
    void setTextFont(int size, const QString &family);
    void showCurrentPhoto();

    ReferenceHost &m_host;
    BachBrowser *m_browser = nullptr;
    platform::DataSource *m_listSource = nullptr;
    platform::DataSource *m_flowerListSource = nullptr;
    platform::DataSource *m_flowerSource = nullptr;
    platform::DataSource *m_textSource = nullptr;
    platform::TableModel *m_listModel = nullptr;
    platform::TableModel *m_flowerListModel = nullptr;
    int m_listHidden = 2;
    QString m_listTitle;
    bool m_flowerColumnShown = false;

    QGroupBox *m_modes = nullptr;
    QButtonGroup *RadioGroup1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    shared::PictureBox *Image1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QWidget *Panel2 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QList<QPlainTextEdit *> m_pageMemos; // the fifteen that follow the font choice, then "Flor"
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
};

} // namespace petalux
