#pragma once

#include "kolvar/PointReference.h"
#include "platform/forms/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace platform {
class TableModel;
}

namespace kolvar {

class KolvarSettings;
class TBases;

// The acupuncture-point browser over `Pbase`: the point list, the texts of
// the current point, its picture with a red marker on the point's place and
// the name of its meridian or group. It binds to the data module's source
// the first time it is shown.
class TPuntsAcu : public platform::Form
{
    Q_OBJECT
public:
    TPuntsAcu(TBases &bases, const KolvarSettings &settings, QWidget *parent = nullptr);

    // The DirPic whose picture is loaded.
    QString shownPicture() const { return m_shownPicture; }

    void FormShow() override;
    void FormClose();
    // The cell click, double click and key release of the grid all do this.
    void DBGrid1CellClick();

    // The meridian or group label of a point key's first two digits; empty
    // for a group without one.
    static QString meridianLabel(int code);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void bindControls();
    bool showPicture(); // false after an error box: the point stays as shown

    TBases &m_bases;
    PointReference m_points;
    const KolvarSettings &m_settings;
    QString m_shownPicture;
    platform::TableModel *m_model = nullptr;

    QTableView *DBGrid1 = nullptr;
    QLabel *DBText1 = nullptr;
    QLabel *DBText2 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QPlainTextEdit *DBMemo2 = nullptr;
    QPlainTextEdit *DBMemo3 = nullptr;
    QWidget *Panel1 = nullptr;
    QLabel *Image1 = nullptr;
    QWidget *xpun = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *Salir = nullptr;
};

} // namespace kolvar
