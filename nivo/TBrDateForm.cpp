/*
 * Lets the user pick one date in a modal dialog, with its own title and month buttons in place of
 * the calendar's navigation bar. The calendar's selected date is the only state: the buttons move
 * it through setDate(), and Calendar1Change() brings the visible month and the title into line
 * with it. OK accepts, Cancel and F12 reject, and date() returns the current selection in either
 * case, so the caller has to look at the dialog's result first.
 */
#include "nivo/TBrDateForm.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace nivo {

TBrDateForm::TBrDateForm(QWidget *parent)
    : Form(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , Calendar1(new QCalendarWidget(this))
    , TitleLabel(new QLabel(this))
    , PrevMonthBtn(new QPushButton(QStringLiteral("<"), this))
    , NextMonthBtn(new QPushButton(QStringLiteral(">"), this))
    , OkBtn(new QPushButton(QStringLiteral("&OK"), this))
    , CancelBtn(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("BrDateForm"));
    setWindowTitle(QStringLiteral("SELECCIONAR FECHA"));
    setModal(true);
    keepCentredOnScreen();

    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    // The locale first: it would put Monday back at the head of the week.
    Calendar1->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    PrevMonthBtn->setObjectName(QStringLiteral("PrevMonthBtn"));
    NextMonthBtn->setObjectName(QStringLiteral("NextMonthBtn"));
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Makes Enter accept the date from fields that do not use the key themselves.
    OkBtn->setDefault(true);

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TBrDateForm::Calendar1Change);
    connect(PrevMonthBtn, &QPushButton::clicked, this, &TBrDateForm::PrevMonthBtnClick);
    connect(NextMonthBtn, &QPushButton::clicked, this, &TBrDateForm::NextMonthBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // F12 closes the picker from the calendar's own parts too.
    for (QWidget *watched : Calendar1->findChildren<QWidget *>())
        watched->installEventFilter(this);
    // findChildren() returns descendants only, so the calendar itself has to be added here,
    // together with the two closing buttons.
    for (QWidget *watched : {static_cast<QWidget *>(Calendar1), static_cast<QWidget *>(OkBtn),
                             static_cast<QWidget *>(CancelBtn)})
        watched->installEventFilter(this);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(PrevMonthBtn);
    titleRow->addWidget(TitleLabel, 1);
    titleRow->addWidget(NextMonthBtn);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(Calendar1);
    layout->addLayout(buttons);
    // The window takes its size from the layout and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // No selection has changed yet, so no signal has filled the title; this call does it for the
    // calendar's initial date.
    Calendar1Change();
}

QDate TBrDateForm::date() const
{
    return Calendar1->selectedDate();
}

void TBrDateForm::setDate(const QDate &date)
{
    Calendar1->setSelectedDate(date);
    // The calendar sends selectionChanged only when the date differs. The direct call also brings
    // the view back when the same date is set while another month is in view; after a real change
    // it just repeats the same work.
    Calendar1Change();
}

QString TBrDateForm::title() const
{
    return TitleLabel->text();
}

void TBrDateForm::Calendar1Change()
{
    const QDate shown = Calendar1->selectedDate();
    // Changing the page leaves the selection alone, so this slot does not set itself off again.
    Calendar1->setCurrentPage(shown.year(), shown.month());
    // The locale is given outright, so the title is Spanish on any system: 5 March 2024 gives
    // "marzo, 2024".
    TitleLabel->setText(QLocale(QLocale::Spanish, QLocale::Spain).toString(shown, QStringLiteral("MMMM, yyyy")));
}

void TBrDateForm::PrevMonthBtnClick()
{
    // The day is cut to the length of the new month and not remembered: from 31 March 2024 this
    // gives 29 February, and a step forward then gives 29 March. The year rolls over by itself.
    setDate(Calendar1->selectedDate().addMonths(-1));
}

void TBrDateForm::NextMonthBtnClick()
{
    setDate(Calendar1->selectedDate().addMonths(1));
}

bool TBrDateForm::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first, since the cast holds only for key events. Acting on the release
    // and returning true keeps the key from the watched widget; everything else goes on to Form.
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F12) {
        reject();
        return true;
    }
    return Form::eventFilter(watched, event);
}

} // namespace nivo
