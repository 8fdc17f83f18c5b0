#pragma once

#include "platform/forms/Form.h"

#include <QDate>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace nivo {

// The date picker: a month calendar under its title ("marzo, 2024") with
// buttons for the month before and after. The caller sets the date before
// showing it and reads it after "&OK"; F12 closes it without a date.
class TBrDateForm : public platform::Form
{
    Q_OBJECT
public:
    explicit TBrDateForm(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);
    QString title() const;

    void Calendar1Change();
    void PrevMonthBtnClick();
    void NextMonthBtnClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCalendarWidget *Calendar1;
    QLabel *TitleLabel;
    QPushButton *PrevMonthBtn;
    QPushButton *NextMonthBtn;
    QPushButton *OkBtn;
    QPushButton *CancelBtn;
};

} // namespace nivo
