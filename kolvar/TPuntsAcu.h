#pragma once

#include "platform/forms/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace platform {
class TableModel;
}

namespace kolvar {

class KolvarContext;

// The acupuncture-point browser over `Pbase`: the point list, the texts of
// the current point, its picture with a red marker on the point's place and
// the name of its meridian or group. It is created before the data module,
// so it binds to the module's data source the first time it is shown.
class TPuntsAcu : public platform::Form
{
    Q_OBJECT
public:
    explicit TPuntsAcu(KolvarContext &context, QWidget *parent = nullptr);

    // The DirPic whose picture is loaded.
    QString shownPicture() const { return ShownPicture; }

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

    KolvarContext &m_context;
    QString ShownPicture;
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
